#include "core/session/program_end.h"
#include "core/session/session.h"
#include "core/link/envelope.h"
#include "core/link/frame.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_server_process.h"
#include "tests/core/scripted_peer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>
#include <vector>

namespace {

QString codeListRequest(int paging) {
    const QString value = XmlEscape(QStringLiteral("BK") + kFieldSep + kFieldSep + kFieldSep + kFieldSep);
    return BuildProcRequest(value, paging, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), 7);
}

// The bank code list through the request helper.
ProcCall bankCodesCall() {
    return ProcCall(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"))
        .set(u"groupCode", QStringLiteral("BK"))
        .set(u"spare2", QString())
        .set(u"spare3", QString());
}

// One reply page with a single row, as the server writes it.
QByteArray onePage(const QByteArray& message = "ok") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Mirelo><Service Name=\"Proc\" ID=\"CProc\">"
           "<Return Code=\"1\" Message=\"" + message + "\"/><Data CurPage=\"1\" HasMore=\"N\" TotalPage=\"1\">"
           "<List Value=\"a\"/></Data></Service></Mirelo>";
}

// A reply page's frame whose length field is off by the given number of bytes.
QByteArray wrongLength(const QByteArray& xml, int off) {
    QByteArray frame = peerPage(xml);
    frame.replace(7, 6, QByteArray::number(xml.size() + off).rightJustified(6, '0'));
    return frame;
}

const QString kLengthLogLine = QStringLiteral("reply frame length not at its end mark");

int nonEmpty(const QStringList& pages) {
    int n = 0;
    for (const QString& p : pages)
        n += p.isEmpty() ? 0 : 1;
    return n;
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(debugDir.isValid());
        qputenv("VELMOR_DEBUG_DIR", debugDir.path().toUtf8());
        g_DailyLogPath = DebugDir() + QStringLiteral("daily.log");
        g_ServerHost = QStringLiteral("127.0.0.1");
        actAsNobody();
        resetProgramEnding();
        setEndProgramHandler([this] { ++ended; });
        Tdm::setSocketLogin([this](int) { ++logins; });
        QObject::connect(&session(), &Session::linkLost, &receiver, [this] { ++linkLosses; });
    }
    void TearDown() override {
        link.reset();
        peer.reset();
        setRequestSender(nullptr);
        setEndProgramHandler(nullptr);
        Tdm::setSocketLogin(nullptr);
        qunsetenv("VELMOR_DEBUG_DIR");
        qunsetenv("VELMOR_SERVER");
    }
    // Callers wrap these in ASSERT_NO_FATAL_FAILURE: a server that did not come up fails that
    // one test instead of leaving it to use a link that was never made.
    void startServer(const QStringList& args = {}) {
        server = std::make_unique<DemoServerProcess>(args);
        ASSERT_TRUE(server->started()) << server->errors().toStdString();
        server->exportAddress();
        link = std::make_unique<Tdm>();
        ASSERT_TRUE(link->ConnectServer(0, 3000));
    }
    void startPeer(ScriptedPeer::Script script) {
        peer = std::make_unique<ScriptedPeer>(std::move(script));
        ASSERT_NE(peer->port(), 0);
        peer->exportAddress();
        link = std::make_unique<Tdm>();
        ASSERT_TRUE(link->ConnectServer(0, 3000));
    }
    int traceCount(const QString& text) { return int(trace().count(text)); }
    // The code list answers only a connection with a user logged in.
    void logInOnTheLink() {
        const QString value = XmlEscape(QStringLiteral("counsel10") + kFieldSep + QStringLiteral("demo1234") +
                                        kFieldSep + QStringLiteral("1.1406.001") + kFieldSep +
                                        QStringLiteral("ZOD") + kFieldSep + QStringLiteral("1,") + kFieldSep);
        QStringList pages;
        int err = 0;
        ASSERT_TRUE(link->SendRequest(BuildProcRequest(value, 500, QStringLiteral("SP_CSC_0101_V_20140602"), 9),
                                      pages, err, true, 10000));
    }
    QString trace() {
        QFile f(g_DailyLogPath);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir debugDir;
    BoxResponder boxes;
    std::unique_ptr<DemoServerProcess> server;
    std::unique_ptr<ScriptedPeer> peer;
    std::unique_ptr<Tdm> link;
    QObject receiver;
    int ended = 0, logins = 0, linkLosses = 0;
};

// Every way a reply can arrive or fail, against the demo server's switches.
TEST_F(LinkTest, FailureTable) {
    const struct {
        const char* name;
        QStringList args;
        int timeoutMs;
        bool result;
        int pages;          // pages that are not empty
        bool emptyLast;     // one empty line closes the list
        bool relinked;      // dropped and connected again (a socket login each time)
    } cases[] = {
        {"several pages", {}, 5000, true, 5, false, false},
        {"a page in pieces", {"--split-pages"}, 5000, true, 5, false, false},
        {"two pages in one write", {"--coalesce-pages"}, 5000, true, 5, false, false},
        {"time-out", {"--delay-ms=2000"}, 300, true, 0, true, true},
        {"closed after two pages", {"--close-after-page=2"}, 5000, true, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startServer(c.args));
        logInOnTheLink();
        logins = 0;
        boxes.clear();
        const int lost = traceCount(QStringLiteral("server link lost")),
                  back = traceCount(QStringLiteral("server link reconnected"));
        QStringList pages;
        int err = -1;
        const bool result = link->SendRequest(codeListRequest(5), pages, err, false, c.timeoutMs);
        EXPECT_EQ(traceCount(QStringLiteral("server link lost")) - lost, c.relinked ? 1 : 0);
        EXPECT_EQ(traceCount(QStringLiteral("server link reconnected")) - back, c.relinked ? 1 : 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(nonEmpty(pages), c.pages);
        EXPECT_EQ(!pages.isEmpty() && pages.last().isEmpty(), c.emptyLast);
        EXPECT_EQ(logins, c.relinked ? 1 : 0);
        EXPECT_EQ(link->TCPClient->state(), QAbstractSocket::ConnectedState);
        EXPECT_EQ(link->Tag[0], Tdm::kTagIdle);
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_EQ(link->tmPing->isActive(), !c.relinked);
        EXPECT_EQ(ended, 0);
    }
    EXPECT_TRUE(trace().contains(QStringLiteral("SEND:{call SP_SYS_0205_GET_CODE_LIST(?,?,?,?,?,?,?)}")));
    EXPECT_TRUE(trace().contains(QStringLiteral("RECV:{call SP_SYS_0205_GET_CODE_LIST(?,?,?,?,?,?,?)}[5]")));
}

TEST_F(LinkTest, MaintenanceReplyEndsEverything) {
    ASSERT_NO_FATAL_FAILURE(startServer({QStringLiteral("--maintenance")}));
    QStringList pages;
    int err = 0;
    EXPECT_FALSE(link->SendRequest(codeListRequest(5), pages, err, false, 5000));
    EXPECT_TRUE(pages.isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("점검시간입니다. 재시작을 해야 합니다."));
    EXPECT_EQ(boxes.shown().first().kind, QString());
    EXPECT_FALSE(g_MessageEnabled);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(link->Tag[0], Tdm::kTagBusy);
    QStringList later;
    EXPECT_FALSE(link->SendRequest(codeListRequest(5), later, err, false, 5000));
    EXPECT_TRUE(later.isEmpty());
    EXPECT_EQ(ShowMessageBox(QStringLiteral("x"), QStringLiteral("E")), -1);
}

TEST_F(LinkTest, SecondRequestInFlightIsRefused) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    logInOnTheLink();
    QStringList inner;
    bool innerResult = true;
    link->OnReplyPage = [&](const QString&, const QString&) {
        if (inner.isEmpty()) {
            int e = 0;
            innerResult = link->SendRequest(codeListRequest(5), inner, e, false, 5000);
        }
    };
    QStringList pages;
    int err = 0;
    EXPECT_TRUE(link->SendRequest(codeListRequest(5), pages, err, false, 5000));
    EXPECT_FALSE(innerResult);
    EXPECT_EQ(inner, QStringList{QString()});
    EXPECT_EQ(nonEmpty(pages), 5);
}

TEST_F(LinkTest, RefusedLocallyWithoutTouchingTheLink) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    const struct {
        const char* name;
        QString request;
        QStringList expected;
    } cases[] = {
        {"not a procedure call", QStringLiteral("<Mirelo><Service><Data Proc=\"DROP\"/></Service></Mirelo>"), {}},
        {"too long for the length field", codeListRequest(5) + QString(1000000, QLatin1Char(' ')), {QString()}},
    };
    for (const auto& c : cases) {
        QStringList pages;
        int err = 0;
        EXPECT_FALSE(link->SendRequest(c.request, pages, err, false, 5000)) << c.name;
        EXPECT_EQ(pages, c.expected) << c.name;
        EXPECT_EQ(link->TCPClient->state(), QAbstractSocket::ConnectedState) << c.name;
    }
    EXPECT_EQ(logins, 1);
}

TEST_F(LinkTest, ThreeFailedReconnectsEndTheProgram) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    server.reset();   // the server goes away
    link->disconnectClient(0);
    EXPECT_EQ(boxes.shown().size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(boxes.shown().at(i).message, QStringLiteral("Try SockConnect"));
    EXPECT_EQ(boxes.shown().last().message,
              QStringLiteral("서버접속을 할수 없습니다.\r\n프로그램을 종료후 다시 실행하세요."));
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("2"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(linkLosses, 1) << "the poll and the board's timers stop on this one signal";
    EXPECT_EQ(traceCount(QStringLiteral("server link lost")), 1);
    EXPECT_EQ(traceCount(QStringLiteral("server link given up")), 1);
    EXPECT_FALSE(link->tmPing->isActive());

    // Given up: whatever a timer or a caller does afterwards shows nothing and sends nothing.
    boxes.clear();
    const int sends = traceCount(QStringLiteral("SEND:"));
    QStringList pages{QStringLiteral("kept")};
    int err = 0;
    EXPECT_FALSE(link->SendRequest(codeListRequest(5), pages, err, false, 5000));
    EXPECT_EQ(pages, (QStringList{QStringLiteral("kept"), QString()}));
    link->ReconnectServer(0);
    link->PingTicks[0] = Tdm::kKeepAliveTicks;
    link->PingTick(0);
    link->IdleTicks[0] = Tdm::kIdleTicksLimit;
    link->PingTick(0);
    setRequestSender(link.get());
    EXPECT_FALSE(RunProc(bankCodesCall()).sent);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(traceCount(QStringLiteral("SEND:")), sends);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(linkLosses, 1);
}

TEST_F(LinkTest, RequestOnALinkNeverConnectedTriesToReconnect) {
    link = std::make_unique<Tdm>();   // no server at all
    qputenv("VELMOR_SERVER", "127.0.0.1:1");
    QStringList pages{QStringLiteral("kept")};
    int err = 0;
    EXPECT_FALSE(link->SendRequest(codeListRequest(5), pages, err, false, 5000));
    EXPECT_EQ(pages, (QStringList{QStringLiteral("kept"), QString()}));
    EXPECT_EQ(boxes.shown().size(), 4);
    EXPECT_EQ(ended, 1);
}

// A peer that is slow, lies about its frames or will not stop: the whole reply has one
// deadline and bounded pages and bytes, and the frame's declared length decides where a page
// ends.
TEST_F(LinkTest, OddPeerTable) {
    const QByteArray page = onePage();
    const QByteArray withEtx = onePage("a\x03" "b");
    QByteArray shortLength = peerPage(page);
    shortLength.replace(7, 6, QByteArray::number(page.size() - 5).rightJustified(6, '0'));
    QByteArray longLength = peerPage(page);
    longLength.replace(7, 6, QByteArray::number(page.size() + 7).rightJustified(6, '0'));
    // Pages marked "more to come", then the last one; and the texts the link keeps of them.
    QByteArray morePage = page;
    morePage.replace("HasMore=\"N\"", "HasMore=\"Y\"");
    const auto pagesThenLast = [&](int more, int pauseMs) {
        QList<PeerWrite> writes;
        for (int i = 0; i < more; ++i)
            writes.append({peerPage(morePage), pauseMs});
        writes.append({peerPage(page)});
        return writes;
    };
    const auto texts = [&](int more, bool last) {
        QStringList t(more, QString::fromUtf8(morePage));
        if (last)
            t.append(QString::fromUtf8(page));
        return t;
    };
    // Pages written in small pieces with pauses between, so each arrives in a read of its own,
    // the pieces cutting headers, Hangul characters and the end mark anywhere.
    QByteArray hangulMore = onePage("가나다라마바사");
    hangulMore.replace("HasMore=\"N\"", "HasMore=\"Y\"");
    const QByteArray hangulLast = onePage("아자차카타파하");
    const auto inPieces = [&](int pieceBytes) {
        const QByteArray bytes = peerPage(hangulMore) + peerPage(hangulMore) + peerPage(hangulLast);
        QList<PeerWrite> writes;
        for (qsizetype at = 0; at < bytes.size(); at += pieceBytes)
            writes.append({bytes.mid(at, pieceBytes), 2});
        return writes;
    };
    const QStringList hangulTexts = {QString::fromUtf8(hangulMore), QString::fromUtf8(hangulMore),
                                     QString::fromUtf8(hangulLast)};
    // Limits small enough for a test's peer; the link's own are far larger.
    const Tdm::ReplyLimits fortyPages{40, qint64(1) << 20};
    const Tdm::ReplyLimits tenPagesOfBytes{1000, 10 * page.size()};
    const struct {
        const char* name;
        QList<PeerWrite> answer;
        int timeoutMs;
        QStringList pages;   // the pages that are not empty
        bool relinked;       // failed: an empty line closes the list, the link dropped
        Tdm::ReplyLimits limits = {};
    } cases[] = {
        {"page trickled past the time-out",
         {{peerPage(page).left(kFrameHeaderSize)}, {peerPage(page).mid(kFrameHeaderSize), 20, true}},
         600, {}, true},
        {"page holding an end mark", {{peerPage(withEtx)}}, 5000, {QString::fromUtf8(withEtx)}, false},
        {"declared length short of the end mark", {{shortLength}}, 5000, {QString::fromUtf8(page)}, false},
        {"declared length past the end mark, nothing after it", {{longLength}}, 5000, {QString::fromUtf8(page)},
         false},
        {"pages whose lengths are off both ways", {{wrongLength(morePage, -9)}, {wrongLength(morePage, 11), 50},
         {wrongLength(page, 3)}}, 5000, texts(2, true), false},
        {"header that is not a header", {{QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n")}}, 5000, {}, true},
        {"as many pages as a reply may hold", pagesThenLast(39, 0), 5000, texts(39, true), false, fortyPages},
        {"more pages than a reply may hold", pagesThenLast(40, 0), 5000, texts(40, false), true, fortyPages},
        {"as many bytes as a reply may hold", pagesThenLast(9, 0), 5000, texts(9, true), false, tenPagesOfBytes},
        {"more bytes than a reply may hold", pagesThenLast(10, 0), 5000, texts(10, false), true, tenPagesOfBytes},
        {"each page in time, the whole reply not", pagesThenLast(6, 400), 600, texts(2, false), true},
        {"three pages in pieces of 7 bytes", inPieces(7), 5000, hangulTexts, false},
        {"three pages in pieces of 100 bytes", inPieces(100), 5000, hangulTexts, false},
        {"a page cut short: the time-out ends the wait", {{peerPage(page).left(40)}}, 600, {}, true},
    };
    int lengthLinesBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startPeer([&c](const QByteArray&) { return c.answer; }));
        link->setReplyLimits(c.limits);
        logins = 0;
        QStringList pages;
        int err = -1;
        EXPECT_TRUE(link->SendRequest(codeListRequest(5), pages, err, false, c.timeoutMs));
        QStringList got = pages;
        got.removeAll(QString());
        EXPECT_EQ(got, c.pages);
        EXPECT_EQ(!pages.isEmpty() && pages.last().isEmpty(), c.relinked);
        EXPECT_EQ(logins, c.relinked ? 1 : 0);
        EXPECT_TRUE(boxes.shown().isEmpty());
        // A wrong length is worth one line of the log for the whole request, never a line a page.
        const int lengthLines = traceCount(kLengthLogLine);
        EXPECT_EQ(lengthLines - lengthLinesBefore, QByteArray(c.name).contains("length") ? 1 : 0);
        lengthLinesBefore = lengthLines;
        link.reset();
        peer.reset();
    }
}

// Timers keep running while a box of the link is open: what they send then must not reach
// the socket, which may be the one being replaced.
TEST_F(LinkTest, NothingIsSentWhileALinkBoxIsOpen) {
    enum Setup { IdleBox, ReconnectBox, ReconnectBoxServerBack };
    const struct {
        const char* name;
        Setup setup;
        QString box;
    } cases[] = {
        {"idle box", IdleBox, QStringLiteral("PingTimerofType")},
        {"reconnect box", ReconnectBox, QStringLiteral("Try SockConnect")},
        {"reconnect box, the server back meanwhile", ReconnectBoxServerBack, QStringLiteral("Try SockConnect")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startServer());
        setRequestSender(link.get());
        std::unique_ptr<DemoServerProcess> second;
        bool acted = false, direct = true, helped = true;
        QStringList directPages;
        int sendsBefore = 0, sendsInside = -1, ticksInside = -1;
        QStringList seen;
        setBoxPresenter([&](const QString& text, const QString&) {
            seen.append(text);
            if (acted || text != c.box)
                return 0;
            acted = true;
            if (c.setup == ReconnectBoxServerBack) {
                second = std::make_unique<DemoServerProcess>();
                second->exportAddress();
            }
            sendsBefore = traceCount(QStringLiteral("SEND:"));
            int err = 0;
            direct = link->SendRequest(codeListRequest(5), directPages, err, false, 5000);
            helped = RunProc(bankCodesCall()).sent;
            link->PingTicks[0] = Tdm::kKeepAliveTicks;
            link->PingTick(0);
            ticksInside = link->PingTicks[0];
            sendsInside = traceCount(QStringLiteral("SEND:")) - sendsBefore;
            return 0;
        });
        if (c.setup == IdleBox) {
            link->IdleTicks[0] = Tdm::kIdleTicksLimit;
            link->PingTick(0);
        } else {
            server.reset();
            link->disconnectClient(0);
        }
        setBoxPresenter(nullptr);
        EXPECT_TRUE(acted);
        EXPECT_FALSE(direct);
        EXPECT_EQ(directPages, QStringList{QString()});
        EXPECT_FALSE(helped);
        EXPECT_EQ(ticksInside, int(Tdm::kKeepAliveTicks)) << "the keep-alive waits for the box";
        EXPECT_EQ(sendsInside, 0);
        EXPECT_EQ(seen.count(c.box), c.setup == ReconnectBox ? 3 : 1);
        if (c.setup == ReconnectBoxServerBack)
            EXPECT_EQ(link->TCPClient->state(), QAbstractSocket::ConnectedState);
        link.reset();
        server.reset();
        second.reset();
        resetProgramEnding();
    }
}

TEST_F(LinkTest, KeepAliveAndIdleCounts) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    link->PingTicks[0] = Tdm::kKeepAliveTicks - 1;
    link->PingTick(0);
    EXPECT_EQ(link->PingTicks[0], Tdm::kKeepAliveTicks);
    link->PingTick(0);   // the 91st tick sends the keep-alive
    EXPECT_EQ(link->PingTicks[0], 0);
    EXPECT_TRUE(trace().contains(QStringLiteral("RECV:00[1]")));
    EXPECT_EQ(link->IdleTicks[0], 2);   // a keep-alive is not a request

    link->IdleTicks[0] = Tdm::kIdleTicksLimit;
    link->PingTick(0);
    link->PingTick(0);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("PingTimerofType"));
    EXPECT_EQ(link->IdleTicks[0], Tdm::kIdleTicksLimit);

    QStringList pages;
    int err = 0;
    link->SendRequest(codeListRequest(500), pages, err, false, 5000);
    EXPECT_EQ(link->IdleTicks[0], 0);
}

// An idle link's keep-alive timer wakes only for a tick that does more than count: after a
// request it sleeps to the 91st second, whose tick sends the keep-alive, and a wake counts the
// seconds it slept as the ticks they were. The timer's tick is fired by hand.
TEST_F(LinkTest, TheKeepAliveTimerWakesOnlyForATickThatActs) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    QStringList pages;
    int err = 0;
    ASSERT_TRUE(link->SendRequest(codeListRequest(5), pages, err, false, 5000));
    ASSERT_TRUE(link->tmPing->isActive());
    EXPECT_EQ(link->tmPing->interval(), 91000) << "a second a wake woke an idle desk for nothing";
    const struct {
        const char* name;
        int pingTicks, idleTicks, intervalMs;   // before the wake
        int pingAfter, idleAfter, keepAlives, nextMs;
    } cases[] = {
        {"the 91st second after a request sends the keep-alive", 0, 0, 91000, 0, 91, 1, 91000},
        {"a wake a request made early only counts", 0, 5, 30000, 30, 35, 0, 61000},
        {"near the idle limit it wakes for the limit", 0, 7150, 1000, 1, 7151, 0, 50000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link->PingTicks[0] = c.pingTicks;
        link->IdleTicks[0] = c.idleTicks;
        link->tmPing->setInterval(c.intervalMs);
        const int keepAlivesBefore = traceCount(QStringLiteral("RECV:00["));
        ASSERT_TRUE(QMetaObject::invokeMethod(link->tmPing, "timeout", Qt::DirectConnection));
        EXPECT_EQ(link->PingTicks[0], c.pingAfter);
        EXPECT_EQ(link->IdleTicks[0], c.idleAfter);
        EXPECT_EQ(traceCount(QStringLiteral("RECV:00[")) - keepAlivesBefore, c.keepAlives);
        EXPECT_EQ(link->tmPing->interval(), c.nextMs);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
}

TEST_F(LinkTest, LinkBoxesNeverStack) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    link->IdleTicks[0] = Tdm::kIdleTicksLimit;
    // A tick arriving while the idle box is open must not open a second one.
    setBoxPresenter([this](const QString&, const QString&) {
        link->PingTick(0);
        return 0;
    });
    link->PingTick(0);
    setBoxPresenter(nullptr);
    EXPECT_EQ(link->IdleTicks[0], Tdm::kIdleTicksLimit);
}

TEST_F(LinkTest, SecretsAreMaskedInTheErrorTrace) {
    ASSERT_NO_FATAL_FAILURE(startServer({QStringLiteral("--delay-ms=2000")}));
    const QString secret = QStringLiteral("pw-9876");
    SecretScope scope({secret});
    const QString request = BuildProcRequest(QStringLiteral("user") + kFieldSep + secret + kFieldSep, 500,
                                             QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), 9);
    QStringList pages;
    int err = 0;
    link->SendRequest(request, pages, err, true, 200);
    EXPECT_TRUE(trace().contains(QStringLiteral("****")));
    EXPECT_FALSE(trace().contains(secret));
}

TEST_F(LinkTest, DestroyingTheModuleNeverReconnects) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    link->DataModuleDestroy();
    EXPECT_EQ(link->TCPClient->state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(link->Tag[0], Tdm::kTagDestroying);
}

// The request helper reads each page as the link parses it, unless it must keep the texts
// for its reply dump; both ways give the same rows, characters without a code-page form as
// "?", and stop at the same refused page; a caller taking the pages as bytes gets the texts.
TEST_F(LinkTest, PagesReadAsTheyComeGiveWhatTheTextsGive) {
    const auto page = [](const QByteArray& code, const QByteArray& more, const QByteArray& rows) {
        return peerPage("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Mirelo><Service Name=\"Proc\" ID=\"CProc\">"
                        "<Return Code=\"" + code + "\" Message=\"m\"/><Data CurPage=\"1\" HasMore=\"" + more +
                        "\" PageRows=\"1\" Paging=\"500\">" + rows + "</Data></Service></Mirelo>");
    };
    const QByteArray sep = kFieldSep.toUtf8();
    const QByteArray first = page("1", "Y", "<List Value=\"가" + sep + "caf\xC3\xA9" + sep + "\"/>");
    const QByteArray refused = page("-5", "Y", "");
    const QByteArray last = page("1", "N", "<List Value=\"\xF0\x9F\x98\x80x" + sep + "\"/>");
    ASSERT_NO_FATAL_FAILURE(startPeer([&](const QByteArray&) { return QList<PeerWrite>{{first + refused + last}}; }));
    const Rows expected = {{QStringLiteral("가"), QStringLiteral("caf?"), QString()},
                           {QStringLiteral("?x"), QString()}};
    setRequestSender(link.get());
    for (const bool dumped : {true, false}) {
        if (!dumped)
            qputenv("VELMOR_DEBUG_DIR", (debugDir.path() + QStringLiteral("/absent")).toUtf8());
        ProcCall call = bankCodesCall();
        call.dump(QStringLiteral("paths")).quiet();
        const ProcResult all = RunProc(call);
        EXPECT_TRUE(all.sent);
        EXPECT_EQ(all.rows, expected) << "dumped " << dumped;
        EXPECT_EQ(all.failure, QStringLiteral("-5 : m"));
        EXPECT_EQ(all.pages, 3);
        const ProcResult stopped = RunProc(ProcCall(call).stopAtBadPage());
        EXPECT_EQ(stopped.rows, expected.mid(0, 1)) << "dumped " << dumped;
        EXPECT_EQ(stopped.pages, 2);
        // Pages handed over as their bytes are the pages handed over as text: taken before
        // the link's parse writes into its buffer, after the code-page rebuild.
        const ProcResult texts = RunProc(ProcCall(call).rawPages());
        const ProcResult bytes = RunProc(ProcCall(call).rawBytes());
        EXPECT_EQ(bytes.pages, 3);
        ASSERT_EQ(bytes.pageBytes.size(), texts.pageTexts.size()) << "dumped " << dumped;
        for (qsizetype i = 0; i < texts.pageTexts.size(); ++i)
            EXPECT_EQ(QString::fromUtf8(bytes.pageBytes.at(i)), texts.pageTexts.at(i)) << "dumped " << dumped;
    }
    EXPECT_TRUE(QFile::exists(debugDir.filePath(QStringLiteral("paths_recv.txt"))));
}

// A visitor may keep each page's parse past its call (to read its rows while the next page is
// read): every page kept reads as it came after the whole reply, each in a parse of its own. A
// page that is not XML ends the reply and has no parse to keep.
TEST_F(LinkTest, EachPageAVisitorKeepsReadsAsItCameAfterTheWholeReply) {
    constexpr int kPages = 6;
    const auto rowOf = [](int page, int row) { return QByteArray("p") + QByteArray::number(page) + "-r" + QByteArray::number(row); };
    QByteArray reply;
    for (int p = 1; p <= kPages; ++p) {
        QByteArray rows;
        for (int r = 0; r < 50 * p; ++r)
            rows += "<List Value=\"" + rowOf(p, r) + "\"/>";
        reply += peerPage("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Mirelo><Service Name=\"Proc\" ID=\"CProc\">"
                          "<Return Code=\"1\" Message=\"m\"/><Data CurPage=\"" + QByteArray::number(p) +
                          "\" HasMore=\"Y\" PageRows=\"1\" Paging=\"500\">" + rows + "</Data></Service></Mirelo>");
    }
    reply += peerPage("<Mirelo><Service Name=\"Proc\"");
    ASSERT_NO_FATAL_FAILURE(startPeer([&](const QByteArray&) { return QList<PeerWrite>{{reply}}; }));
    std::vector<std::shared_ptr<const pugi::xml_document>> kept;
    std::vector<bool> sameParse;
    int err = 0;
    ASSERT_TRUE(link->SendRequestPages(codeListRequest(500), [&](const ParsedPage& page) {
        kept.push_back(page.held);
        sameParse.push_back(page.held.get() == page.doc);
    }, err, false, 10000));
    ASSERT_EQ(kept.size(), size_t(kPages + 1));
    EXPECT_EQ(kept.back(), nullptr);
    for (int p = 1; p <= kPages; ++p) {
        SCOPED_TRACE(p);
        ASSERT_NE(kept[size_t(p - 1)], nullptr);
        EXPECT_TRUE(sameParse[size_t(p - 1)]);
        const pugi::xml_node data = kept[size_t(p - 1)]->child("Mirelo").child("Service").child("Data");
        EXPECT_EQ(data.attribute("CurPage").as_int(), p);
        int r = 0;
        for (pugi::xml_node list = data.child("List"); list; list = list.next_sibling("List"), ++r)
            ASSERT_EQ(QByteArray(list.attribute("Value").value()), rowOf(p, r));
        EXPECT_EQ(r, 50 * p);
    }
}


// The request helper's result carries what the link says of a failure, so a box can name it;
// a request that went through carries nothing.
TEST_F(LinkTest, TheHelpersResultNamesTheLinksFailure) {
    ASSERT_NO_FATAL_FAILURE(startServer({"--delay-ms=2000"}));
    logInOnTheLink();
    setRequestSender(link.get());
    const ProcResult lost = RunProc(bankCodesCall()
                                        .timeout(300).silentMalformed());
    EXPECT_TRUE(lost.sent);
    EXPECT_TRUE(lost.linkFailure.isSet());
    EXPECT_EQ(lost.linkFailure.text, QStringLiteral("read time-out"));
    EXPECT_EQ(receiveErrorText(lost),
              kReceiveError + QString::number(lost.linkFailure.code) + QStringLiteral(" : read time-out"));

    // Shown, the lost request names the link, never the malformed reply, whose notice would
    // stop the main window's poll and the board's refresh as if the server had garbled it.
    int malformedNotices = 0;
    QObject::connect(&session(), &Session::mainMalformedReply, &receiver, [&] { ++malformedNotices; });
    boxes.clear();
    const ProcResult shown =
        RunProc(bankCodesCall().timeout(300).malformedNotice(kMainMalformedReply, kBoxInfo).stopAtBadPage());
    EXPECT_TRUE(shown.sent);
    EXPECT_TRUE(shown.lostWithLink());
    EXPECT_EQ(boxes.shownText(), receiveErrorText(shown));
    EXPECT_EQ(malformedNotices, 0);

    server->stop();
    link->TCPClient->abort();
    const ProcResult refused = RunProc(bankCodesCall());
    EXPECT_FALSE(refused.sent);
    EXPECT_TRUE(refused.linkFailure.isSet());
    EXPECT_TRUE(receiveErrorText(refused).startsWith(kReceiveError + QString::number(refused.linkFailure.code)));
}

TEST(ReceiveErrorText, WithoutALinkFailureItIsTheBareReceiveError) {
    EXPECT_EQ(receiveErrorText(ProcResult{}), kReceiveError);
    ProcResult failed;
    failed.linkFailure = {1, QStringLiteral("The remote host closed the connection")};
    EXPECT_EQ(receiveErrorText(failed), kReceiveError + QStringLiteral("1 : The remote host closed the connection"));
}

} // namespace
