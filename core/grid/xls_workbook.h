#pragma once
// An Excel 97 workbook (BIFF8 records in a compound file, the format ".xls" names)
// of text and number cells, written without Excel. Texts go to the shared string
// table; numbers are stored as doubles.
#include "core/session/velmor_error.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;

constexpr int kXlsMaxRows = 65536;
constexpr int kXlsMaxColumns = 256;
// Longest text a cell holds; longer texts are cut.
constexpr int kXlsMaxCellText = 32767;

enum class XlsAlign { General, Left, Center, Right };

class XlsError : public VelmorError {
public:
    using VelmorError::VelmorError;
};

class XlsSharedStrings;

class XlsSheet {
public:
    explicit XlsSheet(QString name, XlsSharedStrings& strings);
    ~XlsSheet();

    const QString& name() const { return name_; }
    void setColumn(int column, int widthPixels, bool hidden = false);
    // A cell set twice keeps its last value. Rows and columns outside the sheet throw XlsError.
    void setText(int row, int column, const QString& text, int style = 0);
    void setNumber(int row, int column, double value, int style = 0);

    struct Cell {
        quint32 row;
        quint16 column;
        quint16 style;
        bool number;
        double value;   // number cells
        quint32 string; // text cells: index into the shared string table
    };
    struct Column {
        int column;
        int widthPixels;
        bool hidden;
    };
    // The cells by row and column, one per place.
    std::vector<Cell> cellsInOrder() const;
    const std::vector<Column>& columns() const { return columns_; }

private:
    void add(const Cell& cell);

    QString name_;
    XlsSharedStrings& strings_;
    std::vector<Cell> cells_;
    std::vector<Column> columns_;
};

class XlsWorkbook {
public:
    XlsWorkbook();
    ~XlsWorkbook();
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    // A cell style of an alignment and an Excel number format ("" for General).
    // Style 0, the default, is General alignment and format.
    int addStyle(XlsAlign align, const QString& numberFormat = QString());
    // Names are made valid for Excel: at most 31 characters, none of []:*?/\, never empty.
    XlsSheet& addSheet(const QString& name);

    // The "Workbook" stream of BIFF8 records.
    QByteArray workbookStream() const;
    // Throws XlsError naming the file when it cannot be written; a failed save leaves
    // an existing file of that name as it was.
    void save(const QString& path) const;

    struct Style {
        XlsAlign align;
        int format; // index of the number format
    };

private:
    std::unique_ptr<XlsSharedStrings> strings_;
    std::vector<std::unique_ptr<XlsSheet>> sheets_;
    std::vector<Style> styles_;
    std::vector<QString> customFormats_; // formats 164, 165, ...
};
