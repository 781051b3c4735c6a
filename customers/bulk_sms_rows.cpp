/*
 * Turns spreadsheet rows into SMS recipients through pure functions that share no state. Number
 * cells first get their telephone text back, then rows without a mobile number may go, then rows
 * with equal keys shrink to one, and transferRows builds the recipients with a count for each
 * sender. The order matters: removeLandLines strips the receiving numbers that duplicateKey
 * compares as they stand when no sender column is given. A negative column index means that no
 * column was chosen.
 */
#include "customers/bulk_sms_rows.h"

#include "customers/general_number_text.h"

#include <algorithm>
#include <utility>

namespace sms {

namespace {

QString cell(const QStringList& row, int column) {
    return column >= 0 ? row.value(column) : QString();
}

QString bare(QString number) {
    return number.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
}

// The "-" put between the two parts is the only one left in a combined key, so sender "12" with
// receiver "3" gives "12-3" and cannot meet sender "1" with receiver "23", which gives "1-23".
QString duplicateKey(const QStringList& row, int receiverColumn, int senderColumn) {
    if (senderColumn < 0)
        return cell(row, receiverColumn);
    return QString(cell(row, senderColumn)).remove(QLatin1Char('-')) + QLatin1Char('-') +
           QString(cell(row, receiverColumn)).remove(QLatin1Char('-'));
}

} // namespace

// The flags are looked up by row and column position, so this must run before rows are removed or
// sorted. A missing flag reads as false and leaves the cell alone, and a column of -1 is skipped.
SheetRows withTelephoneZeros(SheetRows rows, const QList<QList<bool>>& numberCells,
                             const QList<int>& telephoneColumns) {
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (const int column : telephoneColumns)
            if (column >= 0 && column < rows[r].size() && numberCells.value(r).value(column))
                rows[r][column] = telephoneOfNumberCell(rows[r][column]);
    return rows;
}

SheetRows removeLandLines(SheetRows rows, int receiverColumn, bool landLines) {
    SheetRows kept;
    for (QStringList& row : rows) {
        if (landLines) {
            bool ok = false;
            int head = cell(row, receiverColumn).left(2).toInt(&ok);
            // An empty or non-numeric start counts as 2, so the row is dropped like a land line:
            // "010-1234-5678" reads "01" as 1 and stays, "02-123-4567" reads 2 and goes.
            if (!ok)
                head = 2;
            if (head != 1)
                continue;
        }
        if (receiverColumn >= 0 && receiverColumn < row.size())
            row[receiverColumn] = bare(row[receiverColumn]);
        kept.append(row);
    }
    return kept;
}

SheetRows sortedByDuplicateKey(SheetRows rows, int receiverColumn, int senderColumn) {
    // The stable sort keeps rows of equal key in sheet order, which is why the last row of a run
    // is the one lowest in the sheet.
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
        return duplicateKey(a, receiverColumn, senderColumn) < duplicateKey(b, receiverColumn, senderColumn);
    });
    return rows;
}

SheetRows removeDuplicates(SheetRows rows, int receiverColumn, int senderColumn) {
    return lastOfEachRun(sortedByDuplicateKey(std::move(rows), receiverColumn, senderColumn), receiverColumn,
                         senderColumn);
}

// Only neighbours are compared, so equal keys must already stand together; unsorted rows would
// keep duplicates. For keys A, A, B the second A and the B are kept.
SheetRows lastOfEachRun(const SheetRows& rows, int receiverColumn, int senderColumn) {
    SheetRows kept;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const bool last = i + 1 == rows.size();
        if (last || duplicateKey(rows.at(i + 1), receiverColumn, senderColumn) !=
                        duplicateKey(rows.at(i), receiverColumn, senderColumn))
            kept.append(rows.at(i));
    }
    return kept;
}

QString excludedRowsText(bool landLinesRemoved, qsizetype landLines, qsizetype duplicates) {
    const QString duplicatePart = QStringLiteral("중복 %1 건 제외").arg(duplicates);
    if (!landLinesRemoved)
        return duplicatePart;
    return QStringLiteral("일반전화번호 %1 건 제외, ").arg(landLines) + duplicatePart;
}

// Senders are listed in the order they first appear, while the recipients are sorted by sender
// text. Rows with senders X, Y, X give the counts X 2 and Y 1.
BulkTransfer transferRows(const SheetRows& rows, const QString& branchCode, const QString& typedSender,
                          int senderColumn, int receiverColumn, int nameColumn) {
    BulkTransfer transfer;
    for (const QStringList& row : rows) {
        Recipient recipient;
        recipient.branchCode = branchCode;
        recipient.representative = senderColumn < 0 ? typedSender : cell(row, senderColumn);
        recipient.customerNumber = cell(row, receiverColumn);
        recipient.customerName = cell(row, nameColumn);
        transfer.recipients.append(recipient);
        auto known = std::find_if(transfer.senders.begin(), transfer.senders.end(), [&](const SenderCount& s) {
            return s.representative == recipient.representative;
        });
        if (known != transfer.senders.end())
            ++known->count;
        else
            transfer.senders.append({branchCode, recipient.representative, 1});
    }
    // Stable, so the recipients of one sender keep the order of the incoming rows.
    std::stable_sort(transfer.recipients.begin(), transfer.recipients.end(),
                     [](const Recipient& a, const Recipient& b) { return a.representative < b.representative; });
    return transfer;
}

} // namespace sms
