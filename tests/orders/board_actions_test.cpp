// The board's actions on their own: the order they act on is the value handed to them, and what
// they ask of the board goes to a stand-in site, so no board window exists.
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "orders/board/board_actions.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/proc_sender.h"
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>

namespace {

// These names are the keys under which ProcSender holds the replies and counts the calls, so they
// must match exactly the procedure names the actions send.
const QString kStatusProc = QStringLiteral("SP_CSC_0209_V_20130927");
const QString kDispatchProc = QStringLiteral("SP_CSC_0213_V_20130927");

// A board as the actions see it: what it answers is set by the test, what it is asked is noted.
class StandInSite : public BoardActionSite {
public:
    bool hasRows() override { return rows; }
    int focusedRow() const override { return focused; }
    // Empty for every column, so an action that took its order from the focused row instead of the
    // argument would not send the expected values.
    QString focusedValue(const QString&) const override { return QString(); }
    void stopCountdown() override { ++countdownStops; }
    void refresh() override { ++refreshes; }
    void closeActiveOrderTab() override { ++windowsClosed; }
    bool clickDispatchOn() const override { return dispatchOn; }
    bool cancelDialogRefuses() override { return cancelShowing; }
    QWidget* dialogOwner() override { return nullptr; }
    int ratingTop() const override { return 0; }
    void afterCancel(bool) override {}

    // The defaults describe a board on which each action may go ahead. A case changes just the one
    // answer that should make the action refuse.
    bool rows = true;
    int focused = 0;
    bool dispatchOn = true;
    bool cancelShowing = false;
    int countdownStops = 0;
    int refreshes = 0;
    int windowsClosed = 0;
};

// Sets only the fields these tests need and leaves the rest of the order as constructed.
TORDERINFO orderOf(const char* orderNo, const char* status) {
    TORDERINFO order;
    order.OrderNo = QString::fromLatin1(orderNo);
    order.Status = QString::fromLatin1(status);
    order.ServiceKind = QStringLiteral("2");
    return order;
}

class BoardActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        actAs(UserKind::Distributor, {.id = "desk1"});
        // A page with result 1 is the success reply. With it in place for both procedures, a
        // request that is missing was refused by the action itself.
        sender.replies[kStatusProc] = {replyPageText(QStringLiteral("1"), {})};
        sender.replies[kDispatchProc] = {replyPageText(QStringLiteral("1"), {})};
        setRequestSender(&sender);
    }
    void TearDown() override { setRequestSender(nullptr); }

    // Declared first, so it is constructed before SetUp() touches the program's state and
    // destroyed after all the other members.
    ProgramStateGuard guard;
    ProcSender sender;
    BoxResponder boxes;
    StandInSite site;
    // Must stay below site: the actions are built on it and keep using that same object. This is
    // why a case can reset the board by assigning to site without building the actions again.
    BoardActions actions{site};
};

TEST_F(BoardActionsTest, StatusChangeRefusesWithoutWhatItNeedsAndSendsTheHandedOrder) {
    // The first four cases lack one thing each and must send nothing. Of the others, status 6 with
    // notify 1 names the result in a box, status 11 with notify 0 closes the order tab without a
    // box, and status 6 with notify 2 does neither.
    struct Case {
        const char* what;
        bool rows;
        const char* orderNo;
        const char* status;
        const char* current;
        int notify;
        QString box;         // the one box shown; empty: none
        bool sent;
        int windowsClosed;
    } cases[] = {
        {"no rows on the board", false, "9001", "6", "1", 1, QString(), false, 0},
        {"no order", true, "", "6", "1", 1, QStringLiteral("선택된 주문번호가 없습니다."), false, 0},
        {"no new status", true, "9001", "", "1", 1, QStringLiteral("선택된 상태가 없습니다."), false, 0},
        {"no current status", true, "9001", "6", "", 1, QStringLiteral("현재 상태를 가져오는데 실패하였습니다."), false, 0},
        {"named in a box", true, "9001", "6", "1", 1, QStringLiteral("대기 되었습니다."), true, 0},
        {"closes the order window", true, "9001", "11", "1", 0, QString(), true, 1},
        {"says nothing", true, "9001", "6", "1", 2, QString(), true, 0},
    };
    for (const Case& c : cases) {
        site = StandInSite{};
        site.rows = c.rows;
        sender.requests.clear();
        boxes.clear();
        actions.proc_ChangeStatus(QString::fromLatin1(c.orderNo), QString::fromLatin1(c.status),
                                  QString::fromLatin1(c.current), c.notify);
        // An assertion, because the next lines read the first box and need it to exist.
        ASSERT_EQ(boxes.shown().size(), c.box.isEmpty() ? 0 : 1) << c.what << boxes.shownText().toStdString();
        if (!c.box.isEmpty())
            EXPECT_EQ(boxes.shown().first().message, c.box) << c.what;
        EXPECT_EQ(sender.procs().count(kStatusProc), c.sent ? 1 : 0) << c.what;
        if (c.sent)
            EXPECT_EQ(sender.lastValues(kStatusProc).mid(0, 4),
                      (QStringList{QString::fromLatin1(c.orderNo), QString::fromLatin1(c.status),
                                   QStringLiteral("desk1"), QString::fromLatin1(c.current)}))
                << c.what;
        // The board is refreshed once after a change was sent and left alone after a refusal.
        EXPECT_EQ(site.refreshes, c.sent ? 1 : 0) << c.what;
        EXPECT_EQ(site.windowsClosed, c.windowsClosed) << c.what;
    }
}

TEST_F(BoardActionsTest, StatusEntriesActOnTheOrderHandedNotOnAGlobal) {
    // A decoy: an action that read the global would send 1111 with current status 2 instead of the
    // orders handed over.
    g_OrderInfo = orderOf("1111", "2");
    // The number becomes the new status and the order's own Status the current one, so this call
    // must send 9001, 17, desk1, 1.
    actions.pm_CanReResClick(orderOf("9001", "1"), 17);
    actions.pm_PaneltyClick(orderOf("9002", "2"), 6);
    const QStringList sent = sender.requests;
    // Both entries went straight to a request, one each, and the list must hold two before it is
    // read by index.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(requestValues(sent.at(0)).mid(0, 4),
              (QStringList{QStringLiteral("9001"), QStringLiteral("17"), QStringLiteral("desk1"), QStringLiteral("1")}));
    EXPECT_EQ(requestValues(sent.at(1)).mid(0, 4),
              (QStringList{QStringLiteral("9002"), QStringLiteral("6"), QStringLiteral("desk1"), QStringLiteral("2")}));
    EXPECT_EQ(site.refreshes, 2);
}

TEST_F(BoardActionsTest, ClickDispatchNeedsTheBoxAndBothHalvesAndSpendsThem) {
    struct Case {
        const char* what;
        bool on;
        const char* orderNo;
        const char* rider;
        bool sent;
    } cases[] = {
        {"both halves", true, "9001", "W0101", true},
        {"box off", false, "9001", "W0101", false},
        {"no rider", true, "9001", "", false},
        {"no order", true, "", "W0101", false},
    };
    for (const Case& c : cases) {
        site = StandInSite{};
        site.dispatchOn = c.on;
        sender.requests.clear();
        // The two halves are plain members that stay set between calls, so each case writes both
        // before it calls the action.
        actions.DispatchOrderNo = QString::fromLatin1(c.orderNo);
        actions.DispatchRiderNo = QString::fromLatin1(c.rider);
        actions.proc_DispatchWorker(6);
        ASSERT_EQ(sender.procs().count(kDispatchProc), c.sent ? 1 : 0) << c.what;
        EXPECT_EQ(site.refreshes, c.sent ? 1 : 0) << c.what;
        if (!c.sent)
            continue;
        // The 6 handed to proc_DispatchWorker() travels as the fifth value. The 17 before it is
        // not passed in here; the action supplies it as the status.
        EXPECT_EQ(sender.lastValues(kDispatchProc).mid(0, 5),
                  (QStringList{QStringLiteral("9001"), QStringLiteral("W0101"), QStringLiteral("desk1"),
                               QStringLiteral("17"), QStringLiteral("6")}))
            << c.what;
        // Both halves are emptied after a dispatch, so a repeated call would find nothing to send.
        // Refused cases leave the loop earlier and are not checked for this.
        EXPECT_TRUE(actions.DispatchOrderNo.isEmpty() && actions.DispatchRiderNo.isEmpty()) << c.what;
    }
}

TEST_F(BoardActionsTest, CancelEntriesRefuseBeforeOpeningAnyDialog) {
    // The order of the checks shows in countdownStops: missing rows, an open cancel dialog and a
    // missing focus are refused before the countdown is stopped, a missing order number only
    // afterwards.
    struct Case {
        const char* what;
        bool rows;
        bool cancelShowing;
        int focused;
        const char* orderNo;
        QString box;
        int countdownStops;
    } cases[] = {
        {"no rows", false, false, 0, "9001", QStringLiteral("타사콜입니다.\r\n상태변경을 할 수 없습니다."), 0},
        {"the cancel dialog shows", true, true, 0, "9001", QString(), 0},
        {"no focused row", true, false, -1, "9001", QString(), 0},
        {"no order", true, false, 0, "", QStringLiteral("선택된 주문이 없습니다."), 1},
    };
    for (const Case& c : cases) {
        site = StandInSite{};
        site.rows = c.rows;
        site.cancelShowing = c.cancelShowing;
        site.focused = c.focused;
        boxes.clear();
        actions.pm_CancelClick(orderOf(c.orderNo, "1"), 1);
        ASSERT_EQ(boxes.shown().size(), c.box.isEmpty() ? 0 : 1) << c.what;
        if (!c.box.isEmpty())
            EXPECT_EQ(boxes.shown().first().message, c.box) << c.what;
        EXPECT_EQ(site.countdownStops, c.countdownStops) << c.what;
        EXPECT_EQ(site.refreshes, 0) << c.what;
    }
    // A Tag that opens nothing refreshes the board.
    site = StandInSite{};
    // Everything an ordinary cancel needs is present, but 99 matches no dialog, so the one effect
    // is a refresh.
    actions.pm_CancelClick(orderOf("9001", "1"), 99);
    EXPECT_EQ(site.refreshes, 1);
    // The recorded requests are never cleared in this test, so this covers the refused cases above
    // as well.
    EXPECT_TRUE(sender.requests.isEmpty());
}

} // namespace
