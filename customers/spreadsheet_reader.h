#pragma once
// Reads the first worksheet of an Excel 97-2003 workbook (".xls") as the texts its cells show
// in the default (General) format, for the bulk SMS wizard; a number cell of 9 or 10 digits
// reads as the telephone number it was typed as (numberCellText). The workbook is read by a
// short-lived program of ours (velmor-xls-rows, beside the client) that hands the rows back
// over a pipe: a crafted file that breaks the reading library ends that program, and the
// client reports the file as unreadable.
#include "customers/general_number_text.h"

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

// The reader program: the one beside the client unless one is set (tests set the one built).
QString spreadsheetReaderProgram();
void setSpreadsheetReaderProgram(const QString& program);
