#pragma once
// The demo server's clock: Korea time, moved by the clock shift that tests and the demo set
// (server_settings clock_shift_secs), or stopped at server_settings clock_fixed.
#include "demo/server/db.h"

#include <QDateTime>
#include <QString>

inline const QString kServerStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime koreaNow(Db& db);
// The business day of a moment: its date, the day before until 09:00.
QDate businessDayOf(const QDateTime& koreaTime);
