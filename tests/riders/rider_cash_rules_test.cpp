// Rider cash rules without windows: the amount's Enter rule, the history's period presets and
// the rows the history and the cash ledger page show.
#include "riders/rider_cash.h"

#include <gtest/gtest.h>

namespace {

TEST(RiderCashRules, EnterTakesSmallAmountsAsThousands) {
    // The limit is 1000: 999 becomes 999000 while 1000 is taken as typed. Zero stays zero.
    const struct {
        qint64 typed;
        qint64 taken;
    } cases[] = {{50, 50000}, {999, 999000}, {1000, 1000}, {0, 0}, {25000, 25000}};
    for (const auto& c : cases)
        EXPECT_EQ(chargeAmountOnEnter(c.typed), c.taken) << c.typed;
}

TEST(RiderCashRules, PeriodPresetsCountFromTheBusinessDay) {
    const QDate day(2014, 3, 5);
    const QDateTime morning(day, QTime(8, 30));   // business day 03-04
    const QDateTime working(day, QTime(9, 30));   // business day 03-05
    // Each preset is tried on either side of 09:00, where the business day changes. OnShow runs
    // from two days before the business day to the day after it: 03-04 gives 03-02 to 03-05.
    // LastMonth goes back 31 days, not a calendar month: 03-05 gives 02-02. LastWeek and LastMonth
    // end on the business day itself, Today one day later.
    const struct {
        CashPeriod preset;
        QDateTime now;
        QDate from;
        QDate to;
    } cases[] = {
        {CashPeriod::OnShow, morning, QDate(2014, 3, 2), QDate(2014, 3, 5)},
        {CashPeriod::OnShow, working, QDate(2014, 3, 3), QDate(2014, 3, 6)},
        {CashPeriod::Today, morning, QDate(2014, 3, 4), QDate(2014, 3, 5)},
        {CashPeriod::Today, working, QDate(2014, 3, 5), QDate(2014, 3, 6)},
        {CashPeriod::Yesterday, working, QDate(2014, 3, 4), QDate(2014, 3, 5)},
        {CashPeriod::LastWeek, working, QDate(2014, 2, 26), QDate(2014, 3, 5)},
        {CashPeriod::LastMonth, working, QDate(2014, 2, 2), QDate(2014, 3, 5)},
        {CashPeriod::LastMonth, morning, QDate(2014, 2, 1), QDate(2014, 3, 4)},
        // The calendar month of the clock, even before 09:00 on its first day.
        {CashPeriod::ThisMonth, QDateTime(QDate(2014, 3, 1), QTime(8, 0)), QDate(2014, 3, 1), QDate(2014, 3, 31)},
        {CashPeriod::ThisMonth, working, QDate(2014, 3, 1), QDate(2014, 3, 31)},
    };
    for (const auto& c : cases) {
        const RiderDateRange r = cashPeriodRange(c.preset, c.now);
        // The preset and the clock are printed because most presets appear in the table more than
        // once.
        EXPECT_EQ(r.from, c.from) << int(c.preset) << " " << c.now.toString().toStdString();
        EXPECT_EQ(r.to, c.to) << int(c.preset) << " " << c.now.toString().toStdString();
    }
}

TEST(RiderCashRules, RowsTakeTheirColumnsAndNumbersFallBackToZero) {
    // Reply: time, branch, staff no, code, name, item, amount, balance, memo, branch code,
    // number, handler.
    const QStringList reply{"2014-03-05 10:00:00", "강남지사", "001", "W0101", "김기사", "입금",
                            "10000",               "12000",    "현금", "20001", "9012001", "정지사"};
    const ProcSchema& list = procSchema(u"SP_CSC_0430_GET_WK_CASH_LIST");
    const QStringList ledger = cashLedgerValues(WireRow(list, reply), 3);
    // Guards the slices below, which would be cut short without an error on a shorter list.
    ASSERT_EQ(ledger.size(), kCashLedgerColumns);
    // The row number comes first and moves the reply fields one column to the right. Number and
    // handler, reply positions 10 and 11, follow the balance directly, since memo and branch code
    // go to the hidden columns.
    EXPECT_EQ(ledger.mid(0, kCashLedgerShown),
              (QStringList{"3", "2014-03-05 10:00:00", "강남지사", "001", "W0101", "김기사", "입금", "10000", "12000",
                           "9012001", "정지사"}));
    // Memo and branch code lead the hidden columns; the remaining three are empty for this reply.
    EXPECT_EQ(ledger.mid(kCashLedgerShown), (QStringList{"현금", "20001", "", "", ""}));

    // A copy with a balance that is text and an empty number. Both columns must still hold a
    // number, so each falls back to 0.
    QStringList odd = reply;
    odd[7] = QStringLiteral("잔액없음");
    odd[10] = QString();
    EXPECT_EQ(cashLedgerValues(WireRow(list, odd), 1).at(8), QStringLiteral("0"));
    EXPECT_EQ(cashLedgerValues(WireRow(list, odd), 1).at(9), QStringLiteral("0"));

    // The history reads the date from column 10, number and memo from 8 and 9.
    const QStringList history{"", "", "", "W0101", "", "출금", "-10000", "2000", "7001", "출금요청",
                              "2014-03-05 20:10:00", "정지사"};
    // The sign of the amount is kept, and the handler comes before number and memo although the
    // reply sends it last.
    EXPECT_EQ(cashHistoryValues(WireRow(procSchema(u"SP_CSC_0402_GET_WK_CASH_HIS"), history), 1),
              (QStringList{"1", "2014-03-05 20:10:00", "출금", "-10000", "2000", "정지사", "7001", "출금요청"}));
}

TEST(RiderCashRules, LedgerKindsFollowTheItemList) {
    EXPECT_EQ(cashLedgerKindItems(),
              (QStringList{"기사캐쉬자동차감", "배달대행", "봉사료", "퀵대행", "입출금"}));
    // The kind sent is the list index plus one, so the order of the items is part of the protocol:
    // index 4, 입출금, goes out as 5. Moving an item would ask the server for another kind.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(cashLedgerKind(i), QString::number(i + 1));
}

} // namespace
