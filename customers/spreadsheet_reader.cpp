#include "customers/spreadsheet_reader.h"

#include <QFile>
#include <cmath>
#include <freexl.h>

namespace {

constexpr int kGeneralWidth = 11;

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
    const void* handle_ = nullptr;
};

QString scientific(double value) {
    // "1.23457E+11": as many mantissa digits as the width allows.
    for (int digits = 5; digits >= 0; --digits) {
        QString text = QString::number(value, 'E', digits);
        // Qt writes the exponent with at least two digits, as Excel does.
        if (text.contains(QLatin1Char('.'))) {
            const qsizetype e = text.indexOf(QLatin1Char('E'));
            QString mantissa = text.left(e);
            while (mantissa.endsWith(QLatin1Char('0')))
                mantissa.chop(1);
            if (mantissa.endsWith(QLatin1Char('.')))
                mantissa.chop(1);
            text = mantissa + text.mid(e);
        }
        if (text.size() <= kGeneralWidth)
            return text;
    }
    return QString::number(value, 'E', 0);
}

QString cellText(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return generalNumberText(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return cell.value.text_value ? QString::fromUtf8(cell.value.text_value) : QString();
    default:
        return QString();
    }
}

} // namespace

QString generalNumberText(double value) {
    if (!std::isfinite(value))
        return QString();
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    const bool negative = value < 0;
    const int width = kGeneralWidth - (negative ? 1 : 0);
    if (std::fabs(value) >= 1e11 || std::fabs(value) < 1e-9)
        return scientific(value);
    for (int decimals = width; decimals >= 0; --decimals) {
        QString text = QString::number(std::fabs(value), 'f', decimals);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0')))
                text.chop(1);
            if (text.endsWith(QLatin1Char('.')))
                text.chop(1);
        }
        if (text.size() <= width)
            return negative && text != QLatin1String("0") ? QLatin1Char('-') + text : text;
    }
    return scientific(value);
}

SpreadsheetTable readSpreadsheet(const QString& path, int maxColumns,
                                 const std::function<void(int row, int rows)>& progress) {
    SpreadsheetTable table;
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        table.failure = SpreadsheetFailure::Missing;
        return table;
    }
    probe.close();
    FreeXlHandle handle;
    unsigned int sheets = 0;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_open(QFile::encodeName(path).constData(), handle.out()) != FREEXL_OK ||
        freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
        freexl_select_active_worksheet(handle.get(), 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK) {
        table.failure = SpreadsheetFailure::NotWorkbook;
        return table;
    }
    table.columns = columns;
    const int taken = std::min(int(columns), maxColumns);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < taken; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle.get(), r, static_cast<unsigned short>(c), &cell) != FREEXL_OK) {
                table.failure = SpreadsheetFailure::NotWorkbook;
                table.rows.clear();
                return table;
            }
            row.append(cellText(cell));
        }
        table.rows.append(row);
        if (progress)
            progress(int(r) + 1, int(rows));
    }
    return table;
}
