/*
 * Turns a popup tag or a changed start date into the board's start and end dates by plain date
 * arithmetic.
 */
#include "orders/board/board_dates.h"

#include <QTime>

BoardDateRange popDateRange(int tag, const QDate& businessDate, const QDate& today) {
    switch (tag) {
    case 1:
        return {businessDate.addDays(-1), businessDate, true};
    case 8:
        return {businessDate.addDays(-7), businessDate, true};
    case 9:
        return {businessDate.addDays(-31), businessDate, true};
    case 10: {
        const QDate first(today.year(), today.month(), 1);
        // Going through the next month's first day handles every month length: 1 February 2024
        // gives 1 March, then 29 February.
        return {first, first.addMonths(1).addDays(-1), true};
    }
    default:
        if (tag < 0 || tag > 7)
            return {};
        // Tag 3 on the 10th gives the 7th to the 8th.
        return {businessDate.addDays(-tag), businessDate.addDays(-tag + 1), false};
    }
}

BoardDateRange popDate2Range(int tag, const QDate& businessDate) {
    return {businessDate.addDays(-tag), businessDate, true};
}

QDate endDateForStart(const QDate& start, bool storeUser, const QDateTime& now, const QDate& businessDate) {
    if (storeUser)
        return start.addDays(1);
    const QDateTime startBusiness(start, QTime(9, 0));
    return now.addDays(-1) > startBusiness ? businessDate : businessDate.addDays(1);
}
