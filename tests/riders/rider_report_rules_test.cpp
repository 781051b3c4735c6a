// The rider reports without windows: the profit list's sums and criterion, the detail's rows,
// and the monthly attendance: month, hour window, the merge of reply rows and the statistics.
#include "riders/rider_attendance.h"
#include "riders/rider_profit.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// ---- Profit ----

QStringList profitValues(const QStringList& row, int number) {
    // The row is read through the procedure's own schema, so the test fields must stand in the
    // order the server sends them. The number becomes column 0.
    return riderProfitValues(WireRow(procSchema(u"SP_CSC_0431_V_20140206"), row), number);
}

QStringList detailValues(const QStringList& row, int number) {
    return riderProfitDetailValues(WireRow(procSchema(u"SP_CSC_0432_GET_WK_PROFIT_DTIL"), row), number);
}

QStringList profitRow(const char* service, const char* delivery, const char* serviceCut, const char* deliveryCut,
                      const char* cashGoods) {
    // Only the five amounts vary. The branch code has leading zeros, so that a conversion to a
    // number on the way to the grid would show.
    return {"강남지사", "001", "W0101", "김민준", "15000", "12", QString::fromUtf8(service),
            QString::fromUtf8(delivery), QString::fromUtf8(serviceCut), QString::fromUtf8(deliveryCut), "00123",
            QString::fromUtf8(cashGoods)};
}

TEST(RiderProfitRules, ProfitAndCompanyDepositAddTheFields) {
    // Profit is the two fees plus the two negative commissions, and the deposit adds the cash
    // goods. First case: 3000 + 30000 - 300 - 3000 = 29700, then + 12000 = 41700. Second: "x" and
    // the empty text count 0, leaving 30000 - 3000 = 27000, then + 12000.5 = 39000.5.
    const struct {
        QStringList row;
        const char* profit;
        const char* deposit;
    } cases[] = {
        {profitRow("3000", "30000", "-300", "-3000", "12000"), "29700", "41700"},
        // Text that is no number counts 0; fractions the server sent are kept.
        {profitRow("x", "30000", "", "-3000", "12000.5"), "27000", "39000.5"},
        {profitRow("0", "0", "0", "0", "0"), "0", "0"},
    };
    for (const auto& c : cases) {
        const QStringList v = profitValues(c.row, 3);
        ASSERT_EQ(v.size(), kProfitColumns);
        EXPECT_EQ(v.at(profit_col::Profit), QString::fromUtf8(c.profit));
        EXPECT_EQ(v.at(profit_col::CompanyDeposit), QString::fromUtf8(c.deposit));
    }
    const QStringList v = profitValues(profitRow("3000", "30000", "-300", "-3000", "12000"), 3);
    // The running number and the first ten fields pass through in the order sent. The computed
    // profit then takes column 11, which moves the branch code to 12 and the cash goods to 13.
    EXPECT_EQ(v.mid(0, 11), (QStringList{"3", "강남지사", "001", "W0101", "김민준", "15000", "12", "3000", "30000",
                                         "-300", "-3000"}));
    EXPECT_EQ(v.at(profit_col::BranchCode), QStringLiteral("00123")) << "the branch code as sent";
    EXPECT_EQ(v.at(13), QStringLiteral("12000"));
}

TEST(RiderProfitRules, FirstFilledBoxIsTheCriterion) {
    // The box's position, counted from 1, is the kind. Boxes are trimmed before they are judged,
    // so one holding only blanks is passed over, and later filled boxes are ignored. With nothing
    // filled, both kind and text stay empty.
    const struct {
        QStringList boxes;
        const char* kind;
        const char* text;
    } cases[] = {
        {{" 김민준 ", "001", "010"}, "1", "김민준"},
        {{"  ", "001", "010"}, "2", "001"},
        {{"", "", " 01030011110"}, "3", "01030011110"},
        {{"", " ", ""}, "", ""},
    };
    for (const auto& c : cases) {
        const RiderCriterion r = riderCriterion(c.boxes);
        EXPECT_EQ(r.kind, QString::fromUtf8(c.kind)) << c.boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
    }
}

TEST(RiderProfitRules, DetailKeepsTheAmountAndReformatsBalanceAndNumber) {
    EXPECT_EQ(detailValues({"2014-03-05 10:00:00", "배달대행", "-300.00", "12000", "9012001", "정지사"}, 1),
              (QStringList{"1", "2014-03-05 10:00:00", "배달대행", "-300.00", "12000", "9012001", "정지사"}));
    // Fields that are no numbers are treated differently: the amount is passed on as the server
    // sent it, while balance and order number become 0.
    const QStringList odd = detailValues({"t", "봉사료", "x", "없음", "", "정지사"}, 2);
    EXPECT_EQ(odd.at(3), QStringLiteral("x"));
    EXPECT_EQ(odd.at(4), QStringLiteral("0"));
    EXPECT_EQ(odd.at(5), QStringLiteral("0"));
}

// ---- Attendance: month and hour window ----

TEST(RiderAttendRules, MonthBoundsAndLength) {
    // A refusal does not clear the bounds; they are still built from the text. 2100 divides by 4
    // and gets 29 days, but 29 February 2100 does not exist, so the month is refused. The year
    // "20145" is cut to four characters and the month "3" is not padded, which gives the seven
    // characters of 2014301.
    const struct {
        const char* year;
        const char* month;
        const char* from;
        const char* to;
        int days;
        const char* refusal;
    } cases[] = {
        {"2016", "02", "20160201", "20160229", 29, ""},
        {"2015", "02", "20150201", "20150228", 28, ""},
        {"2014", "03", "20140301", "20140331", 31, ""},
        {"2014", "04", "20140401", "20140430", 30, ""},
        // Every fourth year gets the 29th, the calendar's exceptions or not.
        {"2100", "02", "21000201", "21000229", 29, "조회일이 잘못되었습니다."},
        {"2014", "13", "20141301", "20141331", 31, "조회일이 잘못되었습니다."},
        {"20145", "3", "2014301", "2014331", 31, "조회일이 잘못되었습니다."},
    };
    for (const auto& c : cases) {
        const AttendMonthRange r = attendMonthRange(QString::fromUtf8(c.year), QString::fromUtf8(c.month));
        EXPECT_EQ(r.from, QString::fromUtf8(c.from)) << c.year << c.month;
        EXPECT_EQ(r.to, QString::fromUtf8(c.to)) << c.year << c.month;
        EXPECT_EQ(r.days, c.days) << c.year << c.month;
        EXPECT_EQ(r.refusal, QString::fromUtf8(c.refusal)) << c.year << c.month;
    }
}

TEST(RiderAttendRules, WindowSendsPositionsInTheBusinessDay) {
    // The list starts with the business day's first hour, so an item's index is its position in
    // that day: index 15 is 9 + 15 = 24, shown as 00.
    const QStringList hours = attendHourItems();
    ASSERT_EQ(hours.size(), 24);
    EXPECT_EQ(hours.at(kAttendFromHourStart), QStringLiteral("09"));
    EXPECT_EQ(hours.at(kAttendToHourStart), QStringLiteral("08"));
    EXPECT_EQ(hours.at(15), QStringLiteral("00"));
    EXPECT_EQ(attendWindowText(kAttendFromHourStart, kAttendToHourStart), QStringLiteral("00,23,"));
    // 10 stands at index 1 and 09 at index 0. The end may be smaller than the start; the two are
    // sent as chosen and not swapped.
    EXPECT_EQ(attendWindowText(int(hours.indexOf(QStringLiteral("10"))), int(hours.indexOf(QStringLiteral("09")))),
              QStringLiteral("01,00,"));
}

// ---- Attendance: merging and statistics ----

void merge(AttendSheet& sheet, const QStringList& row) {
    sheet.merge(WireRow(procSchema(u"SP_CSC_0433_V_20140318"), row));
}

QStringList dayRow(const QString& rider, const QString& date, const QString& minutes = QStringLiteral("480"),
                   const QString& done = QStringLiteral("10")) {
    // The date stands alone in field 3 and again inside the check-in and check-out of fields 4 and
    // 5; the rider code comes only in field 8. Each row brings 4 completions and 60.5 minutes for
    // the hour window.
    return {"강남지사", "김민준", "001", date, date + QStringLiteral(" 09:12:34"), date + QStringLiteral(" 17:40:05"),
            done, minutes, rider, QStringLiteral("4"), QStringLiteral("60.5")};
}

TEST(RiderAttendRules, RowsOfOneRiderMakeOneLineAndOtherDaysStayEmpty) {
    AttendSheet sheet;
    for (const char* date : {"2014-03-01", "2014-03-02", "2014-03-15"})
        merge(sheet, dayRow(QStringLiteral("W0101"), QString::fromLatin1(date)));
    merge(sheet, dayRow(QStringLiteral("W0102"), QStringLiteral("2014-03-02")));
    // A row of a single field is passed over without a line and without an exception, unlike the
    // four-field row in the last test, which throws.
    merge(sheet, {QStringLiteral("lonely")});
    ASSERT_EQ(sheet.lines().size(), 2);
    const AttendLine& line = sheet.lines().at(0);
    EXPECT_EQ(line.riderCode, QStringLiteral("W0101"));
    EXPECT_EQ(line.staffNo, QStringLiteral("001"));
    EXPECT_EQ(line.riderName, QStringLiteral("김민준"));
    for (int day = 1; day <= kAttendDays; ++day) {
        // The array counts from 0, the days from 1.
        const AttendDay& d = line.days[size_t(day - 1)];
        const bool sent = day == 1 || day == 2 || day == 15;
        // Days without a row keep their starting values: a dash for both times, "0" for both work
        // texts and zero counts. 480 minutes read 08:00, and the window's 60.5 read 01:00 because
        // the clock text drops the fraction.
        EXPECT_EQ(d.checkIn, sent ? QStringLiteral("09:12") : QStringLiteral("-")) << day;
        EXPECT_EQ(d.checkOut, sent ? QStringLiteral("17:40") : QStringLiteral("-")) << day;
        EXPECT_EQ(d.completions, sent ? 10 : 0) << day;
        EXPECT_EQ(d.workText, sent ? QStringLiteral("08:00") : QStringLiteral("0")) << day;
        EXPECT_EQ(d.windowText, sent ? QStringLiteral("01:00") : QStringLiteral("0")) << day;
        EXPECT_DOUBLE_EQ(d.windowMinutes, sent ? 60.5 : 0.0) << day;
    }
    EXPECT_FALSE(line.totals) << "no statistics before they are computed";

    // A later row of the same day overwrites it.
    QStringList again = dayRow(QStringLiteral("W0101"), QStringLiteral("2014-03-15"), QStringLiteral("30"));
    // Field 5 is the check-out. Sent empty, it must replace the 17:40 merged earlier, and it
    // becomes an empty text rather than the dash of a day without a row.
    again[5] = QString();
    merge(sheet, again);
    const AttendDay& d15 = sheet.lines().at(0).days[14];
    EXPECT_EQ(d15.checkOut, QString());
    EXPECT_EQ(d15.workText, QStringLiteral("00:30"));
    EXPECT_TRUE(d15.worked()) << "a day the server sent counts, whatever its check-in";
}

TEST(RiderAttendRules, MinutesAsClockTextAndOneDecimal) {
    // The clock text cuts the minutes off, while the number is rounded to one decimal, so both
    // must come from the unrounded value: 59.99 reads 00:59 and counts 60.0. A tie goes to the
    // even digit, 0.25 to 0.2, and hours run past a day, 6000 minutes being 100:00.
    const struct {
        const char* minutes;
        const char* clock;
        double rounded;
    } cases[] = {{"125.26", "02:05", 125.3}, {"0.25", "00:00", 0.2}, {"6000", "100:00", 6000},
                 {"59.99", "00:59", 60.0},   {"x", "00:00", 0}};
    for (const auto& c : cases) {
        AttendSheet sheet;
        merge(sheet, dayRow(QStringLiteral("W0101"), QStringLiteral("2014-03-07"), QString::fromUtf8(c.minutes)));
        const AttendDay& d = sheet.lines().at(0).days[6];
        EXPECT_EQ(d.workText, QString::fromUtf8(c.clock)) << c.minutes;
        EXPECT_NEAR(d.workMinutes, c.rounded, 1e-9) << c.minutes;
        const QStringList values = attendGridValues(sheet.lines().at(0), 1);
        EXPECT_EQ(values.at(attendDayColumn(7, 3)), QString::fromUtf8(c.clock));
    }
    // Accepts a full stamp and a bare time, and drops the seconds.
    EXPECT_EQ(attendTimeOfDay(QStringLiteral("2014-03-07 23:05:09")), QStringLiteral("23:05"));
    EXPECT_EQ(attendTimeOfDay(QStringLiteral("09:05")), QStringLiteral("09:05"));
}

TEST(RiderAttendRules, DatesWithoutADayGiveAnEmptyLineAndZeroStatistics) {
    AttendSheet sheet;
    // The rider still gets a line, but with no readable day number neither row is written to any
    // day.
    merge(sheet, dayRow(QStringLiteral("W0101"), QStringLiteral("2014-03-ab")));
    merge(sheet, dayRow(QStringLiteral("W0101"), QStringLiteral("2014-03-")));
    sheet.computeTotals();
    ASSERT_EQ(sheet.lines().size(), 1);
    const AttendLine& line = sheet.lines().at(0);
    for (const AttendDay& d : line.days)
        EXPECT_FALSE(d.worked());
    ASSERT_TRUE(line.totals);
    EXPECT_EQ(line.totals->workDays, 0);
    // With no work days and no hours, the divisors of these averages are 0; the results must be
    // plain zeros, not NaN.
    for (double v : {line.totals->hoursPerDay, line.totals->completionsPerDay, line.totals->completionsPerHour,
                     line.totals->windowHoursPerDay, line.totals->windowCompletionsPerDay,
                     line.totals->windowCompletionsPerHour, line.totals->monthHours})
        EXPECT_EQ(v, 0.0);
}

TEST(RiderAttendRules, StatisticsOfTheMonth) {
    // 20 working days of 450 minutes and 20 completions: T 9000, C 400; in the window 300
    // minutes and 15 completions a day.
    AttendLine line;
    for (int day = 1; day <= 20; ++day) {
        AttendDay& d = line.days[size_t(day - 1)];
        d.checkIn = QStringLiteral("09:00");
        d.completions = 20;
        d.workMinutes = 450;
        d.windowCompletions = 15;
        d.windowMinutes = 300;
    }
    // A day with a row but an empty check-in still counts.
    line.days[20].checkIn = QString();
    const AttendTotals s = attendTotals(line);
    EXPECT_EQ(s.monthMinutes, 9000);
    EXPECT_EQ(s.workDays, 21);
    // A dash in the check-in is what marks a day as not worked. Setting it on the 21st takes that
    // day out again, so the averages below divide by 20.
    const AttendTotals t = [&] {
        line.days[20].checkIn = QStringLiteral("-");
        return attendTotals(line);
    }();
    EXPECT_EQ(t.workDays, 20);
    EXPECT_EQ(t.completions, 400);
    // 9000 minutes are 150 hours: 150 / 20 = 7.5 hours and 400 / 20 = 20 completions a day, and
    // 400 / 150 = 2.67, rounded to 2.7 an hour. In the window 6000 minutes are 100 hours, giving 5
    // hours and 15 completions a day and 300 / 100 = 3 an hour.
    EXPECT_NEAR(t.monthHours, 150, 1e-9);
    EXPECT_NEAR(t.hoursPerDay, 7.5, 1e-9);
    EXPECT_NEAR(t.completionsPerDay, 20, 1e-9);
    EXPECT_NEAR(t.completionsPerHour, 2.7, 1e-9);
    EXPECT_EQ(t.windowMinutes, 6000);
    EXPECT_EQ(t.windowCompletions, 300);
    EXPECT_NEAR(t.windowHoursPerDay, 5, 1e-9);
    EXPECT_NEAR(t.windowCompletionsPerDay, 15, 1e-9);
    EXPECT_NEAR(t.windowCompletionsPerHour, 3, 1e-9);

    // The grid values are taken from the totals stored in the line, so they have to be put there
    // first.
    AttendLine shown = line;
    shown.totals = t;
    const QStringList values = attendGridValues(shown, 1);
    ASSERT_EQ(values.size(), kAttendGridColumns);
    EXPECT_EQ(values.mid(kAttendTotalBase, kAttendTotalColumns),
              (QStringList{"9000", "150", "20", "400", "7.5", "20", "2.7", "6000", "300", "5", "15", "3"}));
}

TEST(RiderAttendRules, ShortRowThrowsAndKeepsWhatWasMerged) {
    AttendSheet sheet;
    merge(sheet, dayRow(QStringLiteral("W0101"), QStringLiteral("2014-03-01")));
    // The row ends before the fields that follow the date, so reading it throws. The sheet stays
    // usable: the day merged before is still there, and the totals count it alone, one work day
    // with 10 completions.
    EXPECT_THROW(merge(sheet, {"강남지사", "김민준", "001", "2014-03-02"}), std::out_of_range);
    sheet.computeTotals();
    ASSERT_EQ(sheet.lines().size(), 1);
    EXPECT_EQ(sheet.lines().at(0).totals->workDays, 1);
    EXPECT_EQ(sheet.lines().at(0).totals->completions, 10);
}

} // namespace
