#pragma once
// Numbers as the grids and cells show them: thousands grouped with ",", "-" before a
// negative number, whatever the machine's locale.
#include <QString>

QString groupedNumber(qint64 value);
QString groupedNumber(double value, int decimals);

// The amount a grouped text stands for ("12,500" is 12500); 0 when it is not a number.
double groupedAmountOrZero(QString text);
