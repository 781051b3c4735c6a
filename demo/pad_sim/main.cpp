// zorv-pad-sim: a signature pad on a pseudo-terminal, for trying the pad library by hand
// and for hosts that are no Qt programs to test against. Prints the device to open (point
// Option.ini [SET] COM<n> at it, or pass --link PATH for a fixed name) and serves until
// stopped. With --report it also prints every frame it receives ("FRAME <code> <data>",
// hex) before answering it, and sends the frames asked for on standard input
// ("SEND <code> <data>", hex), as a pad does when the customer acts on it, or any bytes
// ("RAW <bytes>", hex), a damaged frame for instance.
#include "demo/pad_sim/pad_simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

void reportFrames(padsim::PadSimulator& pad) {
    QObject::connect(&pad, &padsim::PadSimulator::frameReceived, [](quint8 code, const QByteArray& data) {
        QTextStream(stdout) << "FRAME " << QByteArray(1, char(code)).toHex().toUpper() << ' '
                            << data.toHex().toUpper() << Qt::endl;
    });
}

// One "SEND <code> <data>" or "RAW <bytes>" line.
void sendRequested(padsim::PadSimulator& pad, const QByteArray& line) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() == 2 && words[0] == "RAW") {
        pad.sendRaw(QByteArray::fromHex(words[1]));
        return;
    }
    if (words.size() < 2 || words[0] != "SEND" || words[1].size() != 2)
        return;
    const QByteArray code = QByteArray::fromHex(words[1]);
    pad.sendFrame(quint8(code[0]), words.size() > 2 ? QByteArray::fromHex(words[2]) : QByteArray());
}

void takeRequests(padsim::PadSimulator& pad) {
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &pad);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, [&pad, input, pending] {
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            input->setEnabled(false); // the test that drove us has gone
            return;
        }
        pending->append(chunk, got);
        for (qsizetype eol = pending->indexOf('\n'); eol >= 0; eol = pending->indexOf('\n')) {
            sendRequested(pad, pending->left(eol));
            pending->remove(0, eol + 1);
        }
    });
}

} // namespace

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
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Print received frames; send the frames asked for on stdin."));
    parser.addOptions({link, identity, echo, report});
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
    if (parser.isSet(report)) {
        reportFrames(pad);
        takeRequests(pad);
    }
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    const int code = app.exec();
    if (parser.isSet(link))
        QFile::remove(parser.value(link));
    return code;
}
