// velmor-demo-photo-upload: the stand-in photo-upload server of the demo and the tests.
#include "demo/photo_upload/photo_upload_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmor-demo-photo-upload"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo photo-upload server for Velmor Store"));
    parser.addHelpOption();
    const QCommandLineOption portOpt(QStringLiteral("port"),
                                     QStringLiteral("TCP port on 127.0.0.1 (0: any free)"),
                                     QStringLiteral("N"), QStringLiteral("2002"));
    const QCommandLineOption imagesOpt(QStringLiteral("images"),
                                       QStringLiteral("picture folder that the web stand-in serves"),
                                       QStringLiteral("DIR"), QStringLiteral("velmor-demo-images"));
    parser.addOptions({portOpt, imagesOpt});
    parser.process(app);

    PhotoUploadServer server(parser.value(imagesOpt));
    if (!server.listen(quint16(parser.value(portOpt).toUInt()))) {
        QTextStream(stderr) << "velmor-demo-photo-upload: cannot listen on port " << parser.value(portOpt)
                            << Qt::endl;
        return 3;
    }
    // Tests read this line to learn the port when they ask for any free one.
    QTextStream(stdout) << "LISTENING " << server.port() << Qt::endl;
    return app.exec();
}
