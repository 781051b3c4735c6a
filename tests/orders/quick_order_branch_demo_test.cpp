// The branch of a 퀵서비스 order, through the real program against the demo server: the errand
// is run by the listed branch nearest to its start, whatever number was dialled and whatever was
// done before it; an order taken by 접수 without a ring has no branch until its start is placed;
// an opened order looked up again keeps its branch; a change of kind leaves nothing of the other
// kind's order behind; and a save without any branch tells the desk why nothing was stored.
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
const QString kSeochoQuickNumber = QStringLiteral("025857979");
const QString kGangnam = QStringLiteral("20001");
const QString kSeocho = QStringLiteral("20002");
// Two starts in 역삼동: 대림타워 lies nearer 강남지사, 역삼빌딩 nearer 서초지사.
const QString kNearGangnam = QStringLiteral("대림타워");
const QString kNearSeocho = QStringLiteral("역삼빌딩");
const QString kNoBranch = QStringLiteral("선택된 지사가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다.");

void press(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
// The place typed into an address row's dong and detail edits, each with Enter.
void typePlace(TfrmJON01* window, QLineEdit* dong, QLineEdit* detail, const QString& place) {
    typeInOrder(window, dong, QStringLiteral("역삼동"));
    press(dong, Qt::Key_Return);
    typeInOrder(window, detail, place);
    press(detail, Qt::Key_Return);
}

class QuickOrderBranchDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
};

// A 퀵 ring on 강남지사's number from a customer who lives nearer 서초지사 (이서연, 개포동), his
// address the start: before it, the desk took other rings or none; after it, Escape in
// 고객리스트, Enter, Escape, Tab and the destination typed. 서초지사 runs the errand, and the
// number dialled stays its representative number.
TEST_F(QuickOrderBranchDemo, ARingsOrderBelongsToTheBranchNearestItsStartWhateverCameBefore) {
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
            {"ord_br_code", kSeocho}, {"rep_tel", kQuickNumber}, {"cust_tel1", caller}};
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

// 접수 without a ring, 가맹점조회 closed, radio 퀵서비스, a number nobody has: no branch is chosen
// (Enter sends no lookup and shows the customer list) until the start is typed, which chooses
// the branch nearest to it, whose 퀵 number the order carries; without Enter no branch is
// listed at all, and the save says so until Enter lists them. Taken either way round (straight
// to 퀵, or through 배달대행 and a store first), it stores the same order, with nothing of the
// delivery order in it.
TEST_F(QuickOrderBranchDemo, AQuickOrderTakenWithoutARingTakesTheBranchNearestItsStartAndNothingOfAnotherKind) {
    const QString customer = QStringLiteral("01077770038");
    const struct {
        const char* road;
        std::function<void(TfrmJON01*)> before; // what the desk does before radio 퀵서비스
        bool lookedUp;                            // Enter after the customer's number
    } roads[] = {
        {"straight, Enter after the number", [](TfrmJON01*) {}, true},
        {"straight, Enter only after the start", [](TfrmJON01*) {}, false},
        {"a store of 배달대행 first",
         [&](TfrmJON01* window) {
             window->pnlServiceKind->cxRadioButton2->click();
             QLineEdit* storeTel = window->pnlCustomer->cxtCuTel;
             storeTel->setFocus();
             QTest::keyClicks(storeTel, QStringLiteral("025020000"));
             press(storeTel, Qt::Key_Return);
             ASSERT_FALSE(window->draft.kind().storeCode.isEmpty()) << "the store found";
             typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil, kNearGangnam);
             window->pnlDelivery->cxedEtc->setText(QStringLiteral("배달 상세"));
             if (frmJON019 && frmJON019->isVisible())
                 frmJON019->close();
         },
         true},
    };
    const struct {
        QString place;
        QString branch;
        QString quickNumber;
    } starts[] = {{kNearGangnam, kGangnam, kQuickNumber}, {kNearSeocho, kSeocho, kSeochoQuickNumber}};
    for (const auto& start : starts) {
        StoredOrder straight;
        for (const auto& r : roads) {
            SCOPED_TRACE(std::string(r.road) + ", start " + start.place.toStdString());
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
            if (r.lookedUp) {
                press(tel, Qt::Key_Return);
                EXPECT_TRUE(frm_Jon32 && frm_Jon32->isVisible()) << "Enter shows the customer list";
            }
            EXPECT_EQ(window->draft.record.branchCodeAt(window->draft.kind().branchIndex).toStdString(), "")
                << "a branch chosen before the start is known";
            if (frm_Jon32 && frm_Jon32->isVisible())
                frm_Jon32->close();
            if (frmJON012 && frmJON012->isVisible())
                frmJON012->btnClose->click();
            typePlace(window, window->pnlAddr2->cxedDong2, window->pnlAddr2->cxedDeatil2, kNearGangnam);
            typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil, start.place);
            if (!r.lookedUp) {
                // No lookup, no branch listed: the save says so, and Enter after the number
                // lists the branches and chooses the one nearest the start placed.
                EXPECT_TRUE(saveNew(window, kVkF9, kOwnColumns).isEmpty()) << "stored without a branch";
                EXPECT_TRUE(boxes.sawMessage(kNoBranch)) << boxes.shownText().toStdString();
                tel->setFocus();
                press(tel, Qt::Key_Return);
                if (frm_Jon32 && frm_Jon32->isVisible())
                    frm_Jon32->close();
                if (frmJON012 && frmJON012->isVisible())
                    frmJON012->btnClose->click();
            }
            EXPECT_EQ(window->draft.record.branchCodeAt(window->draft.kind().branchIndex).toStdString(),
                      start.branch.toStdString())
                << "the branch the start chose";
            const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns + QStringList{"cust_count"});
            ASSERT_FALSE(stored.isEmpty()) << "F9 stores the order or says why not: " << boxes.shownText().toStdString();
            const std::pair<const char*, QString> expected[] = {
                {"ord_br_code", start.branch}, {"rep_tel", start.quickNumber}, {"cust_tel1", customer}};
            for (const auto& [column, value] : expected)
                EXPECT_EQ(stored.value(QStringLiteral("order.") + QLatin1String(column)).toStdString(),
                          value.toStdString())
                    << column;
            if (straight.isEmpty())
                straight = stored;
            else
                EXPECT_EQ(storedDifferences(straight, stored).toStdString(), "");
            if (!window->windowTitle().isEmpty())
                window->btnCmdExitClick();
        }
    }
}

// A caller who lives nearer 서초지사 than 강남지사 (김민준: 역삼아파트), his 퀵 order taken each way a
// desk takes one, each with its start: a 퀵 ring on 강남지사's number with his address as the
// start goes to 서초지사, with 대림타워 typed over it to 강남지사, the dialled number either way
// its representative number; a 배달대행 ring on a store (of 강남지사, of 서초지사) changed to 퀵,
// whose number names no branch, has the start typed and goes to the branch nearest it, keeps
// the store's number as its representative one, and nothing else of the delivery (the store's
// 캐시 preset of the rider payment, its want of card payment) stays in the 퀵 order or its form.
TEST_F(QuickOrderBranchDemo, AQuickOrderOfACallerNearerAnotherBranchBelongsToTheBranchNearestItsStart) {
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
    const auto typeStart = [](TfrmJON01* window, const QString& place) {
        typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil, place);
    };
    const auto quickRing = [&]() -> TfrmJON01* {
        return host<CallerIdBoardHost>()->ringFromServer(kQuickNumber, caller) ? current() : nullptr;
    };
    // A delivery rung on the store, the caller looked up and a destination typed, then radio
    // 퀵서비스 and the start typed.
    const auto deliveryTurnedQuick = [&](const QString& store, const QString& start) -> TfrmJON01* {
        if (!host<CallerIdBoardHost>()->ringFromServer(store, caller))
            return nullptr;
        TfrmJON01* window = current();
        QLineEdit* tel2 = window->pnlCustomer->cxtCuTel2;
        tel2->setFocus();
        press(tel2, Qt::Key_Return);
        lookupsAway();
        typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil, kNearGangnam);
        window->pnlServiceKind->cxRadioButton3->click();
        lookupsAway();
        typeStart(window, start);
        return window;
    };
    const struct {
        const char* road;
        std::function<TfrmJON01*()> open; // the window in 퀵 with its start
        QString branch;
        QString repTel;
    } roads[] = {
        {"a 퀵 ring, his address the start", quickRing, kSeocho, kQuickNumber},
        {"a 퀵 ring, 대림타워 typed as the start",
         [&]() -> TfrmJON01* {
             TfrmJON01* window = quickRing();
             if (window) {
                 lookupsAway();
                 typeStart(window, kNearGangnam);
             }
             return window;
         },
         kGangnam, kQuickNumber},
        {"a 배달대행 ring changed to 퀵", [&] { return deliveryTurnedQuick(cashStore, kNearSeocho); }, kSeocho, cashStore},
        {"a 배달대행 ring on another branch's store changed to 퀵",
         [&] { return deliveryTurnedQuick(seochoStore, kNearGangnam); }, kGangnam, seochoStore},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        TfrmJON01* window = r.open();
        ASSERT_TRUE(window) << boxes.shownText().toStdString();
        ASSERT_TRUE(window->pnlServiceKind->cxRadioButton3->isChecked());
        lookupsAway();
        ASSERT_FALSE(window->pnlDelivery->cxtEndXval->text().isEmpty()) << "the start";
        typePlace(window, window->pnlAddr2->cxedDong2, window->pnlAddr2->cxedDeatil2, kNearSeocho);
        EXPECT_TRUE(window->pnlPayment->cxCard->isVisibleTo(window)) << "the 카드 field as a 퀵 form shows it";
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns + QStringList{"cust_count"});
        ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
        const std::pair<const char*, QString> expected[] = {
            {"ord_br_code", r.branch}, {"rep_tel", r.repTel}, {"rider_pay_kind", QStringLiteral("1")}};
        for (const auto& [column, value] : expected)
            EXPECT_EQ(stored.value(QStringLiteral("order.") + QLatin1String(column)).toStdString(), value.toStdString())
                << column;
        EXPECT_EQ(stored.value(QStringLiteral("order.ord_br_name")).toStdString(),
                  db.scalar(QStringLiteral("SELECT name FROM branches WHERE br_code = ?"), {r.branch}).toStdString());
        if (!window->windowTitle().isEmpty())
            window->btnCmdExitClick();
    }
}

// The demo's branches take no 퀵 calls: a 퀵 order taken by 접수 lists no branch, and F9 with
// its start and destination typed tells the desk why nothing was stored.
class QuickOrderWithoutQuickBranches : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        db.run(QStringLiteral("DELETE FROM branch_tels WHERE CAST(kind AS INTEGER) = 3"));
        startDesk(QStringLiteral("counsel10"));
    }
};

TEST_F(QuickOrderWithoutQuickBranches, ASaveWithoutABranchSaysSo) {
    frm_Main->cxBtnJoin->click();
    TfrmJON01* window = current();
    ASSERT_TRUE(window);
    if (frmJON019 && frmJON019->isVisible())
        frmJON019->close();
    window->pnlServiceKind->cxRadioButton3->click();
    QLineEdit* tel = window->pnlCustomer->cxtCuTel;
    tel->setFocus();
    QTest::keyClicks(tel, QStringLiteral("01077770039"));
    for (QWidget* lookup : {static_cast<QWidget*>(frm_Jon32), static_cast<QWidget*>(frmJON012)})
        if (lookup && lookup->isVisible())
            lookup->hide();
    typePlace(window, window->pnlAddr2->cxedDong2, window->pnlAddr2->cxedDeatil2, kNearGangnam);
    typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil,
                                    kNearSeocho);
    const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns);
    EXPECT_TRUE(stored.isEmpty()) << "stored without a branch";
    EXPECT_TRUE(boxes.sawMessage(kNoBranch)) << boxes.shownText().toStdString();
    EXPECT_FALSE(window->windowTitle().isEmpty()) << "the form stays for the desk";
}

} // namespace
