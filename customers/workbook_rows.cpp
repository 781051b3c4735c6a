/*
 * Reads the first sheet of a workbook into rows of text, with a matching flag for each cell that
 * tells whether it was a number. A failure at opening or at a later cell ends the reading with
 * NotWorkbook and no rows, so a caller never gets half a table.
 */
#include "customers/workbook_rows.h"

#include "customers/general_number_text.h"

#include <QFile>
#include <algorithm>
#include <freexl.h>

namespace {

// The handle is closed in every case, also after a failed open.
class FreeXlHandle {
public:
    ~FreeXlHandle() {
        if (handle_)
            freexl_close(handle_);
    }
    const void** out() { return &handle_; }
    const void* get() const { return handle_; }

private:
    // Null until freexl_open writes through out(); the destructor closes only what was set.
    const void* handle_ = nullptr;
};

bool isNumberCell(const FreeXL_CellValue& cell) {
    return cell.type == FREEXL_CELL_INT || cell.type == FREEXL_CELL_DOUBLE;
}

QString cellText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return generalNumberText(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return generalNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        // Other cell types become empty text, so later cells keep their column.
        return QString();
    }
}

} // namespace

SpreadsheetTable readWorkbookRows(const QString& path, int maxColumns,
                                  const std::function<void(int row, int rows)>& progress) {
    // The client has found the file before it started this program; one that cannot be
    // opened now is no workbook to it.
    SpreadsheetTable table;
    FreeXlHandle handle;
    unsigned int sheets = 0;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // Each call needs the one before it, and the chain stops at the first failure. A workbook
    // without sheets is refused too.
    if (freexl_open(QFile::encodeName(path).constData(), handle.out()) != FREEXL_OK ||
        freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
        freexl_select_active_worksheet(handle.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK) {
        table.failure = SpreadsheetFailure::NotWorkbook;
        return table;
    }
    // The full width of the sheet, while rows hold at most maxColumns cells: 12 columns with a
    // limit of 5 give 12 here and 5 in each row.
    table.columns = columns;
    const int taken = std::min(int(columns), maxColumns);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        QList<bool> numbers;
        for (int c = 0; c < taken; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle.get(), r, static_cast<unsigned short>(c), &cell) != FREEXL_OK) {
                table.failure = SpreadsheetFailure::NotWorkbook;
                table.rows.clear();
                table.numberCells.clear();
                return table;
            }
            row.append(cellText(cell));
            numbers.append(isNumberCell(cell));
        }
        table.rows.append(row);
        table.numberCells.append(numbers);
        // Counts from 1 up to the number of rows; an empty sheet makes no call.
        if (progress)
            progress(int(r) + 1, int(rows));
    }
    return table;
}
