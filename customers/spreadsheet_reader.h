#pragma once
// Reads the first worksheet of an Excel 97-2003 workbook (".xls") as the texts its cells show
// in the default (General) format, for the bulk SMS wizard. Backed by FreeXL.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class SpreadsheetFailure {
    None,
    Missing,    // the file is not there or cannot be opened for reading
    NotWorkbook // the reader cannot read it as a workbook, or a cell read failed
};

struct SpreadsheetTable {
    SpreadsheetFailure failure = SpreadsheetFailure::None;
    int columns = 0;          // the used range's column count, all of it
    QList<QStringList> rows;  // from the first row of the sheet, min(columns, maxColumns) texts each
};

// Each row of the used range, cut to maxColumns columns. progress, when given, is called
// once per row read with the row count.
SpreadsheetTable readSpreadsheet(const QString& path, int maxColumns,
                                 const std::function<void(int row, int rows)>& progress = {});

// A number as Excel's General format shows it in a cell: whole numbers in decimal, others in
// at most 11 characters without trailing zeros.
QString generalNumberText(double value);
