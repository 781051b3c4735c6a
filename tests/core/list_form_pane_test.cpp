// The list-window kit on a form's own controls: the values read from the form in the declared
// order, reply rows numbered and cut by the row rule, the form's checks before a search, the
// one-criterion search boxes, a counted list loaded page by page, a list grown portion by
// portion, a list that gathers its failures, rows from memory, the buttons that menu rights
// show, and an editor's saves heard by its list; the link replaced.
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
// The tests' own list procedure, declared as the wire schema declares the real ones.
const ProcSchema kSchema{kProc, 4, {QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("phone")}, {}, {}};

// A page as a .ui lays it out: two search boxes, a code box that takes digits, the buttons.
struct Page {
    // Declared first because the widgets below take it as their parent. The form owns and deletes
    // them; the pointers in Page are plain references to its children.
    QWidget form;
    QTableView* view = new QTableView(&form);
    QLineEdit* name = new QLineEdit(&form);
    QLineEdit* phone = new QLineEdit(&form);
    QPushButton* search = new QPushButton(&form);
    QPushButton* excel = new QPushButton(&form);
    QPushButton* groups = new QPushButton(&form);
    // Read through the spec's ready callback at the time of a search, so a test can change it
    // after the pane has been built.
    bool ready = true;

    // The callbacks capture this Page, so it must stay where it is and outlive the pane built from
    // the spec. The tests keep to that by creating the Page before the pane.
    ListFormSpec spec() {
        ListFormSpec s;
        s.grid.columns = {ListColumn::integer(QStringLiteral("No"), 40),
                          ListColumn::text(QStringLiteral("이름"))};
        // The raw columns keep the whole reply row beside the two shown ones, so a test can read
        // the phone, which no shown column holds, through rawColumn(2).
        s.grid.rawColumns = 3;
        s.call.proc = kProc;
        s.call.placeholders = 4;
        s.call.schema = &kSchema;
        // The computed values are read from the form when the call is built, not when the spec is
        // made. The name is trimmed on the way and the phone is sent as typed.
        s.call.values = {ListValue::computed([this] { return name->text().trimmed(); }).input(u"name"),
                         ListValue::fixed(QStringLiteral("Z")).input(u"kind"),
                         ListValue::computed([this] { return phone->text(); }).input(u"phone")};
        s.call.noDataText = QStringLiteral("목록을 불러오는데 실패하였습니다.");
        s.ready = [this] { return ready; };
        // The two limits overlap for a row of one column, which is below both: skipping wins
        // there. Two columns end the list, and three or more make a record.
        s.rowRule = {.skipBelow = 2, .endBelow = 3, .logTag = QStringLiteral("TEST[search]")};
        // The number counts the rows kept, not their place in the reply: a row that follows one
        // record and one skipped row gets 2. The full row goes along as the raw values.
        s.readRow = [](const Row& row, int number) {
            return ListRecordValues{{QString::number(number), row.value(1)}, row};
        };
        s.rights = {{menuCodeAt(5), groups}};
        return s;
    }
    ListFormControls controls() {
        // The phone box stands in two lists: it is emptied like the other search box and also
        // refuses anything but digits.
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
    // The sender is a member of the fixture and is destroyed with it, so the link must let go of
    // its address before that.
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
    // The first row becomes number 1, the lone "-" is passed over and "b" becomes number 2. The
    // row "c" has two columns and ends the reading, so the complete row "d" behind it is not
    // taken.
    answer({{"a", "가", "x"}, {"-"}, {"b", "나", "y"}, {"c", "다"}, {"d", "라", "z"}});
    QTest::mouseClick(page.search, Qt::LeftButton);
    ASSERT_EQ(sender.requests.size(), 1);
    // The call has four placeholders and the spec fills three, so the comparison is cut to the
    // three declared values.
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
    // Called directly this time, without the button; the numbering starts again at 1 instead of
    // going on from the two rows before.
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
    // No reply is set up for the procedure, so the request goes out and comes back without a page,
    // which brings up the spec's noDataText. The single box counted below also shows that the
    // stopped search before it told nothing.
    pane.runSearch();
    EXPECT_EQ(sender.requests.size(), 1);
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("목록을 불러오는데 실패하였습니다."));
    EXPECT_EQ(pane.model()->recordCount(), 0);
}

TEST_F(ListFormPaneTest, OneSearchBoxCountsAtATimeEnterSearchesAndTheCodeBoxTakesDigits) {
    ListFormPane pane(page.spec(), page.controls(), nullptr);
    page.name->setText(QStringLiteral("김"));
    // The form is not on the screen and cannot be given real focus, so the event is handed to the
    // box directly.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(page.phone, &focusIn);
    EXPECT_TRUE(page.name->text().isEmpty()) << "entering a box empties the others";
    // The letter is dropped and the digits around it stay, leading zero included: "01a2" becomes
    // "012".
    QTest::keyClicks(page.phone, QStringLiteral("01a2"));
    EXPECT_EQ(page.phone->text(), QStringLiteral("012"));
    QTest::keyClick(page.phone, Qt::Key_Return);
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(sender.lastValues(kProc).value(2), QStringLiteral("012"));

    // A page where Enter does not search.
    Page other;
    ListFormControls quiet = other.controls();
    quiet.enterSearches = false;
    // Both panes send through the same sender, so the total staying at 1 means that Enter in this
    // page sent nothing.
    ListFormPane silent(other.spec(), quiet, nullptr);
    QTest::keyClick(other.name, Qt::Key_Return);
    EXPECT_EQ(sender.requests.size(), 1);
}

TEST_F(ListFormPaneTest, ButtonsFollowTheirMenuRights) {
    ListFormPane pane(page.spec(), page.controls(), nullptr);
    // A child widget does not count as visible while its window is hidden, so without this the
    // first check on the button would fail whatever the rights say.
    page.form.show();
    g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
    pane.applyRights();
    EXPECT_TRUE(page.groups->isVisible());
    // The codes count from 1 and the characters of the rights text from 0, so index 4 belongs to
    // menuCodeAt(5). The neighbour, code 6, keeps its right.
    g_MenuRights[4] = QLatin1Char('0');
    pane.applyRights();
    EXPECT_FALSE(page.groups->isVisible());
    EXPECT_TRUE(ListFormPane::hasRight(menuCodeAt(6)));
    EXPECT_FALSE(ListFormPane::hasRight(menuCodeAt(5)));
}

TEST_F(ListFormPaneTest, ACountedListCountsFirstAndLoadsPageByPageWithItsSearchDisabled) {
    Page counted;
    ListFormSpec spec = counted.spec();
    QList<int> steps; // the count's answer, then each page's rows as they are read
    spec.count = [&steps] {
        steps.append(3);
        return 3;
    };
    spec.pageRead = [&steps](int rows) { steps.append(rows); };
    // The load callback needs the pane, but the pane is built from the spec that holds the
    // callback. The pointer is captured by reference and filled in once the pane exists, before
    // the first search can use it.
    ListFormPane* pane = nullptr;
    // Starts as true so that the check further down also fails if the load is never called.
    bool searchWhileLoading = true;
    // With a load of its own, the list leaves the request to this callback, which receives the
    // count's answer and has to call loadPages itself.
    spec.load = [&](int count) {
        EXPECT_EQ(count, 3);
        searchWhileLoading = counted.search->isEnabled();
        // If this nested search were let through, it would count again and send again; the single
        // request and the single 3 in steps rule that out.
        pane->runSearch(); // a search while one loads does nothing
        // One call is sent, and both pages set up below are replies to it. That is why three rows
        // arrive while the sender has noted one request.
        pane->loadPages(pane->spec().call.build({}, {}, ListPaging::None));
    };
    ListFormPane built(spec, counted.controls(), nullptr);
    pane = &built;
    counted.ready = false;
    built.runSearch();
    EXPECT_TRUE(steps.isEmpty()) << "the form's checks come before the count";
    counted.ready = true;
    sender.replies[kProc] = {acceptedPage({{"a", "가", "x"}, {"b", "나", "y"}}), acceptedPage({{"c", "다", "z"}})};
    QTest::mouseClick(counted.search, Qt::LeftButton);
    EXPECT_FALSE(searchWhileLoading);
    EXPECT_TRUE(counted.search->isEnabled());
    ASSERT_EQ(sender.requests.size(), 1);
    // 3 is the count's answer, then come two rows from the first page and one from the second.
    EXPECT_EQ(steps, (QList<int>{3, 2, 1}));
    // The pages' rows make one list, numbered across the pages.
    ListGridModel* model = built.model();
    ASSERT_EQ(model->recordCount(), 3);
    EXPECT_EQ(model->value(2, model->column(0)), QStringLiteral("3"));
    EXPECT_EQ(model->value(2, model->column(1)), QStringLiteral("다"));

    // Without a load of its own the count is followed by the load at once; no page is told.
    ListFormSpec plain = page.spec();
    // A count of 0 does not hold back the load: the request total still rises from 1 to 2.
    plain.count = [] { return 0; };
    ListFormPane atOnce(plain, page.controls(), nullptr);
    sender.replies[kProc] = {};
    atOnce.runSearch();
    EXPECT_EQ(sender.requests.size(), 2);
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("목록을 불러오는데 실패하였습니다."));
}

TEST_F(ListFormPaneTest, RowsFromMemorySendNothingAndFollowTheFormsChecks) {
    ListFormSpec spec = page.spec();
    QStringList source = {QStringLiteral("가"), QStringLiteral("나")};
    // Runs at each search and reads the name box at that moment. An empty box matches both names,
    // since every text contains the empty one. The number is taken before the row is appended,
    // hence the + 1.
    spec.localRows = [&] {
        QList<ListRecordValues> rows;
        for (const QString& name : source)
            if (name.contains(page.name->text()))
                rows.append({{QString::number(rows.size() + 1), name}, {name}});
        return rows;
    };
    ListFormPane pane(spec, page.controls(), nullptr);
    page.search->click();
    ASSERT_EQ(pane.model()->recordCount(), 2);
    EXPECT_EQ(pane.model()->value(1, pane.model()->column(1)), QStringLiteral("나"));
    page.name->setText(QStringLiteral("나"));
    page.ready = false;
    // The check comes before the grid is touched, so the two rows of the last search stay although
    // the box already asks for one.
    pane.runSearch();
    EXPECT_EQ(pane.model()->recordCount(), 2) << "the form's checks stop it";
    page.ready = true;
    pane.runSearch();
    ASSERT_EQ(pane.model()->recordCount(), 1);
    EXPECT_EQ(pane.model()->value(0, pane.model()->rawColumn(0)), QStringLiteral("나"));
    EXPECT_TRUE(sender.requests.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// A list grown portion by portion: each reply page in turn, told to the screen row by row.
TEST_F(ListFormPaneTest, APortionFollowsTheRowsShownAndEndsAtAnEmptyPageOrARowWithoutColumns) {
    const QString endText = QStringLiteral("더 없음");
    const QString noPage = QStringLiteral("목록을 불러오는데 실패하였습니다.");
    const QStringList a{"a", "가", "x"}, b{"b", "나", "y"}, c{"c", "다", "z"}, bare{"-"};
    // The cases separate the end of a page from the end of the reading. With a, bare, b on the
    // first page and c on the second, b is lost but c still arrives, and the end text is told
    // once. An empty page stops everything behind it, so c is not read there.
    const struct {
        const char* name;
        QStringList pages;
        bool sent;
        QStringList heard; // the first column of each row added, in order
        QStringList boxes;
    } cases[] = {
        {"pages in turn", {acceptedPage({a, b}), acceptedPage({c})}, true, {"a", "b", "c"}, {}},
        {"an empty page ends the reading",
         {acceptedPage({a}), acceptedPage({}), acceptedPage({c})},
         true,
         {"a"},
         {endText}},
        {"a row without columns ends its page",
         {acceptedPage({a, bare, b}), acceptedPage({c})},
         true,
         {"a", "c"},
         {endText}},
        {"a row without columns before any row says nothing", {acceptedPage({bare, a})}, true, {}, {}},
        {"no page", {}, true, {}, {noPage}},
        {"not sent", {}, false, {}, {kReceiveError}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        ListFormSpec spec = page.spec();
        QStringList heard;
        spec.portions = {.endText = endText,
                         .rowAdded = [&heard](const Row& row) { heard.append(row.at(0)); }};
        ListFormPane pane(spec, page.controls(), nullptr);
        // A leftover row that each case must lose, including those that bring no rows.
        pane.model()->appendRecord(pane.model()->makeRecord({"9", "old"}, {}));
        sender.replies[kProc] = t.pages;
        // A procedure listed as failing is not sent at all, which this kind of list reports as
        // kReceiveError; a call that is sent but gets no page brings the no-data text.
        sender.failing = t.sent ? QStringList{} : QStringList{kProc};
        boxes.clear();
        pane.appendPages(pane.spec().call.build({}, {}, ListPaging::None), true);
        EXPECT_EQ(heard, t.heard);
        EXPECT_EQ(boxes.shownText(), t.boxes.join(QLatin1Char('\n'))) << boxes.shownText().toStdString();
        ListGridModel* model = pane.model();
        ASSERT_EQ(model->recordCount(), t.heard.size()) << "a restart empties the grid first";
        for (int r = 0; r < model->recordCount(); ++r) {
            // The numbers run on across pages and skip lost rows: in the case with the bare row,
            // "c" is number 2.
            EXPECT_EQ(model->value(r, model->column(0)), QString::number(r + 1));
            EXPECT_EQ(model->value(r, model->rawColumn(0)), t.heard.at(r));
        }
    }
}

TEST_F(ListFormPaneTest, TheNextPortionNumbersOnAndANewGridTakesOtherColumns) {
    ListFormSpec spec = page.spec();
    spec.portions.endText = QStringLiteral("더 없음");
    ListFormPane pane(spec, page.controls(), nullptr);
    const ProcCall call = pane.spec().call.build({}, {}, ListPaging::None);
    answer({{"a", "가", "x"}, {"b", "나", "y"}});
    pane.appendPages(call, true);
    answer({{"c", "다", "z"}});
    // With false the rows shown stay and the numbering follows them: two are there, so "c" becomes
    // number 3. The same call object serves each portion.
    pane.appendPages(call, false);
    ListGridModel* model = pane.model();
    ASSERT_EQ(model->recordCount(), 3);
    EXPECT_EQ(model->value(2, model->column(0)), QStringLiteral("3"));
    EXPECT_EQ(model->value(2, model->column(1)), QStringLiteral("다"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    ListGridSpec other = spec.grid;
    other.columns[1] = ListColumn::text(QStringLiteral("지사명"));
    // From here on the tests ask the pane for its model again instead of using the pointer taken
    // before, since the new grid comes with its own rows and headings.
    pane.setGrid(other);
    EXPECT_EQ(page.view->model(), pane.model());
    EXPECT_EQ(pane.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("지사명"));
    // The reply is still the page with "c". Although this is not a restart, the row is number 1,
    // because the new grid began empty.
    pane.appendPages(call, false);
    ASSERT_EQ(pane.model()->recordCount(), 1);
    EXPECT_EQ(pane.model()->value(0, pane.model()->column(0)), QStringLiteral("1"));
}

// A list that gathers its failures: the good pages' rows shown first, then one message.
TEST_F(ListFormPaneTest, AGatheringListShowsTheGoodPagesRowsThenTellsItsLastFailureOnce) {
    const QString noPage = QStringLiteral("목록을 불러오는데 실패하였습니다.");
    const QString emptyPage = QStringLiteral("빈 페이지");
    const QStringList a{"a", "가", "x"}, b{"b", "나", "y"};
    // A page the server answers with the code -1, no rows and a message; it counts as a failure
    // but does not keep the pages after it from being read.
    const auto refused = [](const char* text) {
        return replyPageText(QStringLiteral("-1"), {}, QString::fromUtf8(text));
    };
    // Among several failures the last one wins, whichever kind it is: three bad pages around a and
    // b give both rows and one box with the last text. Having no rows is judged apart from that.
    // An empty page is told only if collectedNoData is set, no page at all brings noDataText, and
    // a call that was not sent stays silent, unlike in the portion lists.
    const struct {
        const char* name;
        QStringList pages;
        bool sent;
        QString collectedNoData;
        QStringList rows; // column 1 of each row shown
        QString told;     // a text the one box holds; none when empty
    } cases[] = {
        {"no failure", {acceptedPage({a}), acceptedPage({b})}, true, {}, {"가", "나"}, {}},
        {"one failure", {refused("첫 실패"), acceptedPage({a})}, true, {}, {"가"}, "첫 실패"},
        {"several: the last is told",
         {refused("첫 실패"), acceptedPage({a}), QStringLiteral("<broken"), refused("끝 실패"), acceptedPage({b})},
         true,
         {},
         {"가", "나"},
         "끝 실패"},
        {"an unreadable page after a refused one",
         {refused("첫 실패"), acceptedPage({a}), QStringLiteral("<broken")},
         true,
         {},
         {"가"},
         kMalformedReply},
        {"a refused page without rows", {refused("거절")}, true, {}, {}, "거절"},
        {"an empty page with the call's own text", {acceptedPage({})}, true, emptyPage, {}, emptyPage},
        {"an empty page without one", {acceptedPage({})}, true, {}, {}, {}},
        {"no page: the no-data text", {}, true, {}, {}, noPage},
        {"not sent: nothing", {}, false, {}, {}, {}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        ListFormSpec spec = page.spec();
        spec.collectFailures = true;
        spec.call.collectedNoData = t.collectedNoData;
        ListFormPane pane(spec, page.controls(), nullptr);
        // The old row must be gone even in the case where nothing is sent, so the grid is emptied
        // whatever becomes of the call.
        pane.model()->appendRecord(pane.model()->makeRecord({"9", "old"}, {}));
        sender.replies[kProc] = t.pages;
        sender.failing = t.sent ? QStringList{} : QStringList{kProc};
        boxes.clear();
        QList<int> rowsWhenTold;
        // Runs while the box is up and notes how many rows the grid holds then; this is how the
        // order of rows and message is checked.
        boxes.setWhileShown([&](const ShownBox&) { rowsWhenTold.append(pane.model()->recordCount()); });
        page.search->click();
        ListGridModel* model = pane.model();
        QStringList shown;
        for (int r = 0; r < model->recordCount(); ++r)
            shown.append(model->value(r, model->column(1)));
        EXPECT_EQ(shown, t.rows);
        if (t.told.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
        // The box may hold more than the failure's own text, so the text is looked for inside the
        // message.
        EXPECT_TRUE(boxes.shown().first().message.contains(t.told)) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().kind, kBoxError.mid(4, 1));
        EXPECT_EQ(rowsWhenTold, QList<int>{int(t.rows.size())}) << "the message comes after the rows";
    }
    // The callback still refers to the pane and the list of the loop's last turn, which no longer
    // exist; a box shown later must not call it.
    boxes.setWhileShown({});
}

// An editor as the kit sees it: the row it was handed, and a save it reports.
class SampleEditor : public RowEditorOf<SampleEditor> {
public:
    void editRow(const QStringList& row) override { opened = row; }
    // Passes on the record's key and whether an existing record was changed. The list that hears
    // it is registered for the editor's type, so this object does not know it.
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
    // The saved key is looked up in this column, the first of the reply row, after the list has
    // been searched again.
    const int key = pane.model()->rawColumn(0);
    {
        // Listens for as long as it lives, which is why it has a block of its own. It gets a way
        // to reach the grid, the key column and the search to repeat.
        SavedRowsOf<SampleEditor> saves([&pane] { return pane.grid(); }, key, [&pane] { pane.runSearch(); });
        // What the editor stored comes back in another order.
        answer({{"c", "다", "z"}, {"b", "나", "w"}, {"a", "가", "x"}});
        editor.save(QStringLiteral("b"), true);
        EXPECT_EQ(sender.requests.size(), 2);
        ASSERT_EQ(pane.grid()->currentRecord(), 1);
        // The value was "y" before the save; "w" shows that the chosen record is the one just
        // fetched.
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
