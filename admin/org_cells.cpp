#include "admin/org_cells.h"

#include "core/session/user_info.h"
#include "core/text/number_text.h"
#include "core/text/phone_text.h"

namespace org {

namespace {

QString statusText(const QString& code) {
    if (code == QLatin1String("Y"))
        return QStringLiteral("사용");
    if (code == QLatin1String("S"))
        return QStringLiteral("정지");
    if (code == QLatin1String("E"))
        return QStringLiteral("종료");
    return QString();
}

bool between(int n, int low, int high) { return n >= low && n <= high; }

bool distributorOrSystem(int level) { return between(level, 40, 42) || level == 70 || level == 71; }

QString feePart(const QString& label, const QStringList& row, int first, int settlementColumn) {
    return label + QStringLiteral(" - 건당 ") + row.value(first) + QStringLiteral("원, 건당 ") + row.value(first + 1) +
           QStringLiteral("%, 월 ") + row.value(first + 2) + QStringLiteral("원, ") +
           settlementText(row.value(settlementColumn));
}

} // namespace

QString branchStatusText(const QString& code) {
    if (code == QLatin1String("N"))
        return QStringLiteral("삭제");
    return statusText(code);
}

QString storeStatusText(const QString& code) {
    const QString text = statusText(code);
    return text.isEmpty() ? QStringLiteral("삭제") : text;
}

bool isStoppedStatusText(const QString& text) {
    return text == QStringLiteral("정지") || text == QStringLiteral("종료");
}

QString daysOffText(const QString& days) {
    static const QStringList names = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                      QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"),
                                      QStringLiteral("일")};
    QStringList off;
    for (int i = 0; i < names.size() && i < days.size(); ++i)
        if (days.at(i) == QLatin1Char('0'))
            off.append(names.at(i));
    return off.isEmpty() ? QStringLiteral("없음") : off.join(QLatin1Char(',')) + QStringLiteral("요일");
}

QString businessHoursText(const QString& hours) {
    return hours.mid(0, 2) + QLatin1Char(':') + hours.mid(2, 2) + QStringLiteral(" ~ ") + hours.mid(4, 2) +
           QLatin1Char(':') + hours.mid(6, 2);
}

QString serviceKindText(const QString& orderFlag, const QString& deliveryFlag) {
    const bool order = orderFlag == QLatin1String("Y");
    const bool delivery = deliveryFlag == QLatin1String("Y");
    if (order && delivery)
        return QStringLiteral("배달 + 주문");
    if (delivery && orderFlag == QLatin1String("N"))
        return QStringLiteral("배달");
    if (order && deliveryFlag == QLatin1String("N"))
        return QStringLiteral("주문");
    return QString();
}

QString cardVanText(const QString& code) {
    if (code == QLatin1String("01"))
        return QStringLiteral("KSNET");
    if (code == QLatin1String("02"))
        return QStringLiteral("NICE");
    if (code == QLatin1String("03"))
        return QStringLiteral("KOCES");
    if (code == QLatin1String("99"))
        return QStringLiteral("없음");
    return QStringLiteral("알수없음");
}

QString settlementText(const QString& day) {
    if (day == QLatin1String("35"))
        return QStringLiteral("매월 말일 정산");
    return QStringLiteral("매월 ") + day + QStringLiteral("일 정산");
}

QString storeFeeText(const QStringList& row) {
    const QString order =
        row.value(13) == QLatin1String("Y") ? feePart(QStringLiteral("주문"), row, 37, 46) : QString();
    const QString delivery =
        row.value(14) == QLatin1String("Y") ? feePart(QStringLiteral("배달"), row, 40, 47) : QString();
    return order + QStringLiteral(" / ") + delivery;
}

QString addressText(const QString& dong, const QString& bunji, const QString& road, const QString& building,
                    const QString& place, const QString& detail) {
    return road + QLatin1Char(' ') + building + QLatin1Char('(') + dong + QLatin1Char(' ') + bunji +
           QStringLiteral(", ") + place + QStringLiteral(") ") + detail;
}

int wholeNumber(const QString& text) {
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    return ok ? int(n) : 0;
}

QString countText(const QString& number) {
    return groupedNumber(qint64(wholeNumber(number)));
}

QString cashText(const QString& number) { return countText(number); }

QString flagText(const QString& flag, const QString& yes, const QString& no) {
    return flag == QLatin1String("Y") ? yes : no;
}

QStringList branchCells(const QStringList& r, int rowNumber) {
    return {QString::number(rowNumber),
            r.value(1),
            r.value(3),
            r.value(4),
            FormatPhoneNumber(r.value(5)),
            FormatPhoneNumber(r.value(6)),
            branchStatusText(r.value(7)),
            countText(r.value(51)),
            countText(r.value(52)),
            countText(r.value(53)),
            r.value(8),
            QString::number(wholeNumber(r.value(9))),
            r.value(39),
            FormatNumberGroups(r.value(14)),
            r.value(10).left(10),
            flagText(r.value(40), QStringLiteral("적용"), QStringLiteral("미적용")),
            flagText(r.value(50), QStringLiteral("적용"), QStringLiteral("미적용")),
            addressText(r.value(43), r.value(45), r.value(46), r.value(47), r.value(48), r.value(49))};
}

QStringList storeCells(const QStringList& r, int rowNumber) {
    return {QString::number(rowNumber),
            r.value(1),
            r.value(3),
            r.value(4),
            r.value(5),
            storeStatusText(r.value(17)),
            serviceKindText(r.value(13), r.value(14)),
            r.value(34),
            FormatPhoneNumber(r.value(8)),
            FormatPhoneNumber(r.value(49)),
            FormatPhoneNumber(r.value(7)),
            countText(r.value(56)),
            addressText(r.value(23), r.value(25), r.value(26), r.value(27), r.value(28), r.value(29)),
            QString::number(wholeNumber(r.value(20))),
            r.value(53),
            FormatNumberGroups(r.value(52)),
            cardVanText(r.value(33)),
            r.value(36),
            flagText(r.value(75), QStringLiteral("사용"), QStringLiteral("미사용")),
            r.value(11).left(10),
            businessHoursText(r.value(16)),
            daysOffText(r.value(15)),
            storeFeeText(r),
            QString(),
            flagText(r.value(54), QStringLiteral("사용"), QStringLiteral("미사용")),
            r.value(43),
            r.value(68)};
}

QString statusFilterCode(int index) {
    static const QStringList codes = {QString(), QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E")};
    return codes.value(index);
}

QStringList serviceKindFlags(int index) {
    switch (index) {
    case 1:
        return {QStringLiteral("Y"), QStringLiteral("N")};
    case 2:
        return {QStringLiteral("N"), QStringLiteral("Y")};
    case 3:
        return {QStringLiteral("Y"), QStringLiteral("Y")};
    default:
        return {QString(), QString()};
    }
}

bool pageShownForLevel(Page page, const QString& userType) {
    const int level = UserLevel(userType, 20);
    switch (page) {
    case PageBranch:
        return between(level, 30, 32) || distributorOrSystem(level);
    case PageShare:
    case PageMultiStore:
        return distributorOrSystem(level);
    case PageStore:
        return true;
    }
    return false;
}

Page startPage(const QString& userType) {
    const int level = UserLevel(userType, 40);
    // A counsellor does not see the branch page, so it starts on the only page it has.
    if ((level == 10 || distributorOrSystem(level)) && pageShownForLevel(PageBranch, userType))
        return PageBranch;
    return PageStore;
}

bool isWideLevel(const QString& userType) {
    const int level = UserLevel(userType, 20);
    return level == 10 || distributorOrSystem(level);
}

bool branchSearchOwnBranch(const QString& userType) {
    const int level = UserLevel(userType, 20);
    return level == 10 || between(level, 20, 22) || between(level, 30, 32);
}

QString shareRatioText(const QString& orderingRatio) {
    const int n = wholeNumber(orderingRatio);
    return QString::number(n) + QLatin1Char(':') + QString::number(100 - n);
}

} // namespace org
