// The customer lookup's choices made without windows: which branches a call belongs to by
// service kind and dialled number, which stores a delivery-agency caller is, and what a
// lookup reply row says.
#include "orders/reception/customer_lookup.h"

#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>

namespace {

// Three branches; 강남 answers order agency on two numbers, 서초 on one, and 서초 and 송파
// take quick-service calls; a store of 송파 takes deliveries on a number of its own.
class CallBranches : public ::testing::Test {
protected:
    // The branch, store and telephone tables are filled through free functions and do not belong
    // to the fixture, so they are emptied first. A row left in them could add a branch to the
    // expected lists or change their order.
    void SetUp() override {
        ClearBranchTable();
        ClearBranchTelTable();
        ClearStoreTables();
        ClearStoreTelTables();
        QStringList store = fake_rows::store(QStringLiteral("S31"), QStringLiteral("송파 가게"), false, true);
        // Column 0 of the row holds the branch code. Overwriting it moves the store to B3, and the
        // other columns stay as the helper made them.
        store[0] = QStringLiteral("B3");
        AddStoreRow(store, false);
        ASSERT_TRUE(AddStoreTelRow({QStringLiteral("T"), QStringLiteral("S31"), QStringLiteral("02-1555-7777"),
                                    QStringLiteral("02")}));
        for (const auto& [code, name] : {std::pair{"B1", "강남지사"}, {"B2", "서초지사"}, {"B3", "송파지사"}})
            ASSERT_TRUE(AddBranchRow(fake_rows::branch(QString::fromUtf8(code), QString::fromUtf8(name), "01")));
        // B2 comes before B1 here but after it in the branch table, so the expected order B2, B1
        // shows that the list follows the telephone rows. B1 has two rows of kind 01 and is still
        // listed once.
        addTel("B2", "0215550002", "01");
        addTel("B1", "0215550001", "01");
        addTel("B1", "0215550011", "01");
        addTel("B2", "02-1555-0302", "3");   // a table that keeps dashes and drops the kind's zero
        addTel("B3", "0215550303", "03");
        addTel("B9", "0215550909", "01");   // a branch the branch table does not know
    }
    // ASSERT_TRUE needs a void function. When it fails it returns from addTel alone: SetUp goes on
    // with the next row, and the test is marked as failed.
    static void addTel(const char* branch, const char* tel, const char* kind) {
        ASSERT_TRUE(AddBranchTelRow({QString::fromUtf8(branch), QString::fromUtf8(tel), QString::fromUtf8(kind)}));
    }

    ProgramStateGuard guard;
};

// The two services use the dialled number differently. Order agency narrows the list to the branch
// that has the number and otherwise falls back to the whole kind-01 list. Quick service keeps its
// whole kind-03 list, and the number just moves the selection.
TEST_F(CallBranches, ChosenByServiceKindAndDialledNumber) {
    struct Case {
        const char* what;
        bool quick;
        QString dialled;
        QStringList codes;
        // An index into codes, or -1 for no selection. A quick-service call to 0215550303 belongs
        // to B3, the second of B2, B3, so it is 1.
        int selected;
    };
    const Case cases[] = {
        {"order agency, a number of the branch", false, "02-1555-0001", {"B1"}, 0},
        {"order agency, the branch's second number", false, "0215550011", {"B1"}, 0},
        {"order agency, an unknown number: every kind-01 branch, once, in table order", false, "0299999999",
         {"B2", "B1"}, 0},
        {"order agency without a dialled number", false, "", {"B2", "B1"}, 0},
        {"order agency, a number of an unknown branch", false, "0215550909", {"B2", "B1"}, 0},
        {"quick service, the dialled branch is selected", true, "0215550303", {"B2", "B3"}, 1},
        {"quick service, a number kept with dashes", true, "0215550302", {"B2", "B3"}, 0},
        {"quick service, a kind-01 number selects nothing", true, "0215550001", {"B2", "B3"}, -1},
        {"quick service without a dialled number selects nothing", true, "", {"B2", "B3"}, -1},
        {"quick service, a store's number (a delivery ring changed to 퀵) selects nothing", true, "0215557777",
         {"B2", "B3"}, -1},
    };
    for (const Case& c : cases) {
        const BranchChoice choice = chooseCallBranches(c.quick, c.dialled);
        EXPECT_EQ(choice.codes, c.codes) << c.what;
        EXPECT_EQ(choice.selected, c.selected) << c.what;
        // Names run parallel to codes. The sizes are asserted, not expected, because the next
        // check reads names.first() after testing just that codes is not empty.
        ASSERT_EQ(choice.names.size(), choice.codes.size()) << c.what;
        if (!choice.codes.isEmpty() && choice.codes.first() == QLatin1String("B1"))
            EXPECT_EQ(choice.names.first(), QStringLiteral("강남지사")) << c.what;
    }
}

// Two stores share a delivery-agency number; a third has a number that only contains it.
class CallerStoresTest : public ::testing::Test {
protected:
    // S03's number is the shared one with a 5 added at the end, so a match by prefix or by part
    // would bring S03 into the list for 0215551234.
    void SetUp() override {
        ClearStoreTables();
        ClearStoreTelTables();
        for (const char* code : {"S01", "S02", "S03"}) {
            QStringList row = fake_rows::store(QString::fromUtf8(code), QStringLiteral("가게") + code, true, true);
            AddStoreRow(row, false);
        }
        for (const auto& [store, tel] : {std::pair{"S01", "0215551234"}, {"S02", "0215551234"}, {"S03", "02155512345"}})
            ASSERT_TRUE(AddStoreTelRow({QStringLiteral("T"), QString::fromUtf8(store), QString::fromUtf8(tel),
                                        QStringLiteral("02")}));
    }
    // Reduced to the codes in the order found, so that one comparison covers which stores matched,
    // their order and that none is listed twice.
    static QStringList codes(const CallerStores& found) {
        QStringList out;
        for (const CallerStore& s : found.stores)
            out << s.stCode;
        return out;
    }

    ProgramStateGuard guard;
};

TEST_F(CallerStoresTest, EveryStoreOfTheExactNumberListedAndTheLastPickedSelected) {
    EXPECT_EQ(codes(matchCallerStores(QStringLiteral("0215551234"), QString())), (QStringList{"S01", "S02"}));
    EXPECT_EQ(matchCallerStores(QStringLiteral("0215551234"), QString()).selected, 0);
    // selected is a position in the matched list: S02 is the second of S01, S02, hence 1. Without
    // an earlier pick, or with one outside the list, it falls back to 0.
    EXPECT_EQ(matchCallerStores(QStringLiteral("0215551234"), QStringLiteral("S02")).selected, 1);
    EXPECT_EQ(matchCallerStores(QStringLiteral("0215551234"), QStringLiteral("S03")).selected, 0)
        << "a store picked earlier that this number does not name changes nothing";
    // This is the shared number without its last digit. Together with S03's longer number it pins
    // equality from both sides.
    EXPECT_TRUE(matchCallerStores(QStringLiteral("021555123"), QString()).stores.isEmpty())
        << "no part-number match";
    // S03 keeps its first number and gets a second row, so a store can be found by more than one
    // number. The stored form has dashes and the caller's has none, so the dashes must not count
    // in the comparison.
    ASSERT_TRUE(AddStoreTelRow({QStringLiteral("T"), QStringLiteral("S03"), QStringLiteral("031-555-0000"),
                                QStringLiteral("02")}));
    EXPECT_EQ(codes(matchCallerStores(QStringLiteral("0315550000"), QString())), QStringList{"S03"})
        << "a number the table keeps with dashes";
    const CallerStores one = matchCallerStores(QStringLiteral("0215551234"), QString());
    EXPECT_EQ(one.stores.first().brCode, QStringLiteral("20001"));
}

// Builds 31 columns, 0 to 30; those not set stay null strings. Column 2, the grade, is
// deliberately no number, and columns 5 and 6 carry the two counts.
Row replyRow(int completed, int cancelled) {
    Row row(31);
    row[0] = QStringLiteral("김민준");
    row[1] = QStringLiteral("02");
    row[2] = QStringLiteral("x");
    row[5] = QString::number(completed);
    row[6] = QString::number(cancelled);
    row[7] = QStringLiteral("12500");
    row[13] = QStringLiteral("101001");
    // Columns 15 to 22 become p1 to p8 (15 - 14 = 1, 22 - 14 = 8). The parts all differ, so a
    // swapped address part would show.
    for (int i = 15; i <= 22; ++i)
        row[i] = QStringLiteral("p%1").arg(i - 14);
    row[28] = QStringLiteral("01012345678");
    row[29] = QStringLiteral("Y");
    row[30] = QStringLiteral("kim");
    return row;
}

// A lookup reply row as it arrives, read by the lookup's schema.
CustomerFound readCustomerRow(const Row& row) {
    // The leading :: names the function under test and not this wrapper of the same name, which
    // takes a plain Row.
    return ::readCustomerRow(WireRow(procSchema(u"SP_CSC_0602_V_20140205"), row));
}

TEST(CustomerRow, CountsRateMileageMemberAndAddress) {
    const CustomerFound c = readCustomerRow(replyRow(3, 1));
    EXPECT_TRUE(c.registered);
    // The first figure is completed plus cancelled, 3 + 1 = 4, the second the completed ones. The
    // rate is cancelled over that sum: 1 / 4 = 25.0%.
    EXPECT_EQ(c.countsText(), QStringLiteral("4/3"));
    EXPECT_EQ(c.cancelRateText(), QStringLiteral("25.0%"));
    EXPECT_EQ(c.mileage, QStringLiteral("12,500"));
    EXPECT_EQ(c.gradeIndex, 2) << "a grade that is no number reads 3";
    EXPECT_EQ(c.ageIndex, 2);
    EXPECT_EQ(c.memberLabel, QStringLiteral("회원(ID:kim 추천인:***-****-5678)"));
    // The eight address parts split into three and five. front() ends with a separator, real()
    // does not.
    EXPECT_EQ(c.address.front(), QStringLiteral("p1│p2│p3│"));
    EXPECT_EQ(c.address.real(), QStringLiteral("p4│p5│p6│p7│p8"));

    // No orders means a sum of 0, which must not become a division by zero; the text is then 0%
    // without a decimal.
    EXPECT_EQ(readCustomerRow(replyRow(0, 0)).cancelRateText(), QStringLiteral("0%"));
    EXPECT_EQ(readCustomerRow(replyRow(2, 1)).cancelRateText(), QStringLiteral("33.3%"));

    // A single null column stands for a number without a customer. The reader has to cope with the
    // later columns being absent.
    const CustomerFound unknown = readCustomerRow(Row{QString()});
    EXPECT_FALSE(unknown.registered);
    EXPECT_EQ(unknown.memberLabel, QStringLiteral("비회원"));
}

TEST(CustomerSave, NewAndKnownCustomersSendTheirOwnValueOrderWithEscapedMemos) {
    CustomerRecord c;
    c.hdCode = QStringLiteral("10001");
    c.brCode = QStringLiteral("20001");
    c.name = QStringLiteral("홍길동");
    c.kind = QStringLiteral("01");
    c.grade = QStringLiteral("03");
    c.counsellorMemo = QStringLiteral("A&B <문>");
    // The │ separates the values of the call, so one inside a memo is dropped; kept, it would
    // shift the values after it. The characters & < > are escaped instead and survive.
    c.riderMemo = QStringLiteral("벨│X");
    c.telephone = QStringLiteral("01012345678");
    c.telephoneAsEntered = QStringLiteral("010-1234-5678");
    c.sms = QStringLiteral("Y");
    c.sex = QStringLiteral("F");
    c.ageIndex = QStringLiteral("3");
    c.serviceKind = QStringLiteral("1");
    c.userId = QStringLiteral("counsel10");
    const QString fresh = customerSaveCall(c).requestText();
    EXPECT_TRUE(fresh.contains(QStringLiteral("SP_CSC_0601_V_20130923_2(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")));
    // The value inside the envelope is escaped once more.
    EXPECT_TRUE(fresh.contains(XmlEscape(QStringLiteral("10001│20001│홍길동│01│03│counsel10│0│A&amp;B &lt;문&gt;│"
                                                         "01012345678│Y│F│3│1││010-1234-5678│벨X│"))))
        << fresh.toStdString();
    // The customer number alone turns the same record from the 0601 call into the 0603 call. The
    // number now leads, the user id moves from behind the grade to the end, and the telephone as
    // entered is no longer sent.
    c.custNo = QStringLiteral("90000001");
    const QString known = customerSaveCall(c).requestText();
    EXPECT_TRUE(known.contains(QStringLiteral("SP_CSC_0603_V_20130923_2(")));
    EXPECT_TRUE(known.contains(XmlEscape(QStringLiteral("90000001│10001│20001│0│홍길동│01│03│A&amp;B &lt;문&gt;│"
                                                         "01012345678│Y│F│3│1││벨X│counsel10│"))))
        << known.toStdString();
}

TEST(CustomerSave, RefusedInOrderForNoTelephoneNoStoreNoBranch) {
    CustomerRecord c;
    EXPECT_EQ(customerSaveRefusal(c, false), QStringLiteral("고객전화번호가 없습니다."));
    c.telephone = QStringLiteral("0101234");
    // Store and branch are both missing here. The flag asks for the store, which is then named
    // first; without the flag the branch is named. A telephone just has to be present: seven
    // digits pass.
    EXPECT_EQ(customerSaveRefusal(c, true), QStringLiteral("가맹점 정보가가 없습니다."));
    EXPECT_EQ(customerSaveRefusal(c, false), QStringLiteral("총판 또는 지사 정보가가 없습니다."));
    c.hdCode = QStringLiteral("10001");
    c.brCode = QStringLiteral("20001");
    EXPECT_TRUE(customerSaveRefusal(c, false).isEmpty());
    c.stCode = QStringLiteral("3000001");
    EXPECT_TRUE(customerSaveRefusal(c, true).isEmpty());
}

TEST(MileageCharge, ChecksInOrder) {
    EXPECT_TRUE(mileageChargeRefusal(QString(), QString(), QString()).startsWith(QStringLiteral("고객 일련번호가")));
    EXPECT_TRUE(mileageChargeRefusal(QStringLiteral("1"), QStringLiteral(" "), QString())
                    .startsWith(QStringLiteral("고객 전화번호가 없습니다")));
    // The two numbers must agree, which keeps a charge from going to a customer other than the one
    // looked up. A telephone of spaces, as above, counts as none.
    EXPECT_TRUE(mileageChargeRefusal(QStringLiteral("1"), QStringLiteral("0101111"), QStringLiteral("0102222"))
                    .contains(QStringLiteral("재조회")));
    EXPECT_TRUE(mileageChargeRefusal(QStringLiteral("1"), QStringLiteral("0101111"), QStringLiteral("0101111")).isEmpty());
}

TEST(Invite, StoreLevelsSendTheirStoreOthersTheirBranch) {
    // Level 21 counts as a store level, so the store's code goes out with kind 1. Dashes are taken
    // out of both numbers.
    const InviteRequest store = inviteRequest(QStringLiteral("02-555-0100"), QStringLiteral("010-1234-5678"),
                                              QStringLiteral("21"), QStringLiteral("S1"), QStringLiteral("B1"));
    EXPECT_EQ(store.sender, QStringLiteral("025550100"));
    EXPECT_EQ(store.target, QStringLiteral("01012345678"));
    EXPECT_EQ(store.code, QStringLiteral("S1"));
    EXPECT_EQ(store.kind, QStringLiteral("1"));
    const InviteRequest branch = inviteRequest(QStringLiteral("025550100"), QStringLiteral("0101234"),
                                               QStringLiteral("x"), QStringLiteral("S1"), QStringLiteral("B1"));
    EXPECT_EQ(branch.code, QStringLiteral("B1")) << "a level that is no number counts as 10";
    EXPECT_EQ(branch.kind, QStringLiteral("0"));
    EXPECT_TRUE(inviteCall(branch).requestText().contains(XmlEscape(QStringLiteral("025550100│1│0101234,│B1│0│12│"))));

    struct Case {
        InviteRequest invite;
        QString userType;
        QString refusal;
    };
    // The fields are sender, target, code and kind. A sender of 16 digits is refused like an empty
    // one. An empty refusal means the invitation may go.
    const Case cases[] = {
        {{"", "0101234", "B1", "0"}, "30", "사용자의 관리자 단말기 연락처가 잘못되었습니다."},
        {{"0123456789012345", "0101234", "B1", "0"}, "30", "사용자의 관리자 단말기 연락처가 잘못되었습니다."},
        {{"025550100", "", "B1", "0"}, "30",
         "보낼 대상의 연락처가 잘못되었습니다.\r\n보내는대상은 접수창의 발신번호 입니다."},
        {{"025550100", "0101234", "", "1"}, "20", "사용자의 가맹점 정보가 없습니다."},
        {{"025550100", "0101234", "", "0"}, "30", "사용자의 지사 정보가 없습니다."},
        {{"025550100", "0101234", "B1", "0"}, "30", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inviteRefusal(c.invite, c.userType), c.refusal) << c.refusal.toStdString();
}

QStringList mileageHistoryRecord(const Row& reply, int position) {
    return ::mileageHistoryRecord(WireRow(procSchema(u"SP_CSC_0605_GET_CUST_MILE_HIS"), reply), position);
}

TEST(MileageHistory, RecordsNumberedFromZeroWithAmountsAsNumbers) {
    const Row reply = {"1", "101001", "010", "적립", "-1500", "3,000", "", "메모", "2026-12-14 10:00:00"};
    // The record holds the position, then reply columns 3, 8, 4, 5 and 7. The amount -1500 keeps
    // its sign, while 3,000 has a grouping comma and does not convert.
    EXPECT_EQ(mileageHistoryRecord(reply, 0),
              (QStringList{"0", "적립", "2026-12-14 10:00:00", "-1500", "0", "메모"}))
        << "an amount that does not convert reads 0";
    // 1e300 and -9.3e18 lie outside 64 bits, 10000000000 outside 32 bits, and nan is no number.
    // They must read 0, not a wrapped value.
    for (const char* outOfRange : {"1e300", "-9.3e18", "nan", "10000000000"}) {
        const Row huge = {"1", "101001", "010", "적립", outOfRange, outOfRange, "", "메모", "2026-12-14 10:00:00"};
        EXPECT_EQ(mileageHistoryRecord(huge, 1).mid(3, 2), (QStringList{"0", "0"})) << outOfRange;
    }
}

TEST(TelephoneKeys, DigitsAndEditingControlsKept) {
    // The failure text prints the code with int(c), because control characters have no readable
    // form.
    for (char16_t c : {u'0', u'9', char16_t(3), char16_t(8), char16_t(10), char16_t(13), char16_t(22)})
        EXPECT_TRUE(telephoneCharKept(QChar(c))) << int(c);
    for (char16_t c : {u'a', u'-', u' ', u'가', char16_t(9), char16_t(27)})
        EXPECT_FALSE(telephoneCharKept(QChar(c))) << int(c);
}

} // namespace
