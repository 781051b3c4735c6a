/*
 * Fetches one URL with a shared network manager and copies the body into the caller's stream piece
 * by piece, so a large download is not gathered in memory first. The call waits in a local event
 * loop until the reply finishes. Its result depends on the network, the status code and the stream
 * together.
 */
#include "core/link/http_client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace {

QNetworkAccessManager& httpClient() {
    static QPointer<QNetworkAccessManager> manager;
    // The application owns the manager; the QPointer turns null once it is deleted, so a later
    // call makes a new one.
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

// Error pages are not pictures: only a 2xx answer (or a scheme without status) is kept.
bool successStatus(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

} // namespace

bool HttpGetToStream(const QString& url, QIODevice& stream, QString* error, int timeoutMs) {
    QNetworkRequest request{QUrl(url, QUrl::StrictMode)};
    if (!request.url().isValid()) {
        if (error)
            *error = QStringLiteral("invalid URL");
        return false;
    }
    // Limits the time without progress, not the whole download.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = httpClient().get(request);
    bool writeFailed = false;
    const auto copyBody = [&] {
        if (writeFailed || !successStatus(*reply))
            return;
        const QByteArray chunk = reply->readAll();
        if (stream.write(chunk) != chunk.size()) {
            // Set before abort(), which can signal again at once, so copyBody does nothing on
            // re-entry.
            writeFailed = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QIODevice::readyRead, reply, copyBody);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Takes the bytes left after the last readyRead.
    copyBody();
    const bool ok = !writeFailed && reply->error() == QNetworkReply::NoError && successStatus(*reply);
    if (error)
        *error = writeFailed ? stream.errorString() : reply->errorString();
    reply->deleteLater();
    return ok;
}
