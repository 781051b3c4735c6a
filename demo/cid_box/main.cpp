// velmor-cid-box: a serial caller-ID box for the demo, on a pseudo-terminal.
//   velmor-cid-box [--type 2|3|4] [--home DIR] [--ini FILE] [--path-file FILE]   serve; --ini
//                  points the client's settings file at it (CID_TYPE and CID_COM_PORT) and
//                  switches off the automatic caller-ID server connection (CID_AUTO "N")
//   velmor-cid-box --ring 01012345678 [--split | --over-long] [--home DIR]
// A ring goes to the box serving the same program folder (--home, else VELMOR_HOME, else the
// current folder) for the same user.
#include "core/settings/ini_file.h"
#include "demo/cid_box/cid_box_simulator.h"
#include "demo/stand_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextStream>

#include <csignal>

namespace {

int sendRing(const QString& home, quint32 word, const QString& number) {
    return sendStandInCommand(cidbox::commandName(home), home, word, number.toLatin1());
}

// The box is the store's caller ID: the client connects it with CID연결 and does not connect
// the caller-ID server by itself at login (which would take CID연결 away while it registers).
bool pointClientAt(const QString& iniPath, int type, const QString& device) {
    IniFile settings(iniPath);
    const QString section = QStringLiteral("CID");
    return settings.WriteString(section, QStringLiteral("CID_TYPE"), QString::number(type)) &&
           settings.WriteString(section, QStringLiteral("CID_COM_PORT"), device) &&
           settings.WriteString(QStringLiteral("CID_COMM"), QStringLiteral("CID_AUTO"), QStringLiteral("N"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("the box's kind: 2, 3 or 4"),
                                  QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("program folder the box serves"),
                                  QStringLiteral("dir"), standInHome());
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("the client's settings file to point at it"),
                                 QStringLiteral("file"));
    const QCommandLineOption pathFile(QStringLiteral("path-file"), QStringLiteral("where to write the device path"),
                                      QStringLiteral("file"));
    const QCommandLineOption ring(QStringLiteral("ring"), QStringLiteral("ring this calling number"),
                                  QStringLiteral("number"));
    const QCommandLineOption split(QStringLiteral("split"), QStringLiteral("the frame in several writes"));
    const QCommandLineOption overLong(QStringLiteral("over-long"), QStringLiteral("a frame past the buffer"));
    parser.addOptions({type, home, ini, pathFile, ring, split, overLong});
    parser.process(app);

    const QString folder = parser.value(home);
    if (parser.isSet(ring))
        return sendRing(folder,
                        parser.isSet(overLong) ? cidbox::kRingOverLong
                        : parser.isSet(split)  ? cidbox::kRingSplit
                                               : cidbox::kRing,
                        parser.value(ring));

    const int kind = parser.value(type).toInt();
    if (kind < 2 || kind > 4) {
        QTextStream(stderr) << "velmor-cid-box: --type is 2, 3 or 4" << Qt::endl;
        return 1;
    }
    cidbox::CidBoxSimulator box(kind);
    QString error;
    if (!box.isReady() || !box.listenForCommands(folder, &error)) {
        QTextStream(stderr) << "velmor-cid-box: " << (box.isReady() ? error : QStringLiteral("no pseudo-terminal"))
                            << Qt::endl;
        return 1;
    }
    if (parser.isSet(ini) && !pointClientAt(parser.value(ini), kind, box.devicePath())) {
        QTextStream(stderr) << "velmor-cid-box: cannot write " << parser.value(ini) << Qt::endl;
        return 1;
    }
    if (parser.isSet(pathFile)) {
        QSaveFile file(parser.value(pathFile));
        if (!file.open(QIODevice::WriteOnly) || file.write(box.devicePath().toLocal8Bit() + '\n') < 0 ||
            !file.commit()) {
            QTextStream(stderr) << "velmor-cid-box: cannot write " << parser.value(pathFile) << Qt::endl;
            return 1;
        }
    }
    QTextStream(stdout) << box.devicePath() << Qt::endl;
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    return app.exec();
}
