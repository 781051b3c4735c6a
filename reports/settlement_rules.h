#pragma once
// The checks and dates of the settlement window and its two dialogs: the search ranges,
// the ledger detail's span, the business day a detail opens on, and the withdrawal's
// pause, limits and available amount. Every present moment comes from the one Clock.
#include <QDate>
#include <QString>
#include <QList>
#include <QStringList>
#include <QTime>
#include <array>
#include <optional>

namespace settle {

// A message to show and its category; empty text when the check passed.
struct Refusal {
    QString text;
    QString category;
    explicit operator bool() const { return !text.isEmpty(); }
};

// "yyyymmdd" (any "-" removed first) whose characters 1-4, 5-6 and 7-8 make a calendar date.
bool isValidDayText(const QString& text);
// The daily or monthly range of a search: "조회일이 잘못되었습니다." / "조회월이 잘못되었습니다.".
// Neither the order of the ends nor the span is checked.
Refusal checkDayRange(const QString& fromText, const QString& toText);
Refusal checkMonthRange(const QString& fromYear, const QString& fromMonth,
                        const QString& toYear, const QString& toMonth);

// The dates a ledger detail opens on, "yyyy-mm-dd". From a grid row: its date and the next
// day; nothing for a monthly row. Without a row: the business day of the clock, which
// before 09:00 is yesterday to today, else today to tomorrow.
struct DetailDates {
    QString from;
    QString to;
};
std::optional<DetailDates> detailDates(const QString& rowDate);
DetailDates detailDatesNow();

// The ledger detail's date checks in their order: at most 7 days, valid dates, from not after to.
Refusal checkDetailDates(const QString& fromText, const QString& toText);

// The bank's pause from 23:00:00 up to 01:00:00.
bool withdrawalPaused(const QTime& time);
constexpr qint64 kMinWithdrawal = 2000;
constexpr qint64 kMaxWithdrawal = 9999999;
// Column 3 less column 4, rounded, when their sum is above 0; else 0.
qint64 availableAmount(const QString& cash, const QString& deduction);
qint64 roundedAmount(const QString& text);
// The amount field's text without separators as a whole number, 0 when it is not one.
qint64 readWholeAmount(const QString& text);

struct WithdrawalInput {
    QTime timeOfDay;
    QString amountText;
    qint64 available = 0;
    QString accountNumber;
    QString bankCode;
    QString distributorCode;
};
// The checks before a withdrawal is sent, in their order.
Refusal checkWithdrawal(const WithdrawalInput& in);

// The bank's name at the position of its code among the 50 codes; empty when none matches.
template <std::size_t N>
QString bankName(const QString& code, const std::array<QString, N>& codes, const std::array<QString, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (codes[i] == code)
            return names[i];
    return QString();
}

// The codes a search sends for the chosen names: the first branch-table row whose distributor
// name, respectively branch name, matches; the user's own code where none does.
struct SelectionCodes {
    QString distributor;
    QString branch;
};
SelectionCodes selectionCodes(const QString& distributorName, const QString& branchName);
// The branch code of the first branch-table row of that name; empty when none has it.
QString branchCodeOfName(const QString& branchName);
// The stores of a branch whose name holds the trimmed filter, as (name, code): the store table
// is walked from its first row, at most 1000 rows and no further than the first empty code.
QList<QStringList> storeRows(const QString& branchCode, const QString& filter);

} // namespace settle
