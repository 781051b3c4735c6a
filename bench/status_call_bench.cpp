// The status bar's call (every desk sends it with each refresh) on a day of every size the
// benches seed: --scale 20, 80, 200 and 400 (about 5k, 20k, 50k and 100k orders a day, the
// cash ledger growing with them). Its handler runs here on a connection of its own to the
// server's database, as a reader of the server runs it, and its CPU is the calling thread's.
// Reported per scale, medians of kCalls calls after one that warms the connection:
//   all_cpu_ms        a counsellor's whole organisation (the sum of every branch's cash)
//   branch_cpu_ms     one branch
//   store_cpu_ms      a store user's own store
//   yardstick_cpu_ms  the code list's banks on the same connection: a read that costs the same
//                     at every scale, so that the machine's load is seen beside the figures
//   all_over_yardstick  the first beside the last
//   wire_ms           the whole call over the server's link, from sending to the last byte (a
//                     call the same as one answered within the second before, with nothing
//                     written since, is answered from that read)
//   ledger_lines, day_orders   the size of what the answer stands on
// The server is scripts/bench's, seeded once at that scale (VELMOR_SERVER_SCALE<N>), or one
// started here on a temporary database, seeded first.
#include "bench_server.h"

#include "core/link/frame.h"
#include "core/link/request.h"
#include "core/session/login.h"
#include "demo/server/access_scope.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/handler_registry.h"
#include "demo/server/server_clock.h"

#include <QTcpSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kCalls = 20;
const QString kStatusProc = QStringLiteral("SP_CSC_0112_V_20131209");

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

ServerSession sessionOf(Db& db, const QString& userId) {
    const QStringList u =
        db.query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users WHERE user_id = ?"), {userId})
            .value(0);
    return ServerSession{userId, u.value(0), u.value(1), u.value(2), u.value(3)};
}

// The median CPU of one call of the procedure's handler for the user with these values; -1 when
// it failed.
double handlerCpuMs(Db& db, const HandlerRegistry& registry, const QString& proc, const QString& userId,
                    const QStringList& values) {
    ServerSession session = sessionOf(db, userId);
    const AccessScope scope(db, session);
    const ProcHandler& handler = registry.find(proc)->handler;
    std::vector<double> ms;
    for (int i = 0; i <= kCalls; ++i) {
        ProcContext ctx{db, session, values, scope, &procSchema(proc)};
        const double begin = threadCpuSeconds();
        const ProcReply reply = handler(ctx);
        const double spent = (threadCpuSeconds() - begin) * 1000.0;
        if (reply.code != QLatin1String("1"))
            return -1;
        if (i > 0)
            ms.push_back(spent);
    }
    return median(ms);
}

// One blocking link to the server, logged in as the counsellor.
class Link {
public:
    explicit Link(const BenchServer& server) {
        socket_.connectToHost(server.host(), server.port());
        ok_ = socket_.waitForConnected(5000) &&
              call(ProcCall(QStringLiteral("SP_CSC_0101_V_20140602"))
                       .set(u"userId", QStringLiteral("counsel10"))
                       .setSecret(u"password", QStringLiteral("demo1234"))
                       .set(u"clientVersion", kClientVersion)
                       .set(u"editionCode", QStringLiteral("ZOD"))
                       .set(u"loginKind", QStringLiteral("1,"))
                       .requestText(),
                   true);
    }
    bool ok() const { return ok_; }
    // Sends the request and reads every page of its reply.
    bool call(const QString& request, bool login = false) {
        const QByteArray frame = BuildRequestFrame(request, login);
        if (socket_.write(frame) != frame.size())
            return false;
        while (true) {
            QByteArray payload;
            while (reader_.takeFrame(payload)) {
                const QByteArray head = payload.left(400);
                if (head.contains("HasMore=\"N\"") || !head.contains("HasMore"))
                    return true;
            }
            if (!socket_.waitForReadyRead(60000))
                return false;
            reader_.append(socket_.readAll());
            if (reader_.malformed())
                return false;
        }
    }

private:
    QTcpSocket socket_;
    FrameReader reader_;
    bool ok_ = false;
};

QString statusRequest() {
    return ProcCall(kStatusProc)
        .set(u"userLevel", QStringLiteral("10"))
        .set(u"hdCode", QString())
        .set(u"brCode", QString())
        .set(u"stCode", QString())
        .requestText();
}

void BM_StatusCall(benchmark::State& state) {
    const int scale = int(state.range(0));
    // One server a scale for the whole process: a scale asked for again reuses it.
    static std::map<int, std::unique_ptr<BenchServer>> servers;
    std::unique_ptr<BenchServer>& server = servers[scale];
    if (!server)
        server = std::make_unique<BenchServer>(scale);
    if (!server->started()) {
        state.SkipWithError("the demo server did not start");
        return;
    }
    Db db;
    db.openForReading(server->dbPath());
    HandlerRegistry registry;
    registerAllHandlers(registry);
    Link link(*server);
    if (!link.ok()) {
        state.SkipWithError("the counsellor could not log in");
        return;
    }
    const QDateTime now = koreaNow(db);
    const QDate day = businessDayOf(now);
    std::vector<double> wire;
    double all = 0, branch = 0, store = 0, yardstick = 0;
    for (auto _ : state) {
        all = handlerCpuMs(db, registry, kStatusProc, QStringLiteral("counsel10"),
                           {QStringLiteral("10"), QString(), QString(), QString()});
        branch = handlerCpuMs(db, registry, kStatusProc, QStringLiteral("counsel10"),
                              {QStringLiteral("10"), demo_org::kHd1, demo_org::kBrGangnam, QString()});
        store = handlerCpuMs(db, registry, kStatusProc, QStringLiteral("store20"),
                             {QStringLiteral("20"), QString(), QString(), QString()});
        yardstick = handlerCpuMs(db, registry, QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), QStringLiteral("counsel10"),
                                 {QStringLiteral("BK"), QString(), QString(), QString()});
        if (all < 0 || branch < 0 || store < 0 || yardstick < 0)
            state.SkipWithError("a call was refused");
        const QString request = statusRequest();
        for (int i = 0; i <= kCalls; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            if (!link.call(request)) {
                state.SkipWithError("the status call over the link failed");
                break;
            }
            if (i > 0)
                wire.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    state.counters["all_cpu_ms"] = all;
    state.counters["branch_cpu_ms"] = branch;
    state.counters["store_cpu_ms"] = store;
    state.counters["yardstick_cpu_ms"] = yardstick;
    state.counters["all_over_yardstick"] = all / std::max(yardstick, 1e-6);
    state.counters["wire_ms"] = median(wire);
    state.counters["ledger_lines"] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM cash_ledger")).toDouble();
    state.counters["day_orders"] =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE accept_at >= ? AND accept_at < ?"),
                  {QDateTime(day, QTime(9, 0)).toString(kServerStampFormat),
                   QDateTime(day.addDays(1), QTime(9, 0)).toString(kServerStampFormat)})
            .toDouble();
}
BENCHMARK(BM_StatusCall)->Arg(20)->Arg(80)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
