#include "customers/spreadsheet_reader.h"

#include "customers/spreadsheet_rows_wire.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace {

constexpr int kMaxRows = 1000000;
// A reader that has sent its rows ends at once; one that does not is ended.
constexpr int kReaderEndMs = 5000;

QString& readerProgram() {
    static QString program;
    return program;
}

} // namespace

void setSpreadsheetReaderProgram(const QString& program) { readerProgram() = program; }

QString spreadsheetReaderProgram() {
    if (!readerProgram().isEmpty())
        return readerProgram();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmor-xls-rows");
}

SpreadsheetRead::SpreadsheetRead(const QString& path, int maxColumns, QObject* parent)
    : QObject(parent), path_(path), maxColumns_(maxColumns) {}

SpreadsheetRead::~SpreadsheetRead() {
    if (reader_ && reader_->state() != QProcess::NotRunning) {
        reader_->kill();
        reader_->waitForFinished(kReaderEndMs);
    }
}

void SpreadsheetRead::start() {
    running_ = true;
    QFile probe(path_);
    if (!probe.open(QIODevice::ReadOnly)) {
        // Said after the caller has set up its waiting, as every other end is.
        QTimer::singleShot(0, this, [this] { end(SpreadsheetFailure::Missing); });
        return;
    }
    probe.close();
    reader_ = new QProcess(this);
    reader_->setStandardErrorFile(QProcess::nullDevice());
    quiet_ = new QTimer(this);
    quiet_->setSingleShot(true);
    quiet_->setInterval(quietLimitMs_);
    connect(quiet_, &QTimer::timeout, this, [this] { end(SpreadsheetFailure::NotWorkbook); });
    connect(reader_, &QProcess::readyReadStandardOutput, this, [this] {
        quiet_->start();
        readAvailable();
    });
    connect(reader_, &QProcess::finished, this, &SpreadsheetRead::readerEnded);
    connect(reader_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(SpreadsheetFailure::NotWorkbook);
    });
    in_.setDevice(reader_);
    in_.setVersion(kSpreadsheetRowsVersion);
    quiet_->start();
    reader_->start(spreadsheetReaderProgram(), {path_, QString::number(maxColumns_)}, QIODevice::ReadOnly);
}

void SpreadsheetRead::cancel() {
    if (running_)
        end(SpreadsheetFailure::Cancelled);
}

void SpreadsheetRead::readAvailable() {
    while (running_) {
        in_.startTransaction();
        if (!headRead_) {
            qint32 failure = 0, columns = 0, rows = 0;
            in_ >> failure >> columns >> rows;
            if (!in_.commitTransaction())
                return;
            if (rows < 0 || rows > kMaxRows || columns < 0) {
                end(SpreadsheetFailure::NotWorkbook);
                return;
            }
            headRead_ = true;
            table_.failure = SpreadsheetFailure(qBound(0, int(failure), int(SpreadsheetFailure::NotWorkbook)));
            table_.columns = columns;
            rows_ = rows;
            continue;
        }
        if (table_.rows.size() == rows_)
            return;
        QStringList row;
        QList<bool> numbers;
        in_ >> row >> numbers;
        if (!in_.commitTransaction())
            return;
        table_.rows.append(row.mid(0, maxColumns_));
        table_.numberCells.append(numbers.mid(0, maxColumns_));
        emit progress(int(table_.rows.size()), rows_);
    }
}

void SpreadsheetRead::readerEnded() {
    if (!running_)
        return;
    readAvailable();
    if (!running_)
        return;
    // A reader that broke, or ended before its rows, leaves nothing to trust.
    const bool whole = headRead_ && table_.rows.size() == rows_;
    if (!whole || reader_->exitStatus() != QProcess::NormalExit || reader_->exitCode() != 0) {
        end(SpreadsheetFailure::NotWorkbook);
        return;
    }
    end(table_.failure);
}

void SpreadsheetRead::end(SpreadsheetFailure failure) {
    if (!running_)
        return;
    running_ = false;
    if (quiet_)
        quiet_->stop();
    if (reader_) {
        reader_->disconnect(this);
        if (reader_->state() != QProcess::NotRunning) {
            reader_->kill();
            reader_->waitForFinished(kReaderEndMs);
        }
    }
    SpreadsheetTable table;
    table.failure = failure;
    if (failure == SpreadsheetFailure::None) {
        table.columns = table_.columns;
        table.rows = std::move(table_.rows);
        table.numberCells = std::move(table_.numberCells);
    }
    table_ = {};
    emit finished(table);
}

SpreadsheetTable readSpreadsheet(const QString& path, int maxColumns,
                                 const std::function<void(int row, int rows)>& progress) {
    SpreadsheetRead read(path, maxColumns);
    if (progress)
        QObject::connect(&read, &SpreadsheetRead::progress, progress);
    SpreadsheetTable table;
    QEventLoop loop;
    QObject::connect(&read, &SpreadsheetRead::finished, &loop, [&](const SpreadsheetTable& done) {
        table = done;
        loop.quit();
    });
    read.start();
    if (read.running())
        loop.exec();
    return table;
}
