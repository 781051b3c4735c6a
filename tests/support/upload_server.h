#pragma once
// The photo-upload stand-in storing what it is sent below a picture folder, with the client's
// upload host pointed at it while the object lives. The test target defines
// VELMOR_PHOTO_STANDIN_PATH.
#include "core/settings/web_settings.h"
#include "tests/support/listening_process.h"

class UploadServer {
public:
    // extraArgs: "--db" and a demo database marks the goods pictures it takes.
    explicit UploadServer(const QString& imageFolder, const QStringList& extraArgs = {})
        : process_(QStringLiteral(VELMOR_PHOTO_STANDIN_PATH),
                   QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--images"), imageFolder} +
                       extraArgs) {
        if (process_.started()) {
            g_PhotoHost = QStringLiteral("127.0.0.1");
            g_PhotoPort = process_.port();
        }
    }
    ~UploadServer() {
        g_PhotoHost = savedHost_;
        g_PhotoPort = savedPort_;
    }
    UploadServer(const UploadServer&) = delete;
    UploadServer& operator=(const UploadServer&) = delete;

    bool started() const { return process_.started(); }
    QString errors() const { return process_.errors(); }

private:
    QString savedHost_ = g_PhotoHost;
    quint16 savedPort_ = g_PhotoPort;
    ListeningProcess process_;
};
