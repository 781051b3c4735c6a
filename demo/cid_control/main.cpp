// velmor-cid-control: what a caller-ID device sends the caller-ID control of a running client.
//   velmor-cid-control --number 01012345678 [--home DIR] [--block N]
//   velmor-cid-control --hex 303002... [--home DIR]      any message, as hexadecimal bytes
// The message goes to the control of the client run from the same program folder (--home,
// else VELMOR_HOME, else the current folder) by the same user; each byte is one character.
#include "platform/cid_control.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QString envHome = qEnvironmentVariable("VELMOR_HOME");
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("program folder of the client"),
                                  QStringLiteral("dir"), envHome.isEmpty() ? QDir::currentPath() : envHome);
    const QCommandLineOption number(QStringLiteral("number"), QStringLiteral("the calling number"),
                                    QStringLiteral("digits"));
    const QCommandLineOption hex(QStringLiteral("hex"), QStringLiteral("the whole message"), QStringLiteral("bytes"));
    const QCommandLineOption block(QStringLiteral("block"), QStringLiteral("block number"), QStringLiteral("n"),
                                   QStringLiteral("1"));
    parser.addOptions({home, number, hex, block});
    parser.process(app);

    QByteArray message;
    if (parser.isSet(hex)) {
        message = QByteArray::fromHex(parser.value(hex).toLatin1());
    } else if (parser.isSet(number)) {
        const QByteArray digits = parser.value(number).toLatin1();
        // "0", "0", STX, the number's length, the number.
        message = QByteArray("00\x02", 3) + char(digits.size()) + digits;
    } else {
        parser.showHelp(1);
    }
    QString error;
    const LocalSendResult result =
        sendCidControlMessage(parser.value(home), message, parser.value(block).toInt(), &error);
    if (result == LocalSendResult::Sent)
        return 0;
    QTextStream(stderr) << "velmor-cid-control: "
                        << (result == LocalSendResult::NoPeer
                                ? QStringLiteral("no connected caller-ID control in ") + parser.value(home)
                                : error)
                        << Qt::endl;
    return 2;
}
