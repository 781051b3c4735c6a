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

// Reply columns of a past order.
constexpr int kArrivalFirst = 17, kArrivalX = 25, kArrivalY = 26, kArrivalDetail = 36;
constexpr int kDepartureFirst = 38, kDepartureX = 46, kDepartureY = 47, kDepartureDetail = 35;

// "road building(dong parcel,place) detail", the way both address columns read.
QString placeText(const Row& r, int first, int detail) {
    const auto p = [&](int n) { return r.value(first + n - 1); };
    return p(6) + QLatin1Char(' ') + p(7) + QLatin1Char('(') + p(3) + QLatin1Char(' ') + p(5) + QLatin1Char(',') +
           p(8) + QLatin1Char(')') + QLatin1Char(' ') + r.value(detail);
}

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

QStringList pastOrderRecord(const Row& r) {
    QStringList record = {r.value(0).left(10),
                          r.value(37),
                          r.value(4),
                          placeText(r, kDepartureFirst, kDepartureDetail),
                          placeText(r, kArrivalFirst, kArrivalDetail),
                          r.value(13),
                          r.value(49),
                          amountText(r.value(28)),
                          amountText(r.value(30)),
                          amountText(r.value(29)),
                          r.value(5),
                          r.value(7),
                          r.value(48),
                          r.value(15),
                          r.value(16),
                          r.value(34)};
    for (int c = 0; c < kPastOrderReplyColumns; ++c)
        record.append(r.value(c));
    record.append(QString());
    return record;
}

StoredAddress pastOrderArrival(const QStringList& record) {
    return addressOf(record, kPastOrderShown + kArrivalFirst, kPastOrderShown + kArrivalX,
                     kPastOrderShown + kArrivalY, kPastOrderShown + kArrivalDetail);
}

StoredAddress pastOrderDeparture(const QStringList& record) {
    return addressOf(record, kPastOrderShown + kDepartureFirst, kPastOrderShown + kDepartureX,
                     kPastOrderShown + kDepartureY, kPastOrderShown + kDepartureDetail);
}

std::optional<int> pastOrderColour(const QString& acceptDate, const QString& businessDateTime) {
    if (acceptDate.size() < 10)
        return std::nullopt;
    constexpr int kWhite = 16777215;
    constexpr int kLightBlue = 16686752;
    return acceptDate < businessDateTime ? kWhite : kLightBlue;
}

QStringList customerListRecord(const Row& r) {
    QStringList record = {r.value(2),
                          r.value(13) == QLatin1String("01") ? QStringLiteral("일반") : QStringLiteral("업소"),
                          r.value(4),
                          FormatPhoneNumber(r.value(3)),
                          r.value(22) + QLatin1Char(' ') + r.value(23) + QLatin1Char('(') + r.value(19) +
                              QLatin1Char(' ') + r.value(21) + QStringLiteral(", ") + r.value(24) +
                              QStringLiteral(") ") + r.value(25),
                          QString(),
                          QString(),
                          r.value(1)};
    for (int c = 17; c <= 25; ++c)
        record.append(r.value(c));
    record += QStringList{r.value(26), r.value(27), r.value(0), r.value(13), QString()};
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
    ProcCall call(QStringLiteral("SP_CSC_0610_V_20140327"), 23);
    call.add(QStringLiteral("1"))
        .add(q.hdCode)
        .add(q.brCode)
        .add(QString())
        .add(q.userId)
        .add(kind)
        .add(text)
        .add(QStringLiteral("00"))
        .add(q.individual ? QStringLiteral("01") : QStringLiteral("02"));
    for (const char* fixed : {"", "", "0", "9999999", "", "", "", "0", "9999999"})
        call.add(QString::fromLatin1(fixed));
    // The user type and call centre travel as one value with their own commas.
    call.add(q.userType + QLatin1Char(',') + q.callCenterCode + QLatin1Char(','));
    call.pageSize(500).timeout(20000).dump(QStringLiteral("quick_custom_search"));
    return call;
}
