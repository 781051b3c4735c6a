// Reply pages of 2,000 rows of 23 columns, from the bytes on the wire to rows of
// columns, as the link and the request helper read them.
#include "core/text/codepage.h"
#include "core/link/frame.h"
#include "core/link/request.h"
#include "demo/server/reply_page.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray wireBytes(int pages, int rowsPerPage) {
    DbRows rows;
    for (int r = 0; r < pages * rowsPerPage; ++r) {
        QStringList row;
        for (int c = 0; c < 23; ++c)
            row.append(c % 3 == 0 ? QStringLiteral("상품%1").arg(r) : QString::number(r * 23 + c));
        rows.append(row);
    }
    QByteArray wire;
    for (const QByteArray& p : buildReplyPages(QStringLiteral("1"), QString(), rows, rowsPerPage))
        wire += BuildFrame("0000", p);
    return wire;
}

void BM_ReplyPagesToRows(benchmark::State& state) {
    const int pages = int(state.range(0));
    const QByteArray wire = wireBytes(pages, 2000);
    // A procedure of the bench's own: only the reading of its pages is measured.
    static const ProcSchema schema{QStringLiteral("SP_BENCH"), 1, {}, {}, {}};
    const ProcCall call(schema);
    for (auto _ : state) {
        FrameReader reader;
        reader.append(wire);
        QStringList texts;
        QByteArray payload;
        while (reader.takeFrame(payload))
            texts.append(cp949::representable(QString::fromUtf8(payload)));
        const ProcResult r = ReadPages(texts, call);
        benchmark::DoNotOptimize(r.rows.size());
    }
    state.SetItemsProcessed(state.iterations() * pages * 2000);
    state.counters["rows_per_s"] = benchmark::Counter(double(pages * 2000), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReplyPagesToRows)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
