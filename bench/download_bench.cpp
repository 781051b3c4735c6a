// The full start-up download of a counsellor from the demo server seeded at its largest
// scale (1,000 stores, 200,000 goods, 10,000 numbers), over loopback: wall time of the
// whole download, goods rows per second of the goods step, and the memory both goods
// tables hold per goods row downloaded.
//
// The demo server is taken from VELMOR_DEMO_SERVER, else from the build tree beside this
// program; seeding the largest scale takes a few seconds before the first iteration. With
// VELMOR_SERVER set, the server already listening there (seeded with --scale 50) is used.
#include "core/session/login.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"
#include "core/link/request.h"
#include "core/link/server_link.h"
#include "core/session/user_info.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int kScale = 50;

QString serverProgram() {
    const QString env = qEnvironmentVariable("VELMOR_DEMO_SERVER");
    if (!env.isEmpty())
        return env;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/server/velmor-demo-server");
}

double residentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE));
}

// One demo server for the whole run, and a counsellor logged in to it.
struct Session {
    QTemporaryDir dir;
    QProcess server;
    bool ready = false;

    Session() {
        if (qEnvironmentVariableIsEmpty("VELMOR_SERVER"))
            startServer();
        setPathGlobals(dir.path());
        g_MessageEnabled = true;
        g_MapAreaUse.fill(QStringLiteral("Y"));
        dm = new Tdm();
        setRequestSender(dm);
        installSocketLogin();
        g_UserInfo.UserId = QStringLiteral("counsel10");
        g_UserInfo.Password = QStringLiteral("demo1234");
        g_UserInfo.LoginState = QStringLiteral("0");
        ready = dm->ConnectServer(0, 5000) && g_UserInfo.LoginState == QLatin1String("1");
    }
    ~Session() {
        delete dm;
        dm = nullptr;
        server.kill();
        server.waitForFinished();
    }

    void startServer() {
        server.setProgram(serverProgram());
        server.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                             dir.filePath(QStringLiteral("bench.db")), QStringLiteral("--scale"),
                             QString::number(kScale)});
        server.start();
        QByteArray out;
        while (server.waitForReadyRead(120000)) {
            out += server.readAllStandardOutput();
            const qsizetype at = out.indexOf("LISTENING ");
            if (at >= 0 && out.indexOf('\n', at) > at) {
                const QByteArray port = out.mid(at + 10, out.indexOf('\n', at) - at - 10).trimmed();
                qputenv("VELMOR_SERVER", QByteArray("127.0.0.1:") + port);
                break;
            }
        }
    }
};

Session& session() {
    static Session s;
    return s;
}

void BM_FullDownload(benchmark::State& state) {
    if (!session().ready) {
        state.SkipWithError("the demo server did not start or the login failed");
        return;
    }
    const QString goodsText = QStringLiteral("상품 정보를 다운받는 중입니다.");
    QElapsedTimer clock;
    qint64 goodsStart = 0;
    qint64 goodsEnd = 0;
    DownloadUi ui;
    qint64 firstPage = 0;
    ui.statusText = [&](const QString& text) {
        if (text == goodsText)
            goodsStart = clock.nsecsElapsed();
        else if (goodsStart && !goodsEnd)
            goodsEnd = clock.nsecsElapsed();
    };
    // The server answers only once it has built the whole reply: its first page marks that.
    dm->OnReplyPage = [&](const QString& curPage, const QString&) {
        if (goodsStart && !goodsEnd && !firstPage && curPage == QLatin1String("1"))
            firstPage = clock.nsecsElapsed();
    };
    double serverSeconds = 0;
    double goodsSeconds = 0;
    double firstRss = -1;
    for (auto _ : state) {
        ClearMasterData();
        malloc_trim(0);
        const double rssBefore = residentBytes();
        goodsStart = goodsEnd = firstPage = 0;
        clock.start();
        RunDownloadSteps(kFullDownload, ui);
        goodsSeconds += double(goodsEnd - goodsStart) / 1e9;
        serverSeconds += double(firstPage - goodsStart) / 1e9;
        // The first download of the process, before the heap holds freed pages of earlier ones.
        if (firstRss < 0) {
            malloc_trim(0);
            firstRss = residentBytes() - rssBefore;
        }
    }
    // The goods reply of the largest scale: every goods row of the seed.
    const double goodsRows = 200000.0;
    state.counters["goods_rows_in_A"] = g_GoodsListA.count();
    state.counters["goods_rows_in_B"] = g_GoodsListB.count();
    state.counters["stores"] = g_StoreList.count();
    state.counters["goods_step_ms"] = goodsSeconds * 1000.0 / double(state.iterations());
    state.counters["goods_server_ms"] = serverSeconds * 1000.0 / double(state.iterations());
    state.counters["goods_rows_per_s"] = goodsRows * double(state.iterations()) / goodsSeconds;
    // Capacity of both tables (arenas, row offsets and the key index once built) per goods row.
    state.counters["goods_table_bytes_per_row"] =
        double(g_GoodsListA.memoryBytes() + g_GoodsListB.memoryBytes()) / goodsRows;
    state.counters["first_download_rss_bytes_per_goods_row"] = firstRss / goodsRows;
    dm->OnReplyPage = nullptr;
}
BENCHMARK(BM_FullDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The goods writer alone, over the goods reply's pages as the link hands them over.
void BM_GoodsWriter(benchmark::State& state) {
    if (!session().ready) {
        state.SkipWithError("the demo server did not start or the login failed");
        return;
    }
    ProcCall request(QStringLiteral("SP_CSC_0104_V_20140113"), 10);
    request.pageSize(2000).timeout(30000).rawPages();
    for (const QString& v : {g_UserInfo.HdCode, g_UserInfo.BrCode, g_UserInfo.StCode, g_UserInfo.CallCenterCode,
                             g_UserInfo.UserType, g_UserInfo.UserId})
        request.add(v);
    const QStringList pages = RunProc(request).pageTexts;
    for (auto _ : state)
        proc_GoodsDownloadParse(pages);
    state.counters["goods_rows_per_s"] =
        benchmark::Counter(200000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GoodsWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_GoodsKeyLookup(benchmark::State& state) {
    if (!session().ready || g_GoodsListA.count() == 0) {
        state.SkipWithError("run BM_FullDownload first");
        return;
    }
    const int rows = g_GoodsListA.count();
    int i = 0;
    for (auto _ : state) {
        const QString key = g_GoodsKeysA.at(i);
        benchmark::DoNotOptimize(g_GoodsKeysA.indexOf(key));
        i = (i + 7919) % rows;
    }
}
BENCHMARK(BM_GoodsKeyLookup);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
