#include "orders/board/board_lap_time.h"

#include "orders/board/board_fill_events.h"
#include "orders/board/board_model.h"

#include <QDate>
#include <QTime>
#include <optional>
#include <stdexcept>

namespace {

// Seconds of a Korea wall-clock time counted from a fixed day. Every time of the board is a
// Korea wall time and Korea keeps no summer time, so differences need no time zone (a local
// time conversion costs a look at the system's zone file on every call, thousands a refresh).
std::optional<qint64> wallSeconds(const QDate& date, const QTime& time) {
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return date.toJulianDay() * 86400 + time.msecsSinceStartOfDay() / 1000;
}

// "yyyyMMddHHmmss" once "-", ":" and blanks are taken out.
std::optional<qint64> timeOf(const QString& text) {
    int digits[14];
    int count = 0;
    for (const QChar c : text.trimmed()) {
        if (c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char(' '))
            continue;
        if (count == 14 || c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        digits[count++] = c.unicode() - '0';
    }
    if (count != 14)
        return std::nullopt;
    const auto number = [&digits](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i)
            n = n * 10 + digits[i];
        return n;
    };
    return wallSeconds(QDate(number(0, 4), number(4, 2), number(6, 2)),
                       QTime(number(8, 2), number(10, 2), number(12, 2)));
}

QString twoDigits(qint64 n) {
    if (n >= 0 && n < 100) {
        const QChar digits[2] = {QChar(u'0' + char16_t(n / 10)), QChar(u'0' + char16_t(n % 10))};
        return QString(digits, 2);
    }
    return QString::number(n);
}

QString lapText(const std::optional<qint64>& reference, const QString& orderTime) {
    const std::optional<qint64> taken = timeOf(orderTime);
    if (!reference || !taken)
        return QString();
    return lapTextOf(*reference, *taken);
}

} // namespace

QString lapTextOf(qint64 referenceSeconds, qint64 takenSeconds) {
    const qint64 s = referenceSeconds - takenSeconds;
    if (s < 0)
        return QString();
    QString text;
    if (s >= 3600)
        text = twoDigits(s / 3600) + QStringLiteral("시 ");
    return text + twoDigits(s % 3600 / 60) + QStringLiteral("분 ");
}

QString goodsReadyTextOf(qint64 takenSeconds, qint64 cookMinutes, qint64 nowSeconds) {
    // Whole minutes rounded up; the division cuts toward zero, so a past time rounds toward zero too.
    const qint64 m = (cookMinutes * 60 + (takenSeconds - nowSeconds) + 59) / 60;
    return m > 0 ? QString::number(m) + QStringLiteral("분") : QStringLiteral("상품완료");
}

bool isOpenStatus(int status) {
    switch (status) {
    case 1: case 2: case 4: case 11: case 13: case 17: return true;
    default: return false;
    }
}

std::optional<qint64> boardTimeSeconds(const QString& text) { return timeOf(text); }

qint64 wallSecondsOf(const QDateTime& at) { return wallSeconds(at.date(), at.time()).value_or(0); }

QString func_LapTimeText(const QString& orderTime, const QString& referenceStamp) {
    return lapText(timeOf(referenceStamp), orderTime);
}

QString func_GoodsReadyText(const QString& orderTime, const QString& cookMinutes, const QDateTime& now) {
    const std::optional<qint64> taken = timeOf(orderTime);
    const std::optional<qint64> current = wallSeconds(now.date(), now.time());
    bool ok = false;
    const qint64 cook = cookMinutes.trimmed().isEmpty() ? 0 : cookMinutes.trimmed().toLongLong(&ok);
    if (!taken || !current || (!ok && !cookMinutes.trimmed().isEmpty()))
        throw std::runtime_error("invalid order time or cook time");
    return goodsReadyTextOf(*taken, cook, *current);
}

// The texts are worked out when shown: a refresh costs the same at 20,000 orders as at 20.
void proc_lap_time(BoardModel& model, const QString& referenceStamp, const QDateTime& now) {
    model.setLapTimes(referenceStamp, now);
}
