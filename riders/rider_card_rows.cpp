/*
 * Builds the rider card's requests and turns their reply rows into display strings. Each request
 * function names a procedure and its key; the matching text function reads that reply's columns by
 * name and formats them. Numbers pass through wholeNumber, so an empty or unreadable amount shows
 * as zero instead of stopping the row. Nothing is kept between calls.
 */
#include "riders/rider_card_rows.h"

#include "core/text/number_text.h"
#include "core/text/order_history_row.h"
#include "core/text/phone_text.h"

#include <cmath>

namespace {

// A reply value read as a whole number, 0 when it is none.
qint64 wholeNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::llround(value) : 0;
}

QString grouped(const QString& text) { return groupedNumber(wholeNumber(text)); }

// Cuts at fixed positions without checking the date: "20240501" becomes "2024-05-01", an empty
// text "--".
QString date8Text(const QString& yyyymmdd) {
    return yyyymmdd.mid(0, 4) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') + yyyymmdd.mid(6, 2);
}

// A place as the orders grid shows it: name, detail, then dong, lot and district in brackets;
// side names the place ("start", "dest") as the reply's columns begin.
QString placeText(const WireRow& row, const QString& side) {
    // Joins side and field into a column name, "start" and "Place" to "startPlace", so the reply
    // must use the same endings for both places.
    const auto part = [&](const char* name) { return row[side + QLatin1String(name)]; };
    return part("Place") + QLatin1Char(' ') + part("Detail") + QStringLiteral(" (") + part("Dong") + QLatin1Char(' ') +
           part("Lot") + QStringLiteral(", ") + part("DistrictAgain") + QLatin1Char(')');
}

// The options every rider card request shares.
ProcCall riderCardCall(ProcCall call) {
    // riderOrderHistoryCall sets these same options itself, so a change here does not reach it.
    call.pageSize(500).timeout(20000).refusalPrefix(QString()).stopAtBadPage();
    return call;
}

} // namespace

QString riderCancelRateText(const QString& completed, const QString& dispatched) {
    bool ok = false;
    const qint64 sent = dispatched.trimmed().toLongLong(&ok);
    // Guards the division below. The dispatch count must be a plain whole number, as toLongLong
    // rejects "8.0", while the completed count may carry decimals.
    if (!ok || sent <= 0)
        return QStringLiteral("0 (%)");
    // With 8 dispatched and 6 completed this is 2 / 8 * 100 = 25.
    const double rate = double(sent - wholeNumber(completed)) / double(sent) * 100.0;
    return QString::number(std::llround(rate)) + QStringLiteral(" (%)");
}

RiderInfoTexts riderInfoTexts(const WireRow& row) {
    RiderInfoTexts t;
    t.title = QStringLiteral("기사 : ") + row["riderName"] + QLatin1Char('(') + row["staffNo"] + QStringLiteral(") [") +
              FormatPhoneNumber(row["handset"]) + QLatin1Char(']');
    t.hdName = row["hdName"];
    t.brName = row["brName"];
    t.brTel = FormatPhoneNumber(row["brTel"]);
    t.workName = row["riderName"];
    t.tel = FormatPhoneNumber(row["handset"]);
    t.hp = FormatPhoneNumber(row["mobile"]);
    t.inDate = date8Text(row["joinDate"]);
    t.cash = grouped(row["cash"]);
    t.addCashToday = grouped(row["depositsToday"]);
    t.workStatus = row["state"];
    t.lockTime = grouped(row["lockMinutes"]) + QStringLiteral(" 분");
    t.multiDeliveryCnt = grouped(row["simultaneousDispatches"]) + QStringLiteral(" 건");
    t.todayCompleteCnt = grouped(row["completedToday"]) + QStringLiteral(" 건");
    // Computed from the reply's own counts: todayCompleteCnt carries its unit, which wholeNumber
    // would read as 0.
    t.cancelPercent = riderCancelRateText(row["completedToday"], row["dispatchedToday"]);
    return t;
}

ProcCall riderInfoCall(const QString& riderCode) {
    return riderCardCall(ProcCall(QStringLiteral("SP_CSC_0406_GET_WK_INFO"))
                             .set(u"riderCode", riderCode)
                             .dump(QStringLiteral("work_get_info")));
}

ProcCall riderOrdersCall(const QString& riderCode) {
    return riderCardCall(ProcCall(QStringLiteral("SP_CSC_0222_GET_WK_CTH_LIST"))
                             .set(u"riderCode", riderCode)
                             .dump(QStringLiteral("work_dispatch_info")));
}

ProcCall riderOrderHistoryCall(const QString& orderNo) {
    return ProcCall(QStringLiteral("SP_CSC_0215_GET_ORDER_HIS_LIST"))
        .set(u"orderNo", orderNo.trimmed())
        .pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("order_history_work"))
        .refusalPrefix(QString())
        .stopAtBadPage();
}

// Gives 8 shown values and 15 hidden ones, 23 in all. The order number is the first hidden value,
// which is why the filling loop starts at 1. The time is cut from the date text: "2024-05-01
// 09:30:15" shows as "05-01 09:30". Fees stay plain digits, without grouping.
QStringList riderOrderValues(const WireRow& row, int sequence) {
    QStringList values = {QString::number(sequence),
                          QString::number(wholeNumber(row["status"])),
                          row["ordHdName"] + QLatin1Char('/') + row["ordBrName"] + QLatin1Char('/') + row["stName"],
                          placeText(row, QStringLiteral("start")),
                          placeText(row, QStringLiteral("dest")),
                          row["acceptAt"].mid(5, 11),
                          QString::number(wholeNumber(row["deliveryFee"])),
                          QString::number(wholeNumber(row["serviceFee"])),
                          row["orderNo"]};
    // 연락처 and the unnamed columns stay empty.
    for (int i = 1; i < kRiderOrderHiddenColumns; ++i)
        values.append(QString());
    return values;
}

QStringList riderOrderHistoryValues(const QStringList& row, int sequence) {
    // The schema gives the bare fields their column names, so it must be that of the procedure
    // riderOrderHistoryCall requests.
    QStringList values = orderHistoryDisplay(WireRow(procSchema(u"SP_CSC_0215_GET_ORDER_HIS_LIST"), row));
    // The sequence goes second, after the date, and moves the other values one column right; the
    // list must hold at least one value by then.
    values.insert(1, QString::number(sequence));
    return values;
}
