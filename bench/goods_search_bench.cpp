// The order window's goods search over goods tables of 200,000 rows, downloaded once from the
// demo server seeded at its largest scale: one whole search per iteration, as the window runs
// it, with its cancel check (which lets the events run) every 100 rows. Order agency searches
// around the first order-agency store, delivery agency the first delivery-agency store.
// Reported per key: the time of one search (goal: 100 ms or less) and the rows it listed.
#include "bench_server.h"

#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "orders/reception/goods_search.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// A counsellor logged in to the bench server, with the master data downloaded.
struct Client {
    BenchCounsellor counsellor;
    bool ready = false;

    Client() {
        if (!counsellor.loggedIn)
            return;
        RunDownloadSteps(kFullDownload, {});
        ready = g_GoodsListB().count() > 0 && g_StoreListC().count() > 0 && g_StoreListB().count() > 0;
    }
};

Client& client() {
    static Client c;
    return c;
}

const char* const kKeys[] = {"치킨", "김치찌개", "한식/김치", "[오늘]#세트", "면"};

void runSearch(benchmark::State& state, GoodsSearchKind kind) {
    if (!client().ready) {
        state.SkipWithError("the demo server did not start, the login failed or the download was empty");
        return;
    }
    GoodsSearchRequest request;
    request.kind = kind;
    request.keys = parseGoodsSearchKeys(QString::fromUtf8(kKeys[state.range(0)]), QString());
    const TST_NO_LIST origin = kind == GoodsSearchKind::OrderAgency ? g_StoreListC().at(0) : g_StoreListB().at(0);
    request.endX = origin.MapX();
    request.endY = origin.MapY();
    request.deliveryStore = origin.StCode();
    request.deliveryBranch = origin.BrCode();
    const auto letEventsRun = [] {
        QCoreApplication::processEvents();
        return false;
    };
    qsizetype listed = 0;
    for (auto _ : state) {
        QList<GoodsHit> hits;
        runGoodsSearch(request, hits, letEventsRun);
        sortGoodsHits(hits);
        listed = hits.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["goods_rows"] = double(kind == GoodsSearchKind::OrderAgency ? g_GoodsListB().count()
                                                                               : g_GoodsListA().count());
    state.counters["listed"] = double(listed);
    state.SetLabel(kKeys[state.range(0)]);
}

void BM_GoodsSearchOrderAgency(benchmark::State& state) { runSearch(state, GoodsSearchKind::OrderAgency); }
void BM_GoodsSearchDeliveryAgency(benchmark::State& state) { runSearch(state, GoodsSearchKind::DeliveryAgency); }

BENCHMARK(BM_GoodsSearchOrderAgency)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GoodsSearchDeliveryAgency)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
