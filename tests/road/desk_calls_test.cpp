// The benches' desks send what a logged-in desk sends: the program itself, started as a
// counsellor in a process of its own, talks to the demo server through a relay that keeps every
// request it passes on; the calls of its start, of each refresh of its board and of its message
// poll must be those of bench/desk_calls.txt, which the desk-room benchmark's desks send. A call
// added to the program's start or refresh and missing from the file fails here.
#include "bench/desk_calls.h"
#include "demo/server/demo_org.h"
#include "demo/server/reply_page.h"
#include "orders/board/order_search.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/faulty_relay.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<RequestEnvelope> requestsOf(const QList<FaultyRelay::Passed>& sent, QList<QByteArray>& codes) {
    std::vector<RequestEnvelope> out;
    for (const FaultyRelay::Passed& c : sent) {
        RequestEnvelope r;
        if (parseRequestEnvelope(c.request, r)) {
            out.push_back(r);
            codes.append(c.code);
        }
    }
    return out;
}

bool isStampedSearch(const RequestEnvelope& r) {
    return r.procName == kSearchProc &&
           !r.values.value(procSchema(kSearchProc).input(u"changeStamp")).isEmpty();
}

QStringList linesOf(const QList<DeskCall>& calls) {
    QStringList lines;
    for (const DeskCall& c : calls)
        lines.append(c.line());
    return lines;
}

QStringList sorted(QStringList lines) {
    lines.sort();
    return lines;
}

TEST(DeskCalls, TheBenchDesksSendWhatTheProgramSends) {
    QString failure;
    const QList<DeskCall> kept = readDeskCalls(deskCallsPath(), &failure);
    ASSERT_FALSE(kept.isEmpty()) << failure.toStdString();
    QList<DeskCall> keptStart, keptRefresh, keptPoll;
    for (const DeskCall& c : kept)
        if (!isSavePhase(c.phase)) // the saves are checked by desk_saves_test.cpp
            (c.phase == QLatin1String("start") ? keptStart : c.phase == QLatin1String("refresh") ? keptRefresh : keptPoll)
                .append(c);
    ASSERT_FALSE(keptRefresh.isEmpty());

    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    FaultyRelay relay(server.port());
    ASSERT_NE(relay.port(), 0);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMOR_SERVER"), QStringLiteral("127.0.0.1:%1").arg(relay.port()));
    env.insert(QStringLiteral("VELMOR_HOME"), home.path());
    client.setProcessEnvironment(env);
    const QString account = QStringLiteral("counsel10");
    client.start(QStringLiteral(VELMOR_LOGGED_IN_CLIENT_PATH), {account, demo_org::kDemoPassword});
    ASSERT_TRUE(client.waitForStarted());

    // Until three refreshes have gone out after the start (two of them whole) and the message
    // poll has, or the time is up.
    const auto enoughSeen = [&] {
        QList<QByteArray> codes;
        const std::vector<RequestEnvelope> r = requestsOf(relay.passed(), codes);
        const auto stamped = std::count_if(r.begin(), r.end(), isStampedSearch);
        const bool polled = std::any_of(r.begin(), r.end(), [&](const RequestEnvelope& e) {
            return std::any_of(keptPoll.begin(), keptPoll.end(), [&](const DeskCall& p) { return p.proc == e.procName; });
        });
        return stamped >= 3 && (polled || keptPoll.isEmpty());
    };
    QDeadlineTimer until(150000);
    while (!enoughSeen() && !until.hasExpired() && client.state() != QProcess::NotRunning)
        client.waitForFinished(250);
    client.kill();
    client.waitForFinished();

    QList<QByteArray> codes;
    const std::vector<RequestEnvelope> requests = requestsOf(relay.passed(), codes);
    // The desk's own words, as its calls carry them: the board's days from its search.
    DeskWords words{account, demo_org::kDemoPassword, {}, {}, {}};
    const ProcSchema& search = procSchema(kSearchProc);
    for (const RequestEnvelope& r : requests)
        if (r.procName == kSearchProc) {
            words.day = r.values.value(search.input(u"startDate"));
            words.nextDay = r.values.value(search.input(u"endDate"));
            break;
        }
    QList<DeskCall> start, after;
    bool started = false;
    QList<int> searches;   // where each refresh begins, in `after`
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const RequestEnvelope& r = requests[i];
        started = started || isStampedSearch(r);
        DeskWords own = words;
        if (r.procName == kSearchProc)
            own.stamp = r.values.value(search.input(u"changeStamp"));
        const DeskCall call = markedDeskCall(started ? QStringLiteral("refresh") : QStringLiteral("start"),
                                             QString::fromLatin1(codes.at(qsizetype(i))), r.procName,
                                             int(r.procCall.count(QLatin1Char('?'))), r.paging, r.values, own);
        if (!started) {
            start.append(call);
            continue;
        }
        if (isStampedSearch(r))
            searches.append(int(after.size()));
        after.append(call);
    }
    const QString now = QStringLiteral("the program's calls now (phase, frame code, procedure, placeholders, "
                                       "paging, value):\n") +
                        linesOf(start).join(QLatin1Char('\n')) + QLatin1Char('\n') +
                        linesOf(after).join(QLatin1Char('\n'));
    ASSERT_GE(searches.size(), 3) << "fewer than three refreshes came\n" << now.toStdString();

    EXPECT_EQ(sorted(linesOf(start)).join(QLatin1Char('\n')).toStdString(),
              sorted(linesOf(keptStart)).join(QLatin1Char('\n')).toStdString())
        << "the start's calls differ\n" << now.toStdString();
    // Every call after the start is one of a refresh or of the poll; each whole refresh is the
    // refresh's calls, in their order.
    QStringList refreshAndPoll = linesOf(keptRefresh);
    for (const DeskCall& p : keptPoll) {
        DeskCall asRefresh = p;
        asRefresh.phase = QStringLiteral("refresh");
        refreshAndPoll.append(asRefresh.line());
    }
    QList<DeskCall> ticks;
    for (const DeskCall& c : after)
        EXPECT_TRUE(refreshAndPoll.contains(c.line())) << "a call the bench's desks do not send:\n"
                                                       << c.line().toStdString() << "\n" << now.toStdString();
    for (int t = 0; t + 1 < searches.size(); ++t) {
        QList<DeskCall> tick;
        for (int i = searches.at(t); i < searches.at(t + 1); ++i) {
            const bool poll = std::any_of(keptPoll.begin(), keptPoll.end(), [&](const DeskCall& p) {
                return p.proc == after.at(i).proc && p.value == after.at(i).value;
            });
            if (!poll)
                tick.append(after.at(i));
        }
        EXPECT_EQ(linesOf(tick).join(QLatin1Char('\n')).toStdString(),
                  linesOf(keptRefresh).join(QLatin1Char('\n')).toStdString())
            << "refresh " << t + 1 << " differs\n" << now.toStdString();
    }
}

} // namespace
