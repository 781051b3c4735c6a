// velmor-demo-messenger: the messenger stand-in of the demo and the tests. The client starts
// it as "velmor-demo-messenger VELM<user id> - 0"; --record FILE writes down what it is told.
#include "demo/messenger/messenger_standin.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-demo-messenger"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo messenger for Velmor Store"));
    parser.addHelpOption();
    const QCommandLineOption recordOpt(QStringLiteral("record"),
                                       QStringLiteral("file that gets one line per message"),
                                       QStringLiteral("FILE"));
    parser.addOption(recordOpt);
    parser.addPositionalArgument(QStringLiteral("VELM<id> - 0"), QStringLiteral("user and placeholders"));
    parser.process(app);

    MessengerStandIn messenger(parser.positionalArguments(), parser.value(recordOpt));
    QString error;
    if (!messenger.start(&error)) {
        QTextStream(stderr) << "velmor-demo-messenger: " << error << Qt::endl;
        return 2;
    }
    return app.exec();
}
