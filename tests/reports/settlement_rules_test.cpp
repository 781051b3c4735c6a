/*
 * Pins down the date, amount and refusal rules of settlement by calling them directly, with no
 * window and no link. A check returns a refusal that counts as false and has an empty text when
 * the input passes, so the tests read either its truth value or its text. The dates of a detail
 * opened now depend on a FixedClock, while the withdrawal rules take the hour as an argument. Some
 * withdrawal inputs break two rules at once, which fixes the order of the checks.
 */
#include "reports/settlement_rules.h"

#include "core/session/clock.h"
#include "tests/support/fixed_clock.h"

#include <gtest/gtest.h>

namespace {

// The business day turns at 09:00. On 1 February 08:59:59 still belongs to 31 January, and the end
// of the range is the day after its start, even across a month.
TEST(SettlementRules, DetailWithoutRowOpensOnTheBusinessDay) {
    const struct {
        QTime at;
        const char* from;
        const char* to;
    } cases[] = {
        {QTime(8, 30), "2014-01-31", "2014-02-01"},
        {QTime(8, 59, 59), "2014-01-31", "2014-02-01"},
        {QTime(9, 0), "2014-02-01", "2014-02-02"},
    };
    for (const auto& c : cases) {
        FixedClock clock(QDateTime(QDate(2014, 2, 1), c.at));
        const settle::DetailDates d = settle::detailDatesNow();
        EXPECT_EQ(d.from, c.from) << c.at.toString().toStdString();
        EXPECT_EQ(d.to, c.to);
    }
}

TEST(SettlementRules, DetailFromARow) {
    // The result is optional: a monthly or empty date gives no value, so a caller must test it
    // before reading from and to.
    const auto daily = settle::detailDates("2014-02-28");
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->from, "2014-02-28");
    EXPECT_EQ(daily->to, "2014-03-01");
    EXPECT_FALSE(settle::detailDates("2014-02"));   // a monthly row
    EXPECT_FALSE(settle::detailDates(""));
}

TEST(SettlementRules, SearchRanges) {
    EXPECT_FALSE(settle::checkDayRange("2014-01-09", "2014-01-01"));   // from after to is sent
    // Dates with and without dashes are both accepted, even mixed in one pair.
    EXPECT_FALSE(settle::checkDayRange("20140228", "2014-12-31"));
    for (const char* bad : {"2014-02-30", "2014-1-1", "", "abcd-01-01", "2014-13-01"})
        EXPECT_EQ(settle::checkDayRange(bad, "2014-01-01").text, "조회일이 잘못되었습니다.") << bad;
    EXPECT_FALSE(settle::checkMonthRange("2014", "01", "2013", "12"));
    const settle::Refusal emptyYear = settle::checkMonthRange("2014", "01", "", "12");
    EXPECT_EQ(emptyYear.text, "조회월이 잘못되었습니다.");
    EXPECT_EQ(emptyYear.category, "QMLXI");
}

// Two dates seven days apart pass (1 to 8 January) and eight are refused. A reversed pair is
// refused here, unlike in the searches, and with another text than a day that does not exist.
TEST(SettlementRules, DetailDateChecksInOrder) {
    const struct {
        const char* from;
        const char* to;
        const char* text;
    } cases[] = {
        {"2014-01-01", "2014-01-08", ""},
        {"2014-01-01", "2014-01-01", ""},
        {"2014-01-01", "2014-01-09", "상세조회는 기간은 최대 7일 입니다."},
        {"2014-01-02", "2014-01-01", "캐쉬상세정보 조회일이 잘못되었습니다."},
        {"2014-02-30", "2014-03-01", "조회일이 잘못되었습니다."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settle::checkDetailDates(c.from, c.to).text, QString::fromUtf8(c.text)) << c.from << " " << c.to;
}

TEST(SettlementRules, WithdrawalPause) {
    // The pause crosses midnight: 23:00:00 is inside it and 01:00:00 is already outside.
    const struct {
        QTime at;
        bool paused;
    } cases[] = {{QTime(22, 59, 59), false}, {QTime(23, 0, 0), true}, {QTime(0, 30, 0), true},
                 {QTime(0, 59, 59), true}, {QTime(1, 0, 0), false}, {QTime(12, 0, 0), false}};
    for (const auto& c : cases)
        EXPECT_EQ(settle::withdrawalPaused(c.at), c.paused) << c.at.toString().toStdString();
}

TEST(SettlementRules, AvailableAmount) {
    // Deduction is taken from cash unless the two add up to less than zero: -10000 and 5000 give
    // 0, not -15000. Text that is no number counts as 0, and 80000.6 rounds to 80001.
    const struct {
        const char* cash;
        const char* deduction;
        qint64 available;
    } cases[] = {{"50000", "70000", -20000}, {"-10000", "5000", 0}, {"100000.6", "20000", 80001},
                 {"x", "1000", -1000}, {"0", "0", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(settle::availableAmount(c.cash, c.deduction), c.available) << c.cash << " " << c.deduction;
}

TEST(SettlementRules, WithdrawalChecksInOrder) {
    // The amount must stay below the available sum, so 2001 is the least that lets 2,000 through.
    // The comma and the blanks around the account do no harm.
    const settle::WithdrawalInput good{QTime(12, 0), "2,000", 2001, " 110-123 ", "004", "H01"};
    const auto with = [&](auto change) {
        settle::WithdrawalInput in = good;
        change(in);
        return settle::checkWithdrawal(in).text;
    };
    EXPECT_EQ(settle::checkWithdrawal(good).text, "");
    // Both the hour and the amount are wrong here, and the hour is reported.
    EXPECT_EQ(with([](auto& in) { in.timeOfDay = QTime(23, 30); in.amountText = "1"; }),
              "23시00분부터 01시00분까지는\r\n은행 내부업무로 인해\r\n출금요청이 제한됩니다.");
    EXPECT_EQ(with([](auto& in) { in.amountText = "1,999"; }), "출금금액은 2000원 보다 같거나 커야합니다.");
    EXPECT_EQ(with([](auto& in) { in.amountText = "abc"; }), "출금금액은 2000원 보다 같거나 커야합니다.");
    EXPECT_EQ(with([](auto& in) { in.available = 2000; }), "출금금액은 출금가능금액보다 작아야합니다.");
    EXPECT_EQ(with([](auto& in) { in.amountText = "10000"; in.available = -20000; }),
              "출금금액은 출금가능금액보다 작아야합니다.");
    // An account of blanks counts as missing and is reported before the missing bank.
    EXPECT_EQ(with([](auto& in) { in.accountNumber = "  "; in.bankCode = ""; }), "출금계좌번호가 없습니다.");
    EXPECT_EQ(with([](auto& in) { in.bankCode = ""; in.distributorCode = ""; }), "출금계좌은행이 없습니다.");
    EXPECT_EQ(with([](auto& in) { in.distributorCode = ""; }), "총판코드를 찾지 못하였습니다.");
}

TEST(SettlementRules, BankNameByCode) {
    std::array<QString, 3> codes{"002", "004", ""};
    std::array<QString, 3> names{"산업은행", "국민은행", ""};
    EXPECT_EQ(settle::bankName("004", codes, names), "국민은행");
    EXPECT_EQ(settle::bankName("999", codes, names), "");
}

} // namespace
