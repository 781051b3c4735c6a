// velmor-demo-web-server: the stand-in web and image server of the demo and the tests.
#include "demo/web_server/demo_db_accounts.h"
#include "demo/web_server/demo_pictures.h"
#include "demo/stand_in.h"
#include "demo/web_server/web_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Prepares the pictures and the accounts first and listens last, so the LISTENING line appears
// only when requests can be answered in full. Exit code 2 means the pictures or the accounts file
// failed, 3 that the port could not be taken.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-demo-web-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo web and image server for Velmor Store"));
    parser.addHelpOption();
    const QCommandLineOption portOpt = standInPortOption(QStringLiteral("8080"));
    const QCommandLineOption imagesOpt(QStringLiteral("images"), QStringLiteral("folder of the pictures"),
                                       QStringLiteral("DIR"), QStringLiteral("velmor-demo-images"));
    const QCommandLineOption accountsOpt(QStringLiteral("accounts"),
                                         QStringLiteral("notice-page accounts, one id:password a line"),
                                         QStringLiteral("FILE"));
    const QCommandLineOption dbOpt(QStringLiteral("db"),
                                   QStringLiteral("the demo server's database: its active users, with their passwords, "
                                                  "log in to the notice pages (in place of --accounts)"),
                                   QStringLiteral("FILE"));
    parser.addOptions({portOpt, imagesOpt, accountsOpt, dbOpt});
    // Ends the program itself on --help or an unknown option, so nothing below runs then.
    parser.process(app);

    QTextStream err(stderr);
    const QString images = parser.value(imagesOpt);
    if (!ensureDemoPictures(images)) {
        err << "velmor-demo-web-server: cannot write the demo pictures into " << images << Qt::endl;
        return 2;
    }
    // Stays empty when neither option is given; WebServer::login then turns every login away.
    NoticeAccounts accounts;
    // --db wins when both options are given, and the accounts file is then not read at all.
    if (parser.isSet(dbOpt)) {
        accounts = demoDatabaseAccounts(parser.value(dbOpt));
    } else if (parser.isSet(accountsOpt)) {
        QString error;
        const QHash<QString, QString> listed = readDemoAccounts(parser.value(accountsOpt), &error);
        // The error text is the only sign of failure, since a readable file with no accounts also
        // gives an empty list.
        if (!error.isEmpty()) {
            err << "velmor-demo-web-server: cannot read the accounts: " << error << Qt::endl;
            return 2;
        }
        accounts = listedAccounts(listed);
    }

    WebServer server(images, accounts);
    // Zero means listening, so only a failure leaves here; the event loop started below is what
    // serves the connections.
    if (const int failed = listenAndAnnounce(server, parser, portOpt))
        return failed;
    return app.exec();
}
