/*
 * Rules that turn the texts of a loaded order row into what the edit window needs, with no window
 * or server call in them. The first group chooses by accept time which day mode and server
 * procedure apply and whether the lock is released. The middle group maps row fields to display
 * codes, telephones, address texts, goods records and customer answers. The last compares two
 * loads of one order and names the parts that differ. Results are returned by value, except that
 * the customer rule writes into the draft it is handed.
 */
#include "orders/reception/order_edit_rules.h"

#include "core/link/envelope.h"
#include "core/text/date_text.h"
#include "core/wire/proc_schema.h"
#include "orders/reception/fee_rules.h"
#include "orders/reception/order_record.h"

QString editDayMode(const QString& acceptTime) {
    return func_IsBusinessToday(acceptTime) ? QStringLiteral("1") : QStringLiteral("2");
}

// An empty accept time gives an empty procedure name, so a caller has to test for that before
// loading. The goods list rule below differs: it treats an empty time as the current day.
QString orderLoadProcFor(const QString& acceptTime, const QDateTime& now) {
    if (acceptTime.isEmpty())
        return QString();
    return acceptedBeforeBusinessDay(acceptTime, now) ? kPastOrderLoadProc : kOrderLoadProc;
}

QString goodsListProcFor(const QString& acceptTime) {
    return acceptTime.isEmpty() || func_IsBusinessToday(acceptTime) ? kGoodsListProc : kPastGoodsListProc;
}

bool releasesLockOnExit(const QString& orderNo, const QString& acceptTime, const QDateTime& now) {
    return !orderNo.isEmpty() && !acceptedBeforeBusinessDay(acceptTime, now);
}

// "1" must match exactly, while the other codes count only with a space and text after them: "2
// abc" is shown, but "2" alone and "10" are not.
bool loadReplyShown(const QString& code) {
    if (code == QLatin1String("1"))
        return true;
    for (const char* prefix : {"2 ", "3 ", "4 "})
        if (code.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// The same kind gives a different code for a store user: "2" becomes "002" for others and "102"
// for a store. Kind "3" has no store form, so it falls through to the default choice, as an
// unknown kind does.
DisplayChoice displayChoiceOf(bool storeUser, const QString& kind) {
    if (!storeUser) {
        if (kind == QLatin1String("1"))
            return {QStringLiteral("001"), 1};
        if (kind == QLatin1String("2"))
            return {QStringLiteral("002"), 2};
        if (kind == QLatin1String("3"))
            return {QStringLiteral("003"), 3};
        if (kind == QLatin1String("4"))
            return {QStringLiteral("004"), 1};
        return {};
    }
    if (kind == QLatin1String("1"))
        return {QStringLiteral("101"), 4};
    if (kind == QLatin1String("2"))
        return {QStringLiteral("102"), 5};
    if (kind == QLatin1String("4"))
        return {QStringLiteral("104"), 4};
    return {};
}

LoadedTelephones loadedTelephones(const QString& displayCode, const LoadedOrder& order) {
    const QString tel = order.field(u"custTel");
    LoadedTelephones t;
    if (displayCode == QLatin1String("102")) {
        t.dialledNo = order.field(u"storeTel");
        t.callTel = tel;
        t.customerTel = tel;
        t.callerIdMark = true;
    } else if (displayCode == QLatin1String("002")) {
        // Here the store takes the caller's place: its number fills the customer and call fields,
        // and the customer's own moves to the second. dialledNo must be set before the two lines
        // that dereference it.
        t.dialledNo = order.field(u"storeTel");
        t.customerTel = *t.dialledNo;
        t.callTel = *t.dialledNo;
        t.secondTel = tel;
        t.callerIdMark = true;
        t.lookUpSecondTel = true;
    } else if (displayCode == QLatin1String("004")) {
        t.dialledNo = order.field(u"passedOnRepTel");
        t.customerTel = tel;
        t.callTel = tel;
        // Passed on from order agency, where the customer's second number was taken: the form
        // shows it, or the save would send it back empty.
        t.secondTel = order.field(u"custTel2");
        t.callerIdMark = true;
    } else {
        t.customerTel = tel;
        t.secondTel = order.field(u"custTel2");
    }
    return t;
}

KindChangeButtons kindChangeButtonsOf(const LoadedOrder& order) {
    // Status "18" is tested first and overrides the service kind. Otherwise kind 1 sets the first
    // flag, kind 4 the second, and other kinds neither.
    if (order.field(u"status") == QLatin1String("18"))
        return {true, false};
    const int kind = wholeOrZero(order.field(u"serviceKind"));
    return {kind == 1, kind == 4};
}

// "0" and empty are different answers: "0" is an explicit choice of no use, empty takes the
// caller's default, and "15" stays "15".
QString minutesChoice(const QString& field, const QString& emptyDefault) {
    if (field == QLatin1String("0"))
        return QStringLiteral("사용안함");
    return field.isEmpty() ? emptyDefault : field;
}

// Any end other than "start" reads the destination.
LoadedAddressTexts loadedAddressTexts(const LoadedOrder& order, const QString& end) {
    const OrderAddress address = end == QLatin1String("start") ? order.start() : order.dest();
    const auto f = [&address](int i) { return address.fields.value(i); };
    LoadedAddressTexts a;
    // front keeps its trailing separator and real has none, so front followed by real gives the
    // eight fields with seven separators between them. A missing field reads as empty and keeps
    // its place.
    a.front = f(0) + kFieldSep + f(1) + kFieldSep + f(2) + kFieldSep;
    QStringList real;
    for (int i = 3; i < 8; ++i)
        real.append(f(i));
    a.real = real.join(kFieldSep);
    a.areaName = f(1) + QLatin1Char(' ') + f(2);
    // The order is not that of the fields: with 3 to 7 holding A, B, C, D, E the text is "A B
    // E(C,D)".
    a.detailName = f(3) + QLatin1Char(' ') + f(4) + QLatin1Char(' ') + f(7) + QLatin1Char('(') + f(5) +
                   QLatin1Char(',') + f(6) + QLatin1Char(')');
    return a;
}

TGOODS_LIST loadedGoodsRecord(const LoadedGoodsRow& row, const GoodsTable* table, const QString& storeName) {
    using F = GoodsSchema;
    const int found = table ? table->indexOfKey(row.goodsCode + row.storeCode) : -1;
    if (found >= 0) {
        TGOODS_LIST goods = table->at(found);
        // The order's own name and unit price replace those of the table, so a later change in the
        // goods list does not reprice a saved order.
        goods.setText(F::GoodsName, row.goodsName);
        goods.setInteger(F::Price, qint32(wholeOrZero(row.unitPrice)));
        goods.setInteger(F::Price2, qint32(wholeOrZero(row.unitPrice)));
        return goods;
    }
    // Goods not in the table, or no table at all, get a record built from the row alone, with the
    // fixed kind codes "99" and "Z9".
    TGOODS_LIST goods;
    goods.setText(F::StCode, row.storeCode.left(7));
    goods.setText(F::StName, storeName);
    goods.setText(F::GoodsCode, row.goodsCode.left(20));
    goods.setText(F::Barcode, row.barcode);
    goods.setInteger(F::Price, qint32(wholeOrZero(row.unitPrice)));
    goods.setText(F::GoodsName, row.goodsName);
    goods.setText(F::KindCode, QStringLiteral("99"));
    goods.setText(F::DetailKindCode, QStringLiteral("Z9"));
    bool ok = false;
    const double weight = row.sortWeight.trimmed().toDouble(&ok);
    goods.setReal(F::SortWeight, ok ? weight : 0.0);
    goods.setInteger(F::Col16, qint32(wholeOrZero(row.column16)));
    goods.setText(F::Col18, row.column18);
    goods.setText(F::Col21, QStringLiteral("N"));
    return goods;
}

int loadedGoodsQuantity(const LoadedGoodsRow& row) {
    bool ok = false;
    const int quantity = row.quantity.trimmed().toInt(&ok);
    // Only text that is no whole number becomes 1; "0" stays 0, and a negative number passes too.
    return ok ? quantity : 1;
}

// Grades "01" (불량) to "06" (VIP), the items of the popup's cboCuLevel.
void keepLoadedCustomer(DraftCustomer& customer, const LoadedOrder& order) {
    customer.name = order.field(u"custName");
    const QString kind = order.field(u"custKind").trimmed();
    // An unknown code leaves the draft's earlier value, as do the grade, consent, sex and age
    // below. The name and memos are overwritten even by empty text.
    if (kind == QLatin1String("01") || kind == QLatin1String("02"))
        customer.company = kind == QLatin1String("02");
    bool number = false;
    const int grade = order.field(u"custGrade").trimmed().toInt(&number);
    if (number && grade >= 1 && grade <= 6)
        customer.gradeIndex = grade - 1;
    customer.riderMemo = order.field(u"riderMemo");
    customer.customerMemo = order.field(u"custMemo");
    const QString sms = order.field(u"smsConsent").trimmed();
    if (sms == QLatin1String("N") || sms == QLatin1String("Y"))
        customer.smsRefused = sms == QLatin1String("N");
    const QString sex = order.field(u"sex").trimmed();
    if (sex == QLatin1String("M") || sex == QLatin1String("F"))
        customer.male = sex == QLatin1String("M");
    const int age = order.field(u"ageBand").trimmed().toInt(&number);
    if (number && age >= 0)
        customer.ageIndex = age;
}

namespace {

// The desk's name of the part of the order a loaded field belongs to.
QString orderPartOf(const QString& column) {
    static const QList<std::pair<QStringList, QString>> kParts = {
        {{"status", "ownDeliveryStatus", "cancelTime", "cancelReason", "cancelMemo"}, QStringLiteral("상태")},
        {{"riderCode", "riderName", "riderTel", "riderHdCode", "riderBrCode", "riderHdName", "riderBrName",
          "dispatchTime", "pickupTime"},
         QStringLiteral("기사")},
        {{"goodsAmount", "serviceFee", "deliveryFee", "feeFlag", "goodsSurcharge"}, QStringLiteral("요금")},
        {{"cash", "card", "mileage", "credit", "payKind", "cardApproval", "agencyFeePay"}, QStringLiteral("결제")},
        {{"memo", "riderMemo"}, QStringLiteral("요청사항")},
        {{"reservation", "reservationTime"}, QStringLiteral("예약")},
    };
    // Exact names are tried before the prefixes below. A column that fits neither, such as
    // storeTel, gets the general name at the end.
    for (const auto& [columns, part] : kParts)
        if (columns.contains(column))
            return part;
    if (column.startsWith(QLatin1String("cust")) || column == QLatin1String("smsConsent") ||
        column == QLatin1String("sex") || column == QLatin1String("ageBand"))
        return QStringLiteral("고객");
    if (column.startsWith(QLatin1String("start")) || column.startsWith(QLatin1String("dest")))
        return QStringLiteral("주소");
    return QStringLiteral("주문 내용");
}

} // namespace

// Both lists must follow the column order of the order load procedure, since values are paired by
// position. They are compared as raw text, so "0" against empty counts as a change, while a
// missing value equals an empty one.
QStringList movedOrderParts(const QStringList& before, const QStringList& after) {
    const QStringList& columns = procSchema(kOrderLoadProc).columns;
    QStringList parts;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        // These two columns are skipped, or a difference in them alone would be reported as a
        // changed order.
        if (column == QLatin1String("lastUpdate") || column == QLatin1String("modifier") ||
            before.value(i) == after.value(i))
            continue;
        const QString part = orderPartOf(column);
        // Each part is named once, in order of its first changed column: cash and card both
        // changed give a single "결제".
        if (!parts.contains(part))
            parts.append(part);
    }
    return parts;
}
