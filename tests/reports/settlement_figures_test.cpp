#include "reports/settlement_figures.h"

#include <gtest/gtest.h>

namespace {

using settle::Grid;

// A reply row of a grid's query read through its schema.
QStringList makeRow(Grid grid, int position, const QStringList& reply) {
    return settle::makeRow(grid, position, WireRow(settle::replySchema(grid), reply));
}

// A reply row of n columns, every column "0" but the ones given.
QStringList reply(int n, std::initializer_list<std::pair<int, QString>> set) {
    QStringList row;
    for (int i = 0; i < n; ++i)
        row << "0";
    for (const auto& [i, v] : set)
        row[i] = v;
    return row;
}

TEST(SettlementFigures, ReplyDatesByLength) {
    const struct {
        const char* in;
        const char* shown;
    } cases[] = {
        {"20140105", "2014-01-05"}, {"201401", "2014-01"}, {"201401051", ""}, {"", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settle::replyDate(c.in), QString::fromUtf8(c.shown)) << c.in;
}

TEST(SettlementFigures, StoreSalesRowSumsCountsAndAmounts) {
    const QStringList row = makeRow(
        Grid::StoreSell, 3, {"20140105", "1", "1000", "2", "2000.4", "3", "3000", "4", "4000", "x"});
    ASSERT_EQ(row.size(), 12);
    EXPECT_EQ(row[0], "3");
    EXPECT_EQ(row[1], "2014-01-05");
    EXPECT_EQ(row[10], "10");      // 1 + 2 + 3 + 4
    // The cells keep the decimals and show whole won; the sum adds the exact amounts.
    ListGridModel model(settle::gridSpec(Grid::StoreSell));
    model.setRecords({model.makeRecord(row)});
    const auto shown = [&](int column) { return model.data(model.index(0, model.column(column))).toString(); };
    EXPECT_EQ(shown(5), "2,000");
    EXPECT_EQ(row[11], "10000.4");
    EXPECT_EQ(shown(11), "10,000");
    // A text that is no number counts as 0.
    const QStringList odd = makeRow(Grid::StoreSell, 1, {"201401", "x", "5", "", "5"});
    EXPECT_EQ(odd[1], "2014-01");
    EXPECT_EQ(odd[10], "0");
    EXPECT_EQ(odd[11], "10");
}

TEST(SettlementFigures, OtherOfBothCashGrids) {
    // Column 17 = 100000; the columns each grid subtracts sum to 90000.
    QStringList branch = reply(18, {{3, "강남지사"}, {4, "20140105"}, {5, "555"}, {17, "100000"}});
    for (int i = 6; i <= 15; ++i)
        branch[i] = "9000";
    const QStringList b = makeRow(Grid::BranchCash, 1, branch);
    ASSERT_EQ(b.size(), 17);
    EXPECT_EQ(b[1], "강남지사");
    EXPECT_EQ(b[2], "2014-01-05");
    EXPECT_EQ(b[3], "555");
    EXPECT_EQ(b[4], "100000");
    EXPECT_EQ(b[16], "10000");

    // The store's loans stand in their own columns; 기타 takes the top-ups, withdrawals and fees
    // out of the total, not the loans, whatever they hold.
    const struct {
        const char *paidOut, *repaid;
    } loans[] = {{"0", "0"}, {"50000", "-20000"}, {"-70000", "-70000"}};
    for (const auto& loan : loans) {
        QStringList store =
            reply(20, {{7, "역삼점"}, {8, "20140105"}, {17, "100000"}, {18, loan.paidOut}, {19, loan.repaid}});
        for (int i = 10; i <= 15; ++i)
            store[i] = "15000";
        const QStringList s = makeRow(Grid::StoreCash, 1, store);
        ASSERT_EQ(s.size(), 17);
        EXPECT_EQ(s[3], "역삼점");
        EXPECT_EQ(s[4], "2014-01-05");
        EXPECT_EQ(s[9], QString(loan.paidOut));
        EXPECT_EQ(s[10], QString(loan.repaid));
        EXPECT_EQ(s[16], "10000") << "loans " << loan.paidOut << " " << loan.repaid;
    }
}

TEST(SettlementFigures, StoreKindFromTheTwoFlags) {
    const struct {
        const char* order;
        const char* delivery;
        const char* kind;
    } cases[] = {{"Y", "Y", "주문+배달"}, {"Y", "N", "주문"}, {"N", "Y", "배달"}, {"N", "", ""}};
    for (const auto& c : cases) {
        const QStringList row = makeRow(Grid::StoreCash, 1, reply(20, {{4, c.order}, {5, c.delivery}}));
        EXPECT_EQ(row[2], QString::fromUtf8(c.kind)) << c.order << c.delivery;
    }
}

TEST(SettlementFigures, OneColumnRowAddsNothingAndCodesStayReadable) {
    for (Grid g : {Grid::StoreSell, Grid::BranchCash, Grid::StoreCash})
        EXPECT_TRUE(makeRow(g, 1, {"20140105"}).isEmpty());
    // The hidden codes are the reply row kept after the declared columns.
    ListGridModel model(settle::gridSpec(Grid::StoreCash));
    const QStringList r = reply(20, {{0, "H01"}, {2, "B01"}, {6, "S0001"}, {8, "20140105"}});
    model.setRecords({model.makeRecord(makeRow(Grid::StoreCash, 1, r), r)});
    const auto at = [&](int column) { return model.data(model.index(0, column)).toString(); };
    EXPECT_EQ(at(model.rawColumn(settle::replySchema(Grid::StoreCash).column(u"hdCode"))), "H01");
    EXPECT_EQ(at(model.rawColumn(settle::replySchema(Grid::StoreCash).column(u"brCode"))), "B01");
    EXPECT_EQ(at(model.rawColumn(settle::replySchema(Grid::StoreCash).column(u"stCode"))), "S0001");
    EXPECT_EQ(at(model.column(settle::dateColumn(Grid::StoreCash))), "2014-01-05");
}

TEST(SettlementFigures, CashFootersSumTheAmountColumnsOnly) {
    const struct {
        Grid grid;
        int first;
        int last;
    } cases[] = {{Grid::BranchCash, 3, 16}, {Grid::StoreCash, 5, 16}};
    for (const auto& c : cases) {
        const ListGridSpec spec = settle::gridSpec(c.grid);
        for (int i = 0; i < spec.columns.size(); ++i)
            EXPECT_EQ(spec.columns[i].footer == ListColumn::Footer::Sum, i >= c.first && i <= c.last) << i;
    }
}

TEST(SettlementFigures, CashFootersAddTheExactAmounts) {
    // Three days of 10,000.5 in every amount column: each row shows 10,001, the footer 30,002
    // (30,001.5 rounded once), never 30,003.
    const struct {
        Grid grid;
        int replyColumns;
        int amountColumn;   // declared column of the closing balance
    } cases[] = {{Grid::BranchCash, 18, 3}, {Grid::StoreCash, 20, 5}};
    for (const auto& c : cases) {
        ListGridModel model(settle::gridSpec(c.grid));
        QList<QStringList> records;
        for (int day = 1; day <= 3; ++day) {
            QStringList r = reply(c.replyColumns, {{8, "2014010" + QString::number(day)}});
            for (int i = 5; i < c.replyColumns; ++i)
                r[i] = "10000.5";
            records.append(model.makeRecord(makeRow(c.grid, day, r), r));
        }
        model.setRecords(records);
        EXPECT_EQ(model.data(model.index(0, model.column(c.amountColumn))).toString(), "10,001");
        EXPECT_EQ(model.footerText(c.amountColumn), "30,002") << int(c.grid);
        EXPECT_EQ(model.footerValue(c.amountColumn), 30002);
    }
}

} // namespace
