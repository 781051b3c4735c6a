// zorv-pay-host: the demo payment host that the stand-in network library (libZorv.so)
// carries payment messages to. Point the signature-pad library at it with zpSetZorvIp
// ("127.0.0.1") and zpSetZorvPort (the port printed).
#include "demo/pay_host/pay_host.h"
#include "demo/stand_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zorv-pay-host"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo payment host for the signature-pad library"));
    parser.addHelpOption();
    const QCommandLineOption portOpt = standInPortOption(QStringLiteral("5000"));
    parser.addOption(portOpt);
    parser.process(app);

    PayHost host;
    if (const int failed = listenAndAnnounce(host, parser, portOpt))
        return failed;
    return app.exec();
}
