// The list-window kit's window side: its grid alone in a view, and list panes and pages that
// talk to a replaced link.
#include "core/grid/grid_export.h"
#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/link/request_sender.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/ui/banded_header.h"
#include "core/ui/list_grid.h"
#include "core/ui/list_window.h"
#include "tests/support/acting_user.h"
#include "tests/support/program_home.h"
#include "tests/support/save_dialog_answer.h"
#include "tests/core/xls_reader.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests' own list procedure, declared as the wire schema declares the real ones.
const ProcSchema kListSchema{QStringLiteral("SP_T_LIST"),
                             5,
                             {QStringLiteral("searchText"), QStringLiteral("endDate"), QStringLiteral("kind"),
                              QStringLiteral("searchKind"), QStringLiteral("startDate")},
                             {},
                             {}};

// The check column stands in front of the declared ones, so in the view 0 is the check box, 1 the
// code, 2 the name and 3 the amount, with the raw columns after them. The bare column numbers in
// the tests below rest on this order.
ListGridSpec sampleSpec() {
    ListGridSpec spec;
    spec.checkColumn = true;
    spec.columns = {ListColumn::text(QStringLiteral("코드"), 60), ListColumn::text(QStringLiteral("이름"), 90),
                    ListColumn::money(QStringLiteral("금액"), 80).sum()};
    // Hidden columns that keep the reply row as it came, next to the columns made for display.
    spec.rawColumns = 3;
    return spec;
}

// Six records with the codes 1 to 6 and amounts of 1000 to 6000, 21,000 together. Records count
// from 0, so record 2 has code 3 and amount 3000. Filters and sums in the tests below are worked
// out from these numbers.
QList<QStringList> sampleRecords(const ListGridModel& m) {
    QList<QStringList> out;
    for (int i = 1; i <= 6; ++i)
        out.append(m.makeRecord({QString::number(i), QStringLiteral("이름%1").arg(i), QString::number(i * 1000)},
                                {QString::number(i), QStringLiteral("raw")}));
    return out;
}

// The inner block stands for one run of the program: its view and grid are gone before the second
// pair is built, so the layout can only travel through the INI file.
TEST(ListGridView, ColumnWidthsAndOrderSurviveARestart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Velmor.ini"));
    {
        QTableView view;
        // The object name is part of the key the widths are stored under, so the view of the
        // second run has to carry the same one.
        view.setObjectName(QStringLiteral("grdSample"));
        ListGrid grid(&view, sampleSpec());
        view.setColumnWidth(2, 137);
        // Puts the amount, at position 3, in front of the code at position 1. The columns keep
        // their own numbers; only the visual order changes.
        view.horizontalHeader()->moveSection(3, 1);
        IniFile ini(path);
        grid.saveColumns(ini, QStringLiteral("SAMPLE"));
    }
    QTableView view;
    view.setObjectName(QStringLiteral("grdSample"));
    ListGrid grid(&view, sampleSpec());
    // A fresh grid starts with the width from its spec. Checking 90 first proves that the 137
    // below comes from restoreColumns().
    EXPECT_EQ(view.columnWidth(2), 90);
    const IniFile ini(path);
    grid.restoreColumns(ini, QStringLiteral("SAMPLE"));
    EXPECT_EQ(view.columnWidth(2), 137);
    EXPECT_EQ(view.columnWidth(1), 60);
    EXPECT_EQ(view.horizontalHeader()->visualIndex(3), 1);
    // Raw columns stay hidden whatever the INI says.
    EXPECT_TRUE(view.isColumnHidden(grid.model()->rawColumn(0)));
}

TEST(ListGridView, HeaderCheckBoxChecksOnlyTheRowsShown) {
    QTableView view;
    ListGrid grid(&view, sampleSpec());
    ListGridModel* m = grid.model();
    m->setRecords(sampleRecords(*m));
    // Turns a place among the declared columns into a model column. With the check column in
    // front, 2 becomes 3.
    const int amount = m->column(2);
    m->setFilter([amount](const QStringList& r) { return r.value(amount).toInt() > 3000; });
    ASSERT_TRUE(grid.checkAllBox());
    grid.checkAllBox()->click();
    // Amounts above 3000 belong to records 3, 4 and 5. The result is in record numbers; as rows of
    // the filtered view the same three would be 0, 1 and 2.
    EXPECT_EQ(m->checkedRecords(), (QList<int>{3, 4, 5}));
}

TEST(ListGridView, HeaderCheckBoxFollowsTheRowsCheckedOneByOne) {
    QTableView view;
    ListGrid grid(&view, sampleSpec());
    ListGridModel* m = grid.model();
    QCheckBox* all = grid.checkAllBox();
    ASSERT_TRUE(all);
    EXPECT_FALSE(all->isChecked()) << "an empty grid has nothing checked";
    m->setRecords(sampleRecords(*m));
    // Five of the six rows are checked, which must leave the header box off; the sixth turns it
    // on.
    for (int r = 0; r < 5; ++r)
        m->setChecked(r, true);
    EXPECT_FALSE(all->isChecked());
    m->setChecked(5, true);
    EXPECT_TRUE(all->isChecked());
    m->setChecked(2, false);
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(m->checkedRecords(), (QList<int>{0, 1, 3, 4, 5})) << "the box following a row clears no other row";
    // Only the rows shown count: the unchecked one filtered out leaves every row shown checked.
    const int code = m->column(0);
    // Hides code 3, which is record 2, the one unchecked above. The five rows left are checked, so
    // the header box must come on although no check changed.
    m->setFilter([code](const QStringList& r) { return r.value(code) != QLatin1String("3"); });
    EXPECT_TRUE(all->isChecked());
    m->setRecords(sampleRecords(*m));
    EXPECT_FALSE(all->isChecked()) << "new rows come unchecked";
}

// Opens the same dialog twice. The grid has to save and restore its columns by itself, since no
// list window is there to do it and the test calls neither save nor restore.
TEST(ListGridView, AGridAloneInADialogKeepsItsColumns) {
    ProgramHome home;
    ASSERT_TRUE(home.isValid());
    const IniFile& ini = *home.ini;
    const auto openDialog = [](QDialog& dialog) {
        auto* view = new QTableView(&dialog);
        view->setObjectName(QStringLiteral("grdAlone"));
        (new QVBoxLayout(&dialog))->addWidget(view);
        auto* grid = new ListGrid(view, sampleSpec());
        // Enough for both directions: the width is stored when the first dialog goes away, and it
        // is back as soon as the second one is built, before it is shown.
        grid->keepColumns(QStringLiteral("ALONE"));
        return view;
    };
    {
        QDialog dialog;
        QTableView* view = openDialog(dialog);
        dialog.show();
        view->setColumnWidth(2, 141);
        dialog.reject();
    }
    // Read after the block has destroyed the first dialog, so whatever is saved on closing or on
    // destruction has been written by now. The key is the view's object name with a suffix.
    EXPECT_FALSE(ini.ReadString(QStringLiteral("ALONE"), QStringLiteral("grdAlone_ColWidth"), QString()).isEmpty());
    QDialog again;
    QTableView* view = openDialog(again);
    EXPECT_EQ(view->columnWidth(2), 141);
}

// Sums follow the rows shown: 1000 to 6000 give 21,000, and with amounts up to 2000 what is left
// is 1000 + 2000 = 3,000.
TEST(ListGridView, FootersFollowTheFilter) {
    QWidget host;
    auto* view = new QTableView(&host);
    auto* footer = new QWidget(&host);
    ListGrid grid(view, sampleSpec(), footer);
    ListGridModel* m = grid.model();
    m->setRecords(sampleRecords(*m));
    ASSERT_TRUE(grid.footerLabel(2));
    // A column that is not declared with sum() gets no footer label, so code using these labels
    // must expect null.
    EXPECT_FALSE(grid.footerLabel(0));
    EXPECT_EQ(grid.footerLabel(2)->text(), QStringLiteral("21,000"));
    const int amount = m->column(2);
    m->setFilter([amount](const QStringList& r) { return r.value(amount).toInt() <= 2000; });
    EXPECT_EQ(grid.footerLabel(2)->text(), QStringLiteral("3,000"));
}

// There is no check column here, so column numbers equal the places in this list. The band 매출
// covers columns 1 and 2 and returns on 4, with 완료 in between, which gives both a joined band and
// a separated one; column 0 has no band.
ListGridSpec bandedSpec() {
    ListGridSpec spec;
    spec.columns = {ListColumn::money(QStringLiteral("No"), 40),
                    ListColumn::money(QStringLiteral("전체"), 70).under(QStringLiteral("매출")).sum(),
                    ListColumn::money(QStringLiteral("마트"), 70).under(QStringLiteral("매출")).sum(),
                    ListColumn::rate(QStringLiteral("비율"), 60).under(QStringLiteral("완료")),
                    ListColumn::rate(QStringLiteral("현금"), 60).under(QStringLiteral("매출"))};
    return spec;
}

TEST(ListGridView, BandsSpanTheirNeighboursAndStandAboveTheCaptions) {
    QTableView view;
    view.resize(600, 200);
    ListGrid grid(&view, bandedSpec());
    auto* header = qobject_cast<BandedHeader*>(view.horizontalHeader());
    ASSERT_NE(header, nullptr) << "a grid with bands gets the two-level header";
    view.show();
    // Positions and sizes of the header are read below, so the window has to be on screen and laid
    // out first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_EQ(header->bandOf(0), QString());
    // A run is given as its first and last column. Asking from either column of the band gives the
    // same answer.
    EXPECT_EQ(header->bandRun(1), std::make_pair(1, 2));
    EXPECT_EQ(header->bandRun(2), std::make_pair(1, 2));
    EXPECT_EQ(header->bandRun(3), std::make_pair(3, 3));
    EXPECT_EQ(header->bandRun(4), std::make_pair(4, 4)) << "the same band further on is a band of its own";
    // Asked from the band's second column, the rectangle still starts at column 1 and is as wide
    // as both sections together.
    const QRect sales = header->bandRect(2);
    EXPECT_EQ(sales.left(), header->sectionViewportPosition(1));
    EXPECT_EQ(sales.width(), header->sectionSize(1) + header->sectionSize(2));
    EXPECT_TRUE(header->bandRect(0).isNull());
    const QFontMetrics metrics(header->font());
    EXPECT_GE(header->height(), 2 * metrics.height()) << "room for two levels";

    // A hidden column leaves the band to the ones still shown; a moved column splits it.
    view.setColumnHidden(2, true);
    EXPECT_EQ(header->bandRun(1), std::make_pair(1, 1));
    // Brought back first, so the next step tests the effect of the order alone.
    view.setColumnHidden(2, false);
    // Moves column 4 to the place right after column 2, giving the order 0, 1, 2, 4, 3. The run
    // from 1 then ends at 4, which is the column's own number; its visual position is 3.
    header->moveSection(header->visualIndex(4), header->visualIndex(2) + 1);
    EXPECT_EQ(header->bandRun(1), std::make_pair(1, 4));

    // A grid without bands keeps the plain header.
    QTableView plain;
    ListGrid plainGrid(&plain, sampleSpec());
    EXPECT_EQ(qobject_cast<BandedHeader*>(plain.horizontalHeader()), nullptr);
}

// Exports one record and reads the file back, to check that bands, captions, numbers and formats
// arrive in the workbook and not just on the screen.
TEST(ListGridView, ABandedGridWritesItsBandsAboveTheCaptions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("통계.xls"));
    // Answers the save dialog that exportXls() opens; without it the export would wait for a user.
    const SaveDialogAnswer save(file);
    QTableView view;
    ListGrid grid(&view, bandedSpec());
    grid.model()->setRecords({{QStringLiteral("0"), QStringLiteral("12345"), QStringLiteral("0"),
                               QStringLiteral("33.333333333333336"), QStringLiteral("12.5")}});
    // The view rounds the rate to 33.3 and groups the amount as 12,345. The file must hold the
    // unrounded numbers, which is why the record carries more digits than are shown.
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 3)).toString(), QStringLiteral("33.3"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), QStringLiteral("12,345"));
    ASSERT_TRUE(grid.exportXls(QStringLiteral("통계.xls"), GridViewKind::Table));

    const QJsonObject book = readXlsWorkbook(file, true);
    ASSERT_EQ(readFaults(book), QString());
    const QJsonObject sheet = book[QStringLiteral("sheets")][0].toObject();
    const QJsonArray rows = sheet[QStringLiteral("cells")].toArray();
    // A cell is itself an array with its value in second place, hence the last at(1). Rows count
    // from 0, the two header rows included.
    const auto cell = [&rows](int r, int c) { return rows.at(r).toArray().at(c).toArray().at(1).toVariant(); };
    ASSERT_EQ(rows.size(), 3) << "two header rows and the record";
    // The name of a band stands over its first column and the next cell of the same run stays
    // empty. A column without a band has its own caption up here and nothing in the row below.
    const QStringList bands = {QStringLiteral("No"), QStringLiteral("매출"), QString(), QStringLiteral("완료"),
                               QStringLiteral("매출")};
    const QStringList captions = {QString(), QStringLiteral("전체"), QStringLiteral("마트"), QStringLiteral("비율"),
                                  QStringLiteral("현금")};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(cell(0, c).toString(), bands.at(c)) << c;
        EXPECT_EQ(cell(1, c).toString(), captions.at(c)) << c;
    }
    // Read as a number: the export must not write the grouped text the grid shows.
    EXPECT_EQ(cell(2, 1).toDouble(), 12345.0);
    EXPECT_NEAR(cell(2, 3).toDouble(), 100.0 / 3.0, 1e-9) << "the rate keeps its digits, shown with one decimal";
    const QJsonArray styles = sheet[QStringLiteral("styles")].toArray();
    // Row 2 is the record and column 3 the rate. The format shows one decimal, so the cell looks
    // like the grid while keeping its full value.
    EXPECT_EQ(styles.at(2).toArray().at(3).toArray().at(1).toString(), QStringLiteral("#,##0.0"));
}

// Enter and a left double click report the record, while a single click merely makes it current
// and a right double click does nothing. Four inputs therefore leave two signals.
TEST(ListGridView, DoubleClickAndEnterActOnTheRow) {
    QTableView view;
    view.resize(400, 300);
    ListGrid grid(&view, sampleSpec());
    ListGridModel* m = grid.model();
    m->setRecords(sampleRecords(*m));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy acted(&grid, &ListGrid::activated);
    ASSERT_TRUE(grid.selectRecord(2));
    QTest::keyClick(&view, Qt::Key_Return);
    // The rectangle is in coordinates of the viewport, so the mouse events below go to the
    // viewport and not to the view itself.
    const QRect cell = view.visualRect(m->index(4, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.currentRecord(), 4);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view.viewport(), Qt::RightButton, {}, cell.center());
    ASSERT_EQ(acted.size(), 2);
    EXPECT_EQ(acted.at(0).at(0).toInt(), 2);
    EXPECT_EQ(acted.at(1).at(0).toInt(), 4);
}

// The link replaced: rows of (code, name, amount) from a table a test may change, and the
// requests as they went out.
class TableSender : public RequestSender {
public:
    // Answers a request with the current table as one good page that announces no further pages,
    // and keeps the request text for the test. Sending never fails here; failures are the matter
    // of the scripted sender in the search tests.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Mirelo><Service Name=\"Proc\" "
                                     "ID=\"CProc\"><Return Code=\"1\" Message=\"\"/><Data CurPage=\"1\" "
                                     "HasMore=\"N\" TotalPage=\"1\">");
        // Values are put into the attribute as they stand, so test rows must keep to text without
        // quotes, ampersands or angle brackets. A separator follows the last value too.
        for (const QStringList& r : rows)
            xml += QStringLiteral("<List Value=\"") + r.join(S) + S + QStringLiteral("\"/>");
        pages = {xml + QStringLiteral("</Data></Service></Mirelo>")};
        return true;
    }
    // Read afresh for every request, so a test can change the table between two searches to act as
    // a server whose data has changed.
    QList<QStringList> rows;
    QStringList requests;
};

// A pane with dates and search kinds over the tests' own procedure. The input names below must be
// those of kListSchema, and tests that add a value have to extend schema, values and placeholder
// count together.
ListPaneSpec paneSpec(const QString& name) {
    ListPaneSpec spec;
    spec.name = name;
    spec.caption = name;
    spec.criteria.dates = true;
    spec.criteria.searchKinds = {QStringLiteral("이름"), QStringLiteral("전화")};
    spec.call.proc = QStringLiteral("SP_T_LIST");
    spec.call.placeholders = 5;
    // The pane gets a pointer, so the schema must outlive it; this one lives at namespace scope.
    spec.call.schema = &kListSchema;
    spec.call.values = {ListValue::of(ListCriterion::SearchText).input(u"searchText"),
                        ListValue::of(ListCriterion::ToDate).input(u"endDate"),
                        ListValue::fixed(QStringLiteral("Z")).input(u"kind"),
                        ListValue::of(ListCriterion::SearchKind).input(u"searchKind"),
                        ListValue::of(ListCriterion::FromDate).input(u"startDate")};
    // Picks the displayed values out of the reply row in the order of the grid's declared columns.
    // The whole row is kept apart from this in the raw columns.
    spec.readRow = [](const Row& r) { return QStringList{r.value(0), r.value(1), r.value(2)}; };
    spec.grid = sampleSpec();
    // After a reload the selected row is looked up again by its value in this column, since its
    // place in the list may have changed.
    spec.keyColumn = 1;
    return spec;
}

class ListPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        setRequestSender(&sender);
        sender.rows = {{"1", "가", "100"}, {"2", "나", "200"}, {"3", "다", "300"}};
    }
    // The sender is a member of the fixture, so the global pointer is cleared before the fixture
    // is destroyed.
    void TearDown() override { setRequestSender(nullptr); }
    TableSender sender;
    BoxResponder boxes;
};

// Fills the pane's inputs as a user would and compares the one request that goes out after a click
// on the search button.
TEST_F(ListPaneTest, CriteriaGoOutInTheDeclaredOrder) {
    ListPane pane(paneSpec(QStringLiteral("pgList")));
    pane.dtpFrom->setDate(QDate(2026, 12, 1));
    pane.dtpTo->setDate(QDate(2026, 12, 14));
    pane.cboSearchKind->setCurrentIndex(1);
    // The blanks around the text must not reach the server: " 010 " goes out as "010".
    pane.edtSearch->setText(QStringLiteral(" 010 "));
    QTest::mouseClick(pane.btnSearch, Qt::LeftButton);
    ASSERT_EQ(sender.requests.size(), 1);
    // The schema's order, not the screen's: the end date stands second and the start date last.
    // Dates go out as eight digits, and the search kind as its index in the box, here 1.
    const QString value = QStringLiteral("010") + S + QStringLiteral("20261214") + S + QStringLiteral("Z") + S +
                          QStringLiteral("1") + S + QStringLiteral("20261201") + S;
    EXPECT_TRUE(sender.requests.first().contains(QStringLiteral("Value=\"") + value + QStringLiteral("\"")))
        << sender.requests.first().toStdString();
    EXPECT_EQ(pane.model()->rowCount(), 3);
    EXPECT_EQ(pane.lblCount->text(), QStringLiteral("3 건"));
    // The whole reply row stays in the raw columns.
    EXPECT_EQ(pane.model()->value(1, pane.model()->rawColumn(1)), QStringLiteral("나"));
}

TEST_F(ListPaneTest, SearchingAgainReplacesTheRows) {
    ListPane pane(paneSpec(QStringLiteral("pgList")));
    pane.runSearch();
    pane.runSearch();
    // Three and not six: a new search clears the rows of the one before.
    EXPECT_EQ(pane.model()->recordCount(), 3);
}

// The return value of the edit callback tells the pane whether something was saved. True makes it
// search again and go back to the same row; false leaves the list and the server alone.
TEST_F(ListPaneTest, EditorSaveReloadsAndKeepsTheRow) {
    ListPaneSpec spec = paneSpec(QStringLiteral("pgList"));
    int edited = -1;
    bool saves = true;
    // Captures by reference, so the test can see which record was edited and change the answer
    // later. The variables are declared before the pane and so outlive it.
    spec.edit = [&](int record) {
        edited = record;
        // What the editor saved: the list now comes back in another order.
        sender.rows = {{"3", "다", "300"}, {"1", "가", "150"}, {"2", "나", "200"}};
        return saves;
    };
    ListPane pane(spec);
    pane.show();
    pane.runSearch();
    ASSERT_TRUE(pane.grid()->selectRecord(0));
    QTest::keyClick(pane.grdList, Qt::Key_Return);
    EXPECT_EQ(edited, 0);
    // One request for the first search and one for the reload after the save.
    EXPECT_EQ(sender.requests.size(), 2);
    // The row with code 1 was record 0 and has moved to second place. It must still be the current
    // one, now with the saved amount of 150.
    EXPECT_EQ(pane.model()->value(pane.grid()->currentRecord(), pane.model()->column(0)), QStringLiteral("1"));
    EXPECT_EQ(pane.model()->value(pane.grid()->currentRecord(), pane.model()->column(2)), QStringLiteral("150"));
    // An editor closed without a save leaves the list alone.
    saves = false;
    pane.editCurrent();
    EXPECT_EQ(sender.requests.size(), 2);
}

TEST_F(ListPaneTest, PagesFollowTheMenuRights) {
    // Menu positions count from 1, while the characters of the rights string count from 0, hence
    // the minus one below.
    const int position = 5;
    g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
    // Takes away the right for this one position; the others stay granted, so a hidden page can be
    // traced to its menu code.
    g_MenuRights[position - 1] = QLatin1Char('0');
    changeUser({.level = "20"});
    ListWindow window(QStringLiteral("LISTTEST"));
    ListPaneSpec open = paneSpec(QStringLiteral("pgOpen"));
    ListPaneSpec closed = paneSpec(QStringLiteral("pgClosed"));
    closed.menuCode = menuCodeAt(position);
    ListPaneSpec managers = paneSpec(QStringLiteral("pgManagers"));
    // The second way to hide a page, independent of menu codes: level 20 fails the test for 30,
    // and level 30 passes it.
    managers.levelRule = [](const QString& userType) { return levelNumber(userType) >= 30; };
    // The closed page goes in first on purpose: it would be the current tab, so applying the
    // rights has to move on to the next visible one.
    window.addPane(closed);
    window.addPane(open);
    window.addPane(managers);
    window.applyMenuRights();
    EXPECT_FALSE(window.pages()->isTabVisible(0));
    EXPECT_TRUE(window.pages()->isTabVisible(1));
    EXPECT_EQ(window.pages()->currentIndex(), 1);
    EXPECT_FALSE(window.pages()->isTabVisible(2));
    changeUser({.level = "30"});
    // A change of user takes effect on the pages when the rights are applied again.
    window.applyMenuRights();
    EXPECT_TRUE(window.pages()->isTabVisible(2));
}

// Checks that the export takes the rows the filter leaves and the declared columns, without the
// check column and the raw ones.
TEST_F(ListPaneTest, ExcelWritesTheRowsShownThroughTheSaveDialog) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The answer has another file name than the one the pane proposes, so the proposal and the
    // place of saving are tested apart.
    const SaveDialogAnswer save(dir.filePath(QStringLiteral("목록.xls")));
    ListPaneSpec spec = paneSpec(QStringLiteral("pgList"));
    spec.excelName = QStringLiteral("기사리스트.xls");
    ListPane pane(spec);
    pane.runSearch();
    const int amount = pane.model()->column(2);
    // Drops the middle row, so the file should hold 가 and 다 under the header.
    pane.model()->setFilter([amount](const QStringList& r) { return r.value(amount) != QLatin1String("200"); });
    QTest::mouseClick(pane.btnExcel, Qt::LeftButton);
    EXPECT_EQ(save.offered(), QStringLiteral("기사리스트.xls"));
    const QJsonObject book = readXlsWorkbook(dir.filePath(QStringLiteral("목록.xls")));
    const QJsonArray rows = book[QStringLiteral("sheets")][0][QStringLiteral("cells")].toArray();
    const auto cell = [&rows](int r, int c) { return rows.at(r).toArray().at(c).toArray().at(1).toVariant().toString(); };
    ASSERT_EQ(rows.size(), 3) << "the header and the two rows shown";
    EXPECT_EQ(rows.at(0).toArray().size(), 3) << "no check column and no raw column";
    EXPECT_EQ(cell(0, 1), QStringLiteral("이름"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("가"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("다"));
}

// The end date is not always the business day. At 08:30 on 10 March the business day is the 9th,
// and 오늘 runs from the 9th to the 10th. One month back from 31 March is cut to 28 February, and
// 이번달 reaches to the last day of the month, even from the 14th.
TEST_F(ListPaneTest, PeriodPresetsSetBothDatesFromTheBusinessDay) {
    ListPane pane(paneSpec(QStringLiteral("pgList")));
    const struct {
        QDateTime now;
        QString preset;
        QDate from, to;
    } cases[] = {
        // Before 09:00 the business day is still yesterday.
        {QDateTime(QDate(2026, 3, 10), QTime(8, 30)), QStringLiteral("오늘"), QDate(2026, 3, 9), QDate(2026, 3, 10)},
        {QDateTime(QDate(2026, 3, 10), QTime(9, 30)), QStringLiteral("어제"), QDate(2026, 3, 9), QDate(2026, 3, 10)},
        {QDateTime(QDate(2026, 3, 31), QTime(12, 0)), QStringLiteral("1개월"), QDate(2026, 2, 28), QDate(2026, 3, 31)},
        {QDateTime(QDate(2026, 2, 14), QTime(12, 0)), QStringLiteral("이번달"), QDate(2026, 2, 1), QDate(2026, 2, 28)},
    };
    for (const auto& c : cases) {
        // Set before the preset is chosen, because the dates are worked out from the clock at that
        // moment.
        Clock::setFixed(c.now);
        const int index = pane.cboPeriod->findText(c.preset);
        ASSERT_GE(index, 0) << c.preset.toStdString();
        // Emitted by hand because QComboBox sends activated() for a choice by the user and not
        // when the index is set from code.
        pane.cboPeriod->activated(index);
        EXPECT_EQ(pane.dtpFrom->date(), c.from) << c.preset.toStdString();
        EXPECT_EQ(pane.dtpTo->date(), c.to) << c.preset.toStdString();
    }
}

// The main window's branch click reaches the current page only: its pickers move to the
// chosen branch and it searches again.
TEST_F(ListPaneTest, ABranchClickRefillsThePickersAndSearchesTheCurrentPage) {
    const QList<QStringList> branches = {{"10001", "벨모르총판", "20001", "강남지사"},
                                         {"10001", "벨모르총판", "20002", "서초지사"}};
    // The branch lists are shared by the whole program, so copies are kept and put back at the end
    // for the tests that follow.
    const auto savedBranches = g_BranchList;
    const QStringList savedCodes = g_BranchCodes;
    g_BranchList.clear();
    g_BranchCodes.clear();
    // Takes a copy, since the row is widened to the 18 columns of the branch list. Its third
    // value, the branch code, also goes into the separate list of codes, which must stay in step.
    for (QStringList row : branches) {
        row.resize(18);
        g_BranchList.appendColumns(row);
        g_BranchCodes.append(row.at(2));
    }
    ListWindow window(QStringLiteral("LISTTEST"));
    ListPaneSpec first = paneSpec(QStringLiteral("pgFirst"));
    first.criteria.branch = true;
    // The same list with the branch as its first value.
    static const ProcSchema withBranch = [] {
        // Works on a copy, so the other pane and the other tests keep the five inputs of the
        // shared schema. Being static, the result outlives the pane that holds its address.
        ProcSchema s = kListSchema;
        s.inputs.prepend(QStringLiteral("brCode"));
        s.placeholders += 1;
        return s;
    }();
    first.call.schema = &withBranch;
    // The new value, its schema input and the placeholder count go up together, from 5 to 6. A
    // count that does not fit is refused when the call is built.
    first.call.values.prepend(ListValue::of(ListCriterion::Branch).input(u"brCode"));
    first.call.placeholders += 1;
    ListPane* pane = window.addPane(first);
    window.addPane(paneSpec(QStringLiteral("pgSecond")));
    EXPECT_EQ(pane->cboBrName->currentText(), QStringLiteral("전체"));
    pane->runSearch();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_TRUE(sender.requests.last().contains(QStringLiteral("Value=\"") + S)) << "전체 goes out as an empty code";

    // Stands in for the main window, which leaves the chosen branch in this global before it tells
    // its windows to refresh.
    g_SelBrNo.BrCode = QStringLiteral("20002");
    window.branchSelectionRefresh();
    EXPECT_EQ(pane->cboBrName->currentText(), QStringLiteral("서초지사"));
    ASSERT_EQ(sender.requests.size(), 2);
    // The branch is the first value of this pane's call, so its code follows the opening quote
    // directly.
    EXPECT_TRUE(sender.requests.last().contains(QStringLiteral("Value=\"20002") + S));
    EXPECT_EQ(pane->model()->rowCount(), 3);

    // Changing the page must not search by itself: the count goes from 2 to 3 through the refresh
    // alone.
    window.pages()->setCurrentIndex(1);
    window.branchSelectionRefresh();
    EXPECT_EQ(sender.requests.size(), 3) << "the page in front searched, not the first one again";
    // The second pane declares no branch value, so the branch still selected in the global must
    // not slip into its request.
    EXPECT_FALSE(sender.requests.last().contains(QStringLiteral("20002")));
    g_BranchList = savedBranches;
    g_BranchCodes = savedCodes;
}

} // namespace
