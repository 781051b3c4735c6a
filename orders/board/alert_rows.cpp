/*
 * Turns one order's reply row into the texts of the alert grid, and says which columns are hidden
 * and which event kinds get buttons. Field positions come from orderColumns(), so alertCells picks
 * by meaning and hands each field to a small formatter for money, status, address or telephone.
 * Whether the customer's number is masked depends on the AlertMasking passed in, which
 * currentUser() fills from the session.
 */
#include "orders/board/alert_rows.h"

#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/text/number_text.h"
#include "core/text/order_status_names.h"
#include "core/text/phone_text.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"

#include <cmath>

namespace {

// Rounds to whole units; blank or non-numeric text counts as 0, so "1234.6" becomes 1235 and "abc"
// becomes 0 before grouping.
QString money(const QString& field) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return groupedNumber(qint64(ok ? std::llround(value) : 0));
}

// Adds first and rounds once: "10.4" and "10.4" give 20.8 and so 21, where rounding each part
// would give 20.
QString moneySum(const QString& a, const QString& b) {
    bool okA = false, okB = false;
    const double x = a.trimmed().toDouble(&okA);
    const double y = b.trimmed().toDouble(&okB);
    return groupedNumber(qint64(std::llround((okA ? x : 0) + (okB ? y : 0))));
}

QString statusText(const QString& field) {
    bool ok = false;
    const int code = field.trimmed().toInt(&ok);
    const QString name = ok ? orderStatusName(code, StatusNames::Messages) : QString();
    // Text that is no number, or a code without a name, is shown under the name of status 1.
    return name.isEmpty() ? orderStatusName(1, StatusNames::Messages) : name;
}

// "6 7(3, 8) 9" of an address's fields 3 to 9.
QString place(const QStringList& f, const PlaceColumns& p) {
    // Empty fields keep the punctuation, so an address with no parts still yields the brackets and
    // the comma.
    return f.value(p.n6) + QLatin1Char(' ') + f.value(p.n7) + QLatin1Char('(') + f.value(p.n3) +
           QStringLiteral(", ") + f.value(p.n8) + QStringLiteral(") ") + f.value(p.n9);
}

QString storeTel(const QStringList& f) {
    const OrderColumns& c = orderColumns();
    if (!f.value(c.storeTel1).isEmpty())
        return FormatPhoneNumber(f.value(c.storeTel1));
    return f.value(c.storeTel2);
}

} // namespace

const QStringList& alertHeaders() {
    // The position in this list is the grid column, with three blank headers for the button
    // columns; a change of order must be matched in AlertColumn, alertColumnHidden and alertCells.
    static const QStringList headers = {
        QString(),          QString(),       QString(),        QStringLiteral("순번"),     QStringLiteral("상태"),
        QStringLiteral("고객연락처"), QStringLiteral("고객주소"), QStringLiteral("기사사번"), QStringLiteral("기사명"),
        QStringLiteral("기사연락처"), QStringLiteral("특이사항"), QStringLiteral("주문상품명"), QStringLiteral("현금"),
        QStringLiteral("카드"),       QStringLiteral("마일리지"), QStringLiteral("봉사료"),   QStringLiteral("배달대행료"),
        QStringLiteral("접수번호"),   QStringLiteral("요금"),     QStringLiteral("상품요금"), QStringLiteral("수정횟수"),
        QStringLiteral("가맹점명"),   QStringLiteral("출발지"),   QStringLiteral("가맹점전화"), QStringLiteral("팝업종류")};
    return headers;
}

AlertMasking AlertMasking::currentUser() {
    return {g_UserInfo.UserType, g_UserInfo.HdCode, g_UserInfo.BrCode, menuRight(menuPositionOf(20102)),
            menuRight(menuPositionOf(20103))};
}

// Hidden columns are still filled by alertCells, so the order number in column 17 can be read from
// the grid.
bool alertColumnHidden(int column) { return (column >= 12 && column <= 18) || column == kAlertEvent; }

QStringList alertCells(const QStringList& f, int event, const AlertMasking& m) {
    const OrderColumns& c = orderColumns();
    const bool whole = customerNumberShown(isSharedCall(f, m.userType, m.hdCode, m.brCode), f.value(c.acceptTime),
                                           m.todayRight, m.earlierRight);
    const QString customerTel = f.value(c.customerTel1);
    // Entry 0 lands in column 3, so the order number at entry 14 reaches column 17 and the event
    // at entry 21 reaches column 24. value() yields an empty string for a missing field, so a
    // short reply leaves blanks.
    return {f.value(c.seqNo),
            statusText(f.value(c.status)),
            whole || customerTel.isEmpty() ? customerTel : MaskPhoneNumber(customerTel),
            place(f, c.dest),
            f.value(c.riderStaffNo),
            f.value(c.riderName),
            FormatPhoneNumber(f.value(c.riderTel)),
            f.value(c.remark),
            f.value(c.goodsSummary),
            money(f.value(c.cashAmount)),
            money(f.value(c.cardAmount)),
            money(f.value(c.mileageAmount)),
            money(f.value(c.serviceFee)),
            money(f.value(c.deliveryFee)),
            f.value(c.orderNo),
            moneySum(f.value(c.goodsAmount), f.value(c.serviceFee)),
            money(f.value(c.goodsAmount)),
            f.value(c.editCount),
            f.value(c.orderStName),
            place(f, c.start),
            storeTel(f),
            QString::number(event)};
}

bool alertHasButtons(int event) { return (event >= 1 && event <= 7) || event == 19; }
