#pragma once
// Saving a grid as an Excel file ("엑셀다운"). Up to 65535 records go into an Excel 97
// workbook; larger grids are written as HTML tables split into files of 65535 rows,
// which spreadsheet programs open. Grids are reached through GridExportSource, which
// the shared grid model implements for each list.
#include "core/session/velmor_error.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

// The three view kinds of the grids; each has its own family of save and export routines.
enum class GridViewKind { DBTable, DBBandedTable, Table };

enum class GridAlignment { Left, Right, Center, Other };
enum class GridValueKind { Text, Number };

struct GridExportColumn {
    QString caption;
    int width = 64; // pixels
    bool visible = true;
    GridAlignment alignment = GridAlignment::Left;
    GridValueKind kind = GridValueKind::Text;
    QString numberFormat; // Excel format of a number column ("#,##0"); "" for General
    // The upper header of a two-level header; a sheet with bands gets a header row for them.
    QString band;
};

// One grid view as the exports see it: columns in index order, records in record order
// (the order they were added, whatever the view's sorting or filtering).
class GridExportSource {
public:
    virtual ~GridExportSource() = default;
    virtual GridViewKind viewKind() const = 0;
    virtual int columnCount() const = 0;
    virtual GridExportColumn column(int index) const = 0;
    // Every record of the view's data, shown or filtered out.
    virtual int recordCount() const = 0;
    virtual QString cellText(int record, int column) const = 0;
    // The records as the view shows them, sorted and filtered; the workbook follows the
    // view as users see it. Every record in record order unless the view says otherwise.
    virtual std::vector<int> viewRecords() const;
    // Records the user selected; exports with "save all" off write only these.
    virtual bool isRecordSelected(int record) const;
};

// A failed export (wrong view kind, file that cannot be written). Not caught by the
// save routines: it reaches the calling screen.
class GridExportError : public VelmorError {
public:
    explicit GridExportError(const QString& message);
};

// Rows of one HTML file; also the most records a workbook takes (with the header row
// they fill the sheet's 65536 rows).
constexpr int kGridRowsPerFile = 65535;

// The main window's save dialog (SaveDialog1: default extension "xls", filter ".xls"):
// shows the default name and returns the chosen file name, "" when cancelled.
using GridSaveDialog = std::function<QString(const QString& defaultName, quintptr owner)>;
void setGridSaveDialog(GridSaveDialog dialog);

// Opens a written file with the program the desktop associates with it ("open", shown
// normally, owned by the given window). Filled by the platform layer.
using GridFileOpener = std::function<void(const QString& filePath, quintptr owner)>;
void setGridFileOpener(GridFileOpener opener);

// The save dialogue: no records, file name, overwrite question, export, open the result.
// Returns true when a file was written. Export errors pass through as GridExportError.
bool SaveGridAsXls(const QString& defaultName, const GridExportSource& view, quintptr owner = 0);
bool SaveBandedGridAsXls(const QString& defaultName, const GridExportSource& view, quintptr owner = 0);
bool SaveTableGridAsXls(const QString& defaultName, const GridExportSource& view, quintptr owner = 0);

// Exports a view of the routine's own kind (another kind throws GridExportError): from
// 65536 records on as split HTML, else as a workbook named with the extension given.
// "expand" has nothing to open: the grids have no grouped or detail rows. Returns the
// file to open: the workbook, or the first HTML part.
QString ExportGridXls(const QString& fileName, const GridExportSource& grid, bool expand, bool saveAll,
                      const QString& extension);
QString ExportBandedGridXls(const QString& fileName, const GridExportSource& grid, bool expand, bool saveAll,
                            const QString& extension);
QString ExportTableGridXls(const QString& fileName, const GridExportSource& grid, bool expand, bool saveAll,
                           const QString& extension);

// The workbook of the visible columns, a header row of captions and the view's records.
void writeGridWorkbook(const QString& fileName, const GridExportSource& view, bool saveAll);

// The split HTML export: files base(1).ext, base(2).ext, ... of rowsPerFile records
// each, in record order. Returns the names of the files written.
QStringList WriteGridHtml(const QString& fileName, const GridExportSource& view, const QString& extension,
                          int rowsPerFile);
// One HTML file of the records first to end - 1. alignTexts holds each column's
// alignment word, "" for a column left out.
void WriteGridHtmlPart(const QString& fileName, const QString& head, const QString& tail,
                       const GridExportSource& view, const QStringList& alignTexts, int first, int end);
// "left", "right" or "center"; "left" for anything else.
QString HtmlAlignText(GridAlignment alignment);
// The name of part n of a split export.
QString gridHtmlPartName(const QString& fileName, int part, const QString& extension);
