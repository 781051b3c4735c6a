// Updater_map: the demo's map-data updater. Started by the client without arguments in
// the program folder, it writes the map and region files of every area whose marker
// "NN_map" it finds there into "map/", removes the markers and ends.
#include "core/master/map_updater.h"
#include "demo/map_updater/map_files.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

namespace {

// However many areas are asked for, the updater ends within this time.
constexpr qint64 kTimeLimitMs = 120000;

QString programFolder(const QCommandLineParser& parser, const QCommandLineOption& home) {
    if (parser.isSet(home))
        return parser.value(home);
    const QString env = qEnvironmentVariable("VELMOR_HOME");
    return env.isEmpty() ? QDir::currentPath() : env;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo map-data updater for Velmor Store"));
    parser.addHelpOption();
    const QCommandLineOption homeOpt(QStringLiteral("home"), QStringLiteral("program folder (default: VELMOR_HOME, "
                                                                             "else the working folder)"),
                                     QStringLiteral("DIR"));
    const QCommandLineOption scaleOpt(QStringLiteral("scale"), QStringLiteral("addresses per dong times N (--area 03 --scale 25000: "
                                                                      "map files of 1,000,000 lines)"),
                                      QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption areaOpt(QStringLiteral("area"), QStringLiteral("write this area without a marker"),
                                     QStringLiteral("NN"));
    parser.addOptions({homeOpt, scaleOpt, areaOpt});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    QElapsedTimer clock;
    clock.start();
    // Tests hold the updater a moment to see that the client waits for it.
    const int holdMs = qEnvironmentVariableIntValue("VELMOR_UPDATER_HOLD_MS");
    if (holdMs > 0)
        QThread::msleep(ulong(qMin(holdMs, 10000)));

    const QDir home(programFolder(parser, homeOpt));
    const int scale = qMax(1, parser.value(scaleOpt).toInt());
    const QStringList forced = parser.values(areaOpt);
    int failures = 0;
    for (const demo_city::Area& area : demo_city::areas()) {
        if (clock.elapsed() > kTimeLimitMs) {
            err << "Updater_map: time limit reached, the other areas are left" << Qt::endl;
            return 2;
        }
        const QString marker = home.filePath(mapAreaMarkerName(area.number));
        const bool asked = QFile::exists(marker) || forced.contains(QString::number(area.number)) ||
                           forced.contains(QStringLiteral("%1").arg(area.number, 2, 10, QLatin1Char('0')));
        if (!asked)
            continue;
        QString error;
        if (writeAreaFiles(home.filePath(QStringLiteral("map")), area.number, buildAreaFiles(area, scale), &error)) {
            out << "Updater_map: area " << area.number << " written" << Qt::endl;
            QFile::remove(marker);
        } else {
            // The marker stays, so that the next start asks again.
            err << "Updater_map: area " << area.number << ": " << error << Qt::endl;
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
