#pragma once
// The rows of a workbook as the reader program hands them to the client: a head (failure,
// used columns, row count), then each row's texts and which of its cells hold numbers.
#include "customers/spreadsheet_reader.h"

#include <QDataStream>

inline constexpr QDataStream::Version kSpreadsheetRowsVersion = QDataStream::Qt_6_4;

inline void writeSpreadsheetRows(QDataStream& out, const SpreadsheetTable& table) {
    out.setVersion(kSpreadsheetRowsVersion);
    out << qint32(table.failure) << qint32(table.columns) << qint32(table.rows.size());
    for (qsizetype r = 0; r < table.rows.size(); ++r)
        out << table.rows.at(r) << table.numberCells.value(r);
}
