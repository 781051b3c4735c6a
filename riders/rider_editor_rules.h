#pragma once
// The rules of the rider record editor that need no window: what the save refuses, how the
// record's texts turn into list positions and back into the values the save sends.
#include <QString>
#include <QStringList>
#include <optional>

// What the save reads before it sends anything.
struct RiderSaveInput {
    QString handset;   // as typed
    QString hdCode;
    QString brCode;
    QString name;
    QString tel;       // as typed
};

// The message of the first check the input fails, in the order the save checks; nothing when
// every check passes (all are shown in the error category).
std::optional<QString> riderSaveRefusal(const RiderSaveInput& input);

// "hh00hh59" from the first two characters of the from and to items ("09시", "18시").
QString riderWorkHours(const QString& fromItem, const QString& toItem);
// The list positions of a record's eight-character work hours: from by characters 1-2 (0 when
// shorter or not a number), to by characters 5-6 (23 when shorter or not a number).
int riderWorkFromIndex(const QString& hours);
int riderWorkToIndex(const QString& hours);

// The status item a record's code selects: 0 정상, 10/30/40 정지, 50 퇴직; nothing for any
// other code, an empty one or one that is no number, which leaves the selection as it was.
std::optional<int> riderStatusItem(const QString& code);

// A "yyyymmdd" text that forms a real date, else nothing.
std::optional<QString> riderValidDate8(const QString& yyyymmdd);

// The money and account block: order-limit cash, bank code, account number, account holder,
// deposit, each followed by ",". Without a bank the bank code, account and holder go empty.
// Commas and dashes are removed where a "," in the item would shift the items after it.
QStringList riderMoneyItems(const QString& limitCash, const QString& bankCode, const QString& account,
                            const QString& holder, const QString& deposit, bool noBank);

// The rating average as the editor shows it: one decimal, halves to the even one, "0.0".
QString riderRatingText(const QString& average);
