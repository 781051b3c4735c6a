// Which entries the board's order popup offers, and the rules of its actions that need no
// window: the customer text's numbers, the cash transfers and the message fields.
#include "orders/board/order_action_rules.h"
#include "orders/board/popup_rights.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The entry of each flag, in proc_SetPopupItems' order.
const char* const kItemNames[kPopupItemCount] = {
    "pm_Cancel", "N19",     "pm_CanReAcc", "pm_CanReRes", "pm_Panelty",         "pm_Edit",
    "pm_Add_Insert", "pm_ReAccept", "pm_reservation", "pm_cancellation", "N18", "pm_complete",
    "pm_R_termination", "pm_Recon", "pm_smsRecon", "N42", "N14", "PopupWorkerMessage",
    "N12", "", "N17", "N29", "pm_StartEndView"};

// A flag and its name share an index, so kItemNames must keep the order of the flags. Sorting here
// and in names() makes the comparison independent of the order in which a table row lists its
// entries.
QStringList shown(const PopupFlags& flags) {
    QStringList names;
    for (int i = 0; i < kPopupItemCount; ++i)
        if (flags[size_t(i)])
            names.append(QString::fromLatin1(kItemNames[i]));
    names.sort();
    return names;
}

// Empty parts are skipped because the macros below end with a blank, and so can a joined row.
QStringList names(const char* spaced) {
    QStringList list = QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

// This is the business day handed to popupRights, not simply a calendar date: an order accepted at
// 08:30 on the 15th does not belong to it, as RightsAndTheBusinessDay shows.
const QDate kToday(2026, 12, 15);

// An order of kToday's business day, with no card approval unless one is given. Rider and party
// codes are left unset, and the tests that need them add them.
PopupOrder order(const char* status, const char* kind, const char* card = "0") {
    PopupOrder o;
    o.status = QString::fromLatin1(status);
    o.serviceKind = QString::fromLatin1(kind);
    o.cardApproval = QString::fromLatin1(card);
    o.acceptTime = QStringLiteral("2026-12-15 11:00:00");
    return o;
}

// The three rights are all on, so a test switches off just the one it is about.
PopupUser allRights(bool storeUser) { return PopupUser{storeUser, true, true, true}; }

// Adjacent string literals are joined as they stand, so each macro needs its closing blank to keep
// its last name apart from the next. These four entries come and go together at status 2, where an
// approved card removes them.
#define FOUR "pm_Cancel N19 pm_CanReAcc pm_CanReRes "
#define DISPATCH "pm_Recon pm_smsRecon N42 "
// This is also everything that an order of an earlier business day keeps.
#define TAIL "N14 PopupWorkerMessage N12 N17 "

struct TableCase {
    const char* status;
    const char* kind;
    bool storeUser;
    // Both "0" and an empty text mean no approval; the other texts in the table count as one.
    const char* card;
    const char* expected;
};

} // namespace

// Columns: kind 2 to 4 for a desk user is A, kind 1 (or no number) B, a store user C.
TEST(PopupRights, StatusTableByColumnAndCard) {
    // An approved card removes the FOUR entries at statuses 2, 3 and 13, and for column A at 2 and
    // 13 also pm_Panelty and the dispatch entries. Status 4 is the exception: kind 2 with card 9
    // still has them all. A store user does without them at 2, 4, 13 and 17, but at 14 has
    // pm_Cancel and N19 like the desk.
    const TableCase cases[] = {
        {"1", "2", false, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_reservation " DISPATCH
                               "N14 N12 N17 N29 pm_StartEndView"},
        {"1", "1", false, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_reservation N18 pm_complete "
                               "N14 N12 N17 N29 pm_StartEndView"},
        {"1", "x", false, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_reservation N18 pm_complete "
                               "N14 N12 N17 N29 pm_StartEndView"},
        {"1", "3", true, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_reservation N14 N12 N17 pm_StartEndView"},
        // A store user's order-agency order: no copy into a new order.
        {"1", "1", true, "0", "pm_Cancel pm_Edit pm_reservation N18 pm_complete N14 N12 N17 pm_StartEndView"},
        {"2", "2", false, "0", FOUR "pm_Panelty pm_Edit pm_Add_Insert N18 " DISPATCH TAIL "pm_StartEndView"},
        {"2", "2", false, "12345678", "pm_Edit pm_Add_Insert N18 " TAIL "pm_StartEndView"},
        {"2", "1", false, "", FOUR "pm_Edit pm_Add_Insert N18 " TAIL "pm_StartEndView"},
        {"2", "1", false, "777", "pm_Edit pm_Add_Insert N18 " TAIL "pm_StartEndView"},
        {"2", "2", true, "0", "pm_Edit pm_Add_Insert " TAIL "pm_StartEndView"},
        {"3", "4", false, "0", FOUR "pm_Panelty pm_Edit pm_Add_Insert " TAIL "pm_StartEndView"},
        {"3", "1", false, "0", FOUR "pm_Edit pm_Add_Insert " TAIL "pm_StartEndView"},
        {"3", "1", false, "9", "pm_Edit pm_Add_Insert " TAIL "pm_StartEndView"},
        {"4", "2", false, "9", FOUR "pm_Panelty pm_Edit pm_Add_Insert N18 " DISPATCH TAIL "pm_StartEndView"},
        {"4", "1", false, "0", FOUR "pm_Edit pm_Add_Insert " TAIL "pm_StartEndView"},
        {"4", "2", true, "0", "pm_Edit pm_Add_Insert " TAIL "pm_StartEndView"},
        {"5", "2", false, "0", "pm_Edit pm_Add_Insert pm_ReAccept pm_reservation pm_Recon pm_smsRecon " TAIL},
        {"5", "2", true, "0", "pm_Edit pm_Add_Insert pm_ReAccept pm_reservation " TAIL},
        {"6", "3", false, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_cancellation pm_Recon pm_smsRecon " TAIL
                               "pm_StartEndView"},
        {"6", "1", false, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_cancellation " TAIL "pm_StartEndView"},
        {"9", "2", false, "0", "pm_Add_Insert pm_ReAccept " TAIL},
        {"9", "2", true, "0", "pm_Add_Insert pm_ReAccept " TAIL},
        {"13", "2", false, "0", FOUR "pm_Panelty pm_Edit pm_Add_Insert pm_complete " DISPATCH TAIL "pm_StartEndView"},
        {"13", "2", false, "5", "pm_Edit pm_Add_Insert pm_complete " TAIL "pm_StartEndView"},
        {"13", "1", false, "0", FOUR "pm_Edit pm_Add_Insert pm_complete " TAIL "pm_StartEndView"},
        {"13", "2", true, "0", "pm_Edit pm_Add_Insert pm_complete " TAIL "pm_StartEndView"},
        {"14", "2", false, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_R_termination pm_Recon pm_smsRecon " TAIL
                                "pm_StartEndView"},
        {"14", "2", true, "0", "pm_Cancel N19 pm_Edit pm_Add_Insert pm_R_termination " TAIL "pm_StartEndView"},
        {"18", "1", false, "0", FOUR "pm_Edit pm_Add_Insert pm_ReAccept pm_reservation N12 N17 pm_StartEndView"},
        {"19", "2", false, "0", "pm_Cancel pm_CanReAcc pm_CanReRes pm_Add_Insert pm_ReAccept pm_reservation"},
        {"7", "2", false, "0", "N17"},
        {"16", "1", true, "0", "N17"},
        // The board's 배차 toggle holds 17 beside 2; codes without a row print the slip only.
        {"17", "2", false, "0", FOUR "pm_Panelty pm_Edit pm_Add_Insert N18 " DISPATCH TAIL "pm_StartEndView"},
        {"17", "2", true, "0", "pm_Edit pm_Add_Insert " TAIL "pm_StartEndView"},
        {"20", "2", false, "0", "N17"},
        {"", "2", false, "0", "N17"},
    };
    for (const TableCase& c : cases) {
        // Rights and business day are the same for each row, so the rows differ only through
        // status, kind, card and user.
        const PopupVisibility v = popupRights(order(c.status, c.kind, c.card), allRights(c.storeUser), kToday);
        EXPECT_EQ(shown(v.items), names(c.expected))
            << c.status << "/" << c.kind << "/" << (c.storeUser ? "store" : "desk") << "/" << c.card;
    }
}

// The second popup sets every entry anew: nothing of a status-1 order stays for a status-17 one.
TEST(PopupRights, EveryEntryIsSetForEveryOrder) {
    const PopupVisibility first = popupRights(order("1", "2"), allRights(false), kToday);
    // Status 17 gets the entries of status 2, and the card approval takes ItemCancel out of them.
    const PopupVisibility second = popupRights(order("17", "2", "4"), allRights(false), kToday);
    EXPECT_TRUE(first.items[ItemRefuse]);
    EXPECT_FALSE(second.items[ItemRefuse]);
    EXPECT_FALSE(second.items[ItemCancel]);
    EXPECT_TRUE(second.items[ItemPickup]);
}

TEST(PopupRights, RightsAndTheBusinessDay) {
    PopupUser user = allRights(false);
    // Without this right the customer text and the rider message go, while the history and the
    // cash transfer do not depend on it.
    user.messageRight = false;
    PopupVisibility v = popupRights(order("2", "2"), user, kToday);
    EXPECT_FALSE(v.items[ItemCustomerSms]);
    EXPECT_FALSE(v.items[ItemRiderMessage]);
    EXPECT_TRUE(v.items[ItemHistory]);
    EXPECT_TRUE(v.cashMove);

    // Accepted at 08:30 and seen at 09:30: yesterday's business day keeps the tail alone.
    PopupOrder early = order("2", "2");
    // The default 11:00 lies in the business day of the 15th, but 08:30 on the same date still in
    // that of the 14th. So the order is an old one for kToday and a current one again when the day
    // before is passed in.
    early.acceptTime = QStringLiteral("2026-12-15 08:30:00");
    v = popupRights(early, allRights(false), kToday);
    EXPECT_EQ(shown(v.items), names(TAIL));
    EXPECT_FALSE(v.cashMove);
    // Day and rights narrow the list together: of the four entries in TAIL, N14 and
    // PopupWorkerMessage also need the message right.
    v = popupRights(early, user, kToday);
    EXPECT_EQ(shown(v.items), names("N12 N17"));
    // The same order seen at 08:45 is today's.
    EXPECT_TRUE(popupRights(early, allRights(false), kToday.addDays(-1)).cashMove);

    PopupOrder done = order("3", "2");
    // Status 3 alone does not allow a rating; the order must have a rider too.
    EXPECT_FALSE(popupRights(done, allRights(false), kToday).rating);
    done.riderCode = QStringLiteral("W0101");
    EXPECT_TRUE(popupRights(done, allRights(false), kToday).rating);
    user = allRights(false);
    // The rider is still set, so the missing right alone decides here.
    user.ratingRight = false;
    user.excelRight = false;
    EXPECT_FALSE(popupRights(done, user, kToday).rating);
    EXPECT_FALSE(popupRights(done, user, kToday).excel);
    EXPECT_FALSE(popupRights(order("2", "2"), allRights(false), kToday).rating);
}

TEST(PopupRights, MessageEntriesFollowTheOrdersParties) {
    PopupOrder o = order("2", "2");
    // An order without party codes offers none of the three messages.
    PopupVisibility v = popupRights(o, allRights(false), kToday);
    EXPECT_FALSE(v.ordBranchMessage || v.perfBranchMessage || v.storeMessage);
    // These two codes open the messages to the ordering branch and to the store, but not the one
    // to the performing branch. A store user is not offered the store's message even then.
    o.ordStCode = QStringLiteral("20001");
    o.perfStCode = QStringLiteral("3000001");
    v = popupRights(o, allRights(false), kToday);
    EXPECT_TRUE(v.ordBranchMessage);
    EXPECT_FALSE(v.perfBranchMessage);
    EXPECT_TRUE(v.storeMessage);
    EXPECT_FALSE(popupRights(o, allRights(true), kToday).storeMessage);
}

// Dashes and blanks do not count, so " - " is refused like an empty number. A number masked with
// asterisks gets a text of its own. A 010 number two digits short and a 0505 number are both
// refused as not being mobile phones. The comparison with the representative number goes by the
// digits, so it finds a match whether or not one side is written with dashes.
TEST(CustomerSms, NumbersAndRefusals) {
    const struct {
        const char* customer;
        const char* representative;
        const char* refusal;
    } cases[] = {
        {"", "02-555-0100", "고객 연락처가 없습니다."},
        {" - ", "02-555-0100", "고객 연락처가 없습니다."},
        {"010-****-5678", "02-555-0100", "타사콜이어서 문자를 보낼 수 없습니다."},
        {"02-555-1234", "02-555-0100", "고객번호가 핸드폰이 아닙니다.\r\n문자메세지를 보낼수 없습니다."},
        {"010-123-456", "02-555-0100", "고객번호가 핸드폰이 아닙니다.\r\n문자메세지를 보낼수 없습니다."},
        {"010-1234-5678", "01012345678", "고객번호가 가맹점 번호이거나, 대표번호와 동일합니다."},
        {"010-1234-5678", "010-1234-5678", "고객번호가 가맹점 번호이거나, 대표번호와 동일합니다."},
        {"010-1234-5678", "02-555-0100", ""},
        {"0505-1234-5678", "02-555-0100", "고객번호가 핸드폰이 아닙니다.\r\n문자메세지를 보낼수 없습니다."},
    };
    for (const auto& c : cases) {
        TORDERINFO o;
        o.CustomerNo = QString::fromUtf8(c.customer);
        o.RepresentativeNo = QString::fromUtf8(c.representative);
        EXPECT_EQ(customerSmsNumbers(o).refusal, QString::fromUtf8(c.refusal)) << c.customer;
    }
    // An accepted pair goes out as bare digits, the customer as receiver and the representative
    // number as sender.
    TORDERINFO o;
    o.CustomerNo = QStringLiteral("010-1234-5678");
    o.RepresentativeNo = QStringLiteral("02-555-0100");
    EXPECT_EQ(customerSmsNumbers(o).receiver, QStringLiteral("01012345678"));
    EXPECT_EQ(customerSmsNumbers(o).sender, QStringLiteral("025550100"));
}

namespace {

// The parties have different codes and names, so the text that offered() builds shows which field
// each side of a transfer came from. The kind decides which of them take part.
TORDERINFO parties(const char* kind) {
    TORDERINFO o;
    o.ServiceKind = QString::fromLatin1(kind);
    o.OrdStCode = QStringLiteral("20001");
    o.OrdBrName = QStringLiteral("강남지사");
    o.PerfBrCode = QStringLiteral("20002");
    o.PerfBrName = QStringLiteral("서초지사");
    o.PerfStCode = QStringLiteral("3000002");
    o.PerfStName = QStringLiteral("서초 분식");
    o.AgencyCode = QStringLiteral("3000001");
    o.OrdStName = QStringLiteral("강남 한식당");
    o.RiderCode = QStringLiteral("W0101");
    o.RiderName = QStringLiteral("김민준");
    o.RiderBrCode = QStringLiteral("20003");
    o.RiderBrName = QStringLiteral("송파지사");
    return o;
}

// Level and kind give the candidate rows, and cashMoveAllowed then drops those that the user's
// right does not cover. The rows keep their order, which the comparison checks as well.
QStringList offered(int level, const TORDERINFO& o, bool storeCashRight) {
    QStringList rows;
    for (const CashMoveRow& r : cashMoveCandidates(level, o))
        if (cashMoveAllowed(r, storeCashRight))
            rows.append(r.senderName + QStringLiteral("→") + r.receiverName + QLatin1Char(' ') +
                        QString::number(r.kind));
    return rows;
}

} // namespace

TEST(CashMoves, RowsByLevelKindAndRight) {
    // Levels 30, 31, 42 and 71 send from 강남지사, and 20 to 22 send from a store. For the first
    // group, kind 1 pays the performing branch and store, kind 2 the ordering store and the rider,
    // kind 3 the rider's branch and the rider, and kind 4 the parties of kind 1 plus the rider. A
    // store has no transfer for kind 3, and level 10 or kind 5 gives none.
    const struct {
        int level;
        const char* kind;
        // The store levels depend on this right: level 20 with kind 1 offers two rows with it and
        // none without. Levels 30, 42 and 71 offer theirs without it.
        bool right;
        QStringList rows;
    } cases[] = {
        {30, "1", false, {"강남지사→서초지사 7", "강남지사→서초 분식 6"}},
        {42, "2", false, {"강남지사→강남 한식당 3", "강남지사→김민준 4"}},
        {71, "3", false, {"강남지사→송파지사 5", "강남지사→김민준 4"}},
        {31, "4", true, {"강남지사→서초지사 7", "강남지사→서초 분식 6", "강남지사→김민준 4"}},
        {20, "1", true, {"서초 분식→강남지사 8", "서초 분식→서초지사 10"}},
        {20, "1", false, {}},
        {21, "2", true, {"강남 한식당→강남지사 1", "강남 한식당→김민준 2"}},
        {21, "2", false, {}},
        {22, "4", true, {"서초 분식→강남지사 8", "서초 분식→서초지사 10", "서초 분식→김민준 9"}},
        {22, "3", true, {}},
        {10, "2", true, {}},
        {30, "5", true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(offered(c.level, parties(c.kind), c.right), c.rows) << c.level << "/" << c.kind;

    // A party without a code is no party.
    TORDERINFO noRider = parties("2");
    // Blanks count as no code. The rider's name is still set, so the code decides: the rider's row
    // 4 goes and the store's row 3 stays.
    noRider.RiderCode = QStringLiteral("  ");
    EXPECT_EQ(offered(30, noRider, true), QStringList{QStringLiteral("강남지사→강남 한식당 3")});
}

// Each builder either fills the message fields or returns a refusal text. The order below is
// complete, and each refusal is brought about by clearing a single further field on a copy.
TEST(OrderMessages, FieldsAndRefusals) {
    TORDERINFO o = parties("2");
    o.OrderNo = QStringLiteral("9001001");
    o.SeqNo = QStringLiteral("3");
    o.DailySerial = QStringLiteral("12");
    o.CallCenterCode = QStringLiteral("C001");
    o.OrdHdCode = QStringLiteral("10001");
    o.PerfHdCode = QStringLiteral("10001");

    OrderMessageFields f = riderMessageFields(o);
    EXPECT_TRUE(f.refusal.isEmpty());
    // orderSeq is SeqNo (3) and orderSerial is DailySerial (12); the different values keep a swap
    // of the two from passing. The sender is the call center's code.
    EXPECT_EQ(QStringList({f.mode, f.orderNo, f.riderCode, f.orderSeq, f.orderSerial, f.senderCode}),
              QStringList({"1", "9001001", "W0101", "3", "12", "C001"}));
    TORDERINFO noRider = o;
    noRider.RiderCode.clear();
    EXPECT_EQ(riderMessageFields(noRider).refusal, QStringLiteral("지정된 기사가 없어 문자를 보낼 수 없습니다."));
    // Order number and rider are now both missing, and the refusal speaks of the order number, so
    // that is checked first. A blank counts as missing.
    noRider.OrderNo = QStringLiteral(" ");
    EXPECT_EQ(riderMessageFields(noRider).refusal, QStringLiteral("선택된 주문번호가 없어 문자를 보낼 수 없습니다."));

    // Mode 4 writes to the performing branch, 20002. The store field is filled with S000000 rather
    // than left empty, and without a branch code from the caller the sender is B0000.
    f = branchMessageFields(o, 4, QString());
    EXPECT_EQ(QStringList({f.mode, f.targetKind, f.hdCode, f.brCode, f.stCode, f.senderCode}),
              QStringList({"4", "2", "10001", "20002", "S000000", "B0000"}));
    // Mode 3 turns to the ordering branch, whose code is held in OrdStCode. The code given by the
    // caller now replaces B0000 as sender.
    f = branchMessageFields(o, 3, QStringLiteral("20001"));
    EXPECT_EQ(QStringList({f.mode, f.brCode, f.senderCode}), QStringList({"3", "20001", "20001"}));
    TORDERINFO noHd = o;
    // Mode 4 needs the performing side's code. OrdHdCode is still set but does not take its place.
    noHd.PerfHdCode.clear();
    EXPECT_EQ(branchMessageFields(noHd, 4, QString()).refusal, QStringLiteral("총판 정보가 없어 문자를 보낼 수 없습니다."));

    // The ordering store is preferred: AgencyCode 3000001 goes together with the branch in
    // OrdStCode, 20001.
    f = storeMessageFields(o, QString());
    EXPECT_EQ(QStringList({f.mode, f.targetKind, f.hdCode, f.brCode, f.stCode}),
              QStringList({"2", "3", "10001", "20001", "3000001"}));
    TORDERINFO performing = o;
    // Without an AgencyCode the performing store is addressed, and the branch has to change along
    // with it, from 20001 to 20002.
    performing.AgencyCode.clear();
    f = storeMessageFields(performing, QString());
    EXPECT_EQ(QStringList({f.brCode, f.stCode}), QStringList({"20002", "3000002"}));
    // With neither store known there is nobody left to write to, so the message is refused.
    performing.PerfStCode.clear();
    EXPECT_EQ(storeMessageFields(performing, QString()).refusal,
              QStringLiteral("총판디 선택되지 않아 문자를 보낼 수 없습니다."));
}
