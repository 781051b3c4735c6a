// The loan figures without windows: amounts in hundredths that add up exactly, the cells the
// loan and card-detail grids show, the request texts, and the paging rules of the details.
#include "core/grid/list_search.h"
#include "core/link/envelope.h"
#include "reports/loan_figures.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"

#include <gtest/gtest.h>

namespace {

// Reply rows read through the schema of the grid that shows them.
QStringList requestRow(const QStringList& r) { return loans::requestRow(WireRow(loans::lendableSaleSchema(), r)); }
QStringList approvalRow(const QStringList& r) { return loans::approvalRow(WireRow(loans::approvalSchema(), r)); }
QStringList historyRow(const QStringList& r) { return loans::historyRow(WireRow(loans::loanDaySchema(), r)); }
QStringList loanDetailRow(const QStringList& r) { return loans::loanDetailRow(WireRow(loans::loanDetailSchema(), r)); }

// A procedure of the tests' own without values: only the reading of its pages is under test.
const ProcSchema kNoValues{QStringLiteral("P"), 8, {}, {}, {}};

// A lendable sale as the request search answers it: log number, loan fee and amount.
QStringList saleReply(const QString& logNo, const QString& fee, const QString& loan) {
    // Cells not set below stay "0".
    QStringList r(13, QStringLiteral("0"));
    r[0] = logNo;
    r[1] = QStringLiteral("2014-03-05 12:00:00");
    r[2] = QStringLiteral("17");
    r[4] = QStringLiteral("2");
    r[6] = QStringLiteral("10000");
    r[9] = QStringLiteral("3000001");
    r[10] = fee;
    r[11] = loan;
    return r;
}

// A record carries the raw reply row beside the cells made for the grid. setRecords() replaces
// what was there before, ticks included.
void load(ListGridModel& model, const QList<QStringList>& replies) {
    QList<QStringList> records;
    for (const QStringList& r : replies)
        records.append(model.makeRecord(requestRow(r), r));
    model.setRecords(records);
}

TEST(LoanFigures, DecimalTextsInWholeHundredths) {
    const struct {
        const char* text;
        qint64 hundredths;
    } cases[] = {{"10000.00", 1000000}, {"0.1", 10},  {"0.20", 20},   {"1,234.5", 123450}, {"12.345", 1235},
                 {"-7.25", -725},       {"x", 0},     {"", 0},        {"3", 300},          {".5", 50}};
    // Whole numbers of hundredths keep sums exact. A third decimal is rounded half up: 12.345 is
    // 1234.5 hundredths and becomes 1235. Thousands commas are skipped, and a text that is empty
    // or not a number counts as 0.
    for (const auto& c : cases)
        EXPECT_EQ(loans::hundredthsOf(QString::fromUtf8(c.text)), c.hundredths) << c.text;
    // Halves round away from zero on both sides: 12.50 gives 13 and -12.50 gives -13.
    EXPECT_EQ(loans::wonOf(1250), 13);
    EXPECT_EQ(loans::wonOf(-1250), -13);
    EXPECT_EQ(loans::hundredthsText(1000000, true), QStringLiteral("10,000.00"));
    // The sign must survive although the whole part is 0. The flag decides whether thousands are
    // grouped.
    EXPECT_EQ(loans::hundredthsText(-5, false), QStringLiteral("-0.05"));
}

TEST(LoanFigures, LoanableAmountFollowsEveryTick) {
    ListGridModel model(loans::requestGridSpec());
    load(model, {saleReply("L1", "250.00", "10000.00"), saleReply("L2", "125.00", "5000.00"),
                 saleReply("L3", "0", "0.10"), saleReply("L4", "0", "0.20")});
    model.setChecked(0, true);
    model.setChecked(1, true);
    // Both rows together make 15,000.00; taking the first away must leave the second one's
    // 5,000.00.
    model.setChecked(0, false);
    EXPECT_EQ(loans::loanableHundredths(model), 500000) << "5,000.00 left";
    model.setChecked(1, false);
    // 0.10 and 0.20 in any order sum without a binary remainder.
    const QList<QList<std::pair<int, bool>>> orders = {
        {{2, true}, {3, true}}, {{3, true}, {2, true}}, {{2, true}, {3, true}, {2, false}},
        {{3, true}, {2, true}, {3, false}, {3, true}}};
    // One result for each order above, in hundredths. The third is 10 + 20 - 10 = 20, the fourth
    // 20 + 10 - 20 + 20 = 30.
    const qint64 expected[] = {30, 30, 20, 30};
    for (int i = 0; i < orders.size(); ++i) {
        // The orders share one model, so each starts with no row ticked.
        model.setAllChecked(false);
        for (const auto& [record, on] : orders.at(i))
            model.setChecked(record, on);
        EXPECT_EQ(loans::loanableHundredths(model), expected[i]) << "order " << i;
    }
    model.setAllChecked(true);
    // 1,000,000 + 500,000 + 10 + 20 hundredths.
    EXPECT_EQ(loans::loanableHundredths(model), 1500030) << "all rows";
    model.setAllChecked(false);
    EXPECT_EQ(loans::loanableHundredths(model), 0);
    // Ticked just before the reload, so a tick that carried over to the new row would show up as
    // 200.
    model.setChecked(0, true);
    load(model, {saleReply("L9", "1", "2")});
    EXPECT_EQ(loans::loanableHundredths(model), 0) << "new rows come unticked";
}

TEST(LoanFigures, RequestTextsOfTheTickedRowsInRowOrder) {
    ListGridModel model(loans::requestGridSpec());
    load(model, {saleReply("L1", "12.5", "977"), saleReply("L2", "3", "9,000.456"), saleReply("L3", "7", "930")});
    // Ticked from the bottom up, while the texts below must still start with L1.
    model.setChecked(2, true);
    model.setChecked(0, true);
    const loans::LoanRequestTexts t = loans::loanRequestTexts(model);
    EXPECT_EQ(t.count, 2);
    // Each entry is followed by a comma, the last one included. The three texts run in step, so
    // the n-th fee and amount belong to the n-th log number; L2 is unticked and appears in none of
    // them.
    EXPECT_EQ(t.logNos, QStringLiteral("L1,L3,"));
    EXPECT_EQ(t.fees, QStringLiteral("12.50,7.00,"));
    EXPECT_EQ(t.amounts, QStringLiteral("977.00,930.00,"));
    model.setAllChecked(false);
    EXPECT_EQ(loans::loanRequestTexts(model).count, 0);
    EXPECT_EQ(loans::loanRequestTexts(model).logNos, QString());
}

TEST(LoanFigures, NumberAndServiceKindCells) {
    // A second number of "0" is left out of the text.
    EXPECT_EQ(loans::orderNumberText("17", "0"), QStringLiteral("17"));
    EXPECT_EQ(loans::orderNumberText("17", "2"), QStringLiteral("17-2"));
    const struct {
        const char* code;
        const char* name;
    } kinds[] = {{"3", "퀵서비스"}, {"", "주문대행"}, {"x", "주문대행"}, {"7", ""}, {"0", ""}, {"4", "주문+배달"}};
    // A code that is empty or not a number falls back to one fixed name, whereas a number without
    // a kind, such as 0 or 7, gives an empty cell.
    for (const auto& k : kinds)
        EXPECT_EQ(loans::serviceKindName(QString::fromUtf8(k.code)), QString::fromUtf8(k.name)) << k.code;
    // The approvals grid: time, number, kind, company, approval, then amounts in whole won.
    const QStringList approval = approvalRow({"L1", "t", "5", "1", "", "2014-03-04 10:00:00", "10000.4", "국민",
                                                     "123", "250", "9750", "2014-03-06", "9750", "x", "0"});
    // The cell keeps 10000.4 as it came. Rounding to whole won happens only when the model
    // displays it, which leaves the exact amounts for the footers to add.
    EXPECT_EQ(approval, (QStringList{"2014-03-04 10:00:00", "5-1", "주문대행", "국민", "123", "10000.4", "250",
                                     "9750", "2014-03-06", "9750", "0"}));
    ListGridModel model(loans::approvalGridSpec());
    model.setRecords({model.makeRecord(approval)});
    EXPECT_EQ(model.data(model.index(0, model.column(5))).toString(), QStringLiteral("10,000"));
}

TEST(LoanFigures, ApprovalFootersAddTheExactAmounts) {
    // Three approvals of 10,000.5: 30,001.5 rounded once is 30,002, not three rounded rows (30,003).
    ListGridModel model(loans::approvalGridSpec());
    QList<QStringList> records;
    for (const char* number : {"1", "2", "3"}) {
        const QStringList r{"L", "t", number, "0", "2", "2014-03-04 10:00:00", "10000.5", "국민", "123",
                            "0.5", "10000.5", "2014-03-06", "10000.5", "x", "10000.5"};
        records.append(model.makeRecord(approvalRow(r), r));
    }
    model.setRecords(records);
    // These four columns hold 10000.5 in each row, column 6 holds 0.5.
    for (int column : {5, 7, 9, 10})
        EXPECT_EQ(model.footerText(column), QStringLiteral("30,002")) << column;
    EXPECT_EQ(model.footerText(6), QStringLiteral("2"));   // 1.5 rounded once
}

TEST(LoanFigures, HistoryComputesRepaymentsFromTheLoan) {
    // c4 approved, c5 lent, c6 interest, c7 repaid.
    const QStringList row = historyRow(
        {"2014-03-04", "2014-03-05", "2014-03-06", "", "10000", "9730.5", "20.5", "4000"});
    // 9730.5 is shown as 9731. With the interest of 20.5 it comes to 9751. The last amount leaves
    // the interest out: 9730.5 - 4000 = 5730.5, shown as 5731.
    EXPECT_EQ(row, (QStringList{"2014-03-04", "10000", "2014-03-05", "9731", "9751", "2014-03-06", "4000", "5731",
                                ""}));
    const QStringList detail = loanDetailRow({"L1", "t", "5", "0", "9", "a", "10000", "국민", "123",
                                                     "2014-03-05", "9730", "", "0", "1234.5", "0"});
    EXPECT_EQ(detail.at(1), QStringLiteral("5"));
    EXPECT_EQ(detail.at(2), QString()) << "a kind outside 1 to 4";
    // Unlike the whole won of the approvals grid, this cell keeps two decimals.
    EXPECT_EQ(detail.at(11), QStringLiteral("1,234.50"));
}

TEST(LoanFigures, DetailChecksInTheirOrder) {
    // The day detail's "later wins" over dates, store, rows and the loan detail's "first wins"
    // over rows, store, dates come to the same.
    const QString bad = QStringLiteral("2014-13-01"), good = QStringLiteral("2014-03-01");
    const struct {
        int rows;
        const char* store;
        QString from;
        QString expected;
    } cases[] = {
        {499, "", good, kNoMoreRows},
        {499, "", bad, kNoMoreRows},
        {0, "", bad, QStringLiteral("가맹점이 선택되지 않았습니다.")},
        {500, "1", bad, QStringLiteral("조회일이 잘못되었습니다.")},
        {1000, "1", good, QString()},
    };
    // The row count is looked at first, then the store, then the dates, and the first objection is
    // the one returned. 0, 500 and 1000 rows pass the first check; 499 does not, so it hides the
    // missing store and the bad date.
    for (const auto& c : cases)
        EXPECT_EQ(loans::detailRefusal(c.rows, QString::fromUtf8(c.store), c.from, good), c.expected)
            << c.rows << c.store;
}

TEST(LoanFigures, DetailPagingRestartsOnNewCriteria) {
    loans::DetailPaging paging;
    auto start = paging.begin("S1", "20140301", "20140302", 0);
    // Nothing has been searched yet, so the first call has to restart.
    EXPECT_TRUE(start.restart);
    // Each criterion is followed by the separator, the last one too.
    EXPECT_EQ(paging.LastSearchKey(), "S1" + S + "20140301" + S + "20140302" + S);
    // With the same criteria, paging goes on after the 500 rows already shown.
    start = paging.begin("S1", "20140301", "20140302", 500);
    EXPECT_FALSE(start.restart);
    EXPECT_EQ(start.offset, 500);
    start = paging.begin("S1", "20140301", "20140303", 500);
    EXPECT_TRUE(start.restart) << "the dates changed";
    // The 500 passed in is dropped: keeping it would skip the first rows of the new search.
    EXPECT_EQ(start.offset, 0);
}

TEST(LoanFigures, DetailPagesCollectFailuresAndStopAtAnEmptyPage) {
    const ProcCall call(kNoValues);
    const QString row = QStringLiteral("L1") + S + QStringLiteral("x") + S;
    const QString good = replyPageText("1", {row, row});
    const QString refusedPage = replyPageText("0", {}, QStringLiteral("거절"));
    const QString empty = replyPageText("1", {});

    // An unreadable page and a refused one do not stop the reading, so the two rows of the good
    // page still arrive along with the collected failure.
    loans::DetailPages read = loans::readDetailPages({QStringLiteral("<bad"), refusedPage, good}, call, "none");
    EXPECT_EQ(read.rows.size(), 2);
    EXPECT_FALSE(read.collected.isEmpty());
    EXPECT_NE(read.collected, QStringLiteral("전문 Error입니다. 다시조회하여주십시요.")) << "the later failure wins";

    read = loans::readDetailPages({good, empty, good}, call, "none");
    EXPECT_TRUE(read.noMoreRows);
    EXPECT_EQ(read.rows.size(), 2) << "no page after the empty one is read";

    // "end" has no separators and so too few cells. The row after it on the same page is lost, and
    // 1 + 2 = 3 rows remain.
    read = loans::readDetailPages({replyPageText("1", {row, QStringLiteral("end"), row}), good}, call, "none");
    EXPECT_EQ(read.rows.size(), 3) << "a short row ends its own page only";

    // With no pages at all, the caller's fallback text is returned.
    read = loans::readDetailPages({}, call, "none");
    EXPECT_EQ(read.collected, QStringLiteral("none"));
}

TEST(LoanFigures, GrantPagesMarkSuccess) {
    const ProcCall call(kNoValues);
    // A page that reports success is enough for a grant; it needs no rows.
    loans::GrantReply r = loans::readGrantPages({replyPageText("1", {})}, call, "failed", "ok");
    EXPECT_TRUE(r.granted);
    EXPECT_EQ(r.slot, QStringLiteral("ok"));
    r = loans::readGrantPages({replyPageText("-1", {}, QStringLiteral("거절"))}, call, "failed", "ok");
    EXPECT_FALSE(r.granted);
    // Either the code or the server's text will do, as the exact wording is not fixed here.
    EXPECT_TRUE(r.slot.contains(QStringLiteral("-1")) || r.slot.contains(QStringLiteral("거절"))) << r.slot.toStdString();
    // Without any reply the slot takes the failure text, so silence is not mistaken for a grant.
    r = loans::readGrantPages({}, call, "failed", "ok");
    EXPECT_EQ(r.slot, QStringLiteral("failed"));
}

} // namespace
