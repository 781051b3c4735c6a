// The order window's bottom buttons built alone, without the window: each button tells its
// action and is held disabled while the action runs, the keys press only an enabled button,
// one panel shows per service kind, the update button follows the loaded order, and the copy
// mark and the opening state show from the draft.
#include "orders/reception/order_buttons_region.h"

#include "orders/reception/order_draft.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Action = OrderButtonsRegion::Action;

// One entry is stored for each actionPressed signal, so the length of the list tells how many
// times an action was told.
struct Pressed {
    Action action;
    bool heldDisabled; // the button was disabled while its action ran
};

// Records every action the region tells, and whether the named button was disabled then.
class ButtonsAlone : public ::testing::Test {
protected:
    OrderButtonsRegion region;
    std::vector<Pressed> pressed;
    // While this is null, heldDisabled is recorded as false, so a test that checks holding must
    // set it before the press.
    QPushButton* watched = nullptr;

    void SetUp() override {
        // Sender and context are the same object, so the default connection calls the lambda
        // directly, inside the emit. That is why isEnabled() is sampled while the action is still
        // running and not after the button has been released.
        QObject::connect(&region, &OrderButtonsRegion::actionPressed, &region, [this](Action action) {
            pressed.push_back({action, watched && !watched->isEnabled()});
        });
    }
};

TEST_F(ButtonsAlone, EachButtonTellsItsActionAndIsHeldWhileItRuns) {
    struct Case {
        // A pointer to member lets the table name a button without an object; region.*c.button
        // below resolves it against the fixture's region.
        QPushButton* Ui::OrderButtonsRegion::*button;
        Action action;
        // False for the three exit buttons, which stay enabled while their action runs.
        bool held;
    };
    const Case cases[] = {
        {&Ui::OrderButtonsRegion::btnCmdJoin, Action::Accept, true},
        {&Ui::OrderButtonsRegion::cxButton17, Action::Accept, true},
        {&Ui::OrderButtonsRegion::btnCmdJoinCopy, Action::AcceptCopy, true},
        {&Ui::OrderButtonsRegion::btnCmdWait, Action::Wait, true},
        {&Ui::OrderButtonsRegion::btnCmdWaitCopy, Action::WaitCopy, true},
        {&Ui::OrderButtonsRegion::btnCmdQuestion, Action::Question, true},
        {&Ui::OrderButtonsRegion::cxButton19, Action::Question, true},
        {&Ui::OrderButtonsRegion::btnCmdNoSms, Action::RefuseSms, true},
        {&Ui::OrderButtonsRegion::btnOwnerDelive, Action::OwnDelivery, true},
        {&Ui::OrderButtonsRegion::cxButton1, Action::DeliveryCopy, true},
        {&Ui::OrderButtonsRegion::btnCmdUpdSave, Action::Update, true},
        {&Ui::OrderButtonsRegion::btnCmdUpdSave_, Action::Update, true},
        {&Ui::OrderButtonsRegion::btnChangeDelive, Action::ChangeToDelivery, true},
        {&Ui::OrderButtonsRegion::btnChangeOrder, Action::ChangeToOrder, true},
        {&Ui::OrderButtonsRegion::btnCmdExit, Action::Exit, false},
        {&Ui::OrderButtonsRegion::cxButton18, Action::Exit, false},
        {&Ui::OrderButtonsRegion::cxButton16, Action::Exit, false},
    };
    for (const Case& c : cases) {
        QPushButton* button = region.*c.button;
        SCOPED_TRACE(button->objectName().toStdString());
        pressed.clear();
        watched = button;
        // click() does nothing on a disabled button, so the button is enabled first and the case
        // does not depend on its starting state.
        button->setEnabled(true);
        button->click();
        // Exactly one signal per click: a button connected twice would give 2. The assert also
        // ends the test before pressed[0] could be read from an empty list.
        ASSERT_EQ(pressed.size(), 1u);
        EXPECT_EQ(pressed[0].action, c.action);
        EXPECT_EQ(pressed[0].heldDisabled, c.held);
        EXPECT_TRUE(button->isEnabled()) << "enabled again once the action ran";
    }
}

// A key presses the first button of its action while that button is enabled, whichever panel
// shows (a store user's window hides the desk's buttons and its keys still work); F8 leaves
// whatever shows.
TEST_F(ButtonsAlone, AKeyPressesTheFirstButtonOnlyWhenItIsEnabledButTheExitAlways) {
    struct Case {
        Action action;
        QPushButton* button;
        bool enabled;
        // Expected both as the return value of press() and as whether a signal arrives.
        bool runs;
    };
    // The desk's four actions come in pairs, enabled and disabled. Exit has only the disabled
    // case, the one where it differs from them: it must run all the same.
    const Case cases[] = {
        {Action::Accept, region.btnCmdJoin, true, true},      {Action::Accept, region.btnCmdJoin, false, false},
        {Action::Wait, region.btnCmdWait, true, true},        {Action::Wait, region.btnCmdWait, false, false},
        {Action::Question, region.btnCmdQuestion, true, true}, {Action::Question, region.btnCmdQuestion, false, false},
        {Action::Update, region.btnCmdUpdSave, true, true},   {Action::Update, region.btnCmdUpdSave, false, false},
        {Action::Exit, region.btnCmdExit, false, true},
    };
    // The nine cases run once under each of the three panels, 27 presses in all, and the expected
    // results do not change with the panel.
    for (QWidget* shown : {region.pnlBtnNormal, region.pnlBtnGamangDelivery, region.pnlBtnGamangEdit}) {
        for (QWidget* panel : {region.pnlBtnNormal, region.pnlBtnGamangDelivery, region.pnlBtnGamangEdit})
            panel->setVisible(panel == shown);
        // The update button is hidden by itself too, so its enabled case proves that press() goes
        // by the enabled state and not by visibility.
        region.btnCmdUpdSave->hide();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button->objectName().toStdString() + " with " + shown->objectName().toStdString() +
                         (c.enabled ? " enabled" : " disabled"));
            pressed.clear();
            watched = c.button;
            c.button->setEnabled(c.enabled);
            EXPECT_EQ(region.press(c.action), c.runs);
            ASSERT_EQ(pressed.size(), c.runs ? 1u : 0u);
            if (c.runs) {
                EXPECT_EQ(pressed[0].action, c.action);
                // For the desk's actions only enabled cases get here, so true means the button was
                // held during the action. For Exit the expression is true only because the case
                // itself disabled the button beforehand; press() must run it without enabling it
                // first.
                EXPECT_EQ(pressed[0].heldDisabled, c.action != Action::Exit || !c.enabled);
            }
            EXPECT_EQ(c.button->isEnabled(), c.enabled) << "the key leaves the button as it found it";
        }
    }
}

TEST_F(ButtonsAlone, OnePanelShowsPerKindAndTheEditPanelCoversTheDesksButtons) {
    // Writes one digit per panel, in the order normal, store delivery, edit, with 1 for not
    // hidden. It reads isHidden() because the region itself is never shown, and isVisible() would
    // then be false for every panel.
    const auto shown = [this] {
        QString out;
        for (QWidget* panel : {region.pnlBtnNormal, region.pnlBtnGamangDelivery, region.pnlBtnGamangEdit})
            out += panel->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
        return out;
    };
    const std::pair<OrderButtonPanel, const char*> cases[] = {
        {OrderButtonPanel::Normal, "100"}, {OrderButtonPanel::StoreDelivery, "010"}, {OrderButtonPanel::Edit, "001"}};
    for (const auto& [panel, expected] : cases) {
        region.showPanel(panel);
        EXPECT_EQ(shown(), QString::fromLatin1(expected));
    }
    region.showPanel(OrderButtonPanel::StoreDelivery);
    // Unlike showPanel(Edit), which gives 001, this leaves the delivery panel alone, so 010
    // becomes 011.
    region.showEditPanel();
    EXPECT_EQ(shown(), QStringLiteral("011")) << "the store's delivery panel stays as it was";
    // Starts from 011, so reaching 000 needs the delivery and edit panels cleared as well as the
    // desk's own.
    region.showPanel(OrderButtonPanel::Normal);
    region.hideDeskPanel();
    EXPECT_EQ(shown(), QStringLiteral("000"));
}

TEST_F(ButtonsAlone, TheUpdateIsShownForAnEditAndRefusedForASettledOrder) {
    struct Case {
        bool settled;
        bool shown;
        bool visible;
        bool enabled;
    };
    // Visible follows shown alone, while enabled needs shown and not settled: a settled order that
    // is shown keeps its button in view but disabled. The cases share one region, so each must
    // also undo the state left by the one before.
    const Case cases[] = {
        {false, true, true, true}, {true, true, true, false}, {false, false, false, false}, {true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "settled " << c.settled << ", shown " << c.shown);
        region.setSettled(c.settled);
        region.showUpdate(c.shown);
        EXPECT_EQ(region.updateShown(), c.visible);
        EXPECT_EQ(!region.btnCmdUpdSave->isHidden(), c.visible);
        EXPECT_EQ(region.btnCmdUpdSave->isEnabled(), c.enabled);
    }
}

// The copy mark and the opening state are the draft's header; the buttons show them as their
// hints, and a change of another header field leaves the hints as they are.
TEST_F(ButtonsAlone, TheCopyMarkAndTheOpeningStateShowFromTheDraftAsHints) {
    OrderDraft draft;
    // Set before binding, so the hint can only appear if bindDraft() reads the current header and
    // does not just wait for the next change.
    draft.editHeader([](DraftHeader& h) { h.openingState = QStringLiteral("추가접수"); });
    region.bindDraft(draft);
    EXPECT_EQ(region.btnCmdUpdSave->toolTip(), QStringLiteral("추가접수")) << "binding shows what the draft holds";
    struct Case {
        bool copyMark;
        QString openingState;
        QString copyHint;
    };
    // The two hints vary independently: the third case has a copy mark with an empty state, the
    // second a state without the mark. A cleared field must empty its hint, not leave the earlier
    // text.
    const Case cases[] = {
        {true, QStringLiteral("수정"), QStringLiteral("JOINCOPY")},
        {false, QStringLiteral("수정"), QString()},
        {true, QString(), QStringLiteral("JOINCOPY")},
        {false, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "copy " << c.copyMark << ", state " << c.openingState.toStdString());
        // Both fields change in one edit, and the hints are checked right after it with no event
        // loop run, so the update has to arrive synchronously.
        draft.editHeader([&c](DraftHeader& h) {
            h.copyMark = c.copyMark;
            h.openingState = c.openingState;
        });
        EXPECT_EQ(region.btnCmdJoinCopy->toolTip(), c.copyHint);
        EXPECT_EQ(region.btnCmdUpdSave->toolTip(), c.openingState);
        // Appending a letter makes the name differ every time, so this is a real header change and
        // not a repeat of the same value.
        draft.editHeader([](DraftHeader& h) { h.riderName += QLatin1Char('x'); });
        EXPECT_EQ(region.btnCmdJoinCopy->toolTip(), c.copyHint);
        EXPECT_EQ(region.btnCmdUpdSave->toolTip(), c.openingState);
    }
}

TEST_F(ButtonsAlone, TheAcceptStateIsTheButtonsOwn) {
    // Turning the saves off takes the accept button with them, as the next check shows.
    region.setSavesEnabled(false);
    EXPECT_FALSE(region.acceptEnabled());
    for (QPushButton* save : {region.btnCmdWait, region.btnCmdQuestion, region.btnCmdJoinCopy, region.btnCmdWaitCopy,
                              region.btnCmdNoSms})
        EXPECT_FALSE(save->isEnabled()) << save->objectName().toStdString();
    EXPECT_TRUE(region.btnOwnerDelive->isEnabled()) << "the store's buttons are not the desk's saves";
    // Accept can be turned back on by itself after the saves were disabled together.
    region.setAcceptEnabled(true);
    EXPECT_TRUE(region.acceptEnabled());
    // The first argument governs the change to delivery, the second the change to order.
    region.showKindChanges(true, false);
    EXPECT_FALSE(region.btnChangeDelive->isHidden());
    EXPECT_TRUE(region.btnChangeOrder->isHidden());
}

} // namespace
