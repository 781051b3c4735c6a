/*
 * Holds the rules behind the settlement searches, the ledger detail and the withdrawal, apart from
 * any window. The check functions return a Refusal with the first failed rule's message, or an
 * empty one, and leave showing it to the caller. Dates and amounts arrive as text and are parsed
 * here. The name lookups read the global branch and store tables and the user's own codes, so
 * their results depend on what those hold at the time of the call.
 */
#include "reports/settlement_rules.h"

#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "core/text/text_routines.h"

#include <cmath>

namespace settle {

namespace {

// A part beyond the end of the text is empty and gives -1, which no calendar date accepts:
// "202403" has no day and is refused that way.
int partOrMinusOne(const QString& text, int from, int length) {
    bool ok = false;
    const int value = text.mid(from, length).toInt(&ok);
    return ok ? value : -1;
}

const QString kDayRefused = QStringLiteral("조회일이 잘못되었습니다.");
const QString kIso = QStringLiteral("yyyy-MM-dd");

} // namespace

// Characters after the eighth are not looked at, so a caller that needs exactly eight must test
// the length itself, as checkDetailDates does.
bool isValidDayText(const QString& text) {
    const QString digits = RemoveChar("-", text);
    const int year = partOrMinusOne(digits, 0, 4);
    // Calendar years run from 1; Qt would also take the years before Christ.
    return year >= 1 && QDate::isValid(year, partOrMinusOne(digits, 4, 2), partOrMinusOne(digits, 6, 2));
}

Refusal checkDayRange(const QString& fromText, const QString& toText) {
    if (!isValidDayText(fromText) || !isValidDayText(toText))
        return {kDayRefused, "QMLXI"};
    return {};
}

Refusal checkMonthRange(const QString& fromYear, const QString& fromMonth, const QString& toYear,
                        const QString& toMonth) {
    // Only the length is tested: "2024" and "03" make the six characters wanted, while an empty
    // year or month falls short.
    const QString from = RemoveChar("-", fromYear) + fromMonth;
    const QString to = RemoveChar("-", toYear) + toMonth;
    if (from.size() != 6 || to.size() != 6)
        return {QStringLiteral("조회월이 잘못되었습니다."), "QMLXI"};
    return {};
}

std::optional<DetailDates> detailDates(const QString& rowDate) {
    // A monthly row ("yyyy-mm") has no ledger of one day.
    if (rowDate.size() <= 7)
        return std::nullopt;
    // The next day crosses month ends: "2024-03-31" gives "2024-04-01". A text that is no date
    // leaves the end empty.
    const QDate day = QDate::fromString(rowDate.left(10), kIso);
    return DetailDates{rowDate, day.isValid() ? day.addDays(1).toString(kIso) : QString()};
}

DetailDates detailDatesNow() {
    // The clock is read once, so hour and date belong to the same moment even around midnight. On
    // 2024-03-05, 08:59 gives 03-04 to 03-05 and 09:00 gives 03-05 to 03-06.
    const QDateTime now = Clock::now();
    const QDate today = now.date();
    if (now.time().hour() < 9)
        return {today.addDays(-1).toString(kIso), today.toString(kIso)};
    return {today.toString(kIso), today.addDays(1).toString(kIso)};
}

Refusal checkDetailDates(const QString& fromText, const QString& toText) {
    const QDate from = QDate::fromString(fromText, kIso);
    const QDate to = QDate::fromString(toText, kIso);
    // A difference of exactly 7 passes: 2024-03-01 to 03-08 is accepted, to 03-09 refused. Texts
    // that do not parse skip this test and go on to the day checks.
    if (from.isValid() && to.isValid() && from.daysTo(to) > 7)
        return {QStringLiteral("상세조회는 기간은 최대 7일 입니다."), "QMLXE"};
    const QString fromDigits = RemoveChar("-", fromText);
    const QString toDigits = RemoveChar("-", toText);
    if (!isValidDayText(fromDigits) || !isValidDayText(toDigits))
        return {kDayRefused, "QMLXI"};
    // With both texts at eight digits, comparing them as strings is the same as comparing the
    // dates.
    if (fromDigits.size() != 8 || toDigits.size() != 8 || fromDigits > toDigits)
        return {QStringLiteral("캐쉬상세정보 조회일이 잘못되었습니다."), "QMLXE"};
    return {};
}

bool withdrawalPaused(const QTime& time) {
    // The pause crosses midnight, so the two tests are joined by "or": 23:00:00 and 00:59:59 are
    // inside, 01:00:00 is outside.
    return time >= QTime(23, 0, 0) || time < QTime(1, 0, 0);
}

qint64 roundedAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? std::llround(value) : 0;
}

qint64 availableAmount(const QString& cash, const QString& deduction) {
    bool okCash = false;
    bool okDeduction = false;
    double c = cash.trimmed().toDouble(&okCash);
    double d = deduction.trimmed().toDouble(&okDeduction);
    // Each text falls back to 0 on its own: "10000" with an empty deduction gives 10000.
    if (!okCash || !std::isfinite(c))
        c = 0;
    if (!okDeduction || !std::isfinite(d))
        d = 0;
    return c + d > 0 ? std::llround(c - d) : 0;
}

qint64 readWholeAmount(const QString& text) {
    bool ok = false;
    // "1,234,500" gives 1234500. A text with decimals is not a whole number and gives 0, which
    // checkWithdrawal refuses as below the minimum.
    const qint64 value = RemoveChar(",", text).toLongLong(&ok);
    return ok ? value : 0;
}

Refusal checkWithdrawal(const WithdrawalInput& in) {
    if (withdrawalPaused(in.timeOfDay))
        return {QStringLiteral("23시00분부터 01시00분까지는\r\n은행 내부업무로 인해\r\n출금요청이 제한됩니다."), "QMLXI"};
    const qint64 amount = readWholeAmount(in.amountText);
    if (amount < kMinWithdrawal)
        return {QStringLiteral("출금금액은 2000원 보다 같거나 커야합니다."), "QMLXE"};
    // The whole available amount cannot be taken: with 5000 available, 4999 passes and 5000 is
    // refused.
    if (amount >= in.available)
        return {QStringLiteral("출금금액은 출금가능금액보다 작아야합니다."), "QMLXE"};
    if (in.accountNumber.trimmed().isEmpty())
        return {QStringLiteral("출금계좌번호가 없습니다."), "QMLXE"};
    if (in.bankCode.isEmpty())
        return {QStringLiteral("출금계좌은행이 없습니다."), "QMLXE"};
    if (in.distributorCode.isEmpty())
        return {QStringLiteral("총판코드를 찾지 못하였습니다."), "QMLXE"};
    return {};
}

namespace {
// The store lists never look past the first 1000 rows of the store table.
constexpr int kStoreRowsWalked = 1000;
} // namespace

// The names are matched independently, so the two codes may come from different rows. The flags,
// not empty codes, record a match, so a matching row with an empty code is not replaced by the
// user's own.
SelectionCodes selectionCodes(const QString& distributorName, const QString& branchName) {
    SelectionCodes codes;
    bool hdFound = false;
    bool brFound = false;
    for (int r = 0; r < g_BranchList.count() && !(hdFound && brFound); ++r) {
        const TBR_NO_LIST row = g_BranchList.at(r);
        if (!hdFound && row.HdName() == distributorName) {
            codes.distributor = row.HdCode();
            hdFound = true;
        }
        if (!brFound && row.BrName() == branchName) {
            codes.branch = row.BrCode();
            brFound = true;
        }
    }
    if (!hdFound)
        codes.distributor = g_UserInfo.HdCode;
    if (!brFound)
        codes.branch = g_UserInfo.BrCode;
    return codes;
}

// Unlike selectionCodes it does not fall back to the user's branch, so the caller can tell that
// the name is unknown.
QString branchCodeOfName(const QString& branchName) {
    for (int r = 0; r < g_BranchList.count(); ++r) {
        const TBR_NO_LIST row = g_BranchList.at(r);
        if (row.BrName() == branchName)
            return row.BrCode();
    }
    return QString();
}

QList<QStringList> storeRows(const QString& branchCode, const QString& filter) {
    QList<QStringList> rows;
    const QString wanted = filter.trimmed();
    // The limit counts rows walked, not stores found, so a branch's stores beyond it do not appear
    // even when the list is short.
    const int walked = std::min(kStoreRowsWalked, int(g_StoreList.count()));
    for (int r = 0; r < walked; ++r) {
        const TST_NO_LIST store = g_StoreList.at(r);
        if (store.StCode().isEmpty())
            break;
        // An empty filter is contained in every name, so it lists all stores of the branch among
        // the rows walked. The match is case-sensitive.
        if (store.BrCode() == branchCode && store.StName().contains(wanted))
            rows.append({store.StName(), store.StCode()});
    }
    return rows;
}

} // namespace settle
