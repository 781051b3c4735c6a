#include "core/text/date_text.h"

#include "core/session/clock.h"

#include <QRegularExpression>

QString BusinessDate(const QString& format) {
    QDateTime now = Clock::now();
    if (now.time().hour() < 9)
        now = now.addDays(-1);
    return now.toString(qtDateFormat(format));
}

QString FormatDateText(const QString& text) {
    const QString& t = text;
    const QString date = t.mid(0, 4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
    if (t.size() == 8)
        return date;
    if (t.size() == 14)
        return date + QLatin1Char(' ') + t.mid(8, 2) + QLatin1Char(':') + t.mid(10, 2) + QLatin1Char(':') +
               t.mid(12, 2);
    return text;
}

bool func_IsBusinessToday(const QString& dateTimeText) {
    QString digits = dateTimeText.trimmed();
    digits.remove(QRegularExpression(QStringLiteral("[-: ]")));
    const QDateTime at = QDateTime::fromString(digits.left(14), QStringLiteral("yyyyMMddHHmmss"));
    if (!at.isValid())
        return false;
    constexpr int kDayStartSecs = -9 * 3600;
    return at.addSecs(kDayStartSecs).date() == Clock::now().addSecs(kDayStartSecs).date();
}
