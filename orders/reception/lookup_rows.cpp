#include "orders/reception/lookup_rows.h"

#include "core/text/number_text.h"
#include "core/text/phone_text.h"

namespace {

const QString kSep = QStringLiteral("│");

StoredAddress addressOf(const QStringList& record, int firstPart, int x, int y, int detail) {
    StoredAddress a;
    for (int i = 0; i < 8; ++i)
        a.parts.append(record.value(firstPart + i));
    a.x = record.value(x);
    a.y = record.value(y);
    a.detail = record.value(detail);
    return a;
}

// The money columns show "0" for what is no number, or no amount an order can have.
QString amountText(const QString& value) {
    const std::optional<qint64> n = boundedAmount(value.trimmed());
    return n ? QString::number(*n) : QStringLiteral("0");
}

const ProcSchema& pastOrdersSchema() { return procSchema(u"SP_CSC_0607_V_20130829"); }

// "road building(dong parcel,place) detail", the way both address columns read.
QString placeText(const StoredAddress& a) {
    return a.part(6) + QLatin1Char(' ') + a.part(7) + QLatin1Char('(') + a.part(3) + QLatin1Char(' ') + a.part(5) +
           QLatin1Char(',') + a.part(8) + QLatin1Char(')') + QLatin1Char(' ') + a.detail;
}

StoredAddress arrivalOf(const WireRow& r) { return storedAddressOf(r, u"dest", u"destDetail", u"destX", u"destY"); }
StoredAddress departureOf(const WireRow& r) {
    return storedAddressOf(r, u"start", u"startDetail", u"startX", u"startY");
}

// The reply row a past-orders record keeps behind its shown columns.
QStringList keptReply(const QStringList& record) { return record.mid(kPastOrderShown); }

} // namespace

QString StoredAddress::areaName() const { return part(2) + QLatin1Char(' ') + part(3); }

QString StoredAddress::detailName() const {
    return part(4) + QLatin1Char(' ') + part(5) + QLatin1Char(' ') + part(8) + QLatin1Char('(') + part(6) +
           QLatin1Char(',') + part(7) + QLatin1Char(')');
}

QString StoredAddress::front() const { return part(1) + kSep + part(2) + kSep + part(3) + kSep; }

QString StoredAddress::real() const {
    return part(4) + kSep + part(5) + kSep + part(6) + kSep + part(7) + kSep + part(8);
}

StoredAddress storedAddressOf(const WireRow& row, QStringView partPrefix, QAnyStringView detail, QAnyStringView x,
                              QAnyStringView y) {
    StoredAddress a;
    for (const char* part : {"Province", "District", "Dong", "Village", "Parcel", "Road", "Building", "Place"})
        a.parts.append(row[partPrefix.toString() + QLatin1String(part)]);
    a.x = row[x];
    a.y = row[y];
    a.detail = row[detail];
    return a;
}

QStringList pastOrderRecord(const WireRow& r) {
    QStringList record = {r[u"acceptedAt"].left(10),
                          r[u"seqNo"],
                          r[u"statusName"],
                          placeText(departureOf(r)),
                          placeText(arrivalOf(r)),
                          r[u"stName"],
                          r[u"goodsName"],
                          amountText(r[u"goodsAmount"]),
                          amountText(r[u"serviceFee"]),
                          amountText(r[u"agencyFee"]),
                          r[u"counsellor"],
                          r[u"riderName"],
                          r[u"riderNo"],
                          r[u"cancelReason"],
                          r[u"remark"],
                          r[u"dailySerial"]};
    for (const QString& column : r.schema().columns)
        record.append(r[column]);
    record.append(QString());
    return record;
}

StoredAddress pastOrderArrival(const QStringList& record) {
    const QStringList reply = keptReply(record);
    return arrivalOf(WireRow(pastOrdersSchema(), reply));
}

StoredAddress pastOrderDeparture(const QStringList& record) {
    const QStringList reply = keptReply(record);
    return departureOf(WireRow(pastOrdersSchema(), reply));
}

std::optional<int> pastOrderColour(const QString& acceptDate, const QString& businessDateTime) {
    if (acceptDate.size() < 10)
        return std::nullopt;
    constexpr int kWhite = 16777215;
    constexpr int kLightBlue = 16686752;
    return acceptDate < businessDateTime ? kWhite : kLightBlue;
}

QStringList customerListRecord(const WireRow& r) {
    const StoredAddress a = storedAddressOf(r, u"addr", u"addrDetail", u"x", u"y");
    QStringList record = {r[u"orgName"],
                          r[u"custKind"] == QLatin1String("01") ? QStringLiteral("일반") : QStringLiteral("업소"),
                          r[u"custName"],
                          FormatPhoneNumber(r[u"telephone"]),
                          a.part(6) + QLatin1Char(' ') + a.part(7) + QLatin1Char('(') + a.part(3) + QLatin1Char(' ') +
                              a.part(5) + QStringLiteral(", ") + a.part(8) + QStringLiteral(") ") + a.detail,
                          QString(),
                          QString(),
                          r[u"orgCode"]};
    record += a.parts;
    record += QStringList{a.detail, a.x, a.y, r[u"custNo"], r[u"custKind"], QString()};
    return record;
}

StoredAddress customerListAddress(const QStringList& record) {
    using namespace customer_list;
    return addressOf(record, FirstPart, X, Y, FirstPart + 8);
}

ProcCall customerListCall(const CustomerListQuery& q) {
    QString kind;
    QString text;
    if (!q.name.isEmpty()) {
        kind = QStringLiteral("2");
        text = q.name;
    } else if (!q.telephone.isEmpty()) {
        kind = QStringLiteral("1");
        text = q.telephone;
    }
    ProcCall call(QStringLiteral("SP_CSC_0610_V_20140327"));
    call.set(u"searchLevel", QStringLiteral("1"))
        .set(u"hdCode", q.hdCode)
        .set(u"brCode", q.brCode)
        .set(u"stCode", QString())
        .set(u"userId", q.userId)
        .set(u"searchKind", kind)
        .set(u"searchText", text)
        .set(u"grade", QStringLiteral("00"))
        .set(u"custKind", q.individual ? QStringLiteral("01") : QStringLiteral("02"))
        .set(u"useFrom", QString())
        .set(u"useTo", QString())
        .set(u"useCountFrom", QStringLiteral("0"))
        .set(u"useCountTo", QStringLiteral("9999999"))
        .set(u"dormantMonths", QString())
        .set(u"joinedFrom", QString())
        .set(u"joinedTo", QString())
        .set(u"mileageFrom", QStringLiteral("0"))
        .set(u"mileageTo", QStringLiteral("9999999"))
        // The user type and call centre travel as one value with their own commas.
        .set(u"userScope", q.userType + QLatin1Char(',') + q.callCenterCode + QLatin1Char(','));
    call.pageSize(500).timeout(20000).dump(QStringLiteral("quick_custom_search"));
    return call;
}
