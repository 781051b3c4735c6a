// The call-status panels against the demo server: the counts of a day by service kind, the
// business day's bounds, the kinds chosen, the store figures, the rights the server checks
// again and a store user's scope.
#include "core/grid/list_grid_model.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/ui/list_grid.h"
#include "orders/board/call_status_panels.h"
#include "tests/core/demo_session.h"
#include "tests/riders/demo_branches.h"
#include "tests/support/box_responder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

const QDate kDay(2024, 1, 10);

class CallStatusPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.started()) << session.errors().toStdString(); }

    // An order of the kind and status accepted at the time, ordered by the branch; the store
    // is the performing one of order agency, the agency store of delivery agency.
    void addOrder(int kind, int status, const QString& acceptAt, const QString& brCode = QStringLiteral("20001"),
                  const QString& stCode = QString()) {
        const bool agency = kind == 2;
        session.run(QStringLiteral("INSERT INTO orders(order_no, kind, status, accept_at, ord_hd_code, ord_br_code, "
                                   "perf_br_code, agency_st_code, perf_st_code, changed_at) "
                                   "VALUES(?, ?, ?, ?, '10001', ?, ?, ?, ?, ?)"),
                    {QStringLiteral("T%1").arg(++orders_, 6, 10, QLatin1Char('0')), QString::number(kind),
                     QString::number(status), acceptAt, brCode, brCode, agency ? stCode : QString(),
                     agency ? QString() : stCode, acceptAt});
    }
    void addOrders(int kind, const QList<int>& statuses, const QString& stCode = QString()) {
        for (int status : statuses)
            addOrder(kind, status, QStringLiteral("2024-01-10 12:00:00"), QStringLiteral("20001"), stCode);
    }
    void setRight(const QString& userId, int position, bool granted) {
        const QString code = QStringLiteral("%1").arg(menuCodeAt(position), 6, 10, QLatin1Char('0'));
        session.run(QStringLiteral("UPDATE users SET rights = replace(rights, ?, ?) WHERE user_id = ?"),
                    {code + (granted ? QLatin1Char('0') : QLatin1Char('1')),
                     code + (granted ? QLatin1Char('1') : QLatin1Char('0')), userId});
    }
    QString storeName(const QString& stCode) {
        return session.query(QStringLiteral("SELECT name FROM stores WHERE st_code = ?"), {stCode}).value(0).value(0);
    }
    QString storeOf(const QString& brCode) {
        return session.query(QStringLiteral("SELECT MIN(st_code) FROM stores WHERE br_code = ?"), {brCode})
            .value(0)
            .value(0);
    }
    static QList<QStringList> shown(const CallStatusGrid& calls, int columns) {
        QList<QStringList> rows;
        const ListGridModel* m = calls.grid()->model();
        for (int r = 0; r < m->recordCount(); ++r)
            rows.append(m->record(r).mid(0, columns));
        return rows;
    }
    void openStorePanel(StoreCallPanel& panel, const QString& brCode) {
        loadBranches();
        panel.reloadBranches();
        panel.cboStCallBrName->setCurrentIndex(panel.cboStCallBrCode->findText(brCode));
        panel.cxStDate->setDate(kDay);
    }

    DemoSession session;
    BoxResponder boxes;
    int orders_ = 0;
};

TEST_F(CallStatusPanelsTest, BranchCountsOfTheDayByKind) {
    // 접수 3, 배차 2, 완료 4, 취소 1 as delivery agency; only 대기, 예약, 문의 as quick service.
    addOrders(2, {1, 1, 1, 2, 2, 3, 3, 3, 3, 9});
    addOrders(3, {6, 14, 5});
    // The business day runs to 09:00 of the next date and starts at 09:00 of its own.
    addOrder(1, 9, QStringLiteral("2024-01-11 08:59:00"));
    addOrder(1, 1, QStringLiteral("2024-01-10 08:59:00"));
    // Another branch's order is not the branch user's.
    addOrder(2, 1, QStringLiteral("2024-01-10 12:00:00"), QStringLiteral("20002"));
    ASSERT_TRUE(session.login(QStringLiteral("branch30")));

    BranchCallPanel panel;
    panel.cxBrDate->setDate(kDay);
    panel.proc_BranchCallStatus();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const QList<QStringList> expected = {
        {"1", "주문대행", "강남지사", "1", "0", "0", "0", "0", "0", "0", "0", "1", "0", "100.00%"},
        {"2", "배달대행", "강남지사", "10", "3", "2", "0", "4", "0", "0", "0", "1", "0", "10.00%"},
        {"3", "퀵서비스", "강남지사", "3", "0", "0", "0", "0", "0", "1", "1", "0", "1", "0.00%"},
    };
    EXPECT_EQ(shown(*panel.calls, 14), expected);
    EXPECT_EQ(panel.calls->grid()->model()->footerText(3), QStringLiteral("14"));
    EXPECT_EQ(panel.calls->grid()->model()->footerText(11), QStringLiteral("2"));

    // Only the kinds ticked are asked for.
    panel.chkBrCallOrd2->setChecked(false);
    panel.chkBrCallOrd3->setChecked(false);
    panel.proc_BranchCallStatus();
    ASSERT_EQ(shown(*panel.calls, 3), QList<QStringList>({{"1", "주문대행", "강남지사"}}));

    // None ticked: the user is told and the last figures stay.
    panel.chkBrCallOrd1->setChecked(false);
    panel.chkBrCallOrd4->setChecked(false);
    panel.proc_BranchCallStatus();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("주문, 배달, 퀵, 주문->배달 중 하나는 선택해야 합니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_EQ(panel.calls->grid()->model()->recordCount(), 1);
}

TEST_F(CallStatusPanelsTest, StoreFiguresOfTheBranchChosen) {
    session.run(QStringLiteral("UPDATE stores SET month_min = 300, month_max = 1200, month_actual = 15, "
                               "day_limit = 40 WHERE st_code = '3000001'"));
    addOrders(1, {1, 3, 9}, QStringLiteral("3000001"));
    ASSERT_TRUE(session.login(QStringLiteral("branch30")));

    StoreCallPanel panel;
    openStorePanel(panel, QStringLiteral("20001"));
    panel.proc_StoreCallStatus();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const QString name = storeName(QStringLiteral("3000001"));
    EXPECT_EQ(shown(*panel.calls, 17),
              QList<QStringList>({{"1", "주문대행", name, "3", "1", "0", "0", "1", "0", "0", "0", "1", "0", "33.33%",
                                   "300~1,200", "15", "40"}}));

    // Without a branch there is nothing to ask for.
    panel.cboStCallBrName->clear();
    panel.cboStCallBrCode->clear();
    panel.proc_StoreCallStatus();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("선택된 지사가 없습니다."));
}

TEST_F(CallStatusPanelsTest, TheServerChecksTheTabsRightsAgain) {
    addOrders(1, {1}, QStringLiteral("3000001"));
    setRight(QStringLiteral("branch30"), 94, false);
    ASSERT_TRUE(session.login(QStringLiteral("branch30")));

    StoreCallPanel stores;
    openStorePanel(stores, QStringLiteral("20001"));
    stores.proc_StoreCallStatus();
    // A refused page shows the server's answer alone.
    const QString refusal = QStringLiteral("-6 : 메뉴 권한이 없는 사용자입니다. (메뉴 %1)");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, refusal.arg(menuCodeAt(94)));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("E"));
    EXPECT_EQ(stores.calls->grid()->model()->recordCount(), 0);

    // The branch figures need their own right, which the user still holds.
    BranchCallPanel branches;
    branches.cxBrDate->setDate(kDay);
    branches.proc_BranchCallStatus();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(branches.calls->grid()->model()->recordCount(), 1);

    setRight(QStringLiteral("branch30"), 93, false);
    branches.proc_BranchCallStatus();
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().last().message,
              QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n") + refusal.arg(menuCodeAt(93)));
    EXPECT_EQ(branches.calls->grid()->model()->recordCount(), 0);
}

TEST_F(CallStatusPanelsTest, AStoreUserGetsItsOwnStoresWhateverBranchIsSent) {
    const QString otherStore = storeOf(QStringLiteral("20002"));
    ASSERT_FALSE(otherStore.isEmpty());
    addOrders(1, {1, 3}, QStringLiteral("3000001"));
    addOrder(1, 1, QStringLiteral("2024-01-10 12:00:00"), QStringLiteral("20002"), otherStore);
    ASSERT_TRUE(session.login(QStringLiteral("store20")));
    // Rights are read as stored at each call; the login stores the level's own first.
    setRight(QStringLiteral("store20"), 94, true);

    StoreCallPanel panel;
    openStorePanel(panel, QStringLiteral("20002"));
    panel.proc_StoreCallStatus();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(shown(*panel.calls, 4),
              QList<QStringList>({{"1", "주문대행", storeName(QStringLiteral("3000001")), "2"}}));
}

TEST_F(CallStatusPanelsTest, QuickPickSetsTheDayBeforeTheBusinessDay) {
    Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(8, 30)));
    BranchCallPanel panel;
    QAction* yesterday = nullptr;
    for (QAction* entry : panel.calls->quickPickMenu()->actions())
        if (entry->text() == QStringLiteral("어제"))
            yesterday = entry;
    ASSERT_TRUE(yesterday);
    yesterday->trigger();
    EXPECT_EQ(panel.cxBrDate->date(), QDate(2024, 3, 8));
    Clock::setFixed(QDateTime());
}

} // namespace
