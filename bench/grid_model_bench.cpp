// The one grid model at the size of the largest goods list: 200,000 rows of eight columns.
// Sorting a money column the first time (keys parsed) and again (keys kept), sorting a
// text column, merging a downloaded page of 500 rows into the sorted list, changing a
// value in the sorted list, and a filter pass over the sorted list.
#include "core/grid/grid_model.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
