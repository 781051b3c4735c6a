#include "core/text/number_text.h"

#include <QLocale>

namespace {
QLocale grouping() {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c;
}
} // namespace

QString groupedNumber(qint64 value) {
    return grouping().toString(value);
}

QString groupedNumber(double value, int decimals) {
    return grouping().toString(value, 'f', decimals);
}

double groupedAmountOrZero(QString text) {
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<qint64> boundedWhole(QString text, qint64 bound) {
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value > bound || value < -bound)
        return std::nullopt;
    return value;
}

std::optional<qint64> boundedAmount(const QString& text, qint64 bound) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // NaN fails both comparisons, so it is refused with the values out of range.
    if (!ok || !(value <= double(bound) && value >= -double(bound)))
        return std::nullopt;
    return qint64(value);
}
