#include "customers/spreadsheet_reader.h"

#include "customers/spreadsheet_rows_wire.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

namespace {

// The reader program ends within moments for any real workbook; one that says nothing for
// this long is stuck and is ended.
constexpr int kReaderQuietMs = 60000;
constexpr int kMaxRows = 1000000;

QString& readerProgram() {
    static QString program;
    return program;
}

// Reads the next whole record of the reader's output, waiting for more of it as needed;
// false when the reader ended or went quiet first.
template <class Read>
bool nextRecord(QProcess& reader, QDataStream& in, Read read) {
    while (true) {
        in.startTransaction();
        read();
        if (in.commitTransaction())
            return true;
        if (!reader.waitForReadyRead(kReaderQuietMs))
            return false;
    }
}

SpreadsheetTable notWorkbook() {
    SpreadsheetTable table;
    table.failure = SpreadsheetFailure::NotWorkbook;
    return table;
}

} // namespace

void setSpreadsheetReaderProgram(const QString& program) { readerProgram() = program; }

QString spreadsheetReaderProgram() {
    if (!readerProgram().isEmpty())
        return readerProgram();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmor-xls-rows");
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

    QProcess reader;
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.start(spreadsheetReaderProgram(), {path, QString::number(maxColumns)}, QIODevice::ReadOnly);
    if (!reader.waitForStarted(kReaderQuietMs))
        return notWorkbook();
    // Whatever happens below, the reader does not outlive the reading.
    const auto end = qScopeGuard([&reader] {
        if (reader.state() != QProcess::NotRunning) {
            reader.kill();
            reader.waitForFinished(kReaderQuietMs);
        }
    });
    QDataStream in(&reader);
    in.setVersion(kSpreadsheetRowsVersion);
    qint32 failure = 0, columns = 0, rows = 0;
    if (!nextRecord(reader, in, [&] { in >> failure >> columns >> rows; }) || rows < 0 || rows > kMaxRows ||
        columns < 0)
        return notWorkbook();
    table.failure = SpreadsheetFailure(qBound(0, int(failure), int(SpreadsheetFailure::NotWorkbook)));
    table.columns = columns;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        if (!nextRecord(reader, in, [&] { in >> row; }))
            return notWorkbook();
        table.rows.append(row.mid(0, maxColumns));
        if (progress)
            progress(r + 1, rows);
    }
    // A reader that broke after its rows still leaves nothing to trust.
    if (!reader.waitForFinished(kReaderQuietMs) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0)
        return notWorkbook();
    return table;
}
