// The first goods change list after start-up (no stamp: the organisation's whole goods,
// 200,000 rows at the largest seed scale) written into both goods tables that the download
// has just filled with the same goods, so that every row is a lookup and an overwrite. The
// reply is fetched once; an iteration parses its pages and writes every row, as the board
// does once the link hands them over. Reported: the whole load and the time per row.
#include "bench_server.h"

#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/master/goods_changes.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

struct Client {
    BenchCounsellor counsellor;
    QList<QByteArray> pages;
    bool ready = false;

    Client() {
        if (!counsellor.loggedIn)
            return;
        RunDownloadSteps(kFullDownload, {});
        ProcCall call(QStringLiteral("SP_CSC_0218_GET_ST_GOODS_LIST"));
        for (const QString& input : call.schema()->inputs)
            call.set(input, QString());
        const ProcResult reply = RunProc(call.set(u"userId", QStringLiteral("counsel10"))
                                             .pageSize(500)
                                             .timeout(30000)
                                             .rawBytes());
        pages = reply.pageBytes;
        ready = reply.sent && !pages.isEmpty() && g_GoodsListA().count() > 0;
    }
};

Client& client() {
    static Client c;
    return c;
}

void BM_GoodsChangeListFirstLoad(benchmark::State& state) {
    if (!client().ready) {
        state.SkipWithError("the demo server did not start, the login failed or the change list was empty");
        return;
    }
    const int before = g_GoodsListA().count() + g_GoodsListB().count();
    int rows = 0;
    for (auto _ : state) {
        GoodsChangeWriter writer{QString()};
        for (const QByteArray& page : client().pages) {
            pugi::xml_document doc;
            const bool parsed = bool(doc.load_buffer(page.constData(), std::size_t(page.size())));
            writer.take(parsed ? &doc : nullptr);
        }
        writer.finish(true);
        rows = writer.rowsTaken();
    }
    state.counters["rows"] = double(rows);
    state.counters["s_per_row"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                          benchmark::Counter::kInvert);
    state.counters["rows_added"] = double(g_GoodsListA().count() + g_GoodsListB().count() - before);
    state.counters["peak_mb"] = peakResidentBytes() / 1e6;
}

BENCHMARK(BM_GoodsChangeListFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

} // namespace
