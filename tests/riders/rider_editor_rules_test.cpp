// The rider editor's rules without a window: the save's checks, work hours, status items,
// the leaving date, the money block and the rating text.
#include "riders/rider_editor_rules.h"

#include <gtest/gtest.h>

namespace {

// Filled by position: handset, distributor, branch, name, contact. It passes the checks as it
// stands, so a refusal in a case below comes from what that case changed.
const RiderSaveInput kGood{QStringLiteral("010-1234-5678"), QStringLiteral("10001"), QStringLiteral("20001"),
                           QStringLiteral("홍길동"), QStringLiteral("02-555-0100")};

// A refusal is the text to show, nullopt lets the save go on. The length limits count digits
// alone: "0101-2345-6789-012" has 18 characters but 4+4+4+3 = 15 digits and passes. A handset of
// blanks and dashes counts as empty.
TEST(RiderEditorRules, SaveChecksStopAtTheFirstFailureInTheirOrder) {
    const auto with = [](auto change) {
        RiderSaveInput in = kGood;
        change(in);
        return in;
    };
    const struct {
        const char* name;
        RiderSaveInput input;
        std::optional<QString> refusal;
    } cases[] = {
        {"all filled", kGood, std::nullopt},
        {"handset of 15 digits with dashes", with([](auto& i) { i.handset = QStringLiteral("0101-2345-6789-012"); }),
         std::nullopt},
        {"handset empty", with([](auto& i) { i.handset = QStringLiteral(" - "); }),
         QStringLiteral("단말기 번호는 반드시 입력해야 합니다.\r\n")},
        {"handset of 16 digits", with([](auto& i) { i.handset = QStringLiteral("0101-2345-6789-0123"); }),
         QStringLiteral("단말기 번호는 - 부호를 제외하고 15자리까지 입력됩니다.")},
        {"no distributor", with([](auto& i) { i.hdCode.clear(); }), QStringLiteral("총판은 반드시 선택해야 합니다.\r\n")},
        {"no branch, no name", with([](auto& i) {
             // Two fields fail at once and the branch text is expected, which pins the branch
             // check before the name check.
             i.brCode.clear();
             i.name.clear();
         }),
         QStringLiteral("지사는 반드시 선택해야 합니다.\r\n")},
        {"name of blanks", with([](auto& i) { i.name = QStringLiteral("  "); }),
         QStringLiteral("기사명은 반드시 입력해야 합니다.\r\n")},
        {"contact of 15 digits", with([](auto& i) { i.tel = QStringLiteral("02-5550-1000-12345"); }), std::nullopt},
        {"contact of 16 digits", with([](auto& i) { i.tel = QStringLiteral("02-5550-1000-123456"); }),
         QStringLiteral("연락처는 - 부호를 제외하고 15자리까지 입력됩니다.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(riderSaveRefusal(c.input), c.refusal);
    }
}

// The closing hour goes out with minutes 59, so 09 to 18 becomes "0900" + "1859". Coming back, the
// minutes are ignored, and a missing or unreadable hour falls back on its own: "0900" gives 9 and
// 23.
TEST(RiderEditorRules, WorkHoursGoOutAsHoursAndComeBackAsPositions) {
    EXPECT_EQ(riderWorkHours(QStringLiteral("00시"), QStringLiteral("23시")), QStringLiteral("00002359"));
    EXPECT_EQ(riderWorkHours(QStringLiteral("09시"), QStringLiteral("18시")), QStringLiteral("09001859"));
    const struct {
        const char* hours;
        int from;
        int to;
    } cases[] = {{"09001800", 9, 18}, {"0900", 9, 23}, {"", 0, 23}, {"x9001a00", 0, 23}, {"2", 0, 23}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        EXPECT_EQ(riderWorkFromIndex(QString::fromUtf8(c.hours)), c.from);
        EXPECT_EQ(riderWorkToIndex(QString::fromUtf8(c.hours)), c.to);
    }
}

// Codes 10, 30 and 40 share item 1, so an item cannot be turned back into one code. Blanks around
// a code are dropped, but a blank code is nullopt and not item 0.
TEST(RiderEditorRules, StatusCodesSelectTheirItemAndOthersNone) {
    const struct {
        const char* code;
        std::optional<int> item;
    } cases[] = {{"0", 0},  {" 0 ", 0},          {"10", 1},           {"30", 1},
                 {"40", 1}, {"50", 2},           {"7", std::nullopt}, {"20", std::nullopt},
                 {"", std::nullopt}, {" ", std::nullopt}, {"x", std::nullopt}, {"1O", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(riderStatusItem(QString::fromUtf8(c.code)), c.item);
    }
}

TEST(RiderEditorRules, LeavingDateMustBeARealDay) {
    EXPECT_EQ(riderValidDate8(QStringLiteral("20140228")), QStringLiteral("20140228"));
    EXPECT_EQ(riderValidDate8(QStringLiteral("20160229")), QStringLiteral("20160229"));
    // Eight characters are not enough: "2014-2-1" has eight and is refused. 2014 has no 29
    // February, while 2016 does.
    for (const char* bad : {"20140229", "20141301", "2014021", "2014-2-1", "abcdefgh", ""})
        EXPECT_FALSE(riderValidDate8(QString::fromUtf8(bad))) << bad;
}

// The editor sends these items joined by commas, so a comma left inside an amount or the holder
// would shift the items behind it. With the last argument true the bank code, account and holder
// go empty but keep their places.
TEST(RiderEditorRules, MoneyBlockDropsTheBankItemsWithoutABankAndCommasFromTheHolder) {
    EXPECT_EQ(riderMoneyItems(QStringLiteral("150,000"), QStringLiteral("004"), QStringLiteral("123-45-678"),
                              QStringLiteral("홍,길동"), QStringLiteral(" 1,000 "), false),
              (QStringList{QStringLiteral("150000"), QStringLiteral("004"), QStringLiteral("12345678"),
                           QStringLiteral("홍길동"), QStringLiteral("1000")}));
    EXPECT_EQ(riderMoneyItems(QStringLiteral("150000"), QStringLiteral("004"), QStringLiteral("123"),
                              QStringLiteral("홍길동"), QStringLiteral("0"), true),
              (QStringList{QStringLiteral("150000"), QString(), QString(), QString(), QStringLiteral("0")}));
}

// 3.25 is exact in binary, a true half, and goes to the even digit 2. An empty average reads as
// zero.
TEST(RiderEditorRules, RatingRoundsHalvesToEven) {
    const struct {
        const char* average;
        const char* shown;
    } cases[] = {{"3.25", "3.2"}, {"4", "4.0"}, {"", "0.0"}, {"2.96", "3.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(riderRatingText(QString::fromUtf8(c.average)), QString::fromUtf8(c.shown)) << c.average;
}

} // namespace
