/*
 * Turns clicks and function keys of the order window's buttons into one signal, actionPressed. The
 * constructor ties each button to an action through connectButton, and a key comes in by press,
 * which picks a button with firstButtonOf; both ways end in run, which emits the signal. The
 * enabled flags of the buttons are the state that run, press and the setters share, so the last
 * one to write a flag wins. The settled mark lives in the Tag of btnCmdUpdSave and has to be set
 * before showUpdate reads it.
 */
#include "orders/reception/order_buttons_region.h"

#include "core/session/object_tag.h"
#include "orders/reception/order_draft.h"
#include "orders/reception/wrap_button.h"

namespace {

constexpr int kSettledTag = 99; // btnCmdUpdSave's Tag for an order of an earlier business day
const QString kJoinCopyMark = QStringLiteral("JOINCOPY");

} // namespace

OrderButtonsRegion::OrderButtonsRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    wrapButtonCaptions({btnCmdJoin, btnCmdJoinCopy, btnCmdWait, btnCmdWaitCopy, btnCmdNoSms, btnCmdQuestion,
                        btnCmdExit});
    connectButton(btnCmdJoin, Action::Accept);
    // Two buttons may carry one action; run holds only the one pressed, and a key goes to the one
    // firstButtonOf names.
    connectButton(cxButton17, Action::Accept);
    connectButton(btnCmdJoinCopy, Action::AcceptCopy);
    connectButton(btnCmdWait, Action::Wait);
    connectButton(btnCmdWaitCopy, Action::WaitCopy);
    connectButton(btnCmdQuestion, Action::Question);
    connectButton(cxButton19, Action::Question);
    connectButton(btnCmdNoSms, Action::RefuseSms);
    connectButton(btnOwnerDelive, Action::OwnDelivery);
    connectButton(cxButton1, Action::DeliveryCopy);
    connectButton(btnCmdUpdSave, Action::Update);
    connectButton(btnCmdUpdSave_, Action::Update);
    connectButton(btnChangeDelive, Action::ChangeToDelivery);
    connectButton(btnChangeOrder, Action::ChangeToOrder);
    // The exit ends the window; nothing is left to run twice.
    for (QPushButton* exit : {btnCmdExit, cxButton18, cxButton16})
        connectButton(exit, Action::Exit, false);
}

void OrderButtonsRegion::connectButton(QPushButton* button, Action action, bool holdWhileRunning) {
    connect(button, &QPushButton::clicked, this,
            [this, button, action, holdWhileRunning] { run(button, action, holdWhileRunning); });
}

void OrderButtonsRegion::run(QPushButton* button, Action action, bool holdWhileRunning) {
    if (holdWhileRunning)
        button->setEnabled(false);
    // The hold lasts as long as this emit: directly connected slots have finished when it returns,
    // while a queued one would run after the button is enabled again.
    emit actionPressed(action);
    if (holdWhileRunning)
        button->setEnabled(true);
}

// A new Action needs a case here, since press uses the result without a null check.
QPushButton* OrderButtonsRegion::firstButtonOf(Action action) const {
    switch (action) {
    case Action::Accept: return btnCmdJoin;
    case Action::AcceptCopy: return btnCmdJoinCopy;
    case Action::Wait: return btnCmdWait;
    case Action::WaitCopy: return btnCmdWaitCopy;
    case Action::Question: return btnCmdQuestion;
    case Action::RefuseSms: return btnCmdNoSms;
    case Action::OwnDelivery: return btnOwnerDelive;
    case Action::DeliveryCopy: return cxButton1;
    case Action::Update: return btnCmdUpdSave;
    case Action::Exit: return btnCmdExit;
    case Action::ChangeToDelivery: return btnChangeDelive;
    case Action::ChangeToOrder: return btnChangeOrder;
    }
    return nullptr;
}

// The keys go by the enabled state alone: a store user's window hides pnlBtnNormal and its
// keys still work (F10 stores a 대기 order from a store's delivery form).
bool OrderButtonsRegion::press(Action action) {
    QPushButton* button = firstButtonOf(action);
    // Exit runs even from a disabled button, so press returns true for it in every case.
    if (action != Action::Exit && !button->isEnabled())
        return false;
    run(button, action, action != Action::Exit);
    return true;
}

void OrderButtonsRegion::showPanel(OrderButtonPanel panel) {
    pnlBtnNormal->setVisible(panel == OrderButtonPanel::Normal);
    pnlBtnGamangDelivery->setVisible(panel == OrderButtonPanel::StoreDelivery);
    pnlBtnGamangEdit->setVisible(panel == OrderButtonPanel::Edit);
}

// Unlike showPanel, this leaves pnlBtnGamangDelivery as it was.
void OrderButtonsRegion::showEditPanel() {
    pnlBtnGamangEdit->show();
    pnlBtnNormal->hide();
}

void OrderButtonsRegion::hideDeskPanel() { pnlBtnNormal->hide(); }

int OrderButtonsRegion::panelHeight() const { return pnlBtnGamangDelivery->height(); }

void OrderButtonsRegion::setSavesEnabled(bool enabled) {
    for (QPushButton* button : {btnCmdJoin, btnCmdWait, btnCmdQuestion, btnCmdJoinCopy, btnCmdWaitCopy, btnCmdNoSms})
        button->setEnabled(enabled);
}

bool OrderButtonsRegion::acceptEnabled() const { return btnCmdJoin->isEnabled(); }
void OrderButtonsRegion::setAcceptEnabled(bool enabled) { btnCmdJoin->setEnabled(enabled); }

void OrderButtonsRegion::showUpdate(bool shown) {
    btnCmdUpdSave->setVisible(shown);
    // The Tag is read only at this moment: with Tag 99 showUpdate(true) gives a visible but
    // disabled button, with Tag 0 an enabled one, and a later setSettled changes neither until
    // showUpdate runs again.
    btnCmdUpdSave->setEnabled(shown && tagOf(btnCmdUpdSave) != kSettledTag);
}

// isHidden tells the button's own flag, so the answer holds even while its panel or the window is
// not on screen; isVisible would be false then.
bool OrderButtonsRegion::updateShown() const { return !btnCmdUpdSave->isHidden(); }

void OrderButtonsRegion::setSettled(bool settled) { setTag(btnCmdUpdSave, settled ? kSettledTag : 0); }

void OrderButtonsRegion::showKindChanges(bool toDelivery, bool toOrder) {
    btnChangeDelive->setVisible(toDelivery);
    btnChangeOrder->setVisible(toOrder);
}

void OrderButtonsRegion::bindDraft(OrderDraft& draft) {
    connect(&draft, &OrderDraft::changed, this, [this, &draft](OrderDraft::Part part) {
        if (part == OrderDraft::Part::Header)
            showMarks(draft);
    });
    // The signal tells only later changes, so the marks the draft already holds are shown here.
    showMarks(draft);
}

void OrderButtonsRegion::showMarks(const OrderDraft& draft) {
    btnCmdJoinCopy->setToolTip(draft.header().copyMark ? kJoinCopyMark : QString());
    btnCmdUpdSave->setToolTip(draft.header().openingState);
}
