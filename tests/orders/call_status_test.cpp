// The call-status panels' rows and dates without the panels: totals, cancel rate, the store
// figures, the service kinds, the quick-pick days and the past flag, the store user sent.
#include "orders/board/call_status.h"

#include <gtest/gtest.h>

namespace {

// A reply row: kind, code, name, the nine counts, then the store's four figures.
QStringList replyRow(const char* kind, QList<int> counts, QStringList storeFigures = {}) {
    QStringList row = {QString::fromLatin1(kind), QStringLiteral("20001"), QStringLiteral("강남지사")};
    for (int n : counts)
        row.append(QString::number(n));
    // A branch row thus has 12 fields and a store row 16, the four figures last.
    return row + storeFigures;
}

// The expected row is the row number, kind name, name, total, the nine counts and the rate: 3 + 2
// + 4 + 1 gives 10, and one cancel in 10 gives 10.00%. Store rows add three columns, as 300 and
// 1200 are joined into one.
TEST(CallStatusRecord, TotalsRateAndStoreFigures) {
    const struct {
        const char* name;
        QStringList reply;
        bool store;
        QStringList expected;
    } cases[] = {
        // 접수 3, 배차 2, 완료 4, 취소 1.
        {"cancel rate over the counts a cancel can follow", replyRow("2", {3, 2, 0, 4, 0, 0, 0, 1, 0}), false,
         {"1", "배달대행", "강남지사", "10", "3", "2", "0", "4", "0", "0", "0", "1", "0", "10.00%"}},
        {"only 대기, 예약 and 문의: no base for a rate", replyRow("3", {0, 0, 0, 0, 0, 2, 1, 0, 4}), false,
         {"1", "퀵서비스", "강남지사", "7", "0", "0", "0", "0", "0", "2", "1", "0", "4", "0.00%"}},
        {"a third cancelled", replyRow("1", {1, 0, 1, 0, 0, 0, 0, 1, 0}), false,
         {"1", "주문대행", "강남지사", "3", "1", "0", "1", "0", "0", "0", "0", "1", "0", "33.33%"}},
        {"texts that are no numbers count as 0, an unknown kind has no name",
         QStringList{"7", "20001", "강남지사", "x", "2", "", " 3 "}, false,
         {"1", "", "강남지사", "5", "0", "2", "0", "3", "0", "0", "0", "0", "0", "0.00%"}},
        {"store figures", replyRow("4", {1, 0, 0, 1, 0, 0, 0, 0, 0}, {"300", "1200", "15", "40"}), true,
         {"1", "주문+배달", "강남지사", "2", "1", "0", "0", "1", "0", "0", "0", "0", "0", "0.00%", "300~1,200", "15",
          "40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag picks the schema here and the columns below; the two must agree, since only the
        // store reply carries the last four figures. The short reply of the fourth case leaves
        // five counts out, and they read as 0.
        const WireRow row(procSchema(c.store ? kStoreCallProc : kBranchCallProc), c.reply);
        EXPECT_EQ(CallStatusRecord(row, 1, c.store), c.expected);
    }
    // A reply that ends after the name still makes a row, and its first column is the number
    // passed in, not one taken from the reply.
    const QStringList empty = replyRow("1", {});
    EXPECT_EQ(CallStatusRecord(WireRow(procSchema(kBranchCallProc), empty), 12, false).first(), QStringLiteral("12"));
}

TEST(CallStatusDates, QuickPickAndPastFlagFollowTheBusinessDay) {
    const QDateTime beforeNine(QDate(2024, 3, 10), QTime(8, 30));
    const QDateTime afterNine(QDate(2024, 3, 10), QTime(9, 0));
    // 어제 before nine: the business day is still the 9th, so the 8th.
    EXPECT_EQ(QuickPickDay(1, beforeNine), QDate(2024, 3, 8));
    // The flag compares with the business day, not the calendar date: the 9th is "0" at 08:30 on
    // the 10th and "1" from 09:00, when the 10th takes over.
    EXPECT_EQ(CallPastFlag(QuickPickDay(1, beforeNine), beforeNine), QStringLiteral("1"));
    EXPECT_EQ(QuickPickDay(0, beforeNine), QDate(2024, 3, 9));
    EXPECT_EQ(CallPastFlag(QDate(2024, 3, 9), beforeNine), QStringLiteral("0"));
    // Seven days back from the 10th, as nine o'clock sharp already belongs to the new business
    // day.
    EXPECT_EQ(QuickPickDay(7, afterNine), QDate(2024, 3, 3));
    EXPECT_EQ(CallPastFlag(QDate(2024, 3, 9), afterNine), QStringLiteral("1"));
    EXPECT_EQ(CallPastFlag(QDate(2024, 3, 10), afterNine), QStringLiteral("0"));
    QStringList captions;
    // Joining caption and tag checks order and pairing at once; the tag is the number of days
    // back.
    for (const auto& [caption, tag] : QuickPickEntries())
        captions.append(caption + QString::number(tag));
    EXPECT_EQ(captions, QStringList({"오늘0", "어제1", "2일전2", "3일전3", "4일전4", "5일전5", "6일전6", "7일전7"}));
}

TEST(CallStatusRequests, KindsStoreUserAndValues) {
    // A comma follows each kind, the last one too, and unticked kinds leave no gap.
    EXPECT_EQ(CallKindsText({{true, 1}, {false, 2}, {true, 3}, {true, 4}}), QStringLiteral("1,3,4,"));
    EXPECT_EQ(CallKindsText({{false, 1}, {false, 2}}), QString());
    EXPECT_EQ(CallStoreUser(QStringLiteral("store21"), QStringLiteral("21")), QStringLiteral("store21"));
    // A level that is no number is treated like a store level, so the user is still sent; level 30
    // sends an empty text.
    EXPECT_EQ(CallStoreUser(QStringLiteral("odd"), QStringLiteral("가")), QStringLiteral("odd"));
    EXPECT_EQ(CallStoreUser(QStringLiteral("branch30"), QStringLiteral("30")), QString());

    // The last day of the year shows that the end date is the next calendar day, rolling over to
    // 2025-01-01.
    const CallStatusQuery q{QStringLiteral("1,2,"), QDate(2024, 12, 31), QStringLiteral("1")};
    EXPECT_TRUE(BranchCallStatusCall(q, QStringLiteral("10001"), QStringLiteral("30"), QStringLiteral("20001"))
                    .requestText()
                    .contains(QStringLiteral("10001│1,2,│2024-12-31│2025-01-01│1│30│20001│")));
    // The empty store user keeps its place between two separators, so the fields after it do not
    // shift.
    EXPECT_TRUE(StoreCallStatusCall(q, QStringLiteral("20001"), QString())
                    .requestText()
                    .contains(QStringLiteral("20001│1,2,│2024-12-31│2025-01-01│1││")));
}

} // namespace
