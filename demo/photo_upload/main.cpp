// velmor-demo-photo-upload: the stand-in photo-upload server of the demo and the tests.
#include "demo/photo_upload/photo_upload_server.h"
#include "demo/server/db.h"
#include "demo/stand_in.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-demo-photo-upload"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo photo-upload server for Velmor Store"));
    parser.addHelpOption();
    const QCommandLineOption portOpt = standInPortOption(QStringLiteral("2002"));
    const QCommandLineOption imagesOpt(QStringLiteral("images"),
                                       QStringLiteral("picture folder that the web stand-in serves"),
                                       QStringLiteral("DIR"), QStringLiteral("velmor-demo-images"));
    const QCommandLineOption dbOpt(QStringLiteral("db"),
                                   QStringLiteral("demo server database whose goods get their picture flag"),
                                   QStringLiteral("FILE"));
    parser.addOptions({portOpt, imagesOpt, dbOpt});
    parser.process(app);

    PhotoUploadServer server(parser.value(imagesOpt));
    if (parser.isSet(dbOpt)) {
        // A goods picture is filed under its barcode: every goods of that barcode now has one,
        // and the goods list shows it. The database is opened for each picture, so the stand-in
        // may start before the demo server has made it.
        server.setStoredHandler([path = parser.value(dbOpt)](char kind, const QString& code) {
            if (kind != '2')
                return;
            try {
                Db db;
                db.open(path);
                db.run(QStringLiteral("UPDATE goods SET picture_yn = 'Y' WHERE TRIM(barcode) = ?"), {code});
            } catch (const DbError& e) {
                QTextStream(stderr) << "velmor-demo-photo-upload: " << e.what << Qt::endl;
            }
        });
    }
    if (const int failed = listenAndAnnounce(server, parser, portOpt))
        return failed;
    return app.exec();
}
