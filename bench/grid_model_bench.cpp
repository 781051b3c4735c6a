// The one grid model at the size of the largest goods list: 200,000 rows of eight columns.
// Sorting a money column the first time (keys parsed) and again (keys kept), sorting a
// text column, merging a downloaded page of 500 rows into the sorted list, changing a
// value in the sorted list, and a filter pass over the sorted list. The page also goes into
// the sorted list with its grid shown (offscreen), beside a naive view in the same run: a
// plain table view over a bare list model that appends the page at its end. Both views have
// painted once before the page comes, and that first paint is reported apart.
#include "core/grid/grid_model.h"
#include "core/ui/grid_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>
#include <memory>
#include <random>

namespace {

constexpr int kRows = 200000;
constexpr int kPage = 500;
constexpr int kPriceColumn = 3;
constexpr int kStockColumn = 4;
constexpr int kNameColumn = 1;

QList<GridColumn> goodsColumns() {
    GridColumn stock = GridColumn::text(QStringLiteral("재고"));
    stock.format = GridColumn::Format::Integer;
    return {GridColumn::text(QStringLiteral("코드")),
            GridColumn::text(QStringLiteral("상품명")),
            GridColumn::text(QStringLiteral("분류")),
            GridColumn::money(QStringLiteral("단가")),
            stock,
            GridColumn::text(QStringLiteral("단위")),
            GridColumn::hidden(QStringLiteral("매장")),
            GridColumn::hidden(QStringLiteral("사용"))};
}

// Prices in steps of 10 won, so that equal prices (ties) are as common as in the goods lists.
QList<QStringList> goodsRows(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> price(0, 500000);
    std::uniform_int_distribution<int> stock(0, 999);
    std::uniform_int_distribution<int> kind(0, 39);
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int n = int(rng() % 1000000);
        rows.append({QString::number(100000 + n), QStringLiteral("상품 %1").arg(n),
                     QStringLiteral("분류%1").arg(kind(rng)), QString::number(price(rng) * 10),
                     QString::number(stock(rng)), QStringLiteral("EA"), QString::number(i % 1000),
                     QStringLiteral("Y")});
    }
    return rows;
}

const QList<QStringList>& baseRows() {
    static const QList<QStringList> rows = goodsRows(kRows, 1);
    return rows;
}

// A list of its own, so that the model's first append does not copy the shared one.
QList<QStringList> ownCopy(const QList<QStringList>& rows) {
    return QList<QStringList>(rows.begin(), rows.end());
}

// Times `step` on a fresh model of the goods rows in each iteration, sorted by a column when
// one is given; making the model and dropping the one before are left out of the time.
template <class Step> void onFreshModels(benchmark::State& state, int sortColumn, Step step) {
    std::unique_ptr<GridModel> model;
    for (auto _ : state) {
        state.PauseTiming();
        model.reset();
        model = std::make_unique<GridModel>(goodsColumns());
        if (sortColumn >= 0)
            model->sort(sortColumn, Qt::DescendingOrder);
        model->setRecords(ownCopy(baseRows()));
        state.ResumeTiming();
        step(*model);
    }
}

void BM_SortMoneyFirstTime(benchmark::State& state) {
    onFreshModels(state, -1, [](GridModel& model) {
        model.sort(kPriceColumn, Qt::DescendingOrder);
        benchmark::DoNotOptimize(model.recordOfRow(0));
    });
}
BENCHMARK(BM_SortMoneyFirstTime)->Unit(benchmark::kMillisecond);

void BM_SortMoneyAgain(benchmark::State& state) {
    GridModel model(goodsColumns());
    model.setRecords(ownCopy(baseRows()));
    model.sort(kPriceColumn);
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        model.sort(kPriceColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        benchmark::DoNotOptimize(model.recordOfRow(0));
    }
}
BENCHMARK(BM_SortMoneyAgain)->Unit(benchmark::kMillisecond);

void BM_SortTextFirstTime(benchmark::State& state) {
    onFreshModels(state, -1, [](GridModel& model) {
        model.sort(kNameColumn);
        benchmark::DoNotOptimize(model.recordOfRow(0));
    });
}
BENCHMARK(BM_SortTextFirstTime)->Unit(benchmark::kMillisecond);

// Arg 1: the list is sorted by price; arg 0: the list keeps the order rows came in.
void BM_AppendPage(benchmark::State& state) {
    const QList<QStringList> page = goodsRows(kPage, 2);
    onFreshModels(state, state.range(0) != 0 ? kPriceColumn : -1, [&page](GridModel& model) {
        model.appendRecords(page);
        benchmark::DoNotOptimize(model.rowCount());
    });
    state.SetItemsProcessed(state.iterations() * kPage);
}
BENCHMARK(BM_AppendPage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A value changed in a list sorted by price. Arg 1: the price, so the row moves; arg 0: the
// stock, so it stays.
void BM_SetValueInSortedList(benchmark::State& state) {
    const int column = state.range(0) != 0 ? kPriceColumn : kStockColumn;
    GridModel model(goodsColumns());
    model.sort(kPriceColumn);
    model.setRecords(ownCopy(baseRows()));
    std::mt19937 rng(3);
    for (auto _ : state) {
        const int record = int(rng() % kRows);
        model.setValue(record, column, QString::number(int(rng() % 500000) * 10));
        benchmark::DoNotOptimize(model.rowOfRecord(record));
    }
}
BENCHMARK(BM_SetValueInSortedList)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A filter as the goods screens set one: a category and a price floor, on a sorted list.
void BM_FilterPass(benchmark::State& state) {
    GridModel model(goodsColumns());
    model.sort(kPriceColumn, Qt::DescendingOrder);
    model.setRecords(ownCopy(baseRows()));
    int kind = 0;
    for (auto _ : state) {
        const QString wanted = QStringLiteral("분류%1").arg(kind++ % 40);
        model.setFilter([wanted](const QStringList& r) {
            return r.value(2) != wanted && r.value(kPriceColumn).toLongLong() >= 100000;
        });
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FilterPass)->Unit(benchmark::kMillisecond);

// The yardstick: rows kept in a plain list, a page appended below them in one insert. The
// list has room for the page before the time starts, so the yardstick is the view's own
// cost (its insert and its paint) and not the list moving to a larger block.
class NaiveModel : public QAbstractTableModel {
public:
    explicit NaiveModel(QList<QStringList> rows) : rows_(std::move(rows)) { rows_.reserve(rows_.size() + kPage); }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(rows_.at(index.row()).value(index.column())) : QVariant();
    }
    void append(const QList<QStringList>& page) {
        beginInsertRows(QModelIndex(), int(rows_.size()), int(rows_.size() + page.size()) - 1);
        rows_ += page;
        endInsertRows();
    }

private:
    QList<QStringList> rows_;
};

// CPU time of this thread in ms: on a busy machine the wall clock also counts the waits for a core.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double msSince(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// Counts the paints a widget receives.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The figures of one view over a model, each a median over the iterations.
struct PageFigures {
    std::vector<double> firstPaint, model, paint, page, pageCpu;

    // Shows the view and lets it paint for the first time (a fresh view fills its caches then),
    // which is timed apart; then times `append` (the model and the view's answer to its
    // signals) and one paint of the viewport after it, as on a screen where the board has long
    // been painted when a page comes in.
    template <class Append> void measure(QTableView& view, Append append) {
        PaintCount count;
        view.viewport()->installEventFilter(&count);
        QElapsedTimer clock;
        clock.start();
        view.show();
        QApplication::processEvents();
        if (count.paints == 0)
            view.viewport()->repaint();
        // On a display the first frame is the server's to put on the screen; a repaint waits
        // for that before it draws again, which a board painted long ago never does.
        QGuiApplication::sync();
        QApplication::processEvents();
        firstPaint.push_back(msSince(clock));
        view.viewport()->removeEventFilter(&count);

        clock.restart();
        const double cpu = threadCpuMs();
        append();
        model.push_back(msSince(clock));
        QElapsedTimer painted;
        painted.start();
        view.viewport()->repaint();
        paint.push_back(msSince(painted));
        page.push_back(msSince(clock));
        pageCpu.push_back(threadCpuMs() - cpu);
    }

    void report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_ms"] = median(page);
        state.counters[name + "_cpu_ms"] = median(pageCpu);
        state.counters[name + "_model_ms"] = median(model);
        state.counters[name + "_paint_ms"] = median(paint);
        state.counters[name + "_first_paint_ms"] = median(firstPaint);
    }
};

// A page of 500 rows into the 200,000 sorted by price with the grid shown and one paint after
// it (page_ms: page_model_ms for the model and the view's answer, page_paint_ms for the
// paint), and the same page appended to the naive view (naive_ms); both also in CPU time of
// the thread (page_cpu_ms, naive_cpu_ms). Each view's first paint, before the page, apart
// (page_first_paint_ms, naive_first_paint_ms).
void BM_AppendPageWithView(benchmark::State& state) {
    const QList<QStringList> page = goodsRows(kPage, 2);
    PageFigures grid, naive;
    for (auto _ : state) {
        {
            GridModel model(goodsColumns());
            model.sort(kPriceColumn, Qt::DescendingOrder);
            model.setRecords(ownCopy(baseRows()));
            QTableView view;
            setupGridView(&view, &model);
            view.sortByColumn(kPriceColumn, Qt::DescendingOrder);   // the set-up sorts by the first column
            view.resize(1200, 800);
            grid.measure(view, [&] { model.appendRecords(page); });
        }
        {
            NaiveModel model(ownCopy(baseRows()));
            QTableView view;
            view.setModel(&model);
            view.resize(1200, 800);
            naive.measure(view, [&] { model.append(page); });
        }
        state.SetIterationTime(grid.page.back() / 1e3);
    }
    grid.report(state, "page");
    naive.report(state, "naive");
    state.counters["page_over_naive"] = median(grid.page) / std::max(median(naive.page), 1e-6);
}
BENCHMARK(BM_AppendPageWithView)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is named (QT_QPA_PLATFORM=xcb with a DISPLAY paints on X).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
