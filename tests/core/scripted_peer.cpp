/*
 * Runs a small TCP server on its own thread that feeds every complete request frame to the script
 * and plays back the writes it returns. The constructor waits until the thread reports its port,
 * and the destructor raises stop_ and joins. Clients are served one at a time.
 */
#include "tests/core/scripted_peer.h"

#include "core/link/frame.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <memory>

QByteArray peerPage(const QByteArray& xml) { return BuildFrame("0000", xml); }

ScriptedPeer::ScriptedPeer(Script script) : script_(std::move(script)) {
    std::promise<quint16> ready;
    std::future<quint16> port = ready.get_future();
    thread_ = std::thread([this, &ready] { run(&ready); });
    // Blocks until run has either a port or 0, so port() is settled once construction ends.
    port_ = port.get();
}

ScriptedPeer::~ScriptedPeer() {
    // Must precede the join, since run loops until it sees the flag.
    stop_ = true;
    thread_.join();
}

void ScriptedPeer::exportAddress() const {
    qputenv("VELMOR_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(port_));
}

void ScriptedPeer::run(std::promise<quint16>* ready) {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        ready->set_value(0);   // no port: port() stays 0
        return;
    }
    ready->set_value(server.serverPort());
    // Waits in slices of at most 10 ms so that a stop or a departed client cuts the pause short.
    // With 0 ms only the state is checked.
    auto pause = [this](QTcpSocket& socket, int ms) {
        for (int waited = 0; waited < ms && !stop_; waited += 10) {
            socket.waitForReadyRead(10);   // notices a client that went away
            if (socket.state() != QAbstractSocket::ConnectedState)
                return false;
        }
        return !stop_ && socket.state() == QAbstractSocket::ConnectedState;
    };
    auto write = [&](QTcpSocket& socket, const QByteArray& bytes) {
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
        return socket.state() == QAbstractSocket::ConnectedState;
    };
    while (!stop_) {
        if (!server.waitForNewConnection(20))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        // Lives as long as the connection, so a frame split over several reads is completed by
        // later ones.
        FrameReader reader;
        bool open = true;
        while (open && !stop_ && socket->state() == QAbstractSocket::ConnectedState) {
            if (!socket->waitForReadyRead(20))
                continue;
            reader.append(socket->readAll());
            QByteArray payload;
            while (open && reader.takeFrame(payload)) {
                ++requests_;
                for (const PeerWrite& w : script_(payload)) {
                    if (w.trickle) {
                        for (char c : w.bytes)
                            if (!(open = write(*socket, QByteArray(1, c)) && pause(*socket, w.pauseMs)))
                                break;
                    } else {
                        open = write(*socket, w.bytes) && pause(*socket, w.pauseMs);
                    }
                    if (!open)
                        break;
                }
            }
            // A malformed request drops the client, and the outer loop goes back to accepting.
            open = open && !reader.malformed();
        }
    }
}
