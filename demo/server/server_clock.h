#pragma once
// The demo server's clock: Korea time, moved by the clock shift that tests and the demo set
// (server_settings clock_shift_secs), or stopped at server_settings clock_fixed.
#include "demo/server/db.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

inline const QString kServerStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime koreaNow(Db& db);
// The business day of a moment: its date, the day before until 09:00.
QDate businessDayOf(const QDateTime& koreaTime);
// The same for a stamp as the server writes it ("yyyy-MM-dd HH:mm:ss"), read without a date
// parser: a day's search judges every row by it. An invalid date for anything else.
QDate businessDayOfStamp(QByteArrayView stamp);

// The business day the other seeds were last dated for (that of now before any was), so that
// rows seeded later move with them; and the last second a row of it may carry, never past now.
struct SeedDay {
    QDate day;
    QDateTime cutoff;
};
SeedDay lastSeedDay(Db& db);
