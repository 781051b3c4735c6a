/*
 * Writes one grid view to disk, as an Excel workbook or as a series of HTML tables, and runs the
 * user dialogue around that. The save routines share saveAs, which asks for a name, settles what
 * happens to an existing file, exports and hands the result to the opener. The export routines
 * skip the dialogue and go straight to exportAs, which checks the view kind and picks the format
 * by record and column count. Both formats read the grid through GridExportSource alone. The save
 * dialog and the opener are callbacks shared by the whole program, to be set before the first
 * save.
 */
#include "core/grid/grid_export.h"

#include "core/text/codepage.h"
#include "core/session/message_box.h"
#include "core/grid/xls_workbook.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Both start empty and are tested before use: without a dialog a save ends as if the user had
// cancelled, without an opener the file is written but not opened.
GridSaveDialog g_saveDialog;
GridFileOpener g_fileOpener;

const QString kNoData = QStringLiteral("자료가 없습니다.");
const QString kDeleteFailed = QStringLiteral("기존 파일을 삭제하는데 실패하였습니다.\r\n"
                                             "파일이 사용중인지 수동 삭제 후 다시 저장하시기 바랍니다.");
const QString kQuestionTitle = QStringLiteral("벨모르");
const QString kSaveExtension = QStringLiteral("XLS");

// The class names sh and sb are spelled again in the header cells of gridHtmlHead and the record
// cells of WriteGridHtmlPart, so a rename has to touch all three.
const QString kHtmlStyle = QStringLiteral(
    ".sh { border-style: solid; padding:3; border-left-width: 1; border-top-width: 1; border-right-width: 1; "
    "border-bottom-width: 1;"
    "border-left-color: rgb(128,128,128); border-top-color: rgb(128,128,128); border-right-color: "
    "rgb(128,128,128); border-bottom-color: rgb(128,128,128);"
    "font-family: '굴림'; mso-font-charset: 0; font-size: 9pt; color: rgb(0,0,0); background-color: "
    "rgb(218,218,218)}"
    ".sb { border-style: solid; padding:3; border-left-width: 1; border-top-width: 1; border-right-width: 1; "
    "border-bottom-width: 1;"
    "border-left-color: rgb(192,192,192); border-top-color: rgb(192,192,192); border-right-color: "
    "rgb(192,192,192); border-bottom-color: rgb(192,192,192);"
    "font-family: '굴림'; mso-font-charset: 0; font-size: 9pt; color: rgb(0,0,0); background-color: "
    "rgb(255,255,255)}");
const QString kHtmlTail = QStringLiteral("</TABLE></BODY></HTML>");
const QString kLineEnd = QStringLiteral("\r\n");

// Cell texts and captions may hold markup characters (names like "A&B", notes with
// "<"); unescaped they would break the table.
QString htmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // One pass over the source characters, so the ampersand of an entity just added is not escaped
    // again. Quotes stay as they are: the result goes between tags, not into attribute values.
    for (QChar c : text) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

// The result maps sheet columns to source columns: with column 1 of three hidden it is {0, 2}, so
// source column 2 lands in sheet column 1.
std::vector<int> visibleColumns(const GridExportSource& view) {
    std::vector<int> out;
    for (int c = 0; c < view.columnCount(); ++c)
        if (view.column(c).visible)
            out.push_back(c);
    return out;
}

// Leaves the table and body open for the rows and kHtmlTail. The charset named here has to agree
// with the cp949 encoding WriteGridHtmlPart applies to the text.
QString gridHtmlHead(const QString& fileName, const GridExportSource& view) {
    QString head =
        QStringLiteral("<meta http-equiv=Content-Type content=\"text/html; charset=ks_c_5601-1987\"> "
                       "<HTML><HEAD><TITLE>") +
        htmlText(fileName) + QStringLiteral("</TITLE><STYLE TYPE=\"text/zod\"><!--") + kHtmlStyle +
        QStringLiteral("--></STYLE></HEAD><BODY><TABLE BORDER=0 CELLSPACING=0><TR>");
    for (int c : visibleColumns(view)) {
        const GridExportColumn col = view.column(c);
        head += QStringLiteral("<TD NOWRAP width=%1 ALIGN=CENTER CLASS=sh>%2</TD>")
                    .arg(QString::number(col.width), htmlText(col.caption));
    }
    return head + QStringLiteral("</TR>");
}

// The base name ends before the last "." of the file's own name; a name without one
// is the base name whole, so the parts stay in the chosen folder.
QString htmlBaseName(const QString& fileName) {
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    // In "C:/a.b/list" the last dot (4) lies before the last slash (6), so the name is kept whole
    // instead of being cut to "C:/a". With neither present both are -1 and the name is also kept.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? fileName.left(dot) : fileName;
}

// QSaveFile collects the bytes in a temporary file and puts it in place at commit, so a failure on
// the way leaves a file already there as it was. The messages fill both markers in one arg call,
// so a file name containing "%2" is not itself filled in.
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw GridExportError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    // The commit is reached only once all bytes were accepted; otherwise the temporary file is
    // dropped when the object goes.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw GridExportError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

// Other becomes General, where Excel itself puts text left and numbers right; HtmlAlignText makes
// it "left" instead.
XlsAlign xlsAlign(GridAlignment a) {
    switch (a) {
    case GridAlignment::Left:
        return XlsAlign::Left;
    case GridAlignment::Right:
        return XlsAlign::Right;
    case GridAlignment::Center:
        return XlsAlign::Center;
    case GridAlignment::Other:
        break;
    }
    return XlsAlign::General;
}

// Number columns hold texts like "12,000"; what does not read as a number stays text.
bool readNumber(const QString& text, double& value) {
    // Commas go wherever they stand: "12,000" gives 12000, and "1,2" gives 12. The C locale keeps
    // the point as decimal sign whatever the desktop uses, and the finite check turns down "inf"
    // and "nan". Use the value only when true is returned.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    value = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(value);
}

// Excel and the desktop see one file in "a.xls" and "a.XLS"; only a different
// extension gives another name.
QString workbookFileName(const QString& fileName, const QString& extension) {
    if (extension.isEmpty())
        return fileName;
    const QFileInfo info(fileName);
    // With "XLS", "a.xls" is kept as typed, "a" becomes "a.XLS" and "a.txt" becomes "a.XLS" too:
    // another extension is replaced, not added to.
    if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return fileName;
    return htmlBaseName(fileName) + QLatin1Char('.') + extension;
}

const char* kindName(GridViewKind kind) {
    switch (kind) {
    case GridViewKind::DBTable:
        return "DB table view";
    case GridViewKind::DBBandedTable:
        return "DB banded table view";
    case GridViewKind::Table:
        return "table view";
    }
    return "view";
}

// A worksheet holds 256 columns: a wider grid goes out as HTML, as a longer one does, rather
// than failing half-way through the workbook.
constexpr size_t kWorkbookColumns = 256;

bool exportsAsHtml(const GridExportSource& grid) {
    // Counts all records of the source, not those shown or selected: a view filtered to 10 of
    // 70000 records still goes out as HTML. saveAs asks this too, so its question and exportAs
    // work from the same choice of format.
    return grid.recordCount() > kGridRowsPerFile || visibleColumns(grid).size() > kWorkbookColumns;
}

QString exportAs(GridViewKind kind, const QString& fileName, const GridExportSource& grid, bool saveAll,
                 const QString& extension) {
    // Checked before anything is written, so a wrong kind leaves no file behind from this call.
    if (grid.viewKind() != kind)
        throw GridExportError(
            QStringLiteral("The grid's active view is not a %1.").arg(QLatin1String(kindName(kind))));
    if (exportsAsHtml(grid))
        return WriteGridHtml(fileName, grid, extension, kGridRowsPerFile).value(0);
    const QString target = workbookFileName(fileName, extension);
    writeGridWorkbook(target, grid, saveAll);
    return target;
}

// False covers an empty grid, a cancelled dialog, a declined question and a file that could not be
// removed; a failure in the export itself leaves as an exception.
bool saveAs(GridViewKind kind, const QString& defaultName, const GridExportSource& view, quintptr owner) {
    if (view.recordCount() == 0) {
        ShowMessageBox(kNoData, kBoxInfo);
        return false;
    }
    const QString chosen = g_saveDialog ? g_saveDialog(defaultName, owner) : QString();
    if (chosen.isEmpty())
        return false;
    // The question is about the file that will be replaced: a name typed without its
    // extension still writes "<name>.xls".
    const QString replaced =
        exportsAsHtml(view) ? chosen : workbookFileName(chosen, kSaveExtension);
    if (QFileInfo::exists(replaced)) {
        const QString question = replaced + QStringLiteral(" 파일이 존재합니다.") + kLineEnd +
                                 QStringLiteral(" 삭제 후 저장 하시겠습니까?.");
        if (!AskSystem(kQuestionTitle, question, true))
            return false;
        // Removing the old file first shows whether it can be replaced at all: if not, the user is
        // told and no export is started.
        if (!QFile::remove(replaced)) {
            ShowMessageBox(kDeleteFailed, kBoxInfo);
            return false;
        }
    }
    // A split export never writes the chosen name itself: its first part is opened.
    const QString written = exportAs(kind, chosen, view, true, kSaveExtension);
    if (g_fileOpener)
        g_fileOpener(written, owner);
    return true;
}

} // namespace

std::vector<int> GridExportSource::viewRecords() const {
    // A source must not report a negative count: the cast would turn it into a huge size.
    std::vector<int> records(static_cast<size_t>(recordCount()));
    std::iota(records.begin(), records.end(), 0);
    return records;
}

bool GridExportSource::isRecordSelected(int) const {
    // A source that doesn't track a selection thus exports its whole view even with "save all"
    // off.
    return true;
}

GridExportError::GridExportError(const QString& message) : VelmorError(message) {}

void setGridSaveDialog(GridSaveDialog dialog) {
    g_saveDialog = std::move(dialog);
}
void setGridFileOpener(GridFileOpener opener) {
    g_fileOpener = std::move(opener);
}

bool SaveGridAsXls(const QString& defaultName, const GridExportSource& view, quintptr owner) {
    return saveAs(GridViewKind::DBTable, defaultName, view, owner);
}

bool SaveBandedGridAsXls(const QString& defaultName, const GridExportSource& view, quintptr owner) {
    return saveAs(GridViewKind::DBBandedTable, defaultName, view, owner);
}

bool SaveTableGridAsXls(const QString& defaultName, const GridExportSource& view, quintptr owner) {
    return saveAs(GridViewKind::Table, defaultName, view, owner);
}

// Asks nothing and opens nothing, unlike the save routines, and a grid without records still gives
// a file with its headers.
QString ExportGridXls(const QString& fileName, const GridExportSource& grid, bool, bool saveAll,
                      const QString& extension) {
    return exportAs(GridViewKind::DBTable, fileName, grid, saveAll, extension);
}

QString ExportBandedGridXls(const QString& fileName, const GridExportSource& grid, bool, bool saveAll,
                            const QString& extension) {
    return exportAs(GridViewKind::DBBandedTable, fileName, grid, saveAll, extension);
}

QString ExportTableGridXls(const QString& fileName, const GridExportSource& grid, bool, bool saveAll,
                           const QString& extension) {
    return exportAs(GridViewKind::Table, fileName, grid, saveAll, extension);
}

namespace {
// The header rows: the captions, or with bands a row of bands above the captions, each band
// written over the first of its columns and a column without one captioned in the upper row.
// Returns the rows used.
int writeHeader(XlsSheet& sheet, const std::vector<GridExportColumn>& cols, int style) {
    // One column with a band is enough for two header rows. For the bands "", A, A, B the upper
    // row holds caption 0, A, nothing, B, and the lower row the captions of columns 1 to 3.
    const bool banded = std::any_of(cols.begin(), cols.end(), [](const GridExportColumn& c) { return !c.band.isEmpty(); });
    for (size_t j = 0; j < cols.size(); ++j) {
        const GridExportColumn& col = cols[j];
        if (!banded || col.band.isEmpty()) {
            sheet.setText(0, int(j), col.caption, style);
            continue;
        }
        // Only the neighbour to the left is compared, so a band that comes back after another
        // column is written again there.
        if (j == 0 || cols[j - 1].band != col.band)
            sheet.setText(0, int(j), col.band, style);
        sheet.setText(1, int(j), col.caption, style);
    }
    return banded ? 2 : 1;
}
} // namespace

void writeGridWorkbook(const QString& fileName, const GridExportSource& view, bool saveAll) {
    // columns, cols and styles run in parallel: index j is the sheet column, while columns[j] is
    // the index the source knows.
    const std::vector<int> columns = visibleColumns(view);
    XlsWorkbook book;
    XlsSheet& sheet = book.addSheet(QFileInfo(fileName).completeBaseName());
    const int headerStyle = book.addStyle(XlsAlign::Center);
    std::vector<GridExportColumn> cols;
    std::vector<int> styles;
    try {
        for (size_t j = 0; j < columns.size(); ++j) {
            cols.push_back(view.column(columns[j]));
            // This reference holds only until the next push_back, which may move the vector's
            // elements.
            const GridExportColumn& col = cols.back();
            styles.push_back(book.addStyle(xlsAlign(col.alignment),
                                           col.kind == GridValueKind::Number ? col.numberFormat : QString()));
            sheet.setColumn(int(j), col.width);
        }
        // The row of the last header line, as the loop steps on before it writes: one header row
        // gives 0 and the first record goes to row 1, two give 1 and row 2.
        int row = writeHeader(sheet, cols, headerStyle) - 1;
        for (int record : view.viewRecords()) {
            if (!saveAll && !view.isRecordSelected(record))
                continue;
            // Counted after the selection test, so skipped records leave no gap, and before the
            // cells, so a record with only empty texts still takes a row.
            ++row;
            for (size_t j = 0; j < columns.size(); ++j) {
                const QString text = view.cellText(record, columns[j]);
                double number = 0;
                if (text.isEmpty())
                    continue;
                // Decided cell by cell: in a number column "12,000" is stored as the number 12000
                // and "-" as text, both in the column's style.
                if (cols[j].kind == GridValueKind::Number && readNumber(text, number))
                    sheet.setNumber(row, int(j), number, styles[j]);
                else
                    sheet.setText(row, int(j), text, styles[j]);
            }
        }
        book.save(fileName);
    } catch (const XlsError& e) {
        // Callers then meet the same error type whether the workbook or the HTML export failed.
        throw GridExportError(QString::fromUtf8(e.what()));
    }
}

QStringList WriteGridHtml(const QString& fileName, const GridExportSource& view, const QString& extension,
                          int rowsPerFile) {
    const QString head = gridHtmlHead(fileName, view);
    QStringList alignTexts;
    // Hidden columns keep an empty entry, so an index into alignTexts is also the source's column
    // index. HtmlAlignText never returns an empty text, so no visible column is taken for a hidden
    // one.
    for (int c = 0; c < view.columnCount(); ++c) {
        const GridExportColumn col = view.column(c);
        alignTexts << (col.visible ? HtmlAlignText(col.alignment) : QString());
    }
    const int records = view.recordCount();
    // Rounds up: 65535 records at 65535 a file give 1, 65536 give 2. No records still give one
    // file with the header alone; the separate case is needed because at one row per file the
    // formula would give 0. rowsPerFile must be at least 1.
    const int files = records == 0 ? 1 : (records - 1) / rowsPerFile + 1;
    QStringList written;
    for (int n = 1; n <= files; ++n) {
        const QString part = gridHtmlPartName(fileName, n, extension);
        // With 70000 records at 65535 a file, part 1 takes 0 to 65534 and part 2 takes 65535 to
        // 69999. If a part fails, the exception ends the loop and the parts before it stay on
        // disk.
        const int first = (n - 1) * rowsPerFile;
        WriteGridHtmlPart(part, head, kHtmlTail, view, alignTexts, first,
                          std::min(records, first + rowsPerFile));
        written << part;
    }
    return written;
}

void WriteGridHtmlPart(const QString& fileName, const QString& head, const QString& tail,
                       const GridExportSource& view, const QStringList& alignTexts, int first, int end) {
    // The part is gathered in memory and written in one go at the end, each row encoded as it is
    // finished.
    QByteArray bytes = cp949::encode(head + kLineEnd);
    for (int r = first; r < end; ++r) {
        QString line = QStringLiteral("<TR>");
        for (int c = 0; c < alignTexts.size(); ++c) {
            // Has to leave out the same columns as gridHtmlHead, or the cells would slide out from
            // under their captions.
            if (alignTexts.at(c).isEmpty())
                continue;
            line += QStringLiteral("<TD CLASS=sb align=") + alignTexts.at(c) + QLatin1Char('>') +
                    htmlText(view.cellText(r, c)) + QStringLiteral("</TD>");
        }
        bytes += cp949::encode(line + QStringLiteral("</TR>") + kLineEnd);
    }
    bytes += cp949::encode(tail + kLineEnd);
    writeFile(fileName, bytes);
}

QString HtmlAlignText(GridAlignment alignment) {
    switch (alignment) {
    case GridAlignment::Right:
        return QStringLiteral("right");
    case GridAlignment::Center:
        return QStringLiteral("center");
    case GridAlignment::Left:
    case GridAlignment::Other:
        break;
    }
    return QStringLiteral("left");
}

QString gridHtmlPartName(const QString& fileName, int part, const QString& extension) {
    // "C:/out/list.xls" as part 2 with "XLS" becomes "C:/out/list(2).XLS": the typed extension
    // always gives way to the one passed, which comes without its dot.
    return htmlBaseName(fileName) + QLatin1Char('(') + QString::number(part) + QStringLiteral(").") +
           extension;
}
