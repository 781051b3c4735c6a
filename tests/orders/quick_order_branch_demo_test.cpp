// The branch of a 퀵서비스 order, through the real program against the demo server: a ring's
// order belongs to the branch whose number was dialled whatever was done before it, an opened
// order looked up again keeps its branch, and an order taken by 접수 without a ring takes the
// desk's own branch; a change of kind leaves nothing of the other kind's order behind.
#include "core/session/hosts.h"
#include "core/session/user_info.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon32.h"
#include "tests/support/desk_demo_test.h"
#include "tests/support/order_typing.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kQuickNumber = QStringLiteral("025557979"); // 강남지사's 퀵 number
const QString kGangnam = QStringLiteral("20001");

class QuickOrderBranchDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    static void press(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
    // The place typed into an address row's dong and detail edits, each with Enter.
    static void typePlace(TfrmJON01* window, QLineEdit* dong, QLineEdit* detail, const QString& place) {
        typeInOrder(window, dong, QStringLiteral("역삼동"));
        press(dong, Qt::Key_Return);
        typeInOrder(window, detail, place);
        press(detail, Qt::Key_Return);
    }
};

// A 퀵 ring from a customer who lives nearer another branch: before it, the desk took other
// rings or none; after it, Escape in 고객리스트, Enter, Escape, Tab and the destination typed.
TEST_F(QuickOrderBranchDemo, ARingsOrderBelongsToTheDialledBranchWhateverCameBefore) {
    const QString caller = QStringLiteral("01030100002");
    const QString deliveryStore = QStringLiteral("025020000");
    const QString orderAgencyNumber =
        db.scalar(QStringLiteral("SELECT replace(tel, '-', '') FROM branch_tels WHERE br_code = ? AND kind = '01' "
                                 "ORDER BY sort_no LIMIT 1"),
                  {kGangnam});
    ASSERT_FALSE(orderAgencyNumber.isEmpty());
    const struct {
        const char* before;
        std::function<void()> rings;
    } befores[] = {
        {"nothing", [] {}},
        {"a 배달대행 ring and a 주문대행 ring taken to the end",
         [&] {
             for (const QString& dialled : {deliveryStore, orderAgencyNumber}) {
                 ASSERT_TRUE(host<CallerIdBoardHost>()->ringFromServer(dialled, QStringLiteral("01030100001")));
                 TfrmJON01* window = current();
                 QLineEdit* tel = dialled == deliveryStore ? window->pnlCustomer->cxtCuTel2 : window->pnlCustomer->cxtCuTel;
                 tel->setFocus();
                 press(tel, Qt::Key_Return);
                 window->btnCmdExitClick();
             }
         }},
    };
    for (const auto& b : befores) {
        SCOPED_TRACE(b.before);
        b.rings();
        ASSERT_TRUE(host<CallerIdBoardHost>()->ringFromServer(kQuickNumber, caller)) << boxes.shownText().toStdString();
        TfrmJON01* window = current();
        ASSERT_TRUE(window->pnlServiceKind->cxRadioButton3->isChecked());
        if (frm_Jon32 && frm_Jon32->isVisible())
            press(frm_Jon32, Qt::Key_Escape);
        QLineEdit* tel = window->pnlCustomer->cxtCuTel;
        tel->setFocus();
        press(tel, Qt::Key_Return);
        press(QApplication::focusWidget() ? QApplication::focusWidget() : tel, Qt::Key_Escape);
        press(QApplication::focusWidget() ? QApplication::focusWidget() : tel, Qt::Key_Tab);
        typePlace(window, window->pnlAddr2->cxedDong2, window->pnlAddr2->cxedDeatil2, QStringLiteral("역삼빌딩"));
        const StoredOrder stored = saveNew(window, kVkF9, {});
        ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
        const std::pair<const char*, QString> expected[] = {
            {"ord_br_code", kGangnam}, {"rep_tel", kQuickNumber}, {"cust_tel1", caller}};
        for (const auto& [column, value] : expected)
            EXPECT_EQ(stored.value(QStringLiteral("order.") + QLatin1String(column)).toStdString(), value.toStdString())
                << column;
        if (!window->windowTitle().isEmpty())
            window->btnCmdExitClick();
    }
}

// 수정 of a seeded 퀵 order: Enter in 고객전화 looks the customer up again; the popup closed,
// 수정(F7) stores the order as it was.
TEST_F(QuickOrderBranchDemo, AnOpenedQuickOrderLookedUpAgainKeepsItsBranchAndStore) {
    const QString orderNo = QStringLiteral("9002007");
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT kind FROM orders WHERE order_no = ?"), {orderNo}), QStringLiteral("3"));
    const StoredOrder before = storedOrder(db, orderNo, kOwnColumns);
    TfrmJON01* window = openFromBoard(orderNo);
    ASSERT_TRUE(window && window->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
    const QString branch = window->draft.kind().branchName;
    QLineEdit* tel = window->pnlCustomer->cxtCuTel;
    tel->setFocus();
    press(tel, Qt::Key_Return);
    EXPECT_EQ(window->draft.kind().branchName, branch);
    ASSERT_TRUE(window->customerPopup);
    EXPECT_FALSE(window->customerPopup->edtCuName->text().isEmpty()) << "the customer found again";
    window->customerPopup->btnClose->click();
    boxes.clear();
    window->proc_FunctionKey(kVkF7);
    closeAfterSave(window);
    EXPECT_TRUE(window->windowTitle().isEmpty()) << "saved: " << boxes.shownText().toStdString();
    EXPECT_EQ(storedDifferences(before, storedOrder(db, orderNo, kOwnColumns)).toStdString(), "");
}

// 접수 without a ring, 가맹점조회 closed, radio 퀵서비스: the order takes the desk's own branch,
// with its 퀵 number; taken either way round (straight to 퀵, or through 배달대행 and a store
// first), it stores the same order, with nothing of the delivery order in it.
TEST_F(QuickOrderBranchDemo, AQuickOrderTakenWithoutARingTakesTheDesksBranchAndNothingOfAnotherKind) {
    const QString customer = QStringLiteral("01077770038");
    const QString ownQuickNumber =
        db.scalar(QStringLiteral("SELECT replace(tel, '-', '') FROM branch_tels WHERE br_code = ? AND "
                                 "CAST(kind AS INTEGER) = 3 ORDER BY sort_no LIMIT 1"),
                  {g_UserInfo.BrCode});
    ASSERT_FALSE(ownQuickNumber.isEmpty());
    const struct {
        const char* road;
        std::function<void(TfrmJON01*)> before; // what the desk does before radio 퀵서비스
        bool lookedUp;                            // Enter after the customer's number
    } roads[] = {
        {"straight, the number looked up", [](TfrmJON01*) {}, true},
        {"straight, the number typed without a lookup", [](TfrmJON01*) {}, false},
        {"a store of 배달대행 first",
         [&](TfrmJON01* window) {
             window->pnlServiceKind->cxRadioButton2->click();
             QLineEdit* storeTel = window->pnlCustomer->cxtCuTel;
             storeTel->setFocus();
             QTest::keyClicks(storeTel, QStringLiteral("025020000"));
             press(storeTel, Qt::Key_Return);
             ASSERT_FALSE(window->draft.kind().storeCode.isEmpty()) << "the store found";
             typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil, QStringLiteral("대림타워"));
             window->pnlDelivery->cxedEtc->setText(QStringLiteral("배달 상세"));
             if (frmJON019 && frmJON019->isVisible())
                 frmJON019->close();
         },
         true},
    };
    StoredOrder straight;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        frm_Main->cxBtnJoin->click();
        TfrmJON01* window = current();
        ASSERT_TRUE(window);
        if (frmJON019 && frmJON019->isVisible())
            frmJON019->close();
        r.before(window);
        if (HasFatalFailure())
            return;
        window->pnlServiceKind->cxRadioButton3->click();
        ASSERT_TRUE(window->pnlServiceKind->cxRadioButton3->isChecked());
        // Nothing of the other kind's order stays in the form.
        for (const QLineEdit* field : {window->pnlCustomer->cxtCuTel, window->pnlCustomer->cxtCallTelNum,
                                       window->pnlDelivery->cxedEtc, window->pnlAddr2->cxedEtc2,
                                       window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil,
                                       window->pnlAddr2->cxedDong2, window->pnlAddr2->cxedDeatil2})
            EXPECT_EQ(field->text().toStdString(), "") << field->objectName().toStdString();
        QLineEdit* tel = window->pnlCustomer->cxtCuTel;
        tel->setFocus();
        QTest::keyClicks(tel, customer);
        if (r.lookedUp)
            press(tel, Qt::Key_Return);
        if (frm_Jon32 && frm_Jon32->isVisible())
            frm_Jon32->close();
        if (frmJON012 && frmJON012->isVisible())
            frmJON012->btnClose->click();
        typePlace(window, window->pnlAddr2->cxedDong2, window->pnlAddr2->cxedDeatil2, QStringLiteral("역삼빌딩"));
        typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil, QStringLiteral("대림타워"));
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns + QStringList{"cust_count"});
        ASSERT_FALSE(stored.isEmpty()) << "F9 stores the order or says why not: " << boxes.shownText().toStdString();
        const std::pair<const char*, QString> expected[] = {
            {"ord_br_code", g_UserInfo.BrCode}, {"rep_tel", ownQuickNumber}, {"cust_tel1", customer}};
        for (const auto& [column, value] : expected)
            EXPECT_EQ(stored.value(QStringLiteral("order.") + QLatin1String(column)).toStdString(), value.toStdString())
                << column;
        if (straight.isEmpty())
            straight = stored;
        else
            EXPECT_EQ(storedDifferences(straight, stored).toStdString(), "");
        if (!window->windowTitle().isEmpty())
            window->btnCmdExitClick();
    }
}

// A caller who lives nearer another branch than the desk's (김민준: 역삼아파트, nearer 서초지사),
// his 퀵 order taken each way a desk takes one: the order a 퀵 ring on the desk's branch stores
// is the one every road stores. 접수 without a ring takes the desk's own branch; so does a
// 배달대행 ring on a store (of any branch: no 퀵 number was dialled) changed to 퀵, which keeps
// the store's number as its representative one and nothing else of the delivery (the store's
// 캐시 preset of the rider payment, its want of card payment) in the 퀵 order or its form.
TEST_F(QuickOrderBranchDemo, AQuickOrderOfACallerNearerAnotherBranchBelongsToTheDialledOrTheDesksBranch) {
    const QString caller = QStringLiteral("01030100001");
    const QString cashStore = QStringLiteral("025020010"); // 역삼 중화반점: riders paid from the cash balance, no card
    const QString seochoStore = QStringLiteral("025020060"); // 서초 왕족발, a store of 서초지사
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT s.rider_pay_kind || '/' || s.card_text || '/' || s.br_code FROM stores s "
                                       "JOIN store_tels t ON t.st_code = s.st_code WHERE replace(t.tel, '-', '') = ? "
                                       "LIMIT 1"),
                        {cashStore}),
              QStringLiteral("2//") + kGangnam);
    const auto lookupsAway = [] {
        if (frm_Jon32 && frm_Jon32->isVisible())
            frm_Jon32->close();
        if (frmJON012 && frmJON012->isVisible())
            frmJON012->btnClose->click();
        if (frmJON019 && frmJON019->isVisible())
            frmJON019->close();
    };
    // A delivery rung on the store, the caller looked up and a destination typed, then radio 퀵서비스.
    const auto deliveryTurnedQuick = [&](const QString& store) -> TfrmJON01* {
        if (!host<CallerIdBoardHost>()->ringFromServer(store, caller))
            return nullptr;
        TfrmJON01* window = current();
        QLineEdit* tel2 = window->pnlCustomer->cxtCuTel2;
        tel2->setFocus();
        press(tel2, Qt::Key_Return);
        lookupsAway();
        typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil, QStringLiteral("대림타워"));
        window->pnlServiceKind->cxRadioButton3->click();
        return window;
    };
    const struct {
        const char* road;
        std::function<TfrmJON01*()> open; // the window in 퀵 with the caller looked up
        QString repTel;                   // the representative number the road's dialled number sets
    } roads[] = {
        {"a 퀵 ring on the desk's branch",
         [&]() -> TfrmJON01* {
             return host<CallerIdBoardHost>()->ringFromServer(kQuickNumber, caller) ? current() : nullptr;
         },
         kQuickNumber},
        {"접수 without a ring",
         [&]() -> TfrmJON01* {
             frm_Main->cxBtnJoin->click();
             TfrmJON01* window = current();
             lookupsAway();
             window->pnlServiceKind->cxRadioButton3->click();
             QLineEdit* tel = window->pnlCustomer->cxtCuTel;
             tel->setFocus();
             QTest::keyClicks(tel, caller);
             press(tel, Qt::Key_Return);
             return window;
         },
         kQuickNumber},
        {"a 배달대행 ring changed to 퀵", [&] { return deliveryTurnedQuick(cashStore); }, cashStore},
        {"a 배달대행 ring on another branch's store changed to 퀵", [&] { return deliveryTurnedQuick(seochoStore); },
         seochoStore},
    };
    StoredOrder reference;
    bool cardShownInReference = false;
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        TfrmJON01* window = r.open();
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        ASSERT_TRUE(window->pnlServiceKind->cxRadioButton3->isChecked());
        lookupsAway();
        ASSERT_FALSE(window->pnlDelivery->cxtEndXval->text().isEmpty()) << "the caller's address as the start";
        typePlace(window, window->pnlAddr2->cxedDong2, window->pnlAddr2->cxedDeatil2, QStringLiteral("역삼빌딩"));
        const bool cardShown = window->pnlPayment->cxCard->isVisibleTo(window);
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns + QStringList{"cust_count"});
        ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
        EXPECT_EQ(stored.value(QStringLiteral("order.ord_br_code")).toStdString(), kGangnam.toStdString());
        if (reference.isEmpty()) {
            reference = stored;
            cardShownInReference = cardShown;
        } else {
            EXPECT_EQ(cardShown, cardShownInReference) << "the 카드 field as a 퀵 form shows it";
            StoredOrder expected = reference;
            for (const char* tel : {"order.rep_tel", "order.store_tel1", "order.store_tel2"})
                if (!expected.value(QLatin1String(tel)).isEmpty())
                    expected[QLatin1String(tel)] = r.repTel;
            EXPECT_EQ(storedDifferences(expected, stored).toStdString(), "");
        }
        if (!window->windowTitle().isEmpty())
            window->btnCmdExitClick();
    }
}

} // namespace
