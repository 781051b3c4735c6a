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
