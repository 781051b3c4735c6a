/*
 * Collects sheets of text and number cells in memory and writes them as a BIFF8 workbook stream
 * inside a compound file. Sheets turn each text into an index in one string table shared by the
 * whole workbook, and cells carry a style index that maps to an XF record. On saving, the cells
 * are sorted, the global records are written, ending with the string table, and the sheets follow.
 * Several records hold positions of later ones, so they go out with zeros and are patched once
 * those positions are known.
 */
#include "core/grid/xls_workbook.h"

#include "core/grid/compound_file.h"
#include "core/link/little_endian.h"

#include <QHash>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

namespace {

enum RecordType : quint16 {
    kEof = 0x000A,
    kDate1904 = 0x0022,
    kFont = 0x0031,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kCodePage = 0x0042,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kWsBool = 0x0081,
    kBoundSheet = 0x0085,
    kDbCell = 0x00D7,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kRow = 0x0208,
    kIndex = 0x020B,
    kDefaultRowHeight = 0x0225,
    kWindow2 = 0x023E,
    kStyle = 0x0293,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// Longest record body; longer data goes on in CONTINUE records.
constexpr int kMaxRecordBody = 8224;
// Rows are grouped by row number divided by this, both when they are written and when the INDEX
// body is sized.
constexpr int kRowsPerBlock = 32;
constexpr int kStyleXfCount = 15;
// Equal to kStyleXfCount because the cell XFs are written straight after the style XFs 0 to 14;
// the two change together.
constexpr quint16 kDefaultCellXf = 15;
// Number formats below this are left to the built-in ones.
constexpr int kFirstCustomFormat = 164;
constexpr int kMaxSheetName = 31;
constexpr int kFontHeightTwips = 180; // 9 pt, as the grids show
constexpr double kPixelsPerChar = 7.0;
constexpr int kColumnPaddingPixels = 5;

const QString kFontName = QStringLiteral("굴림");

// Appends records, each a 16-bit type, a 16-bit body length and the body. A position taken from
// pos() stays valid as the stream grows, which lets set32 fill in a field written earlier as zero.
class RecordStream {
public:
    qsizetype pos() const { return data_.size(); }
    void record(quint16 type, const QByteArray& body) {
        // Checked in debug builds only, so callers must split longer data themselves, as writeSst
        // does.
        Q_ASSERT(body.size() <= kMaxRecordBody);
        le::put16(data_, type);
        le::put16(data_, quint16(body.size()));
        data_ += body;
    }
    void set32(qsizetype at, quint32 v) { le::set32(data_, at, v); }
    QByteArray take() { return std::move(data_); }

private:
    QByteArray data_;
};

// One character above 0xFF makes the whole string 16-bit; BIFF8 has one width flag for a run of
// characters.
bool needsWide(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

// Characters of a BIFF8 string: one byte each when they all fit in Latin-1, else UTF-16.
void putChars(QByteArray& b, QStringView text, bool wide) {
    if (!wide) {
        b += text.toLatin1();
        return;
    }
    for (QChar c : text)
        le::put16(b, c.unicode());
}

// A string with a one-byte length (font and sheet names).
void putShortString(QByteArray& b, const QString& text) {
    const bool wide = needsWide(text);
    // The length counts UTF-16 units, not bytes, and must fit in 8 bits; sheet names are cut to 31
    // before they get here.
    le::put8(b, quint8(text.size()));
    le::put8(b, wide ? 1 : 0);
    putChars(b, text, wide);
}

// Opens both kinds of substream: the caller passes 0x0005 for the workbook globals and 0x0010 for
// a worksheet.
QByteArray bof(quint16 substream) {
    QByteArray b;
    le::put16(b, 0x0600); // BIFF8
    le::put16(b, substream);
    le::put16(b, 0x0DBB); // build and year of Excel 97
    le::put16(b, 0x07CC);
    le::put32(b, 0x00000009); // last and ever edited on Windows
    le::put32(b, 0x00000006); // lowest BIFF version that reads it all
    return b;
}

// A record body of 16-bit fields.
QByteArray words(std::initializer_list<quint16> values) {
    QByteArray b;
    for (quint16 v : values)
        le::put16(b, v);
    return b;
}

QByteArray window1() {
    // Position and size of the book window, tabs shown, first sheet active and selected.
    return words({0, 0, 0x3000, 0x1E00, 0x0038, 0, 0, 1, 0x0258});
}

QByteArray font() {
    QByteArray b;
    le::put16(b, kFontHeightTwips);
    le::put16(b, 0);      // no italic, strike-out
    le::put16(b, 0x7FFF); // window text colour
    le::put16(b, 400);    // normal weight
    le::put16(b, 0);      // no super- or subscript
    le::put8(b, 0);       // no underline
    le::put8(b, 0);       // family
    le::put8(b, 0x81);    // Hangul character set
    le::put8(b, 0);
    putShortString(b, kFontName);
    return b;
}

QByteArray format(int index, const QString& text) {
    QByteArray b;
    const bool wide = needsWide(text);
    le::put16(b, quint16(index));
    le::put16(b, quint16(text.size()));
    le::put8(b, wide ? 1 : 0);
    putChars(b, text, wide);
    return b;
}

QByteArray xf(quint16 fmt, quint16 protection, quint8 align, quint8 used) {
    QByteArray b;
    le::put16(b, 0); // font
    le::put16(b, fmt);
    le::put16(b, protection);
    le::put8(b, align);
    le::put8(b, 0); // rotation
    le::put8(b, 0); // indent
    le::put8(b, used);
    le::put32(b, 0); // no borders
    le::put32(b, 0);
    le::put16(b, 0x20C0); // automatic pattern colours, no fill
    return b;
}

constexpr quint8 kAlignBottom = 0x20;
constexpr quint16 kStyleXfProtection = 0xFFF5; // locked, style XF without parent
constexpr quint16 kCellXfProtection = 0x0001;  // locked, child of the Normal style

QByteArray cellXf(const XlsWorkbook::Style& style) {
    const quint8 alc = quint8(style.align); // General 0, Left 1, Center 2, Right 3
    // The bits mark what the cell sets for itself instead of taking it from its parent style: 0x04
    // the number format, 0x10 the alignment. Right alignment with format 3 gives used 0x14 and an
    // alignment byte of 0x23.
    const quint8 used = quint8((style.format ? 0x04 : 0) | (alc ? 0x10 : 0));
    return xf(quint16(style.format), kCellXfProtection, alc | kAlignBottom, used);
}

QByteArray normalStyle() {
    QByteArray b;
    le::put16(b, 0x8000); // built-in style on XF 0
    le::put8(b, 0);       // Normal
    le::put8(b, 0xFF);
    return b;
}

// The place in the list is the format's number in the file, so the order is fixed: "#,##0" gives
// 3. A text not in the list gives -1, which makes addStyle register a custom format.
int builtInFormat(const QString& text) {
    static const QStringList builtIn = {QString(), QStringLiteral("0"), QStringLiteral("0.00"),
                                        QStringLiteral("#,##0"), QStringLiteral("#,##0.00")};
    if (text.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return 0;
    return int(builtIn.indexOf(text));
}

QString validSheetName(const QString& name) {
    QString out = name;
    for (QChar& c : out)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = QLatin1Char('_');
    // Cut only after the forbidden characters are replaced one for one, so the length does not
    // change in between; "a/b" becomes "a_b".
    out = out.left(kMaxSheetName);
    return out.isEmpty() ? QStringLiteral("Sheet1") : out;
}

QString cutCellText(const QString& text) {
    if (text.size() <= kXlsMaxCellText)
        return text;
    // When the last unit kept is the first half of a surrogate pair, its second half would be cut
    // off, so the whole character is dropped.
    const bool splitsPair = text.at(kXlsMaxCellText - 1).isHighSurrogate();
    return text.left(kXlsMaxCellText - (splitsPair ? 1 : 0));
}

quint32 ceilDiv(quint32 a, quint32 b) {
    return (a + b - 1) / b;
}

} // namespace

// Gives each distinct text one index, counted from 0 in the order of first use. Nothing is ever
// removed or reordered, so an index held by a cell stays good until the table is written.
class XlsSharedStrings {
public:
    quint32 add(const QString& text) {
        const auto it = index_.constFind(text);
        if (it != index_.constEnd())
            return it.value();
        const quint32 i = quint32(list_.size());
        index_.insert(text, i);
        list_.push_back(text);
        return i;
    }
    const std::vector<QString>& list() const { return list_; }

private:
    QHash<QString, quint32> index_;
    std::vector<QString> list_;
};

namespace {

// The shared string table: a string's header never splits across records, its
// characters may, and each continuation repeats the string's option byte. The
// EXTSST after it points at every dsst-th string.
void writeSst(RecordStream& s, const std::vector<QString>& strings, quint32 references) {
    const quint32 count = quint32(strings.size());
    // The step grows with the count so that EXTSST holds at most 128 entries and fits in one
    // record. 10,000 strings give a step of 79 and 127 entries, a body of 2 + 127 * 8 = 1,018
    // bytes; up to 1,024 strings the step is 8.
    const quint16 dsst = quint16(std::max<quint32>(8, ceilDiv(count, 128)));
    QByteArray ext;
    le::put16(ext, dsst);
    QByteArray body;
    le::put32(body, references);
    le::put32(body, count);
    quint16 type = kSst;
    // The first record written is the SST, every later one a CONTINUE; the body starts empty again
    // each time.
    const auto flush = [&] {
        s.record(type, body);
        body.clear();
        type = kContinue;
    };
    for (quint32 i = 0; i < count; ++i) {
        const QString& text = strings[i];
        const bool wide = needsWide(text);
        const int charSize = wide ? 2 : 1;
        // Room is needed for the 3-byte header and one character. With 4 bytes left a one-byte
        // string still starts here, while a 16-bit one needs 5 and moves to the next record.
        if (kMaxRecordBody - body.size() < 3 + (text.isEmpty() ? 0 : charSize))
            flush();
        if (i % dsst == 0) {
            // Taken after the possible flush and before the header is added, when pos() is where
            // the pending record will start. The first value is the string's place in the stream,
            // the second its place within the record, both past the 4-byte record header; the
            // first string of all lies at 12 in its record.
            le::put32(ext, quint32(s.pos() + 4 + body.size()));
            le::put16(ext, quint16(4 + body.size()));
            le::put16(ext, 0);
        }
        le::put16(body, quint16(text.size()));
        le::put8(body, wide ? 1 : 0);
        for (qsizetype done = 0;;) {
            // The division rounds down, so a 16-bit character is never split between records. An
            // empty text fits at once with nothing written and leaves the loop.
            const qsizetype fit =
                std::min<qsizetype>((kMaxRecordBody - body.size()) / charSize, text.size() - done);
            putChars(body, QStringView(text).mid(done, fit), wide);
            done += fit;
            if (done == text.size())
                break;
            flush();
            le::put8(body, wide ? 1 : 0);
        }
    }
    // The body is never empty here: without strings it still holds the two counts, so the SST is
    // written in that case too.
    flush();
    s.record(kExtSst, ext);
}

// A row's cells as a range of the sorted cell list, from first up to first + count.
struct RowSpan {
    quint32 row;
    size_t first; // index of the row's first cell
    size_t count;
    quint16 firstColumn;
    quint16 endColumn; // last column + 1
};

// Needs the cells ordered by row, then column, as cellsInOrder gives them: a change of row starts
// a new span, and the last cell of a row sets its end column. Rows without cells get no span.
std::vector<RowSpan> rowSpans(const std::vector<XlsSheet::Cell>& cells) {
    std::vector<RowSpan> rows;
    for (size_t i = 0; i < cells.size(); ++i) {
        const XlsSheet::Cell& c = cells[i];
        if (rows.empty() || rows.back().row != c.row)
            rows.push_back({c.row, i, 0, c.column, c.column});
        RowSpan& r = rows.back();
        ++r.count;
        r.endColumn = quint16(c.column + 1);
    }
    return rows;
}

QByteArray rowRecord(const RowSpan& r) {
    // Default height, no outline; bit 8 of the flags is always set.
    return words({quint16(r.row), r.firstColumn, r.endColumn, 0x00FF, 0, 0, 0x0100, kDefaultCellXf});
}

// Style 0 is XF 15, style 2 is XF 17.
quint16 cellXfIndex(quint16 style) {
    return quint16(kDefaultCellXf + style);
}

void writeCell(RecordStream& s, const XlsSheet::Cell& c) {
    QByteArray b;
    le::put16(b, quint16(c.row));
    le::put16(b, c.column);
    le::put16(b, cellXfIndex(c.style));
    // A number is kept in the cell record itself; a text cell holds only its index in the shared
    // table.
    if (c.number) {
        le::putDouble(b, c.value);
        s.record(kNumber, b);
    } else {
        le::put32(b, c.string);
        s.record(kLabelSst, b);
    }
}

// Rows go in blocks of 32: the ROW records, then their cells, then a DBCELL that
// points back at them. Returns the positions of the DBCELL records.
std::vector<quint32> writeRowBlocks(RecordStream& s, const std::vector<XlsSheet::Cell>& cells,
                                    const std::vector<RowSpan>& rows) {
    std::vector<quint32> dbCells;
    for (size_t r = 0; r < rows.size();) {
        size_t end = r;
        // Rows 32 to 63 share a block however few of them have cells, and a block without cells is
        // left out. blockCount applies the same test and has to agree with this one.
        while (end < rows.size() && rows[end].row / kRowsPerBlock == rows[r].row / kRowsPerBlock)
            ++end;
        const qsizetype firstRow = s.pos();
        for (size_t i = r; i < end; ++i)
            s.record(kRow, rowRecord(rows[i]));
        QByteArray db;
        le::put32(db, 0);
        // The 16 is the size of the body rowRecord builds, eight 16-bit fields.
        qsizetype base = firstRow + 4 + 16; // the end of the first ROW record
        for (size_t i = r; i < end; ++i) {
            // The first offset runs from the end of the first ROW record to the first row's cells,
            // each later one from the former row's cells to this row's. With two rows, the first
            // ROW at 1000, the cells start at 1040 and the first offset is 20; if that row has one
            // number cell, an 18-byte record, the second is 18.
            le::put16(db, quint16(s.pos() - base));
            base = s.pos();
            for (size_t c = rows[i].first; c < rows[i].first + rows[i].count; ++c)
                writeCell(s, cells[c]);
        }
        // The distance back from the DBCELL to the block's first ROW, known only now that the
        // cells are written.
        le::set32(db, 0, quint32(s.pos() - firstRow));
        dbCells.push_back(quint32(s.pos()));
        s.record(kDbCell, db);
        r = end;
    }
    return dbCells;
}

QByteArray dimensions(const std::vector<RowSpan>& rows) {
    QByteArray b;
    // Starts at the highest value so that the first row's minimum replaces it; a sheet without
    // cells gives all zeros.
    quint16 firstColumn = rows.empty() ? 0 : 0xFFFF;
    quint16 endColumn = 0;
    for (const RowSpan& r : rows) {
        firstColumn = std::min(firstColumn, r.firstColumn);
        endColumn = std::max(endColumn, r.endColumn);
    }
    le::put32(b, rows.empty() ? 0 : rows.front().row);
    // End values are one past the last: cells in rows 2 to 5 are written as 2 and 6.
    le::put32(b, rows.empty() ? 0 : rows.back().row + 1);
    le::put16(b, firstColumn);
    le::put16(b, endColumn);
    le::put16(b, 0);
    return b;
}

QByteArray colInfo(const XlsSheet::Column& c) {
    // The width is stored in 1/256 of a character: 80 pixels less 5 of padding is 75, over 7 is
    // 10.71 characters, stored as 2743. Widths up to the padding become 0, and 255 characters is
    // the ceiling.
    const double chars = std::max(0, c.widthPixels - kColumnPaddingPixels) / kPixelsPerChar;
    QByteArray b;
    // First and last column of the range are the same, so each record covers one column.
    le::put16(b, quint16(c.column));
    le::put16(b, quint16(c.column));
    le::put16(b, quint16(std::min(255.0 * 256, std::round(chars * 256))));
    le::put16(b, kDefaultCellXf);
    le::put16(b, c.hidden ? 1 : 0);
    le::put16(b, 0);
    return b;
}

QByteArray window2() {
    // Grid lines, headers, zeros, outline symbols shown; the sheet selected and active.
    return words({0x06B6, 0, 0, 0x0040, 0, 0, 0, 0, 0});
}

// Sizes the INDEX body before any row is written, so it must count as writeRowBlocks does: rows 0,
// 31, 32 and 100 make three blocks.
quint32 blockCount(const std::vector<RowSpan>& rows) {
    quint32 blocks = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i].row / kRowsPerBlock != rows[i - 1].row / kRowsPerBlock)
            ++blocks;
    return blocks;
}

void writeSheet(RecordStream& s, const XlsSheet& sheet, const std::vector<XlsSheet::Cell>& cells) {
    const std::vector<RowSpan> rows = rowSpans(cells);
    s.record(kBof, bof(0x0010));
    const qsizetype index = s.pos();
    // Reserves four bytes per block after 16 fixed ones, to be filled in at the end. 65,536 rows
    // make 2,048 blocks and a body of 8,208 bytes, still within one record.
    s.record(kIndex, QByteArray(16 + 4 * qsizetype(blockCount(rows)), '\0'));
    s.record(kDefaultRowHeight, words({0, 0x00FF}));
    s.record(kWsBool, words({0x04C1}));
    const qsizetype defColWidth = s.pos();
    s.record(kDefColWidth, words({8}));
    for (const XlsSheet::Column& c : sheet.columns())
        s.record(kColInfo, colInfo(c));
    s.record(kDimensions, dimensions(rows));
    const std::vector<quint32> dbCells = writeRowBlocks(s, cells, rows);
    s.record(kWindow2, window2());
    s.record(kEof, {});

    // Offsets count from the start of the INDEX record: 4 bytes of header and 4 left at zero, then
    // the first row, the end row, the DEFCOLWIDTH position and from 20 on one DBCELL position per
    // block.
    s.set32(index + 8, rows.empty() ? 0 : rows.front().row);
    s.set32(index + 12, rows.empty() ? 0 : rows.back().row + 1);
    s.set32(index + 16, quint32(defColWidth));
    for (size_t b = 0; b < dbCells.size(); ++b)
        s.set32(index + 20 + 4 * qsizetype(b), dbCells[b]);
}

} // namespace

// ---- XlsSheet ----

XlsSheet::XlsSheet(QString name, XlsSharedStrings& strings) : name_(std::move(name)), strings_(strings) {}
XlsSheet::~XlsSheet() = default;

void XlsSheet::setColumn(int column, int widthPixels, bool hidden) {
    if (column < 0 || column >= kXlsMaxColumns)
        throw XlsError(QStringLiteral("column outside the sheet"));
    // A column set again replaces its former entry, and the sort keeps the COLINFO records in
    // column order whatever the order of the calls.
    columns_.erase(
        std::remove_if(columns_.begin(), columns_.end(), [&](const Column& c) { return c.column == column; }),
        columns_.end());
    columns_.push_back({column, widthPixels, hidden});
    std::sort(columns_.begin(), columns_.end(),
              [](const Column& a, const Column& b) { return a.column < b.column; });
}

void XlsSheet::add(const Cell& cell) {
    if (cell.row >= quint32(kXlsMaxRows) || cell.column >= kXlsMaxColumns)
        throw XlsError(QStringLiteral("cell outside the sheet"));
    cells_.push_back(cell);
}

void XlsSheet::setText(int row, int column, const QString& text, int style) {
    if (row < 0 || column < 0)
        throw XlsError(QStringLiteral("cell outside the sheet"));
    // Cut before it is looked up, so the table holds no text over the limit and texts equal after
    // the cut share one entry.
    add({quint32(row), quint16(column), quint16(style), false, 0.0, strings_.add(cutCellText(text))});
}

void XlsSheet::setNumber(int row, int column, double value, int style) {
    if (row < 0 || column < 0)
        throw XlsError(QStringLiteral("cell outside the sheet"));
    // The string index is 0 as a filler; writeCell does not read it for a number.
    add({quint32(row), quint16(column), quint16(style), true, value, 0});
}

std::vector<XlsSheet::Cell> XlsSheet::cellsInOrder() const {
    std::vector<Cell> cells = cells_;
    // The sort has to be stable: cells at the same place stay in the order they were set, on which
    // the pass below relies.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // Of a cell set more than once the last value stands.
    std::vector<Cell> out;
    out.reserve(cells.size());
    for (const Cell& c : cells) {
        if (!out.empty() && out.back().row == c.row && out.back().column == c.column)
            out.back() = c;
        else
            out.push_back(c);
    }
    return out;
}

// ---- XlsWorkbook ----

XlsWorkbook::XlsWorkbook() : strings_(std::make_unique<XlsSharedStrings>()) {
    // Style 0 exists from the start, so a cell can use it without a call to addStyle.
    styles_.push_back({XlsAlign::General, 0});
}

XlsWorkbook::~XlsWorkbook() = default;

int XlsWorkbook::addStyle(XlsAlign align, const QString& numberFormat) {
    int fmt = builtInFormat(numberFormat);
    if (fmt < 0) {
        const auto it = std::find(customFormats_.begin(), customFormats_.end(), numberFormat);
        // Worked out before the push, which would invalidate the iterator. For a format not yet
        // known the iterator is at the end, so the number is the one it is about to get: 164 for
        // the first, 165 for the second.
        fmt = kFirstCustomFormat + int(it - customFormats_.begin());
        if (it == customFormats_.end())
            customFormats_.push_back(numberFormat);
    }
    // The same alignment and format give the same index again, which keeps the XF records few.
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i].align == align && styles_[i].format == fmt)
            return int(i);
    styles_.push_back({align, fmt});
    return int(styles_.size() - 1);
}

XlsSheet& XlsWorkbook::addSheet(const QString& name) {
    // Sheets are held by pointer, so the reference returned stays valid when later sheets make the
    // vector grow. All of them add to the one string table.
    sheets_.push_back(std::make_unique<XlsSheet>(validSheetName(name), *strings_));
    return *sheets_.back();
}

QByteArray XlsWorkbook::workbookStream() const {
    std::vector<std::vector<XlsSheet::Cell>> cells;
    quint32 references = 0;
    for (const auto& sheet : sheets_) {
        // Gathered for every sheet up front because the string table, written before the sheets,
        // needs the number of text cells; the same lists are then used to write the rows.
        cells.push_back(sheet->cellsInOrder());
        references += quint32(std::count_if(cells.back().begin(), cells.back().end(),
                                            [](const XlsSheet::Cell& c) { return !c.number; }));
    }

    RecordStream s;
    s.record(kBof, bof(0x0005));
    s.record(kCodePage, words({1200})); // UTF-16
    s.record(kWindow1, window1());
    s.record(kDate1904, words({0}));
    for (int i = 0; i < 4; ++i) // font 4 does not exist in the format; 0 to 3 are the standard ones
        s.record(kFont, font());
    // Written in the order addStyle numbered them, so each number matches the one the styles hold.
    for (size_t i = 0; i < customFormats_.size(); ++i)
        s.record(kFormat, format(kFirstCustomFormat + int(i), customFormats_[i]));
    s.record(kXf, xf(0, kStyleXfProtection, kAlignBottom, 0x00));
    for (int i = 1; i < kStyleXfCount; ++i)
        s.record(kXf, xf(0, kStyleXfProtection, kAlignBottom, 0xF4));
    // Must follow the 15 style XFs directly and in order, since cellXfIndex finds a style by its
    // place.
    for (const Style& style : styles_)
        s.record(kXf, cellXf(style));
    s.record(kStyle, normalStyle());
    std::vector<qsizetype> sheetPositions;
    for (const auto& sheet : sheets_) {
        // Skips the record header to the 32-bit field where the sheet's own start goes.
        sheetPositions.push_back(s.pos() + 4);
        QByteArray b;
        le::put32(b, 0);
        le::put8(b, 0); // visible
        le::put8(b, 0); // worksheet
        putShortString(b, sheet->name());
        s.record(kBoundSheet, b);
    }
    writeSst(s, strings_->list(), references);
    s.record(kEof, {});

    for (size_t i = 0; i < sheets_.size(); ++i) {
        // The position of the sheet's BOF, known only when the sheets before it are written.
        s.set32(sheetPositions[i], quint32(s.pos()));
        writeSheet(s, *sheets_[i], cells[i]);
    }
    return s.take();
}

void XlsWorkbook::save(const QString& path) const {
    // Built before the file is opened, so the target is not touched while the stream is being
    // made.
    const QByteArray stream = workbookStream();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw XlsError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    // QSaveFile writes to a temporary file and puts it in place only on commit, so after a failed
    // write an earlier file at the path is still there.
    if (!writeCompoundFile(file, QStringLiteral("Workbook"), stream) || !file.commit())
        throw XlsError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}
