#include "demo/server/server_clock.h"

namespace {
constexpr int kKoreaOffsetSecs = 9 * 3600;
constexpr int kDayStartSecs = 9 * 3600;
} // namespace

QDateTime koreaNow(Db& db) {
    // Tests stop the clock at one second to make replies of the same second.
    const QDateTime fixed = QDateTime::fromString(
        db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'clock_fixed'")), kServerStampFormat);
    if (fixed.isValid())
        return fixed;
    const qint64 shift =
        db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'clock_shift_secs'")).toLongLong();
    const QDateTime utc = QDateTime::currentDateTimeUtc().addSecs(kKoreaOffsetSecs + shift);
    return QDateTime(utc.date(), utc.time());
}

QDate businessDayOf(const QDateTime& koreaTime) { return koreaTime.addSecs(-kDayStartSecs).date(); }

SeedDay lastSeedDay(Db& db) {
    QDate day = QDate::fromString(
        db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'seed_business_day'")),
        QStringLiteral("yyyy-MM-dd"));
    const QDateTime now = koreaNow(db);
    if (!day.isValid())
        day = businessDayOf(now);
    return {day, qMin(now, QDateTime(day.addDays(1), QTime(9, 0)).addSecs(-1))};
}
