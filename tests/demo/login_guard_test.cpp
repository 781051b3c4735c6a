// What a login answer gives away: neither its cost nor its speed may tell a guesser which
// ids exist, and guessing one id's password gets slower without slowing anyone else.
#include "demo/server/access_rules.h"
#include "demo/server/access_scope.h"
#include "demo/server/demo_server.h"
#include "demo/server/message_store.h"
#include "demo/server/password_hash.h"
#include "demo/server/schema.h"
#include "tests/demo/seeded_demo.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <vector>

namespace {

TEST(LoginGuard, EveryPasswordCheckCostsOneHashRunWhetherTheIdExistsOrNot) {
    SeededDemo demo;
    Db& db = demo.db;
    HandlerRegistry& registry = demo.registry;
    ASSERT_TRUE(revokeDemoUser(db, QStringLiteral("store21")));

    const struct {
        const char* proc;
        const char* id;
        const char* password;
        bool accepted;
    } cases[] = {
        {"SP_CSC_0101_V_20140602", "nobody99", "demo1234", false},
        {"SP_CSC_0101_V_20140602", "store20", "wrong", false},
        {"SP_CSC_0101_V_20140602", "store21", "demo1234", false},   // revoked
        {"SP_CSC_0101_V_20140602", "store20", "demo1234", true},
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", "nobody99", "demo1234", false},
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", "sys71", "wrong", false},
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", "sys71", "demo1234", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.proc) + " " + c.id + " " + c.password);
        ServerSession session;
        const AccessScope scope(db, session);
        const QStringList values{QString::fromLatin1(c.id), QString::fromLatin1(c.password)};
        ProcContext ctx{db, session, values, scope, &procSchema(QString::fromLatin1(c.proc))};
        const quint64 before = passwordHashRuns();
        const ProcReply reply = answerInPlace(registry.find(QString::fromLatin1(c.proc))->handler, ctx);
        EXPECT_EQ(passwordHashRuns() - before, 1u);
        EXPECT_EQ(reply.code == QStringLiteral("1"), c.accepted);
    }
}

QByteArray loginFrame(const QString& id, const QString& password) {
    return procFrame(kLoginProc, {id, password, QStringLiteral("1.1406.001"), QStringLiteral("ZOD"),
                                  QStringLiteral("1,")},
                     500, true);
}

void setSetting(Db& db, const QString& key, const QString& value) {
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES(?, ?)"), {key, value});
}

TEST(LoginGuard, RepeatedFailuresForOneIdAreAnsweredLaterWhileOthersAreNot) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    Db db;
    db.open(server.dbPath());
    const struct {
        const char* name;
        const char* id;
        bool exists;
    } cases[] = {{"a known id", "branch30", true}, {"an unknown id", "nobody99", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString::fromLatin1(c.id);
        PlainLink guesser;
        ASSERT_TRUE(guesser.connectTo(server.port()));
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(logIn(guesser, id, QStringLiteral("guess%1").arg(i)).code, QStringLiteral("1"));
        // The fourth guess is held far longer than another id's login takes on a loaded machine:
        // what is compared is which of the two answers comes first, not how long either took.
        setSetting(db, QStringLiteral("login_first_hold_ms"), QStringLiteral("6000"));
        guesser.write(loginFrame(id, QStringLiteral("guess3")));

        // Another user logs in while the fourth guess waits for its answer.
        PlainLink other;
        ASSERT_TRUE(other.connectTo(server.port()));
        EXPECT_EQ(logIn(other, QStringLiteral("dist40")).code, QStringLiteral("1"));
        EXPECT_FALSE(guesser.socket().waitForReadyRead(0)) << "the guess is still waiting";

        const PageInfo refused = readPage(guesser.readReply(20000).value(0));
        EXPECT_EQ(refused.code, QStringLiteral("-1"));
        setSetting(db, QStringLiteral("login_first_hold_ms"), QStringLiteral("1000"));
        if (c.exists) {
            // The right password still gets in.
            guesser.write(loginFrame(id, kDemoPassword));
            EXPECT_EQ(readPage(guesser.readReply(20000).value(0)).code, QStringLiteral("1"));
        }
    }
}

// An id longer than the login window's field (twelve characters) is no id: it is refused at
// once, before a hash is run or the guard counts it, so its failures never begin to hold its
// answers; an id of the field's length is checked and counted as any other.
TEST(LoginGuard, AnIdLongerThanTheLoginWindowsFieldIsNeitherCheckedNorCounted) {
    SeededDemo demo;
    setSetting(demo.db, QStringLiteral("clock_fixed"), QStringLiteral("2026-01-05 10:00:00"));
    const struct {
        const char* proc;
        QString id;
        bool checked;
    } cases[] = {
        {"SP_CSC_0101_V_20140602", QStringLiteral("nobody123456"), true},
        {"SP_CSC_0101_V_20140602", QStringLiteral("nobody1234567"), false},
        {"SP_CSC_0101_V_20140602", QString(200000, QLatin1Char('x')), false},
        {"SP_CSC_0114_GET_HD_LOGIN_LIST", QString(13, QChar(0xAC00)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.proc) + " " + std::to_string(c.id.size()));
        const ProcHandler& handler = demo.registry.find(QString::fromLatin1(c.proc))->handler;
        // Past the free failures an id that is counted has its answers held.
        for (int attempt = 0; attempt <= access_rule::kFreeFailures; ++attempt) {
            ServerSession session;
            session.peer = QStringLiteral("10.0.0.1");
            const AccessScope scope(demo.db, session);
            const QStringList values{c.id, QStringLiteral("guess%1").arg(attempt)};
            ProcContext ctx{demo.db, session, values, scope, &procSchema(QString::fromLatin1(c.proc))};
            const quint64 before = passwordHashRuns();
            const ProcReply reply = answerInPlace(handler, ctx);
            EXPECT_NE(reply.code, QStringLiteral("1"));
            EXPECT_EQ(passwordHashRuns() - before, c.checked ? 1u : 0u) << attempt;
            const bool held = reply.holdMs > 0;
            EXPECT_EQ(held, c.checked && attempt == access_rule::kFreeFailures) << attempt;
        }
    }
}

const QString kTooMany = QStringLiteral("로그인 시도가 너무 많습니다. 잠시 후 다시 시도하십시오.");
const QString kBadLogin = QStringLiteral("아이디 또는 비밀번호가 일치하지 않습니다.");

// Each login on a connection of its own, the server's clock stopped: the guesses of one id
// wait their turn behind each other whichever connection they come from, the answer of each
// later than the one before, and past three in flight the rest are refused without a check.
TEST(LoginGuard, GuessesOfOneIdQueueAcrossConnectionsAndTheSurplusIsRefusedUnchecked) {
    SeededDemo demo;
    Db& db = demo.db;
    HandlerRegistry& registry = demo.registry;
    setSetting(db, QStringLiteral("clock_fixed"), QStringLiteral("2026-01-05 10:00:00"));
    const ProcHandler& login = registry.find(kLoginProc)->handler;

    const struct {
        const char* id;
        const char* password;
        const char* clock;   // the clock moved to this first, when set
        const char* code;
        int holdMs;
        bool checked;
    } cases[] = {
        {"branch30", "guess1", nullptr, "-1", 0, true},
        {"branch30", "guess2", nullptr, "-1", 0, true},
        {"branch30", "guess3", nullptr, "-1", 0, true},
        {"branch30", "guess4", nullptr, "-1", 1000, true},
        {"branch30", "guess5", nullptr, "-1", 3000, true},   // behind the fourth's answer
        {"dist40", "demo1234", nullptr, "1", 0, true},       // another id is not held
        {"branch30", "guess6", nullptr, "-1", 7000, true},
        {"branch30", "demo1234", nullptr, "-1", 0, false},   // three in flight: not even checked
        // The fourth and fifth are answered by now: one more guess queues behind the sixth.
        {"branch30", "guess7", "2026-01-05 10:00:06", "-1", 9000, true},
        {"branch30", "demo1234", "2026-01-05 10:00:07", "1", 16000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.password + " " + (c.clock ? c.clock : ""));
        if (c.clock)
            setSetting(db, QStringLiteral("clock_fixed"), QString::fromLatin1(c.clock));
        ServerSession session;
        const AccessScope scope(db, session);
        const QStringList values{QString::fromLatin1(c.id), QString::fromLatin1(c.password)};
        ProcContext ctx{db, session, values, scope, &procSchema(kLoginProc)};
        const quint64 before = passwordHashRuns();
        const ProcReply reply = answerInPlace(login, ctx);
        EXPECT_EQ(reply.code, QString::fromLatin1(c.code)) << reply.message.toStdString();
        EXPECT_EQ(reply.holdMs, c.holdMs);
        EXPECT_EQ(passwordHashRuns() - before, c.checked ? 1u : 0u);
        if (!c.checked)
            EXPECT_EQ(reply.message, kTooMany);
    }
}

TEST(LoginGuard, ChecksStillRunningCountAsInFlight) {
    SeededDemo demo;
    Db& db = demo.db;
    HandlerRegistry& registry = demo.registry;
    const ProcHandler& login = registry.find(kLoginProc)->handler;
    const QStringList values{QStringLiteral("store20"), QStringLiteral("guess")};
    ServerSession sessions[5];
    std::vector<std::unique_ptr<AccessScope>> scopes;
    std::vector<ProcReply> started;
    // Four connections send before any check has finished; the fourth is refused at once.
    for (int i = 0; i < 4; ++i) {
        scopes.push_back(std::make_unique<AccessScope>(db, sessions[i]));
        ProcContext ctx{db, sessions[i], values, *scopes.back(), &procSchema(kLoginProc)};
        started.push_back(login(ctx));
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(bool(started[size_t(i)].work)) << i;
    EXPECT_FALSE(bool(started[3].work));
    EXPECT_EQ(started[3].message, kTooMany);
    // Another id is checked meanwhile.
    scopes.push_back(std::make_unique<AccessScope>(db, sessions[4]));
    const QStringList other{QStringLiteral("store22"), QStringLiteral("demo1234")};
    ProcContext ctx{db, sessions[4], other, *scopes.back(), &procSchema(kLoginProc)};
    EXPECT_EQ(answerInPlace(login, ctx).code, QStringLiteral("1"));
}

// The same on the real server, the guesses sent side by side on six connections; and the same
// on a full disk, where nothing of an attempt can be written to the database.
TEST(LoginGuard, ParallelGuessesOnTheServerAreCappedPerId) {
    for (const bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "a full disk" : "room on the disk");
        DemoServerProcess server;
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        {
            Db db;
            db.open(server.dbPath());
            setSetting(db, QStringLiteral("clock_fixed"), QStringLiteral("2026-01-05 10:00:00"));
            setSetting(db, QStringLiteral("login_first_hold_ms"), QStringLiteral("1"));
            setSetting(db, QStringLiteral("disk_full"), diskFull ? QStringLiteral("Y") : QStringLiteral("N"));
        }
        const QString id = QStringLiteral("branch31");
        PlainLink first;
        ASSERT_TRUE(first.connectTo(server.port()));
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(logIn(first, id, QStringLiteral("free%1").arg(i)).code, QStringLiteral("-1"));
        std::vector<std::unique_ptr<PlainLink>> guessers;
        for (int i = 0; i < 6; ++i) {
            guessers.push_back(std::make_unique<PlainLink>());
            ASSERT_TRUE(guessers.back()->connectTo(server.port()));
            guessers.back()->write(loginFrame(id, QStringLiteral("guess%1").arg(i)));
        }
        int refusedUnchecked = 0, answered = 0;
        for (auto& g : guessers) {
            const PageInfo reply = readPage(g->readReply(20000).value(0));
            EXPECT_EQ(reply.code, QStringLiteral("-1"));
            refusedUnchecked += reply.message == kTooMany ? 1 : 0;
            answered += reply.message == kTooMany ? 0 : 1;
        }
        EXPECT_EQ(answered, 3);
        EXPECT_EQ(refusedUnchecked, 3);
        PlainLink other;
        ASSERT_TRUE(other.connectTo(server.port()));
        EXPECT_EQ(logIn(other, QStringLiteral("dist40")).code, QStringLiteral("1"));
        // The queued answers count until the clock passes them.
        EXPECT_EQ(logIn(first, id).message, kTooMany);
        {
            Db db;
            db.open(server.dbPath());
            setSetting(db, QStringLiteral("clock_fixed"), QStringLiteral("2026-01-05 10:01:00"));
        }
        EXPECT_EQ(logIn(first, id).code, QStringLiteral("1"));
    }
}

// A link from another loopback address, as a guesser elsewhere on the network would come.
std::unique_ptr<PlainLink> linkFrom(const QString& address, quint16 port) {
    auto link = std::make_unique<PlainLink>();
    link->socket().bind(QHostAddress(address));
    link->connectTo(port);
    return link;
}

// Guessers at four other addresses keep the id's queue full with wrong passwords; its owner
// still logs in at once, and the guessers learn no more per second than before. An owner queued
// behind them would wait for their held answers: 8 s and more, each hold doubled three times
// past the free failures, and the queue's last answer before its own.
TEST(LoginGuard, GuessesFromElsewhereNeverKeepTheOwnerOut) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    const QString id = QStringLiteral("branch30");
    const QStringList guessers{"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
    {
        // The free failures are spent: every later wrong answer waits in the id's queue.
        auto first = linkFrom(guessers.at(0), server.port());
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(logIn(*first, id, QStringLiteral("free%1").arg(i)).code, QStringLiteral("-1"));
    }
    std::vector<std::unique_ptr<PlainLink>> loops;
    for (int round = 0; round < 3; ++round)
        for (const QString& address : guessers) {
            loops.push_back(linkFrom(address, server.port()));
            loops.back()->write(loginFrame(id, QStringLiteral("guess%1").arg(loops.size())));
        }
    // The queue is full now; the owner comes from its own desk.
    QThread::msleep(300);
    PlainLink owner;
    ASSERT_TRUE(owner.connectTo(server.port()));
    owner.write(loginFrame(id, kDemoPassword));
    // Far below what a queued owner waits, far above what a loaded machine takes for a check.
    const QByteArrayList answer = owner.readReply(5000);
    ASSERT_FALSE(answer.isEmpty()) << "answered within five seconds";
    EXPECT_EQ(readPage(answer.value(0)).code, QStringLiteral("1"));

    // Each guess either waited its turn in the queue (three at most at once) or was refused
    // unchecked; each address had one check past the queue, the first one's spent already.
    int checked = 0;
    for (auto& loop : loops) {
        const PageInfo reply = readPage(loop->readReply(20000).value(0));
        EXPECT_EQ(reply.code, QStringLiteral("-1"));
        checked += reply.message == kTooMany ? 0 : 1;
    }
    EXPECT_LE(checked, access_rule::kMaxLoginAttemptsInFlight + 3);
}

// Log-ins of made-up ids from two addresses, as many as each may have under way, all waiting
// for the server's workers to check their passwords: a desk from a third address is checked
// before most of them, not after them all (each address's checks take turns).
TEST(LoginGuard, ChecksWaitingFromOtherAddressesKeepADeskWaitingBehindFewOfThem) {
    const int cap = 768;
    DemoServerProcess server({QStringLiteral("--max-connections"), QString::number(cap)});
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    const int each = loginsUnderWayPerAddress(connectionsPerAddress(cap));
    std::vector<std::unique_ptr<PlainLink>> guesses;
    for (const QString& address : {QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")})
        for (int i = 0; i < each; ++i) {
            guesses.push_back(linkFrom(address, server.port()));
            guesses.back()->write(loginFrame(QStringLiteral("ghost%1").arg(guesses.size()), QStringLiteral("guess")));
        }
    // The first answer: the server has taken the guesses in and its workers are at them.
    ASSERT_FALSE(guesses.front()->readReply(20000).isEmpty());
    auto desk = linkFrom(QStringLiteral("127.0.0.6"), server.port());
    desk->write(loginFrame(QStringLiteral("store20"), kDemoPassword));
    ASSERT_EQ(readPage(desk->readReply(20000).value(0)).code, QStringLiteral("1"));
    // Answers already there, looked for without reading them.
    int answeredBefore = 0;
    for (size_t i = 1; i < guesses.size(); ++i) {
        pollfd waiting{int(guesses[i]->socket().socketDescriptor()), POLLIN, 0};
        answeredBefore += ::poll(&waiting, 1, 0) > 0 ? 1 : 0;
    }
    EXPECT_LT(answeredBefore, int(guesses.size()) / 2);
    for (size_t i = 1; i < guesses.size(); ++i)
        EXPECT_EQ(readPage(guesses[i]->readReply(20000).value(0)).message, kBadLogin) << "checked: " << i;
}

// The server's own database, for the settings a test moves and the records it counts.
struct ServerSettings {
    explicit ServerSettings(const QString& path) { db.open(path); }
    void set(const QString& key, const QString& value) { setSetting(db, key, value); }
    int refusedLogins(const QString& id) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM logins WHERE user_id = ? AND event = 'refused'"), {id})
            .toInt();
    }
    Db db;
};

QString clockAt(int secs) {
    return QDateTime(QDate(2026, 1, 5), QTime(10, 0)).addSecs(secs).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One wrong password for id from each address, each on a connection of its own; the passwords
// checked, counted once every attempt was either checked (the server records the refusal before
// any hold of its answer) or refused unchecked.
int checkedGuesses(ServerSettings& settings, quint16 port, const QString& id, const QStringList& addresses) {
    const int before = settings.refusedLogins(id);
    std::vector<std::unique_ptr<PlainLink>> links;
    for (const QString& address : addresses) {
        links.push_back(linkFrom(address, port));
        links.back()->write(loginFrame(id, QStringLiteral("guess-%1").arg(links.size())));
    }
    std::vector<bool> answered(links.size(), false);
    int unchecked = 0;
    // Bounded by time, not by sweeps: on a loaded machine the password checks alone can take
    // longer than a fixed number of one-millisecond looks.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        for (size_t i = 0; i < links.size(); ++i) {
            if (answered[i])
                continue;
            const QByteArrayList reply = links[i]->readReply(1);
            if (reply.isEmpty())
                continue;
            answered[i] = true;
            unchecked += readPage(reply.value(0)).message == kTooMany ? 1 : 0;
        }
        if (unchecked + settings.refusedLogins(id) - before == int(links.size()))
            break;
    }
    const int checked = settings.refusedLogins(id) - before;
    EXPECT_EQ(unchecked + checked, int(links.size())) << "every guess was checked or refused";
    return checked;
}

// Guessers at 60 addresses and at one address that failed already, against a guesser at one
// address, over six seconds of the server's clock: the many addresses get no more than twice
// the passwords checked, and the owner at its own desk's address is answered at once.
TEST(LoginGuard, GuessesFromManyAddressesShareOneBudgetAndTheOwnerStaysIn) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    ServerSettings settings(server.dbPath());
    settings.set(QStringLiteral("clock_fixed"), clockAt(0));
    const QString target = QStringLiteral("branch30");
    const QString alone = QStringLiteral("branch31");
    {
        auto desk = linkFrom(QStringLiteral("127.0.0.1"), server.port());
        ASSERT_EQ(logIn(*desk, target).code, QStringLiteral("1")) << "the owner's desk logged in here before";
        auto failing = linkFrom(QStringLiteral("127.0.0.2"), server.port());
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(logIn(*failing, target, QStringLiteral("free%1").arg(i)).code, QStringLiteral("-1"));
    }
    QStringList many{QStringLiteral("127.0.0.2")};
    for (int i = 1; i <= 60; ++i)
        many.append(QStringLiteral("127.0.1.%1").arg(i));
    const QStringList one(many.size(), QStringLiteral("127.0.0.3"));
    int fromMany = 0, fromOne = 0;
    for (int second = 0; second < 6; ++second) {
        SCOPED_TRACE(second);
        settings.set(QStringLiteral("clock_fixed"), clockAt(second));
        fromMany += checkedGuesses(settings, server.port(), target, many);
        fromOne += checkedGuesses(settings, server.port(), alone, one);
    }
    EXPECT_GT(fromOne, 0);
    EXPECT_LE(fromMany, 2 * fromOne) << fromMany << " checked from 61 addresses, " << fromOne << " from one";

    auto owner = linkFrom(QStringLiteral("127.0.0.1"), server.port());
    owner->write(loginFrame(target, kDemoPassword));
    // Answered, not refused unchecked; that its check waits for nothing is told without a
    // clock by AtTheOwnersAddressEveryAttemptWaitsItsTurnAndIsChecked.
    const QByteArrayList answer = owner->readReply(20000);
    ASSERT_FALSE(answer.isEmpty());
    EXPECT_EQ(readPage(answer.value(0)).code, QStringLiteral("1"));
}

// The resident memory of a process, in kB.
qint64 residentKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Log-ins of made-up ids of 200,000 characters from 50 addresses: the server keeps nothing of
// them, where the guard kept each id with its address for fifteen minutes (some 1 MB a log-in).
TEST(LoginGuard, LongMadeUpIdsFromManyAddressesLeaveTheServersMemoryAsItWas) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    ServerSettings settings(server.dbPath());
    settings.set(QStringLiteral("clock_fixed"), clockAt(0));
    int sent = 0;
    const auto round = [&] {
        for (int address = 1; address <= 50; ++address) {
            auto link = linkFrom(QStringLiteral("127.0.2.%1").arg(address), server.port());
            const QString id = QString::number(++sent) + QString(200000, QLatin1Char('x'));
            const PageInfo answer = logIn(*link, id, QStringLiteral("guess"));
            ASSERT_EQ(answer.code, QStringLiteral("-1")) << sent;
        }
    };
    // The first round leaves the buffers a frame of that size needs.
    round();
    const qint64 before = residentKb(server.processId());
    ASSERT_GT(before, 0);
    for (int i = 0; i < 2; ++i)
        round();
    EXPECT_LT(residentKb(server.processId()) - before, 20 * 1024) << "kB more after " << sent << " log-ins";
}

// A login as a handler answers it, with the wait for its turn the server keeps it before the
// check.
struct LoginAnswer {
    int waitMs = 0;
    ProcReply reply;
    bool checked = false;
};
LoginAnswer logInAt(SeededDemo& demo, const QString& peer, const QString& id, const QString& password) {
    ServerSession session;
    session.peer = peer;
    const AccessScope scope(demo.db, session);
    const QStringList values{id, password};
    ProcContext ctx{demo.db, session, values, scope, &procSchema(kLoginProc)};
    const quint64 before = passwordHashRuns();
    LoginAnswer out;
    out.reply = demo.registry.find(kLoginProc)->handler(ctx);
    if (!out.reply.work)
        out.waitMs = out.reply.waitMs;
    out.reply = answerInPlace([&](ProcContext&) { return out.reply; }, ctx);
    out.checked = passwordHashRuns() - before == 1;
    return out;
}

// At the address its desks logged in from, guessers cannot be told from the owner: every
// attempt there is checked when it comes, none waits for another and none is refused
// unchecked; a right password is answered at once, a wrong one's answer is held once the free
// failures are spent, longer with each. Another id, and a moment after the failures are
// forgotten, hold nothing.
TEST(LoginGuard, AtTheOwnersAddressEveryAttemptIsCheckedAtOnceAndOnlyWrongOnesAreHeld) {
    SeededDemo demo;
    setSetting(demo.db, QStringLiteral("clock_fixed"), QStringLiteral("2026-01-05 10:00:00"));
    const QString shop = QStringLiteral("10.20.30.40");
    ASSERT_EQ(logInAt(demo, shop, QStringLiteral("store20"), kDemoPassword).reply.code, QStringLiteral("1"));
    const struct {
        const char* id;
        const char* password;
        const char* clock;   // the clock moved to this first, when set
        int holdMs;
        const char* code;
    } cases[] = {
        {"store20", "guess1", nullptr, 0, "-1"},   // the free failures
        {"store20", "guess2", nullptr, 0, "-1"},
        {"store20", "guess3", nullptr, 0, "-1"},
        {"store20", "guess4", nullptr, 1000, "-1"},
        {"store20", "guess5", nullptr, 2000, "-1"},
        {"store20", "guess6", nullptr, 4000, "-1"},
        {"store20", "guess7", nullptr, 8000, "-1"},
        {"store20", "demo1234", nullptr, 0, "1"},   // the owner, beside four held guesses
        {"store21", "demo1234", nullptr, 0, "1"},
        {"store20", "guess8", nullptr, 16000, "-1"},   // the owner's entry forgives nothing
        {"store20", "guess9", "2026-01-05 10:16:00", 0, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.password);
        if (c.clock)
            setSetting(demo.db, QStringLiteral("clock_fixed"), QString::fromLatin1(c.clock));
        const LoginAnswer a =
            logInAt(demo, shop, QString::fromLatin1(c.id), QString::fromLatin1(c.password));
        EXPECT_EQ(a.waitMs, 0) << "checked when it came";
        EXPECT_EQ(a.reply.code, QString::fromLatin1(c.code)) << a.reply.message.toStdString();
        EXPECT_EQ(a.reply.holdMs, c.holdMs);
        EXPECT_TRUE(a.checked);
    }
}

// The same on the real server: 25 wrong log-ins of the id held at the owner's address, the
// owner's right one there is answered while every one of them is still held.
TEST(LoginGuard, GuessersHeldAtTheOwnersAddressNeverKeepTheOwnerWaiting) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    ServerSettings settings(server.dbPath());
    // Held past the test's end: the owner's answer is told from theirs by which comes, not by
    // a race against their hold.
    settings.set(QStringLiteral("login_first_hold_ms"), QStringLiteral("600000"));
    const QString id = QStringLiteral("store21");
    const QString shop = QStringLiteral("127.0.0.1");
    {
        auto desk = linkFrom(shop, server.port());
        ASSERT_EQ(logIn(*desk, id).code, QStringLiteral("1"));
        for (int i = 0; i < access_rule::kFreeFailures; ++i)
            ASSERT_EQ(logIn(*desk, id, QStringLiteral("free%1").arg(i)).code, QStringLiteral("-1"));
    }
    Db db;
    db.open(server.dbPath());
    const QString refusals = QStringLiteral("SELECT COUNT(*) FROM logins WHERE user_id = ? AND event = 'refused'");
    const int before = db.scalar(refusals, {id}).toInt();
    std::vector<std::unique_ptr<PlainLink>> guessers;
    for (int i = 0; i < 25; ++i) {
        guessers.push_back(linkFrom(shop, server.port()));
        guessers.back()->write(loginFrame(id, QStringLiteral("guess%1").arg(i)));
    }
    // The server records each refusal before it holds the answer.
    for (int i = 0; i < 2000 && db.scalar(refusals, {id}).toInt() < before + 25; ++i)
        QThread::msleep(5);
    ASSERT_EQ(db.scalar(refusals, {id}).toInt(), before + 25) << "every guess checked";
    auto owner = linkFrom(shop, server.port());
    owner->write(loginFrame(id, kDemoPassword));
    const PageInfo answer = readPage(owner->readReply(20000).value(0));
    EXPECT_EQ(answer.code, QStringLiteral("1")) << answer.message.toStdString();
    // Answers already there, looked for without reading them.
    int answered = 0;
    for (auto& g : guessers) {
        pollfd waiting{int(g->socket().socketDescriptor()), POLLIN, 0};
        answered += ::poll(&waiting, 1, 0) > 0 ? 1 : 0;
    }
    EXPECT_EQ(answered, 0) << "the owner went before the guesses' held answers";
}

// The same on the real server: guessers at the owner's address keep attempts waiting before
// and after the owner's, and the owner is checked and let in, not refused unchecked.
TEST(LoginGuard, GuessersAtTheOwnersAddressNeverRefuseTheOwnerUnchecked) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    ServerSettings settings(server.dbPath());
    settings.set(QStringLiteral("login_first_hold_ms"), QStringLiteral("100"));
    const QString id = QStringLiteral("branch30");
    const QString shop = QStringLiteral("127.0.0.1");
    {
        auto desk = linkFrom(shop, server.port());
        ASSERT_EQ(logIn(*desk, id).code, QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(logIn(*desk, id, QStringLiteral("free%1").arg(i)).code, QStringLiteral("-1"));
    }
    std::vector<std::unique_ptr<PlainLink>> guessers;
    const auto guess = [&] {
        guessers.push_back(linkFrom(shop, server.port()));
        guessers.back()->write(loginFrame(id, QStringLiteral("guess%1").arg(guessers.size())));
    };
    for (int i = 0; i < 4; ++i)
        guess();
    auto owner = linkFrom(shop, server.port());
    owner->write(loginFrame(id, kDemoPassword));
    for (int i = 0; i < 4; ++i)
        guess();
    const PageInfo answer = readPage(owner->readReply(20000).value(0));
    EXPECT_EQ(answer.code, QStringLiteral("1")) << answer.message.toStdString();
    for (auto& g : guessers) {
        const PageInfo reply = readPage(g->readReply(20000).value(0));
        EXPECT_EQ(reply.code, QStringLiteral("-1"));
        EXPECT_EQ(reply.message, QStringLiteral("아이디 또는 비밀번호가 일치하지 않습니다.")) << "checked";
    }
}

// Log-ins whose connections close before their answer leave no place taken: a desk of the id
// that mistyped once is checked and let in at once.
TEST(LoginGuard, ALoginCutBeforeItsAnswerFreesItsPlaceAtOnce) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    ServerSettings settings(server.dbPath());
    settings.set(QStringLiteral("clock_fixed"), clockAt(0));
    const QString id = QStringLiteral("branch30");
    auto desk = linkFrom(QStringLiteral("127.0.0.5"), server.port());
    ASSERT_EQ(logIn(*desk, id, QStringLiteral("typo")).code, QStringLiteral("-1"));
    for (int i = 0; i < access_rule::kMaxLoginAttemptsInFlight; ++i) {
        auto cut = linkFrom(QStringLiteral("127.0.0.5"), server.port());
        cut->write(loginFrame(id, QStringLiteral("cut%1").arg(i)));
        cut->socket().abort();
    }
    // The server has met the closed connections once a later frame is answered.
    PlainLink other;
    ASSERT_TRUE(other.connectTo(server.port()));
    ASSERT_EQ(logIn(other, QStringLiteral("dist40")).code, QStringLiteral("1"));
    const PageInfo answer = logIn(*desk, id);
    EXPECT_EQ(answer.code, QStringLiteral("1")) << answer.message.toStdString();
}

} // namespace

// A database of an earlier server: the guard made login_addresses itself at the server's start,
// and the unread failure counts are still there. Brought up to date, the known addresses stay
// (their owners keep their own lanes) and the dead table goes.
TEST(LoginGuard, AnEarlierServersDatabaseKeepsItsKnownAddressesAndLosesTheOldCounts) {
    SeededDemo demo;
    Db& db = demo.db;
    db.exec(QStringLiteral("INSERT INTO login_addresses VALUES('counsel10', '127.0.0.7', 1700000000)"));
    const QStringList oldCounts{QStringLiteral("login_failures"), QStringLiteral("login_attempts"),
                                QStringLiteral("login_failure_peers")};
    for (const QString& table : oldCounts)
        db.exec(QStringLiteral("CREATE TABLE %1(user_id TEXT NOT NULL, last_at INTEGER NOT NULL)").arg(table));
    // The step that brings such a database up to date, wherever it stands in the list.
    migrateLoginAddresses(db, SeedOptions{});

    EXPECT_EQ(db.query(QStringLiteral("SELECT user_id, peer, last_at FROM login_addresses")),
              (DbRows{{"counsel10", "127.0.0.7", "1700000000"}}));
    for (const QString& table : oldCounts)
        EXPECT_TRUE(db.query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ?"), {table}).isEmpty())
            << table.toStdString();
}

// At the owner's address, an attempt whose connection ended before its check gives its turn
// back: hang-ups, which no connection cap bounds, do not put the owner later and later.
TEST(LoginGuard, AnAttemptDroppedBeforeItsCheckGivesItsTurnBack) {
    SeededDemo demo;
    setSetting(demo.db, QStringLiteral("clock_fixed"), QStringLiteral("2026-01-05 10:00:00"));
    const QString shop = QStringLiteral("10.20.30.40");
    const QString id = QStringLiteral("store20");
    ASSERT_EQ(logInAt(demo, shop, id, kDemoPassword).reply.code, QStringLiteral("1"));
    for (int i = 0; i < access_rule::kFreeFailures; ++i)
        ASSERT_EQ(logInAt(demo, shop, id, QStringLiteral("guess%1").arg(i)).waitMs, 0);
    for (int i = 0; i < 5; ++i) {
        const access_rule::LoginAttempt hungUp = access_rule::beginLoginAttempt(demo.db, id, shop);
        ASSERT_FALSE(hungUp.refused);
        access_rule::dropUncheckedLoginAttempt(demo.db, hungUp.ticket);
    }
    const LoginAnswer owner = logInAt(demo, shop, id, kDemoPassword);
    EXPECT_EQ(owner.waitMs, 0);
    EXPECT_EQ(owner.reply.code, QStringLiteral("1"));
}
