#include "demo/server/server_clock.h"

namespace {
constexpr int kKoreaOffsetSecs = 9 * 3600;
constexpr int kDayStartSecs = 9 * 3600;
} // namespace

QDateTime koreaNow(Db& db) {
    // Tests stop the clock at one second to make replies of the same second, or move it. Both
    // settings come in one read (the clock is asked on every save and most calls), and an unset
    // fixed time is not parsed: a parse of its format costs more than the read.
    QString fixedText;
    qint64 shift = 0;
    for (const QStringList& row : db.query(QStringLiteral(
             "SELECT key, value FROM server_settings WHERE key IN ('clock_fixed', 'clock_shift_secs')"))) {
        if (row.at(0) == QLatin1String("clock_fixed"))
            fixedText = row.at(1);
        else
            shift = row.at(1).toLongLong();
    }
    const QDateTime fixed = fixedText.isEmpty() ? QDateTime() : QDateTime::fromString(fixedText, kServerStampFormat);
    if (fixed.isValid())
        return fixed;
    const QDateTime utc = QDateTime::currentDateTimeUtc().addSecs(kKoreaOffsetSecs + shift);
    return QDateTime(utc.date(), utc.time());
}

QDate businessDayOf(const QDateTime& koreaTime) { return koreaTime.addSecs(-kDayStartSecs).date(); }

QDate businessDayOfStamp(QByteArrayView stamp) {
    if (stamp.size() != 19 || stamp[4] != '-' || stamp[7] != '-' || stamp[10] != ' ' || stamp[13] != ':' ||
        stamp[16] != ':')
        return {};
    bool digits = true;
    const auto number = [&](int at, int width) {
        int n = 0;
        for (int i = at; i < at + width; ++i) {
            const char c = stamp[i];
            digits = digits && c >= '0' && c <= '9';
            n = n * 10 + (c - '0');
        }
        return n;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const int hour = number(11, 2);
    if (!digits || !date.isValid() || !QTime::isValid(hour, number(14, 2), number(17, 2)))
        return {};
    return hour * 3600 < kDayStartSecs ? date.addDays(-1) : date;
}

SeedDay lastSeedDay(Db& db) {
    QDate day = QDate::fromString(
        db.scalar(QStringLiteral("SELECT value FROM server_settings WHERE key = 'seed_business_day'")),
        QStringLiteral("yyyy-MM-dd"));
    const QDateTime now = koreaNow(db);
    if (!day.isValid())
        day = businessDayOf(now);
    return {day, qMin(now, QDateTime(day.addDays(1), QTime(9, 0)).addSecs(-1))};
}
