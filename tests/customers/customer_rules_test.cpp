// The customer search's 19 values, the grid's columns of a reply row, the editor's address
// text and the save's checks and request, without a window.
#include "core/link/envelope.h"
#include "core/session/message_box.h"
#include "customers/customer_save.h"
#include "customers/customer_search.h"
#include "tests/support/request_text.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The names a filter carries are looked up here for their codes. 벨모르총판 has two branches, so its
// name alone does not settle the branch. No code equals those given by user(), so an expected
// value shows whether it came from this list or from the user.
const QList<CustomerBranchRow> kBranches = {
    {QStringLiteral("10001"), QStringLiteral("벨모르총판"), QStringLiteral("20001"), QStringLiteral("강남지사")},
    {QStringLiteral("10001"), QStringLiteral("벨모르총판"), QStringLiteral("20002"), QStringLiteral("서초지사")},
    {QStringLiteral("10002"), QStringLiteral("한빛총판"), QStringLiteral("20004"), QStringLiteral("분당지사")}};

// StoreLevel follows from the user type: a type starting with 2, such as "20", gets "1", others
// "0".
TUSER_INFO user(const QString& level) {
    TUSER_INFO u;
    u.UserId = QStringLiteral("tester");
    u.UserType = level;
    u.HdCode = QStringLiteral("10009");
    u.BrCode = QStringLiteral("20009");
    u.CallCenterCode = QStringLiteral("CC7");
    u.StoreLevel = level.startsWith(QLatin1Char('2')) ? QStringLiteral("1") : QStringLiteral("0");
    return u;
}

// The filter each case starts from: names found in kBranches, valid dates and ranges, and no check
// box set here. A case changes just what it is about, so a differing value points at that change.
CustomerSearchFilter branchFilter() {
    CustomerSearchFilter f;
    f.hdName = QStringLiteral("벨모르총판");
    f.brName = QStringLiteral("서초지사");
    f.useCountFrom = QStringLiteral("0");
    f.useCountTo = QStringLiteral("99999");
    f.mileageFrom = QStringLiteral("0");
    f.mileageTo = QStringLiteral("9999999");
    f.useFrom = f.firstFrom = QStringLiteral("2026-12-14");
    f.useTo = f.firstTo = QStringLiteral("2026-12-15");
    return f;
}

// One search: the user type, what it changes in branchFilter(), and the values to check. Values
// missing from the map are not compared, apart from their names having to be present.
struct SearchCase {
    const char* name;
    const char* level;
    std::function<void(CustomerSearchFilter&)> change;
    QMap<int, QString> expected;   // 1-based value number -> value
};

} // namespace

TEST(CustomerSearchValues, FollowTheFilterAndTheUserKind) {
    const QList<SearchCase> cases = {
        {"store user", "20",
         [](CustomerSearchFilter& f) {
             // A store user's search goes by store: the two branch codes stay empty, and so do
             // values 15 and 16 although the first period is checked. The upper mileage bound is
             // six nines here, not the filter's seven.
             f.storeCode = QStringLiteral("3000001");
             f.firstPeriod = true;
         },
         {{1, "2"}, {2, ""}, {3, ""}, {4, "3000001"}, {5, "tester"}, {15, ""}, {16, ""}, {17, "0"}, {18, "999999"},
          {19, "20,CC7,"}}},
        {"branch user, one branch", "30", [](CustomerSearchFilter&) {},
         {{1, "1"}, {2, "10001"}, {3, "20002"}, {4, ""}, {17, "0"}, {18, "9999999"}, {19, "30,CC7,"}}},
        {"전체 sends no branch", "40", [](CustomerSearchFilter& f) { f.brName = QStringLiteral("전체"); },
         {{2, "10001"}, {3, ""}}},
        {"unknown names fall back to the user's codes", "30",
         [](CustomerSearchFilter& f) {
             // Neither name is in kBranches, so values 2 and 3 take the user's own HdCode and
             // BrCode.
             f.hdName = QStringLiteral("없는총판");
             f.brName = QStringLiteral("없는지사");
         },
         {{2, "10009"}, {3, "20009"}}},
        {"pasted phone loses its dashes", "30",
         [](CustomerSearchFilter& f) {
             // With both phone and name filled the phone wins: value 6 is "1" for a phone and "2"
             // for a name, and value 7 carries the keyword. A phone of blanks counts as none,
             // while a name keeps its surrounding blanks.
             f.phone = QStringLiteral("010-1234");
             f.name = QStringLiteral("김");
         },
         {{6, "1"}, {7, "0101234"}}},
        {"name keyword", "30", [](CustomerSearchFilter& f) { f.name = QStringLiteral(" 이서연 "); },
         {{6, "2"}, {7, " 이서연 "}}},
        {"no keyword", "30", [](CustomerSearchFilter& f) { f.phone = QStringLiteral("  "); }, {{6, ""}, {7, ""}}},
        {"grade and kind", "30",
         [](CustomerSearchFilter& f) {
             // The list index becomes a two-digit code, 6 giving "06". Left at their defaults the
             // two differ: the grade sends nothing and the kind sends "00".
             f.gradeIndex = 6;
             f.kindIndex = 2;
         },
         {{8, "06"}, {9, "02"}}},
        {"grade 전체 and kind 전체", "30", [](CustomerSearchFilter&) {}, {{8, ""}, {9, "00"}}},
        {"periods checked", "30",
         [](CustomerSearchFilter& f) {
             // The two check boxes work apart: usePeriod fills values 10 and 11, firstPeriod 15
             // and 16. The dates lose their dashes; an unchecked period sends empty values
             // although the filter holds dates.
             f.usePeriod = true;
             f.firstPeriod = true;
         },
         {{10, "20261214"}, {11, "20261215"}, {15, "20261214"}, {16, "20261215"}}},
        {"periods unchecked", "30", [](CustomerSearchFilter&) {}, {{10, ""}, {11, ""}, {15, ""}, {16, ""}}},
        {"counts grouped and not numbers", "30",
         [](CustomerSearchFilter& f) {
             // Grouping commas are dropped, "1,234" giving "1234", and text that is no number
             // becomes "0" and does not stop the search.
             f.useCountFrom = QStringLiteral("1,234");
             f.useCountTo = QStringLiteral("abc");
             f.mileageFrom = QStringLiteral("x");
             f.mileageTo = QStringLiteral("5,000");
         },
         {{12, "1234"}, {13, "0"}, {17, "0"}, {18, "5000"}}},
        {"dormancy a year", "30",
         [](CustomerSearchFilter& f) {
             // The item is sent in months, so one year becomes "12".
             f.dormancy = true;
             f.dormancyItem = QStringLiteral("1년이상");
         },
         {{14, "12"}}},
        {"dormancy three months", "30",
         [](CustomerSearchFilter& f) {
             f.dormancy = true;
             f.dormancyItem = QStringLiteral("3개월이상");
         },
         {{14, "3"}}},
        {"dormancy on an empty item", "30",
         [](CustomerSearchFilter& f) {
             // A checked box with no item chosen sends an empty value, the same as an unchecked
             // box with an item.
             f.dormancy = true;
             f.dormancyItem = QString();
         },
         {{14, ""}}},
        {"dormancy unchecked", "30", [](CustomerSearchFilter& f) { f.dormancyItem = QStringLiteral("2개월이상"); },
         {{14, ""}}},
    };
    for (const SearchCase& c : cases) {
        // A fresh copy for each case, so changes do not carry over to the next one.
        CustomerSearchFilter f = branchFilter();
        c.change(f);
        const CustomerSearchValues v = customerSearchValues(f, user(QString::fromLatin1(c.level)), kBranches);
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(v.refusal.isEmpty());
        ASSERT_EQ(v.values.size(), 19);
        const QStringList inputs = customerSearchSchema().inputs;
        // Compared as sets, since the map's order is not that of the schema's inputs. It also
        // guards the loop below: value() gives an empty string for an unknown name, which would
        // pass where an empty value is expected.
        EXPECT_EQ(QSet<QString>(inputs.cbegin(), inputs.cend()), QSet<QString>(v.values.keyBegin(), v.values.keyEnd()))
            << "every value under its input's name";
        // Keys count from 1 and the inputs from 0, so value 19 is read from inputs.at(18).
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(v.values.value(customerSearchSchema().inputs.at(it.key() - 1)), it.value()) << "value " << it.key();
    }
}

TEST(CustomerSearchValues, AnInvalidCheckedPeriodStopsTheSearch) {
    CustomerSearchFilter f = branchFilter();
    f.firstPeriod = true;
    f.usePeriod = true;
    // Both periods are made invalid, by 30 February and by month 13. The refusal names the first
    // registration period, which shows that it is checked before the period of use.
    f.firstTo = QStringLiteral("2026-02-30");
    f.useFrom = QStringLiteral("2026-13-01");
    EXPECT_EQ(customerSearchValues(f, user(QStringLiteral("30")), kBranches).refusal,
              QStringLiteral("최초등록기간이 잘못되었습니다."));
    // With the first period unchecked its bad date no longer matters and the other refusal
    // appears.
    f.firstPeriod = false;
    const CustomerSearchValues v = customerSearchValues(f, user(QStringLiteral("30")), kBranches);
    EXPECT_EQ(v.refusal, QStringLiteral("이용기간이 잘못되었습니다."));
    // A refused search carries no values, so there is nothing half-built to send.
    EXPECT_TRUE(v.values.isEmpty());
    // Store users have no first-registration period to check.
    f.usePeriod = false;
    // The bad firstTo is still in the filter and the period is checked again, yet a store user is
    // not refused.
    f.firstPeriod = true;
    EXPECT_TRUE(customerSearchValues(f, user(QStringLiteral("20")), kBranches).refusal.isEmpty());
}

TEST(CustomerRows, GridColumnsAndTheEditorsAddress) {
    QStringList reply(customerSearchSchema().columns.size());
    // The row is made before the reply is filled, and the checks expect what is written
    // afterwards, so it must read through to this list and not hold a copy.
    const WireRow r(customerSearchSchema(), reply);
    reply[3] = QStringLiteral("01012345678");
    reply[6] = QStringLiteral("1234");
    reply[8] = QStringLiteral("200000");
    reply[11] = QStringLiteral("N");
    // Fills columns 17 to 24 with p1 to p8, so the expected texts below show where each address
    // part goes.
    for (int part = 0; part < 8; ++part)
        reply[17 + part] = QStringLiteral("p%1").arg(part + 1);
    // The second argument is the row number, which comes back as the first grid column.
    const QStringList grid = customerGridValues(r, 3);
    EXPECT_EQ(grid.at(0), QStringLiteral("3"));
    EXPECT_EQ(grid.at(2), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(grid.at(5), QStringLiteral("1,234"));
    EXPECT_EQ(grid.at(7), QStringLiteral("200,000"));
    // "N" shows as 거부 and "Y" as 수신; any other reply, such as "?", leaves the cell empty.
    EXPECT_EQ(grid.at(10), QStringLiteral("거부"));
    reply[11] = QStringLiteral("Y");
    EXPECT_EQ(customerGridValues(r, 1).at(10), QStringLiteral("수신"));
    reply[11] = QStringLiteral("?");
    EXPECT_EQ(customerGridValues(r, 1).at(10), QString());
    // The readable line puts parts 6 and 7 before the brackets, leaves out part 4 and ends with a
    // blank.
    EXPECT_EQ(customerAddressLine(r), QStringLiteral("p1 p2 p6 p7 (p3 p5, p8) "));
    // The parameter form keeps all eight parts in order, joined by the box-drawing bar │ and not
    // the ASCII one, so it can be split again for a save.
    EXPECT_EQ(customerAddressParam(r), QStringLiteral("p1│p2│p3│p4│p5│p6│p7│p8"));
}

namespace {

// A customer that passes the checks, with the number "0" that marks a registration. Its values are
// picked to show the conversions: blanks round the name and detail, dashes in the telephone, and &
// and < in the memo.
CustomerSaveInput newCustomer() {
    CustomerSaveInput in;
    in.customerNo = QStringLiteral("0");
    in.groupNo = QStringLiteral("0");
    in.hdCode = QStringLiteral("10001");
    in.brCode = QStringLiteral("20001");
    in.name = QStringLiteral(" 새고객 ");
    in.kindCode = QStringLiteral("01");
    in.gradeCode = QStringLiteral("03");
    in.userId = QStringLiteral("branch30");
    in.memo = QStringLiteral("A&B<C");
    in.riderMemo = QStringLiteral("벨");
    in.telephone = QStringLiteral("010-5555-1234");
    in.sms = QStringLiteral("Y");
    in.sex = QStringLiteral("M");
    in.ageBand = QStringLiteral("2");
    in.detail = QStringLiteral(" 3층 ");
    in.x = QStringLiteral("127.1");
    in.y = QStringLiteral("37.5");
    return in;
}

} // namespace

TEST(CustomerSave, ChecksComeInOrder) {
    struct Case {
        const char* name;
        std::function<void(CustomerSaveInput&)> change;
        bool mayRegister;
        bool mayModify;
        // The expected message and box kind; both are empty when the save may go ahead.
        QString text;
        QString category;
    };
    const QList<Case> cases = {
        {"no customer number", [](CustomerSaveInput& in) { in.customerNo.clear(); }, true, true,
         QStringLiteral("고객번호 는(은)필수 입력항목입니다"), kBoxInfo},
        {"blank customer number, before the rights",
         [](CustomerSaveInput& in) {
             // Breaks several rules at once: the number is blank, the telephone is missing and
             // both rights are denied. The message shows which check comes first. In the same way,
             // the next case shows that the right is checked before the telephone.
             in.customerNo = QStringLiteral("  ");
             in.telephone.clear();
         },
         false, false, QStringLiteral("고객번호 는(은)필수 입력항목입니다"), kBoxInfo},
        {"register without the right", [](CustomerSaveInput& in) { in.telephone.clear(); }, false, true,
         QStringLiteral("등록 권한이 없습니다."), kBoxInfo},
        {"modify without the right", [](CustomerSaveInput& in) { in.customerNo = QStringLiteral("101001"); }, true,
         false, QStringLiteral("수정 권한이 없습니다."), kBoxInfo},
        {"no branch", [](CustomerSaveInput& in) { in.brCode = QStringLiteral(" "); }, true, true,
         QStringLiteral("지사를 선택해야 합니다.\r\n"), kBoxError},
        {"store user without store",
         [](CustomerSaveInput& in) {
             // newCustomer() sets no store code. For a store user the store is required in place
             // of the branch, so the message asks for the store although the branch is empty too.
             in.storeUser = true;
             in.brCode.clear();
         },
         true, true, QStringLiteral("가맹점을 선택해야 합니다.\r\n"), kBoxError},
        {"no telephone", [](CustomerSaveInput& in) { in.telephone = QStringLiteral(" - "); }, true, true,
         QStringLiteral("고객전화번호를 입력해야 합니다.\r\n"), kBoxError},
        {"16 digits", [](CustomerSaveInput& in) { in.telephone = QStringLiteral("0101234567890123"); }, true, true,
         QStringLiteral("고객전화번호는 - 부호를 제외하고 15자리까지 입력됩니다."), kBoxError},
        {"15 digits with dashes", [](CustomerSaveInput& in) { in.telephone = QStringLiteral("010-1234-5678-901"); },
         true, true, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerSaveInput in = newCustomer();
        c.change(in);
        // The right that counts depends on the customer number: "0" needs mayRegister, another
        // number such as "101001" needs mayModify.
        const CustomerSaveRefusal r = customerSaveRefusal(in, c.mayRegister, c.mayModify);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.category, c.category);
    }
}

TEST(CustomerSave, RegisterWithoutAddressSendsNineFieldsAndTheMemoEscapedOnce) {
    const ProcCall call = customerSaveCall(newCustomer());
    const QString request = call.requestText();
    EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0601_V_20130923"));
    EXPECT_EQ(placeholdersOf(request), 31);
    // The envelope escapes the memo's own escapes again.
    EXPECT_TRUE(request.contains(QStringLiteral("A&amp;amp;B&amp;lt;C")));
    const QStringList v = requestValues(request);
    ASSERT_EQ(v.size(), 28);   // 27 fields, each closed by the separator
    EXPECT_EQ(v.mid(0, 7), (QStringList{"10001", "20001", "새고객", "01", "03", "branch30", ""}));
    // Reading the values back undoes the envelope's layer and leaves the memo's own: & became
    // &amp;, then &amp;amp; in the request text.
    EXPECT_EQ(v.at(7), QStringLiteral("A&amp;B&lt;C"));
    // The telephone is sent without its dashes; the rider memo closes this group.
    EXPECT_EQ(v.mid(8, 8), (QStringList{"01055551234", "Y", "M", "2", "1", "", "", "벨"}));
    // Without an address its eight parts are still sent as empty fields, so the detail keeps its
    // place at 24 and the coordinates follow it.
    EXPECT_EQ(v.mid(16, 8), QStringList(8, QString()));
    EXPECT_EQ(v.mid(24, 3), (QStringList{"3층", "127.1", "37.5"}));
}

TEST(CustomerSave, ModifyAndStoreUserLayout) {
    CustomerSaveInput in = newCustomer();
    // A number other than "0" makes the save a modification, which calls another procedure with
    // another field order.
    in.customerNo = QStringLiteral("301005");
    in.groupNo = QStringLiteral(" 1 ");
    in.storeUser = true;
    in.hdCode.clear();
    in.brCode.clear();
    in.stCode = QStringLiteral("3000001");
    // The doubled bar is an empty fourth part. It must keep its place, or the parts after it would
    // each move one field forward.
    in.addressParam = QStringLiteral("서울특별시│강남구│역삼동││123-4│테헤란로│12│역삼빌딩");
    const QStringList v = requestValues(customerSaveCall(in).requestText());
    EXPECT_EQ(procOf(customerSaveCall(in).requestText()), QStringLiteral("SP_CSC_0603_V_20130923"));
    ASSERT_EQ(v.size(), 28);
    // The customer number leads, the two emptied codes hold positions 1 and 2, and the group
    // number has lost its blanks.
    EXPECT_EQ(v.mid(0, 7), (QStringList{"301005", "", "", "1", "새고객", "01", "03"}));
    // Here the rider memo is field 14 and the user id field 15; in a registration they are fields
    // 15 and 5.
    EXPECT_EQ(v.mid(12, 4), (QStringList{"2", "3000001", "벨", "branch30"}));
    EXPECT_EQ(v.mid(16, 9), (QStringList{"서울특별시", "강남구", "역삼동", "", "123-4", "테헤란로", "12", "역삼빌딩", "3층"}));
}
