#include "core/text/order_history_row.h"

#include "core/text/phone_text.h"

QStringList orderHistoryDisplay(const QStringList& row) {
    // Column 0 is "yyyy-mm-dd hh:mm:ss".
    bool number = false;
    const int status = row.value(2).trimmed().toInt(&number);
    return {row.value(0).mid(5, 14),
            QString::number(number ? status : 0),
            row.value(3),
            row.value(4),
            FormatPhoneNumber(row.value(5)),
            row.value(6),
            row.value(7),
            row.value(8),
            FormatPhoneNumber(row.value(9)),
            FormatPhoneNumber(row.value(10))};
}
