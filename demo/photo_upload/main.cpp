// velmor-demo-photo-upload: the stand-in photo-upload server of the demo and the tests.
#include "demo/photo_upload/photo_upload_server.h"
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
    parser.addOptions({portOpt, imagesOpt});
    parser.process(app);

    PhotoUploadServer server(parser.value(imagesOpt));
    if (const int failed = listenAndAnnounce(server, parser, portOpt))
        return failed;
    return app.exec();
}
