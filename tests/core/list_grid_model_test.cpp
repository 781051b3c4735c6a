// The list grid over the one grid model: footers, checks and exports follow the rows shown.
#include "core/grid/list_grid_export.h"
#include "core/grid/list_grid_model.h"
#include "core/text/codepage.h"
#include "core/text/number_text.h"
#include "core/text/vcl_color.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Declared: name, kind, amount (summed), count (counted), date, telephone; raw: three reply columns.
std::unique_ptr<ListGridModel> sample(bool checkColumn = true) {
    ListGridSpec spec;
    spec.checkColumn = checkColumn;
    spec.columns = {ListColumn::text(QStringLiteral("이름")),
                    ListColumn::text(QStringLiteral("구분")),
                    ListColumn::money(QStringLiteral("금액")).sum(),
                    ListColumn::integer(QStringLiteral("건수")).count(),
                    ListColumn::date(QStringLiteral("일자")),
                    ListColumn::phone(QStringLiteral("전화"))};
    spec.rawColumns = 3;
    // The rule sees the whole record, check column included: place 0 is the check, 1 the name and
    // 2 the kind. Without the check column the amount stands at place 2, and no row is coloured.
    spec.rowColor = [](const QStringList& r) { return r.value(2) == QLatin1String("B") ? qint32(0x0000FF) : kVclNone; };
    auto m = std::make_unique<ListGridModel>(spec);
    QList<QStringList> records;
    const struct {
        const char* name;
        const char* kind;
        int amount;
    } rows[] = {{"가", "A", 1500}, {"나", "B", 20000}, {"다", "A", 300}, {"라", "B", 7}, {"마", "A", 1000000}};
    // makeRecord takes the declared values and the raw ones as separate lists and puts them where
    // the spec wants them, so this code is the same with and without a check column.
    for (const auto& r : rows)
        records.append(m->makeRecord({QString::fromUtf8(r.name), QString::fromLatin1(r.kind),
                                      QString::number(r.amount), QStringLiteral("1"), QStringLiteral("20261214"),
                                      QStringLiteral("01012345678")},
                                     {QStringLiteral("RAWCODE%1").arg(r.amount), QStringLiteral("RAWTEL"),
                                      QStringLiteral("RAWMEMO")}));
    m->setRecords(records);
    return m;
}

void keepKind(ListGridModel& m, const QString& kind) {
    // column() turns a declared position into the model's own, which is one higher when there is a
    // check column. The filter holds copies of both values because it goes on being used after
    // this function has returned.
    const int col = m.column(1);
    m.setFilter([col, kind](const QStringList& r) { return r.value(col) == kind; });
}

TEST(ListGridModel, LayoutPutsCheckDeclaredThenRaw) {
    const struct {
        bool check;
        int first;
        int rawBase;
    } cases[] = {{true, 1, 7}, {false, 0, 6}};
    // The raw columns begin after the optional check column and the six declared ones, so at 1 + 6
    // = 7 or 0 + 6 = 6.
    for (const auto& c : cases) {
        auto m = sample(c.check);
        EXPECT_EQ(m->firstColumn(), c.first);
        EXPECT_EQ(m->rawBase(), c.rawBase);
        EXPECT_EQ(m->columnCount(), c.rawBase + 3);
        EXPECT_EQ(m->value(0, m->rawColumn(0)), QStringLiteral("RAWCODE1500"));
        EXPECT_FALSE(m->columns().at(m->rawColumn(2)).visible);
    }
}

TEST(ListGridModel, FootersSumTheRowsShown) {
    auto m = sample();
    // Kind A leaves 1500 + 300 + 1000000 = 1,001,800 in three rows, and kind B 20000 + 7 = 20,007
    // in two. A kind that matches nothing shows zeros, not empty footers.
    const struct {
        const char* kind;   // "" for no filter
        const char* amount;
        const char* count;
    } cases[] = {{"", "1,021,807", "5건"}, {"A", "1,001,800", "3건"}, {"B", "20,007", "2건"}, {"Z", "0", "0건"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (*c.kind)
            keepKind(*m, QString::fromLatin1(c.kind));
        else
            m->setFilter({});
        // footerText counts declared columns: 2 is the amount although the check column moves it
        // to 3 in the model. A column with neither sum nor count gives an empty text.
        EXPECT_EQ(m->footerText(2), QString::fromUtf8(c.amount));
        EXPECT_EQ(m->footerText(3), QString::fromUtf8(c.count));
        EXPECT_EQ(m->footerText(0), QString());
    }
}

TEST(ListGridModel, MoneyFootersAddExactAmountsAndRoundOnlyTheTotal) {
    // Adding what the cells show would give wrong totals: three cells of 10,001 make 30,003, while
    // the exact sum 30,001.5 rounds to 30,002. Texts that are no number, such as "x" or an empty
    // one, add nothing and are shown as they came.
    const struct {
        std::vector<const char*> amounts;
        const char* cells;    // what each row shows, joined by "|"
        const char* footer;
    } cases[] = {
        {{"10000.5", "10000.5", "10000.5"}, "10,001|10,001|10,001", "30,002"},   // 30,001.5
        {{"0.4", "0.4", "0.4"}, "0|0|0", "1"},                                     // 1.2
        {{"-1280.6", "-0.5"}, "-1,281|-1", "-1,281"},                              // -1,281.1
        {{"0.1", "0.2", "-0.3"}, "0|0|0", "0"},
        {{"1,234.25", "x", ""}, "1,234|x|", "1,234"},
    };
    for (const auto& c : cases) {
        ListGridSpec spec;
        spec.columns = {ListColumn::money(QStringLiteral("금액")).sum()};
        ListGridModel m(spec);
        QList<QStringList> records;
        for (const char* a : c.amounts)
            records.append(m.makeRecord({QString::fromUtf8(a)}));
        m.setRecords(records);
        QStringList cells;
        for (int row = 0; row < m.rowCount(); ++row)
            cells << m.data(m.index(row, 0)).toString();
        EXPECT_EQ(cells.join(QLatin1Char('|')), QString::fromUtf8(c.cells)) << c.footer;
        EXPECT_EQ(m.footerText(0), QString::fromUtf8(c.footer));
    }
}

TEST(ListGridModel, GroupedColumnsGroupTheNumberAsReceived) {
    // Unlike money columns, these do not round: the decimals stay as received, down to the zeros
    // of "-300.00". A text that is not a plain number, or is already grouped, passes unchanged.
    const struct {
        const char* received;
        const char* shown;
    } cases[] = {{"-2000", "-2,000"}, {"-300.00", "-300.00"}, {"1234567.5", "1,234,567.5"}, {"999", "999"},
                 {"없음", "없음"},    {"", ""},               {"1,000", "1,000"},          {"12a", "12a"}};
    ListGridSpec spec;
    spec.columns = {ListColumn::grouped(QStringLiteral("금액"))};
    ListGridModel m(spec);
    QList<QStringList> records;
    for (const auto& c : cases)
        records.append(m.makeRecord({QString::fromUtf8(c.received)}));
    m.setRecords(records);
    for (int row = 0; row < m.rowCount(); ++row) {
        EXPECT_EQ(m.data(m.index(row, 0)).toString(), QString::fromUtf8(cases[row].shown)) << cases[row].received;
        // Grouping is applied for display alone; value() still gives the text as it was received.
        EXPECT_EQ(m.value(row, 0), QString::fromUtf8(cases[row].received));
    }
}

TEST(ExactAmounts, DecimalTextsInUnitsAndBack) {
    // A unit is a ten-thousandth, so "0.1" is 1000 units. Further decimals are rounded with halves
    // going away from zero: -7.00005 would be -70000.5 units and becomes -70001, which is written
    // back as "-7.0001".
    const struct {
        const char* text;
        qint64 units;        // -1 for no number
        const char* plain;   // the text written back
    } cases[] = {{"10000.5", 100005000, "10000.5"}, {"1,234.25", 12342500, "1234.25"}, {"0.1", 1000, "0.1"},
                 {"-7.00005", -70001, "-7.0001"},   {".5", 5000, "0.5"},           {"3", 30000, "3"},
                 {"x", -1, ""},                     {"", -1, ""},                  {"1.2.3", -1, ""}};
    for (const auto& c : cases) {
        const std::optional<qint64> units = exactAmountUnits(QString::fromUtf8(c.text));
        // The marker takes up a real value, so an amount of exactly -1 unit cannot be listed as a
        // case here.
        if (c.units == -1) {
            EXPECT_FALSE(units.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(units.has_value()) << c.text;
        EXPECT_EQ(*units, c.units) << c.text;
        EXPECT_EQ(amountUnitsText(*units), QString::fromUtf8(c.plain)) << c.text;
    }
    // The argument is in units: 5000 is half a won and rounds away from zero on either side, while
    // 4999 falls just short and gives 0.
    EXPECT_EQ(roundedWon(5000), 1);
    EXPECT_EQ(roundedWon(-5000), -1);
    EXPECT_EQ(roundedWon(4999), 0);
}

TEST(ListGridModel, FormatsShowDatesPhonesAndMoney) {
    auto m = sample();
    EXPECT_EQ(m->data(m->index(1, m->column(2))).toString(), QStringLiteral("20,000"));
    EXPECT_EQ(m->data(m->index(0, m->column(4))).toString(), QStringLiteral("2026-12-14"));
    const QString phone = m->data(m->index(0, m->column(5))).toString();
    // The number is stored in full but shown with its middle part hidden, so the last four digits
    // must be there and the "1234" before them must not.
    EXPECT_TRUE(phone.endsWith(QStringLiteral("5678")));
    EXPECT_FALSE(phone.contains(QStringLiteral("1234")));
}

TEST(ListGridModel, RowColourFollowsTheRule) {
    auto m = sample();
    EXPECT_EQ(m->data(m->index(1, 1), Qt::BackgroundRole).toInt(), 0x0000FF);
    // A row for which the rule gives kVclNone yields no value at all, which leaves the background
    // to the view.
    EXPECT_FALSE(m->data(m->index(0, 1), Qt::BackgroundRole).isValid());
}

TEST(ListGridModel, CheckAllChecksOnlyTheRowsShown) {
    auto m = sample();
    keepKind(*m, QStringLiteral("B"));
    m->setAllChecked(true);
    // These are places in the full list of records, not rows on the screen: the two B rows are
    // shown as 0 and 1 but are records 1 and 3.
    EXPECT_EQ(m->checkedRecords(), (QList<int>{1, 3}));
    m->setFilter({});
    EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // Clearing under a filter leaves the hidden rows' checks alone.
    keepKind(*m, QStringLiteral("A"));
    m->setAllChecked(true);
    keepKind(*m, QStringLiteral("B"));
    m->setAllChecked(false);
    // Records 1 and 3 were checked first, then the three A rows, which made five. Clearing under B
    // removes 1 and 3 again, and the hidden A rows still count as checked.
    EXPECT_EQ(m->checkedRecords(), (QList<int>{0, 2, 4}));
    // New records start unchecked.
    m->setRecords({m->makeRecord({QStringLiteral("바")})});
    EXPECT_TRUE(m->checkedRecords().isEmpty());
}

TEST(ListGridModel, CheckColumnIsCheckableByTheView) {
    auto m = sample();
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsUserCheckable);
    // The same call a view makes when the user clicks the check box.
    EXPECT_TRUE(m->setData(m->index(2, 0), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(m->checkedRecords(), (QList<int>{2}));
}

bool fileHolds(const QByteArray& bytes, const QString& text) {
    const QByteArray latin = text.toLatin1();
    QByteArray wide;
    for (QChar ch : text) {
        // Low byte first, as UTF-16 text is stored in the workbook: "R" becomes 52 00. Both forms
        // are searched because a text may be stored with one byte or two per character.
        wide.append(char(ch.unicode() & 0xFF));
        wide.append(char(ch.unicode() >> 8));
    }
    return bytes.contains(latin) || bytes.contains(wide);
}

TEST(ListGridExport, RawAndCheckColumnsNeverReachTheFile) {
    auto m = sample();
    keepKind(*m, QStringLiteral("B"));
    const ListGridExport source(*m);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());

    const QString book = out.filePath(QStringLiteral("list.xls"));
    writeGridWorkbook(book, source, true);
    QFile bookFile(book);
    ASSERT_TRUE(bookFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = bookFile.readAll();
    EXPECT_TRUE(fileHolds(bytes, QStringLiteral("나")));
    // The first three texts begin the raw values of each sample record, so a raw column that
    // slipped into the workbook would be found whichever rows were written.
    for (const char* raw : {"RAWCODE", "RAWTEL", "RAWMEMO", "#check", "#raw"})
        EXPECT_FALSE(fileHolds(bytes, QString::fromLatin1(raw))) << raw;

    const QStringList parts = WriteGridHtml(out.filePath(QStringLiteral("big.xls")), source, QStringLiteral("XLS"), 10);
    ASSERT_EQ(parts.size(), 1);
    QFile html(parts.first());
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // The page is written in code page 949 and has to be decoded before Korean text can be looked
    // for.
    const QString text = cp949::decode(html.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("금액")));
    // The file carries the amount without grouping, where the screen shows "20,000".
    EXPECT_TRUE(text.contains(QStringLiteral("20000")));
    EXPECT_FALSE(text.contains(QStringLiteral("RAW")));
    EXPECT_FALSE(text.contains(QStringLiteral("#raw")));
    EXPECT_FALSE(text.contains(QStringLiteral("#check")));
}

TEST(ListGridExport, WorkbookFollowsTheRowsShown) {
    auto m = sample();
    keepKind(*m, QStringLiteral("A"));
    const ListGridExport source(*m);
    // Maps the rows shown to their records; the exports follow this list, so a filtered row stays
    // out of the file.
    EXPECT_EQ(source.viewRecords(), (std::vector<int>{0, 2, 4}));
    int visible = 0;
    for (int i = 0; i < source.columnCount(); ++i)
        visible += source.column(i).visible ? 1 : 0;
    // The six declared columns; the check column and the three raw ones are there but marked as
    // not visible.
    EXPECT_EQ(visible, 6);
}

} // namespace
