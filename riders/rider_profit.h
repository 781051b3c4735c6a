#pragma once
// The rider window's profit page and the profit detail without windows: the rider criterion
// the search sends, the rows of the profit list with the two sums the client adds, and the
// detail's rows.
#include "core/wire/wire_row.h"

#include <QString>
#include <QStringList>

struct RiderCriterion {
    QString kind;   // "1", "2", ... for the first box with text; "" when all are empty
    QString text;   // that box's text, trimmed
};
// The first box (in the page's order) that holds more than blanks decides the criterion.
RiderCriterion riderCriterion(const QStringList& boxTexts);

// A reply field as a number; 0 when it is not one.
double profitNumber(const QString& text);

// The profit list's fifteen columns from a reply row: No, the rider's names and codes, the
// amounts, 기사수익 (fields 6 + 7 + 8 + 9) and 회사입금액 (those + field 11), added in that
// order in double as the figures are compared with the server's; 지사코드 as sent.
QStringList riderProfitValues(const WireRow& row, int number);
constexpr int kProfitColumns = 15;
namespace profit_col {
constexpr int RiderCode = 3;
constexpr int RiderName = 4;
constexpr int Profit = 11;
constexpr int BranchCode = 12;
constexpr int CompanyDeposit = 14;
} // namespace profit_col

// The detail's shown columns from a reply row: No, 일시, 항목, 금액 as received, 기사캐쉬잔액 and
// 접수번호 as whole numbers ("0" for text that is none), 처리자.
QStringList riderProfitDetailValues(const WireRow& row, int number);
