/*
 * Checks the periods the statistics pages offer and accept, with the clock held at chosen moments.
 * Defaults, presets and the typed-date check depend on that clock, so a FixedClock is set before
 * they are asked. The business day starts at 09:00, which is why one calendar date is tried just
 * before and at that hour.
 */
#include "reports/stat_period.h"

#include "core/session/clock.h"
#include "tests/support/fixed_clock.h"

#include <gtest/gtest.h>

namespace {

QDate day(int y, int m, int d) { return QDate(y, m, d); }

// presets is indexed by the tag passed to presetDates(), so its order must follow the tag numbers.
// The preset at index 3 reaches 30 days back from its end, not a calendar month: 30 November gives
// 31 October.
struct PeriodCase {
    const char* name;
    QTime at;
    statperiod::Dates defaults;
    const char* year;
    const char* month;
    statperiod::Dates presets[5];   // by tag
};

// The last preset takes its month from the calendar date and the default from the business date:
// at 08:59 they start on 1 December and 1 November.
TEST(StatPeriod, DefaultsAndPresetsAroundTheStartOfTheBusinessDay) {
    // The clock stands on the first of December, before and at the business day's start.
    const PeriodCase cases[] = {
        {"08:59, business date 30 November", QTime(8, 59, 59),
         {day(2026, 11, 1), day(2026, 11, 29)}, "2026", "11",
         {{day(2026, 11, 30), day(2026, 12, 1)},
          {day(2026, 11, 29), day(2026, 11, 29)},
          {day(2026, 11, 22), day(2026, 11, 29)},
          {day(2026, 10, 30), day(2026, 11, 29)},
          {day(2026, 12, 1), day(2026, 11, 29)}}},
        {"09:00, business date 1 December", QTime(9, 0),
         {day(2026, 12, 1), day(2026, 11, 30)}, "2026", "12",   // from after to, kept
         {{day(2026, 12, 1), day(2026, 12, 2)},
          {day(2026, 11, 30), day(2026, 11, 30)},
          {day(2026, 11, 23), day(2026, 11, 30)},
          {day(2026, 10, 31), day(2026, 11, 30)},
          {day(2026, 12, 1), day(2026, 11, 30)}}},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        FixedClock clock(QDateTime(day(2026, 12, 1), c.at));
        const statperiod::Dates d = statperiod::defaultDates();
        EXPECT_EQ(d.from, c.defaults.from);
        EXPECT_EQ(d.to, c.defaults.to);
        EXPECT_EQ(statperiod::defaultYear(), c.year);
        EXPECT_EQ(statperiod::defaultMonth(), c.month);
        for (int tag = 0; tag < 5; ++tag) {
            const statperiod::Dates p = statperiod::presetDates(tag);
            EXPECT_EQ(p.from, c.presets[tag].from) << statperiod::presetCaption(tag).toStdString();
            EXPECT_EQ(p.to, c.presets[tag].to) << statperiod::presetCaption(tag).toStdString();
        }
    }
}

TEST(StatPeriod, TodayIsNotOfferedOnHourPages) {
    for (int tag = 0; tag < 5; ++tag) {
        EXPECT_TRUE(statperiod::presetOffered(tag, false)) << tag;
        EXPECT_EQ(statperiod::presetOffered(tag, true), tag != statperiod::Today) << tag;
    }
}

// The limit is the calendar date at all three times. At 08:59 on the 14th the business date is the
// 13th, and the 13th is accepted all the same.
TEST(StatPeriod, ATypedDateMustLieBeforeToday) {
    for (const QTime at : {QTime(0, 0, 1), QTime(8, 59), QTime(23, 59)}) {
        FixedClock clock(QDateTime(day(2026, 12, 14), at));
        EXPECT_TRUE(statperiod::acceptsTypedDate(day(2026, 12, 13))) << at.toString().toStdString();
        EXPECT_FALSE(statperiod::acceptsTypedDate(day(2026, 12, 14))) << at.toString().toStdString();
        EXPECT_FALSE(statperiod::acceptsTypedDate(day(2026, 12, 15))) << at.toString().toStdString();
    }
}

// Month and day need two digits, so 2026-1-01 is refused although it could be read as a date; 29
// February passes in 2024 and fails in 2026.
TEST(StatPeriod, SearchChecksOfThePeriod) {
    const std::pair<const char*, bool> dates[] = {
        {"2026-12-01", true}, {"2024-02-29", true}, {"2026-02-29", false},
        {"2026-13-01", false}, {"", false}, {"2026-1-01", false},
    };
    for (const auto& [text, valid] : dates)
        EXPECT_EQ(statperiod::isValidDateValue(QString::fromUtf8(text)), valid) << text;
    EXPECT_TRUE(statperiod::isValidMonthValue(QStringLiteral("2026-12")));
    EXPECT_FALSE(statperiod::isValidMonthValue(QStringLiteral("-12")));   // the empty to-year
    EXPECT_FALSE(statperiod::isValidMonthValue(QStringLiteral("2026-1")));
}

} // namespace
