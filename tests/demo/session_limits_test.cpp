// How many sessions one account and one address may hold: neither can shut the others out,
// no one's desk is closed to make room for them, and their refusals cost the log a line a burst.
#include "demo/server/demo_server.h"
#include "tests/demo/demo_wire.h"
#include "tests/demo/logged_server.h"
#include "tests/demo/login_flood.h"

#include <QHostAddress>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<PlainLink> linkFrom(const QString& address, quint16 port) {
    auto link = std::make_unique<PlainLink>();
    link->socket().bind(QHostAddress(address));
    link->connectTo(port);
    return link;
}

const QString kClock0 = QStringLiteral("2026-01-05 10:00:00");

TEST(SessionLimits, OneIdHoldsAtMostItsShareOfSessions) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    std::vector<std::unique_ptr<PlainLink>> desks;
    for (int i = 0; i < kSessionsPerAccount; ++i) {
        desks.push_back(linkFrom(QStringLiteral("127.0.0.1"), server.port()));
        ASSERT_EQ(logIn(*desks.back(), QStringLiteral("store20")).code, QStringLiteral("1")) << i;
    }
    PlainLink extra;
    ASSERT_TRUE(extra.connectTo(server.port()));
    const PageInfo refused = logIn(extra, QStringLiteral("store20"));
    EXPECT_EQ(refused.code, QStringLiteral("-1"));
    EXPECT_TRUE(refused.message.contains(QString::number(kSessionsPerAccount))) << refused.message.toStdString();
    // The refused login left the connection as it was: not logged in.
    EXPECT_EQ(call(extra, QStringLiteral("SP_SYS_0201_V_20131028"), {QStringLiteral("ZOD")}).code,
              QStringLiteral("-5"));
    EXPECT_EQ(logIn(extra, QStringLiteral("store21")).code, QStringLiteral("1")) << "another id gets in";
    for (auto& desk : desks)
        EXPECT_EQ(call(*desk, QStringLiteral("SP_SYS_0201_V_20131028"), {QStringLiteral("ZOD")}).code,
                  QStringLiteral("1"))
            << "every desk stays";
}

// One address logs one id in as often as the server holds connections: it gets its share, the
// rest of its newcomers are closed, a desk elsewhere still gets in, and the closings cost the
// log one line while they go on and one that counts them when they are over.
TEST(SessionLimits, OneAddressHoldsAtMostItsShareAndItsNewcomersCostALineABurst) {
    const int cap = 48;
    LoggedServer server({QStringLiteral("--max-connections"), QString::number(cap)});
    ASSERT_TRUE(server.started());
    server.setSetting(QStringLiteral("clock_fixed"), kClock0);
    const int share = connectionsPerAddress(cap);
    std::vector<std::unique_ptr<PlainLink>> links;
    int loggedIn = 0;
    for (int i = 0; i < cap; ++i) {
        links.push_back(linkFrom(QStringLiteral("127.0.0.2"), server.port()));
        loggedIn += logIn(*links.back(), QStringLiteral("store20")).code == QStringLiteral("1") ? 1 : 0;
    }
    EXPECT_EQ(loggedIn, share);
    auto elsewhere = linkFrom(QStringLiteral("127.0.0.3"), server.port());
    EXPECT_EQ(logIn(*elsewhere, QStringLiteral("branch30")).code, QStringLiteral("1"));
    EXPECT_EQ(server.linesContaining("closing a newcomer"), 1);

    server.setSetting(QStringLiteral("clock_fixed"), QStringLiteral("2026-01-05 10:00:11"));
    auto late = linkFrom(QStringLiteral("127.0.0.2"), server.port());
    EXPECT_TRUE(late->waitClosed(5000));
    EXPECT_EQ(server.linesContaining(QByteArray::number(cap - share - 1) + " more times"), 1);
    EXPECT_EQ(server.linesContaining("closing a newcomer"), 3) << "the first, its count, the next burst's first";
}

// At the cap a newcomer is closed rather than a connection whose login is under way.
TEST(SessionLimits, ANewcomerNeverClosesALoginUnderWay) {
    const int cap = 6;
    DemoServerProcess server({QStringLiteral("--max-connections"), QString::number(cap)});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    const QString guessed = QStringLiteral("branch31");
    {
        // Its free failures spent, the id's next wrong answer is held: eight seconds, far longer
        // than the newcomer takes to come on a loaded machine, so the login is still under way
        // when it does.
        Db db;
        db.open(server.dbPath());
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('login_first_hold_ms', '8000')"));
        auto failing = linkFrom(QStringLiteral("127.0.0.21"), server.port());
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(logIn(*failing, guessed, QStringLiteral("free%1").arg(i)).code, QStringLiteral("-1"));
    }
    std::vector<std::unique_ptr<PlainLink>> desks;
    for (int i = 0; i < cap - 1; ++i) {
        desks.push_back(linkFrom(QStringLiteral("127.0.0.%1").arg(11 + i), server.port()));
        ASSERT_EQ(logIn(*desks.back(), QStringLiteral("store20")).code, QStringLiteral("1")) << i;
    }
    Db db;
    db.open(server.dbPath());
    const QString refusals = QStringLiteral("SELECT COUNT(*) FROM logins WHERE user_id = ? AND event = 'refused'");
    const int before = db.scalar(refusals, {guessed}).toInt();
    auto underWay = linkFrom(QStringLiteral("127.0.0.21"), server.port());
    underWay->write(procFrame(kLoginProc, {guessed, QStringLiteral("guess"), QStringLiteral("1.1406.001"),
                                           QStringLiteral("ZOD"), QStringLiteral("1,")},
                              500, true));
    // The server records the refusal before it holds the answer.
    for (int i = 0; i < 1000 && db.scalar(refusals, {guessed}).toInt() == before; ++i)
        QThread::msleep(5);
    ASSERT_EQ(db.scalar(refusals, {guessed}).toInt(), before + 1);
    auto newcomer = linkFrom(QStringLiteral("127.0.0.22"), server.port());
    EXPECT_TRUE(newcomer->waitClosed(5000));
    const QByteArrayList answer = underWay->readReply(20000);
    ASSERT_FALSE(answer.isEmpty()) << "the login under way was answered";
    EXPECT_EQ(readPage(answer.value(0)).code, QStringLiteral("-1"));
}

// At the cap, connections whose log-ins were refused (made-up ids) make room before a desk
// whose login has not been read yet, however much newer they are: they have had their try.
TEST(SessionLimits, ARefusedLoginMakesRoomBeforeADeskNotHeardYet) {
    const int cap = 6;
    DemoServerProcess server({QStringLiteral("--max-connections"), QString::number(cap)});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    // Connected, its login not sent yet (on its way over a slow line).
    auto desk = linkFrom(QStringLiteral("127.0.0.51"), server.port());
    std::vector<std::unique_ptr<PlainLink>> refused;
    for (int i = 0; i < cap - 1; ++i) {
        refused.push_back(linkFrom(QStringLiteral("127.0.0.%1").arg(52 + i), server.port()));
        // Answered, so the server took this connection, and the desk's before it.
        ASSERT_EQ(logIn(*refused.back(), QStringLiteral("ghost%1").arg(i), QStringLiteral("guess")).code,
                  QStringLiteral("-1"));
    }
    auto newcomer = linkFrom(QStringLiteral("127.0.0.60"), server.port());
    EXPECT_EQ(logIn(*newcomer, QStringLiteral("branch30")).code, QStringLiteral("1"));
    EXPECT_EQ(logIn(*desk, QStringLiteral("store20")).code, QStringLiteral("1")) << "the desk's first try";
    EXPECT_TRUE(refused.front()->waitClosed(5000)) << "the oldest refused made room";
    for (size_t i = 1; i < refused.size(); ++i)
        EXPECT_FALSE(refused[i]->waitClosed(20)) << i;
}

// Log-ins of made-up ids from four addresses, each at its share of connections, so a third
// more than the server holds, every closed connection back at once: the desks that come
// meanwhile from a fifth address, one after another, each get in on their first try. The
// server used to take newcomers for as long as any came, each closing an older connection,
// and read none: a desk's login lay unread until its connection's turn to be closed came.
TEST(SessionLimits, AFloodOfMadeUpLoginsAtTheCapClosesNoNewDesk) {
    const int cap = 192;
    DemoServerProcess server({QStringLiteral("--max-connections"), QString::number(cap)});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    LoginFlood flood(server.port(), {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"}, connectionsPerAddress(cap));
    // At the cap the server closes the flood's connections to make room for the flood's own.
    for (int i = 0; i < 1000 && flood.closings() < cap; ++i)
        QThread::msleep(10);
    ASSERT_GE(flood.closings(), cap);
    // Each within the login window's time: its connect's 3 s and its login's 20 s.
    std::vector<std::unique_ptr<PlainLink>> desks;
    for (int i = 0; i < 8; ++i) {
        auto& desk = desks.emplace_back(std::make_unique<PlainLink>());
        desk->socket().bind(QHostAddress(QStringLiteral("127.0.0.6")));
        desk->socket().connectToHost(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_TRUE(desk->socket().waitForConnected(3000)) << "desk " << i;
        desk->write(procFrame(kLoginProc, {QStringLiteral("store20"), kDemoPassword, QStringLiteral("1.1406.001"),
                                           QStringLiteral("ZOD"), QStringLiteral("1,")},
                              500, true));
        EXPECT_EQ(readPage(desk->readReply(20000).value(0)).code, QStringLiteral("1")) << "desk " << i;
    }
}

// The same flood, and desks whose ids logged in from the flooded addresses before: each is
// checked within seconds, however many made-up ids are checked there meanwhile. The password
// checks of an address used to take their places among every address's by how many of its own
// waited when each came: the flood's next check, come when one of its own ended, went ahead of
// the desk's that waited, over and over, until the flood stopped.
TEST(SessionLimits, AFloodOfMadeUpLoginsKeepsNoKnownDeskOfItsAddressWaiting) {
    const int cap = 192;
    DemoServerProcess server({QStringLiteral("--max-connections"), QString::number(cap)});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    const QStringList flooded{"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    const QStringList ids{"store20", "branch30", "counsel10", "branch31"};
    for (int a = 0; a < flooded.size(); ++a) {
        auto first = linkFrom(flooded.at(a), server.port());
        ASSERT_EQ(logIn(*first, ids.at(a)).code, QStringLiteral("1")) << "the id knows its address";
    }
    LoginFlood flood(server.port(), flooded, connectionsPerAddress(cap));
    for (int i = 0; i < 1000 && flood.closings() < cap; ++i)
        QThread::msleep(10);
    ASSERT_GE(flood.closings(), cap);
    for (int round = 0; round < 2; ++round)
        for (int a = 0; a < flooded.size(); ++a) {
            auto desk = linkFrom(flooded.at(a), server.port());
            ASSERT_EQ(desk->socket().state(), QAbstractSocket::ConnectedState);
            const auto asked = std::chrono::steady_clock::now();
            desk->write(procFrame(kLoginProc, {ids.at(a), kDemoPassword, QStringLiteral("1.1406.001"),
                                               QStringLiteral("ZOD"), QStringLiteral("1,")},
                                  500, true));
            EXPECT_EQ(readPage(desk->readReply(10000).value(0)).code, QStringLiteral("1"))
                << ids.at(a).toStdString() << " at " << flooded.at(a).toStdString() << ", round " << round;
            EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5))
                << ids.at(a).toStdString() << ", round " << round;
        }
}

// A call centre's desk room behind one router: 150 desks of accounts of their own log in at
// the same moment with their right passwords, every one of them for the first time there.
// Each is let in; none is told there are too many log-ins (those past the address's places of
// log-ins under way used to be refused at once, some twenty of them).
TEST(SessionLimits, ADeskRoomBehindOneAddressLogsInTogetherWithoutARefusal) {
    constexpr int kDesks = 150;
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    QStringList ids;
    {
        Db db;
        db.open(server.dbPath());
        db.exec(QStringLiteral("CREATE TEMP TABLE desk AS SELECT * FROM users WHERE user_id = 'counsel10'"));
        for (int i = 1; i <= kDesks; ++i) {
            ids.append(QStringLiteral("room%1").arg(i, 3, 10, QLatin1Char('0')));
            db.run(QStringLiteral("UPDATE temp.desk SET user_id = ?"), {ids.last()});
            db.exec(QStringLiteral("INSERT INTO users SELECT * FROM temp.desk"));
        }
    }
    std::vector<std::unique_ptr<PlainLink>> desks;
    for (int i = 0; i < kDesks; ++i) {
        desks.push_back(linkFrom(QStringLiteral("127.0.0.40"), server.port()));
        ASSERT_EQ(desks.back()->socket().state(), QAbstractSocket::ConnectedState) << i;
    }
    for (int i = 0; i < kDesks; ++i)
        desks[size_t(i)]->write(procFrame(kLoginProc, {ids.at(i), kDemoPassword, QStringLiteral("1.1406.001"),
                                                       QStringLiteral("ZOD"), QStringLiteral("1,")},
                                          500, true));
    int refused = 0;
    for (int i = 0; i < kDesks; ++i) {
        const PageInfo answer = readPage(desks[size_t(i)]->readReply(20000).value(0));
        if (answer.code != QStringLiteral("1")) {
            ++refused;
            ADD_FAILURE() << ids.at(i).toStdString() << ": " << answer.code.toStdString() << " "
                          << answer.message.toStdString();
        }
    }
    EXPECT_EQ(refused, 0);
}

// From three addresses, each at its share of connections, log-ins of made-up ids whose wrong
// answers are held (each id's free failures spent): a log-in under way is never closed for a
// newcomer, so without a bound they held every place and each desk that came was closed. Now
// each address has only a few under way and the rest refused unchecked, which make room: the
// desks that come, of ids that logged in there before, and one from elsewhere, all get in,
// and no log-in under way is closed for them.
TEST(SessionLimits, LoginsUnderWayLeaveRoomForTheDesksOfTheirAddress) {
    const int cap = 48;
    DemoServerProcess server({QStringLiteral("--max-connections"), QString::number(cap)});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    {
        Db db;
        db.open(server.dbPath());
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {kClock0});
        // Held past the test's end.
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('login_first_hold_ms', '600000')"));
    }
    const int share = connectionsPerAddress(cap);
    const int underWay = loginsUnderWayPerAddress(share);
    const QStringList addresses{"127.0.0.31", "127.0.0.32", "127.0.0.33"};
    const QStringList desks{"store20", "branch30", "counsel10"};
    // Enough ids that three attempts of each may wait at once (the most of one id).
    const int ids = (share - 1 + 2) / 3;
    const auto madeUp = [](int address, int id) { return QStringLiteral("ghost%1x%2").arg(address).arg(id); };
    // A desk of each address stays logged in: the rest of the address's share is the guesses'.
    std::vector<std::unique_ptr<PlainLink>> first;
    for (int a = 0; a < addresses.size(); ++a) {
        auto& link = first.emplace_back(linkFrom(addresses.at(a), server.port()));
        for (int id = 0; id < ids; ++id)
            for (int i = 0; i < 3; ++i)
                ASSERT_EQ(logIn(*link, madeUp(a, id), QStringLiteral("free%1").arg(i)).code, QStringLiteral("-1"));
        ASSERT_EQ(logIn(*link, desks.at(a)).code, QStringLiteral("1")) << "the desk's id knows its address";
    }
    std::vector<std::unique_ptr<PlainLink>> guesses;
    for (int a = 0; a < addresses.size(); ++a)
        for (int i = 0; i < share - 1; ++i) {
            guesses.push_back(linkFrom(addresses.at(a), server.port()));
            guesses.back()->write(procFrame(kLoginProc, {madeUp(a, i % ids), QStringLiteral("guess"),
                                                         QStringLiteral("1.1406.001"), QStringLiteral("ZOD"),
                                                         QStringLiteral("1,")},
                                            500, true));
        }
    // Those past the bound are answered at once; the others wait for their held answers.
    std::vector<bool> answered(guesses.size(), false);
    int refused = 0;
    for (int sweep = 0; sweep < 20 && refused < int(guesses.size()) - underWay * int(addresses.size()); ++sweep)
        for (size_t i = 0; i < guesses.size(); ++i)
            if (!answered[i] && !guesses[i]->readReply(5).isEmpty()) {
                answered[i] = true;
                ++refused;
            }
    EXPECT_EQ(refused, int(guesses.size()) - underWay * int(addresses.size()));

    std::vector<std::unique_ptr<PlainLink>> came;
    for (int a = 0; a < addresses.size(); ++a)
        for (int i = 0; i < 3; ++i) {
            came.push_back(linkFrom(addresses.at(a), server.port()));
            EXPECT_EQ(logIn(*came.back(), desks.at(a)).code, QStringLiteral("1")) << desks.at(a).toStdString();
        }
    came.push_back(linkFrom(QStringLiteral("127.0.0.34"), server.port()));
    EXPECT_EQ(logIn(*came.back(), QStringLiteral("branch31")).code, QStringLiteral("1")) << "from elsewhere";
    for (size_t i = 0; i < guesses.size(); ++i)
        if (!answered[i])
            EXPECT_FALSE(guesses[i]->waitClosed(20)) << "a log-in under way closed: " << i;
}

} // namespace

namespace {

// Every row of the log-in record is stamped by the server's clock, the one its replies and
// the logout go by, whatever the machine's own clock says.
TEST(LoginRecord, EveryEventIsStampedByTheServersClock) {
    LoggedServer server;
    ASSERT_TRUE(server.started());
    server.setSetting(QStringLiteral("clock_fixed"), kClock0);
    const QString id = QStringLiteral("branch31");
    PlainLink wrong, desk;
    ASSERT_TRUE(wrong.connectTo(server.port()) && desk.connectTo(server.port()));
    ASSERT_EQ(logIn(wrong, id, QStringLiteral("not-the-password")).code, QStringLiteral("-1"));
    ASSERT_EQ(logIn(desk, id).code, QStringLiteral("1"));
    ASSERT_EQ(call(desk, QStringLiteral("SP_CSC_0107_PUT_LOGOUT_INFO"), {id}).code, QStringLiteral("1"));
    Db db;
    db.open(server.dbPath());
    const DbRows events = db.query(QStringLiteral("SELECT event, at FROM logins WHERE user_id = ? ORDER BY rowid"), {id});
    ASSERT_FALSE(events.isEmpty());
    for (const QStringList& event : events)
        EXPECT_EQ(event.value(1), kClock0) << event.value(0).toStdString();
    EXPECT_EQ(events.last().value(0), QStringLiteral("logout"));
}

} // namespace
