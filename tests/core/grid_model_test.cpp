#include "core/grid/grid_model.h"
#include "core/grid/grid_model_export.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

std::unique_ptr<GridModel> sample() {
    auto m = std::make_unique<GridModel>(QList<GridColumn>{GridColumn::text(QStringLiteral("이름")),
                                                           GridColumn::money(QStringLiteral("금액")),
                                                           GridColumn::hidden(QStringLiteral("코드"))});
    m->setRecords({{"다", "1500", "c"}, {"가", "20000", "a"}, {"나", "300", "b"}});
    return m;
}

TEST(GridModel, SortingMovesTheViewNotTheRecords) {
    auto owner = sample();
    GridModel& m = *owner;
    m.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("20,000"));
    EXPECT_EQ(m.data(m.index(2, 0)).toString(), QStringLiteral("나"));
    m.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("가"));
    // Records keep the order they came in, which exports rely on.
    EXPECT_EQ(m.record(0).value(0), QStringLiteral("다"));
    EXPECT_EQ(m.recordOfRow(0), 1);
    EXPECT_EQ(m.rowOfRecord(1), 0);
}

TEST(GridModel, FilterHidesRowsAndKeepsRecords) {
    auto owner = sample();
    GridModel& m = *owner;
    m.setFilter([](const QStringList& r) { return r.value(1).toInt() >= 1000; });
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.recordCount(), 3);
    m.appendRecord({"라", "5000", "d"});
    EXPECT_EQ(m.rowCount(), 3);
    m.setFilter(nullptr);
    EXPECT_EQ(m.rowCount(), 4);
}

TEST(GridModel, ColumnsAreFoundByNameOrCaptionAndValuesChange) {
    auto owner = sample();
    GridModel& m = *owner;
    EXPECT_EQ(m.columnIndex(QStringLiteral("코드")), 2);
    EXPECT_EQ(m.columnIndex(QStringLiteral("없음")), -1);
    m.setValue(2, 4, QStringLiteral("x"));   // beyond the declared columns: ignored
    m.setValue(2, 2, QStringLiteral("z"));
    EXPECT_EQ(m.value(2, 2), QStringLiteral("z"));
    EXPECT_EQ(GridModel::formatValue(m.columns().at(1), QStringLiteral("-1234567")), QStringLiteral("-1,234,567"));
    EXPECT_EQ(GridModel::formatValue(m.columns().at(1), QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(GridModel, ExportSeesRecordsColumnsAndTheViewOrder) {
    auto owner = sample();
    GridModel& m = *owner;
    m.sort(1, Qt::AscendingOrder);
    const GridModelExport source(m, GridViewKind::DBTable, [](int record) { return record != 1; });
    EXPECT_EQ(source.columnCount(), 3);
    EXPECT_EQ(source.column(1).kind, GridValueKind::Number);
    EXPECT_EQ(source.column(1).numberFormat, QStringLiteral("#,##0"));
    EXPECT_EQ(source.column(1).alignment, GridAlignment::Right);
    EXPECT_FALSE(source.column(2).visible);
    EXPECT_EQ(source.cellText(0, 0), QStringLiteral("다"));
    EXPECT_EQ(source.viewRecords(), (std::vector<int>{2, 0, 1}));
    EXPECT_FALSE(source.isRecordSelected(1));
}

} // namespace
