#pragma once
// The slips of one order as the receipt printer takes them: the goods and totals from the
// order's goods reply, the three 42-column layouts (customer receipt, order sheet, kitchen
// slip) and the ESC/POS byte stream of a print run, one chunk per serial write. No device
// here: the printer writes the chunks as they come.
#include "core/wire/wire_row.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace slip {

constexpr int kWidth = 42;

// One printed goods line.
struct GoodsEntry {
    QString name;     // "*" + name for a tax-free item
    qint64 price = 0;
    qint64 quantity = 0;
    QString taxFlag;  // "Y" taxed
    qint64 amount = 0;
};

struct GoodsList {
    QList<GoodsEntry> entries;
    qint64 taxed = 0;
    qint64 taxFree = 0;
    qint64 unprinted = 0; // goods the reply marks not to print
};

// Adds the goods of reply rows (split on "│"): 4 unit price, 5 quantity, 6 name, 10 taxable
// flag, 11 print flag. Rows of fewer than two columns are skipped; print flag "N" only adds
// to the unprinted total.
void addGoodsRows(GoodsList& goods, const WireRows& rows);

// The fee less the unprinted goods (when it covers them), the service fee as "봉사료" and
// whatever the goods leave of the fee as "임의상품", both tax-free.
void addFeeEntries(GoodsList& goods, qint64 fee, qint64 serviceFee);

// What the slips show of the order besides its goods.
struct OrderValues {
    QString status;       // 상태
    QString seqNo;        // 순번
    QString changeCount;  // 수정횟수
    QString storeName;
    QString storeTel;     // 가맹점전화
    QString start;        // 출발지
    QString customerTel;  // 고객번호1
    QString destination;  // 도착지
    QString notes;        // 특이사항
    QString cash;         // 현금, without ","
    QString card;         // 카드, without ","
    QString approvalNo;   // 카드승인번호
    QString storeText;        // the store record's short text
    QString storeRepresentative;
    bool cardDataFound = false;
    QString cardCompany;
    QString cardNumber;   // masked (maskCardNumber)
    QDateTime printedAt;
};

// Which slips a run prints and how it ends them.
struct PrintOptions {
    bool receipt = false;    // PrintOrder "Y"
    bool orderSheet = false; // PrintStore "Y"
    bool kitchen = false;    // PrintCook "Y"
    bool shortFeed = false;  // PrintType "y"
};

// A card number as a slip shows it: its digits with the first four and the last four kept
// and the others as "*", in groups of four joined by "-".
QString maskCardNumber(const QString& number);

// The three lists, title first.
QStringList receiptLines(const OrderValues& order, const GoodsList& goods);
QStringList orderSheetLines(const OrderValues& order, const GoodsList& goods);
QStringList kitchenLines(const OrderValues& order, const GoodsList& goods);

// A print run: every enabled slip in the order receipt, order sheet, kitchen slip, each
// element one serial write.
QList<QByteArray> printRun(const OrderValues& order, const GoodsList& goods, const PrintOptions& options);

} // namespace slip
