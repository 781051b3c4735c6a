// The start-up download of a counsellor from the demo server seeded at its largest scale
// (1,000 stores, 200,000 goods, 10,000 numbers), over loopback, as a user pays for it: one
// download in a fresh process (scripts/bench runs this program several times and takes the
// medians). Reported:
//   download_ms              the whole download, every step
//   goods_step_ms            the goods step, server included
//   goods_client_cpu_ms      CPU the client's thread spent in the goods step (reading the
//                            socket, parsing, packing rows): its own cost
//   goods_process_cpu_ms     CPU of all the client's threads in the goods step: the above and
//                            the faulting in of the goods tables' memory ahead of the writer
//   goods_peak_bytes_per_row the process's peak resident memory over what it held before the
//                            goods step, per goods row (no memory handed back to the system first)
//   goods_held_bytes_per_row what it still holds after the download, per goods row
// and, in BM_GoodsReplyBare, the same reply read by a reader that only collects the bytes:
//   server_ms                from the request to the reply's last byte: the server's time to
//                            produce the whole reply
//   pugixml_ms               bare pugixml parsing those pages, the floor for the client's cost
//   client_over_pugixml      goods_client_cpu_ms of the download before it over pugixml_ms
//   client_pages_ms          the client's own work on those pages, the socket left out: the
//                            code-page check, the parse in place and the goods writer (on
//                            copies, since the parse writes into its page)
//   client_pages_over_pugixml the same over pugixml_ms
//   code_page_check_ms       the code-page check alone over those pages
//   goods_writer_ms          the goods writer alone in that path (its rows split and packed into
//                            both goods tables: the goods packer's work in the program)
//   goods_writer_least_ms    the same writer over the same pages parsed beforehand, the least of
//                            five passes
#include "bench_server.h"

#include "core/link/frame.h"
#include "core/link/request.h"
#include "core/link/server_link.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/login.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

// A counsellor logged in to the bench server, every map area in use.
struct Client {
    BenchCounsellor counsellor;
    bool ready = counsellor.loggedIn;

    Client() { g_MapAreaUse.fill(QStringLiteral("Y")); }
};

Client& client() {
    static Client c;
    return c;
}

// The client's own cost of the goods step in this process, for the yardstick's ratio.
double g_goodsClientCpuMs = 0;

ProcCall goodsRequest() {
    ProcCall request(QStringLiteral("SP_CSC_0104_V_20140113"));
    request.pageSize(2000).timeout(30000);
    request.set(u"hdCode", g_UserInfo.HdCode)
        .set(u"brCode", g_UserInfo.BrCode)
        .set(u"stCode", g_UserInfo.StCode)
        .set(u"callCenterCode", g_UserInfo.CallCenterCode)
        .set(u"userType", g_UserInfo.UserType)
        .set(u"userId", g_UserInfo.UserId);
    return request;
}

void BM_FullDownload(benchmark::State& state) {
    if (!client().ready) {
        state.SkipWithError("the demo server did not start or the login failed");
        return;
    }
    const QString goodsText = QStringLiteral("상품 정보를 다운받는 중입니다.");
    QElapsedTimer clock;
    qint64 goodsStart = 0;
    qint64 goodsEnd = 0;
    double cpuStart = 0;
    double cpuEnd = 0;
    double processCpuStart = 0;
    double processCpuEnd = 0;
    double rssBeforeGoods = 0;
    DownloadUi ui;
    ui.statusText = [&](const QString& text) {
        if (text == goodsText) {
            rssBeforeGoods = residentBytes();
            cpuStart = threadCpuSeconds();
            processCpuStart = processCpuSeconds();
            goodsStart = clock.nsecsElapsed();
        } else if (goodsStart && !goodsEnd) {
            goodsEnd = clock.nsecsElapsed();
            cpuEnd = threadCpuSeconds();
            processCpuEnd = processCpuSeconds();
        }
    };
    qint64 total = 0;
    for (auto _ : state) {
        clock.start();
        RunDownloadSteps(kFullDownload, ui);
        total = clock.nsecsElapsed();
    }
    state.counters["goods_rows_in_A"] = g_GoodsListA().count();
    state.counters["goods_rows_in_B"] = g_GoodsListB().count();
    state.counters["stores"] = g_StoreList.count();
    state.counters["download_ms"] = double(total) / 1e6;
    state.counters["goods_step_ms"] = double(goodsEnd - goodsStart) / 1e6;
    state.counters["goods_rows_per_s"] = kBenchGoodsRows / (double(goodsEnd - goodsStart) / 1e9);
    g_goodsClientCpuMs = (cpuEnd - cpuStart) * 1000.0;
    state.counters["goods_client_cpu_ms"] = g_goodsClientCpuMs;
    state.counters["goods_process_cpu_ms"] = (processCpuEnd - processCpuStart) * 1000.0;
    state.counters["goods_peak_bytes_per_row"] = (peakResidentBytes() - rssBeforeGoods) / kBenchGoodsRows;
    state.counters["goods_held_bytes_per_row"] = (residentBytes() - rssBeforeGoods) / kBenchGoodsRows;
}
BENCHMARK(BM_FullDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The master-data steps of many rows besides the goods, each run alone over the logged-in link,
// the CPU of this thread (the program's main thread) for the whole step, server waits excluded,
// the least of five passes: surcharge_step_cpu_ms (step 6, the surcharge bands),
// store_step_cpu_ms (step 7, 1,000 stores) and store_tel_step_cpu_ms (step 9, 10,000 numbers).
void BM_MasterStepsCpu(benchmark::State& state) {
    if (!client().ready) {
        state.SkipWithError("the demo server did not start or the login failed");
        return;
    }
    const std::pair<int, const char*> steps[] = {
        {6, "surcharge_step_cpu_ms"}, {7, "store_step_cpu_ms"}, {9, "store_tel_step_cpu_ms"}};
    for (auto _ : state) {
        for (const auto& [step, name] : steps) {
            QString flags(10, QLatin1Char('0'));
            flags[step - 1] = QLatin1Char('1');
            double least = -1;
            for (int pass = 0; pass < 5; ++pass) {
                const double before = threadCpuSeconds();
                RunDownloadSteps(flags, {});
                const double ms = (threadCpuSeconds() - before) * 1000.0;
                least = least < 0 ? ms : std::min(least, ms);
            }
            state.counters[name] = least;
        }
    }
    state.counters["stores"] = g_StoreList.count();
    state.counters["store_numbers"] = g_StoreTelList.count() + g_BranchStoreTelList.count();
}
BENCHMARK(BM_MasterStepsCpu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The goods reply read off the logged-in link by a reader that only collects the bytes.
void BM_GoodsReplyBare(benchmark::State& state) {
    if (!client().ready) {
        state.SkipWithError("the demo server did not start or the login failed");
        return;
    }
    QTcpSocket* socket = dm->TCPClient;
    const QSignalBlocker quiet(socket);
    const QByteArray frame = BuildRequestFrame(goodsRequest().requestText(), false);
    QList<QByteArray> payloads;
    qint64 serverNs = 0;
    qint64 firstPageNs = 0;
    for (auto _ : state) {
        payloads.clear();
        QElapsedTimer clock;
        clock.start();
        socket->write(frame);
        socket->waitForBytesWritten(30000);
        FrameReader reader;
        bool last = false;
        while (!last) {
            QByteArray payload;
            while (!last && reader.takeFrame(payload)) {
                if (payloads.isEmpty())
                    firstPageNs = clock.nsecsElapsed();
                last = payload.left(400).contains("HasMore=\"N\"");
                payloads.append(payload);
            }
            if (last || reader.malformed() || (!socket->bytesAvailable() && !socket->waitForReadyRead(30000)))
                break;
            reader.append(socket->readAll());
        }
        serverNs = clock.nsecsElapsed();
        if (!last)
            state.SkipWithError("the goods reply did not arrive whole");
    }
    QElapsedTimer parse;
    parse.start();
    qsizetype bytes = 0;
    for (const QByteArray& p : payloads) {
        pugi::xml_document doc;
        doc.load_buffer(p.constData(), size_t(p.size()), pugi::parse_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(doc.first_child());
        bytes += p.size();
    }
    state.counters["server_ms"] = double(serverNs) / 1e6;
    state.counters["first_page_ms"] = double(firstPageNs) / 1e6;
    const double pugixmlMs = double(parse.nsecsElapsed()) / 1e6;
    // The code-page check alone over the same bytes (part of the page path below).
    QElapsedTimer check;
    check.start();
    for (const QByteArray& p : payloads)
        benchmark::DoNotOptimize(cp949::utf8Representable(p.constData(), p.size()));
    state.counters["code_page_check_ms"] = double(check.nsecsElapsed()) / 1e6;
    // The client's page path over the same bytes, in the order the link and the writer take them.
    QList<QByteArray> copies = payloads;
    for (QByteArray& c : copies)
        c.detach();
    QElapsedTimer own;
    qint64 writerNs = 0;
    own.start();
    {
        DownloadUi quietUi;
        GoodsPageWriter writer(quietUi);
        for (QByteArray& c : copies) {
            benchmark::DoNotOptimize(cp949::utf8Representable(c.constData(), c.size()));
            pugi::xml_document doc;
            const bool parsed =
                bool(doc.load_buffer_inplace(c.data(), size_t(c.size()), pugi::parse_default, pugi::encoding_utf8));
            const qint64 before = own.nsecsElapsed();
            writer.take(parsed ? &doc : nullptr);
            writerNs += own.nsecsElapsed() - before;
        }
        const double ownMs = double(own.nsecsElapsed()) / 1e6;
        state.counters["client_pages_ms"] = ownMs;
        state.counters["goods_writer_ms"] = double(writerNs) / 1e6;
        writer.finish();
    }
    // The writer alone again over the same pages parsed once, five times: its least time, for a
    // figure of the packing that the machine's other work moves less.
    {
        std::vector<QByteArray> texts(payloads.begin(), payloads.end());
        std::vector<pugi::xml_document> docs(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i].detach();
            docs[i].load_buffer_inplace(texts[i].data(), size_t(texts[i].size()), pugi::parse_default,
                                        pugi::encoding_utf8);
        }
        double least = 0;
        for (int pass = 0; pass < 5; ++pass) {
            DownloadUi quietUi;
            GoodsPageWriter writer(quietUi);
            QElapsedTimer alone;
            alone.start();
            for (const pugi::xml_document& doc : docs)
                writer.take(&doc);
            const double ms = double(alone.nsecsElapsed()) / 1e6;
            least = pass == 0 ? ms : qMin(least, ms);
            writer.finish();
        }
        state.counters["goods_writer_least_ms"] = least;
    }
    state.counters["pugixml_ms"] = pugixmlMs;
    if (g_goodsClientCpuMs > 0)
        state.counters["client_over_pugixml"] = g_goodsClientCpuMs / pugixmlMs;
    state.counters["client_pages_over_pugixml"] = state.counters["client_pages_ms"] / pugixmlMs;
    state.counters["pages"] = double(payloads.size());
    state.counters["reply_mb"] = double(bytes) / 1e6;
}
BENCHMARK(BM_GoodsReplyBare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_GoodsKeyLookup(benchmark::State& state) {
    if (!client().ready || g_GoodsListA().count() == 0) {
        state.SkipWithError("run BM_FullDownload first");
        return;
    }
    const int rows = g_GoodsListA().count();
    int i = 0;
    for (auto _ : state) {
        const QString key = g_GoodsKeysA.at(i);
        benchmark::DoNotOptimize(g_GoodsKeysA.indexOf(key));
        i = (i + 7919) % rows;
    }
}
BENCHMARK(BM_GoodsKeyLookup);

} // namespace
