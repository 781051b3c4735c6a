// velmor-demo-printer: a receipt printer for the demo. It opens a pseudo-terminal, sets the
// client's settings file to print all three slips on it, and writes every slip it prints,
// decoded, to the output file.
//   velmor-demo-printer --ini Velmor_env_Store.ini --out slips.txt [--path-file FILE]
#include "core/settings/ini_file.h"
#include "demo/printer_sim/printer_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

// The pseudo-terminal comes first, because its path is what the path file, the settings and
// standard output pass on. A failure in any of these steps returns 1 before the event loop starts.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption pathFile(QStringLiteral("path-file"), QStringLiteral("where to write the device path"),
                                      QStringLiteral("file"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("file of the printed slips"),
                                 QStringLiteral("file"));
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("the client's settings file to point at it"),
                                 QStringLiteral("file"));
    parser.addOptions({pathFile, out, ini});
    parser.process(app);

    escpos::PrinterSimulator printer;
    if (!printer.isReady()) {
        std::fprintf(stderr, "velmor-demo-printer: no pseudo-terminal\n");
        return 1;
    }
    if (parser.isSet(pathFile)) {
        // QSaveFile makes the path appear all at once at commit, so a script waiting for the file
        // does not read half a path.
        QSaveFile file(parser.value(pathFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(printer.devicePath().toLocal8Bit() + '\n') < 0 ||
            !file.commit()) {
            std::fprintf(stderr, "velmor-demo-printer: cannot write %s\n", qPrintable(parser.value(pathFile)));
            return 1;
        }
    }
    if (parser.isSet(ini)) {
        IniFile settings(parser.value(ini));
        const QString section = QStringLiteral("Print");
        // Name carries the device path of this run, so the settings have to be written again at
        // each start.
        const std::pair<const char*, QString> keys[] = {
            {"Use", QStringLiteral("y")},        {"Gubun", QStringLiteral("0")},      {"Name", printer.devicePath()},
            {"BaudRate", QStringLiteral("3")},   {"PrintOrder", QStringLiteral("Y")}, {"PrintStore", QStringLiteral("Y")},
            {"PrintCook", QStringLiteral("Y")}};
        // The first key that cannot be written ends the program.
        for (const auto& [key, value] : keys)
            if (!settings.WriteString(section, QString::fromLatin1(key), value)) {
                std::fprintf(stderr, "velmor-demo-printer: cannot write %s\n", qPrintable(parser.value(ini)));
                return 1;
            }
    }
    // Printed only after the files are written, so a reader that sees the path can count on them.
    // The flush matters when the output is a pipe: the text would otherwise sit in the buffer
    // while the event loop runs.
    std::printf("%s\n", qPrintable(printer.devicePath()));
    std::fflush(stdout);
    const QString outName = parser.value(out);
    // The lambda holds printer and outName by reference; both live in main until exec returns.
    QObject::connect(&printer, &escpos::PrinterSimulator::slipCut, [&] {
        if (outName.isEmpty())
            return;
        // The file is written anew at each cut with all the slips cut so far: after the third cut
        // it holds three slips, not just the last.
        QSaveFile file(outName);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(printer.reader().text().toUtf8());
            file.commit();
        }
    });
    return app.exec();
}
