/*
 * Turns the customer window's filters into the search procedure's named values, and its reply rows
 * into grid texts and addresses. customerSearchValues checks the periods first and returns early
 * with a refusal, leaving the values empty; otherwise it looks up codes by name in the branch rows
 * it is given and normalises numbers and dates. The reply functions each work from a single row
 * and keep no state.
 */
#include "customers/customer_search.h"

#include "core/master/master_data.h"
#include "core/text/number_text.h"
#include "core/text/phone_text.h"

#include <QDate>

namespace {

const QString kAll = QStringLiteral("전체");
// customerAddressFields splits the parameter at this same sign, so both must change together.
const QString kSep = QStringLiteral("│");

// A count or amount box: separators dropped, 0 when what is left is no whole number.
QString wholeNumber(const QString& box) {
    bool ok = false;
    const qint64 n = QString(box).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

// A date box's text without "-", when it is a date.
bool validDate(const QString& box, QString& digits) {
    // digits is filled even when the check fails, so it means nothing without the result:
    // "2014-02-30" leaves 20140230, which is no day and is refused.
    digits = QString(box).remove(QLatin1Char('-')).trimmed();
    return QDate::fromString(digits, QStringLiteral("yyyyMMdd")).isValid();
}

bool validPeriod(const QString& from, const QString& to, QString& fromDigits, QString& toDigits) {
    // Both boxes are converted before the results are combined, so both outputs are set even when
    // the first date is wrong.
    const bool fromOk = validDate(from, fromDigits);
    const bool toOk = validDate(to, toDigits);
    return fromOk && toOk;
}

QString dormancyMonths(const QString& item) {
    if (item == QStringLiteral("1년이상"))
        return QStringLiteral("12");
    for (int months = 1; months <= 6; ++months)
        if (item == QStringLiteral("%1개월이상").arg(months))
            return QString::number(months);
    return QString();
}

QString codeOfDistributor(const QString& name, const QList<CustomerBranchRow>& branches, const QString& own) {
    for (const CustomerBranchRow& b : branches)
        if (b.hdName == name)
            return b.hdCode;
    return own;
}

// Unlike an unknown name, which falls back to the user's own branch, "전체" gives an empty code.
QString codeOfBranch(const QString& name, const QList<CustomerBranchRow>& branches, const QString& own) {
    if (name == kAll)
        return QString();
    for (const CustomerBranchRow& b : branches)
        if (b.brName == name)
            return b.brCode;
    return own;
}

// 3 becomes "03". The search sends grade 0 as an empty text, but kind 0 or a negative kind as
// "00".
QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

QList<CustomerBranchRow> customerBranchRows() {
    QList<CustomerBranchRow> rows;
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST b = g_BranchList.at(i);
        rows.append({b.HdCode(), b.HdName(), b.BrCode(), b.BrName()});
    }
    return rows;
}

CustomerSearchValues customerSearchValues(const CustomerSearchFilter& f, const TUSER_INFO& user,
                                          const QList<CustomerBranchRow>& branches) {
    CustomerSearchValues out;
    const bool store = user.storeUser();
    QString firstFrom, firstTo, useFrom, useTo;
    // For a store user the registration period is neither checked nor sent, so a bad date there
    // cannot stop the search. validPeriod also fills the digit texts that the values below use.
    if (!store && f.firstPeriod && !validPeriod(f.firstFrom, f.firstTo, firstFrom, firstTo)) {
        out.refusal = QStringLiteral("최초등록기간이 잘못되었습니다.");
        return out;
    }
    if (f.usePeriod && !validPeriod(f.useFrom, f.useTo, useFrom, useTo)) {
        out.refusal = QStringLiteral("이용기간이 잘못되었습니다.");
        return out;
    }
    QString keywordKind, keyword;
    // Only one keyword goes out, and the telephone wins when both boxes are filled. Trimming
    // decides only whether a box is empty; the keyword loses its hyphens but keeps its spaces.
    if (!f.phone.trimmed().isEmpty()) {
        keywordKind = QStringLiteral("1");
        keyword = QString(f.phone).remove(QLatin1Char('-'));
    } else if (!f.name.trimmed().isEmpty()) {
        keywordKind = QStringLiteral("2");
        keyword = QString(f.name).remove(QLatin1Char('-'));
    }
    QHash<QString, QString>& v = out.values;
    const auto set = [&v](const char* input, const QString& value) { v.insert(QLatin1String(input), value); };
    set("searchLevel", store ? QStringLiteral("2") : QStringLiteral("1"));
    set("hdCode", store ? QString() : codeOfDistributor(f.hdName, branches, user.HdCode));
    set("brCode", store ? QString() : codeOfBranch(f.brName, branches, user.BrCode));
    set("stCode", store ? f.storeCode : QString());
    set("userId", user.UserId);
    set("searchKind", keywordKind);
    set("searchText", keyword);
    set("grade", f.gradeIndex > 0 ? twoDigits(f.gradeIndex) : QString());
    set("custKind", twoDigits(qMax(0, f.kindIndex)));
    set("useFrom", f.usePeriod ? useFrom : QString());
    set("useTo", f.usePeriod ? useTo : QString());
    set("useCountFrom", wholeNumber(f.useCountFrom));
    set("useCountTo", wholeNumber(f.useCountTo));
    set("dormantMonths", f.dormancy ? dormancyMonths(f.dormancyItem) : QString());
    // A store user's search has no registration period and takes every mileage.
    set("joinedFrom", !store && f.firstPeriod ? firstFrom : QString());
    set("joinedTo", !store && f.firstPeriod ? firstTo : QString());
    set("mileageFrom", store ? QStringLiteral("0") : wholeNumber(f.mileageFrom));
    set("mileageTo", store ? QStringLiteral("999999") : wholeNumber(f.mileageTo));
    set("userScope", user.UserType + QLatin1Char(',') + user.CallCenterCode + QLatin1Char(','));
    return out;
}

const ProcSchema& customerSearchSchema() { return procSchema(u"SP_CSC_0610_V_20140327"); }

QStringList customerGridValues(const WireRow& r, int number) {
    const auto grouped = [&r](QAnyStringView c) { return groupedNumber(qint64(groupedAmountOrZero(r[c]))); };
    const QString sms = r[u"smsConsent"];
    // These eleven texts stand in the grid's column order, so a column added or moved there needs
    // the same change here.
    return {QString::number(number),
            r[u"orgName"],
            FormatPhoneNumber(r[u"telephone"]),
            r[u"custName"],
            r[u"lastUsed"],
            grouped(u"useCount"),
            r[u"joinedDate"],
            grouped(u"mileage"),
            r[u"counsellorMemo"],
            r[u"riderMemo"],
            sms == QLatin1String("Y")   ? QStringLiteral("수신")
            : sms == QLatin1String("N") ? QStringLiteral("거부")
                                        : QString()};
}

namespace {
// The eight address parts of a reply row, province first.
QStringList addressParts(const WireRow& r) {
    QStringList parts;
    // The order matters: customerAddressLine picks parts by position, and the save names the eight
    // parts of the parameter in this same order.
    for (const char* part : {"Province", "District", "Dong", "Village", "Parcel", "Road", "Building", "Place"})
        parts.append(r[QStringLiteral("addr") + QLatin1String(part)]);
    return parts;
}
} // namespace

QString customerAddressLine(const WireRow& r) {
    const QStringList a = addressParts(r);
    // Counts from 1, so part(6) is the road. The village, part 4, is left out of the line; empty
    // parts still leave their spaces, comma and brackets.
    const auto part = [&a](int n) { return a.at(n - 1); };
    return part(1) + ' ' + part(2) + ' ' + part(6) + ' ' + part(7) + QStringLiteral(" (") + part(3) + ' ' + part(5) +
           QStringLiteral(", ") + part(8) + QStringLiteral(") ");
}

// Empty parts keep their separators, so the text splits back into eight even when the row has no
// address at all.
QString customerAddressParam(const WireRow& r) { return addressParts(r).join(kSep); }
