// The board's refresh without the wire: the first load of a day's orders (merge of every
// page and the fill of the visible view), and an incremental load of a few changed orders
// into a full board.
#include "demo/server/reply_page.h"
#include "core/settings/startup_settings.h"
#include "orders/board/board_fill_events.h"
#include "orders/board/board_lap_time.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"

#include <benchmark/benchmark.h>

namespace {

const QString kStatuses = QStringLiteral(",1,11,4,2,17,3,13,18,6,19,14,9,5,");

DbRows orders(int count, const QString& goods) {
    DbRows rows;
    for (int i = 0; i < count; ++i) {
        QStringList r(96);
        for (int f = 0; f < 96; ++f)
            r[f] = QStringLiteral("값%1").arg(f);
        r[0] = QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0'));
        r[1] = QString::number(i % 4 + 1);
        r[2] = QString::number(i);
        r[4] = QString::number(i % 3 + 1);
        r[8] = QStringLiteral("0101234%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        r[24] = QStringLiteral("2024-03-10 10:15:30");
        r[77] = goods;
        rows.append(r);
    }
    return rows;
}

// The pages as the link hands them to the board: their bytes as they came in.
QList<QByteArray> pages(const DbRows& rows, const QString& time) {
    return buildReplyPages(QStringLiteral("1"), QString(), rows, 500, time);
}

void load(BoardModel& model, BoardState& state, const QList<QByteArray>& replyPages, BoardFillSteps* steps = nullptr) {
    OrderMerge merge(model, state, QStringLiteral("30"), QStringLiteral("10001"), QStringLiteral("20001"));
    merge.expectPages(int(replyPages.size()));
    for (int i = 0; i < replyPages.size(); ++i)
        merge.func_AcceptInsert(replyPages.at(i), kStatuses, i + 1);
    merge.commit();
    GridFillContext ctx;
    ctx.statusSet = kStatuses;
    ctx.kindList = QStringLiteral("1,2,3,4,");
    proc_OrderGridFill(model, state, ctx, steps);
}

void FirstLoad(benchmark::State& s) {
    const QList<QByteArray> day = pages(orders(int(s.range(0)), QStringLiteral("상품")), QStringLiteral("2024-03-10 12:00:00"));
    for (auto _ : s) {
        BoardModel model;
        BoardState state;
        load(model, state, day);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(FirstLoad)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void IncrementalLoad(benchmark::State& s) {
    const int count = int(s.range(0));
    const QList<QByteArray> day = pages(orders(count, QStringLiteral("상품")), QStringLiteral("2024-03-10 12:00:00"));
    DbRows changed = orders(count, QStringLiteral("바뀐상품")).mid(0, 200);
    int second = 0;
    BoardModel model;
    BoardState state;
    load(model, state, day);
    for (auto _ : s) {
        for (QStringList& r : changed)
            r[77] = QStringLiteral("바뀐상품%1").arg(second);
        load(model, state, pages(changed, QStringLiteral("2024-03-10 12:%1:%2")
                                               .arg(10 + second / 60, 2, 10, QLatin1Char('0'))
                                               .arg(second % 60, 2, 10, QLatin1Char('0'))));
        ++second;
    }
}
BENCHMARK(IncrementalLoad)->Arg(5000)->Unit(benchmark::kMillisecond);

// A refresh in which every order of a full board changed (ten pages of 500 for 5,000): the
// merge, the fill with its events and print list, the recount, the counts line and the
// elapsed times, everything a search does after the reply but the repaint.
void ChangedRefreshWithEvents(benchmark::State& s) {
    const int count = int(s.range(0));
    DbRows rows = orders(count, QStringLiteral("상품"));
    for (QStringList& r : rows)
        r[81] = QStringLiteral("20");   // cook minutes
    StartupSettings settings;
    settings.printAuto.fill(QStringLiteral("Y"));
    settings.alarmUse.fill(QStringLiteral("Y"));
    settings.alarmPopup.fill(QStringLiteral("Y"));
    settings.alarmUseOrder.fill(QStringLiteral("YYYY"));
    settings.alarmPopupOrder.fill(QStringLiteral("YYYY"));
    BoardModel model;
    BoardState state;
    load(model, state, pages(rows, QStringLiteral("2024-03-10 12:00:00")));
    int second = 0;
    for (auto _ : s) {
        s.PauseTiming();
        for (QStringList& r : rows) {
            r[77] = QStringLiteral("바뀐상품%1").arg(second);
            r[92] = QString::number(second + 1);
        }
        const QString stamp = QStringLiteral("2024-03-10 12:%1:%2")
                                  .arg(10 + second / 60, 2, 10, QLatin1Char('0'))
                                  .arg(second % 60, 2, 10, QLatin1Char('0'));
        const QList<QByteArray> reply = pages(rows, stamp);
        ++second;
        s.ResumeTiming();
        BoardFillEvents events(settings, QStringLiteral("desk1"), true, state.soundFlags);
        load(model, state, reply, &events);
        state.counters = recountBoard(model);
        benchmark::DoNotOptimize(countsLineText(state.counters, false));
        proc_lap_time(model, state.previousStamp, QDateTime(QDate(2024, 3, 10), QTime(12, 30)));
        benchmark::DoNotOptimize(events.alerts().size());
    }
}
BENCHMARK(ChangedRefreshWithEvents)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
