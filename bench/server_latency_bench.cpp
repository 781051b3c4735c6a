// The demo server under 50 logged-in clients: while one of them downloads the goods
// (200,000 rows at the largest seed scale), or while ten of them log in again and again, the
// others each send a small request, wait for its answer and pause 10 ms, over and over.
// Reported: their answers' p50, p99 and worst latency meanwhile, and how many answers that was. Every client is a
// thread with a plain blocking socket, so no client waits on another's reading.
// The goods reply once more, alone, read by such a bare client: the server's share of the goods
// step (server_share_ms).
// And fifty desks at work on a server of a 5,000-order day (seed scale 20; scripts/bench keeps
// one seeded in the build folder, of which each run starts a server of its own on a copy; the
// counsellor's board holds a part of the day, reported as board_orders), logged in as fifty
// counsellors of one call centre (and, reported apart, all as one account): first every desk
// loads its board at once from the server nobody has searched since its start (first_wave_*);
// then each refreshes its board (the day's orders at first, then the changes since its last
// reply) and, one call in five, saves a change to one order of the day; reported: the
// searches' and saves' p50, p99 and worst latency, the p99 of the searches after each desk's
// first (refresh_p99_ms: without the whole days fifty desks ask for at once), and how many of
// each the server answered per second. The yardstick: fifty plain sockets taking a whole day's bytes at once.
#include "bare_wave.h"
#include "bench_server.h"
#include "plain_connection.h"

#include "core/link/frame.h"
#include "core/link/request.h"
#include "core/session/login.h"
#include "demo/server/access_scope.h"
#include "demo/server/db.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "orders/board/order_search.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kClients = 50;

QString loginRequest(const QString& userId = QStringLiteral("counsel10")) {
    return ProcCall(QStringLiteral("SP_CSC_0101_V_20140602"))
        .set(u"userId", userId)
        .setSecret(u"password", QStringLiteral("demo1234"))
        .set(u"clientVersion", kClientVersion)
        .set(u"editionCode", QStringLiteral("ZOD"))
        .set(u"loginKind", QStringLiteral("1,"))
        .requestText();
}

QString smallRequest() {
    return ProcCall(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"))
        .set(u"groupCode", QStringLiteral("BK"))
        .set(u"spare2", QString())
        .set(u"spare3", QString())
        .requestText();
}

QString goodsRequest() {
    // The counsellor's own codes matter little: the demo server scopes goods by the session.
    ProcCall call(QStringLiteral("SP_CSC_0104_V_20140113"));
    call.pageSize(2000);
    for (const char16_t* code : {u"hdCode", u"brCode", u"stCode", u"callCenterCode", u"userType"})
        call.set(QStringView(code), QString());
    return call.set(u"userId", QStringLiteral("counsel10")).requestText();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// Logged-in links to the shared server, or none when one could not connect or log in; link i
// logs in as accounts[i], counsel10 when there are none.
std::vector<std::unique_ptr<BenchConnection>> loggedInLinks(BenchServer& server, const QStringList& accounts = {}) {
    std::vector<std::unique_ptr<BenchConnection>> links;
    for (int i = 0; i < kClients; ++i) {
        links.push_back(std::make_unique<BenchConnection>(server.host(), server.port()));
        const QString account = accounts.value(i, QStringLiteral("counsel10"));
        if (!links.back()->ok() || !links.back()->call(loginRequest(account), true))
            return {};
    }
    return links;
}

struct Latencies {
    std::vector<double> ms;
    void report(benchmark::State& state) const {
        state.counters["others_p50_ms"] = percentile(ms, 0.50);
        state.counters["others_p99_ms"] = percentile(ms, 0.99);
        state.counters["others_max_ms"] = percentile(ms, 1.0);
        state.counters["answers"] = double(ms.size());
    }
};

// The links from `firstOther` on send small requests, pausing 10 ms between answers, while
// `busy` runs on the links before them; false when a small request failed.
bool measureOthers(const std::vector<std::unique_ptr<BenchConnection>>& links, std::size_t firstOther,
                   const std::function<bool()>& busy, Latencies& out) {
    std::atomic<bool> running{true};
    std::atomic<int> failures{0};
    std::mutex lock;
    std::vector<std::thread> others;
    for (std::size_t i = firstOther; i < links.size(); ++i) {
        others.emplace_back([&, link = links[i].get()] {
            std::vector<double> mine;
            const QString request = smallRequest();
            while (running) {
                const auto start = Clock::now();
                if (!link->call(request)) {
                    ++failures;
                    return;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            const std::lock_guard<std::mutex> hold(lock);
            out.ms.insert(out.ms.end(), mine.begin(), mine.end());
        });
    }
    // The others are under way before the busy work starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const bool done = busy();
    running = false;
    for (std::thread& t : others)
        t.join();
    return done && failures == 0;
}

// The others' latency while `busy` runs on the first link; false from it skips the benchmark.
void measureOthersAround(benchmark::State& state, const std::function<bool(BenchConnection&)>& busy) {
    static BenchServer server;
    const auto links = server.started() ? loggedInLinks(server) : decltype(loggedInLinks(server)){};
    if (links.empty()) {
        state.SkipWithError("the demo server did not start or a client could not log in");
        return;
    }
    Latencies latencies;
    for (auto _ : state)
        if (!measureOthers(links, 1, [&] { return busy(*links[0]); }, latencies))
            state.SkipWithError("the busy work or a small request failed");
    latencies.report(state);
}

void BM_OthersWhileOneDownloads(benchmark::State& state) {
    int downloadPages = 0;
    measureOthersAround(state, [&](BenchConnection& link) { return link.call(goodsRequest(), false, &downloadPages); });
    state.counters["download_pages"] = downloadPages;
}
BENCHMARK(BM_OthersWhileOneDownloads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The goods reply alone, read by a bare client that only takes the frames off the socket as the
// client's link does (no parsing, no rows kept): the server's share of the start-up download's
// goods step, from the request to the last byte, and to the first page.
void BM_GoodsReplyServerShare(benchmark::State& state) {
    static BenchServer server;
    BenchConnection link(server.host(), server.port());
    if (!server.started() || !link.ok() || !link.call(loginRequest(), true)) {
        state.SkipWithError("the demo server did not start or the client could not log in");
        return;
    }
    int pages = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto begin = Clock::now();
        if (!link.call(goodsRequest(), false, &pages))
            state.SkipWithError("the goods reply did not arrive whole");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    state.counters["server_share_ms"] = percentile(ms, 0.50);
    state.counters["server_share_max_ms"] = percentile(ms, 1.0);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_GoodsReplyServerShare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The yardstick of the one above: the same small requests for as long, with no download running,
// so that what the machine's load alone costs them is seen beside what the download adds.
void BM_OthersWhileNoneDownloads(benchmark::State& state) {
    measureOthersAround(state, [](BenchConnection&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return true;
    });
}
BENCHMARK(BM_OthersWhileNoneDownloads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Ten clients log in again and again (each login one password hash), while the other forty
// keep sending small requests.
void BM_OthersDuringALoginStorm(benchmark::State& state) {
    constexpr std::size_t kStormLinks = 10;
    constexpr int kLoginsEach = 20;
    static BenchServer server;
    const auto links = server.started() ? loggedInLinks(server) : decltype(loggedInLinks(server)){};
    if (links.empty()) {
        state.SkipWithError("the demo server did not start or a client could not log in");
        return;
    }
    Latencies latencies;
    for (auto _ : state) {
        const auto storm = [&] {
            std::atomic<int> failed{0};
            std::vector<std::thread> loggers;
            for (std::size_t i = 0; i < kStormLinks; ++i) {
                loggers.emplace_back([&, link = links[i].get()] {
                    for (int n = 0; n < kLoginsEach; ++n)
                        if (!link->call(loginRequest(), true))
                            ++failed;
                });
            }
            for (std::thread& t : loggers)
                t.join();
            return failed == 0;
        };
        if (!measureOthers(links, kStormLinks, storm, latencies))
            state.SkipWithError("a login or a small request failed");
    }
    latencies.report(state);
}
BENCHMARK(BM_OthersDuringALoginStorm)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The Code of the reply's Return element.
QString readPageCode(const QByteArray& page) {
    const qsizetype at = page.indexOf("<Return Code=\"");
    if (at < 0)
        return QString();
    const qsizetype from = at + 14;
    return QString::fromUtf8(page.mid(from, page.indexOf('"', from) - from));
}

// The Value of the reply's Return element: the board's next change stamp.
QString returnValueOf(const QByteArray& page) {
    const qsizetype ret = page.indexOf("<Return ");
    const qsizetype at = ret < 0 ? -1 : page.indexOf(" Value=\"", ret);
    if (at < 0)
        return QString();
    const qsizetype from = at + 8;
    return QString::fromUtf8(page.mid(from, page.indexOf('"', from) - from));
}

// The board's search of the day for the counsellor; the server takes the scope from the session.
QString boardSearchRequest(const QString& day, const QString& nextDay, const QString& stamp,
                           const QString& userId = QStringLiteral("counsel10")) {
    OrderSearchValues v;
    v.kindList = QStringLiteral("1,2,3,4,");
    v.statusSet = QStringLiteral("1,11,4,2,17,3,13,18,6,19,14,9,5,");
    v.changeStamp = stamp;
    v.startDate = day;
    v.endDate = nextDay;
    v.cardFlag = v.creditFlag = QStringLiteral("N");
    v.userId = userId;
    return orderSearchCall(kSearchProc, v).requestText();
}

QString saveRequest(const QString& orderNo) {
    return ProcCall(QStringLiteral("SP_CSC_0216_MOD_ORDER_VIEW"))
        .set(u"orderNo", orderNo)
        .set(u"viewed", QStringLiteral("Y"))
        .requestText();
}

constexpr int kDeskScale = 20;

// The business day the desks work on, as yyyyMMdd: today's, or yesterday's before 09:00.
std::pair<QString, QString> deskDay(Db& db) {
    QDateTime day = koreaNow(db);
    if (day.time().hour() < 9)
        day = day.addDays(-1);
    return {day.toString(QStringLiteral("yyyyMMdd")), day.addDays(1).toString(QStringLiteral("yyyyMMdd"))};
}

// The orders the counsellor may see, as the server judges them.
AccessScope::Condition counsellorsOrders(Db& db) {
    const QStringList user = db.query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users WHERE "
                                                     "user_id = 'counsel10'"))
                                 .value(0);
    const ServerSession counsellor{QStringLiteral("counsel10"), user.value(0), user.value(1), user.value(2), user.value(3)};
    return orderScopeCondition(AccessScope(db, counsellor), QStringLiteral("o"));
}

// Orders the counsellor may change.
QStringList ordersToSave(Db& db) {
    const AccessScope::Condition scope = counsellorsOrders(db);
    QStringList orders;
    for (const QStringList& row :
         db.query(QStringLiteral("SELECT o.order_no FROM orders o WHERE ") + scope.sql +
                      QStringLiteral(" ORDER BY o.order_no LIMIT 500"),
                  scope.params))
        orders.append(row.value(0));
    return orders;
}

// The yardstick of the fifty desks: one desk alone asks for the whole day, again and again,
// so each figure is what one full search costs the server with nobody else asking. A save
// (not timed) goes before each search, so that no search is answered by an earlier one.
void BM_OneDeskDaySearch(benchmark::State& state) {
    static BenchServer server(kDeskScale);
    BenchConnection link(server.host(), server.port());
    if (!server.started() || !link.ok() || !link.call(loginRequest(), true)) {
        state.SkipWithError("the demo server did not start or the client could not log in");
        return;
    }
    Db db;
    db.open(server.dbPath());
    const auto [from, to] = deskDay(db);
    const QString request = boardSearchRequest(from, to, QString());
    const QStringList orders = ordersToSave(db);
    int pages = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        if (orders.isEmpty() || !link.call(saveRequest(orders.first())))
            state.SkipWithError("the save before the search failed");
        const auto begin = Clock::now();
        if (!link.call(request, false, &pages))
            state.SkipWithError("the search failed");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    state.counters["pages"] = pages;
    state.counters["search_p50_ms"] = percentile(ms, 0.50);
}
BENCHMARK(BM_OneDeskDaySearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The fifty desks' room: a server of its own on a copy of the kept day's database (taken whole,
// as a reader sees it), or on a day seeded here, that nobody has called since its start, and the
// accounts the desks log in as: fifty counsellors of one call centre, as a desk room has them,
// or the one account counsel10 for all.
struct DeskRoom {
    QTemporaryDir dir;
    std::unique_ptr<BenchServer> server;
    QStringList accounts;

    explicit DeskRoom(bool oneAccount) {
        const QString file = dir.filePath(QStringLiteral("desks.db"));
        const QString kept = qEnvironmentVariable("VELMOR_BENCH_DB_SCALE20");
        if (!kept.isEmpty()) {
            Db source;
            source.open(kept);
            source.run(QStringLiteral("VACUUM INTO ?"), {file});
        }
        server = std::make_unique<BenchServer>(kDeskScale, file);
        if (!server->started())
            return;
        Db db;
        db.open(file);
        db.run(QStringLiteral("CREATE TEMP TABLE desk AS SELECT * FROM users WHERE user_id = 'counsel10'"));
        for (int i = 1; i <= kClients; ++i) {
            const QString id = oneAccount ? QStringLiteral("counsel10") : QStringLiteral("desk%1").arg(i, 2, 10, QLatin1Char('0'));
            accounts.append(id);
            if (oneAccount)
                continue;
            db.run(QStringLiteral("UPDATE desk SET user_id = ?"), {id});
            db.run(QStringLiteral("INSERT OR IGNORE INTO users SELECT * FROM desk"));
        }
    }
};

// Arg 0: fifty distinct counsellors of one call centre; 1: fifty desks of the one account.
void BM_FiftyDesks(benchmark::State& state) {
    constexpr int kCallsEach = 60;
    const bool oneAccount = state.range(0) == 1;
    state.SetLabel(oneAccount ? "one account" : "fifty accounts of one call centre");
    DeskRoom room(oneAccount);
    BenchServer& server = *room.server;
    const auto links = server.started() ? loggedInLinks(server, room.accounts) : decltype(loggedInLinks(server)){};
    if (links.empty()) {
        state.SkipWithError("the demo server did not start or a client could not log in");
        return;
    }
    Db db;
    db.open(server.dbPath());
    QDateTime day = koreaNow(db);
    if (day.time().hour() < 9)
        day = day.addDays(-1);
    const auto [from, to] = deskDay(db);
    const AccessScope::Condition scope = counsellorsOrders(db);
    const QStringList orders = ordersToSave(db);
    const double boardOrders =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders o WHERE o.accept_at >= ? AND o.accept_at < ? AND ") +
                      scope.sql,
                  QStringList{day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00"),
                              day.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00")} +
                      scope.params)
            .toDouble();
    Latencies searches;
    Latencies refreshes;   // the searches after a desk's first: what changed since its last
    Latencies fullDays;
    Latencies saves;
    std::atomic<qint64> dayReplyBytes{0};
    double seconds = 0;
    // The first wave: every desk loads its board at once from a server nobody has searched
    // since its start (reported apart). After it each desk has loaded its board once, as desks
    // at work have, and its link's frame buffer has grown to a page of the day.
    std::vector<double> firstLoadMs(links.size(), 0.0);
    {
        std::vector<std::thread> warm;
        std::atomic<int> failed{0};
        for (std::size_t d = 0; d < links.size(); ++d)
            warm.emplace_back([&, d, l = links[d].get()] {
                const auto begin = Clock::now();
                if (!l->call(boardSearchRequest(from, to, QString(), room.accounts.value(int(d)))))
                    ++failed;
                firstLoadMs[d] = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            });
        for (std::thread& t : warm)
            t.join();
        // A save after it, so that no search of the wave is answered by the read of that load.
        if (failed > 0 || orders.isEmpty() || !links.front()->call(saveRequest(orders.first()))) {
            state.SkipWithError("a desk's first board load or the save after it failed");
            return;
        }
    }
    for (auto _ : state) {
        std::mutex lock;
        std::atomic<int> failures{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> desks;
        const auto start = Clock::now();
        for (std::size_t d = 0; d < links.size(); ++d) {
            desks.emplace_back([&, d, link = links[d].get()] {
                std::vector<double> searchMs;
                std::vector<double> fullMs;   // the desk's first search: the whole day
                std::vector<double> refreshMs;
                std::vector<double> saveMs;
                QString stamp;
                for (int n = 0; n < kCallsEach; ++n) {
                    // Every fifth call of a desk is a save, the desks out of step with each other.
                    const bool save = (n + int(d)) % 5 == 4 && !orders.isEmpty();
                    QByteArray first;
                    const auto begin = Clock::now();
                    const QString request =
                        save ? saveRequest(orders.at(int((d * 7 + std::size_t(n)) % std::size_t(orders.size()))))
                             : boardSearchRequest(from, to, stamp, room.accounts.value(int(d)));
                    const bool ok = link->call(request, false, nullptr, &first);
                    if (!ok) {
                        ++failures;
                        return;
                    }
                    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                    (save ? saveMs : searchMs).push_back(ms);
                    if (!save && stamp.isEmpty()) {
                        fullMs.push_back(ms);
                        dayReplyBytes = link->lastReplyBytes();
                    } else if (!save) {
                        refreshMs.push_back(ms);
                    }
                    if (!readPageCode(first).isEmpty() && readPageCode(first) != QLatin1String("1"))
                        ++refused;
                    if (!save)
                        stamp = returnValueOf(first).remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(
                            QLatin1Char(':'));
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                const std::lock_guard<std::mutex> hold(lock);
                searches.ms.insert(searches.ms.end(), searchMs.begin(), searchMs.end());
                fullDays.ms.insert(fullDays.ms.end(), fullMs.begin(), fullMs.end());
                refreshes.ms.insert(refreshes.ms.end(), refreshMs.begin(), refreshMs.end());
                saves.ms.insert(saves.ms.end(), saveMs.begin(), saveMs.end());
            });
        }
        for (std::thread& t : desks)
            t.join();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (failures > 0 || refused > 0)
            state.SkipWithError("a search or a save failed or was refused");
    }
    state.counters["search_p50_ms"] = percentile(searches.ms, 0.50);
    state.counters["search_p99_ms"] = percentile(searches.ms, 0.99);
    state.counters["search_max_ms"] = percentile(searches.ms, 1.0);
    // The same without each desk's first search of the wave, a whole day fifty desks ask for at once.
    state.counters["refresh_p99_ms"] = percentile(refreshes.ms, 0.99);
    state.counters["full_day_p50_ms"] = percentile(fullDays.ms, 0.50);
    state.counters["full_day_max_ms"] = percentile(fullDays.ms, 1.0);
    state.counters["save_p50_ms"] = percentile(saves.ms, 0.50);
    state.counters["save_p99_ms"] = percentile(saves.ms, 0.99);
    state.counters["save_max_ms"] = percentile(saves.ms, 1.0);
    state.counters["searches_per_s"] = double(searches.ms.size()) / std::max(seconds, 1e-3);
    state.counters["saves_per_s"] = double(saves.ms.size()) / std::max(seconds, 1e-3);
    state.counters["board_orders"] = boardOrders;
    // The first wave, against a server nobody had searched since its start: fifty whole days
    // at once with no save between them, the desks' buffers growing as they read.
    state.counters["first_wave_p50_ms"] = percentile(firstLoadMs, 0.50);
    state.counters["first_wave_p99_ms"] = percentile(firstLoadMs, 0.99);
    // The same wave of whole-day replies with no server behind it, in the same run.
    const std::vector<double> bare = bareWave(int(links.size()), dayReplyBytes);
    state.counters["day_reply_mb"] = double(dayReplyBytes) / 1e6;
    state.counters["bare_wave_p99_ms"] = percentile(bare, 0.99);
    state.counters["bare_wave_max_ms"] = percentile(bare, 1.0);
    state.counters["full_day_max_over_bare"] = percentile(fullDays.ms, 1.0) / std::max(percentile(bare, 1.0), 1e-6);
    state.counters["search_p99_over_bare"] = percentile(searches.ms, 0.99) / std::max(percentile(bare, 0.99), 1e-6);
    state.counters["first_wave_p99_over_bare"] = percentile(firstLoadMs, 0.99) / std::max(percentile(bare, 0.99), 1e-6);
}
BENCHMARK(BM_FiftyDesks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Fifty desks as fifty processes (bench_desk), each sending what the program itself sends
// (bench/desk_calls.txt): all start at one instant on a server of their own on a copy of the
// kept day nobody has called since its start, each as one of fifty counsellors of one call
// centre; each then refreshes its board as the program's refresh does (its search with the
// stamp of its last reply, then the status bar's call), 10 ms apart, saving every fifth refresh
// as the program saves: in turn a new order with its goods line and that order opened again and
// saved unchanged, each save timed whole, from its first call to its last. Reported: the
// refreshes' searches (search_*), the refreshes' other calls (refresh_other_*), the saves
// (save_*, and apart edit_save_* and new_save_*), each desk's first search of the day
// (first_search_*, in its start) and its whole start (start_*); the yardstick is fifty plain
// sockets taking a whole day's bytes at once in the same run.
void BM_FiftyDeskProcesses(benchmark::State& state) {
    constexpr int kRefreshes = 60;
    state.SetLabel("fifty accounts of one call centre, a process each");
    DeskRoom room(false);
    BenchServer& server = *room.server;
    if (!server.started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    Db db;
    db.open(server.dbPath());
    const auto [from, to] = deskDay(db);
    std::vector<double> searches, others, saves, editSaves, newSaves, firstSearches, starts;
    qint64 dayReplyBytes = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> desks;
        for (int d = 0; d < kClients; ++d) {
            auto desk = std::make_unique<QProcess>();
            desk->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QStringList args{server.host(), QString::number(server.port()), room.accounts.value(d), from, to,
                             QString::number(kRefreshes)};
            desk->start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_desk"), args);
            desks.push_back(std::move(desk));
        }
        bool ready = true;
        for (auto& desk : desks) {
            while (ready && !desk->canReadLine())
                ready = desk->waitForReadyRead(60000);
            ready = ready && desk->readLine().trimmed() == "ready";
        }
        if (!ready) {
            state.SkipWithError("a desk did not connect");
            return;
        }
        for (auto& desk : desks)
            desk->write("go\n");
        for (auto& desk : desks)
            desk->waitForBytesWritten(1000);
        int failed = 0;
        for (auto& desk : desks) {
            if (!desk->waitForFinished(600000) || desk->exitCode() != 0)
                ++failed;
            double start = 0;
            for (const QByteArray& line : desk->readAllStandardOutput().split('\n')) {
                // Which call failed, and how, goes to the log beside the skip.
                if (line.startsWith("failed"))
                    std::fprintf(stderr, "desk %s: %s\n", qPrintable(room.accounts.value(int(&desk - desks.data()))),
                                 line.constData());
                const QList<QByteArray> f = line.split(' ');
                if (f.size() < 3)
                    continue;
                const double ms = f.at(1).toDouble();
                if (f.at(0) == "start" || f.at(0) == "first_search")
                    start += ms;
                if (f.at(0) == "first_search") {
                    firstSearches.push_back(ms);
                    dayReplyBytes = std::max(dayReplyBytes, f.at(2).toLongLong());
                } else if (f.at(0) == "search") {
                    searches.push_back(ms);
                } else if (f.at(0) == "refresh") {
                    others.push_back(ms);
                } else if (f.at(0) == "edit_save" || f.at(0) == "new_save") {
                    saves.push_back(ms);
                    (f.at(0) == "edit_save" ? editSaves : newSaves).push_back(ms);
                }
            }
            starts.push_back(start);
        }
        if (failed > 0)
            state.SkipWithError("a desk's call failed or was refused");
    }
    const auto report = [&state](const std::string& name, const std::vector<double>& ms) {
        state.counters[name + "_p50_ms"] = percentile(ms, 0.50);
        state.counters[name + "_p99_ms"] = percentile(ms, 0.99);
        state.counters[name + "_max_ms"] = percentile(ms, 1.0);
    };
    report("search", searches);
    report("refresh_other", others);
    report("save", saves);
    report("edit_save", editSaves);
    report("new_save", newSaves);
    state.counters["saves"] = double(saves.size());
    state.counters["first_search_p99_ms"] = percentile(firstSearches, 0.99);
    state.counters["start_p50_ms"] = percentile(starts, 0.50);
    state.counters["start_max_ms"] = percentile(starts, 1.0);
    state.counters["searches"] = double(searches.size());
    const std::vector<double> bare = bareWave(kClients, dayReplyBytes);
    state.counters["day_reply_mb"] = double(dayReplyBytes) / 1e6;
    state.counters["bare_wave_p99_ms"] = percentile(bare, 0.99);
    state.counters["search_p99_over_bare"] = percentile(searches, 0.99) / std::max(percentile(bare, 0.99), 1e-6);
}
BENCHMARK(BM_FiftyDeskProcesses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
