/*
 * Checks the arithmetic and the table layouts behind the statistics pages without a window or a
 * server. Single figures come first: averages rounded to tens, counts read from text, shares and
 * the reuse rate. The layout tests then turn a reply into a grid row through its procedure's
 * schema and compare the display text and the footer sums. Column positions are written out as
 * numbers, so adding or moving a column shifts the expectations here.
 */
#include "reports/stat_figures.h"

#include <gtest/gtest.h>

using statfig::Column;
using statfig::LayoutKind;

namespace {

// A reply row of a layout's query read through its schema.
QStringList makeRow(LayoutKind kind, int position, const QString& distributor, const QStringList& reply) {
    // The starting value already serves BranchDay, whose case only breaks out. StoreDay and
    // StoreMonth read the same procedure's schema, so one reply shape fits both.
    const char16_t* proc = u"SP_CSC_0805_GET_BR_DAY";
    switch (kind) {
    case LayoutKind::BranchDay: break;
    case LayoutKind::BranchHour: proc = u"SP_CSC_0803_GET_BR_HOUR"; break;
    case LayoutKind::BranchWeekday: proc = u"SP_CSC_0809_GET_BR_DAYOFWEEK"; break;
    case LayoutKind::StoreDay:
    case LayoutKind::StoreMonth: proc = u"SP_CSC_0806_GET_ST_DAY"; break;
    case LayoutKind::StoreHour: proc = u"SP_CSC_0804_GET_ST_HOUR"; break;
    case LayoutKind::StoreWeekday: proc = u"SP_CSC_0810_GET_ST_DAYOFWEEK"; break;
    }
    return statfig::makeRow(kind, position, distributor, WireRow(procSchema(proc), reply));
}

struct AverageCase {
    qint64 x, n, expected;
};

// The expected values divide by the count and by ten, round there and multiply back. 2147483647 /
// 3 is about 715827882.3, or 71582788.2 tens, which gives 715827880. A count of 0 gives 0 instead
// of a division.
TEST(StatFigures, AverageRoundsToTensWithHalvesToEven) {
    const AverageCase cases[] = {
        {12345, 10, 1230},   // 123.45 tens
        {1235, 1, 1240},     // 123.5 -> 124
        {1245, 1, 1240},     // 124.5 -> 124
        {1255, 1, 1260},
        {1234, 1, 1230},
        {1236, 1, 1240},
        {5, 1, 0},           // 0.5 -> 0
        {15, 1, 20},
        {-1235, 1, -1240},
        {-1245, 1, -1240},
        {999, 0, 0},         // no completed orders
        {2147483647, 3, 715827880},
    };
    for (const AverageCase& c : cases)
        EXPECT_EQ(statfig::averageToTens(c.x, c.n), c.expected) << c.x << " / " << c.n;
}

// Text outside the signed 32-bit range, with a fraction or with a thousands separator reads as 0;
// 2147483647 is the last value kept and 2147483648 already falls to 0.
TEST(StatFigures, CountsAreSigned32BitWholeNumbers) {
    const std::pair<const char*, qint32> cases[] = {
        {"42", 42}, {"-7", -7}, {"2147483647", 2147483647}, {"2147483648", 0},
        {"-2147483649", 0}, {"12.5", 0}, {"", 0}, {"abc", 0}, {"1,000", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(statfig::readCount(QString::fromUtf8(text)), expected) << text;
}

TEST(StatFigures, SharesAndReuseRate) {
    EXPECT_DOUBLE_EQ(statfig::sharePercent(1, 3), 100.0 / 3.0);
    EXPECT_EQ(statfig::sharePercent(5, 0), 0.0);
    EXPECT_EQ(statfig::reuseRate(QStringLiteral("5"), QStringLiteral("0")), 0.0);
    EXPECT_DOUBLE_EQ(statfig::reuseRate(QStringLiteral("5"), QStringLiteral("7")), 5.0 / 7.0 * 100.0);
    // The rate takes text and keeps fractions, unlike readCount: 2.5 over 10 is 25, where a
    // whole-number reading of 2.5 would give 0.
    EXPECT_DOUBLE_EQ(statfig::reuseRate(QStringLiteral("2.5"), QStringLiteral("10")), 25.0);
    EXPECT_EQ(statfig::reuseRate(QStringLiteral("5"), QStringLiteral("-3")), 0.0);
}

// Formats each raw value by the kind of the column at the same position, so the row may not be
// longer than the layout's column list; at(i) would run past its end.
QStringList displayRow(LayoutKind kind, const QStringList& row) {
    const statfig::Layout l = statfig::layout(kind);
    QStringList out;
    for (int i = 0; i < row.size(); ++i)
        out << statfig::displayText(l.columns.at(i).kind, row.at(i));
    return out;
}

QList<int> footerColumns(LayoutKind kind) {
    QList<int> out;
    const statfig::Layout l = statfig::layout(kind);
    for (int i = 0; i < l.columns.size(); ++i)
        if (l.columns.at(i).footer)
            out << i;
    return out;
}

// Empty parts are kept, so a missing value between two separators still holds its place and later
// fields keep their c-number.
QStringList split(const char* value) { return QString::fromUtf8(value).split(QStringLiteral("│")); }

// c0..c21 of a branch day reply: 10 completed orders, 3 of them at marts, none at restaurants.
const char* kBranchDayReply =
    "D01│B01│강남지사│2026-12-01│12345│1245│12000│10│1│0│3005│25000│5│3│1│1│2│4│3│7│2│0";

// Column 0 is the position and column 1 the distributor, both handed in; the rest comes from the
// reply. The divisor differs by column: column 7 is 12345 over the 10 in c7, while column 8 is
// 1245 over the 1 in c8, which is 124.5 tens and rounds to 1240.
TEST(StatLayouts, BranchDayRowAndFooter) {
    const QStringList row = makeRow(LayoutKind::BranchDay, 0, QStringLiteral("서울총판"), split(kBranchDayReply));
    const QStringList expected = {
        "0", "서울총판", "강남지사", "2026-12-01",
        "12,345", "1,245", "12,000",   // goods sales
        "1,230", "1,240", "0",         // per order, restaurants with no completed order
        "10", "1", "0",
        "3,005", "300",                // fees and their average (300.5 -> 300)
        "25,000", "2,500",
        "10", "5", "3", "1", "1",
        "50.0", "30.0", "10.0", "10.0",
        "2", "4", "3", "7", "2", "0",
        "0.0",                         // no cumulative customers
    };
    ASSERT_EQ(row.size(), 33);
    EXPECT_EQ(displayRow(LayoutKind::BranchDay, row), expected);

    QStringList second = split(kBranchDayReply);
    second[7] = QStringLiteral("0");   // nothing completed: averages and shares 0, raw figures stay
    second[21] = QStringLiteral("7");
    const QStringList zero = makeRow(LayoutKind::BranchDay, 1, QStringLiteral("서울총판"), second);
    const QStringList shown = displayRow(LayoutKind::BranchDay, zero);
    EXPECT_EQ(shown[0], "1");
    EXPECT_EQ(shown[4], "12,345");
    for (int i : {7, 14, 16})
        EXPECT_EQ(shown[i], "0") << i;
    for (int i : {22, 23, 24, 25})
        EXPECT_EQ(shown[i], "0.0") << i;
    EXPECT_EQ(shown[18], "5");
    EXPECT_EQ(shown[32], "100.0");   // 7 existing-customer orders over 7 customers

    EXPECT_EQ(footerColumns(LayoutKind::BranchDay),
              (QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 17, 18, 19, 20, 21, 26, 27, 28, 29, 30, 31}));
    const QList<QStringList> rows = {row, zero};
    EXPECT_EQ(statfig::footerSum(rows, 4), 24690);
    EXPECT_EQ(statfig::footerSum(rows, 7), 1230);   // the averages are summed too
    // 1240 from each row: column 8 divides by c8, so clearing c7 in the second row left it alone.
    EXPECT_EQ(statfig::footerSum(rows, 8), 2480);
    EXPECT_EQ(statfig::footerSum(rows, 10), 10);
    EXPECT_EQ(statfig::footerSum(rows, 31), 7);
}

TEST(StatLayouts, BandCaptions) {
    const statfig::Layout day = statfig::layout(LayoutKind::BranchDay);
    EXPECT_EQ(day.columns[7].band, "상품객단가");
    EXPECT_EQ(day.columns[7].caption, "전체");
    EXPECT_EQ(day.columns[32].band, "재이용률(%)");
    EXPECT_EQ(day.columns[26].caption, "");

    const statfig::Layout hour = statfig::layout(LayoutKind::BranchHour);
    ASSERT_EQ(hour.columns.size(), 5 + 48);
    EXPECT_EQ(hour.columns[5].band, "09~10");
    // Slot k has its count at 5 + 2k and its share at 6 + 2k, starting from 9 o'clock. Slot 14 is
    // therefore 23~24, slot 15 wraps to 00~01 and slot 23 ends the round at 08~09.
    EXPECT_EQ(hour.columns[5 + 2 * 14].band, "23~24");
    EXPECT_EQ(hour.columns[5 + 2 * 15].band, "00~01");
    EXPECT_EQ(hour.columns[6 + 2 * 23].band, "08~09");
    EXPECT_EQ(hour.columns[6].caption, "비율(%)");
    EXPECT_EQ(statfig::layout(LayoutKind::StoreHour).columns[1].band, "지사명");
    const statfig::Layout week = statfig::layout(LayoutKind::StoreWeekday);
    ASSERT_EQ(week.columns.size(), 5 + 14);
    EXPECT_EQ(week.columns[5].band, "월");
    EXPECT_EQ(week.columns[17].band, "일");
    EXPECT_EQ(statfig::layout(LayoutKind::StoreMonth).columns[3].band, "해당월");
    EXPECT_EQ(statfig::layout(LayoutKind::StoreDay).columns[3].band, "일시");
}

TEST(StatLayouts, HourAndWeekdayRows) {
    // Branch: c3 the total, slots from c4.
    QStringList branch = {"D01", "B01", "강남지사", "8"};
    // The slots add up to the total of 8: 2 in the first is 25.0 percent and 6 in the last is
    // 75.0.
    for (int k = 0; k < 24; ++k)
        branch << QString::number(k == 0 ? 2 : k == 23 ? 6 : 0);
    const QStringList row = displayRow(LayoutKind::BranchHour,
                                       makeRow(LayoutKind::BranchHour, 0, QStringLiteral("서울총판"), branch));
    ASSERT_EQ(row.size(), 53);
    EXPECT_EQ(row.mid(0, 7), (QStringList{"0", "서울총판", "강남지사", "8", "100.0", "2", "25.0"}));
    EXPECT_EQ(row.mid(51, 2), (QStringList{"6", "75.0"}));
    EXPECT_TRUE(footerColumns(LayoutKind::BranchHour).isEmpty());

    // Store weekday with a total of 0: every slot 0, the total share still 100.
    QStringList store = {"B01", "S01", "강남지사", "x", "분식집", "0", "3", "1", "0", "0", "0", "0", "4"};
    // The reply carries 3, 1 and 4 in its slots, yet with a total of 0 they are shown as 0 along
    // with their shares.
    const QStringList zero = displayRow(LayoutKind::StoreWeekday,
                                        makeRow(LayoutKind::StoreWeekday, 2, QString(), store));
    ASSERT_EQ(zero.size(), 19);
    EXPECT_EQ(zero.mid(0, 5), (QStringList{"2", "강남지사", "분식집", "0", "100.0"}));
    for (int i = 5; i < 19; ++i)
        EXPECT_EQ(zero[i], i % 2 ? "0" : "0.0") << i;

    // A total that is not a number is held as it came, and counts as 0.
    branch[3] = QStringLiteral("12.5");
    const QStringList odd = displayRow(LayoutKind::BranchHour,
                                       makeRow(LayoutKind::BranchHour, 0, QString(), branch));
    EXPECT_EQ(odd[3], "12.5");
    // Slot 0 still holds 2 in the reply; the unreadable total forces it to 0.
    EXPECT_EQ(odd[5], "0");
}

TEST(StatLayouts, StoreDayRowAndFooter) {
    const QStringList reply = split("B01│S01│강남지사│x│분식집│2026-12-01│12│4│4980│3│2147483648");
    const QStringList row = makeRow(LayoutKind::StoreDay, 0, QString(), reply);
    // 4980 over 4 completed orders is 124.5 tens, so 1,240. The last reply field is one above the
    // 32-bit limit and becomes 0, while the share is 3 of 4, 75.0.
    EXPECT_EQ(displayRow(LayoutKind::StoreDay, row),
              (QStringList{"0", "강남지사", "분식집", "2026-12-01", "12", "4", "4,980", "1,240", "3", "0", "75.0"}));
    const QStringList other = makeRow(
        LayoutKind::StoreDay, 1, QString(), split("B01│S01│강남지사│x│분식집│2026-12-02│2│0│900│0│0"));
    EXPECT_EQ(displayRow(LayoutKind::StoreDay, other).mid(4),
              (QStringList{"2", "0", "900", "0", "0", "0", "0.0"}));
    EXPECT_EQ(footerColumns(LayoutKind::StoreMonth), (QList<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(statfig::footerSum({row, other}, 7), 1240);
    EXPECT_EQ(statfig::footerSum({row, other}, 6), 5880);
}

} // namespace
