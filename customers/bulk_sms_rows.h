#pragma once
// The bulk SMS wizard's rules over the rows read from a spreadsheet: land-line removal, the
// two duplicate rules, and the hand-over to the composer's recipients and sender lists.
#include "customers/sms_preview.h"

#include <QList>
#include <QStringList>

namespace sms {

// Rows of up to three cell texts; a column index past a row's end reads "".
using SheetRows = QList<QStringList>;

// The cells of the telephone columns that the sheet held as numbers (numberCells, by row and
// column as rows) read as the telephone numbers they were typed as (telephoneOfNumberCell);
// every other cell stays as read.
SheetRows withTelephoneZeros(SheetRows rows, const QList<QList<bool>>& numberCells,
                             const QList<int>& telephoneColumns);

// With landLines, deletes every row whose receiving number does not begin with "01" (its first
// two characters read as an integer must be 1); every kept receiving number loses its "-" and
// blanks.
SheetRows removeLandLines(SheetRows rows, int receiverColumn, bool landLines);

// Sorted by the key (the receiving number, or sender without "-" + "-" + receiving number
// without "-" when senderColumn >= 0), keeping the last row of each run of equal keys.
SheetRows removeDuplicates(SheetRows rows, int receiverColumn, int senderColumn);
// Its two steps: the rows sorted by that key, then the last row of each run of equal keys.
SheetRows sortedByDuplicateKey(SheetRows rows, int receiverColumn, int senderColumn);
SheetRows lastOfEachRun(const SheetRows& rows, int receiverColumn, int senderColumn);

// The wizard's status after the rules ran: the rows each rule deleted ("일반전화번호 2 건 제외,
// 중복 1 건 제외"); the land-line part only when that rule ran.
QString excludedRowsText(bool landLinesRemoved, qsizetype landLines, qsizetype duplicates);

struct BulkTransfer {
    QList<Recipient> recipients; // sorted by sender
    QList<SenderCount> senders;
};
// The rows as the composer's recipients: the typed sender when senderColumn < 0, the name
// column's text or "" when nameColumn < 0.
BulkTransfer transferRows(const SheetRows& rows, const QString& branchCode, const QString& typedSender,
                          int senderColumn, int receiverColumn, int nameColumn);

} // namespace sms
