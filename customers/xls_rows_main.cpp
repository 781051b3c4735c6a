// velmor-xls-rows: reads the first worksheet of a workbook for the bulk SMS wizard and hands
// its rows to the client over standard output. The client starts one per file; whatever the
// file does to the reading library ends with this program.
#include "customers/spreadsheet_rows_wire.h"
#include "customers/workbook_rows.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return 2;
    bool ok = false;
    const int maxColumns = args.at(2).toInt(&ok);
    if (!ok || maxColumns < 0)
        return 2;
    const SpreadsheetTable table = readWorkbookRows(args.at(1), maxColumns);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 3;
    QDataStream stream(&out);
    writeSpreadsheetRows(stream, table);
    out.flush();
    return stream.status() == QDataStream::Ok ? 0 : 3;
}
