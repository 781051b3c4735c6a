/*
 * Turns the raw fields of branch and store reply rows into the texts of the two list grids, and
 * decides from the user's level which pages are open. branchCells and storeCells assemble a whole
 * grid row from the small cell routines, which work on their arguments alone and keep no state.
 * Most codes they don't know end in an empty or fallback text instead of an error. The page rules
 * each read the level through UserLevel and compare it with fixed ranges.
 */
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
    // Empty marks an unknown code; storeStatusText relies on that to put its own word in, while
    // branchStatusText passes it on.
    return QString();
}

bool between(int n, int low, int high) { return n >= low && n <= high; }

// These levels pass each page rule below except branchSearchOwnBranch.
bool distributorOrSystem(int level) { return between(level, 40, 42) || level == 70 || level == 71; }

// One fee part: the won, percent and monthly columns of a kind ("orderFee" or "deliveryFee").
QString feePart(const QString& label, const WireRow& row, const QString& kind, QAnyStringView settlementColumn) {
    // Column names are built from the kind: "orderFee" reads orderFeeWon, orderFeePercent and
    // orderFeeMonthly, so those names must exist in the row's schema. The settlement day has its
    // own column, as its name doesn't follow the pattern.
    return label + QStringLiteral(" - 건당 ") + row[kind + QStringLiteral("Won")] + QStringLiteral("원, 건당 ") +
           row[kind + QStringLiteral("Percent")] + QStringLiteral("%, 월 ") + row[kind + QStringLiteral("Monthly")] +
           QStringLiteral("원, ") + settlementText(row[settlementColumn]);
}

} // namespace

const ProcSchema& branchListWire() { return procSchema(u"SP_CSC_0331_V_20131205"); }
const ProcSchema& storeListWire() { return procSchema(u"SP_CSC_0328_V_20140121"); }

QString branchStatusText(const QString& code) {
    // "N" has a word of its own for branches only; a store gets the same word through its
    // fallback.
    if (code == QLatin1String("N"))
        return QStringLiteral("삭제");
    return statusText(code);
}

QString storeStatusText(const QString& code) {
    const QString text = statusText(code);
    return text.isEmpty() ? QStringLiteral("삭제") : text;
}

// Compares the displayed words, not the codes, so a changed wording in statusText has to be
// changed here too.
bool isStoppedStatusText(const QString& text) {
    return text == QStringLiteral("정지") || text == QStringLiteral("종료");
}

QString daysOffText(const QString& days) {
    static const QStringList names = {QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
                                      QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토"),
                                      QStringLiteral("일")};
    QStringList off;
    // "1111100" gives "토,일요일": the suffix is added once, after the last name. Days missing from a
    // short string count as open, and so does any character but "0".
    for (int i = 0; i < names.size() && i < days.size(); ++i)
        if (days.at(i) == QLatin1Char('0'))
            off.append(names.at(i));
    return off.isEmpty() ? QStringLiteral("없음") : off.join(QLatin1Char(',')) + QStringLiteral("요일");
}

QString businessHoursText(const QString& hours) {
    // "09002200" becomes "09:00 ~ 22:00". Nothing checks the length, so an empty value still shows
    // the colons and the tilde.
    return hours.mid(0, 2) + QLatin1Char(':') + hours.mid(2, 2) + QStringLiteral(" ~ ") + hours.mid(4, 2) +
           QLatin1Char(':') + hours.mid(6, 2);
}

QString serviceKindText(const QString& orderFlag, const QString& deliveryFlag) {
    // A single service is named only when the other flag is exactly "N". With "Y" and an empty
    // flag the text stays empty.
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
    // "35" stands for the last day of the month here; other values are put into the text as they
    // come.
    if (day == QLatin1String("35"))
        return QStringLiteral("매월 말일 정산");
    return QStringLiteral("매월 ") + day + QStringLiteral("일 정산");
}

QString storeFeeText(const WireRow& row) {
    // A service the store doesn't have leaves its part empty, but the " / " stays, so a store with
    // delivery only starts with the separator.
    const QString order = row[u"orderStore"] == QLatin1String("Y")
                              ? feePart(QStringLiteral("주문"), row, QStringLiteral("orderFee"), u"orderSettleDay")
                              : QString();
    const QString delivery =
        row[u"deliveryStore"] == QLatin1String("Y")
            ? feePart(QStringLiteral("배달"), row, QStringLiteral("deliveryFee"), u"deliverySettleDay")
            : QString();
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

QStringList branchCells(const WireRow& r, int rowNumber) {
    // The order of the cells is the order of the grid columns, so a new cell must go in together
    // with its column. The row number comes from the caller, not from the reply.
    return {QString::number(rowNumber),
            r[u"hdName"],
            r[u"brName"],
            r[u"ceoName"],
            FormatPhoneNumber(r[u"tel"]),
            FormatPhoneNumber(r[u"mobile"]),
            branchStatusText(r[u"status"]),
            countText(r[u"orderTelCount"]),
            countText(r[u"deliveryTelCount"]),
            countText(r[u"quickTelCount"]),
            r[u"bizNo"],
            QString::number(wholeNumber(r[u"brCash"])),
            r[u"virtualBank"],
            FormatNumberGroups(r[u"virtualAccountNo"]),
            r[u"regDate"].left(10),
            flagText(r[u"surchargeYn"], QStringLiteral("적용"), QStringLiteral("미적용")),
            flagText(r[u"quickSurchargeYn"], QStringLiteral("적용"), QStringLiteral("미적용")),
            addressText(r[u"addrDong"], r[u"addrBunji"], r[u"addrRoad"], r[u"addrBuilding"], r[u"addrPlace"],
                        r[u"addrDetail"])};
}

QStringList storeCells(const WireRow& r, int rowNumber) {
    // The cells must stay in step with the 27 visible columns. The empty string after the fee text
    // fills a column that gets no value from the reply; without it the three cells behind it would
    // move one to the left.
    return {QString::number(rowNumber),
            r[u"brName"],
            r[u"stName"],
            r[u"bizNo"],
            r[u"ceoName"],
            storeStatusText(r[u"status"]),
            serviceKindText(r[u"orderStore"], r[u"deliveryStore"]),
            r[u"grade"],
            FormatPhoneNumber(r[u"tel"]),
            FormatPhoneNumber(r[u"tel050"]),
            FormatPhoneNumber(r[u"mobile"]),
            countText(r[u"deliveryTelCount"]),
            addressText(r[u"addrDong"], r[u"addrBunji"], r[u"addrRoad"], r[u"addrBuilding"], r[u"addrPlace"],
                        r[u"addrDetail"]),
            QString::number(wholeNumber(r[u"stCash"])),
            r[u"virtualBank"],
            FormatNumberGroups(r[u"virtualAccountNo"]),
            cardVanText(r[u"vanCode"]),
            r[u"terminalId"],
            flagText(r[u"serviceYn"], QStringLiteral("사용"), QStringLiteral("미사용")),
            r[u"regDate"].left(10),
            businessHoursText(r[u"hours"]),
            daysOffText(r[u"daysOff"]),
            storeFeeText(r),
            QString(),
            flagText(r[u"surchargeUse"], QStringLiteral("사용"), QStringLiteral("미사용")),
            r[u"masterId"],
            r[u"pictureYn"]};
}

QString statusFilterCode(int index) {
    static const QStringList codes = {QString(), QStringLiteral("Y"), QStringLiteral("S"), QStringLiteral("E")};
    // QStringList::value returns an empty string for an index outside the list, so -1 from a combo
    // without a selection searches like index 0.
    return codes.value(index);
}

QStringList serviceKindFlags(int index) {
    // The order flag comes first, the delivery flag second. Index 0 and any unknown index give two
    // empty flags.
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
    // Levels 30 to 32 get the branch page but neither the share nor the multi-store page; the
    // store page is open to all levels.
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
    // Levels 30 to 32 may see the branch page, yet they start on the store page, because only
    // distributor and system levels pass both tests.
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
    // Level 10 is in this group and also in isWideLevel, so the two rules are not opposites and
    // can't replace each other.
    const int level = UserLevel(userType, 20);
    return level == 10 || between(level, 20, 22) || between(level, 30, 32);
}

QString shareRatioText(const QString& orderingRatio) {
    // "70" gives "70:30", and text that is no number gives "0:100". The ratio isn't limited here,
    // so the two sides add up to 100 whatever comes in.
    const int n = wholeNumber(orderingRatio);
    return QString::number(n) + QLatin1Char(':') + QString::number(100 - n);
}

} // namespace org
