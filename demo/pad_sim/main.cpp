// zorv-pad-sim: a signature pad on a pseudo-terminal, for trying the pad library by hand.
// Prints the device to open (point Option.ini [SET] COM<n> at it, or pass --link PATH for a
// fixed name) and serves until stopped.
#include "demo/pad_sim/pad_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Signature pad simulator on a pseudo-terminal"));
    parser.addHelpOption();
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Symbolic link to the device."),
                                  QStringLiteral("path"));
    const QCommandLineOption identity(QStringLiteral("identity"),
                                      QStringLiteral("The pad's 20-character identity."),
                                      QStringLiteral("text"));
    const QCommandLineOption echo(QStringLiteral("echo-replies"),
                                  QStringLiteral("Answer reset and draw area with frames of their own."));
    parser.addOptions({link, identity, echo});
    parser.process(app);

    padsim::PadSimulator pad;
    if (!pad.isReady()) {
        QTextStream(stderr) << "cannot open a pseudo-terminal\n";
        return 1;
    }
    if (parser.isSet(identity))
        pad.setIdentity(parser.value(identity).toLocal8Bit());
    pad.setEchoReplies(parser.isSet(echo));
    if (parser.isSet(link)) {
        QFile::remove(parser.value(link));
        if (!QFile::link(pad.devicePath(), parser.value(link))) {
            QTextStream(stderr) << "cannot create " << parser.value(link) << "\n";
            return 1;
        }
    }
    QTextStream(stdout) << pad.devicePath() << Qt::endl;
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    const int code = app.exec();
    if (parser.isSet(link))
        QFile::remove(parser.value(link));
    return code;
}
