#pragma once
// A bare blocking client of the demo server for tests that must not depend on the
// client's own link: it writes one frame and reads the reply frames as raw payloads.
#include "core/link/frame.h"

#include <QByteArrayList>
#include <QTcpSocket>

class PlainLink {
public:
    bool connectTo(quint16 port);
    void write(const QByteArray& bytes);
    // Reads frames until one whose Data says HasMore="N" (or a non-XML one), or the time-out.
    QByteArrayList readReply(int timeoutMs = 10000);
    // Number of separate reads the last reply took.
    int readsUsed() const { return reads_; }
    bool waitClosed(int timeoutMs = 5000);
    QTcpSocket& socket() { return socket_; }

private:
    QTcpSocket socket_;
    FrameReader reader_;
    int reads_ = 0;
};

bool pageHasMore(const QByteArray& payload);
