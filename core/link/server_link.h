#pragma once
// The data module: the one TCP link to the dispatch server, its request routine,
// reconnects and keep-alive. Requests block the UI thread, one at a time.
#include "core/link/frame.h"
#include "core/link/request_sender.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace pugi {
class xml_document;
}

class Tdm : public QObject, public RequestSender {
    Q_OBJECT
public:
    static constexpr int kClients = 3;
    static constexpr int kTagIdle = 0;
    static constexpr int kTagBusy = 1;
    static constexpr int kTagDestroying = 99;
    static constexpr int kKeepAliveTicks = 90;
    static constexpr int kIdleTicksLimit = 7200;
    static constexpr int kPingTickMs = 1000;   // a keep-alive tick
    static constexpr int kMaxRetries = 3;
    static constexpr int kConnectTimeoutMs = 3000;
    // The pause between the connects of one attempt when the server refuses them.
    static constexpr int kConnectRetryPauseMs = 200;
    // How long a peer may stay quiet after an end mark that came before its frame's declared
    // end before the page is taken as ending there.
    static constexpr int kQuietPeerMs = 300;
    // What one reply may hold, beside the time-outs the callers pass (the whole reply must
    // come within its request's time-out). The largest real download, 200,000 goods rows,
    // is about 100 pages of 2,000 rows and some 80 MB; past these limits the peer is not
    // answering a request of ours, and the request ends as a lost link does.
    struct ReplyLimits {
        int pages = 10000;
        qint64 bytes = qint64(256) << 20;
    };
    // Tests lower them to keep their peers small.
    void setReplyLimits(ReplyLimits limits) { replyLimits_ = limits; }
    LinkFailure lastLinkFailure() const override { return lastFailure_; }

    explicit Tdm(QObject* parent = nullptr);
    ~Tdm() override;

    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                     int timeoutMs) override;
    // False while a box of the link is open, a reconnect runs or the link was given up:
    // a request then would write to a socket that is being replaced, or bring the box back.
    bool canSend() const override;
    // Reads the socket straight into the frame buffer and parses each page once, in place.
    bool SendRequestBytes(const QString& request, QList<QByteArray>& pages, int& errorCode, bool loginFlag,
                          int timeoutMs) override;
    bool SendRequestPages(const QString& request, const PageVisitor& visit, int& errorCode, bool loginFlag,
                          int timeoutMs) override;
    bool SendRequestUnchecked(const QString& request, QStringList& pages, int& errorCode, bool loginFlag,
                              int timeoutMs) override;
    // The caller found the reply was not its call's own: the link is made again, so nothing
    // more of that exchange is taken for the next call.
    void dropLink() override;
    bool ConnectServer(int index, int timeoutMs);
    void ReconnectServer(int index);
    bool CheckReplyPage(const QString& page);
    // The same on a page already parsed; null for a page that is not XML.
    bool CheckReplyPage(const pugi::xml_document* page);
    void PingTick(int index);
    // A keep-alive timer's wake: it sleeps through the ticks that would only count (a tick a
    // second woke an idle desk for nothing), counts them now as those ticks would have, and runs
    // the tick that is due; then it sleeps until the next tick that does more than count.
    void pingWake(int index);
    void TCPClientDisconnected(QTcpSocket* client);
    void DataModuleDestroy();
    // Drops the connection of a client and runs the disconnect handler at once.
    void disconnectClient(int index);
    // The server refused the login a new connection sent: the link stays, logged out, and
    // nothing but a login goes out on it (no keep-alive either) until one is accepted.
    void setLoginRefused(bool refused);
    bool loginRefused() const { return loginRefused_; }
    // Sends the login again on the open connection, or connects anew when it is gone (the
    // connect sends it).
    void LoginAgain();

    QTcpSocket* TCPClient;
    QTcpSocket* TCPAccept;
    QTcpSocket* TCPCard;
    QTimer* tmPing;
    QTimer* tmPing2;
    QTimer* tmPing3;

    std::array<int, kClients> RetryCount{};
    std::array<int, kClients> PingTicks{};
    std::array<int, kClients> IdleTicks{};
    std::array<bool, kClients> AutoReconnect{};
    std::array<int, kClients> Tag{};   // the link state of each client

    std::function<void(QTcpSocket*, int)> OnLinkConnected;
    std::function<void(QTcpSocket*)> OnLinkDisconnected;
    std::function<void(const QString& curPage, const QString& hasMore)> OnReplyPage;

    // The login request sent after every connect, so a dropped link logs in again by itself.
    static void setSocketLogin(std::function<void(int index)> login);

private:
    // Where a request's pages go: the caller's list of texts or of their bytes, or a visitor
    // of parsed pages.
    struct PageOut {
        QStringList* list = nullptr;
        QList<QByteArray>* bytes = nullptr;
        const PageVisitor* visit = nullptr;
        int taken = 0;   // pages since the list was cleared
        void clear();
        void emptyLine();
        void page(const QString* text, const QByteArray* utf8, const pugi::xml_document* doc, QByteArrayView as,
                  std::shared_ptr<const pugi::xml_document> held);
    };
    // A visitor's page parsed in a copy of its bytes.
    struct VisitedParse;
    static std::shared_ptr<VisitedParse> freeParse(std::vector<std::shared_ptr<VisitedParse>>& parses);
    bool send(const QString& request, PageOut& out, int& errorCode, bool loginFlag, int timeoutMs, bool checked);
    bool receivePage(const QDeadlineTimer& deadline, char*& payload, qsizetype& size);
    void showLinkBox(const QString& text);
    // Bytes on the link before a request went out.
    bool lateBytesWaiting();
    // Drops the connection and connects and logs in again at once; why goes to the trace.
    void remakeLink(const QString& why);
    void AfterConnect(QTcpSocket* client, int index);
    void linkDropped(QTcpSocket* client);
    void trace(const QString& line);
    // One line in the daily log for a request whose pages needed their end mark found.
    void noteLengthFallbacks(const QString& call, int before);
    int indexOf(QTcpSocket* client) const;
    QTcpSocket* client(int index) const;
    QTimer* pingTimer(int index) const;

    FrameReader reader_;
    ReplyLimits replyLimits_;
    LinkFailure lastFailure_;
    bool inLinkBox_ = false;      // one box of the link at a time
    bool reconnecting_ = false;   // one reconnect at a time
    bool reloggingIn_ = false;    // the login that a reconnect sends on its new connection
    bool gaveUp_ = false;         // reconnects given up: the program is ending
    bool loginRefused_ = false;   // connected, but the server refused the login
};

extern Tdm* dm;
