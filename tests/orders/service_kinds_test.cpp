// The service-kind switch of an order window and the money fields, against a board that
// records what it is asked; the store lookup window handing a store to the order window.
#include "core/session/main_lists.h"
#include "core/session/menu_rights.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/grid/grid_model.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/core/fake_master_server.h"
#include "tests/orders/map_folder_test_base.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/order_window_slot.h"
#include "tests/support/recording_hosts.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives a real order window through its service-kind handler and checks the panels, captions,
// heights and money fields it ends up with. The tests write the loaded order and the selected tab
// straight into the recording board for slot 2 and then call the handler or click a radio button,
// so the same click can be tried on an empty slot, a loaded order or an edit tab. The later tests
// add the store lookup: choosing kind 2 opens it, and a double click in it hands the store's
// number and code back to the order window the board calls active.
constexpr int kSlot = 2;
const QString kCaption = QStringLiteral("신규-2");
const QString kNoKindChange = QStringLiteral("오더수정중에는 서비스종류를 변경할 수 없습니다.");

// Members are destroyed in reverse order of declaration: the popup and the order window go first,
// then the dong window and the box responder, then the board they were working with, and the state
// guard last. Keep the guard first and the windows last when adding members.
class ServiceKind : public MapFolderTest {
protected:
    void SetUp() override {
        MapFolderTest::SetUp();
        actAs(UserKind::Counsellor);
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        g_DefaultServiceKind = QStringLiteral("1");
        dongWindow = std::make_unique<Tfrm_JON30>();
        makeSlotWindows(window, popup, kSlot);
        captionSlotWindows(*window, *popup, board, kCaption);
        // A plain pointer; the unique_ptr member stays the owner. The store lookup's double click
        // names no order window, so this is the one that receives the store.
        board.activeWindow = window.get();
        window->show();
    }
    // Fills three cells only: the order number at 200, which makes the slot count as holding an
    // order, the kind at 0 and the customer number at 6. Other cells keep what an earlier step put
    // there, so a test that needs an empty slot has to clear it itself.
    void loadOrder(const QString& kind, const QString& customer) {
        board.loaded[kSlot].s1[200] = QStringLiteral("20261214000123");
        board.loaded[kSlot].s1[0] = kind;
        board.loaded[kSlot].s1[6] = customer;
    }
    // Kinds count from 1 and the list from 0, so kind 3 takes index 2, cxRadioButton3. A kind
    // outside 1 to 5 would index past the list.
    QRadioButton* radio(int kind) const {
        const OrderServiceRegion& k = *window->pnlServiceKind;
        return QList<QRadioButton*>{k.cxRadioButton1, k.cxRadioButton2, k.cxRadioButton3, k.cxRadioButton4,
                                    k.cxRadioButton5}[kind - 1];
    }
    // The user changes while the window is already open, so it is hidden and shown again to go
    // through its showing once more as a store user.
    void useStoreUser() {
        changeUser(UserKind::Store);
        window->hide();
        window->show();
    }

    ProgramStateGuard guard;
    RecordingOrderBoard board;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_JON30> dongWindow;
    std::unique_ptr<TfrmJON01> window;
    std::unique_ptr<TfrmJON011> popup;
};

// Each kind is laid out twice, on an empty slot and then with an order loaded, because the bottom
// button panel depends on both. The other expectations belong to the empty slot.
TEST_F(ServiceKind, EachKindRelabelsShowsAndSizesItsPanels) {
    struct Case {
        int kind;
        QString tel1, tel2, address;
        // One character for each widget, '1' when it is not hidden, in the order the widgets are
        // passed to flags below. Kind 1's "10100" means customer info and the store panel are
        // shown while the other three are hidden.
        QString side;   // customer info, dong and goods, store, customer list, errand
        QString panels; // start store, second address, goods search, goods grid, rider payment, move, quick
        // A goodsGrid of -1 skips the height check: kind 3 hides the goods grid, so its height
        // says nothing.
        int payment, price, goodsGrid;
        QString newButtons, loadedButtons;
    };
    const QString dest = QStringLiteral("도\r\n착\r\n지");
    const Case cases[] = {
        {1, QStringLiteral("고객전화"), QStringLiteral("고객전화2"), dest, "10100", "0011000", 20, 22, 155,
         "pnlBtnNormal", "pnlBtnGamangEdit"},
        {2, QStringLiteral("가맹점전화"), QStringLiteral("고객전화"), dest, "01100", "1011100", 40, 43, 115,
         "pnlBtnGamangDelivery", "pnlBtnGamangEdit"},
        {3, QStringLiteral("고객전화"), QStringLiteral("고객전화2"), QStringLiteral("출\r\n발\r\n지"), "10011",
         "0100011", 20, 22, -1, "pnlBtnNormal", "pnlBtnGamangEdit"},
        {4, QStringLiteral("고객전화"), QStringLiteral("고객전화2"), dest, "10000", "0011100", 20, 22, 155,
         "pnlBtnGamangEdit", "pnlBtnGamangEdit"},
        {5, QStringLiteral("고객전화"), QStringLiteral("고객전화2"), QStringLiteral("고\r\n객\r\n주\r\n소"), "01000",
         "1011100", 40, 43, 115, "pnlBtnGamangDelivery", "pnlBtnGamangEdit"},
    };
    // isHidden tells whether the widget itself was hidden. isVisible would also be false under a
    // hidden parent and would mix up the panel's own state with its container's.
    const auto flags = [](std::initializer_list<QWidget*> widgets) {
        QString out;
        for (QWidget* w : widgets)
            out += w->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
        return out;
    };
    // Gives the name of the first button panel not hidden, or an empty string when all three are,
    // which matches no expected name and so fails the comparison.
    const auto buttonPanel = [this] {
        const OrderButtonsRegion* buttons = window->pnlBtnBottom;
        for (QWidget* panel : std::initializer_list<QWidget*>{buttons->pnlBtnNormal, buttons->pnlBtnGamangDelivery,
                                                             buttons->pnlBtnGamangEdit})
            if (!panel->isHidden())
                return panel->objectName();
        return QString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Kind 4 is laid out for a store user. Nothing switches back, so kind 5 runs as a store
        // user too; reordering the cases would change who they run as.
        if (c.kind == 4)
            useStoreUser();
        // Drops the order loaded at the end of the previous pass; otherwise this click would be
        // the loaded case again.
        board.loaded[kSlot].clear();
        window->cxRadioButton1Click(radio(c.kind));
        EXPECT_EQ(window->record.ServiceKind, c.kind);
        EXPECT_EQ(window->pnlCustomer->cxTelNo1->text(), c.tel1);
        EXPECT_EQ(window->pnlCustomer->cxTelNo2->text(), c.tel2);
        EXPECT_EQ(window->pnlDelivery->cxAddr->text(), c.address);
        EXPECT_EQ(flags({window->pnlCusInfo, window->pnlDongOK, window->pnlOrdSt, window->PanelBusinessUser,
                         window->PanelBrService}),
                  c.side);
        EXPECT_EQ(flags({window->Panel1->pnlStartAffiliate, window->pnlAddr2, window->pnlGoods->pnlGoodsSearch,
                         window->pnlGoods->cxGrid2, window->pnlPayment->pnlPayWork, window->Panel22,
                         window->pnlPayment->PanelPayQuick}),
                  c.panels);
        EXPECT_EQ(window->pnlPayment->Panel15->height(), c.payment);
        EXPECT_EQ(window->Panel16->height(), c.price);
        if (c.goodsGrid > 0)
            EXPECT_EQ(window->pnlGoods->cxGrid2->height(), c.goodsGrid);
        EXPECT_EQ(buttonPanel(), c.newButtons);

        loadOrder(QStringLiteral("1"), QStringLiteral("C1"));
        // The first click left the record at this kind, and a loaded order's current kind is not
        // laid out again. 0 is no button's kind, so the second click counts as a change.
        window->record.ServiceKind = 0; // a fresh showing of the loaded order
        board.selectedTab = QStringLiteral("신규");
        window->cxRadioButton1Click(radio(c.kind));
        EXPECT_EQ(buttonPanel(), c.loadedButtons);
    }
}

// The loaded order's own kind, 4, decides here although button 1 is clicked: plain kind 1 hides
// the rider payment and has a price panel 22 high. The empty customer number is what keeps the
// normal buttons, where "C1" brings the edit buttons.
TEST_F(ServiceKind, OrderAgencyPassedOnShowsTheRiderPaymentAndTheTallPricePanel) {
    loadOrder(QStringLiteral("4"), QString());
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    EXPECT_FALSE(window->pnlPayment->pnlPayWork->isHidden());
    EXPECT_EQ(window->Panel16->height(), 43);
    EXPECT_EQ(window->pnlBtnBottom->pnlBtnNormal->isHidden(), false) << "no customer number: the normal buttons";
}

// The call number is trimmed before its length counts: " 021234567 " leaves nine digits, which are
// kept and copied to the customer's telephone, while the eight digits of "02123456" are dropped.
// The first click in each pass sets kind 1 so that the click on kind 3 is a real change.
TEST_F(ServiceKind, ANewKindEmptiesTheWindowButKeepsALongCallNumber) {
    struct Case {
        QString callNumber;
        QString kept;
    };
    const Case cases[] = {{QStringLiteral(" 021234567 "), QStringLiteral("021234567")},
                          {QStringLiteral("02123456"), QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callNumber.toStdString());
        window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
        window->Panel12->meoBigo->setPlainText(QStringLiteral("문 앞에"));
        window->pnlCustomer->cxtCallTelNum->setText(c.callNumber);
        window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton3);
        EXPECT_TRUE(window->Panel12->meoBigo->toPlainText().isEmpty());
        EXPECT_EQ(window->pnlCustomer->cxtCallTelNum->text(), c.kept);
        EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(), c.kept);
    }
}

TEST_F(ServiceKind, TheCurrentKindIsLaidOutAgainWithoutEmptyingANewOrder) {
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    window->Panel12->meoBigo->setPlainText(QStringLiteral("문 앞에"));
    // Hidden by hand as a probe: a new layout for kind 2 shows this panel again, while a skipped
    // one leaves it hidden. The same probe serves the loaded order below, with the opposite
    // result.
    window->pnlOrdSt->hide();
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("문 앞에"));
    EXPECT_FALSE(window->pnlOrdSt->isHidden());

    // A loaded order's current kind is left as it stands.
    loadOrder(QStringLiteral("2"), QStringLiteral("C1"));
    window->pnlOrdSt->hide();
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    EXPECT_TRUE(window->pnlOrdSt->isHidden());
}

TEST_F(ServiceKind, AnEditedOrdersKindCannotChangeInItsEditTab) {
    // Kind 1 is set while the slot is still empty, so the order loaded next already stands under
    // its own kind and the click on kind 3 is the only change tried.
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    loadOrder(QStringLiteral("1"), QStringLiteral("C1"));
    board.selectedTab = QStringLiteral("수정");
    window->Panel12->meoBigo->setPlainText(QStringLiteral("문 앞에"));
    // A real click moves the check mark to button 3 before the refusal, so the window has to put
    // it back on button 1 as well as keep its record and remarks. Calling the handler directly
    // would not show that.
    window->pnlServiceKind->cxRadioButton3->click();
    EXPECT_TRUE(boxes.sawMessage(kNoKindChange));
    EXPECT_TRUE(window->pnlServiceKind->cxRadioButton1->isChecked());
    EXPECT_EQ(window->record.ServiceKind, 1);
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("문 앞에"));

    // Outside the edit tab the loaded order may be laid out for another kind.
    boxes.clear();
    board.selectedTab = QStringLiteral("신규-2");
    window->pnlServiceKind->cxRadioButton3->click();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(window->record.ServiceKind, 3);
}

TEST_F(ServiceKind, TheDeliverableDongWindowRunsItsAllActionOncePerLayoutWhileShowing) {
    // Counts the button's clicked signal, so a press made by the program counts as one made by
    // hand. The expected counts run 0 while the window is hidden, 1 and 2 for two layouts of kind
    // 2, and still 2 after kind 3.
    QSignalSpy all(dongWindow->cxButton10, &QPushButton::clicked);
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    EXPECT_EQ(all.count(), 0) << "hidden";
    dongWindow->show();
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    EXPECT_EQ(all.count(), 1);
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    EXPECT_EQ(all.count(), 2) << "laid out again";
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton3);
    EXPECT_EQ(all.count(), 2) << "quick service hides it before the tail";
}

TEST_F(ServiceKind, ARequestStandsOnceAtTheEndOfTheRemarks) {
    window->Panel12->meoBigo->setPlainText(QStringLiteral("벨 누르지 마세요"));
    const QList<QAction*> items = window->Panel12->PopupMenu1->actions();
    // The items are used by position below, so a wrong count has to stop the test before it
    // indexes them.
    ASSERT_EQ(items.size(), 15);
    items[1]->trigger();
    items[0]->trigger();
    // Repeats the first request. The remark still holds each request once, behind the text typed
    // by hand, with a ★ before each.
    items[1]->trigger();
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("벨 누르지 마세요★빠른배송★데워주세요"));
}

TEST_F(ServiceKind, TheGoodsPriceTakesKeysOnlyWhereItIsTypedAndTheTotalFollows) {
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    // Selecting the shown value first makes the typed digits replace it instead of joining it.
    // Keys are used because the rule concerns typing: kind 1 ignores them, and setValue would not
    // test that.
    window->Panel16->curRate->selectAll();
    QTest::keyClicks(window->Panel16->curRate, QStringLiteral("3000"));
    EXPECT_EQ(window->Panel16->curRate->value(), 0);

    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    window->Panel16->cxService->setValue(500);
    window->Panel16->curRate->selectAll();
    QTest::keyClicks(window->Panel16->curRate, QStringLiteral("3000"));
    EXPECT_EQ(window->Panel16->curRate->value(), 3000);
    // 3,000 typed for the goods plus the 500 service fee make 3,500, and the whole total lands in
    // cash as no other payment is entered.
    EXPECT_EQ(window->Panel16->cxTotSum->value(), 3500);
    EXPECT_EQ(window->pnlPayment->cxCash->value(), 3500);

    useStoreUser();
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton4);
    // Clears the price left by the kind 2 part, so that a value of 0 after the key shows the key
    // was ignored.
    window->Panel16->curRate->setValue(0);
    window->Panel16->curRate->selectAll();
    QTest::keyClicks(window->Panel16->curRate, QStringLiteral("7"));
    EXPECT_EQ(window->Panel16->curRate->value(), 0) << "a store user's order agency";
}

// Only type "20" is held to the default fee, and the limit itself is allowed: with 1,000 as the
// default, 999 is refused with a message and 1,000 passes. Types "21" and "10" pass even with 0.
TEST_F(ServiceKind, ALevelTwentyUsersServiceFeeMayNotFallBelowTheDefault) {
    struct Case {
        QString type;
        double fee;
        bool passes;
    };
    const Case cases[] = {{QStringLiteral("20"), 999, false}, {QStringLiteral("20"), 1000, true},
                          {QStringLiteral("21"), 0, true}, {QStringLiteral("10"), 0, true}};
    // Sets only the default fee; the loop then changes only the level. The refusal of 999 relies
    // on the fee surviving those later changes of user.
    changeUser({.serviceFee = 1000});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        boxes.clear();
        changeUser({.level = c.type});
        window->Panel16->cxService->setValue(c.fee);
        EXPECT_EQ(window->kind.func_ServiceFeeCheck(), c.passes);
        EXPECT_EQ(boxes.shown().isEmpty(), c.passes);
    }
}

TEST_F(ServiceKind, MileageComesFromTheCustomersBalanceAndTheEditedOrder) {
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton3);
    window->Panel16->curRate->setValue(10000);
    window->proc_TotalsRefresh();
    // Writes the balance through the draft, as text with its thousands comma, and checks that the
    // popup follows. The mileage button then works from that same text, so "2,550" has to be read
    // as 2550.
    const auto balance = [this](const QString& shown) {
        window->draft.editCustomer([&](DraftCustomer& c) { c.mileage = shown; });
        EXPECT_EQ(popup->lblCuMile->text(), shown) << "the popup shows the draft's balance";
    };
    balance(QStringLiteral("999"));
    window->pnlPayment->ButtonMileage->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("1000마일리지 이상부터 사용이 가능합니다.")));
    EXPECT_EQ(window->pnlPayment->cxPoint->value(), 0);

    balance(QStringLiteral("2,550"));
    window->pnlPayment->ButtonMileage->click();
    // The balance of 2,550 is rounded down to 2,500, and the 10,000 total leaves 7,500 to be paid
    // in cash.
    EXPECT_EQ(window->pnlPayment->cxPoint->value(), 2500);
    EXPECT_EQ(window->pnlPayment->cxCash->value(), 7500);

    // While an order that used 3,000 is edited, a balance of 500 makes 3,500.
    board.loaded[kSlot].s1[200] = QStringLiteral("20261214000123");
    board.loaded[kSlot].s1[62] = QStringLiteral("3,000");
    balance(QStringLiteral("500"));
    // The mileage the edited order already used is added back to the balance: 3,000 + 500 = 3,500.
    // Without it the desk could not keep the amount the order was stored with.
    EXPECT_EQ(window->pnlPayment->availableMileage(), 3500);

    boxes.clear();
    window->pnlPayment->cxPoint->setValue(500);
    // Called directly in place of the field losing focus. 500 is under the minimum of 1,000 even
    // though 3,500 is available, so the entry goes back to 0 and cash returns to the full 10,000.
    window->pnlPayment->cxPointExit();
    EXPECT_EQ(window->pnlPayment->cxPoint->value(), 0);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("1000 마일리지 이상 입력해야 합니다.")));
    EXPECT_EQ(window->pnlPayment->cxCash->value(), 10000) << "the totals were refreshed";
}

// The credit button moves the whole 8,000 from cash to credit. While credit is above 0, a click on
// RadioPayLast ends with RadioPayFirst checked; once credit is 0 the same click holds.
TEST_F(ServiceKind, CreditIsPaidInAdvance) {
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton3);
    window->Panel16->curRate->setValue(8000);
    window->proc_TotalsRefresh();
    window->pnlPayment->ButtonCredit->click();
    EXPECT_EQ(window->pnlPayment->EditCredit->value(), 8000);
    EXPECT_EQ(window->pnlPayment->cxCash->value(), 0);
    window->pnlPayment->RadioPayLast->click();
    EXPECT_TRUE(window->pnlPayment->RadioPayFirst->isChecked());
    window->pnlPayment->EditCredit->setValue(0);
    window->pnlPayment->RadioPayLast->click();
    EXPECT_TRUE(window->pnlPayment->RadioPayLast->isChecked());
}

TEST_F(ServiceKind, TheReceiptButtonFollowsTheCashOnlyWhileAnOrderIsEdited) {
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton1);
    window->pnlPayment->cxCash->setValue(5000);
    EXPECT_FALSE(window->pnlPayment->ButtonCashPaper->isEnabled()) << "a new order leaves it as the layout set it";
    loadOrder(QStringLiteral("1"), QStringLiteral("C1"));
    // Differs from the 5,000 above so that the amount really changes after the order is loaded;
    // the button is then enabled for 6,000 and disabled for 0.
    window->pnlPayment->cxCash->setValue(6000);
    EXPECT_TRUE(window->pnlPayment->ButtonCashPaper->isEnabled());
    window->pnlPayment->cxCash->setValue(0);
    EXPECT_FALSE(window->pnlPayment->ButtonCashPaper->isEnabled());
}

// The store lookup over two delivery-agency stores, opened by the order window's button.
class StoreLookupWindow : public ServiceKind {
protected:
    // The tables have to be filled before the lookup is created, since its branch list is already
    // complete straight after construction. S01 goes in before S02, which makes 하나 한식 record 0 and
    // 가나 분식 record 1; the sorting and double-click tests count on that order.
    void SetUp() override {
        ServiceKind::SetUp();
        ClearBranchTable();
        AddBranchRow(fake_rows::branch(QStringLiteral("20001"), QStringLiteral("강남지사"), QStringLiteral("서울")));
        AddBranchRow(fake_rows::branch(QStringLiteral("20002"), QStringLiteral("강남지사"), QStringLiteral("서울")));
        ClearStoreTables();
        ClearStoreTelTables();
        QStringList second = fake_rows::store(QStringLiteral("S02"), QStringLiteral("가나 분식"), false, true);
        AddStoreRow(fake_rows::store(QStringLiteral("S01"), QStringLiteral("하나 한식"), false, true), false);
        AddStoreRow(second, false);
        AddStoreTelRow({QStringLiteral("T"), QStringLiteral("S01"), QStringLiteral("0215551234"), QStringLiteral("02")});
        AddStoreTelRow({QStringLiteral("T"), QStringLiteral("S02"), QStringLiteral("0215559999"), QStringLiteral("02")});
        lookup = std::make_unique<TfrmJON019>();
    }
    // A member of the derived fixture, so it is destroyed before the order window and the board of
    // the base.
    std::unique_ptr<TfrmJON019> lookup;
};

TEST_F(StoreLookupWindow, DeliveryAgencyOpensItWithEveryStoreOfItsKind) {
    EXPECT_EQ(lookup->cboBrName->count(), 3) << "전체 and both branches of the same name";
    window->cxRadioButton1Click(window->pnlServiceKind->cxRadioButton2);
    EXPECT_TRUE(lookup->isVisible());
    EXPECT_EQ(lookup->SearchKind, QStringLiteral("02"));
    EXPECT_EQ(lookup->storeModel()->recordCount(), 2);

    // "9999" occurs in S02's number 0215559999 and not in S01's 0215551234, so one store is left.
    lookup->advEdtPart02->setText(QStringLiteral("9999"));
    lookup->cxStSearchClick();
    ASSERT_EQ(lookup->storeModel()->recordCount(), 1);
    EXPECT_EQ(lookup->storeModel()->value(0, StoreLookupColumn::StoreName), QStringLiteral("가나 분식"));
}

TEST_F(StoreLookupWindow, AHeaderClickTogglesTheOrderAndKeepsTheFirstFoundRecordFocused) {
    lookup->openForKind(QStringLiteral("02"));
    QHeaderView* header = lookup->cxGridStore->horizontalHeader();
    const auto firstName = [this] {
        // Sorting changes the rows, not the record numbers, so row 0 has to be mapped to its
        // record before the name is read.
        return lookup->storeModel()->value(lookup->storeModel()->recordOfRow(0), StoreLookupColumn::StoreName);
    };
    const Qt::SortOrder orders[] = {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder};
    const QString firsts[] = {QStringLiteral("가나 분식"), QStringLiteral("하나 한식"), QStringLiteral("가나 분식")};
    for (int click = 0; click < 3; ++click) {
        SCOPED_TRACE(click);
        lookup->cxGridStoreColumnHeaderClick(StoreLookupColumn::StoreName);
        EXPECT_EQ(header->sortIndicatorOrder(), orders[click]);
        EXPECT_EQ(firstName(), firsts[click]);
        // The focus follows record 0, 하나 한식, and not the top row: ascending it sits in row 1 below
        // 가나 분식, descending in row 0.
        EXPECT_EQ(lookup->storeModel()->recordOfRow(lookup->cxGridStore->currentIndex().row()), 0);
    }
}

TEST_F(StoreLookupWindow, ADoubleClickMakesTheStoreTheCallerOfTheActiveOrderWindow) {
    QSignalSpy all(dongWindow->cxButton10, &QPushButton::clicked);
    lookup->openForKind(QStringLiteral("02"));
    // No header was clicked, so 1 still means the second store added, S02, whose number and code
    // are expected below.
    lookup->cxGridStoreCellDblClick(1);
    EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(), QStringLiteral("0215559999"));
    EXPECT_EQ(window->lookedUpTelNo(), QStringLiteral("0215559999"));
    EXPECT_EQ(window->pnlCustomer->edtStCodeJon19->text(), QStringLiteral("S02"));
    EXPECT_EQ(dongWindow->Edit5->text(), QStringLiteral("S02"));
    EXPECT_TRUE(dongWindow->isVisible());
    EXPECT_EQ(all.count(), 1);
    EXPECT_FALSE(lookup->isVisible());
}

} // namespace
