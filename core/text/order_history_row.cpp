#include "core/text/order_history_row.h"

#include "core/text/phone_text.h"

namespace {

struct HistoryTexts {
    QString changedAt, status, handlerName, handlerUnit, handlerTel, changeText, riderName, riderNo, terminalNo,
        contactTel;
};

QStringList display(const HistoryTexts& t) {
    bool number = false;
    const int status = t.status.trimmed().toInt(&number);
    return {t.changedAt.mid(5, 14),
            QString::number(number ? status : 0),
            t.handlerName,
            t.handlerUnit,
            FormatPhoneNumber(t.handlerTel),
            t.changeText,
            t.riderName,
            t.riderNo,
            FormatPhoneNumber(t.terminalNo),
            FormatPhoneNumber(t.contactTel)};
}

} // namespace

QStringList orderHistoryDisplay(const WireRow& row) {
    return display({row[u"changedAt"], row[u"status"], row[u"handlerName"], row[u"handlerUnit"], row[u"handlerTel"],
                    row[u"changeText"], row[u"riderName"], row[u"riderNo"], row[u"terminalNo"], row[u"contactTel"]});
}

QStringList orderHistoryDisplay(const QStringList& row) {
    // Column 0 is "yyyy-mm-dd hh:mm:ss"; column 1 is not shown.
    return display({row.value(0), row.value(2), row.value(3), row.value(4), row.value(5), row.value(6), row.value(7),
                    row.value(8), row.value(9), row.value(10)});
}
