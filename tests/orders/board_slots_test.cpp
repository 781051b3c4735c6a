/*
 * Checks the order board's slots, where each slot pairs an order window with a customer popup and
 * an opened slot also gets a tab. createOrderSlots makes the hidden pairs for a range of slots,
 * Proc_JoinFromView then takes the first free one, docks its window and gives window, popup and
 * tab one caption, and closing empties the window's title again. That title is the state
 * everything turns on: empty means free. Slots must therefore be created before a test opens a
 * tab. Later tests follow the board's controls, timers, hosts, companion windows and saved split,
 * driving handlers directly and sending session signals instead of waiting for real events.
 */
#include "core/session/program_end.h"
#include "core/session/hosts.h"
#include "core/session/session.h"
#include "tests/support/acting_user.h"
#include "tests/support/recording_hosts.h"
#include "core/settings/ini_copies.h"
#include "core/session/menu_rights.h"
#include "core/session/object_tag.h"
#include "core/master/region_data.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/ui/window_registry.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "orders/board/board_setup.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/support/box_responder.h"
#include "tests/support/empty_reply_link.h"
#include "tests/support/program_home.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace {

// Compared as a whole text, so it has to match the board's message character for character. Two
// tests expect it: one with every slot taken, one with only two windows made.
const QString kSlotsExhausted =
    QStringLiteral("접수창 최대 생성수를 초과하였습니다. 접수창을 닫고 사용하세요~ @_@");

class BoardSlots : public ::testing::Test {
protected:
    // The menu rights and the default service kind are globals that some tests overwrite, so each
    // test sets them again here and does not depend on what ran before it.
    void SetUp() override {
        actAs(UserKind::Counsellor);
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('0'));
        g_MenuRights[7] = QLatin1Char('1'); // position 8: open an order window
        g_DefaultServiceKind = QStringLiteral("2");
        board = std::make_unique<Tfrm_JON03>();
        board->resize(1280, 800);
    }

    // Captions from left to right, which is the order of opening and not the order of slots once a
    // freed slot has been taken again.
    QStringList tabTexts() const {
        QStringList texts;
        for (int i = 0; i < board->cxTabControl1->count(); ++i)
            texts.append(board->cxTabControl1->tabText(i));
        return texts;
    }

    // What the order window's close leaves behind; the board relies on it.
    void closeSlot(int slot) {
        TfrmJON01* window = board->orderTabs().OrderWin[size_t(slot)];
        // The tab is found by the window's caption, so this has to run before the title is cleared
        // below. It relies on the caption being unique among the open tabs.
        for (int i = 0; i < board->cxTabControl1->count(); ++i)
            if (board->cxTabControl1->tabText(i) == window->windowTitle())
                board->cxTabControl1->removeTab(i);
        // The empty title is what makes the slot free for the next opening; the window itself
        // stays and is used again.
        window->setWindowTitle(QString());
    }

    BoxResponder boxes;
    EmptyReplyLink link;   // a new tab asks for the goods changed meanwhile
    // Declared last so that it is destroyed first, while the box responder and the link above
    // still exist.
    std::unique_ptr<Tfrm_JON03> board;
};

TEST_F(BoardSlots, CreatorsFillOnlyTheSlotsThatAreStillEmpty) {
    // Both ends of the range count, so 0 to 1 is two slots. The result is the number of slots
    // newly made, not the size of the range.
    EXPECT_EQ(createOrderSlots(0, 1), 2);
    // Kept to prove by identity that later calls leave existing windows alone; a QPointer would
    // also turn null if one were deleted and replaced.
    QPointer<TfrmJON01> first = board->orderTabs().OrderWin[0].data();
    QPointer<TfrmJON011> firstPopup = board->orderTabs().CustPopup[0].data();
    // Set by hand to a value a fresh popup does not have, so that a later call resetting the flag
    // of an existing slot would show.
    board->orderTabs().g_PopupShown[0] = 1;

    // The login window asks the board for 4 and 5; a full download asks for 2 to 5 again.
    ASSERT_NE(host<OrderWindowHost>(), nullptr);
    host<OrderWindowHost>()->createOrderSlots(OrderSlotGroup::Login);
    QPointer<TfrmJON01> fifth = board->orderTabs().OrderWin[4].data();
    // Of the six slots asked for, 0 and 1 come from the first call and 4 and 5 from the login
    // group, which leaves 2 and 3.
    EXPECT_EQ(createOrderSlots(0, 5), 2) << "only slots 2 and 3 were empty";
    EXPECT_EQ(board->orderTabs().OrderWin[0], first);
    EXPECT_EQ(board->orderTabs().CustPopup[0], firstPopup);
    EXPECT_EQ(board->orderTabs().OrderWin[4], fifth);
    EXPECT_EQ(board->orderTabs().g_PopupShown[0], 1) << "an existing popup keeps its flag";

    // The upper end is cut to the last slot, so 6 to 99 becomes 6 to 14, which is nine new slots.
    EXPECT_EQ(createOrderSlots(6, 99), 9) << "the region loader's 6 to 14, nothing past the last slot";
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        // Both pointers are asserted first because the checks below dereference them.
        ASSERT_TRUE(board->orderTabs().OrderWin[size_t(slot)]);
        ASSERT_TRUE(board->orderTabs().CustPopup[size_t(slot)]);
        EXPECT_TRUE(board->orderTabs().OrderWin[size_t(slot)]->windowTitle().isEmpty()) << "a new window is free";
        EXPECT_EQ(board->orderTabs().OrderWin[size_t(slot)]->parent(), board.get()) << "owned by the board";
        EXPECT_TRUE(board->orderTabs().OrderWin[size_t(slot)]->isWindow()) << "a window of its own until docked";
        EXPECT_FALSE(board->orderTabs().OrderWin[size_t(slot)]->isVisible());
        EXPECT_EQ(tagOf(board->orderTabs().CustPopup[size_t(slot)]), slot);
    }
    EXPECT_EQ(board->orderTabs().g_PopupShown[5], 0);
}

// The start-up asks for its slots by group: each group makes its own slots available on this
// board and no other, whatever the order of the asks.
TEST_F(BoardSlots, EachStartUpGroupMakesItsOwnSlotsAvailable) {
    const struct {
        OrderSlotGroup group;
        int first, last;
    } groups[] = {{OrderSlotGroup::Regions, 6, 14}, {OrderSlotGroup::Download, 2, 3}, {OrderSlotGroup::Login, 4, 5}};
    // Collects the slots of all groups asked for so far. Slots 0 and 1 belong to none of the three
    // groups and so must still be empty after the last ask.
    QSet<int> available;
    for (const auto& g : groups) {
        host<OrderWindowHost>()->createOrderSlots(g.group);
        for (int slot = g.first; slot <= g.last; ++slot)
            available.insert(slot);
        // The whole range is checked after each ask, not just the group's own slots, so a group
        // that made too many or removed earlier ones is caught at once.
        for (int slot = 0; slot < kOrderSlotCount; ++slot)
            EXPECT_EQ(!board->orderTabs().OrderWin[size_t(slot)].isNull(), available.contains(slot))
                << "slot " << slot << " after group " << g.first;
    }
}

TEST_F(BoardSlots, NoBoardNoSlots) {
    board.reset();
    // Without a board the call makes nothing and reports 0, so a caller need not check first
    // whether a board exists.
    EXPECT_EQ(createOrderSlots(0, 14), 0);
    EXPECT_EQ(host<OrderWindowHost>(), nullptr) << "a board that is gone is no host any more";
    EXPECT_EQ(host<BoardHost>(), nullptr);
}

TEST_F(BoardSlots, OpeningTakesTheFirstFreeSlotAndTitlesItByState) {
    createOrderSlots(0, 14);
    struct Opening {
        int kind;
        const char* state;
        const char* caption;
        int slot;
    };
    // The number in a caption is the slot, not a count of orders. An empty state and 추가접수 both
    // give 신규 with the slot, a phone number gives C, the slot and the number, so slot 2 becomes
    // C2-0212345678, and 수정 stands alone without a slot.
    const Opening openings[] = {
        {1, "", "신규-0", 0},
        {3, "추가접수", "신규-1", 1},
        {1, "0212345678", "C2-0212345678", 2},
        {1, "수정", "수정", 3},
    };
    QStringList expectedTabs;
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.caption);
        board->orderTabs().Proc_JoinFromView(o.kind, QString::fromUtf8(o.state), QString());
        const QString caption = QString::fromUtf8(o.caption);
        expectedTabs.append(caption);
        // Nothing is closed between the openings, so each takes the next slot, and the tag,
        // current slot, popup and stack page must all agree on it.
        TfrmJON01* window = board->orderTabs().OrderWin[size_t(o.slot)];
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(tagOf(window), o.slot);
        EXPECT_EQ(board->orderTabs().g_CurOrderWin, o.slot);
        EXPECT_EQ(board->stkOrderWin->currentWidget(), window) << "docked and in front";
        EXPECT_EQ(window->width(), 497);
        EXPECT_EQ(board->orderTabs().CustPopup[size_t(o.slot)]->windowTitle(), caption);
        EXPECT_EQ(tagOf(board->orderTabs().CustPopup[size_t(o.slot)]), o.slot);
        EXPECT_EQ(board->orderTabs().g_PopupShown[size_t(o.slot)], 1);
        EXPECT_EQ(tabTexts(), expectedTabs);
        // The new tab is selected as well as appended, so the current index is the last one after
        // each opening.
        EXPECT_EQ(board->cxTabControl1->currentIndex(), board->cxTabControl1->count() - 1);
    }
    EXPECT_TRUE(board->pnlJon000->isVisibleTo(board.get()));
    // QRect::right() is one less than left plus width, so 1 is added to get the true edge. The
    // panel ends 9 pixels short of the board's right side.
    EXPECT_EQ(board->pnlJon000->geometry().right() + 1, board->width() - 9);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(BoardSlots, AFreedSlotIsTakenAgainAndItsTabGoesLast) {
    createOrderSlots(0, 14);
    // Fills slots 0, 1 and 2. Freeing 1 then makes it the lowest free slot, so the next order
    // takes it, but its tab is appended: the tabs read 0, 2, 1.
    for (int i = 0; i < 3; ++i)
        board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    closeSlot(1);
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    EXPECT_EQ(tabTexts(),
              (QStringList{QStringLiteral("신규-0"), QStringLiteral("신규-2"), QStringLiteral("신규-1")}));
    EXPECT_EQ(board->orderTabs().g_CurOrderWin, 1);
}

TEST_F(BoardSlots, ASixteenthWindowIsRefusedWithItsMessage) {
    createOrderSlots(0, 14);
    for (int i = 0; i < kOrderSlotCount; ++i)
        board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    ASSERT_EQ(board->cxTabControl1->count(), kOrderSlotCount);
    // Kept to show that the refused opening neither adds a tab nor renames one.
    const QStringList before = tabTexts();

    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    // Exactly one box also proves that the fifteen openings before it went through without a
    // message.
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, kSlotsExhausted);
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_EQ(tabTexts(), before);
    EXPECT_TRUE(board->rb_Accept->isEnabled()) << "접수 is given back";
}

TEST_F(BoardSlots, OnlySlotsWithAWindowCanBeTaken) {
    // Only slots 0 and 1 get windows. The third opening below is refused although the other slots
    // have no title either, so a missing window counts as not available rather than as free.
    createOrderSlots(0, 1);
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    EXPECT_EQ(board->cxTabControl1->count(), 2);
    EXPECT_TRUE(boxes.sawMessage(kSlotsExhausted));
}

TEST_F(BoardSlots, OpeningNeedsTheRightOrAStoreUser) {
    createOrderSlots(0, 14);
    // Replaces the rights given in SetUp with none at all; the user is still a counsellor, so the
    // opening has to be turned down.
    g_MenuRights = QString(kMenuRightCount, QLatin1Char('0'));
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    EXPECT_EQ(board->cxTabControl1->count(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << "a missing right is silent";

    // Only the user changes here, the test gives no right back, so the tab that opens next is owed
    // to the store user alone.
    changeUser(UserKind::Store);
    board->orderTabs().Proc_JoinFromView(2, QString(), QString());
    EXPECT_EQ(board->cxTabControl1->count(), 1);
}

TEST_F(BoardSlots, ADeliveryAgencyTabClosesItsPopupAtOnceButKeepsItsCaption) {
    createOrderSlots(0, 14);
    board->orderTabs().Proc_JoinFromView(2, QString(), QString());
    TfrmJON011* popup = board->orderTabs().CustPopup[0];
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("신규-0")) << "the open tab can bring it back";
    // The flag stays 1 although the popup is hidden, so it must not be read as a sign that the
    // popup is on screen.
    EXPECT_EQ(board->orderTabs().g_PopupShown[0], 1);

    // The counterpart: kind 1 goes into slot 1 and its popup stays up, so the hiding above belongs
    // to kind 2 and not to every opening.
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    EXPECT_TRUE(board->orderTabs().CustPopup[1]->isVisible());
}

TEST_F(BoardSlots, ClosingAPopupWithoutItsTabFreesItsCaption) {
    createOrderSlots(0, 14);
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    TfrmJON011* popup = board->orderTabs().CustPopup[0];
    // Slot 0 still has its tab, so closing the popup only resets the flag; the caption stays for
    // the tab to use.
    popup->btnCloseClick();
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("신규-0"));
    EXPECT_EQ(board->orderTabs().g_PopupShown[0], 0);

    closeSlot(0);
    // closeSlot leaves the popup as it was, so the flag and the visible popup are put back by
    // hand. That gives a popup whose tab is gone, and only then does its close empty the caption.
    board->orderTabs().g_PopupShown[0] = 1;
    popup->show();
    popup->btnCloseClick();
    EXPECT_TRUE(popup->windowTitle().isEmpty());
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(BoardSlots, SelectingATabActivatesItsSlot) {
    createOrderSlots(0, 14);
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    board->orderTabs().Proc_JoinFromView(1, QStringLiteral("01099998888"), QString());
    // The second opening left its own tab in front, so this is a real change. QTabBar signals only
    // when the current index differs, and that signal is what the test depends on.
    board->cxTabControl1->setCurrentIndex(0);
    EXPECT_EQ(board->orderTabs().g_CurOrderWin, 0);
    EXPECT_EQ(board->stkOrderWin->currentWidget(), board->orderTabs().OrderWin[0]);
    board->cxTabControl1->setCurrentIndex(1);
    EXPECT_EQ(board->orderTabs().g_CurOrderWin, 1);
    EXPECT_EQ(board->orderTabs().OrderWin[1]->windowTitle(), QStringLiteral("C1-01099998888"));
}

TEST_F(BoardSlots, AcceptOpensANewOrderOfTheDefaultServiceKind) {
    createOrderSlots(0, 14);
    // Kind 1 leaves the popup visible, which sets it apart from the fallback tried below.
    g_DefaultServiceKind = QStringLiteral("1");
    board->rb_AcceptClick();
    EXPECT_EQ(tabTexts(), QStringList{QStringLiteral("신규-0")});
    EXPECT_TRUE(board->orderTabs().CustPopup[0]->isVisible());
    g_DefaultServiceKind = QStringLiteral("x"); // not a number: delivery agency
    board->rb_AcceptClick();
    EXPECT_FALSE(board->orderTabs().CustPopup[1]->isVisible());
    EXPECT_TRUE(board->rb_Accept->isEnabled());
}

// What a user sees of the board's own controls: shown or hidden, usable or grey.
std::string boardControls(const Tfrm_JON03& board) {
    QStringList states;
    // The seven controls go into one string, so a single comparison covers them all and a mismatch
    // prints each by its object name. isVisibleTo gives a control's state relative to the board,
    // whether or not the board is on screen.
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             board.rb_Search, board.rb_Accept, board.filterBar->btnJon03Search, board.cxButton9,
             board.filterBar->de_stDate, board.filterBar->de_edDate, board.cb_UpDate})
        states.append(control->objectName() + (control->isVisibleTo(&board) ? " shown" : " hidden") +
                      (control->isEnabled() ? " usable" : " grey"));
    return states.join(QStringLiteral(", ")).toStdString();
}

// 검색 and 접수 give way to the order tabs and come back as they were when the last tab closes
// through the order window's own exit; meanwhile the second 검색 stays and 수정 does not slide
// under the cursor into 검색's place.
TEST_F(BoardSlots, TheLastTabsCloseGivesTheBoardItsOwnControlsBack) {
    createOrderSlots(0, 14);
    board->show();
    // One case refreshes by hand and leaves 접수 usable, the other refreshes on a timer with 접수
    // grey. Together they show that the earlier state comes back, not merely that everything is
    // switched on.
    const struct {
        const char* refresh;
        int choice;
        bool acceptUsable; // 접수 is greyed by the main window's rights
    } cases[] = {{"수동", 0, true}, {" 3 초", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refresh);
        board->cb_UpDate->setCurrentIndex(c.choice);
        board->refresh().cb_UpDateClick();
        board->rb_SearchClick();
        // Runs the timer's handler directly, so the state recorded below is the one after a search
        // and the test need not wait for the interval.
        board->refresh().tmr_searchTimer();
        board->rb_Accept->setEnabled(c.acceptUsable);
        // Qt posts layout changes as events. They are delivered here because positions read before
        // that would still be the old ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const std::string before = boardControls(*board);
        const QPoint editButton = board->cxButton9->mapTo(board.get(), QPoint(0, 0));

        // Calling the handler directly opens the tab even in the second case, where the button
        // itself is grey.
        board->rb_AcceptClick();   // the main window's 접수 runs it as well
        board->orderTabs().Proc_JoinFromView(2, QStringLiteral("0212345678"), QString());
        ASSERT_EQ(board->orderTabs().orderTabCount(), 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_FALSE(board->rb_Search->isVisibleTo(board.get()));
        EXPECT_FALSE(board->rb_Accept->isVisibleTo(board.get()));
        EXPECT_TRUE(board->filterBar->btnJon03Search->isVisibleTo(board.get()));
        EXPECT_EQ(board->cxButton9->mapTo(board.get(), QPoint(0, 0)), editButton);

        // Both slots are free again at the end of each round, so the second case gets 0 and 1 as
        // well.
        for (int slot : {0, 1}) {
            board->orderTabs().OrderWin[size_t(slot)]->btnCmdExitClick();
            // If the close left a search pending, it is run now, so the comparison below sees the
            // board after that search and not halfway.
            if (board->refresh().tmr_search->isActive())
                board->refresh().tmr_searchTimer();
        }
        ASSERT_EQ(board->orderTabs().orderTabCount(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(boardControls(*board), before);
        EXPECT_EQ(board->cxButton9->mapTo(board.get(), QPoint(0, 0)), editButton);
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(BoardSlots, TheBoardAsksTheMainWindowForItsToolbarButtonsAndFontSize) {
    createOrderSlots(0, 14);
    RecordingMainWindow main;
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    board->setup().proc_BoardPermission();
    // One entry only: opening the tab and setting the permissions together ask for the toolbar
    // buttons a single time, and likewise for the font size.
    EXPECT_EQ(main.boardButtons, QList<bool>{true});
    EXPECT_EQ(main.gridFontSizes, 1);
    EXPECT_FALSE(board->rb_Accept->isEnabled());
}

TEST_F(BoardSlots, TheLinkStopsTheBoardTimersAndTheBoxResetsItsRefresh) {
    board->refresh().tmr_dis->start();
    board->refresh().tmr_dis_check->start();
    board->refresh().tmr_search->start();
    // Any choice other than 0, which is 수동, would do: the test needs a value that the reset
    // further down visibly changes.
    board->cb_UpDate->setCurrentIndex(3);
    emit session().linkLost();
    EXPECT_FALSE(board->refresh().tmr_dis->isActive());
    EXPECT_FALSE(board->refresh().tmr_dis_check->isActive());
    EXPECT_FALSE(board->refresh().tmr_search->isActive());
    EXPECT_EQ(board->cb_UpDate->currentIndex(), 3) << "the link's loss leaves the refresh choice";
    emit session().mainMalformedReply();
    EXPECT_EQ(board->cb_UpDate->currentText(), QStringLiteral("수동"));
}

TEST_F(BoardSlots, TheBoardFreesItsOrderWindowsWhenItGoes) {
    createOrderSlots(0, 14);
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    // Three different situations: a window docked in the board's stack, one never opened, and a
    // popup. A QPointer turns null when its object is deleted, so it can be asked safely after the
    // board is gone.
    QPointer<TfrmJON01> docked = board->orderTabs().OrderWin[0].data();
    QPointer<TfrmJON01> free = board->orderTabs().OrderWin[5].data();
    QPointer<TfrmJON011> popup = board->orderTabs().CustPopup[5].data();
    board.reset();
    EXPECT_TRUE(docked.isNull());
    EXPECT_TRUE(free.isNull());
    EXPECT_TRUE(popup.isNull());
}

TEST_F(BoardSlots, TheDownloadFillsItsSlotsAndTheBoardsStoreControlsThroughItsHosts) {
    ASSERT_NE(host<OrderWindowHost>(), nullptr);
    ASSERT_NE(host<BoardHost>(), nullptr);
    // Makes slot 2 alone. The download group covers 2 and 3, so it must keep this window, add 3
    // and stop before 4.
    createOrderSlots(2, 2);
    QPointer<TfrmJON01> third = board->orderTabs().OrderWin[2].data();
    host<OrderWindowHost>()->createOrderSlots(OrderSlotGroup::Download);
    EXPECT_EQ(board->orderTabs().OrderWin[2], third);
    EXPECT_TRUE(board->orderTabs().OrderWin[3]);
    EXPECT_FALSE(board->orderTabs().OrderWin[4]);

    // Only being non-empty matters here; the store step must leave the stamp and the goods step
    // must clear it.
    board->storePanels().GoodsChangeStamp = QStringLiteral("20140527153000");
    emit session().masterDataReloaded(Session::kStoreStep);
    EXPECT_FALSE(board->storePanels().GoodsChangeStamp.isEmpty()) << "only the goods step clears the stamp";
    emit session().masterDataReloaded(Session::kGoodsStep);
    EXPECT_TRUE(board->storePanels().GoodsChangeStamp.isEmpty());

    host<BoardHost>()->setStoreNameLabel(QStringLiteral("벨모르치킨[KSNET]"));
    EXPECT_EQ(board->lbStoreName->text(), QStringLiteral("벨모르치킨[KSNET]"));
    EXPECT_EQ(host<BoardHost>()->storeNameLabel(), QStringLiteral("벨모르치킨[KSNET]"));

    // Each argument governs one check box, both its visibility and its tick: the first hides and
    // clears the order box, the second shows and ticks the delivery box.
    host<BoardHost>()->showBoardServices(false, true);
    EXPECT_FALSE(board->filterBar->chkOrderGamang->isVisibleTo(board.get()));
    EXPECT_FALSE(board->filterBar->chkOrderGamang->isChecked());
    // Asked relative to its own panel, so the result does not depend on whether the panel itself
    // is shown on the board.
    EXPECT_TRUE(board->filterBar->chkDeliveryGamang->isVisibleTo(board->filterBar->pnlGamang));
    EXPECT_TRUE(board->filterBar->chkDeliveryGamang->isChecked());

    board.reset();
    EXPECT_EQ(host<OrderWindowHost>(), nullptr);
    EXPECT_EQ(host<BoardHost>(), nullptr);
}

TEST_F(BoardSlots, TheRegionLoaderFillsTheLastSlotsAndTheProvinceCombo) {
    createOrderSlots(0, 5);
    // A leftover entry, so that a loader which appended instead of refilling would leave it in
    // first place and fail the check on item 0.
    board->filterBar->cb_City->addItem(QStringLiteral("이전 목록"));
    // The board's own region-data action runs the loader modally; it creates slots 6 to 14
    // and refills the province combo whether or not any region file is there.
    board->setup().btn_ToStringGridClick();
    for (int slot = 0; slot < kOrderSlotCount; ++slot)
        EXPECT_TRUE(board->orderTabs().OrderWin[size_t(slot)]) << slot;
    // At least one rather than an exact count, because the provinces after the first entry depend
    // on the region files present.
    ASSERT_GE(board->filterBar->cb_City->count(), 1);
    EXPECT_EQ(board->filterBar->cb_City->itemText(0), QStringLiteral("지역전체"));
    EXPECT_EQ(board->filterBar->cb_City->currentIndex(), 0);

    // A count of three afterwards proves that the list replaces the earlier entries, and the first
    // entry ends up selected.
    host<BoardHost>()->fillCityCombo({QStringLiteral("지역전체"), QStringLiteral("서울"), QStringLiteral("경기")});
    EXPECT_EQ(board->filterBar->cb_City->count(), 3);
    EXPECT_EQ(board->filterBar->cb_City->currentText(), QStringLiteral("지역전체"));
}

TEST(GoodsMenuWindow, ADownloadClosesItWhileItExists) {
    auto menu = std::make_unique<Tfrm_JON30>();
    menu->show();
    emit session().downloadStarting();
    EXPECT_FALSE(menu->isVisible());
    menu.reset();
    emit session().downloadStarting(); // a menu that is gone is not reached
}

} // namespace

namespace {

// The companions are the board's: made hidden with it, in its keeping, and closed at its end.
TEST_F(BoardSlots, TheBoardMakesItsCompanionWindowsAndClosesThemAtItsEnd) {
    const char* companions[] = {"TfrmJON014", "TfrmJON015", "TfrmJON016", "TfrmJON017",
                                "TfrmJON012", "Tfrm_JON15", "Tfrm_SMS01"};
    for (const char* className : companions) {
        SCOPED_TRACE(className);
        QWidget* companion = featureWindow(QLatin1String(className));
        ASSERT_NE(companion, nullptr);
        EXPECT_EQ(companion->parentWidget(), board.get());
        EXPECT_FALSE(companion->isVisible());
    }
    // Three of the seven are shown and the others stay hidden, so the close is tried on both
    // kinds.
    for (const char* className : {"TfrmJON014", "TfrmJON016", "Tfrm_JON15"})
        featureWindow(QLatin1String(className))->show();
    // Closed and not destroyed, because the companions are the board's children and have to exist
    // to be asked whether they are visible.
    board->close();
    for (const char* className : companions)
        EXPECT_FALSE(featureWindow(QLatin1String(className))->isVisible()) << className;
}

// The board's close keeps the split of the deliverable-dong window as the user left it, and
// the next start reads it back; a window that never showed keeps the split it was given.
TEST_F(BoardSlots, TheDongWindowsSplitTheUserDraggedIsKeptForTheNextStart) {
    ProgramHome home;
    ASSERT_TRUE(home.isValid());
    const struct {
        const char* name;
        bool shown;
    } cases[] = {{"dragged", true}, {"never shown", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a stored split of 180, so the value saved by the dragged case
        // cannot leak into the next one.
        g_IniFile->WriteInteger(QStringLiteral("FRMJON30"), QStringLiteral("SP1"), 180);
        readStartupSettings(*g_IniFile, g_StartupSettings);
        auto* dongs = qobject_cast<Tfrm_JON30*>(createFeatureWindow(QStringLiteral("Tfrm_JON30"), nullptr));
        ASSERT_NE(dongs, nullptr);
        // The window is created without a parent, so nothing else would delete it. Ownership ends
        // with each round, and the next round builds its own window.
        std::unique_ptr<Tfrm_JON30> owned(dongs);
        const StartupSettings& s = g_StartupSettings;
        dongs->setGeometry(s.jon30Left, s.jon30Top, s.jon30Width, s.jon30Height);
        // Holds for the window that is never shown: its split must be saved as the 180 it was
        // given, not as whatever height an unshown layout has.
        int expected = 180;
        if (c.shown) {
            dongs->show();
            // QSplitter keeps handle 0 hidden; handle 1 is the one between the first and second
            // widgets.
            QSplitterHandle* handle = dongs->cxSplitter1->handle(1);
            const int before = dongs->grd_dongView->height();
            const QPoint grip(handle->width() / 2, handle->height() / 2);
            const QPoint to = grip + QPoint(0, 60);
            // A full drag as Qt would deliver it: press at the grip, move 60 pixels down with the
            // left button held, release there. A move names no button of its own, and on release
            // the set of held buttons is already empty.
            for (auto [type, at, button, buttons] :
                 {std::tuple{QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
                  std::tuple{QEvent::MouseMove, to, Qt::NoButton, Qt::MouseButtons(Qt::LeftButton)},
                  std::tuple{QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::MouseButtons()}}) {
                QMouseEvent event(type, at, handle->mapToGlobal(at), button, buttons, Qt::NoModifier);
                QApplication::sendEvent(handle, &event);
            }
            expected = dongs->grd_dongView->height();
            // The exact distance is asserted first, because without a real move the saved value
            // would equal the old split and prove nothing.
            ASSERT_EQ(expected, before + 60) << "the user's drag moved the split";
            dongs->hide();   // the last order tab's close hides it before the program ends
        }
        board->close();
        // Read through a fresh IniFile on the path, so the value is checked as stored and not as
        // held by the global object.
        EXPECT_EQ(IniFile(g_IniPath).ReadInteger(QStringLiteral("FRMJON30"), QStringLiteral("SP1"), 0), expected);
        StartupSettings next;
        readStartupSettings(IniFile(g_IniPath), next);
        EXPECT_EQ(next.jon30Sp1, expected);
    }
}


// The order form and its customer popup come up at the same place every time a tab opens,
// also after earlier tabs were opened and closed.
TEST_F(BoardSlots, TheOrderFormAndItsPopupOpenWhereTheyOpenedBefore) {
    createOrderSlots(0, 14);
    board->show();
    // Each round records both corners while its tab is open, since the window is closed again
    // before the next opening.
    QList<std::pair<QPoint, QPoint>> places; // the form's corner on screen, the popup's corner
    // A new order, a call, a quick order, a new order again.
    const std::pair<int, const char*> opens[] = {{1, ""}, {1, "0212345678"}, {3, ""}, {1, ""}};
    for (int round = 0; round < int(std::size(opens)); ++round) {
        board->orderTabs().Proc_JoinFromView(opens[round].first, QString::fromLatin1(opens[round].second), QString());
        ASSERT_EQ(board->orderTabs().orderTabCount(), 1) << round;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The slot is taken from the board rather than assumed, and checked for being non-negative
        // before it is used as an index.
        const int slot = board->orderTabs().g_CurOrderWin;
        ASSERT_GE(slot, 0);
        TfrmJON01* window = board->orderTabs().OrderWin[size_t(slot)];
        TfrmJON011* popup = board->orderTabs().CustPopup[size_t(slot)];
        ASSERT_TRUE(window && popup && popup->isVisible()) << round;
        places.append({window->mapToGlobal(QPoint(0, 0)), popup->pos()});
        window->btnCmdExitClick();
        // Finishes a search the close may have started, so the next opening begins from a settled
        // board.
        if (board->refresh().tmr_search->isActive())
            board->refresh().tmr_searchTimer();
        ASSERT_EQ(board->orderTabs().orderTabCount(), 0) << round;
    }
    // Each later round is compared with the first and not with its neighbour, so a small drift per
    // opening cannot add up unnoticed.
    for (int round = 1; round < places.size(); ++round) {
        EXPECT_EQ(places.at(round).first, places.first().first) << "the form, round " << round;
        EXPECT_EQ(places.at(round).second, places.first().second) << "the popup, round " << round;
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

} // namespace
