/*
 * Turns a numeric cell value into grouped text, choosing by the type the value holds.
 */
#include "core/ui/number_column.h"

#include <QLocale>

NumberColumnDelegate::NumberColumnDelegate(int decimals, QObject* parent)
    : QStyledItemDelegate(parent), decimals_(decimals) {}

QString NumberColumnDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    Q_UNUSED(locale);
    const int type = value.typeId();
    // With 1 decimal the int 12345 reads 12,345.0; the string "12345" goes to the base class
    // without separators.
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
        return QStyledItemDelegate::displayText(value, locale);
    // Separators as the money edits show them, whatever the desktop's locale.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(value.toDouble(), 'f', decimals_);
}
