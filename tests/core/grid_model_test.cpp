#include "core/grid/grid_model.h"
#include "core/grid/grid_model_export.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QScopeGuard>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>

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

// Values set in a batch reach views once, as the whole table, when the outer batch ends; a
// change of the sort column still moves its row at once.
TEST(GridModel, ABatchOfChangesReachesViewsOnceAtItsEnd) {
    auto owner = sample();
    GridModel& m = *owner;
    m.sort(1, Qt::AscendingOrder);
    QList<std::pair<QModelIndex, QModelIndex>> changes;
    QObject::connect(&m, &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex& from, const QModelIndex& to) { changes.append({from, to}); });
    {
        const GridModel::ChangeBatch outer(m);
        {
            const GridModel::ChangeBatch inner(m);
            m.setValue(0, 0, QStringLiteral("라"));
        }
        m.setValue(2, 1, QStringLiteral("99999"));   // 나 moves to the end of the sorted view
        EXPECT_TRUE(changes.isEmpty());
        EXPECT_EQ(m.data(m.index(2, 0)).toString(), QStringLiteral("나"));
    }
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().first, m.index(0, 0));
    EXPECT_EQ(changes.first().second, m.index(2, 2));
    {
        const GridModel::ChangeBatch nothing(m);   // a batch without a change says nothing
    }
    EXPECT_EQ(changes.size(), 1);
    m.setValue(1, 0, QStringLiteral("마"));   // outside a batch, one cell
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.last().first, changes.last().second);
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

// What the view must show after any sequence of changes, computed the slow way: the
// records the filter keeps, stable-sorted by the sort column with the numbers parsed in the
// comparison, as the grid has always sorted.
struct ReferenceGrid {
    QList<GridColumn> columns;
    QList<QStringList> records;
    std::function<bool(const QStringList&)> keep;
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;

    std::vector<int> view() const {
        std::vector<int> v;
        for (int i = 0; i < records.size(); ++i)
            if (!keep || keep(records.at(i)))
                v.push_back(i);
        if (sortColumn < 0 || sortColumn >= columns.size())
            return v;
        const bool numeric = columns.at(sortColumn).format != GridColumn::Format::Text;
        // "nan" sorts with the other unreadable numbers, as zero.
        const auto number = [](const QString& v) {
            const double n = v.toDouble();
            return std::isnan(n) ? 0.0 : n;
        };
        const auto less = [&](int a, int b) {
            const QString va = records.at(a).value(sortColumn);
            const QString vb = records.at(b).value(sortColumn);
            return numeric ? number(va) < number(vb) : QString::compare(va, vb) < 0;
        };
        const bool desc = order == Qt::DescendingOrder;
        std::stable_sort(v.begin(), v.end(), [&](int a, int b) { return desc ? less(b, a) : less(a, b); });
        return v;
    }
};

// A sort of thousands of records, as a day's board sorts on every fill: the view holds what the
// comparison gives, equal numbers in record order, whatever the values' spread and signs, in
// both directions, over all records and over a filtered part of them.
TEST(GridModel, AThousandsOfRecordsSortOrdersAsTheComparisonDoes) {
    struct Values {
        const char* what;
        QStringList pool;
    };
    const Values values[] = {
        {"whole numbers with many ties", {"1", "2", "3", "17", "250", "1024", "65536", "70000", "123456"}},
        {"signs, fractions and zero both ways",
         {"-0", "0", "0.0", "-1.5", "2.25", "-7", "0.001", "-0.001", "1e300", "-1e300", "3"}},
        {"what reads as zero among numbers", {"", "nan", "abc", "-0", "5", "-5", " 5", "007"}},
        {"one value for most records", {"5", "5", "5", "5", "5", "5", "5", "5", "1", "9", "-2"}},
        {"large exact numbers", {"123456789012345", "123456789012344", "-123456789012345", "4294967296", "65535"}},
    };
    const std::pair<const char*, std::function<bool(const QStringList&)>> filters[] = {
        {"every record", nullptr},
        {"every third record", [](const QStringList& r) { return r.value(2).toInt() % 3 == 0; }},
    };
    for (const Values& v : values) {
        std::mt19937 rng(7);
        QList<QStringList> records;
        for (int i = 0; i < 6000; ++i)
            records.append({QStringLiteral("n"), v.pool.at(int(rng() % unsigned(v.pool.size()))), QString::number(i)});
        for (const auto& [filterName, keep] : filters) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                GridModel m({GridColumn::text(QStringLiteral("이름")), GridColumn::money(QStringLiteral("금액")),
                             GridColumn::hidden(QStringLiteral("코드"))});
                m.setRecords(records);
                m.setFilter(keep);
                m.sort(1, order);
                const ReferenceGrid ref{m.columns(), records, keep, 1, order};
                std::vector<int> shown;
                for (int row = 0; row < m.rowCount(); ++row)
                    shown.push_back(m.recordOfRow(row));
                EXPECT_EQ(shown, ref.view()) << v.what << ", " << filterName << ", order " << int(order);
            }
        }
    }
}

// The model tester reports through this category; anything it says is a broken promise to views.
QStringList* modelTesterReports = nullptr;
QtMessageHandler otherMessages = nullptr;

void collectModelTesterReports(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (modelTesterReports && context.category && qstrcmp(context.category, "qt.modeltest") == 0) {
        modelTesterReports->append(text);
        return;
    }
    otherMessages(type, context, text);
}

QString cells(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    return QStringLiteral("%1,%2-%3,%4")
        .arg(topLeft.row())
        .arg(topLeft.column())
        .arg(bottomRight.row())
        .arg(bottomRight.column());
}

// Values chosen to collide: numbers that tie ("5", "5.0", " 5"), text that parses as zero
// (and "nan"), empties, strings whose text order differs from their numeric order, and names
// that start alike for four, eight and more characters in an order that is not their length's.
const QStringList kNumbers = {"",    "0",   "5",    "5.0",   " 5",  "-3", "007",
                              "1e3", "300", "1500", "20000", "0.1", "nan"};
const QStringList kNames = {
    "abc", "가", "나", "다", "상품 19", "상품 1234", "상품 12345678", "상품 1234569", "상품 12345678A"};
const QStringList kValues = kNumbers + kNames;

const std::vector<std::pair<const char*, std::function<bool(const QStringList&)>>> kFilters = {
    {"none", nullptr},
    {"amount >= 5", [](const QStringList& r) { return r.value(1).toDouble() >= 5; }},
    {"name not 가", [](const QStringList& r) { return r.value(0) != QStringLiteral("가"); }},
    {"code set", [](const QStringList& r) { return !r.value(2).isEmpty(); }},
};

// Pages from the server, views over them with sorting and filtering, edits and removals,
// in random order: after every step the model must show what a full rebuild would show,
// find every record's row, and have told its views exactly what moved (the persistent
// indexes a view holds for its selection land on the same records).
TEST(GridModel, EveryChangeKeepsTheViewAsARebuildWouldAndTellsViewsWhatMoved) {
    QStringList reports;
    modelTesterReports = &reports;
    otherMessages = qInstallMessageHandler(collectModelTesterReports);
    const auto restore = qScopeGuard([] {
        qInstallMessageHandler(otherMessages);
        modelTesterReports = nullptr;
    });

    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        const auto randomRecord = [&] {
            QStringList r;
            const int width = pick(8) == 0 ? 1 + pick(2) : 3;   // some rows come short
            for (int c = 0; c < width; ++c)
                r.append(kValues.at(pick(int(kValues.size()))));
            return r;
        };
        const auto randomRecords = [&](int n) {
            QList<QStringList> rs;
            for (int i = 0; i < n; ++i)
                rs.append(randomRecord());
            return rs;
        };

        auto owner = sample();
        GridModel& m = *owner;
        ReferenceGrid ref{m.columns(), {}, nullptr};
        for (int i = 0; i < m.recordCount(); ++i)
            ref.records.append(m.record(i));
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
        int resets = 0;
        QStringList changed;
        QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
        // Slots that reselect a record run between the inserts of one page.
        int strayRows = 0;
        const auto roundTrip = [&] {
            for (int row = 0; row < m.rowCount(); ++row)
                strayRows += m.rowOfRecord(m.recordOfRow(row)) != row;
        };
        QObject::connect(&m, &QAbstractItemModel::rowsInserted, roundTrip);
        QObject::connect(&m, &QAbstractItemModel::rowsRemoved, roundTrip);
        QObject::connect(&m, &QAbstractItemModel::rowsMoved, roundTrip);
        QObject::connect(&m, &QAbstractItemModel::dataChanged,
                         [&](const QModelIndex& a, const QModelIndex& b) { changed.append(cells(a, b)); });

        for (int step = 0; step < 250; ++step) {
            std::vector<std::pair<QPersistentModelIndex, int>> held;
            for (int row = 0; row < m.rowCount(); ++row)
                held.emplace_back(QPersistentModelIndex(m.index(row, 0)), m.recordOfRow(row));
            const int rowsBefore = m.rowCount();
            resets = 0;
            changed.clear();
            bool resetAllowed = false;
            int edited = -1;
            int editedColumn = -1;
            bool editedWasShown = false;

            QString what;
            const int op = pick(42);
            if (op < 6) {
                const int column = pick(5) - 1;   // -1 and 3 leave the view unsorted
                const auto order = pick(2) ? Qt::DescendingOrder : Qt::AscendingOrder;
                what = QStringLiteral("sort %1 %2").arg(column).arg(int(order));
                m.sort(column, order);
                ref.sortColumn = column;
                ref.order = order;
                resetAllowed = true;
            } else if (op < 10) {
                const auto& filter = kFilters.at(size_t(pick(int(kFilters.size()))));
                what = QStringLiteral("filter %1").arg(QString::fromUtf8(filter.first));
                m.setFilter(filter.second);
                ref.keep = filter.second;
                resetAllowed = true;
            } else if (op < 20) {
                const QList<QStringList> page = randomRecords(pick(6) == 0 ? 10 + pick(30) : pick(7));
                what = QStringLiteral("append %1 rows").arg(page.size());
                m.appendRecords(page);
                ref.records += page;
                // Only a page that brings more rows than the view shows may reset it.
                resetAllowed = int(ref.view().size()) - rowsBefore > rowsBefore;
            } else if (op < 22) {
                const QStringList record = randomRecord();
                what = QStringLiteral("append one");
                m.appendRecord(record);
                ref.records.append(record);
            } else if (op < 38) {
                edited = pick(int(ref.records.size()) + 2) - 1;   // also one before and one past the records
                editedColumn = pick(3) == 0 ? (ref.sortColumn < 0 ? 1 : ref.sortColumn) : pick(4);
                const QString value = kValues.at(pick(int(kValues.size())));
                what = QStringLiteral("set %1,%2 to '%3'").arg(edited).arg(editedColumn).arg(value);
                editedWasShown = m.rowOfRecord(edited) >= 0;
                m.setValue(edited, editedColumn, value);
                if (edited >= 0 && edited < ref.records.size() && editedColumn < ref.columns.size()) {
                    QStringList& r = ref.records[edited];
                    while (r.size() <= editedColumn)
                        r.append(QString());
                    r[editedColumn] = value;
                }
            } else if (op < 40) {
                const int removed = pick(int(ref.records.size()) + 2) - 1;   // also one before and one past
                what = QStringLiteral("remove %1").arg(removed);
                m.removeRecord(removed);
                if (removed >= 0 && removed < ref.records.size()) {
                    ref.records.removeAt(removed);
                    // The records after it moved up one index.
                    for (auto& h : held)
                        h.second = h.second == removed ? -1 : h.second > removed ? h.second - 1 : h.second;
                }
            } else if (op < 41) {
                what = QStringLiteral("clear");
                m.clear();
                ref.records.clear();
                resetAllowed = true;
            } else {
                const QList<QStringList> records = randomRecords(pick(12));
                what = QStringLiteral("set %1 records").arg(records.size());
                m.setRecords(records);
                ref.records = records;
                resetAllowed = true;
            }
            SCOPED_TRACE(QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(what).toStdString());

            const std::vector<int> view = ref.view();
            ASSERT_EQ(m.recordCount(), ref.records.size());
            for (int i = 0; i < ref.records.size(); ++i)
                ASSERT_EQ(m.record(i).join(QLatin1Char('|')).toStdString(),
                          ref.records.at(i).join(QLatin1Char('|')).toStdString())
                    << "record " << i;
            std::vector<int> shown;
            for (int row = 0; row < m.rowCount(); ++row)
                shown.push_back(m.recordOfRow(row));
            ASSERT_EQ(shown, view);
            EXPECT_EQ(m.recordOfRow(m.rowCount()), -1);
            std::vector<int> rowOf(size_t(ref.records.size()), -1);
            for (size_t row = 0; row < view.size(); ++row)
                rowOf[size_t(view[row])] = int(row);
            for (int i = 0; i < ref.records.size(); ++i)
                ASSERT_EQ(m.rowOfRecord(i), rowOf[size_t(i)]) << "record " << i;
            ASSERT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
            ASSERT_EQ(strayRows, 0);

            if (!resetAllowed)
                EXPECT_EQ(resets, 0);
            if (resets == 0) {
                for (const auto& [index, record] : held) {
                    if (record < 0 || size_t(record) >= rowOf.size() || rowOf[size_t(record)] < 0)
                        EXPECT_FALSE(index.isValid()) << "record " << record << " left the view";
                    else
                        EXPECT_EQ(index.row(), rowOf[size_t(record)]) << "record " << record;
                }
            }
            // A row that stays in the view reports the one cell; a row that comes or goes is
            // an insert or a removal.
            QStringList expected;
            if (editedWasShown && editedColumn < ref.columns.size() && rowOf[size_t(edited)] >= 0) {
                const QModelIndex cell = m.index(rowOf[size_t(edited)], editedColumn);
                expected.append(cells(cell, cell));
            }
            EXPECT_EQ(changed.join(QLatin1Char(' ')).toStdString(),
                      expected.join(QLatin1Char(' ')).toStdString());
        }
    }
}

} // namespace
