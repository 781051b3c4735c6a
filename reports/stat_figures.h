#pragma once
// How a statistics reply row becomes a grid row: the figures the window derives itself
// (averages per completed order rounded to tens, shares in per cent, the re-use rate),
// the three grid layouts with their two-level band captions, and the footer sums.
// Averages are computed on whole numbers only, so that a half always goes to the even
// ten whatever binary floating point would make of the quotient.
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace statfig {

// A count or an amount of a reply: a signed 32-bit decimal whole number, anything else 0.
qint32 readCount(const QString& text);
// x / n rounded to tens, halves to the even ten; 0 when n is 0.
qint64 averageToTens(qint64 x, qint64 n);
// x / n x 100, unrounded; 0 when n is 0.
double sharePercent(qint64 x, qint64 n);
// Existing customers' completed orders over the cumulative customers, both read as
// decimals; 0 unless the customers are above 0.
double reuseRate(const QString& existingCompleted, const QString& cumulativeCustomers);

struct Column {
    enum class Kind { Text, Count, Share };
    QString band;
    QString caption;   // the sub-band under the band; empty when the band stands alone
    Kind kind = Kind::Count;
    bool footer = false;
};

enum class LayoutKind { BranchDay, BranchHour, BranchWeekday, StoreDay, StoreMonth, StoreHour, StoreWeekday };

struct Layout {
    LayoutKind kind;
    QList<Column> columns;
};

Layout layout(LayoutKind kind);
bool isBranchLayout(LayoutKind kind);

// The grid row of reply row `reply` at position `position`; the branch layouts show the
// distributor name chosen on the page. Values are plain (no separators); shares keep
// all their digits.
QStringList makeRow(LayoutKind kind, int position, const QString& distributorName, const WireRow& reply);

// The display text of a value: counts ",0;-,0", shares ",0.0;-,0.0", text as it is.
QString displayText(Column::Kind kind, const QString& value);

// The footer sum of a column over the rows; only columns with a footer have one.
qint64 footerSum(const QList<QStringList>& rows, int column);

} // namespace statfig
