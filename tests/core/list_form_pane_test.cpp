// The list-window kit on a form's own controls: the values read from the form in the declared
// order, reply rows numbered and cut by the row rule, the form's checks before a search, the
// one-criterion search boxes, the buttons that menu rights show, and an editor's saves heard by
// its list; the link replaced.
#include "core/session/menu_rights.h"
#include "core/ui/list_form_pane.h"
#include "core/ui/row_editor.h"
#include "tests/support/box_responder.h"
#include "tests/support/proc_sender.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kProc = QStringLiteral("SP_T_FORM");

// A page as a .ui lays it out: two search boxes, a code box that takes digits, the buttons.
struct Page {
    QWidget form;
    QTableView* view = new QTableView(&form);
    QLineEdit* name = new QLineEdit(&form);
    QLineEdit* phone = new QLineEdit(&form);
    QPushButton* search = new QPushButton(&form);
    QPushButton* excel = new QPushButton(&form);
    QPushButton* groups = new QPushButton(&form);
    bool ready = true;

    ListFormSpec spec() {
        ListFormSpec s;
        s.grid.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                          ListColumn::text(QStringLiteral("이름"))};
        s.grid.rawColumns = 3;
        s.call.proc = kProc;
        s.call.placeholders = 4;
        s.call.values = {ListValue::computed([this] { return name->text().trimmed(); }),
                         ListValue::fixed(QStringLiteral("Z")),
                         ListValue::computed([this] { return phone->text(); })};
        s.call.noDataText = QStringLiteral("목록을 불러오는데 실패하였습니다.");
        s.ready = [this] { return ready; };
        s.rowRule = {.skipBelow = 2, .endBelow = 3, .logTag = QStringLiteral("TEST[search]")};
        s.readRow = [](const Row& row, int number) {
            return ListRecordValues{{QString::number(number), row.value(1)}, row};
        };
        s.rights = {{menuCodeAt(5), groups}};
        return s;
    }
    ListFormControls controls() {
        return {.view = view,
                .search = search,
                .excel = excel,
                .searchBoxes = {name, phone},
                .digitsOnly = {phone}};
    }
};

class ListFormPaneTest : public ::testing::Test {
protected:
    void SetUp() override { setRequestSender(&sender); }
    void TearDown() override { setRequestSender(nullptr); }
    // The rows the list's procedure answers with; none for a reply of no page.
    void answer(const QList<QStringList>& rows) { sender.replies[kProc] = {acceptedPage(rows)}; }
    ProcSender sender;
    BoxResponder boxes;
    Page page;
};

TEST_F(ListFormPaneTest, FormValuesGoOutInOrderAndRowsAreNumberedUntilAShortRowEndsThem) {
    ListFormPane pane(page.spec(), page.controls(), nullptr);
    page.name->setText(QStringLiteral(" 김 "));
    answer({{"a", "가", "x"}, {"-"}, {"b", "나", "y"}, {"c", "다"}, {"d", "라", "z"}});
    QTest::mouseClick(page.search, Qt::LeftButton);
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(sender.lastValues(kProc).mid(0, 3),
              (QStringList{QStringLiteral("김"), QStringLiteral("Z"), QString()}));
    // A row of one column is passed over, one of two ends the list: the rows before stay.
    ListGridModel* model = pane.model();
    ASSERT_EQ(model->recordCount(), 2);
    EXPECT_EQ(model->value(1, model->column(0)), QStringLiteral("2"));
    EXPECT_EQ(model->value(1, model->column(1)), QStringLiteral("나"));
    EXPECT_EQ(model->value(1, model->rawColumn(2)), QStringLiteral("y"));
    // Searching again replaces the rows.
    answer({{"e", "마", "w"}});
    pane.runSearch();
    ASSERT_EQ(model->recordCount(), 1);
    EXPECT_EQ(model->value(0, model->column(0)), QStringLiteral("1"));
}

TEST_F(ListFormPaneTest, TheFormsChecksStopASearchAndNoReplyPageIsTold) {
    ListFormPane pane(page.spec(), page.controls(), nullptr);
    page.ready = false;
    pane.runSearch();
    EXPECT_TRUE(sender.requests.isEmpty());
    page.ready = true;
    pane.runSearch();
    EXPECT_EQ(sender.requests.size(), 1);
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("목록을 불러오는데 실패하였습니다."));
    EXPECT_EQ(pane.model()->recordCount(), 0);
}

TEST_F(ListFormPaneTest, OneSearchBoxCountsAtATimeEnterSearchesAndTheCodeBoxTakesDigits) {
    ListFormPane pane(page.spec(), page.controls(), nullptr);
    page.name->setText(QStringLiteral("김"));
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(page.phone, &focusIn);
    EXPECT_TRUE(page.name->text().isEmpty()) << "entering a box empties the others";
    QTest::keyClicks(page.phone, QStringLiteral("01a2"));
    EXPECT_EQ(page.phone->text(), QStringLiteral("012"));
    QTest::keyClick(page.phone, Qt::Key_Return);
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(sender.lastValues(kProc).value(2), QStringLiteral("012"));

    // A page where Enter does not search.
    Page other;
    ListFormControls quiet = other.controls();
    quiet.enterSearches = false;
    ListFormPane silent(other.spec(), quiet, nullptr);
    QTest::keyClick(other.name, Qt::Key_Return);
    EXPECT_EQ(sender.requests.size(), 1);
}

TEST_F(ListFormPaneTest, ButtonsFollowTheirMenuRights) {
    ListFormPane pane(page.spec(), page.controls(), nullptr);
    page.form.show();
    g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
    pane.applyRights();
    EXPECT_TRUE(page.groups->isVisible());
    g_MenuRights[4] = QLatin1Char('0');
    pane.applyRights();
    EXPECT_FALSE(page.groups->isVisible());
    EXPECT_TRUE(ListFormPane::hasRight(menuCodeAt(6)));
    EXPECT_FALSE(ListFormPane::hasRight(menuCodeAt(5)));
}

// An editor as the kit sees it: the row it was handed, and a save it reports.
class SampleEditor : public RowEditorOf<SampleEditor> {
public:
    void editRow(const QStringList& row) override { opened = row; }
    void save(const QString& key, bool change) { reportSaved({key, change}); }
    QStringList opened;
};

TEST_F(ListFormPaneTest, AnEditorsSaveSearchesItsListAgainAndKeepsTheChangedRow) {
    ListFormPane pane(page.spec(), page.controls(), nullptr);
    answer({{"a", "가", "x"}, {"b", "나", "y"}});
    pane.runSearch();
    SampleEditor editor;
    // No list open: the save goes nowhere.
    editor.save(QStringLiteral("b"), true);
    EXPECT_EQ(sender.requests.size(), 1);
    const int key = pane.model()->rawColumn(0);
    {
        SavedRowsOf<SampleEditor> saves([&pane] { return pane.grid(); }, key, [&pane] { pane.runSearch(); });
        // What the editor stored comes back in another order.
        answer({{"c", "다", "z"}, {"b", "나", "w"}, {"a", "가", "x"}});
        editor.save(QStringLiteral("b"), true);
        EXPECT_EQ(sender.requests.size(), 2);
        ASSERT_EQ(pane.grid()->currentRecord(), 1);
        EXPECT_EQ(pane.model()->value(1, pane.model()->rawColumn(2)), QStringLiteral("w"));
        // A new record is not chosen: the list is searched again only.
        editor.save(QStringLiteral("a"), false);
        EXPECT_EQ(sender.requests.size(), 3);
        EXPECT_NE(pane.grid()->currentRecord(), 2);
    }
    // The list gone, its registration went with it.
    editor.save(QStringLiteral("b"), true);
    EXPECT_EQ(sender.requests.size(), 3);
}

} // namespace
