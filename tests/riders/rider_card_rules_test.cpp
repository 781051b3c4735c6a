// The rider card's and the ratings' rules without windows: the card's fields from a reply row,
// the orders and history rows, the rating history's rows and period.
#include "riders/rider_card_rows.h"
#include "riders/rider_rating.h"
#include "tests/support/request_text.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Despite the constant-like name this is a function: the schema is looked up at each call, from
// inside a running test and not during static initialisation.
const ProcSchema& kInfoSchema() { return procSchema(u"SP_CSC_0406_GET_WK_INFO"); }

// Builds one reply row of fifteen fields in which three vary. The arguments are not in row order:
// the lock minutes land at position 10, the completed count at 12 and the dispatched count at 13,
// counted from zero.
QStringList infoRow(const QString& completed, const QString& dispatched, const QString& lockMinutes) {
    return {"벨모르총판", "강남지사", "0255500100", "김기사",     "01012345678", "0212345678", "20130502", "1234567",
            "50000",      "정상",     lockMinutes,  "3",          completed,     dispatched,   "R017"};
}

TEST(RiderCardRules, FieldsOfTheRiderQuery) {
    struct Case {
        const char* completed;
        const char* dispatched;
        const char* lock;
        const char* rate;
        const char* lockText;
    };
    // The rate is the share of dispatched orders that were not completed: 3 of 4 gives (4 - 3) / 4
    // = 25, and 0 of 8 gives 100. A dispatched count of zero or an empty one gives 0 instead of a
    // division. Lock minutes that are empty or not a number read as 0.
    const Case cases[] = {
        {"3", "4", "10", "25 (%)", "10 분"},
        {"3", "0", "", "0 (%)", "0 분"},
        {"7", "", "1500", "0 (%)", "1,500 분"},
        {"0", "8", "0", "100 (%)", "0 분"},
        {"1", "3", "x", "67 (%)", "0 분"},   // two thirds rounded to a whole number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const RiderInfoTexts t = riderInfoTexts(WireRow(kInfoSchema(), infoRow(c.completed, c.dispatched, c.lock)));
        EXPECT_EQ(t.cancelPercent, QString::fromUtf8(c.rate));
        EXPECT_EQ(t.lockTime, QString::fromUtf8(c.lockText));
    }
    const RiderInfoTexts t = riderInfoTexts(WireRow(kInfoSchema(), infoRow("3", "4", "10")));
    // The title takes the number at position 4 and the hp field the one at position 5. Eleven
    // digits split 3-4-4, while ten digits starting with 02 split 2-4-4.
    EXPECT_EQ(t.title, QStringLiteral("기사 : 김기사(R017) [010-1234-5678]"));
    EXPECT_EQ(t.brTel, QStringLiteral("02-5550-0100"));
    EXPECT_EQ(t.hp, QStringLiteral("02-1234-5678"));
    EXPECT_EQ(t.inDate, QStringLiteral("2013-05-02"));
    EXPECT_EQ(t.cash, QStringLiteral("1,234,567"));
    EXPECT_EQ(t.addCashToday, QStringLiteral("50,000"));
    EXPECT_EQ(t.multiDeliveryCnt, QStringLiteral("3 건"));
    EXPECT_EQ(t.todayCompleteCnt, QStringLiteral("3 건"));
}

TEST(RiderCardRules, OrderAndHistoryRows) {
    // Thirty-four empty strings; a position not set below stays empty and must come out as an
    // empty text.
    QStringList order(34);
    order[0] = "9001001";
    order[3] = "13";
    order[8] = "벨모르총판";
    order[10] = "강남지사";
    order[12] = "강남 한식당";
    order[15] = "역삼동";
    order[17] = "123-4";
    order[18] = "본점";
    order[19] = "2층";
    order[20] = "강남구";
    order[24] = "대치동";
    order[26] = "501-1";
    order[27] = "";
    order[28] = "101호";
    order[29] = "강남구";
    order[31] = "2014-05-29 15:31:12";
    order[32] = "3000";
    order[33] = "";
    const QStringList values = riderOrderValues(WireRow(procSchema(u"SP_CSC_0222_GET_WK_CTH_LIST"), order), 4);
    // Checked before the slices below, because mid() shortens its result silently when the list is
    // too short.
    ASSERT_EQ(values.size(), 8 + kRiderOrderHiddenColumns);
    // The leading 4 is the row number passed in. The first address joins positions 18 and 19, then
    // 15, 17 and 20 in brackets. The second starts with a space because its first part, position
    // 27, is empty. The empty position 33 becomes 0, and the order number closes the slice as the
    // first hidden column.
    EXPECT_EQ(values.mid(0, 9), (QStringList{"4", "13", "벨모르총판/강남지사/강남 한식당", "본점 2층 (역삼동 123-4, 강남구)",
                                             " 101호 (대치동 501-1, 강남구)", "05-29 15:31", "3000", "0", "9001001"}));
    for (const QString& hidden : values.mid(9))
        EXPECT_TRUE(hidden.isEmpty());

    // The row number 2 goes in after the time, and the order number of the input does not appear
    // in the result. Unlike the order list, the time keeps its seconds.
    const QStringList history = riderOrderHistoryValues(
        {"2014-05-29 15:31:12", "9001001", "17", "정지사", "강남지사", "0255500100", "배차", "김기사", "R017",
         "01012345678", ""},
        2);
    EXPECT_EQ(history, (QStringList{"05-29 15:31:12", "2", "17", "정지사", "강남지사", "02-5550-0100", "배차", "김기사",
                                    "R017", "010-1234-5678", ""}));
}

TEST(RiderRatingRules, HistoryRowsShowKindNamesAndTheAverageToOneDecimal) {
    // The kind at position 1 and the average at position 6 vary; the 4 at position 3 is the single
    // score that each expected row repeats.
    const auto row = [](const char* kind, const char* average) {
        return QStringList{"9001001", kind, "W0101", "4", "김기사", "", average, "메모", "이가맹", "store20",
                           "2014-05-29 16:00:00"};
    };
    struct Case {
        const char* kind;
        const char* average;
        const char* kindName;
        const char* averageText;
    };
    // 3.25 is exact in binary, so it is a true tie, and 3.2 is expected, not 3.3. An empty average
    // shows as 0.0, and a kind without a name, such as 9, leaves its column empty.
    const Case cases[] = {{"2", "3.25", "고객", "3.2"}, {"3", "", "상담원", "0.0"},
                          {"4", "4.36", "가맹점", "4.4"}, {"9", "5", "", "5.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QStringList fields = row(c.kind, c.average);
        EXPECT_EQ(riderRatingListValues(WireRow(procSchema(u"SP_CSC_0436_GET_WK_ASSESS_LIST"), fields)),
                  (QStringList{"2014-05-29 16:00:00", QString::fromUtf8(c.kindName), "이가맹", "4",
                               QString::fromUtf8(c.averageText), "메모"}));
    }
}

TEST(RiderRatingRules, PeriodIsACalendarMonthBackToTomorrow) {
    // One month back from 31 March has no 31st, so the date falls to the last day of February, the
    // 29th in the leap year 2024.
    EXPECT_EQ(riderRatingPeriod(QDateTime(QDate(2024, 3, 31), QTime(23, 50))).from, QStringLiteral("2024-02-29"));
    EXPECT_EQ(riderRatingPeriod(QDateTime(QDate(2024, 3, 31), QTime(23, 50))).to, QStringLiteral("2024-04-01"));
    const QString request = riderRatingListCall(QStringLiteral("W0101"), {"2014-04-05", "2014-05-06"}).requestText();
    EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0436_GET_WK_ASSESS_LIST"));
    EXPECT_EQ(placeholdersOf(request), 8);
    // The second value lists the three rating kinds that have names, each followed by a comma, the
    // last one too.
    EXPECT_EQ(requestValues(request).mid(0, 4), (QStringList{"W0101", "2,3,4,", "2014-04-05", "2014-05-06"}));
}

TEST(RiderRatingRules, StoreDesksRateAsStoresAndOthersAsCounsellors) {
    EXPECT_EQ(riderAssessorKind(true), QStringLiteral("4"));
    EXPECT_EQ(riderAssessorKind(false), QStringLiteral("3"));
    // Reads the score from a reply row; in these rows it stands at position 3.
    const auto storedScore = [](const QStringList& fields) {
        return riderStoredScore(WireRow(procSchema(u"SP_CSC_0435_GET_WK_ASSESS_INFO"), fields));
    };
    EXPECT_EQ(storedScore({"9001001", "4", "W0101", "4"}), 4);
    EXPECT_EQ(storedScore({"9001001", "4", "W0101", "0"}), 0);
    // Text that is not a number, and below it a row too short to reach the score, both count as no
    // score.
    EXPECT_EQ(storedScore({"9001001", "4", "W0101", "별"}), 0);
    EXPECT_EQ(storedScore({"4"}), 0);
}

} // namespace
