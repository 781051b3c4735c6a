/*
 * Supplies the default period, the date presets and the checks on period texts. Defaults and
 * presets are reckoned from the business date, while the clock serves the month start of
 * MonthToDate and the check on typed dates. Nothing is cached, so each call reads the date anew.
 */
#include "reports/stat_period.h"

#include "core/session/clock.h"
#include "core/text/date_text.h"
#include "core/text/utilbox_text.h"

#include <QDateTime>

namespace statperiod {
namespace {
QDate businessDay() {
    // Qt takes mm for minutes, so its format needs MM for the month.
    return QDate::fromString(BusinessDate(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
}

// T of the presets: the first eight characters of the business date-time.
QDate presetDay() {
    const QString t = Date8to10(BusinessDate(QStringLiteral("yyyymmddhhmmss")).left(8));
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}
} // namespace

Dates defaultDates() {
    const QDate d = businessDay();
    // A business day of 15 May gives 1 May to 14 May.
    return {QDate(d.year(), d.month(), 1), d.addDays(-1)};
}

QString defaultYear() {
    return businessDay().toString(QStringLiteral("yyyy"));
}

QString defaultMonth() {
    return businessDay().toString(QStringLiteral("MM"));
}

Dates presetDates(int tag) {
    const QDate t = presetDay();
    switch (tag) {
    case Today:
        return {t, t.addDays(1)};
    case Yesterday:
        return {t.addDays(-1), t.addDays(-1)};
    case LastWeek:
        return {t.addDays(-8), t.addDays(-1)};
    case LastMonth:
        return {t.addDays(-31), t.addDays(-1)};
    case MonthToDate: {
        const QDate today = Clock::now().date();
        return {QDate(today.year(), today.month(), 1), t.addDays(-1)};
    }
    default:
        return {};
    }
}

QString presetCaption(int tag) {
    switch (tag) {
    case Today:
        return QStringLiteral("오늘");
    case Yesterday:
        return QStringLiteral("어제");
    case LastWeek:
        return QStringLiteral("최근일주일");
    case LastMonth:
        return QStringLiteral("최근한달");
    case MonthToDate:
        return QStringLiteral("1일~말일");
    default:
        return QString();
    }
}

bool presetOffered(int tag, bool hourPage) {
    return !(hourPage && tag == Today);
}

bool acceptsTypedDate(const QDate& date) {
    // At 14:00 on 10 May the limit is 14:00 on 9 May: midnight of the 9th lies before it and
    // passes, midnight of the 10th does not.
    return date.isValid() && QDateTime(date, QTime(0, 0)) < Clock::now().addDays(-1);
}

// Reads the digits by position without comparing the separators; 2024-02-30 parses but fails in
// QDate::isValid.
bool isValidDateValue(const QString& text) {
    bool y = false, m = false, d = false;
    const int year = text.mid(0, 4).toInt(&y);
    const int month = text.mid(5, 2).toInt(&m);
    const int day = text.mid(8, 2).toInt(&d);
    return y && m && d && QDate::isValid(year, month, day);
}

bool isValidMonthValue(const QString& text) {
    return text.size() == 7;
}

} // namespace statperiod
