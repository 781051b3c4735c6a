// Cash receipts of orders, asked for in the card-accept envelope by its Service ID: "C055"
// issues one and "C056" cancels it. An order has at most one receipt (cash_receipts, which the
// card-info call reads back with "K,"); each change leaves a history row and moves the order's
// change time, so the board's next refresh brings the order.
#include "demo/server/access_scope.h"
#include "demo/server/order_store.h"
#include "demo/server/reply_page.h"

#include <QRegularExpression>

namespace {

// What the envelope's sender reads as success.
const QString kAccepted = QStringLiteral("0000");

// An attribute of the envelope's Accept element, by its name there.
QString acceptValue(const ProcContext& ctx, const char* attribute) {
    return ctx.values.value(kAcceptAttributes.indexOf(QLatin1String(attribute))).trimmed();
}

ProcReply accepted(const QString& message) {
    ProcReply reply;
    reply.code = kAccepted;
    reply.message = message;
    return reply;
}

// The order must lie in the session user's organisation (the usr_id the envelope names is not
// trusted), and the amount must be a whole number above 0.
std::optional<ProcReply> receiptRefusal(ProcContext& ctx, const QString& orderNo) {
    if (orderNo.isEmpty() || !scopedOrderRow(ctx, orderNo, QStringLiteral("o.order_no")))
        return ProcReply::fail(QStringLiteral("-2"),
                               QStringLiteral("현금영수증을 처리할 수 없는 주문입니다: ") + orderNo);
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,12}$"));
    const QString charge = acceptValue(ctx, "charge");
    if (!wholeNumber.match(charge).hasMatch() || charge.toLongLong() <= 0)
        return ProcReply::fail(QStringLiteral("-1"),
                               QStringLiteral("현금영수증 금액은 0보다 큰 정수여야 합니다: ") + charge);
    return std::nullopt;
}

bool hasReceipt(ProcContext& ctx, const QString& orderNo) {
    return !ctx.db.query(QStringLiteral("SELECT 1 FROM cash_receipts WHERE order_no = ?"), {orderNo})
                .isEmpty();
}

ProcReply issueReceipt(ProcContext& ctx) {
    const QString orderNo = acceptValue(ctx, "ord_no");
    if (auto refusal = receiptRefusal(ctx, orderNo))
        return *refusal;
    // Kept as digits, the way the order window keeps the number it issued.
    const QString idNo = acceptValue(ctx, "memo").remove(QLatin1Char('-'));
    if (idNo.isEmpty())
        return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("주민/사업자/휴대번호가 없습니다."));
    if (hasReceipt(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-5"), QStringLiteral("이미 현금영수증이 발행된 주문입니다."));
    const QString custType =
        acceptValue(ctx, "user_type") == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    writeOrderChange(
        ctx.db, orderNo, ctx.session.userId,
        QStringLiteral("INSERT INTO cash_receipts(order_no, id_no, amount, cust_type) VALUES(?,?,?,?)"),
        {orderNo, idNo, QString::number(acceptValue(ctx, "charge").toLongLong()), custType},
        QStringLiteral("현금영수증 발행"));
    return accepted(QStringLiteral("현금영수증이 발행되었습니다."));
}

ProcReply cancelReceipt(ProcContext& ctx) {
    const QString orderNo = acceptValue(ctx, "ord_no");
    if (auto refusal = receiptRefusal(ctx, orderNo))
        return *refusal;
    if (!hasReceipt(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-3"),
                               QStringLiteral("취소할 현금영수증이 없는 주문입니다: ") + orderNo);
    writeOrderChange(ctx.db, orderNo, ctx.session.userId,
                     QStringLiteral("DELETE FROM cash_receipts WHERE order_no = ?"), {orderNo},
                     QStringLiteral("현금영수증 취소"));
    return accepted(QStringLiteral("현금영수증이 취소되었습니다."));
}

} // namespace

void registerCashReceiptHandlers(HandlerRegistry& registry) {
    registry.addService(QStringLiteral("C055"), AccessRule::loggedIn(), issueReceipt);
    registry.addService(QStringLiteral("C056"), AccessRule::loggedIn(), cancelReceipt);
}
