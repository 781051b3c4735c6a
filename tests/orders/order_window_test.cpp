// The order window on its own, against a board that records what it is asked (the frame:
// keys, reset, close, save refusal, stacking), and docked in the real board (tabs, slots,
// the board's per-slot state).
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/main_lists.h"
#include "core/session/branch_selector.h"
#include "core/text/codepage.h"
#include "core/session/menu_rights.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "core/master/map_files.h"
#include "core/ui/field_note.h"
#include "core/ui/form_state.h"
#include "core/ui/key_release_guard.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon014.h"
#include "orders/reception/tfrm_jon016.h"
#include "orders/reception/tfrm_jon017.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "core/grid/grid_model.h"
#include "tests/orders/map_folder_test_base.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/order_board.h"
#include "tests/support/order_window_slot.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/program_home.h"

#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QWindow>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kSettledOrder =
    QStringLiteral("정산이 종료된 오더는 수정 할 수 없고, 내용만 볼 수 있습니다.");
constexpr int kSlot = 3;
const QString kCaption = QStringLiteral("신규-3");

// One order window and its popup in slot 3, opened as the board would.
class OrderWindow : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        useCounsellor();
        makeSlotWindows(window, popup, kSlot);
        reopen();
    }
    void reopen() {
        captionSlotWindows(*window, *popup, board, kCaption);
        popup->show();
        window->show();
    }

    RecordingOrderBoard board;
    BoxResponder boxes;
    std::unique_ptr<TfrmJON01> window;
    std::unique_ptr<TfrmJON011> popup;
};

// A key acts while its button is enabled, whether its panel is shown or not: F7 (seen through
// the refusal of a settled order) and F9, F10 and F12 (seen through the order check, which finds
// no customer number here); F8 leaves any form (seen through the freed slot); Esc and F11 do
// nothing. In an order opened by 수정, F9, F10 and F12 store no second order from it.
TEST_F(OrderWindow, FunctionKeysGoByTheButtonsEnabledStateNotTheirVisibility) {
    const QString noCustomer = QStringLiteral("고객번호는 필수 입력항목입니다");
    struct Case {
        int key;
        bool enabled;
        bool shown;   // the key's button shown: the update button for F7, the desk's panel else
        bool opened;  // the window holds an order opened by 수정
        bool refused; // F7 reached the update save
        bool checked; // F9, F10 or F12 reached the order check
        bool closed;  // F8 reached the exit
    };
    const Case cases[] = {
        {118, true, true, false, true, false, false},   {118, true, false, false, true, false, false},
        {118, false, true, false, false, false, false}, {118, true, true, true, true, false, false},
        {120, true, true, false, false, true, false},   {120, true, false, false, false, true, false},
        {120, false, true, false, false, false, false}, {120, true, false, true, false, false, false},
        {121, true, true, false, false, true, false},   {121, true, false, false, false, true, false},
        {121, false, true, false, false, false, false}, {121, true, false, true, false, false, false},
        {123, true, false, false, false, true, false},  {123, true, false, true, false, false, false},
        {119, true, false, false, false, false, true},  {119, false, true, false, false, false, true},
        {119, true, false, true, false, false, true},   {27, true, true, false, false, false, false},
        {122, true, true, false, false, false, false},
    };
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    board.loaded[kSlot].s1[23] = QStringLiteral("2026-12-13 12:00:00");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << (c.opened ? " opened" : "") << (c.shown ? " shown" : "")
                                        << (c.enabled ? " enabled" : ""));
        captionSlotWindows(*window, *popup, board, c.opened ? QStringLiteral("수정") : kCaption);
        popup->show();
        window->show();
        OrderButtonsRegion& buttons = *window->pnlBtnBottom;
        buttons.showUpdate(c.key == 118 && c.shown);
        buttons.pnlBtnNormal->setVisible(c.key == 118 || c.shown);
        for (QPushButton* button : {buttons.btnCmdUpdSave, buttons.btnCmdJoin, buttons.btnCmdWait,
                                    buttons.btnCmdQuestion, buttons.btnCmdExit})
            button->setEnabled(c.enabled);
        boxes.clear();
        window->proc_FunctionKey(c.key);
        EXPECT_EQ(boxes.sawMessage(kSettledOrder), c.refused);
        EXPECT_EQ(boxes.sawMessage(noCustomer), c.checked);
        EXPECT_EQ(window->windowTitle().isEmpty(), c.closed);
    }
}

TEST_F(OrderWindow, AStoreUsersF8ClosesThoughItsNormalButtonsAreHidden) {
    changeUser(UserKind::Store);
    window->proc_OrderWinClose();
    board.tabsGone = 0;
    reopen(); // a store user's window opens with pnlBtnNormal hidden
    ASSERT_FALSE(window->pnlBtnBottom->pnlBtnNormal->isVisible());
    window->proc_FunctionKey(119);
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_TRUE(board.tabs.isEmpty());
    EXPECT_EQ(board.tabsGone, 1);
}

// The keys the bottom buttons name act from any control of the form that holds the keys (the
// telephone, address and goods edits, the memo, the goods grid, a money box, a combo box, a
// button), pressed as the window system delivers them, while their button is enabled: F9, F10
// and F12 run the order check (which finds no customer number here), F7 the update save
// (refused for a settled order) and F8 the exit.
TEST_F(OrderWindow, TheButtonsKeysActFromAnyControlOfTheForm) {
    const QString noCustomer = QStringLiteral("고객번호는 필수 입력항목입니다");
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    QWidget* const controls[] = {window->pnlCustomer->cxtCuTel, window->pnlDelivery->cxedDong,
                                 window->pnlGoods->cxedGoodsName, window->Panel12->meoBigo,
                                 window->pnlGoods->cxGrid2,     window->Panel16->cxService,
                                 window->Panel1->cboBranch,     window->pnlBtnBottom->btnCmdNoSms};
    OrderButtonsRegion& buttons = *window->pnlBtnBottom;
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        // An order agency order of the day before, as 수정 would have loaded it.
        window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
        board.loaded[kSlot].s1[23] = QStringLiteral("2026-12-13 12:00:00");
        const auto press = [&](Qt::Key key) {
            QApplication::setActiveWindow(window.get());
            control->setFocus();
            EXPECT_TRUE(control->hasFocus());
            boxes.clear();
            QTest::keyClick(window->windowHandle(), key);
        };
        buttons.btnCmdJoin->setEnabled(false);
        press(Qt::Key_F9);
        EXPECT_TRUE(boxes.shown().isEmpty()) << "F9 while 접수 is disabled";
        buttons.btnCmdJoin->setEnabled(true);
        for (Qt::Key key : {Qt::Key_F9, Qt::Key_F10, Qt::Key_F12}) {
            press(key);
            EXPECT_TRUE(boxes.sawMessage(noCustomer)) << QKeySequence(key).toString().toStdString();
        }
        buttons.showUpdate(true);
        press(Qt::Key_F7);
        EXPECT_TRUE(boxes.sawMessage(kSettledOrder)) << "F7";
        press(Qt::Key_F8);
        EXPECT_TRUE(window->windowTitle().isEmpty()) << "F8";
        reopen();
    }
}

// Enter moves the focus on as it is pressed; its release, which the window system delivers to
// wherever the focus is by then, is not a key of the field it moved to: from the memos the
// focus stays in the goods name (whose own Enter goes on to the service fee).
TEST_F(OrderWindow, AnEntersReleaseStaysWithTheFieldItWasPressedIn) {
    // The program's start installs the guard of key releases for every window.
    GuardKeyReleases();
    const struct {
        QWidget* from;
        QWidget* to;
    } cases[] = {{window->Panel12->meoBigo, window->pnlGoods->cxedGoodsName},
                 {window->pnlDelivery->memArea1, window->pnlGoods->cxedGoodsName},
                 {window->pnlGoods->cxedStoreName, window->pnlGoods->cxedGoodsName},
                 {window->pnlGoods->cxedGoodsName, window->Panel16->cxService},
                 {window->Panel16->cxService, window->Panel12->meoBigo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from->objectName().toStdString());
        QApplication::setActiveWindow(window.get());
        c.from->setFocus();
        ASSERT_TRUE(c.from->hasFocus());
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, c.to) << (focus ? focus->objectName().toStdString() : "no focus");
    }
}

// Each opening puts the window and its popup back by their controls' names: a control that no
// name finds (none, or a sibling's too) could take another control's value.
TEST_F(OrderWindow, EveryControlOfTheWindowAndItsPopupIsFoundByANameOfItsOwn) {
    EXPECT_EQ(FormState::of(*window).notPutBack(*window).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(FormState::of(*popup).notPutBack(*popup).join(QLatin1Char('\n')).toStdString(), "");
}

// A note of the last order (a character the wire cannot carry, typed in the window or the
// popup) is not shown at the next opening, and nothing of the two is left that the opening
// cannot put back.
TEST_F(OrderWindow, ANoteOfTheLastOrderIsGoneAtTheNextOpening) {
    window->startBlank();
    ShowFieldNote(window->Panel12->meoBigo, QStringLiteral("note of the last order"));
    ShowFieldNote(popup->edtCuName, QStringLiteral("note of the last order"));
    ASSERT_TRUE(FieldNoteOf(window->Panel12->meoBigo));
    window->startBlank();
    EXPECT_FALSE(FieldNoteOf(window->Panel12->meoBigo));
    EXPECT_FALSE(FieldNoteOf(popup->edtCuName));
    EXPECT_EQ(window->blankMisses().join(QLatin1Char('\n')).toStdString(), "");
}

std::string namesOf(const QList<QWidget*>& widgets) {
    std::string names;
    for (const QWidget* w : widgets)
        names += ' ' + w->objectName().toStdString();
    return names;
}

// Tab walks the form as it is seen, row by row from the top and each row from the left, through
// the address (도착지) and the goods name (상품명) alike, then the side buttons, and comes round
// to where it started without leaving the form; Shift+Tab walks the same way back.
TEST_F(OrderWindow, TabWalksTheFormAsItIsSeenAndStaysInIt) {
    // Laid out for a delivery, as a store's call opens it.
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    QApplication::setActiveWindow(window.get());
    QWidget* start = window->pnlCustomer->cxtCuTel;
    start->setFocus();
    ASSERT_TRUE(start->hasFocus());
    QList<QWidget*> walk{start};
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at && window->isAncestorOf(at)) << "Tab left the form after" << namesOf(walk);
        if (at == start)
            break;
        walk.append(at);
    }
    ASSERT_EQ(QApplication::focusWidget(), start) << "Tab never came round:" << namesOf(walk);
    for (QWidget* field : std::initializer_list<QWidget*>{window->pnlDelivery->cxedDong, window->pnlGoods->cxedGoodsName,
                                                          window->Panel12->meoBigo, window->Panel16->cxService})
        EXPECT_TRUE(walk.contains(field)) << field->objectName().toStdString() << " not on the way:" << namesOf(walk);
    // As seen: each field of the form below the one before it, or in its row to its right.
    const auto place = [this](const QWidget* w) { return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size()); };
    for (qsizetype i = 1; i < walk.size() && window->pnlForm->isAncestorOf(walk.at(i)); ++i) {
        const QRect before = place(walk.at(i - 1)), here = place(walk.at(i));
        const bool oneRow = here.top() < before.center().y() && before.top() < here.center().y();
        EXPECT_TRUE(oneRow ? here.left() > before.left() : here.top() > before.top())
            << walk.at(i - 1)->objectName().toStdString() << " then " << walk.at(i)->objectName().toStdString();
    }
    for (qsizetype i = walk.size() - 1; i >= 0; --i) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), walk.at(i)) << "Shift+Tab, step " << walk.size() - i;
    }
}

TEST_F(OrderWindow, UpdateIsRefusedBeforeTheBusinessDayAndAllowedFromNine) {
    Clock::setFixed(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    board.loaded[kSlot].s1[23] = QStringLiteral("2026-12-14 08:59:00");
    window->pnlBtnBottom->btnCmdUpdSave_->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, kSettledOrder);
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_TRUE(window->pnlBtnBottom->btnCmdUpdSave_->isEnabled()) << "the order can still be viewed and tried again";

    boxes.clear();
    board.loaded[kSlot].s1[23] = QStringLiteral("2026-12-14 09:00:00");
    window->pnlBtnBottom->btnCmdUpdSave_->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(window->pnlBtnBottom->btnCmdUpdSave_->isEnabled());
}

TEST_F(OrderWindow, AResetKeepsTheMarkedNumbersAndTheCloseClearsTheMarks) {
    window->pnlOrderInfoView->cxtJoinNum->setText(QStringLiteral("20261214001"));
    window->pnlCustomer->cxtCallTelNum->setText(QStringLiteral("0212345678"));
    window->pnlCustomer->cxtCuTel->setText(QStringLiteral("0212345678"));
    window->setKeepOrderNumberMark(true);
    window->setCallerIdMark(true);
    EXPECT_EQ(window->pnlOrderInfoView->cxLblConfSlipUseFlg->toolTip(), QStringLiteral("CONFSLIP"));
    EXPECT_EQ(window->pnlOrderInfoView->cxLblCIDUseFlg->toolTip(), QStringLiteral("CID"));
    window->proc_ScreenClear(false, false);
    EXPECT_EQ(window->pnlOrderInfoView->cxtJoinNum->text(), QStringLiteral("20261214001"));
    EXPECT_EQ(window->pnlCustomer->cxtCallTelNum->text(), QStringLiteral("0212345678"));
    EXPECT_TRUE(window->pnlCustomer->cxtCuTel->text().isEmpty());

    window->setCopyMark(true);
    window->setOpeningState(QStringLiteral("수정"));
    EXPECT_EQ(window->pnlBtnBottom->btnCmdJoinCopy->toolTip(), QStringLiteral("JOINCOPY"));
    EXPECT_EQ(window->pnlBtnBottom->btnCmdUpdSave->toolTip(), QStringLiteral("수정"));
    window->btnCmdExitClick();
    for (QWidget* marked : std::initializer_list<QWidget*>{window->pnlOrderInfoView->cxLblConfSlipUseFlg, window->pnlOrderInfoView->cxLblCIDUseFlg,
                                                           window->pnlBtnBottom->btnCmdJoinCopy, window->pnlBtnBottom->btnCmdUpdSave})
        EXPECT_TRUE(marked->toolTip().isEmpty()) << marked->objectName().toStdString();
    EXPECT_FALSE(window->copyMark());
    EXPECT_TRUE(window->draft.header().openingState.isEmpty());
    EXPECT_TRUE(window->pnlOrderInfoView->cxtJoinNum->text().isEmpty());
    EXPECT_TRUE(window->pnlCustomer->cxtCallTelNum->text().isEmpty());

    // Unmarked, the next reset empties both.
    window->pnlOrderInfoView->cxtJoinNum->setText(QStringLiteral("1"));
    window->proc_ScreenClear(false, false);
    EXPECT_TRUE(window->pnlOrderInfoView->cxtJoinNum->text().isEmpty());
}

TEST_F(OrderWindow, ExitFreesTheSlotItsPopupAndMapListsAndRefreshesTheBoard) {
    writeMap(QStringLiteral("1168010100.dong"),
             cp949::encode(QStringLiteral("강남구│역삼동││1│a│r│1│127.0│37.5")));
    ASSERT_EQ(loadMapSlot(kSlot, QStringLiteral("1168010100"), QStringLiteral("1")), 1);
    board.tabs = QStringList{QStringLiteral("신규-1"), kCaption};
    board.loaded[kSlot].s1[200] = QStringLiteral("20261214000123");
    board.chosenDongs[kSlot] = QStringLiteral("강남구 역삼동");

    window->pnlBtnBottom->btnCmdExit->click();
    EXPECT_TRUE(window->windowTitle().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(popup->windowTitle().isEmpty());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(board.tabs, QStringList{QStringLiteral("신규-1")});
    EXPECT_EQ(board.tabsGone, 0) << "another tab is still open";
    EXPECT_TRUE(board.loadedOrderEmpty(kSlot)) << "the slot's loaded order went";
    EXPECT_TRUE(board.chosenDongs[kSlot].isEmpty()) << "and its chosen dong";
    EXPECT_EQ(board.refreshes, 1);
    EXPECT_EQ(mapFileCacheSize(), 0);
    for (const auto* list : {&g_MapLines, &g_MapPlace, &g_MapY})
        EXPECT_TRUE((*list)[kSlot].isEmpty());
}

TEST_F(OrderWindow, ExitHidesTheLookupWindowsAndEmptiesTheStoreSummary) {
    TfrmJON014 summary;
    TfrmJON016 favourites;
    TfrmJON017 picture;
    summary.summaryModel()->appendRecord({QStringLiteral("강남 한식당"), QStringLiteral("12000")});
    favourites.setToolTip(kCaption);
    for (QWidget* lookup : std::initializer_list<QWidget*>{&summary, &favourites, &picture})
        lookup->show();
    window->pnlBtnBottom->btnCmdExit->click();
    for (QWidget* lookup : std::initializer_list<QWidget*>{&summary, &favourites, &picture})
        EXPECT_FALSE(lookup->isVisible()) << lookup->objectName().toStdString();
    EXPECT_EQ(summary.summaryModel()->recordCount(), 0);
    EXPECT_TRUE(favourites.toolTip().isEmpty());
}

TEST_F(OrderWindow, ThePopupIsMarkedShownByTheCustomerButtonAndNotShownByItsClose) {
    popup->hide();
    window->btnCuInfo->click();
    EXPECT_TRUE(popup->isVisible());
    popup->btnClose->click();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->windowTitle(), kCaption) << "its tab is open: the tab brings it back";
    EXPECT_EQ(board.popupMarks, (QList<QPair<QString, bool>>{{kCaption, true}, {kCaption, false}}));

    board.tabs.clear();
    popup->btnClose->click();
    EXPECT_TRUE(popup->windowTitle().isEmpty());
}

TEST_F(OrderWindow, TheLookupWindowsArePlacedAtTheFirstShowingOnly) {
    EXPECT_TRUE(board.lookupPlaced);
    EXPECT_GE(board.acceptEnables, 1);
    board.lookupPlaced = false;
    board.lookupAnchor = QPoint(700, 10);
    const int enables = board.acceptEnables;
    // Shown again as its tab, the board or the main window comes back: the window is not
    // opened anew.
    window->hide();
    window->show();
    EXPECT_FALSE(board.lookupPlaced);
    EXPECT_EQ(board.acceptEnables, enables);
    window->proc_OrderWinClose();
    reopen();
    EXPECT_TRUE(board.lookupPlaced) << "a board that forgets asks again";
    EXPECT_EQ(board.acceptEnables, enables + 1) << "every opening enables the board's accept button";
}

TEST_F(OrderWindow, PastOrdersAndStoreSummaryOpenBesideTheBoardsOrderPanel) {
    TfrmJON012 pastOrders;
    TfrmJON014 storeSummary;
    changeUser({.level = "20"});
    window->btnOldCont->click();
    EXPECT_FALSE(pastOrders.isVisible()) << "level 20 sees no past orders";

    changeUser({.level = "10"});
    window->btnOldCont->click();
    ASSERT_TRUE(pastOrders.isVisible());
    EXPECT_EQ(tagOf(&pastOrders), kSlot);
    EXPECT_EQ(pastOrders.toolTip(), kCaption);
    const QPoint placed(1200 - pastOrders.width(), 30 + popup->height() + 107);
    EXPECT_EQ(pastOrders.pos(), placed);
    pastOrders.move(10, 10); // the user's place holds for the rest of the run
    window->proc_PastOrdersShow();
    EXPECT_EQ(pastOrders.pos(), QPoint(10, 10));

    window->proc_StoreSummaryShow();
    ASSERT_TRUE(storeSummary.isVisible());
    EXPECT_EQ(storeSummary.pos(), QPoint(1200 - storeSummary.width(), 30 + 290));
    EXPECT_EQ(tagOf(&storeSummary), kSlot);

    window->btnCmdExitClick();
    EXPECT_FALSE(pastOrders.isVisible());
    EXPECT_FALSE(storeSummary.isVisible());
}

TEST_F(OrderWindow, TheBranchTelephoneIsTheMainBranchListsEntryOfTheChosenBranch) {
    g_MainBranchCodes = QStringList{QStringLiteral("B0001"), QStringLiteral("B0002")};
    g_MainBranchCol10Texts = QStringList{QStringLiteral("02-111-1111"), QStringLiteral("02-222-2222")};
    window->record.BranchCodes = QStringList{QStringLiteral("B0002"), QStringLiteral("B0009")};
    window->Panel1->cboBranch->addItems({QStringLiteral("서초지사"), QStringLiteral("없는지사")});
    window->Panel1->cboBranch->setCurrentIndex(-1);
    EXPECT_EQ(window->func_SelBranchTelNo(), QStringLiteral("02-222-2222"));
    EXPECT_EQ(window->Panel1->cboBranch->currentIndex(), 0) << "the first branch is chosen when none is";
    window->Panel1->cboBranch->setCurrentIndex(1);
    EXPECT_TRUE(window->func_SelBranchTelNo().isEmpty());
    window->Panel1->cboBranch->clear();
    EXPECT_TRUE(window->func_SelBranchTelNo().isEmpty());
}

TEST_F(OrderWindow, TheBusyStateHoldsTheWindowItsPopupAndPastOrdersAndRestoresTheCallNumber) {
    struct Case {
        bool restore;
        bool callerId;
        bool restored;
    };
    TfrmJON012 pastOrders;
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.restore << c.callerId);
        window->setCallerIdMark(c.callerId);
        window->pnlCustomer->cxtCallTelNum->setText(QStringLiteral("0212345678"));
        window->pnlCustomer->cxtCuTel->setText(QStringLiteral("01011112222"));
        window->pnlBtnBottom->btnCmdJoin->setEnabled(false);
        window->proc_BusyState(true, c.restore);
        EXPECT_FALSE(window->pnlJonMain->isEnabled());
        EXPECT_FALSE(popup->isEnabled());
        EXPECT_FALSE(pastOrders.isEnabled());
        EXPECT_FALSE(window->pnlBtnBottom->btnCmdJoin->isEnabled());
        window->proc_BusyState(false, c.restore);
        EXPECT_TRUE(window->pnlJonMain->isEnabled());
        EXPECT_TRUE(popup->isEnabled());
        EXPECT_TRUE(pastOrders.isEnabled());
        EXPECT_TRUE(window->pnlBtnBottom->btnCmdJoin->isEnabled());
        EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(),
                  c.restored ? QStringLiteral("0212345678") : QStringLiteral("01011112222"));
    }
}

TEST_F(OrderWindow, VisiblePanelsStackFromTheTopInTheirOrder) {
    window->proc_SideButtons(true, false, true, false, true);
    EXPECT_EQ(window->pnlCusInfo->y(), 0);
    EXPECT_EQ(window->pnlOrdSt->y(), window->pnlCusInfo->height());
    EXPECT_EQ(window->PanelBrService->y(), window->pnlOrdSt->y() + window->pnlOrdSt->height());
    EXPECT_EQ(window->pnlUseInfo->y(), window->PanelBrService->y() + window->PanelBrService->height());

    window->proc_SideButtons(false, true, false, false, false);
    EXPECT_EQ(window->pnlDongOK->y(), 0);
    EXPECT_EQ(window->pnlDeliveryGoods->y(), window->pnlDongOK->height());
    EXPECT_EQ(window->pnlUseInfo->y(), 2 * window->pnlDongOK->height());

    window->proc_KindPanels(true, false, false, false, false, false, false);
    window->proc_PanelHeights(40, 50, 300);
    window->proc_PanelStack();
    const int top = window->Panel7->y() + window->Panel7->height();
    EXPECT_EQ(window->Panel1->y(), top);
    EXPECT_EQ(window->Panel12->y(), top + window->Panel1->height()) << "move buttons and second address hidden";
    EXPECT_EQ(window->pnlDelivery->y(), window->Panel12->y() + window->Panel12->height()) << "no goods panels";
    // The payment panel lies in its region: its place in the form is what stacks.
    const int paymentTop = window->pnlPayment->Panel15->mapTo(window->pnlForm, QPoint()).y();
    EXPECT_EQ(paymentTop, window->Panel16->y() + 50);
    EXPECT_EQ(window->Panel19->y(), paymentTop + 40);

    window->proc_KindPanels(true, false, true, true, false, false, false);
    window->proc_PanelHeights(40, 50, 300);
    window->proc_PanelStack();
    // The goods' search row and grid sit in their region: their places on the form.
    const auto formY = [this](const QWidget* part) { return part->mapTo(window->pnlForm, QPoint()).y(); };
    QWidget* goodsSearch = window->pnlGoods->pnlGoodsSearch;
    QWidget* goodsGrid = window->pnlGoods->cxGrid2;
    EXPECT_EQ(goodsGrid->height(), 300);
    EXPECT_EQ(formY(goodsSearch), window->Panel12->y() + window->Panel12->height());
    EXPECT_EQ(formY(goodsGrid), formY(goodsSearch) + goodsSearch->height());
    EXPECT_EQ(window->pnlDelivery->y(), formY(goodsGrid) + 300);
}

TEST_F(OrderWindow, TheReservationEditsFollowTheCheckBox) {
    window->Panel19->chkResv->click();
    EXPECT_TRUE(window->Panel19->dtpResvDate->isEnabled());
    EXPECT_TRUE(window->Panel19->dtpResvTime->isEnabled());
    window->Panel19->chkResv->click();
    EXPECT_FALSE(window->Panel19->dtpResvDate->isEnabled());
    EXPECT_FALSE(window->Panel19->dtpResvTime->isEnabled());
}

// The order windows docked in the real board.
class OrderTabs : public ::testing::Test {
protected:
    void SetUp() override {
        useCounsellor();
        board = openOrderBoard();
    }

    TfrmJON01* open(int kind = 1, const QString& state = QString()) {
        const int slot = board->orderTabs().freeSlot();
        board->orderTabs().Proc_JoinFromView(kind, state, QString());
        return board->orderTabs().OrderWin[size_t(slot)];
    }
    QStringList tabTexts() const {
        QStringList texts;
        for (int i = 0; i < board->cxTabControl1->count(); ++i)
            texts.append(board->cxTabControl1->tabText(i));
        return texts;
    }

    BoxResponder boxes;
    std::unique_ptr<Tfrm_JON03> board;
};

// The first order window of the run places the lookup windows: beside the board's order
// panel inside the main window, or, for the deliverable-dong window, where it was last left
// with its neighbourhood grid as high as it was.
TEST_F(OrderTabs, TheFirstWindowPlacesTheLookupWindowsInsideTheMainWindowOrWhereTheDongWindowWasLeft) {
    ProgramHome home;
    ASSERT_TRUE(home.isValid());
    Tfrm_JON30 dongWindow;
    TfrmJON019 storeLookup;
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept place" : "first start");
        if (kept) {
            const QRect place(30, 40, 520, 480);
            for (const auto& [key, value] : {std::pair{"LEFT", place.x()}, std::pair{"TOP", place.y()},
                                             std::pair{"WIDTH", place.width()}, std::pair{"HEIGHT", place.height()},
                                             std::pair{"SP1", 150}})
                g_IniFile->WriteInteger(QStringLiteral("FRMJON30"), QLatin1String(key), value);
            g_StartupSettings.jon30Left = place.x();
            g_StartupSettings.jon30Top = place.y();
            g_StartupSettings.jon30Width = place.width();
            g_StartupSettings.jon30Height = place.height();
            g_StartupSettings.jon30Sp1 = 150;
            board.reset();
            board = openOrderBoard();
        }
        board->move(200, 150);
        board->show();
        dongWindow.move(0, 0);
        storeLookup.move(0, 0);
        open(2);
        const QRect area = board->geometry();
        const int panelLeft = board->orderTabs().besideOrderPanel().x();
        EXPECT_TRUE(area.contains(storeLookup.geometry())) << storeLookup.x() << "," << storeLookup.y();
        EXPECT_LE(storeLookup.geometry().right(), panelLeft);
        if (kept) {
            EXPECT_EQ(dongWindow.geometry(), QRect(30, 40, 520, 480));
            dongWindow.show();
            EXPECT_EQ(dongWindow.cxSplitter1->sizes().value(0), 150);
        } else {
            EXPECT_TRUE(area.contains(dongWindow.geometry())) << dongWindow.x() << "," << dongWindow.y();
            EXPECT_LE(dongWindow.geometry().right(), panelLeft);
        }
    }
}

TEST_F(OrderTabs, ExitFreesTheSlotAndEverythingTheBoardKeepsForIt) {
    TfrmJON01* first = open(1);
    open(1);
    // Back on the first tab, whose customer popup shows again with it.
    board->cxTabControl1->setCurrentIndex(0);
    auto& order = board->orderTabs().OrderMod[0];
    order.s1.fill(QStringLiteral("x"));
    order.s2.fill(QStringLiteral("y"));
    board->orderTabs().OkDongSel[0] = QStringLiteral("역삼동");
    TfrmJON011* popup = board->orderTabs().CustPopup[0];
    ASSERT_TRUE(popup->isVisible());

    first->pnlBtnBottom->btnCmdExit->click();
    EXPECT_TRUE(first->windowTitle().isEmpty());
    EXPECT_TRUE(popup->windowTitle().isEmpty());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(std::count(order.s1.begin(), order.s1.end(), QString()), 201);
    EXPECT_EQ(std::count(order.s2.begin(), order.s2.end(), QString()), 10);
    EXPECT_TRUE(board->orderTabs().OkDongSel[0].isEmpty());
    EXPECT_EQ(tabTexts(), QStringList{QStringLiteral("신규-1")});
    EXPECT_EQ(board->orderTabs().g_CurOrderWin, 1) << "the remaining tab's window is the active one";
    EXPECT_EQ(board->orderTabs().freeSlot(), 0);
    EXPECT_TRUE(board->pnlJon000->isVisibleTo(board.get()));
}

TEST_F(OrderTabs, ClosingTheLastTabHidesThePanelsAndResumesTheCountdownOnlyOffManual) {
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        TfrmJON01* window = open();
        board->refresh().tmr_dis->stop();
        board->cb_UpDate->setCurrentIndex(choice);
        board->refresh().tmr_dis->stop(); // the choice itself may start it; the close must decide
        window->proc_OrderWinClose();
        EXPECT_FALSE(board->pnlJon000->isVisibleTo(board.get()));
        EXPECT_FALSE(board->pnlJon00->isVisibleTo(board.get()));
        EXPECT_EQ(board->pnlJon000->height(), 1000);
        EXPECT_EQ(board->refresh().tmr_dis->isActive(), choice != 0);
    }
}

TEST_F(OrderTabs, AnEditReusesTheOpenEditTab) {
    EXPECT_FALSE(board->orderTabs().proc_EditTabFind());
    TfrmJON01* edit = open(1, QStringLiteral("수정"));
    EXPECT_TRUE(edit->pnlBtnBottom->pnlBtnGamangEdit->isVisibleTo(edit));
    EXPECT_FALSE(edit->pnlBtnBottom->pnlBtnNormal->isVisibleTo(edit));
    open(1);
    board->orderTabs().g_PopupShown[0] = 0;
    ASSERT_EQ(board->orderTabs().g_CurOrderWin, 1);

    EXPECT_TRUE(board->orderTabs().proc_EditTabFind());
    EXPECT_EQ(board->cxTabControl1->tabText(board->cxTabControl1->currentIndex()), QStringLiteral("수정"));
    EXPECT_EQ(board->orderTabs().g_CurOrderWin, 0);
    EXPECT_EQ(board->orderTabs().g_PopupShown[0], 1);
    EXPECT_EQ(board->cxTabControl1->count(), 2);
}

TEST_F(OrderTabs, ACallOnAStoresNumberOffersEveryBranchServingThatStore) {
    changeUser(UserKind::Store);
    ClearStoreTables();
    ClearStoreTelTables();
    auto storeRow = [](const char* branch, const char* branchName, const char* store, const char* delivery) {
        QStringList columns(StoreSchema::kColumns);
        columns[0] = QString::fromUtf8(branch);
        columns[1] = QString::fromUtf8(store);
        columns[2] = QStringLiteral("행복치킨");
        columns[11] = QString::fromUtf8(delivery);
        columns[28] = QString::fromUtf8(branchName);
        AddStoreRow(columns, true);
    };
    storeRow("B0001", "강남지사", "S000001", "Y");
    storeRow("B0002", "서초지사", "S000009", "Y");
    storeRow("B0003", "송파지사", "S000001", "N"); // takes no delivery-agency calls
    storeRow("B0004", "역삼지사", "S000001", "Y");
    ASSERT_TRUE(AddStoreTelRow({QStringLiteral("T1"), QStringLiteral("S000001"), QStringLiteral("0505551234"),
                                QStringLiteral("02")}));

    const int slot = board->orderTabs().freeSlot();
    board->orderTabs().Proc_JoinFromView(2, QStringLiteral("01099998888"), QStringLiteral("0505551234"));
    TfrmJON01* window = board->orderTabs().OrderWin[size_t(slot)];
    QStringList branches;
    for (int i = 0; i < window->Panel1->cboBranch->count(); ++i)
        branches.append(window->Panel1->cboBranch->itemText(i));
    EXPECT_EQ(branches, (QStringList{QStringLiteral("강남지사"), QStringLiteral("역삼지사")}));
    EXPECT_EQ(window->record.BranchCodes, (QStringList{QStringLiteral("B0001"), QStringLiteral("B0004")}));
    EXPECT_EQ(window->Panel1->cboBranch->currentIndex(), 0);
    EXPECT_EQ(window->Panel1->cboStoreCode->currentText(), QStringLiteral("S000001"));
    EXPECT_EQ(window->Panel1->cboStore->count(), 1);
    EXPECT_EQ(tagOf(window->Panel1->cboBranch), 0);
    ClearStoreTables();
    ClearStoreTelTables();
}

TEST_F(OrderTabs, AStoreUsersWindowsShowOnlyTheServicesOfItsStores) {
    TfrmJON01* window = open(1);
    host<OrderWindowHost>()->layoutOrderWindows(serviceButtonsLayout(false, true));
    for (int slot = 0; slot < kOrderSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        TfrmJON01* w = board->orderTabs().OrderWin[size_t(slot)];
        EXPECT_TRUE(w->pnlServiceKind->cxRadioButton4->isHidden());
        EXPECT_FALSE(w->pnlServiceKind->cxRadioButton5->isHidden());
    }
    EXPECT_TRUE(window->pnlServiceKind->cxRadioButton4->isHidden());
}

} // namespace
