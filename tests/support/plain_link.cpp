/*
 * Blocking calls on one socket write a frame and gather the reply's pages, each page's own HasMore
 * attribute telling readReply whether another will follow.
 */
#include "tests/support/plain_link.h"

#include <QDeadlineTimer>
#include <pugixml.hpp>

bool pageHasMore(const QByteArray& payload) {
    pugi::xml_document doc;
    if (!doc.load_buffer(payload.constData(), size_t(payload.size())))
        return false;
    const char* more = doc.child("Mirelo").child("Service").child("Data").attribute("HasMore").value();
    // A missing node or attribute reads as "" and so ends the reply; "y" counts as "Y".
    return QByteArray(more).toUpper() == "Y";
}

bool PlainLink::connectTo(quint16 port) {
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
    return socket_.waitForConnected(5000);
}

void PlainLink::write(const QByteArray& bytes) {
    socket_.write(bytes);
    socket_.waitForBytesWritten(5000);
}

QByteArrayList PlainLink::readReply(int timeoutMs) {
    QByteArrayList pages;
    reads_ = 0;
    QDeadlineTimer deadline(timeoutMs);
    QByteArray payload;
    while (true) {
        // One read may bring several frames, so the buffered ones are drained before waiting
        // again.
        while (reader_.takeFrame(payload)) {
            pages.append(payload);
            if (!pageHasMore(payload))
                return pages;
        }
        if (deadline.hasExpired() || !socket_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return pages;
        ++reads_;
        reader_.append(socket_.readAll());
    }
}

bool PlainLink::waitClosed(int timeoutMs) {
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        return true;
    // Both waits get the full time-out, so the call can last nearly twice timeoutMs.
    socket_.waitForReadyRead(timeoutMs);
    return socket_.state() == QAbstractSocket::UnconnectedState || socket_.waitForDisconnected(timeoutMs);
}
