#pragma once
// A loopback relay between the program and the demo server that can answer a call wrongly: with
// another call's reply, twice, garbled, or late. Each connection of the program gets one to the
// server of its own; the relay passes one request at a time, reads the server's whole reply and
// then lets the test's fault decide what the program is sent instead. A connection the program
// drops is dropped on the server's side too, as a router's would be.
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class FaultyRelay {
public:
    // One request as it passed and the reply the server gave it, whole frames each.
    struct Exchange {
        QString proc;                        // the procedure of the call, "9999" for the keep-alive
        int connection = 0;                  // 1 for the program's first connection, and so on
        QList<QByteArray> reply;             // the server's frames, in order
        std::optional<QList<QByteArray>> previous; // the reply the last call of the same procedure got
        std::optional<QList<QByteArray>> last;     // the reply the call before this one got
    };
    // What the program is sent for it, and after how long.
    struct Answer {
        QList<QByteArray> frames;
        int delayMs = 0;
    };
    using Fault = std::function<Answer(const Exchange&)>;

    explicit FaultyRelay(quint16 serverPort);
    ~FaultyRelay();
    FaultyRelay(const FaultyRelay&) = delete;
    FaultyRelay& operator=(const FaultyRelay&) = delete;

    quint16 port() const { return port_; }
    // Points the client's server settings (VELMOR_SERVER) at the relay.
    void exportAddress() const;
    // The fault from now on; an empty one passes every reply as it came.
    void setFault(Fault fault);
    int connections() const { return connections_; }
    // The procedures the program called, in order.
    QStringList calls() const;
    // Each request as it passed, with the reply the server gave it (before any fault).
    struct Passed {
        QByteArray code;           // the request frame's code
        QByteArray request;        // its payload
        QList<QByteArray> reply;   // the reply pages' payloads
    };
    QList<Passed> passed() const;

    // A frame whose payload is no XML.
    static QByteArray garbledFrame();

private:
    void acceptLoop();
    void serve(int client, int connection);

    quint16 serverPort_;
    quint16 port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::thread acceptor_;
    mutable std::mutex lock_;
    Fault fault_;
    std::vector<int> sockets_;
    std::vector<std::thread> relays_;
    QStringList calls_;
    QList<Passed> passed_;
    std::map<QString, QList<QByteArray>> lastReplies_;
    std::optional<QList<QByteArray>> lastReply_;
};
