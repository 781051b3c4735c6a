/*
 * Picks the fields of one wire row by key and returns ten display texts in a fixed order, three of
 * them passed through FormatPhoneNumber.
 */
#include "core/text/order_history_row.h"

#include "core/text/phone_text.h"

QStringList orderHistoryDisplay(const WireRow& row) {
    // The change time is "yyyy-mm-dd hh:mm:ss".
    bool number = false;
    // Reading it as a number also drops blanks and leading zeros: "03" shows as "3", and a text
    // that is no number as "0".
    const int status = row[u"statusCode"].trimmed().toInt(&number);
    // Skips "yyyy-" and keeps the 14 characters "mm-dd hh:mm:ss".
    return {row[u"changedAt"].mid(5, 14),
            QString::number(number ? status : 0),
            row[u"handler"],
            row[u"handlerUnit"],
            FormatPhoneNumber(row[u"handlerTel"]),
            row[u"changeText"],
            row[u"riderName"],
            row[u"riderNo"],
            FormatPhoneNumber(row[u"terminal"]),
            FormatPhoneNumber(row[u"contact"])};
}
