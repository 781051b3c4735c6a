#pragma once
// The web and image stand-in over a picture folder of its own, with the client's web host
// pointed at it while the object lives. The test target defines VELMOR_WEB_STANDIN_PATH.
#include "core/settings/web_settings.h"
#include "tests/support/listening_process.h"

#include <QTemporaryDir>

class PictureServer {
public:
    PictureServer()
        : process_(QStringLiteral(VELMOR_WEB_STANDIN_PATH),
                   {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"), images_.path()}) {
        if (process_.started())
            g_WebHost = QStringLiteral("127.0.0.1:") + QString::number(process_.port());
    }
    ~PictureServer() { g_WebHost = savedHost_; }
    PictureServer(const PictureServer&) = delete;
    PictureServer& operator=(const PictureServer&) = delete;

    bool started() const { return images_.isValid() && process_.started(); }
    QString errors() const { return process_.errors(); }
    // The folder it serves: a picture at "store/001/3000001_A.JPG" below it is that URL's.
    QString imageFolder() const { return images_.path(); }

private:
    QTemporaryDir images_; // before process_, which serves it
    ListeningProcess process_;
    QString savedHost_ = g_WebHost;
};
