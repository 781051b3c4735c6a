// The cash transfer of an order (캐쉬송금), filled as the order board fills it: over a replaced
// link, then against the demo server, whose balances are read back.
#include "core/link/envelope.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/list_grid.h"
#include "demo/server/db.h"
#include "demo/server/server_clock.h"
#include "demo/server/settlement_ledger.h"
#include "riders/tfrm_jon10.h"
#include "tests/core/demo_session.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"

#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Takes the first Value attribute of the request and splits it at the field separator, so a
// parameter is found by its place in the call. Without a match the result is a list holding one
// empty string.
QStringList sentValues(const QString& request) {
    static const QRegularExpression value(QStringLiteral("Value=\"([^\"]*)\""));
    return value.match(request).captured(1).split(S);
}

// The parties of an order as the board reads them from its row.
struct OrderParties {
    // The order of these fields matters: kOrder and the demo fixture fill the struct by position.
    QString orderNo, serviceKind, status;
    QString ordBrCode, ordBrName, agencyStCode, agencyStName, riderCode, riderName;
};

// The rows the board offers a branch-side or a store-side user for a delivery-agency order
// (service kind 2), skipping a row without both codes and, without 20109, the store kinds.
void offerDeliveryMoves(CashMoveDialog& dialog, const OrderParties& o, bool storeUser) {
    // The dialog keeps its rows between orders, so the old ones go first; otherwise a second call
    // would add to them.
    dialog.clearCashMoves();
    // The first two rows pay from the branch, the last two from the store. The kind names the pair
    // of payer and receiver: 3 is branch to store, 4 branch to rider, 1 store to branch and 2
    // store to rider.
    const struct {
        QString fromName, toName, kind, fromCode, toCode;
    } rows[] = {
        {o.ordBrName, o.agencyStName, QStringLiteral("3"), o.ordBrCode, o.agencyStCode},
        {o.ordBrName, o.riderName, QStringLiteral("4"), o.ordBrCode, o.riderCode},
        {o.agencyStName, o.ordBrName, QStringLiteral("1"), o.agencyStCode, o.ordBrCode},
        {o.agencyStName, o.riderName, QStringLiteral("2"), o.agencyStCode, o.riderCode},
    };
    // Picks rows 0 and 1 for a branch user, rows 2 and 3 for a store user.
    for (int i = storeUser ? 2 : 0; i < (storeUser ? 4 : 2); ++i) {
        const auto& r = rows[i];
        // A skipped row moves the next one up, so row 1 is the rider only while both rows are
        // offered. The tests check for a count of 2 before they pick by index.
        if (r.fromCode.trimmed().isEmpty() || r.toCode.trimmed().isEmpty())
            continue;
        dialog.addCashMove(r.fromName, r.toName, r.kind, r.fromCode, r.toCode);
    }
    // Order number, service kind and status are the same for each row, so they are set once on the
    // dialog and sent with whichever row is chosen.
    dialog.setCashMoveOrder(o.orderNo, o.serviceKind, o.status);
}

// Stands in for the link: it keeps each request for the tests to read and answers it with success,
// without a server.
class Sender : public RequestSender {
public:
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        // Code 1 reports success; the single row carries one field, 0, closed by its separator.
        pages = {replyPageText(QStringLiteral("1"), {QStringLiteral("0") + S})};
        return true;
    }
    QStringList requests;
};

// An order whose four codes are filled, so both branch rows are offered. Service kind 2 and status
// 3 reappear as the third and fourth values of the request.
const OrderParties kOrder{QStringLiteral("9001001"), QStringLiteral("2"),      QStringLiteral("3"),
                          QStringLiteral("20001"),   QStringLiteral("강남지사"), QStringLiteral("3000001"),
                          QStringLiteral("벨모르치킨"), QStringLiteral("W0101"),   QStringLiteral("김민준")};

// Holds the dialog filled for a branch user over the replaced link. The message boxes are answered
// by a responder, so no test waits for a person.
class CashTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sender and the acting user are in place before the dialog is built and filled.
        setRequestSender(&sender);
        actAs(UserKind::Branch, {.id = "branch30"});
        dialog = std::make_unique<Tfrm_JON10>();
        offerDeliveryMoves(*dialog, kOrder, false);
    }
    void TearDown() override {
        // The dialog goes while its sender is still set; the sender is then unhooked because it is
        // a member and dies with the fixture.
        dialog.reset();
        setRequestSender(nullptr);
    }
    // Selects a row with a real mouse click, so whatever the view does on a click runs too. The
    // click goes to the middle of the row's first cell, which has a place on screen once the
    // dialog is shown; the tests therefore call show() first.
    void clickRow(int row) {
        QTableView* view = dialog->cxGridCashMove;
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    }

    Sender sender;
    BoxResponder boxes;
    // Declared last, so it would be destroyed before the boxes and the sender it works with.
    std::unique_ptr<Tfrm_JON10> dialog;
};

TEST_F(CashTransferTest, RowClickTellsTheMoveAndRefusalsSendNothing) {
    dialog->show();
    ASSERT_EQ(dialog->cashMoveCount(), 2);
    // No row has been clicked yet, so the missing target is reported before the amount is looked
    // at.
    dialog->RbButton2->click();
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("캐쉬이동할 대상을 선택해야 합니다."));

    // Row 1 is the branch paying the rider, and the label spells out both names.
    clickRow(1);
    EXPECT_EQ(dialog->lbMoveCash->text(), QStringLiteral("강남지사 에서 김민준 으로 캐쉬 이동합니다."));
    boxes.clear();
    // Zero, an empty text, a negative number and plain letters get the same refusal: text that is
    // no number counts as no amount.
    for (const char* amount : {"0", "", "-5", "abc"}) {
        dialog->edtMoveCash->setText(QString::fromLatin1(amount));
        dialog->RbButton2->click();
        EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("이동캐쉬는 0원보다 커야합니다.")) << amount;
        boxes.clear();
    }
    // Covers the whole test: neither the missing target nor any of the four amounts reached the
    // link.
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(CashTransferTest, SendsTheRiderCodeOnlyForARiderAndTheAmountWithoutCommas) {
    dialog->show();
    // For the rider, row 1, the receiver's code is sent; for the store, row 0, the same place
    // stays empty and kind 3 alone tells who receives.
    const struct {
        int row;
        const char* receiver;
        const char* kind;
    } cases[] = {{1, "W0101", "4"}, {0, "", "3"}};
    for (const auto& c : cases) {
        sender.requests.clear();
        boxes.clear();
        clickRow(c.row);
        dialog->edtMoveCash->setText(QStringLiteral("12,500"));
        dialog->RbButton2->click();
        ASSERT_EQ(sender.requests.size(), 1);
        EXPECT_TRUE(sender.requests.at(0).contains(QStringLiteral("SP_SYS_0302_SEND_CASH")));
        // Captures what stands between the brackets after the procedure's name, so that the
        // question marks counted are those of the call alone.
        static const QRegularExpression call(QStringLiteral("SEND_CASH\\(([^)]*)\\)"));
        EXPECT_EQ(call.match(sender.requests.at(0)).captured(1).count(QLatin1Char('?')), 11);
        // The amount typed as 12,500 goes out as 12500, followed by the acting user's id. The call
        // has eleven places, of which the first seven are compared.
        EXPECT_EQ(sentValues(sender.requests.at(0)).mid(0, 7),
                  (QStringList{"9001001", QString::fromLatin1(c.receiver), "2", "3", QString::fromLatin1(c.kind),
                               "12500", "branch30"}));
        EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("정상적으로 이동되었습니다."));
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another transfer";
        // The text keeps its comma: the request is built from a cleaned value and the box is left
        // as typed.
        EXPECT_EQ(dialog->edtMoveCash->text(), QStringLiteral("12,500"));
    }

    // Closing empties the order's three fields, the amount and the label, so the next order does
    // not start with values of the last one.
    dialog->RbButton1->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->OrderNo.isEmpty());
    EXPECT_TRUE(dialog->ServiceKind.isEmpty());
    EXPECT_TRUE(dialog->OrderStatus.isEmpty());
    EXPECT_EQ(dialog->edtMoveCash->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->lbMoveCash->text().isEmpty());
    EXPECT_EQ(dialog->cashMoveCount(), 2) << "the rows stay until the board fills it again";
}

// ---- Against the demo server ----

class CashTransferDemoTest : public DemoProgramTest {
protected:
    // Prepares the demo server's data and reads the order back. No user is logged in here, because
    // each test first arranges cash or rights for the user it needs.
    void SetUp() override {
        // A fatal failure in the base ends this setup too; the queries below need its session.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        // A completed delivery-agency order of 강남 with a rider, placed by the first store.
        const DbRows found = query(QStringLiteral(
            "SELECT order_no FROM orders WHERE kind = '2' AND rider_code <> '' AND ord_br_code = '20001' LIMIT 1"));
        // Without this check the at(0) calls below would run on an empty result.
        ASSERT_FALSE(found.isEmpty());
        // Ties the order to store 3000001, the one that the store test tops up and sends from.
        run(QStringLiteral("UPDATE orders SET agency_st_code = '3000001' WHERE order_no = ?"), {found.at(0).at(0)});
        // Read again after the update so that the parties match the stored order. The columns
        // stand in the order of the OrderParties fields, which are filled by position below.
        const QStringList o = query(QStringLiteral("SELECT order_no, kind, status, ord_br_code, ord_br_name, "
                                                   "agency_st_code, agency_st_name, rider_code, rider_name FROM "
                                                   "orders WHERE order_no = ?"),
                                    {found.at(0).at(0)})
                                  .value(0);
        order = {o.at(0), o.at(1), o.at(2), o.at(3), o.at(4), o.at(5), o.at(6), o.at(7), o.at(8)};
        dialog = std::make_unique<Tfrm_JON10>();
    }
    void TearDown() override {
        // The dialog goes first, while the base's session still exists.
        dialog.reset();
        DemoProgramTest::TearDown();
    }
    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }
    void run(const QString& sql, const QStringList& params = {}) { session->run(sql, params); }
    // A branch's or a store's cash comes and goes only through its settlement ledger.
    void topUp(const QString& unitKind, const QString& code, qint64 amount) {
        // Opens a connection of its own to the session's database, because addCashMovement takes a
        // Db and not the session.
        Db db;
        db.open(session->dbPath());
        const bool branch = unitKind == QLatin1String("BR");
        // Finds the distributor and branch codes the movement is booked under. For a branch the
        // given code is its own; for a store it is looked up among the stores.
        const QStringList unit =
            db.query(branch ? QStringLiteral("SELECT hd_code, br_code FROM branches WHERE br_code = ?")
                            : QStringLiteral("SELECT hd_code, br_code FROM stores WHERE st_code = ?"),
                     {code})
                .value(0);
        // The store code is left empty for a branch, so the movement belongs to the branch itself.
        addCashMovement(db, CashMovement{unitKind, unit.value(0), unit.value(1), branch ? QString() : code,
                                         koreaNow(db), QStringLiteral("캐쉬충전"), QStringLiteral("topup"), amount,
                                         QString(), QString(), QStringLiteral("test")});
    }
    // Gives 0 when no row matches, so a test that relies on real cash needs a check such as the
    // ASSERT_GE in the branch test.
    qint64 number(const QString& sql, const QString& code) { return query(sql, {code}).value(0).value(0).toLongLong(); }
    qint64 branchCash() { return number(QStringLiteral("SELECT CAST(cash AS INTEGER) FROM branches WHERE br_code = ?"), order.ordBrCode); }
    qint64 storeCash() { return number(QStringLiteral("SELECT CAST(cash AS INTEGER) FROM stores WHERE st_code = ?"), order.agencyStCode); }
    qint64 riderCash() { return number(QStringLiteral("SELECT cash FROM riders WHERE rider_code = ?"), order.riderCode); }
    // Picks the row by index and calls the button's handler directly, so the dialog need not be
    // shown. The demo tests check what the server does; the clicks are tested over the replaced
    // link.
    void send(int row, const QString& amount) {
        dialog->cxGridCashMove->setCurrentIndex(dialog->cxGridCashMove->model()->index(row, 0));
        dialog->edtMoveCash->setText(amount);
        dialog->RbButton2Click();
    }

    OrderParties order;
    std::unique_ptr<Tfrm_JON10> dialog;
};

TEST_F(CashTransferDemoTest, BranchUserMovesCashToTheRiderAndTheStore) {
    ASSERT_TRUE(session->login(QStringLiteral("branch30")));
    // The branch needs cash to pay from.
    topUp(QStringLiteral("BR"), order.ordBrCode, 100000);
    offerDeliveryMoves(*dialog, order, false);
    ASSERT_EQ(dialog->cashMoveCount(), 2);
    // Taken after the top-up, so the differences below hold the transfers alone.
    const qint64 branch = branchCash();
    ASSERT_GE(branch, 100000);
    const qint64 rider = riderCash();
    const qint64 store = storeCash();

    // Row 1 pays the rider. The branch loses what the rider gains, and each side gets a ledger row
    // whose balance is its cash after the transfer.
    send(1, QStringLiteral("12,500"));
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("정상적으로 이동되었습니다."));
    EXPECT_EQ(branchCash(), branch - 12500);
    // The branch's side is a movement of its settlement ledger, its balance the branch's cash.
    const QStringList branchRow =
        query(QStringLiteral("SELECT amount, balance, order_no, handler FROM cash_ledger WHERE unit_kind = 'BR' AND "
                             "br_code = ? ORDER BY seq DESC LIMIT 1"),
              {order.ordBrCode})
            .value(0);
    // The payer's side is stored with a minus sign, the rider's side below with a plus.
    EXPECT_EQ(branchRow, (QStringList{"-12500", QString::number(branch - 12500), order.orderNo, "branch30"}));
    EXPECT_EQ(riderCash(), rider + 12500);
    const QStringList ledger = query(QStringLiteral("SELECT kind, amount, balance, order_no, handler FROM "
                                                    "rider_cash_ledger WHERE rider_code = ? ORDER BY seq DESC LIMIT 1"),
                                     {order.riderCode})
                                   .value(0);
    // Kind 5 is the one that the ledger page lists as 입출금.
    EXPECT_EQ(ledger, (QStringList{"5", "12500", QString::number(rider + 12500), order.orderNo, "branch30"}));

    boxes.clear();
    send(0, QStringLiteral("1,000"));
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("정상적으로 이동되었습니다."));
    EXPECT_EQ(storeCash(), store + 1000);
    // Both transfers together: 12500 + 1000 = 13500.
    EXPECT_EQ(branchCash(), branch - 13500);

    // More than the branch holds: the server's words, nothing moved.
    boxes.clear();
    // Asks for the balance from before the two transfers, which is 13500 more than the branch
    // still holds.
    send(1, QString::number(branch));
    EXPECT_TRUE(boxes.shown().value(0).message.contains(QStringLiteral("부족"))) << boxes.shown().value(0).message.toStdString();
    EXPECT_EQ(branchCash(), branch - 13500);
}

TEST_F(CashTransferDemoTest, StoreUserWithoutTheRightGetsTheServersWords) {
    // The stored rights hold each code followed by 0 or 1, so swapping 0201091 for 0201090 takes
    // this one right away and leaves the rest as they are.
    run(QStringLiteral("UPDATE users SET rights = replace(rights, '0201091', '0201090') WHERE user_id = 'store20'"));
    // Gives the store enough cash, so that the refusal can come from the right and not from the
    // balance.
    topUp(QStringLiteral("ST"), QStringLiteral("3000001"), 50000);
    ASSERT_TRUE(session->login(QStringLiteral("store20")));
    offerDeliveryMoves(*dialog, order, true);
    ASSERT_EQ(dialog->cashMoveCount(), 2);
    const qint64 store = storeCash();
    // Row 0 of a store user is the store paying the branch.
    send(0, QStringLiteral("1000"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("I"));
    EXPECT_TRUE(boxes.shown().at(0).message.contains(QStringLiteral("권한"))) << boxes.shown().at(0).message.toStdString();
    EXPECT_EQ(storeCash(), store);

    // With the right the same transfer goes through.
    run(QStringLiteral("UPDATE users SET rights = replace(rights, '0201090', '0201091') WHERE user_id = 'store20'"));
    boxes.clear();
    send(0, QStringLiteral("1000"));
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("정상적으로 이동되었습니다."));
    EXPECT_EQ(storeCash(), store - 1000);
}

} // namespace
