#pragma once
// One order of a save as the order window would hand it to the wire lists: a delivery-agency
// customer in 강남 with two addresses, amounts, store goods and the parties of every kind.
#include "orders/reception/order_wire.h"

// A new order's reply rows, read by name.
inline WireRows newOrderReply(const Rows& rows) {
    return WireRows(procSchema(kNewOrderProc), rows);
}

inline OrderSendRecord sampleOrder(const QString& kind) {
    OrderSendRecord r;
    r.serviceKind = kind;
    r.status = QStringLiteral("1");
    r.custNo = QStringLiteral(" 101001 ");
    r.customerTel = QStringLiteral("010-3010-0001");
    r.secondTel = QStringLiteral("02-555-4000");
    r.custName = QStringLiteral(" 김민준 ");
    r.gradeIndex = 2;
    r.hdCode = QStringLiteral("10001");
    r.hdName = QStringLiteral("벨모르총판");
    r.brCode = QStringLiteral("20001");
    r.brName = QStringLiteral("강남지사");
    r.storeCode = QStringLiteral("3000001");
    r.storeName = QStringLiteral("강남 한식당");
    r.dialledNo = QStringLiteral("02-555-0100");
    r.callCenterCode = QStringLiteral("40001");
    r.userId = QStringLiteral("branch30");
    r.memo = QStringLiteral("A&B");
    r.start = OrderAddress::fromLabels(QStringLiteral("서울│강남구│역삼동│"),
                                       QStringLiteral("역삼동│123│4│테헤란로│55"), QStringLiteral("127.03"),
                                       QStringLiteral("37.50"));
    r.dest = OrderAddress::fromLabels(QStringLiteral("서울│서초구│서초동│"),
                                      QStringLiteral("서초동│9│1│서초대로│7"), QStringLiteral("127.01"),
                                      QStringLiteral("37.49"));
    r.goodsAmount = QStringLiteral("15,000");
    r.serviceFee = QStringLiteral("1,000");
    r.deliveryTotal = QStringLiteral("3,500");
    r.cash = 19500;
    r.startDetail = QStringLiteral("1층");
    r.group = {QStringLiteral("10001"),    QStringLiteral("벨모르총판"), QStringLiteral("20002"),
               QStringLiteral("서초지사"), QStringLiteral("3000004"),    QStringLiteral("서초 분식")};
    r.firstGoodsName = QStringLiteral("김밥");
    r.furtherGoods = 1;
    r.hasStoreGoods = true;
    r.autoCancel = QStringLiteral("사용안함");
    r.cook = QStringLiteral("15");
    r.orderCount = QStringLiteral("1");
    r.storeNumber = QStringLiteral("02-555-1234");
    r.storeField = QStringLiteral("STOREFIELD");
    r.startMemo = QStringLiteral(" 뒷문 ");
    r.feeRed = true;
    r.goodsSurcharge = QStringLiteral("1,000");
    r.credit = QStringLiteral("2,000");
    r.distanceKm = 3.25;
    return r;
}

// The board's search (0201) for one order of the last days, as the user's board asks for it.
inline QStringList boardSearchValues(const QString& orderNo) {
    const QDate today = QDate::currentDate();
    return {QStringLiteral("30"),
            QStringLiteral("10001"),
            QStringLiteral("20001"),
            {},
            QStringLiteral("1,2,3,4,"),
            QStringLiteral("1,14,5,6,18,"),
            {},
            QStringLiteral("10"),
            orderNo,
            today.addDays(-2).toString(QStringLiteral("yyyyMMdd")),
            today.addDays(2).toString(QStringLiteral("yyyyMMdd")),
            {},
            {},
            {},
            {},
            QStringLiteral("N"),
            {},
            QStringLiteral("N")};
}
