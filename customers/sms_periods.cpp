/*
 * Plain calculations on their arguments: one turns a preset index into a pair of days, the other
 * tests the hour and minute within a time stamp.
 */
#include "customers/sms_periods.h"

namespace sms {

std::pair<QDate, QDate> periodPreset(const QDate& day, int index) {
    switch (index) {
    case 0:
        return {day, day.addDays(1)};
    case 1:
        return {day.addDays(-1), day};
    case 2:
        return {day.addDays(-7), day};
    case 3:
        return {day.addDays(-31), day};
    default:
        return {QDate(day.year(), day.month(), 1), QDate(day.year(), day.month(), day.daysInMonth())};
    }
}

bool resultsOpenAt(const QString& serverTime14) {
    if (serverTime14.size() != 14)
        return false;
    bool ok = false;
    const int hhmm = serverTime14.mid(8, 4).toInt(&ok);
    // Seconds are ignored: a stamp ending in 210059 gives 2100 and still counts as open.
    return ok && hhmm >= 100 && hhmm <= 2100;
}

} // namespace sms
