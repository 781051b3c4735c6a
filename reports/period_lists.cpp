#include "reports/period_lists.h"

#include <QComboBox>

void FillYearList(QComboBox* box, bool emptyLast) {
    for (int year = 2013; year <= 2035; ++year)
        box->addItem(QString::number(year));
    if (emptyLast)
        box->addItem(QString());
}

void FillMonthList(QComboBox* box) {
    for (int month = 1; month <= 12; ++month)
        box->addItem(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
}
