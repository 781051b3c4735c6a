#pragma once
// A loopback peer on a thread of its own that answers each request frame by a script of
// timed writes. The link blocks its own thread while it waits, so an odd or slow server
// (bytes trickled, frames that lie about their length) cannot share that thread.
#include <QByteArray>
#include <QList>
#include <atomic>
#include <functional>
#include <future>
#include <thread>

struct PeerWrite {
    QByteArray bytes;
    int pauseMs = 0;        // after the bytes (after each byte when trickled)
    bool trickle = false;   // one byte at a time
};

class ScriptedPeer {
public:
    using Script = std::function<QList<PeerWrite>(const QByteArray& requestPayload)>;
    explicit ScriptedPeer(Script script);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    quint16 port() const { return port_; }
    // Points the client's server settings (VELMOR_SERVER) at this peer.
    void exportAddress() const;
    int requests() const { return requests_; }

private:
    void run(std::promise<quint16>* ready);

    Script script_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    quint16 port_ = 0;
    std::thread thread_;
};

// A reply page's frame as the server writes it.
QByteArray peerPage(const QByteArray& xml);
