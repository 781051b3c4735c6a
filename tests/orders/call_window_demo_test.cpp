// Calls handed to the real board against the demo server, and what the order window and its
// lookup windows then show: the store lookup on the dialled store's rows, the store's terms
// in the fee panel, the caller's past orders with where each started and ended, and a store
// user's new caller on the deliverable neighbourhoods.
#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "demo/server/demo_org.h"
#include "orders/board/call_hand_over.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/lookup_rows.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/order_board.h"
#include "tests/support/recording_hosts.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace demo_org;

QString digitsOf(const QString& number) { return QString(number).remove(QLatin1Char('-')); }

class CallWindowDemo : public DemoProgramTest {
protected:
    void open(const QString& user) {
        logInAndDownload(user);
        if (HasFatalFailure())
            return;
        g_MenuRights[7] = QLatin1Char('1');
        g_CidMonthLogPath = home.filePath(QStringLiteral("CIDLOG_Store202612.log"));
        storeLookup = std::make_unique<TfrmJON019>();
        dongWindow = std::make_unique<Tfrm_JON30>();
        board = openOrderBoard();
        handOver = host<CallerIdBoardHost>();
        ASSERT_NE(handOver, nullptr);
    }
    void TearDown() override {
        board.reset();
        dongWindow.reset();
        storeLookup.reset();
        DemoProgramTest::TearDown();
    }
    TfrmJON01* current() const { return board->orderTabs().OrderWin[size_t(board->orderTabs().g_CurOrderWin)]; }
    // The first representative number of the store in the downloaded store numbers.
    static QString storeNumber(const QString& stCode) {
        for (int row = 0; row < g_StoreTelList.count(); ++row)
            if (g_StoreTelList.text(row, TelSchema::StCode) == stCode)
                return g_StoreTelList.text(row, TelSchema::Tel);
        return QString();
    }
    // The Gangnam branch's first number for orders (kind 1).
    QString gangnamOrderTel() {
        return session
            ->query(QStringLiteral("SELECT tel FROM branch_tels WHERE br_code = ? AND CAST(kind AS INTEGER) = 1 "
                                   "ORDER BY sort_no"),
                    {kBrGangnam})
            .value(0)
            .value(0);
    }
    QStringList listedStores() const {
        QStringList codes;
        for (int r = 0; r < storeLookup->storeModel()->recordCount(); ++r)
            codes.append(storeLookup->storeModel()->value(r, StoreLookupColumn::StoreCode));
        return codes;
    }

    RecordingMainWindow main;
    std::unique_ptr<TfrmJON019> storeLookup;
    std::unique_ptr<Tfrm_JON30> dongWindow;
    std::unique_ptr<Tfrm_JON03> board;
    CallerIdBoardHost* handOver = nullptr;
};

// A counsellor's call on a store's number: the store is chosen, the store lookup lists it,
// and choosing the branch brings the store's per-order fee, card payment and rider payment.
TEST_F(CallWindowDemo, ARingOnAStoresNumberListsThatStoreAndBringsItsTerms) {
    open(QStringLiteral("counsel10"));
    ASSERT_FALSE(HasFatalFailure());
    const DbRows cards = session->query(
        QStringLiteral("SELECT st_code, order_fee, card_text, rider_pay_kind FROM stores WHERE br_code = ? AND "
                       "delivery_yn = 'Y' AND card_text <> '' AND order_fee <> '0' ORDER BY st_code LIMIT 1"),
        {kBrGangnam});
    const DbRows cash = session->query(
        QStringLiteral("SELECT st_code, order_fee, card_text, rider_pay_kind FROM stores WHERE br_code = ? AND "
                       "delivery_yn = 'Y' AND card_text = '' ORDER BY st_code LIMIT 1"),
        {kBrGangnam});
    ASSERT_EQ(cards.size(), 1) << "the demo seeds stores with a fee and card payment";
    ASSERT_EQ(cash.size(), 1) << "and stores without card payment";
    int call = 0;
    for (const QStringList& store : {cards[0], cash[0]}) {
        const QString stCode = store[0];
        SCOPED_TRACE(stCode.toStdString());
        const QString tel = storeNumber(stCode);
        ASSERT_FALSE(tel.isEmpty());
        storeLookup->hide();
        const QString caller = QStringLiteral("0107777000%1").arg(++call);
        ASSERT_TRUE(handOver->ringFromServer(digitsOf(tel), caller)) << boxes.shownText().toStdString();
        TfrmJON01* window = current();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("C%1-%2").arg(board->orderTabs().g_CurOrderWin).arg(caller));
        EXPECT_EQ(window->Panel1->cboStoreCode->currentText(), stCode);

        EXPECT_TRUE(storeLookup->isVisible());
        EXPECT_TRUE(listedStores().contains(stCode)) << listedStores().join(QLatin1Char(',')).toStdString();

        emit window->Panel1->cboBranch->activated(window->Panel1->cboBranch->currentIndex());
        EXPECT_EQ(window->Panel16->cxOneOrJoin->value(), store[1].toDouble());
        EXPECT_EQ(window->pnlPayment->cxCard->isHidden(), store[2].isEmpty());
        EXPECT_EQ(window->pnlPayment->btnCard->isHidden(), store[2].isEmpty());
        EXPECT_EQ(window->pnlPayment->radWorkPayCradit->isChecked(), store[3] == QLatin1String("1"));
        EXPECT_EQ(window->pnlPayment->radWorkPayCash->isChecked(), store[3] == QLatin1String("2"));
    }
}

// A call on the branch's number from a customer with orders: each past order shows the road,
// building, dong, lot and place it started from and went to.
TEST_F(CallWindowDemo, PastOrdersShowWhereEachOrderStartedAndEnded) {
    open(QStringLiteral("counsel10"));
    ASSERT_FALSE(HasFatalFailure());
    const QString branchTel = gangnamOrderTel();
    ASSERT_FALSE(branchTel.isEmpty());
    ASSERT_TRUE(handOver->ringFromServer(digitsOf(branchTel), customerTel(kBrGangnam, 1)))
        << boxes.shownText().toStdString();
    ASSERT_TRUE(frmJON012);
    const GridModel* orders = frmJON012->orderList();
    ASSERT_GT(orders->recordCount(), 0) << boxes.shownText().toStdString();
    constexpr int kStartColumn = 3, kDestColumn = 4, kOrderNoColumn = kPastOrderShown + 1;
    for (int r = 0; r < orders->recordCount(); ++r) {
        const QString orderNo = orders->value(r, kOrderNoColumn);
        SCOPED_TRACE(orderNo.toStdString());
        const QStringList o = session->query(
            QStringLiteral("SELECT start3, start5, start6, start7, start8, dest3, dest5, dest6, dest7, dest8 FROM "
                           "orders WHERE order_no = ?"),
            {orderNo}).value(0);
        ASSERT_EQ(o.size(), 10);
        ASSERT_FALSE(o[2].isEmpty() || o[7].isEmpty()) << "every past order has its roads";
        EXPECT_TRUE(orders->value(r, kStartColumn)
                        .startsWith(o[2] + QLatin1Char(' ') + o[3] + QLatin1Char('(') + o[0] + QLatin1Char(' ') +
                                    o[1] + QLatin1Char(',') + o[4] + QLatin1Char(')')))
            << orders->value(r, kStartColumn).toStdString();
        EXPECT_TRUE(orders->value(r, kDestColumn)
                        .startsWith(o[7] + QLatin1Char(' ') + o[8] + QLatin1Char('(') + o[5] + QLatin1Char(' ') +
                                    o[6] + QLatin1Char(',') + o[9] + QLatin1Char(')')))
            << orders->value(r, kDestColumn).toStdString();
    }
}

// Two callers on the branch's number, two tabs, each with its caller's customer popup, which
// stays on top of everything: choosing a tab shows that tab's popup and no other, so another
// caller's customer never stands over the form. The ring narrows the board to the caller's
// orders; that search stays when the tab closes (the board searches again as it was), and the
// field that narrows it is marked, so a board of a few rows is not taken for the whole day.
TEST_F(CallWindowDemo, EachTabShowsOnlyItsOwnCustomerPopupAndTheRingsFilterStaysMarked) {
    open(QStringLiteral("counsel10"));
    ASSERT_FALSE(HasFatalFailure());
    const QString branchTel = gangnamOrderTel();
    ASSERT_FALSE(branchTel.isEmpty());
    board->show();
    const QStringList callers = {customerTel(kBrGangnam, 1), customerTel(kBrGangnam, 2)};
    for (const QString& caller : callers)
        ASSERT_TRUE(handOver->ringFromServer(digitsOf(branchTel), caller)) << boxes.shownText().toStdString();
    QTabBar* tabs = board->cxTabControl1;
    ASSERT_EQ(tabs->count(), 2) << boxes.shownText().toStdString();
    const auto popupOf = [&](int tab) -> QWidget* {
        for (int slot = 0; slot < kOrderSlotCount; ++slot) {
            const TfrmJON01* window = board->orderTabs().OrderWin.built(slot);
            if (window && window->windowTitle() == tabs->tabText(tab))
                return board->orderTabs().CustPopup.built(slot);
        }
        return nullptr;
    };
    ASSERT_TRUE(popupOf(0) && popupOf(1));
    for (const int tab : {1, 0, 1, 0}) {
        tabs->setCurrentIndex(tab);
        SCOPED_TRACE(tabs->tabText(tab).toStdString());
        EXPECT_TRUE(popupOf(tab)->isVisible());
        EXPECT_FALSE(popupOf(1 - tab)->isVisible()) << "the other caller's popup stands over the form";
    }

    QLineEdit* phone = board->filterBar->advEdtPart06;
    QLineEdit* unused = board->filterBar->advEdtPart05;
    EXPECT_EQ(phone->text(), callers.last());
    ASSERT_TRUE(unused->text().isEmpty());
    const auto background = [](QLineEdit* edit) { return edit->grab().toImage().pixelColor(edit->width() / 2, 3); };
    EXPECT_NE(background(phone), background(unused)) << "the search that narrows the board is not marked";
    while (tabs->count() > 0)
        current()->btnCmdExitClick();
    EXPECT_EQ(phone->text(), callers.last());
    EXPECT_EQ(background(phone), QColor(QString::fromLatin1(BoardFilterBar::kSearchInUseColour)));
    EXPECT_NE(background(phone), background(unused));
    phone->clear();
    EXPECT_EQ(background(phone), background(unused));
}

// A store user's caller whom the store does not know yet: the deliverable-dong window shows
// on its neighbourhoods, whichever tab the last call left open, and lists the store's
// neighbourhoods at the first ring of the run, without 전체.
TEST_F(CallWindowDemo, AStoreUsersNewCallerOpensTheDeliverableDongs) {
    open(QStringLiteral("store20"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(g_UserInfo.storeUser());
    dongWindow->cxTabControl3->setCurrentIndex(1);
    dongWindow->hide();
    handOver->incomingCall(QStringLiteral("01099990001"));
    ASSERT_EQ(board->cxTabControl1->count(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(dongWindow->isVisible());
    EXPECT_EQ(dongWindow->cxTabControl3->currentIndex(), 0) << boxes.shownText().toStdString();

    QStringList tiles;
    for (int r = 0; r < dongWindow->grd_dongView->rowCount(); ++r)
        for (int c = 0; c < dongWindow->grd_dongView->columnCount(); ++c)
            if (const QTableWidgetItem* tile = dongWindow->grd_dongView->item(r, c); tile && !tile->text().isEmpty())
                tiles.append(tile->text().section(QStringLiteral("\r\n"), 1));
    QStringList areas;
    for (const QStringList& row :
         session->query(QStringLiteral("SELECT dong FROM store_areas WHERE st_code = ? ORDER BY sort_no"),
                        {current()->Panel1->cboStoreCode->currentText()}))
        areas.append(row.value(0));
    ASSERT_FALSE(areas.isEmpty()) << current()->Panel1->cboStoreCode->currentText().toStdString();
    EXPECT_EQ(tiles.join(QLatin1Char(' ')).toStdString(), areas.join(QLatin1Char(' ')).toStdString())
        << boxes.shownText().toStdString();
}

} // namespace
