// zorv-pay-host: the demo payment host that the stand-in network library (libZorv.so)
// carries payment messages to. Point the signature-pad library at it with zpSetZorvIp
// ("127.0.0.1") and zpSetZorvPort (the port printed).
#include "demo/pay_host/pay_host.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorv-pay-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo payment host for the signature-pad library"));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("TCP port on 127.0.0.1 (0: any free)"),
                                     QStringLiteral("N"), QStringLiteral("5000"));
    parser.addOption(portOpt);
    parser.process(app);

    PayHost host;
    if (!host.listen(quint16(parser.value(portOpt).toUInt()))) {
        QTextStream(stderr) << "zorv-pay-host: cannot listen on port " << parser.value(portOpt) << Qt::endl;
        return 3;
    }
    // Tests read this line to learn the port when they ask for any free one.
    QTextStream(stdout) << "LISTENING " << host.port() << Qt::endl;
    return app.exec();
}
