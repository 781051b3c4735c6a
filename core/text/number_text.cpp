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
