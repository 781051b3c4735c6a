/*
 * Turns an order into the procedure calls that save, load, change and release it, and reads the
 * replies back. An OrderSendRecord first becomes a list of named WireValues: a new order sends
 * that list as it is, while an update picks from it by name and mixes in values of the loaded row.
 * wireCall then makes a ProcCall of either list. Goods lines and the order's lock have calls of
 * their own. Nothing is sent here; the functions hand the finished call to their caller.
 */
#include "orders/reception/order_wire.h"

#include "core/link/envelope.h"
#include "core/text/text_routines.h"

#include <QDateTime>

namespace {

// The text parts of an address before x and y. With those two an address has ten values, which
// must match the ten names in kAddressFieldNames.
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
// The box's "not used" caption is display text, so it goes out as "0"; other text passes
// unchanged.
QString minutesValue(const QString& text) {
    return text == kNotUsed ? QStringLiteral("0") : text;
}

WireValue plain(const char* name, const QString& text) {
    return {QLatin1String(name), text, std::nullopt};
}
// Holds the address twice: joined as one text, and as the structure from which wireCall sets the
// separate fields.
WireValue address(const char* end, const OrderAddress& a) {
    return {QLatin1String(end), a.wireFields().join(kFieldSep), a};
}

// Only quick service tells payment kinds apart. A credit of "1,000" loses its comma, counts as
// 1000 and gives "04", as payFirst does without credit; a blank or unreadable credit counts as 0
// and gives "03" unless payFirst is set.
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

// The number found by the lookup wins over the one the order was loaded with. A new order has no
// loaded row, so without a found customer it sends "0".
QString customerNo(const OrderSendRecord& r, const QStringList& s1) {
    const QString found = r.custNo.trimmed();
    if (!found.isEmpty())
        return found;
    const QString loadedNo = loadedField(s1, u"custNo");
    return loadedNo.isEmpty() ? QStringLiteral("0") : loadedNo;
}

// The new order's 63 values; s1 is the loaded row of an update (empty for a new order).
WireValues orderValues(const OrderSendRecord& r, const QStringList& s1) {
    const bool delivery = r.serviceKind == kDeliveryAgency;
    const bool orderAgency = r.serviceKind == kOrderAgency;
    const bool quick = r.serviceKind == kQuickService;
    // A full stamp is 8 date digits, 4 for hour and minute and 2 for seconds, 14 in all; anything
    // else goes out as an empty time.
    QString resv = reservationTime(r);
    if (resv.size() != 14)
        resv.clear();
    WireValues v;
    // The names given here are the ones updateOrderValues looks up and wireCall sets, so renaming
    // one means changing its users too. The grade is the combo's index plus one in two digits:
    // index 0 gives "01", index 11 gives "12". The store's code and name are filled for delivery
    // agency only.
    v << plain("serviceKind", r.serviceKind) << plain("link", r.link)
      << plain("multiStoreSeq", QString::number(r.multiStoreSeq))
      << plain("deliveryMark", delivery ? QStringLiteral("2") : QStringLiteral("1"))
      << plain("custNo", customerNo(r, s1)) << plain("custTel", noDashes(r.customerTel))
      << plain("custTel2", noDashes(r.secondTel)) << plain("custName", r.custName.trimmed())
      << plain("custKind", r.companyCustomer ? QStringLiteral("02") : QStringLiteral("01"))
      << plain("custGrade", QStringLiteral("%1").arg(r.gradeIndex + 1, 2, 10, QLatin1Char('0')))
      << plain("spare11", QStringLiteral("0")) << plain("hdCode", r.hdCode) << plain("hdName", r.hdName)
      << plain("brCode", r.brCode) << plain("brName", r.brName)
      << plain("stCode", delivery ? r.storeCode : QString())
      << plain("stName", delivery ? r.storeName : QString()) << plain("repTel", r.dialledNo)
      << plain("callCenterCode", r.callCenterCode) << plain("userId", r.userId)
      << plain("memo", XmlEscape(r.memo)) << address("start", r.start) << address("dest", r.dest)
      << plain("reservation", yesNo(r.reserved)) << plain("reservationTime", resv)
      << plain("payKind", payKind(r)) << plain("goodsAmount", noCommas(r.goodsAmount))
      << plain("serviceFee", noCommas(r.serviceFee)) << plain("deliveryFee", noCommas(r.deliveryTotal))
      << plain("reservationShowTime", reservationShowTime(r));
    for (const char* spare : {"spare31", "spare32", "spare33", "spare34"})
        v << plain(spare, QString());
    v << plain("cash", QString::number(r.cash)) << plain("card", QString::number(r.card))
      << plain("mileage", QString::number(r.mileage)) << plain("startDetail", r.startDetail)
      << plain("destDetail", r.destDetail);
    // The group's parties belong to order agency. Other kinds send the same six names with the
    // values of a default GroupParties, so the list keeps its length.
    const GroupParties none;
    const GroupParties& g = orderAgency ? r.group : none;
    v << plain("groupHdCode", g.hdCode) << plain("groupHdName", g.hdName) << plain("groupBrCode", g.brCode)
      << plain("groupBrName", g.brName) << plain("groupStCode", g.stCode) << plain("groupStName", g.stName);
    // Several values here depend on the service kind and fall back to an empty text or "0" for the
    // others, so that a value typed under one kind is not sent under another. The SMS flag is
    // turned round: smsRefused true sends "N".
    v << plain("goodsSummary", r.hasStoreGoods ? goodsSummary(r.firstGoodsName, r.furtherGoods) : QString())
      << plain("autoCancelMinutes", kindMinutes(r, r.autoCancel))
      << plain("cookMinutes", kindMinutes(r, r.cook)) << plain("riderMemo", r.riderMemo.trimmed())
      << plain("orderCount", r.orderCount) << plain("status", r.status)
      << plain("custMemo", r.customerMemo.trimmed())
      << plain("storeTel", delivery ? noDashes(r.storeNumber) : QString())
      << plain("storeField", orderAgency ? r.storeField : QString())
      << plain("startMemo", orderAgency ? r.startMemo : r.startMemo.trimmed())
      << plain("agencyFeePay", r.workPayCash ? QStringLiteral("2") : QStringLiteral("1"))
      << plain("feeFlag", yesNo(delivery && r.feeRed))
      << plain("goodsSurcharge", delivery ? noCommas(r.goodsSurcharge) : QStringLiteral("0"))
      << plain("distance", floatText(r.distanceKm))
      << plain("credit", quick ? noCommas(r.credit) : QStringLiteral("0"))
      << plain("smsConsent", yesNo(!r.smsRefused))
      << plain("sex", r.male ? QStringLiteral("M") : QStringLiteral("F"))
      << plain("ageBand", QString::number(r.ageIndex));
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

// The order matters: wireFields puts out its values in this order, and loadedAddress relies on X
// and Y being the last two.
const QStringList kAddressFieldNames = {"Province", "District", "Dong",  "Village", "Parcel",
                                        "Road",     "Building", "Place", "X",       "Y"};

} // namespace

// Puts the end before each field name, so "start" gives "startProvince" through to "startY".
QStringList OrderAddress::wireNames(const QString& end) {
    QStringList names;
    for (const QString& field : kAddressFieldNames)
        names.append(end + field);
    return names;
}

// Returns the first value of that name as a reference into the list, so the list must outlive it.
// An unknown name throws, which makes a misspelt name show at once instead of going out as a
// blank.
const WireValue& valueNamed(const WireValues& values, QAnyStringView name) {
    for (const WireValue& v : values)
        if (QAnyStringView::equal(name, v.name))
            return v;
    throw WireNameError("no order value named " + name.toString().toStdString());
}

// The two labels are joined with nothing between them. Unless front ends with the separator, its
// last part and the first part of real become one field.
OrderAddress OrderAddress::fromLabels(const QString& front, const QString& real, const QString& x,
                                      const QString& y) {
    return {SplitText(kFieldSep, front + real), x, y};
}

// Gives ten values whatever the number of parts: five parts get three blanks before x and y, and
// parts beyond the eighth are dropped. Without the padding x and y would slide under the wrong
// names.
QStringList OrderAddress::wireFields() const {
    QStringList out = fields.mid(0, kAddressFields);
    while (out.size() < kAddressFields)
        out.append(QString());
    out << x << y;
    return out;
}

// Empty when the order is not reserved or its date or time is invalid. Seconds are always written
// as "00", whatever the time holds.
QString reservationTime(const OrderSendRecord& r) {
    if (!r.reserved || !r.resvDate.isValid() || !r.resvTime.isValid())
        return QString();
    return r.resvDate.toString(QStringLiteral("yyyyMMdd")) + r.resvTime.toString(QStringLiteral("HHmm")) +
           QStringLiteral("00");
}

// Counts back from the reservation: 14:30 with "20" minutes gives 14:10. A blank or unreadable
// number counts as 15, while "0" is kept and gives the reservation's own time.
QString reservationShowTime(const OrderSendRecord& r) {
    const QString resv = reservationTime(r);
    if (resv.isEmpty())
        return QString();
    bool ok = false;
    int minutes = r.resvMinutes.trimmed().toInt(&ok);
    if (!ok)
        minutes = kDefaultShowMinutes;
    // The time is rebuilt from hour and minute so that its seconds are zero, as in
    // reservationTime. Using a full date and time lets the result cross midnight: 00:10 less 15
    // minutes is 23:55 of the day before. Widening to qint64 first keeps the multiplication from
    // overflowing an int.
    return QDateTime(r.resvDate, QTime(r.resvTime.hour(), r.resvTime.minute()))
        .addSecs(-qint64(minutes) * 60)
        .toString(kStampFormat);
}

// Both checks are needed: the length alone would accept a month 13, which the parse turns down.
bool isValidStamp(const QString& stamp) {
    return stamp.size() == 14 && QDateTime::fromString(stamp, kStampFormat).isValid();
}

// A single goods name may take 47 characters. With further rows it is cut to 40, and the suffix
// adds 4 characters and the digits of the count, so up to 999 further rows still fit in 47.
QString goodsSummary(const QString& firstName, int furtherRows) {
    if (furtherRows <= 0)
        return firstName.left(kSummaryLimit);
    return firstName.left(kSummaryCut) + QStringLiteral(" 외 ") + QString::number(furtherRows) +
           QStringLiteral("개");
}

// Fifteen significant digits without trailing zeros: 2.50 becomes "2.5". Very large values turn to
// exponent form.
QString floatText(double value) {
    return QString::number(value, 'g', 15);
}

WireValues newOrderValues(const OrderSendRecord& r) {
    return orderValues(r, {});
}

// Builds the full set of values as for a new order, then picks the ones an update takes, in the
// update's own order. The order number, service kind and status come from the loaded row, not from
// the record, so an update does not change them.
WireValues updateOrderValues(const OrderSendRecord& r, const QStringList& s1, bool storeUser) {
    const WireValues n = orderValues(r, s1);
    const auto loadedValue = [&s1](const char* column) { return loadedField(s1, QLatin1String(column)); };
    QString acceptTime = digitsOnly(loadedValue("acceptTime"));
    // An order that was loaded as reserved and is no longer reserved sends an empty accept time;
    // in other cases the loaded time goes back as digits only, with "09:05:00" sent as "090500".
    if (loadedValue("reservation") == QLatin1String("Y") && !r.reserved)
        acceptTime.clear();
    const bool keepFees = LoadedOrder{s1}.keepsFeesFor(storeUser);
    const auto value = [&n](const char* name) { return valueNamed(n, QLatin1String(name)); };
    // Chooses between the loaded and the newly built value. It covers the delivery fee, the fee
    // flag and the goods surcharge, which must be kept or replaced together.
    const auto kept = [&](const char* name) {
        return keepFees ? plain(name, loadedValue(name)) : value(name);
    };
    WireValues v;
    v << plain("orderNo", s1.value(loaded::kOrderNo)) << plain("serviceKind", loadedValue("serviceKind"))
      << plain("status", loadedValue("status"));
    for (const char* name : {"userId", "memo", "start", "dest", "reservation", "reservationTime", "payKind",
                             "goodsAmount", "serviceFee"})
        v << value(name);
    v << kept("deliveryFee") << plain("acceptTime", acceptTime);
    for (const char* name :
         {"cash", "card", "mileage", "startDetail", "destDetail", "goodsSummary", "autoCancelMinutes",
          "cookMinutes", "riderMemo", "orderCount", "storeTel", "storeField", "startMemo", "agencyFeePay"})
        v << value(name);
    v << kept("feeFlag") << kept("goodsSurcharge");
    for (const char* name :
         {"deliveryMark", "custNo", "custTel", "custTel2", "custName", "custKind", "custGrade"})
        v << value(name);
    v << plain("spare38", QStringLiteral("0"));
    for (const char* name : {"custMemo", "hdCode", "brCode", "stCode", "repTel", "distance", "credit",
                             "smsConsent", "sex", "ageBand"})
        v << value(name);
    return v;
}

// An address is spread over its ten named fields from the structure, not by splitting its joined
// text, so a part that contains the separator cannot shift the ones after it.
ProcCall wireCall(const QString& proc, const WireValues& values) {
    ProcCall call(proc);
    for (const WireValue& v : values) {
        if (v.address)
            call.setFields(OrderAddress::wireNames(v.name), v.address->wireFields());
        else
            call.set(v.name, v.text);
    }
    return call;
}

ProcCall newOrderCall(const OrderSendRecord& r) {
    return wireCall(kNewOrderProc, newOrderValues(r)).timeout(20000).dump(QStringLiteral("get_order_no"));
}

ProcCall updateOrderCall(const OrderSendRecord& r, const QStringList& s1, bool storeUser) {
    return wireCall(kUpdateOrderProc, updateOrderValues(r, s1, storeUser))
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

// The special barcode is the mark that goodsLineCall tests; the goods code is a fixed "1", and the
// name is what stands in the grid's cell.
GoodsLineItem unregisteredGoodsItem(const QString& nameCell) {
    GoodsLineItem item;
    item.goodsCode = QStringLiteral("1");
    item.barcode = kUnregisteredBarcode;
    item.goodsName = nameCell;
    return item;
}

// Price and quantity come from the grid's cells with commas removed, so "12,000" goes as "12000".
// The name comes from the item except for unregistered goods, whose cell text is used. Column 16
// and the sort weight carry real values for order agency only.
ProcCall goodsLineCall(const QString& orderNo, const QString& storeCode, const GoodsLineItem& item,
                       const GoodsLineCells& cells, bool orderAgency) {
    return ProcCall(kGoodsLineProc)
        .set(u"orderNo", orderNo)
        .set(u"stCode", storeCode)
        .set(u"goodsCode", item.goodsCode)
        .set(u"barcode", item.barcode)
        .set(u"zeroFlag", QStringLiteral("0"))
        .set(u"unitPrice", noCommas(cells.unitPrice))
        .set(u"quantity", noCommas(cells.quantity))
        .set(u"goodsName", item.barcode == kUnregisteredBarcode ? cells.name : item.goodsName)
        .set(u"goodsField16", orderAgency ? QString::number(item.column16) : QStringLiteral("0"))
        .set(u"sortWeight", orderAgency ? floatText(item.sortWeight) : QStringLiteral("0.00"))
        .set(u"goodsText18", item.column18)
        .set(u"goodsFlag21", item.column21)
        .timeout(20000)
        .dump(QStringLiteral("order_goods_one"));
}

ProcCall goodsClearCall(const QString& orderNo) {
    return ProcCall(kGoodsClearProc)
        .set(u"orderNo", orderNo)
        .timeout(20000)
        .dump(QStringLiteral("order_goods_delete"));
}

// Shared by loading and by lockReleaseCall: the procedure and the mode decide which of the two the
// call does, so a change to the four values affects both.
ProcCall orderLoadCall(const QString& proc, const QString& orderNo, const QString& status,
                       const QString& userId, const QString& mode) {
    return ProcCall(proc)
        .set(u"orderNo", orderNo)
        .set(u"status", status)
        .set(u"userId", userId)
        .set(u"mode", mode)
        .timeout(30000)
        .dump(QStringLiteral("ConfSlip_Select_New"));
}

// The release names the same four values as the load, with its own procedure and mode.
ProcCall lockReleaseCall(const QString& orderNo, const QString& status, const QString& userId) {
    return orderLoadCall(kOrderLockProc, orderNo, status, userId, kReleaseLock);
}

ProcCall serviceKindChangeCall(const QString& orderNo, const QString& newKind, const QString& userId,
                               const QString& currentStatus) {
    return ProcCall(kServiceKindChangeProc)
        .set(u"orderNo", orderNo)
        .set(u"serviceKind", newKind)
        .set(u"userId", userId)
        .set(u"status", currentStatus)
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

// Empty when there is no row, no link column, or no link in the first row. The row test must come
// first, because the later ones read the first row. Rows after the first are ignored.
std::optional<SaveReply> readSaveReply(const WireRows& rows) {
    if (rows.isEmpty() || !rows.schema().hasColumn(u"link") || !rows.first().has(u"link"))
        return std::nullopt;
    return SaveReply{rows.first()[u"orderNo"], rows.first()[u"link"]};
}

// Finds the column by name through the load procedure's schema, so the row must be one that this
// procedure returned, with its columns in that order.
QString loadedField(const QStringList& row, QAnyStringView column) {
    return WireRow(procSchema(kOrderLoadProc), row)[column];
}

namespace {
OrderAddress loadedAddress(const QStringList& f, const QString& end) {
    QStringList fields;
    for (const QString& name : OrderAddress::wireNames(end))
        fields.append(loadedField(f, name));
    // Y is taken off before X because it is last in the name list. What remains are the eight text
    // parts; swapping these two lines would swap the coordinates.
    const QString y = fields.takeLast();
    const QString x = fields.takeLast();
    return {fields, x, y};
}
} // namespace

OrderAddress LoadedOrder::start() const {
    return loadedAddress(fields, QStringLiteral("start"));
}
OrderAddress LoadedOrder::dest() const {
    return loadedAddress(fields, QStringLiteral("dest"));
}

// Both a blank field and "0" mean no approval; any other text counts as approved.
bool LoadedOrder::cardApproved() const {
    const QString approval = field(u"cardApproval");
    return !approval.isEmpty() && approval != QLatin1String("0");
}

// Holds for a store user on status 3 or 13 only; a desk user's update sends the new fees on any
// status. A blank or unreadable status becomes 0 and keeps nothing.
bool LoadedOrder::keepsFeesFor(bool storeUser) const {
    const int status = field(u"status").toInt();
    return storeUser && (status == 3 || status == 13);
}

LoadedOrder readLoadedOrder(const QStringList& row) {
    return LoadedOrder{row};
}

// A row of fewer than two columns is not taken as goods. The values are handed over by position,
// so their order here must follow that of LoadedGoodsRow.
std::optional<LoadedGoodsRow> readLoadedGoodsRow(const WireRow& row) {
    if (row.size() < 2)
        return std::nullopt;
    return LoadedGoodsRow{row[u"stCode"],    row[u"goodsCode"],   row[u"barcode"],
                          row[u"unitPrice"], row[u"quantity"],    row[u"goodsName"],
                          row[u"agencyValue"], row[u"sortWeight"], row[u"extraText"], row[u"taxed"]};
}
