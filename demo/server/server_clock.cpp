#include "demo/server/server_clock.h"

namespace {
constexpr int kKoreaOffsetSecs = 9 * 3600;
constexpr int kDayStartSecs = 9 * 3600;

// What the database sets of the clock: a moment it stands still at, or a shift of the real one.
struct ClockSetting {
    QDateTime fixed;
    qint64 shift = 0;
    QDateTime now() const {
        if (fixed.isValid())
            return fixed;
        const QDateTime utc = QDateTime::currentDateTimeUtc().addSecs(kKoreaOffsetSecs + shift);
        return QDateTime(utc.date(), utc.time());
    }
};

ClockSetting clockSetting(Db& db) {
    // Tests stop the clock at one second to make replies of the same second, or move it. Both
    // settings come in one read (the clock is asked on every save and most calls), and an unset
    // fixed time is not parsed: a parse of its format costs more than the read.
    QString fixedText;
    ClockSetting setting;
    for (const QStringList& row : db.query(QStringLiteral(
             "SELECT key, value FROM server_settings WHERE key IN ('clock_fixed', 'clock_shift_secs')"))) {
        if (row.at(0) == QLatin1String("clock_fixed"))
            fixedText = row.at(1);
        else
            setting.shift = row.at(1).toLongLong();
    }
    if (!fixedText.isEmpty())
        setting.fixed = QDateTime::fromString(fixedText, kServerStampFormat);
    return setting;
}

// The writes under way that the calling thread's clock readings belong to, if any.
thread_local PendingWriteTimes* callTimes = nullptr;

// By the wall clock's fields, as the server writes its times: no zone is looked up.
bool before(const QDateTime& a, const QDateTime& b) {
    return a.date() != b.date() ? a.date() < b.date() : a.time() < b.time();
}

} // namespace

QDateTime koreaNow(Db& db) {
    const ClockSetting setting = clockSetting(db);
    PendingWriteTimes* const times = callTimes;
    if (!times)
        return setting.now();
    const std::lock_guard<std::mutex> hold(times->lock_);
    const QDateTime now = setting.now();
    if (!times->earliest_.isValid() || before(now, times->earliest_))
        times->earliest_ = now;
    return now;
}

PendingWriteTimes::Call::Call(PendingWriteTimes& times) : times_(times), outer_(callTimes) { callTimes = &times; }

PendingWriteTimes::Call::~Call() {
    callTimes = outer_;
    if (outer_ == &times_)
        return;
    const std::lock_guard<std::mutex> hold(times_.lock_);
    times_.earliest_ = QDateTime();
}

QDateTime PendingWriteTimes::replyMoment(Db& db) const {
    const ClockSetting setting = clockSetting(db);
    const std::lock_guard<std::mutex> hold(lock_);
    const QDateTime now = setting.now();
    return earliest_.isValid() && before(earliest_, now) ? earliest_ : now;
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
