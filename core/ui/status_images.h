#pragma once
// The small image before a status name (the history viewer, the rider card's grids): the
// status's colour with its code on it, so that statuses sharing a colour still differ.
#include "core/text/order_status_names.h"

#include <QIcon>
#include <QStyledItemDelegate>

inline constexpr int kStatusImageSize = 16;

// Statuses 1 to 19; a null icon for any other code.
QIcon statusImage(int status);

// A column that holds the status code shows the name of the table given, behind its image.
class StatusNameDelegate : public QStyledItemDelegate {
public:
    StatusNameDelegate(StatusNames names, QObject* parent);
    QString displayText(const QVariant& value, const QLocale& locale) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    StatusNames names_;
};
