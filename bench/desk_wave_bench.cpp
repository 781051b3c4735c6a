// The shift's first wave: 150 desks as 150 processes (bench_desk), each sending what the program
// itself sends (bench/desk_calls.txt), all starting at one instant on a server of their own on a
// copy of a kept day of some 20,000 orders (seed scale 80; scripts/bench keeps it in the build
// folder) nobody has called since its start, each desk one of 150 counsellors of one call centre.
// Each desk logs in, downloads, loads its whole day, then refreshes its board as the program's
// refresh does (its search with the stamp of its last reply, then the status bar's call) 10 ms
// apart, saving a change to one order every fifth refresh, while the desks after it are still
// starting: the wave. Reported: the refreshes' calls (refresh_*: the search and the status
// call, each timed), the saves (save_*), how many of them took over 100 ms and over 150 ms, each
// desk's whole-day search (first_search_*) and its whole start (start_*), the server's processor
// time from the go to the last desk's end (server_cpu_s), and the load average over the run. The yardstick: fifty bare senders of the same bytes (a whole day's reply) to
// fifty plain sockets at once, in the same run.
#include "bare_wave.h"
#include "bench_server.h"

#include "demo/server/access_scope.h"
#include "demo/server/db.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWaveDesks = 150;
constexpr int kWaveScale = 80;
constexpr int kWaveRefreshes = 60;
constexpr int kWaveOrdersEach = 5;

double ranked(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : 0;
}

// The wave's server on a copy of the kept day (or one seeded here), with its 150 counsellors.
struct WaveRoom {
    QTemporaryDir dir;
    std::unique_ptr<BenchServer> server;
    QStringList accounts;
    QStringList orders;   // orders of the day the counsellors may change
    QString day, nextDay;

    WaveRoom() {
        const QString file = dir.filePath(QStringLiteral("wave.db"));
        if (const QString kept = qEnvironmentVariable("VELMOR_BENCH_DB_SCALE80"); !kept.isEmpty()) {
            Db source;
            source.open(kept);
            source.run(QStringLiteral("VACUUM INTO ?"), {file});
        }
        server = std::make_unique<BenchServer>(kWaveScale, file);
        if (!server->started())
            return;
        Db db;
        db.open(file);
        db.exec(QStringLiteral("CREATE TEMP TABLE counsellor AS SELECT * FROM users WHERE user_id = 'counsel10'"));
        for (int i = 1; i <= kWaveDesks; ++i) {
            accounts.append(QStringLiteral("wave%1").arg(i, 3, 10, QLatin1Char('0')));
            db.run(QStringLiteral("UPDATE temp.counsellor SET user_id = ?"), {accounts.last()});
            db.exec(QStringLiteral("INSERT OR IGNORE INTO users SELECT * FROM temp.counsellor"));
        }
        const QDate business = businessDayOf(koreaNow(db));
        day = business.toString(QStringLiteral("yyyyMMdd"));
        nextDay = business.addDays(1).toString(QStringLiteral("yyyyMMdd"));
        const QStringList user = db.query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users WHERE "
                                                         "user_id = 'counsel10'"))
                                     .value(0);
        const AccessScope::Condition scope = orderScopeCondition(
            AccessScope(db, ServerSession{QStringLiteral("counsel10"), user.value(0), user.value(1), user.value(2),
                                          user.value(3)}),
            QStringLiteral("o"));
        for (const QStringList& row : db.query(QStringLiteral("SELECT o.order_no FROM orders o WHERE ") + scope.sql +
                                                   QStringLiteral(" ORDER BY o.order_no DESC LIMIT 750"),
                                               scope.params))
            orders.append(row.value(0));
    }
};

void BM_DeskWave(benchmark::State& state) {
    state.SetLabel("150 accounts of one call centre, a process each, a 20k day");
    WaveRoom room;
    if (!room.server || !room.server->started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    BenchServer& server = *room.server;
    std::vector<double> refresh, saves, firstSearches, starts, loads;
    qint64 dayReplyBytes = 0;
    double serverCpu = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> desks;
        for (int d = 0; d < kWaveDesks; ++d) {
            auto& desk = desks.emplace_back(std::make_unique<QProcess>());
            desk->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            desk->start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_desk"),
                        QStringList{server.host(), QString::number(server.port()), room.accounts.at(d), room.day,
                                    room.nextDay, QString::number(kWaveRefreshes)} +
                            room.orders.mid(d * kWaveOrdersEach % std::max<qsizetype>(room.orders.size(), 1),
                                            kWaveOrdersEach));
        }
        for (auto& desk : desks)
            while (!desk->canReadLine())
                if (!desk->waitForReadyRead(60000)) {
                    state.SkipWithError("a desk did not connect");
                    return;
                }
        for (auto& desk : desks)
            desk->readLine();
        loads.push_back(loadAverage());
        const double cpuAtGo = server.cpuSeconds();
        for (auto& desk : desks)
            desk->write("go\n");
        int failed = 0;
        for (std::size_t d = 0; d < desks.size(); ++d) {
            QProcess& desk = *desks[d];
            if (!desk.waitForFinished(600000) || desk.exitCode() != 0)
                ++failed;
            double start = 0;
            for (const QByteArray& line : desk.readAllStandardOutput().split('\n')) {
                const QList<QByteArray> f = line.split(' ');
                if (f.value(0) == "failed")
                    std::fprintf(stderr, "desk %s: %s\n", qPrintable(room.accounts.at(int(d))), line.constData());
                if (f.size() < 3)
                    continue;
                const double ms = f.at(1).toDouble();
                const QByteArray kind = f.at(0);
                if (kind == "start" || kind == "first_search")
                    start += ms;
                if (kind == "first_search") {
                    firstSearches.push_back(ms);
                    dayReplyBytes = std::max(dayReplyBytes, f.at(2).toLongLong());
                } else if (kind == "search" || kind == "refresh") {
                    refresh.push_back(ms);
                } else if (kind == "save" || kind == "edit_save" || kind == "new_save") {
                    saves.push_back(ms);
                }
            }
            starts.push_back(start);
        }
        loads.push_back(loadAverage());
        serverCpu += server.cpuSeconds() - cpuAtGo;
        if (failed > 0)
            state.SkipWithError("a desk's call failed or was refused");
    }
    const auto report = [&state](const std::string& name, const std::vector<double>& ms) {
        state.counters[name + "_p50_ms"] = ranked(ms, 0.50);
        state.counters[name + "_p99_ms"] = ranked(ms, 0.99);
        state.counters[name + "_max_ms"] = ranked(ms, 1.0);
        state.counters[name + "_over_100ms"] = double(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 100; }));
        state.counters[name + "_over_150ms"] = double(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 150; }));
    };
    report("refresh", refresh);
    report("save", saves);
    state.counters["first_search_p50_ms"] = ranked(firstSearches, 0.50);
    state.counters["first_search_max_ms"] = ranked(firstSearches, 1.0);
    state.counters["start_p50_ms"] = ranked(starts, 0.50);
    state.counters["start_max_ms"] = ranked(starts, 1.0);
    state.counters["refreshes"] = double(refresh.size());
    state.counters["load_at_go"] = loads.empty() ? 0 : loads.front();
    state.counters["load_at_end"] = loads.empty() ? 0 : loads.back();
    state.counters["server_cpu_s"] = serverCpu;
    const std::vector<double> bare = bareWave(50, dayReplyBytes);
    state.counters["day_reply_mb"] = double(dayReplyBytes) / 1e6;
    state.counters["bare_wave_p99_ms"] = ranked(bare, 0.99);
    state.counters["bare_wave_max_ms"] = ranked(bare, 1.0);
    state.counters["worst_over_bare"] =
        std::max(ranked(refresh, 1.0), ranked(saves, 1.0)) / std::max(ranked(bare, 1.0), 1e-6);
}
BENCHMARK(BM_DeskWave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
