// velmor-cid-server: the caller-ID server of the demo.
//   velmor-cid-server [--port 20010] [--home DIR] [--ini FILE]   serve; --ini points the
//                                    client's settings file at it (CID_COMM, extension 7000)
//   velmor-cid-server --ring 7000 --calling 01012345678 [--dialled 0212345678] [--home DIR]
//   velmor-cid-server --split on|off | --join on|off [--home DIR]
// A command goes to the stand-in serving the same program folder (--home, else VELMOR_HOME,
// else the current folder) for the same user.
#include "core/settings/ini_file.h"
#include "demo/cid_server/cid_server.h"
#include "demo/stand_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

int sendCommand(const QString& home, quint32 word, const QString& data) {
    return sendStandInCommand(cidserver::commandName(home), home, word, data.toUtf8());
}

bool pointClientAt(const QString& iniPath) {
    IniFile settings(iniPath);
    const QString section = QStringLiteral("CID_COMM");
    // The writes stop at the first that fails, so a false result can leave the earlier keys
    // already changed. The port is not among the keys written.
    return settings.WriteString(section, QStringLiteral("CID_AUTO"), QStringLiteral("Y")) &&
           settings.WriteString(section, QStringLiteral("CID_IP"), QStringLiteral("127.0.0.1")) &&
           settings.WriteString(section, QStringLiteral("NAESUN"), QStringLiteral("7000"));
}

// Anything other than exactly "on" switches off, "ON" included.
QString onOff(const QString& value) { return value == QLatin1String("on") ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-cid-server"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption port = standInPortOption(QStringLiteral("20010"));
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("program folder the stand-in serves"),
                                  QStringLiteral("dir"), cidserver::defaultHome());
    const QCommandLineOption ring(QStringLiteral("ring"), QStringLiteral("ring this extension or 050 number"),
                                  QStringLiteral("target"));
    const QCommandLineOption calling(QStringLiteral("calling"), QStringLiteral("the caller's number"),
                                     QStringLiteral("number"));
    const QCommandLineOption dialled(QStringLiteral("dialled"), QStringLiteral("the number called"),
                                     QStringLiteral("number"));
    const QCommandLineOption split(QStringLiteral("split"), QStringLiteral("write each packet in two parts"),
                                   QStringLiteral("on|off"));
    const QCommandLineOption join(QStringLiteral("join"), QStringLiteral("write two rings at once"),
                                  QStringLiteral("on|off"));
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("the client's settings file to point at it"),
                                 QStringLiteral("file"));
    parser.addOptions({port, home, ring, calling, dialled, split, join, ini});
    parser.process(app);

    const QString folder = parser.value(home);
    // The order of these checks decides when several are given: --ring wins over --split, and
    // --split over --join. The fields are joined by tabs in the order command() splits them, so
    // --ring 7000 --calling 01012345678 alone sends "7000", the caller and an empty third field.
    if (parser.isSet(ring))
        return sendCommand(folder, cidserver::kRing,
                           parser.value(ring) + QLatin1Char('\t') + parser.value(calling) + QLatin1Char('\t') +
                               parser.value(dialled));
    if (parser.isSet(split))
        return sendCommand(folder, cidserver::kSplit, onOff(parser.value(split)));
    if (parser.isSet(join))
        return sendCommand(folder, cidserver::kJoin, onOff(parser.value(join)));

    // Done before any listening starts, so a settings file that cannot be written ends the run
    // with code 1. If a later step fails, the settings stay as written here.
    if (parser.isSet(ini) && !pointClientAt(parser.value(ini))) {
        QTextStream(stderr) << "velmor-cid-server: cannot write " << parser.value(ini) << Qt::endl;
        return 1;
    }
    cidserver::CidServer server;
    QString error;
    // The command name is taken before the desk port is opened, so a failure here ends with code 3
    // and no desk has been able to connect.
    if (!server.listenForCommands(folder, &error)) {
        QTextStream(stderr) << "velmor-cid-server: commands: " << error << Qt::endl;
        return 3;
    }
    // Zero means the port is open; any other value becomes the exit code.
    if (const int failed = listenAndAnnounce(server, parser, port))
        return failed;
    return app.exec();
}
