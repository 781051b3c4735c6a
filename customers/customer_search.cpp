#include "customers/customer_search.h"

#include "core/master/master_data.h"
#include "core/text/number_text.h"
#include "core/text/phone_text.h"

#include <QDate>

namespace {

const QString kAll = QStringLiteral("전체");
const QString kSep = QStringLiteral("│");

// A count or amount box: separators dropped, 0 when what is left is no whole number.
QString wholeNumber(const QString& box) {
    bool ok = false;
    const qint64 n = QString(box).remove(QLatin1Char(',')).trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

// A date box's text without "-", when it is a date.
bool validDate(const QString& box, QString& digits) {
    digits = QString(box).remove(QLatin1Char('-')).trimmed();
    return QDate::fromString(digits, QStringLiteral("yyyyMMdd")).isValid();
}

bool validPeriod(const QString& from, const QString& to, QString& fromDigits, QString& toDigits) {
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

QString codeOfBranch(const QString& name, const QList<CustomerBranchRow>& branches, const QString& own) {
    if (name == kAll)
        return QString();
    for (const CustomerBranchRow& b : branches)
        if (b.brName == name)
            return b.brCode;
    return own;
}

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
    if (!store && f.firstPeriod && !validPeriod(f.firstFrom, f.firstTo, firstFrom, firstTo)) {
        out.refusal = QStringLiteral("최초등록기간이 잘못되었습니다.");
        return out;
    }
    if (f.usePeriod && !validPeriod(f.useFrom, f.useTo, useFrom, useTo)) {
        out.refusal = QStringLiteral("이용기간이 잘못되었습니다.");
        return out;
    }
    QString keywordKind, keyword;
    if (!f.phone.trimmed().isEmpty()) {
        keywordKind = QStringLiteral("1");
        keyword = QString(f.phone).remove(QLatin1Char('-'));
    } else if (!f.name.trimmed().isEmpty()) {
        keywordKind = QStringLiteral("2");
        keyword = QString(f.name).remove(QLatin1Char('-'));
    }
    QStringList& v = out.values;
    v << (store ? QStringLiteral("2") : QStringLiteral("1"))
      << (store ? QString() : codeOfDistributor(f.hdName, branches, user.HdCode))
      << (store ? QString() : codeOfBranch(f.brName, branches, user.BrCode)) << (store ? f.storeCode : QString())
      << user.UserId << keywordKind << keyword << (f.gradeIndex > 0 ? twoDigits(f.gradeIndex) : QString())
      << twoDigits(qMax(0, f.kindIndex)) << (f.usePeriod ? useFrom : QString()) << (f.usePeriod ? useTo : QString())
      << wholeNumber(f.useCountFrom) << wholeNumber(f.useCountTo)
      << (f.dormancy ? dormancyMonths(f.dormancyItem) : QString());
    if (store) {
        v << QString() << QString() << QStringLiteral("0") << QStringLiteral("999999");
    } else {
        v << (f.firstPeriod ? firstFrom : QString()) << (f.firstPeriod ? firstTo : QString())
          << wholeNumber(f.mileageFrom) << wholeNumber(f.mileageTo);
    }
    v << user.UserType + QLatin1Char(',') + user.CallCenterCode + QLatin1Char(',');
    return out;
}

QStringList customerGridValues(const QStringList& r, int number) {
    using namespace customer_col;
    const auto grouped = [&r](int c) { return groupedNumber(qint64(groupedAmountOrZero(r.value(c)))); };
    const QString sms = r.value(Sms);
    return {QString::number(number),
            r.value(OrgName),
            FormatPhoneNumber(r.value(Telephone)),
            r.value(Name),
            r.value(LastUse),
            grouped(UseCount),
            r.value(Registered),
            grouped(Mileage),
            r.value(Memo),
            r.value(RiderMemo),
            sms == QLatin1String("Y")   ? QStringLiteral("수신")
            : sms == QLatin1String("N") ? QStringLiteral("거부")
                                        : QString()};
}

QString customerAddressLine(const QStringList& r) {
    const auto a = [&r](int part) { return r.value(customer_col::FirstAddress + part); };
    return a(0) + ' ' + a(1) + ' ' + a(5) + ' ' + a(6) + QStringLiteral(" (") + a(2) + ' ' + a(4) +
           QStringLiteral(", ") + a(7) + QStringLiteral(") ");
}

QString customerAddressParam(const QStringList& r) {
    QStringList parts;
    for (int part = 0; part < 8; ++part)
        parts.append(r.value(customer_col::FirstAddress + part));
    return parts.join(kSep);
}
