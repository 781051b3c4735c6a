// The caller-ID link against the stand-in server run in this process: registration, the
// duplicate extension, a store user's 050 numbers, packets split and joined on the wire, the
// watchdog's reconnects and re-registration, and a second program instance.
#include "devices/cid_link.h"

#include "core/master/master_data.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "demo/cid_server/cid_server.h"
#include "tests/devices/cid_store_fixture.h"
#include "tests/devices/line_noise.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/recording_hosts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using cidserver::CidServer;

// Takes the place of the settings dialog: it registers itself as the host for its own lifetime and
// records each request to show settings. The server index is kept as text so that one request is
// one list of strings to compare.
class RecordingCidDialog : public CidSettingsDialog {
public:
    void showSettings(const QString& extension, const QString& address, int serverIndex) override {
        shown.append({extension, address, QString::number(serverIndex)});
    }
    void btnMainCidConnClick() override {}
    QList<QStringList> shown;

private:
    HostRegistration<CidSettingsDialog> host_{this};
};

// Runs the link against a server in the same process. A reply is seen after the event loop has
// turned, hence the waits on signals and conditions throughout. The link is the last member and is
// destroyed first, while the server, the recorders and the log folder still exist.
class CidLinkTest : public CidStoreFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useStoreUser());
        g_CidExtension = QStringLiteral("7000");
        g_StartupSettings.cidIp = QStringLiteral("127.0.0.1");
        g_StartupSettings.cidAuto = QStringLiteral("Y");
        ASSERT_TRUE(server.listen(0));
        pointAt(server);
        ASSERT_TRUE(debugDir.isValid());
        qputenv("VELMOR_DEBUG_DIR", debugDir.path().toUtf8());
        g_DailyLogPath = DebugDir() + QStringLiteral("daily.log");
    }
    void TearDown() override {
        qunsetenv("VELMOR_CID_SERVER");
        qunsetenv("VELMOR_DEBUG_DIR");
    }
    QByteArray dailyLog() const {
        QFile log(g_DailyLogPath);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }

    static void pointAt(const CidServer& s) {
        qputenv("VELMOR_CID_SERVER", "127.0.0.1:" + QByteArray::number(s.port()));
    }
    // Connects and waits for the registration to end; its result.
    static bool connectAndRegister(CidLink& link) {
        QSignalSpy done(&link, &CidLink::registrationDone);
        link.proc_CidConfigLoad();
        // False has three sources: the connect call returns false, which also skips the wait, no
        // result comes within five seconds, or the registration ends with a refusal.
        if (!link.proc_CidConnect() || !done.wait(5000))
            return false;
        return done.first().first().toBool();
    }

    BoxResponder boxes;
    RecordingMainWindow main;
    RecordingCidBoard board;
    RecordingCidDialog dialog;
    QTemporaryDir debugDir;
    CidServer server;
    CidLink link;
};

TEST_F(CidLinkTest, AnExtensionRegistersAndTheIconTurnsToRegistered) {
    ASSERT_TRUE(connectAndRegister(link));
    EXPECT_EQ(board.icons.last(), CidLink::kIconRegistered);
    EXPECT_EQ(link.CidLinkState, QStringLiteral("1"));
    EXPECT_EQ(g_CidSetting.useFlag, QStringLiteral("Y"));
    EXPECT_TRUE(link.watchdogRunning());
    EXPECT_EQ(server.registered(), QStringList{QStringLiteral("7000")});
}

TEST_F(CidLinkTest, ADuplicateExtensionIsRefusedAndSwitchesTheLinkOff) {
    // A bare socket plays the other desk and takes 7000 first, so the link's own request for it is
    // the duplicate.
    QTcpSocket other;
    other.connectToHost(QStringLiteral("127.0.0.1"), server.port());
    ASSERT_TRUE(other.waitForConnected(3000));
    other.write(proc_CidPacketBuild(QStringLiteral("7000"), QStringLiteral("0")));
    // write() only queues the packet; the wait lets it reach the server before the link asks for
    // the same extension.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.registered().contains(QStringLiteral("7000")); }, 3000));

    QString said;
    // The refusal's text arrives through the system question, answered here with true. The handler
    // refers to the local said, so it is removed below before said goes out of scope.
    setSystemQuestion([&](const QString&, const QString& message, bool) {
        said = message;
        return true;
    });
    EXPECT_FALSE(connectAndRegister(link));
    setSystemQuestion(nullptr);
    EXPECT_EQ(said, QStringLiteral("내선번호가 중복되었습니다. \r\n다른내선번호로 로그인하시기 바랍니다."));
    EXPECT_FALSE(link.CidLinkEnabled);
    EXPECT_FALSE(link.connected());
    link.tmr_CID_checkTimer();
    EXPECT_FALSE(link.watchdogRunning()) << "its first tick stops the watchdog of a link switched off";
}

TEST_F(CidLinkTest, AStoreUserRegistersEach050NumberOfItsStores) {
    // Names under .invalid do not resolve, so a registration that succeeds shows that the address
    // in the environment is used in place of the user's host.
    changeUser(UserKind::Store, {.cidHost = "cid.invalid"});   // VELMOR_CID_SERVER points elsewhere
    g_Store050Numbers = {QStringLiteral("05051112222"), QStringLiteral("05053334444")};
    ASSERT_TRUE(connectAndRegister(link));
    EXPECT_EQ(board.numbers, (QStringList{QStringLiteral("050-5111-2222"), QStringLiteral("050-5333-4444")}));
    EXPECT_EQ(main.cidButtonStates, QList<bool>{false}) << "CID연결 stays off while registered";
    EXPECT_TRUE(link.watchdogRunning());
    QStringList registered = server.registered();
    registered.sort();
    EXPECT_EQ(registered, g_Store050Numbers);
}

// The stores keep their 050 numbers grouped as they were entered ("0505-300-1000"), the status
// bar shows them as telephone numbers ("050-5300-1000"): a ring finds the desk by the digits.
TEST_F(CidLinkTest, A050NumberRingsHoweverItsDigitsAreGrouped) {
    changeUser(UserKind::Store, {.cidHost = "cid.invalid"});
    g_Store050Numbers = {QStringLiteral("0505-300-1000")};
    ASSERT_TRUE(connectAndRegister(link));
    QSignalSpy handled(&link, &CidLink::packetHandled);
    const QString targets[] = {QStringLiteral("0505-300-1000"), QStringLiteral("050-5300-1000"),
                               QStringLiteral("05053001000")};
    QList<QPair<QString, QString>> expected;
    for (const QString& target : targets) {
        // Gives every ring its own caller, 01012340000, 01012340001 and 01012340002, so that the
        // rings can be told apart and none counts as a repeat.
        const QString calling = QStringLiteral("0101234%1").arg(expected.size(), 4, 10, QLatin1Char('0'));
        EXPECT_TRUE(server.ring(target, calling, QString())) << target.toStdString();
        // The pair holds ring()'s last argument first, which is empty here, and the caller second.
        expected.append({QString(), calling});
        ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == expected.size(); }, 3000)) << target.toStdString();
    }
    EXPECT_EQ(board.rings, expected);
}

TEST_F(CidLinkTest, RingsAreWholePacketsHoweverTheyArriveOnTheWire) {
    ASSERT_TRUE(connectAndRegister(link));
    QSignalSpy handled(&link, &CidLink::packetHandled);
    server.setSplitPackets(true);
    ASSERT_TRUE(server.ring(QStringLiteral("7000"), QStringLiteral("01012345678"), QStringLiteral("0215550001")));
    ASSERT_TRUE(handled.wait(3000));
    server.setSplitPackets(false);
    server.setJoinPackets(true);
    server.ring(QStringLiteral("7000"), QStringLiteral("01011112222"), QStringLiteral("0215550001"));
    server.ring(QStringLiteral("7000"), QStringLiteral("01033334444"), QStringLiteral("0215550003"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled.size() == 3; }, 3000));
    const QList<QPair<QString, QString>> expected = {{"0215550001", "01012345678"},
                                                     {"0215550001", "01011112222"},
                                                     {"0215550003", "01033334444"}};
    EXPECT_EQ(board.rings, expected);
    EXPECT_EQ(link.CidTick, 0);
}

// Noise on the line costs no later ring: the link finds the next packet by its fixed fields
// and writes one line to the caller-ID log about what it dropped.
TEST_F(CidLinkTest, RingsAfterNoiseOnTheLinkArriveWhole) {
    ASSERT_TRUE(connectAndRegister(link));
    QSignalSpy handled(&link, &CidLink::packetHandled);
    const QByteArray noise = lineNoise(64 * 1024, 5);
    // A single byte already shifts the fields of the next packet by one place; the 64 KB run,
    // 65536 bytes, shows that a long stretch is passed over as well.
    const QByteArray cases[] = {QByteArray("x"), noise};
    QList<QPair<QString, QString>> expected;
    for (const QByteArray& before : cases) {
        ASSERT_TRUE(server.sendNoise(QStringLiteral("7000"), before));
        const QString calling = QStringLiteral("0101234%1").arg(expected.size(), 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(server.ring(QStringLiteral("7000"), calling, QStringLiteral("0215550001")));
        expected.append({QStringLiteral("0215550001"), calling});
        // Waiting for the ring before the next noise is sent keeps the two runs apart, which the
        // count of two log lines below relies on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return board.rings.size() == expected.size(); }, 10000));
    }
    EXPECT_EQ(board.rings, expected);
    EXPECT_EQ(dailyLog().count("no packet dropped"), 2) << "one line for each run of noise";
}

// A flood of rings waits in a queue of bounded length: a caller who rings again replaces
// the ring still waiting, the oldest ring goes when the queue is full, so a ring that comes
// now is handed over after at most the queue's length of others.
TEST_F(CidLinkTest, AFloodOfRingsNeverQueuesPastItsBound) {
    ASSERT_TRUE(connectAndRegister(link));
    qsizetype longest = 0;
    // Samples the queue as each packet is handled, while rings are still coming in, because by the
    // end of the test it may be short again.
    QObject::connect(&link, &CidLink::packetHandled, &link,
                     [&] { longest = qMax(longest, link.queuedRings()); });
    constexpr int kFlood = 100000;
    // The caller's last four digits run from 0000 to 0499, so 500 callers ring 200 times each, and
    // a ring can meet an earlier one of the same caller still waiting.
    for (int i = 0; i < kFlood; ++i)
        server.ring(QStringLiteral("7000"), QStringLiteral("0109999%1").arg(i % 500, 4, 10, QLatin1Char('0')),
                    QStringLiteral("0215550001"));
    // Neither number of this pair occurs in the flood, so finding it shows that the newest ring
    // got through. It is kept in the order of board.rings and turned round for ring().
    const QPair<QString, QString> fresh{QStringLiteral("0215550009"), QStringLiteral("01055556666")};
    server.ring(QStringLiteral("7000"), fresh.second, fresh.first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.rings.contains(fresh); }, 120000))
        << board.rings.size() << " rings handed over";
    EXPECT_LE(longest, CidLink::kMaxQueuedRings);
    EXPECT_LT(board.rings.size(), kFlood / 2) << "repeated and surplus rings were dropped";
    EXPECT_TRUE(dailyLog().contains("queued rings dropped"));
}

TEST_F(CidLinkTest, TheWatchdogReconnectsAndAfterThirtySecondsSwitchesAutoConnectOff) {
    ASSERT_TRUE(connectAndRegister(link));
    const quint16 port = server.port();
    server.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.connected(); }, 3000));
    EXPECT_EQ(board.icons.last(), CidLink::kIconDisconnected);

    CidServer again;
    ASSERT_TRUE(again.listen(port));
    QSignalSpy done(&link, &CidLink::registrationDone);
    link.tmr_CID_checkTimer();   // the first second only counts
    EXPECT_FALSE(link.connected());
    link.tmr_CID_checkTimer();
    ASSERT_TRUE(done.wait(3000)) << "reconnected and registered again";
    EXPECT_EQ(again.registered(), QStringList{QStringLiteral("7000")});

    again.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.connected(); }, 3000));
    // The count starts again here, so the loop below measures the thirty seconds from its own
    // first tick.
    link.CidTick = 0;
    // Each pass stands for one second. The socket must be back in the unconnected state before the
    // next tick, so that an attempt still under way does not blur the count.
    for (int second = 1; second <= CidLink::kReconnectSeconds; ++second) {
        link.tmr_CID_checkTimer();
        // The attempt is refused.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return link.socket()->state() == QAbstractSocket::UnconnectedState; }, 3000));
    }
    EXPECT_EQ(ini->ReadString(QStringLiteral("CID_COMM"), QStringLiteral("CID_AUTO"), QString()), QString())
        << "thirty seconds of attempts leave the setting alone";
    // Tick 31 is the first past the limit: it writes "N", stops the watchdog and leaves the failed
    // icon on the board.
    link.tmr_CID_checkTimer();
    EXPECT_EQ(ini->ReadString(QStringLiteral("CID_COMM"), QStringLiteral("CID_AUTO"), QString()), QStringLiteral("N"));
    EXPECT_EQ(g_CidSetting.useFlag, QStringLiteral("N"));
    EXPECT_FALSE(link.watchdogRunning());
    EXPECT_EQ(board.icons.last(), CidLink::kIconConnectFailed);
}

TEST_F(CidLinkTest, AQuietLinkRegistersAgainAfterSixtyOneSeconds) {
    ASSERT_TRUE(connectAndRegister(link));
    // Both spies are made after the first registration, so they start at 0 and count just what the
    // quiet link does.
    QSignalSpy registrations(&server, &CidServer::deskRegistered);
    QSignalSpy handled(&link, &CidLink::packetHandled);
    // These ticks reach the limit without passing it. Events are then processed so that a request
    // sent too early would show at the server; the next single tick is the one that registers.
    for (int second = 0; second < CidLink::kQuietSeconds; ++second)
        link.tmr_CID_checkTimer();
    QCoreApplication::processEvents();
    EXPECT_EQ(registrations.size(), 0);
    link.tmr_CID_checkTimer();
    ASSERT_TRUE(handled.wait(3000)) << "the reply takes the normal road";
    EXPECT_EQ(registrations.size(), 1);
    EXPECT_TRUE(handled.first().at(1).toBool());
    EXPECT_EQ(link.CidTick, 0);
}

TEST_F(CidLinkTest, ASecondProgramInstanceNeverConnects) {
    g_FirstInstance = 0;
    link.proc_CidConfigLoad();
    link.proc_CidAutoConnect();
    EXPECT_FALSE(link.proc_CidConnect());
    // Refusing is not silent: the two calls together show exactly these two messages, in this
    // order. Events are processed afterwards so that a connection made all the same would reach
    // the server before the check.
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown().at(0).message,
              QStringLiteral("이미 실행중인 프로그램이 있습니다.\r\nCID 사용중이면 처음 실행한 프로그램에서만 실행됩니다."));
    EXPECT_EQ(boxes.shown().at(1).message,
              QStringLiteral("이미 벨모르 프로그램이 실행중입니다. \r\n발신번호(CID) 연동이 제한 됩니다."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.registered().isEmpty());
    EXPECT_FALSE(link.connected());
}

TEST_F(CidLinkTest, AFailedAutomaticConnectionShowsTheDialogWithTheSettings) {
    // Written before the configuration is loaded, as the link takes them from there: the dialog is
    // later given 7100 and not the 7000 that SetUp put into g_CidExtension.
    ini->WriteString(QStringLiteral("CID_COMM"), QStringLiteral("NAESUN"), QStringLiteral("7100"));
    ini->WriteString(QStringLiteral("CID_COMM"), QStringLiteral("CID_SERVER_INDEX"), QStringLiteral("2"));
    g_StartupSettings.cidIp = QStringLiteral("10.1");
    link.proc_CidConfigLoad();
    link.proc_CidAutoConnect();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("발신번호(CID) 서버IP 가 부정확 합니다. CID서버 IP를 확인해주세요!")));
    ASSERT_FALSE(dialog.shown.isEmpty());
    EXPECT_EQ(dialog.shown.last(), (QStringList{QStringLiteral("7100"), QStringLiteral("10.1"), QStringLiteral("2")}));
    EXPECT_EQ(ini->ReadString(QStringLiteral("CID_COMM"), QStringLiteral("CIDSERVERIPFIND"), QString()),
              QStringLiteral("N"));

    dialog.shown.clear();
    g_StartupSettings.cidIp.clear();
    // Called again without loading the configuration: the cleared address and an empty extension
    // reach the dialog, while the server index 2 is kept. Comparing the whole list also proves a
    // single showing.
    link.proc_CidAutoConnect();
    EXPECT_EQ(dialog.shown, (QList<QStringList>{{QString(), QString(), QStringLiteral("2")}}));
}

TEST_F(CidLinkTest, TheDialogsConnectionShowsTheExtensionInTheStatusBar) {
    QSignalSpy done(&link, &CidLink::registrationDone);
    link.proc_CidConfigLoad();
    ASSERT_TRUE(link.proc_CidDialogConnect(QStringLiteral("127.0.0.1"), QStringLiteral("7001")));
    EXPECT_EQ(main.statusTexts.last(), (QPair<int, QString>{11, QStringLiteral("[7001]")}));
    ASSERT_TRUE(done.wait(3000));
    EXPECT_EQ(server.registered(), QStringList{QStringLiteral("7001")});
}

TEST_F(CidLinkTest, ASerialNumberIsHandedOverTrimmed) {
    link.CidNumberBuffer = QStringLiteral("  01012345678\r\n");
    EXPECT_EQ(link.proc_CidIncomingCall(), 1);
    link.CidNumberBuffer = QStringLiteral("   ");
    // White space trims to nothing: the call returns 0 and hands nothing over, so the list below
    // holds just the first number.
    EXPECT_EQ(link.proc_CidIncomingCall(), 0);
    EXPECT_EQ(board.serialCalls, QStringList{QStringLiteral("01012345678")});
}

TEST_F(CidLinkTest, TheLogPurgeKeepsTheLastSixDaysOfSerialLogs) {
    g_LogFolder = home.filePath(QStringLiteral("LOG/"));
    // The limit is a file name. Its date is written year first, so the order of the names is the
    // order of the days: 20261207 is below the limit and goes, 20261208 equals it and stays.
    g_CidOldLogName = QStringLiteral("CID_20261208.log");
    QDir().mkpath(g_LogFolder);
    // CIDLOG_Store202611.log sorts before CID_20261208.log, as "L" comes before "_", so comparing
    // names alone would remove it; its different beginning is what has to keep it.
    const QStringList names = {"CID_20261130.log", "CID_20261207.log", "CID_20261208.log", "CID_20261214.log",
                               "CIDLOG_Store202611.log", "other.log"};
    for (const QString& name : names) {
        QFile file(g_LogFolder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CidLink::proc_CidLogPurge();
    QStringList left = QDir(g_LogFolder).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"CIDLOG_Store202611.log", "CID_20261208.log", "CID_20261214.log", "other.log"}));
}

TEST(CidStandIns, TwoProgramFoldersTakeOnlyTheirOwnCommands) {
    QTemporaryDir homeA;
    QTemporaryDir homeB;
    CidServer a;
    CidServer b;
    ASSERT_TRUE(a.listen(0) && b.listen(0));
    ASSERT_TRUE(a.listenForCommands(homeA.path()));
    ASSERT_TRUE(b.listenForCommands(homeB.path()));
    EXPECT_NE(cidserver::commandName(homeA.path()), cidserver::commandName(homeB.path()));
    QSignalSpy rangA(&a, &CidServer::rang);
    QSignalSpy rangB(&b, &CidServer::rang);
    for (CidServer* s : {&a, &b}) {
        // The server owns the socket as its parent and deletes it; the servers are local
        // variables, so the desks last until the test ends.
        QTcpSocket* desk = new QTcpSocket(s);
        desk->connectToHost(QStringLiteral("127.0.0.1"), s->port());
        ASSERT_TRUE(desk->waitForConnected(3000));
        // Both servers get a desk with the same extension, so a command that reached the wrong one
        // could ring there too and be seen by rangB.
        desk->write(proc_CidPacketBuild(QStringLiteral("7000"), QStringLiteral("0")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !s->registered().isEmpty(); }, 3000));
    }
    ASSERT_EQ(sendLocalMessage(cidserver::commandName(homeA.path()), cidserver::kRing, "7000\t01012345678\t"),
              LocalSendResult::Sent);
    ASSERT_TRUE(rangA.wait(3000));
    QCoreApplication::processEvents(); // the ring went to A's command channel only
    EXPECT_EQ(rangB.size(), 0);
}

} // namespace
