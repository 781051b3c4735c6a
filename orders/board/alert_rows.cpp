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

QString money(const QString& field) {
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return groupedNumber(qint64(ok ? std::llround(value) : 0));
}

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
    return name.isEmpty() ? orderStatusName(1, StatusNames::Messages) : name;
}

// "main detail(dong, rest) extra" of an address's fields.
QString place(const QStringList& f, int main, int detail, int dong, int rest, int extra) {
    return f.value(main) + QLatin1Char(' ') + f.value(detail) + QLatin1Char('(') + f.value(dong) +
           QStringLiteral(", ") + f.value(rest) + QStringLiteral(") ") + f.value(extra);
}

QString storeTel(const QStringList& f) {
    if (!f.value(84).isEmpty())
        return FormatPhoneNumber(f.value(84));
    return f.value(85);
}

} // namespace

const QStringList& alertHeaders() {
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

bool alertColumnHidden(int column) { return (column >= 12 && column <= 18) || column == kAlertEvent; }

QStringList alertCells(const QStringList& f, int event, const AlertMasking& m) {
    const bool whole = customerNumberShown(isSharedCall(f, m.userType, m.hdCode, m.brCode), f.value(24), m.todayRight,
                                           m.earlierRight);
    return {f.value(2),
            statusText(f.value(4)),
            whole || f.value(8).isEmpty() ? f.value(8) : MaskPhoneNumber(f.value(8)),
            place(f, 49, 50, 46, 51, 70),
            f.value(86),
            f.value(32),
            FormatPhoneNumber(f.value(79)),
            f.value(33),
            f.value(77),
            money(f.value(61)),
            money(f.value(62)),
            money(f.value(63)),
            money(f.value(58)),
            money(f.value(59)),
            f.value(0),
            moneySum(f.value(57), f.value(58)),
            money(f.value(57)),
            f.value(92),
            f.value(19),
            place(f, 39, 40, 36, 41, 69),
            storeTel(f),
            QString::number(event)};
}

bool alertHasButtons(int event) { return (event >= 1 && event <= 7) || event == 19; }
