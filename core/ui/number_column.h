#pragma once
// A grid column that holds numbers and shows them with thousands separators and a fixed
// number of decimals (the grid packs' currency columns, ",0" and ",0.0"); a cell holding
// text shows it as it is.
#include <QStyledItemDelegate>

class NumberColumnDelegate : public QStyledItemDelegate {
public:
    NumberColumnDelegate(int decimals, QObject* parent);
    QString displayText(const QVariant& value, const QLocale& locale) const override;

private:
    int decimals_;
};
