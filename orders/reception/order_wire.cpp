#include "orders/reception/order_wire.h"

#include "core/link/envelope.h"
#include "core/text/text_routines.h"

#include <QDateTime>

namespace {

constexpr int kAddressFields = 8;
constexpr int kDefaultShowMinutes = 15;
constexpr int kSummaryLimit = 47;
constexpr int kSummaryCut = 40;
const QString kStampFormat = QStringLiteral("yyyyMMddHHmmss");
const QString kOrderAgency = QStringLiteral("1");
const QString kDeliveryAgency = QStringLiteral("2");
const QString kQuickService = QStringLiteral("3");
const QString kNotUsed = QStringLiteral("사용안함");

QString noCommas(const QString& text) {
    return RemoveChar(QStringLiteral(","), text.trimmed());
}
QString noDashes(const QString& text) {
    return RemoveChar(QStringLiteral("-"), text.trimmed());
}
QString yesNo(bool yes) {
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}
QString minutesValue(const QString& text) {
    return text == kNotUsed ? QStringLiteral("0") : text;
}

WireValue plain(const QString& text) {
    return {text, false};
}
WireValue address(const OrderAddress& a) {
    return {a.wireFields().join(kFieldSep), true};
}

QString payKind(const OrderSendRecord& r) {
    if (r.serviceKind != kQuickService)
        return QStringLiteral("01");
    return noCommas(r.credit).toDouble() > 0 || r.payFirst ? QStringLiteral("04") : QStringLiteral("03");
}

// Minutes by kind: the box's text for delivery agency, the store's field for order agency.
QString kindMinutes(const OrderSendRecord& r, const QString& value) {
    if (r.serviceKind == kDeliveryAgency)
        return minutesValue(value);
    return r.serviceKind == kOrderAgency ? value : QStringLiteral("0");
}

QString customerNo(const OrderSendRecord& r, const QStringList& s1) {
    const QString found = r.custNo.trimmed();
    if (!found.isEmpty())
        return found;
    const QString loadedNo = s1.value(loaded::kCustNo);
    return loadedNo.isEmpty() ? QStringLiteral("0") : loadedNo;
}

// The new order's 63 values; s1 is the loaded row of an update (empty for a new order).
WireValues orderValues(const OrderSendRecord& r, const QStringList& s1) {
    const bool delivery = r.serviceKind == kDeliveryAgency;
    const bool orderAgency = r.serviceKind == kOrderAgency;
    const bool quick = r.serviceKind == kQuickService;
    QString resv = reservationTime(r);
    if (resv.size() != 14)
        resv.clear();
    WireValues v;
    v << plain(r.serviceKind) << plain(r.link) << plain(QString::number(r.multiStoreSeq))
      << plain(delivery ? QStringLiteral("2") : QStringLiteral("1")) << plain(customerNo(r, s1))
      << plain(noDashes(r.customerTel)) << plain(noDashes(r.secondTel)) << plain(r.custName.trimmed())
      << plain(r.companyCustomer ? QStringLiteral("02") : QStringLiteral("01"))
      << plain(QStringLiteral("%1").arg(r.gradeIndex + 1, 2, 10, QLatin1Char('0')))
      << plain(QStringLiteral("0")) << plain(r.hdCode) << plain(r.hdName) << plain(r.brCode)
      << plain(r.brName) << plain(delivery ? r.storeCode : QString())
      << plain(delivery ? r.storeName : QString()) << plain(r.dialledNo) << plain(r.callCenterCode)
      << plain(r.userId) << plain(XmlEscape(r.memo)) << address(r.start) << address(r.dest)
      << plain(yesNo(r.reserved)) << plain(resv) << plain(payKind(r)) << plain(noCommas(r.goodsAmount))
      << plain(noCommas(r.serviceFee)) << plain(noCommas(r.deliveryTotal)) << plain(reservationShowTime(r));
    for (int i = 0; i < 4; ++i)
        v << plain(QString());
    v << plain(QString::number(r.cash)) << plain(QString::number(r.card)) << plain(QString::number(r.mileage))
      << plain(r.startDetail) << plain(r.destDetail);
    const GroupParties none;
    const GroupParties& g = orderAgency ? r.group : none;
    v << plain(g.hdCode) << plain(g.hdName) << plain(g.brCode) << plain(g.brName) << plain(g.stCode)
      << plain(g.stName);
    v << plain(r.hasStoreGoods ? goodsSummary(r.firstGoodsName, r.furtherGoods) : QString())
      << plain(kindMinutes(r, r.autoCancel)) << plain(kindMinutes(r, r.cook)) << plain(r.riderMemo.trimmed())
      << plain(r.orderCount) << plain(r.status) << plain(r.customerMemo.trimmed())
      << plain(delivery ? noDashes(r.storeNumber) : QString())
      << plain(orderAgency ? r.storeField : QString())
      << plain(orderAgency ? r.startMemo : r.startMemo.trimmed())
      << plain(r.workPayCash ? QStringLiteral("2") : QStringLiteral("1"))
      << plain(yesNo(delivery && r.feeRed))
      << plain(delivery ? noCommas(r.goodsSurcharge) : QStringLiteral("0")) << plain(floatText(r.distanceKm))
      << plain(quick ? noCommas(r.credit) : QStringLiteral("0")) << plain(yesNo(!r.smsRefused))
      << plain(r.male ? QStringLiteral("M") : QStringLiteral("F")) << plain(QString::number(r.ageIndex));
    return v;
}

// "yyyy-mm-dd hh:nn:ss" as "yyyymmddhhnnss".
QString digitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

ProcCall valuesCall(const QString& proc, int placeholders, const QStringList& values) {
    ProcCall call(proc, placeholders);
    for (const QString& v : values)
        call.add(v);
    return call;
}

} // namespace

OrderAddress OrderAddress::fromLabels(const QString& front, const QString& real, const QString& x,
                                      const QString& y) {
    return {SplitText(kFieldSep, front + real), x, y};
}

QStringList OrderAddress::wireFields() const {
    QStringList out = fields.mid(0, kAddressFields);
    while (out.size() < kAddressFields)
        out.append(QString());
    out << x << y;
    return out;
}

QString reservationTime(const OrderSendRecord& r) {
    if (!r.reserved || !r.resvDate.isValid() || !r.resvTime.isValid())
        return QString();
    return r.resvDate.toString(QStringLiteral("yyyyMMdd")) + r.resvTime.toString(QStringLiteral("HHmm")) +
           QStringLiteral("00");
}

QString reservationShowTime(const OrderSendRecord& r) {
    const QString resv = reservationTime(r);
    if (resv.isEmpty())
        return QString();
    bool ok = false;
    int minutes = r.resvMinutes.trimmed().toInt(&ok);
    if (!ok)
        minutes = kDefaultShowMinutes;
    return QDateTime(r.resvDate, QTime(r.resvTime.hour(), r.resvTime.minute()))
        .addSecs(-qint64(minutes) * 60)
        .toString(kStampFormat);
}

bool isValidStamp(const QString& stamp) {
    return stamp.size() == 14 && QDateTime::fromString(stamp, kStampFormat).isValid();
}

QString goodsSummary(const QString& firstName, int furtherRows) {
    if (furtherRows <= 0)
        return firstName.left(kSummaryLimit);
    return firstName.left(kSummaryCut) + QStringLiteral(" 외 ") + QString::number(furtherRows) +
           QStringLiteral("개");
}

QString floatText(double value) {
    return QString::number(value, 'g', 15);
}

WireValues newOrderValues(const OrderSendRecord& r) {
    return orderValues(r, {});
}

WireValues updateOrderValues(const OrderSendRecord& r, const QStringList& s1, bool storeUser) {
    const WireValues n = orderValues(r, s1);
    const auto value = [&](int number) { return n.at(number - 1); };
    QString acceptTime = digitsOnly(s1.value(loaded::kAcceptTime));
    if (s1.value(loaded::kReserved) == QLatin1String("Y") && !r.reserved)
        acceptTime.clear();
    // A store user's order that is already on its way keeps the fees it was taken with.
    const int loadedStatus = s1.value(loaded::kStatus).toInt();
    const bool keepFees = storeUser && (loadedStatus == 3 || loadedStatus == 13);
    WireValues v;
    v << plain(s1.value(loaded::kOrderNo)) << plain(s1.value(loaded::kKind))
      << plain(s1.value(loaded::kStatus)) << value(20) << value(21) << value(22) << value(23) << value(24)
      << value(25) << value(26) << value(27) << value(28)
      << (keepFees ? plain(s1.value(loaded::kDeliveryFee)) : value(29)) << plain(acceptTime);
    for (int i : {35, 36, 37, 38, 39, 46, 47, 48, 49, 50, 53, 54, 55, 56})
        v << value(i);
    v << (keepFees ? plain(s1.value(loaded::kFeeFlag)) : value(57))
      << (keepFees ? plain(s1.value(loaded::kGoodsSurcharge)) : value(58));
    for (int i : {4, 5, 6, 7, 8, 9, 10})
        v << value(i);
    v << plain(QStringLiteral("0"));
    for (int i : {52, 12, 14, 16, 18, 59, 60, 61, 62, 63})
        v << value(i);
    return v;
}

ProcCall wireCall(const QString& proc, int placeholders, const WireValues& values) {
    ProcCall call(proc, placeholders);
    for (const WireValue& v : values) {
        if (v.fields)
            call.addFields(SplitText(kFieldSep, v.text));
        else
            call.add(v.text);
    }
    return call;
}

ProcCall newOrderCall(const OrderSendRecord& r) {
    return wireCall(kNewOrderProc, kNewOrderPlaceholders, newOrderValues(r))
        .timeout(20000)
        .dump(QStringLiteral("get_order_no"));
}

ProcCall updateOrderCall(const OrderSendRecord& r, const QStringList& s1, bool storeUser) {
    return wireCall(kUpdateOrderProc, kUpdateOrderPlaceholders, updateOrderValues(r, s1, storeUser))
        .timeout(20000)
        .dump(QStringLiteral("get_order_no"));
}

GoodsLineItem goodsLineItemOf(const TGOODS_LIST& goods) {
    GoodsLineItem item;
    item.goodsCode = goods.GoodsCode();
    item.barcode = goods.Barcode();
    item.goodsName = goods.GoodsName();
    item.column16 = goods.integer(GoodsSchema::Col16);
    item.sortWeight = goods.SortWeight();
    item.column18 = goods.text(GoodsSchema::Col18);
    item.column21 = goods.text(GoodsSchema::Col21);
    return item;
}

GoodsLineItem unregisteredGoodsItem(const QString& nameCell) {
    GoodsLineItem item;
    item.goodsCode = QStringLiteral("1");
    item.barcode = kUnregisteredBarcode;
    item.goodsName = nameCell;
    return item;
}

ProcCall goodsLineCall(const QString& orderNo, const QString& storeCode, const GoodsLineItem& item,
                       const GoodsLineCells& cells, bool orderAgency) {
    return valuesCall(kGoodsLineProc, kGoodsLinePlaceholders,
                      {orderNo, storeCode, item.goodsCode, item.barcode, QStringLiteral("0"),
                       noCommas(cells.unitPrice), noCommas(cells.quantity),
                       item.barcode == kUnregisteredBarcode ? cells.name : item.goodsName,
                       orderAgency ? QString::number(item.column16) : QStringLiteral("0"),
                       orderAgency ? floatText(item.sortWeight) : QStringLiteral("0.00"), item.column18,
                       item.column21})
        .timeout(20000)
        .dump(QStringLiteral("order_goods_one"));
}

ProcCall goodsClearCall(const QString& orderNo) {
    return valuesCall(kGoodsClearProc, kGoodsClearPlaceholders, {orderNo})
        .timeout(20000)
        .dump(QStringLiteral("order_goods_delete"));
}

ProcCall orderLoadCall(const QString& proc, const QString& orderNo, const QString& status,
                       const QString& userId, const QString& mode) {
    return valuesCall(proc, kOrderLoadPlaceholders, {orderNo, status, userId, mode})
        .timeout(30000)
        .dump(QStringLiteral("ConfSlip_Select_New"));
}

ProcCall lockReleaseCall(const QString& orderNo, const QString& status, const QString& userId) {
    return valuesCall(kOrderLockProc, kLockReleasePlaceholders, {orderNo, status, userId, kReleaseLock})
        .timeout(30000)
        .dump(QStringLiteral("ConfSlip_Select_New"));
}

ProcCall serviceKindChangeCall(const QString& orderNo, const QString& newKind, const QString& userId,
                               const QString& currentStatus) {
    return valuesCall(kServiceKindChangeProc, kServiceKindChangePlaceholders,
                      {orderNo, newKind, userId, currentStatus})
        .timeout(20000)
        .dump(QStringLiteral("order_status_change"));
}

ProcCall goodsListLoadCall(const QString& proc, const QString& orderNo, const QString& userId) {
    return ProcCall(proc)
        .set(u"orderNo", orderNo)
        .set(u"userStore", userId + QStringLiteral(",S000000,"))
        .timeout(30000)
        .dump(QStringLiteral("order_goods_list_load"));
}

std::optional<SaveReply> readSaveReply(const Rows& rows) {
    if (rows.isEmpty() || rows.first().size() < 2)
        return std::nullopt;
    return SaveReply{rows.first().at(0), rows.first().at(1)};
}

namespace {
OrderAddress loadedAddress(const QStringList& f, int first) {
    return {f.mid(first, kAddressFields), f.value(first + kAddressFields),
            f.value(first + kAddressFields + 1)};
}
} // namespace

OrderAddress LoadedOrder::start() const {
    return loadedAddress(fields, loaded::kStart);
}
OrderAddress LoadedOrder::dest() const {
    return loadedAddress(fields, loaded::kDest);
}

bool LoadedOrder::cardApproved() const {
    const QString approval = field(loaded::kCardApproval);
    return !approval.isEmpty() && approval != QLatin1String("0");
}

LoadedOrder readLoadedOrder(const QStringList& row) {
    return LoadedOrder{row};
}

std::optional<LoadedGoodsRow> readLoadedGoodsRow(const WireRow& row) {
    if (row.size() < 2)
        return std::nullopt;
    return LoadedGoodsRow{row[u"stCode"],    row[u"goodsCode"],   row[u"barcode"],
                          row[u"unitPrice"], row[u"quantity"],    row[u"goodsName"],
                          row[u"agencyValue"], row[u"sortWeight"], row[u"extraText"]};
}
