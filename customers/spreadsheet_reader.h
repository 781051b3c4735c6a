#pragma once
// Reads the first worksheet of an Excel 97-2003 workbook (".xls") as the texts its cells show
// in the default (General) format, for the bulk SMS wizard, and which cells hold numbers: the
// wizard gives a number cell of a telephone column its lost leading 0 back
// (telephoneOfNumberCell) once the columns are chosen. The workbook is read by a
// short-lived program of ours (velmor-xls-rows, beside the client) that hands the rows back
// over a pipe: a crafted file that breaks the reading library ends that program, and the
// client reports the file as unreadable.
#include "customers/general_number_text.h"

#include <QDataStream>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;
class QTimer;

enum class SpreadsheetFailure {
    None,
    Missing,     // the file is not there or cannot be opened for reading
    NotWorkbook, // the reader cannot read it as a workbook, or a cell read failed
    Cancelled    // the user stopped the reading
};

struct SpreadsheetTable {
    SpreadsheetFailure failure = SpreadsheetFailure::None;
    int columns = 0;          // the used range's column count, all of it
    QList<QStringList> rows;  // from the first row of the sheet, min(columns, maxColumns) texts each
    QList<QList<bool>> numberCells; // by row and column as rows: the cell holds a number
};

// One reading of a workbook while the window goes on: the reader program's rows are taken as
// they come, and the reading ends by itself (finished), by cancel() or when the reader stays
// silent past quietLimitMs.
class SpreadsheetRead : public QObject {
    Q_OBJECT
public:
    // A reader reads even a large workbook (tens of megabytes) within a few seconds before its
    // first byte; one silent for this long is stuck.
    static constexpr int kQuietLimitMs = 15000;

    SpreadsheetRead(const QString& path, int maxColumns, QObject* parent = nullptr);
    ~SpreadsheetRead() override;
    void setQuietLimitMs(int ms) { quietLimitMs_ = ms; }
    // Starts the reader; finished comes later, never from inside this call.
    void start();
    // Stops the reader; finished comes at once with the failure Cancelled.
    void cancel();
    bool running() const { return running_; }

signals:
    // Once per row read, with the sheet's row count.
    void progress(int row, int rows);
    void finished(const SpreadsheetTable& table);

private:
    void readAvailable();
    void readerEnded();
    void end(SpreadsheetFailure failure);

    QString path_;
    int maxColumns_;
    int quietLimitMs_ = kQuietLimitMs;
    QProcess* reader_ = nullptr;
    QTimer* quiet_ = nullptr;
    QDataStream in_;
    bool running_ = false;
    bool headRead_ = false;
    int rows_ = 0;
    SpreadsheetTable table_;
};

// Each row of the used range, cut to maxColumns columns, read to the end before it returns.
// progress, when given, is called once per row read with the row count.
SpreadsheetTable readSpreadsheet(const QString& path, int maxColumns,
                                 const std::function<void(int row, int rows)>& progress = {});

// The reader program: the one beside the client unless one is set (tests set the one built).
QString spreadsheetReaderProgram();
void setSpreadsheetReaderProgram(const QString& program);
