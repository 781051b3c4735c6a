// The list kit's search against the demo server's fixture list: both paging styles, the
// criteria on the wire, and the collected-failure exchange.
#include "core/grid/list_search.h"
#include "core/link/envelope.h"
#include "core/link/request_sender.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "tests/core/demo_session.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include "tests/support/demo_program_test.h"
#include "tests/support/field_sep.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/scripted_sender.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Full fetches of the fixture list are measured against this number, so it has to match the rows
// the demo server holds. The sum for a filtered kind in the paging test is derived from it as
// well.
constexpr int kFixtureRows = 1234;
// A procedure of the tests' own without values: only the reading of its reply is under test.
const ProcSchema kNoValues{QStringLiteral("SP_T"), 1, {}, {}, {}};

// Describes the call to the fixture list without its values: the style letter is fixed here, while
// page start, page size and criteria are filled in when build() gets a page. Later tests change
// copies by position, counting on entry 3 being the Code criterion, so a new value belongs after
// it or those tests must follow.
ListCallSpec fixtureCall(ListPaging paging) {
    ListCallSpec spec;
    spec.proc = QStringLiteral("SP_DEMO_LIST_FIXTURE");
    // Must equal the number of values below. With 6 here build() throws WireNameError, as the
    // miscounted case further down shows.
    spec.placeholders = 5;
    // ByOffset sends "O", BySequence sends "S", and another style such as None sends an empty
    // text, for which the fixture returns the whole list in one exchange.
    spec.values = {ListValue::fixed(paging == ListPaging::ByOffset    ? QStringLiteral("O")
                                    : paging == ListPaging::BySequence ? QStringLiteral("S")
                                                                       : QString())
                       .input(u"pagingKind"),
                   ListValue::pageStart().input(u"pageStart"), ListValue::pageSize().input(u"rowsWanted"),
                   ListValue::of(ListCriterion::Code).input(u"kind"),
                   ListValue::of(ListCriterion::SearchText).input(u"searchText")};
    // Several reply pages to each fetch, so the pages of one fetch are joined too.
    spec.replyPaging = 40;
    return spec;
}

ListQuery fixtureQuery(ListPaging paging, int pageSize, const ListCriteria& criteria) {
    ListQuery q;
    q.paging = paging;
    q.pageSize = pageSize;
    q.sequenceColumn = QStringLiteral("seq");
    const ListCallSpec spec = fixtureCall(paging);
    // The lambda is kept in the query and runs for later fetches, long after this function has
    // returned. It therefore copies the spec and the criteria; a captured reference to the local
    // spec would dangle.
    q.call = [spec, criteria, paging](const ListPage& page) { return spec.build(criteria, page, paging); };
    return q;
}

// Runs against the demo server with a logged-in session, so searches here pass through the real
// link, unlike the scripted fixture further down.
class ListSearchDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp returns from that function alone. The macro
        // carries the stop over to this one, so login() is not tried on a session that was not set
        // up.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        ASSERT_TRUE(session->login(QStringLiteral("counsel10")));
    }
    void TearDown() override {
        // The acting user is dropped first, while what the base class set up still stands.
        actAsNobody();
        DemoProgramTest::TearDown();
    }
};

// Walks a list from search() through more() to its end and compares two counts. A row lost while
// another comes twice leaves the row total right but makes the set of first columns too small, so
// both are needed.
TEST_F(ListSearchDemoTest, BothPagingStylesBringEveryRowOnce) {
    const struct {
        const char* name;
        ListPaging paging;
        int pageSize;
        const char* kind;
        // For kind B the whole-number division gives 1234 / 3 = 411, and one more makes 412.
        int expected;
    } cases[] = {
        {"offset, pages of 100", ListPaging::ByOffset, 100, "", kFixtureRows},
        {"sequence, pages of 100", ListPaging::BySequence, 100, "", kFixtureRows},
        // 2 x 617 = 1234: the last page is full, so one more fetch finds nothing.
        {"offset, whole last page", ListPaging::ByOffset, 617, "", kFixtureRows},
        {"sequence, filtered kind", ListPaging::BySequence, 150, "B", kFixtureRows / 3 + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        ListCriteria criteria;
        criteria.values[ListCriterion::Code] = QString::fromLatin1(c.kind);
        ListSearch search(fixtureQuery(c.paging, c.pageSize, criteria));
        QSet<QString> seen;
        int rows = 0;
        // Tallies one fetch into both counts. With a kind filter it also checks the third column
        // of the rows; an empty kind means no filter, so that check is passed over.
        auto take = [&](const ListFetch& f) {
            for (const QStringList& r : f.records) {
                ++rows;
                seen.insert(r.value(0));
                if (*c.kind)
                    EXPECT_EQ(r.value(2), QString::fromLatin1(c.kind));
            }
        };
        ListFetch f = search.search();
        ASSERT_TRUE(f.result.ok);
        take(f);
        int fetches = 1;
        // The limit keeps a search that never reports its end from looping forever. The longest
        // walk here is far below it: pages of 100 need 13 fetches for 1234 rows, the last bringing
        // 34.
        while (search.canFetchMore() && fetches < 100) {
            f = search.more();
            ASSERT_TRUE(f.ran);
            take(f);
            ++fetches;
            // The walk may end on an empty page: with pages of 617 the second fetch is full, so
            // the search can't know it was the last until the third brings nothing.
            if (f.records.isEmpty())
                break;
        }
        EXPECT_EQ(rows, c.expected);
        EXPECT_EQ(seen.size(), c.expected);
        EXPECT_EQ(search.rowsFetched(), c.expected);
        // Past the end the more-rows action refuses without sending.
        boxes.clear();
        const ListFetch past = search.more();
        // Passes when the fetch did not run or when it ran and brought no rows. The boxes were
        // cleared just before, so the message checked next can only come from this call.
        EXPECT_FALSE(past.ran && !past.records.isEmpty());
        EXPECT_TRUE(boxes.sawMessage(kNoMoreRows));
    }
}

TEST_F(ListSearchDemoTest, NewSearchStartsFromTheFirstPage) {
    ListSearch search(fixtureQuery(ListPaging::ByOffset, 100, {}));
    search.search();
    search.more();
    EXPECT_EQ(search.rowsFetched(), 200);
    // After two pages of 100 a new search() must drop the old position: row 1 comes first again
    // and the count falls back to 100 instead of rising to 300.
    const ListFetch again = search.search();
    EXPECT_TRUE(again.restarted);
    EXPECT_EQ(again.records.value(0).value(0), QStringLiteral("1"));
    EXPECT_EQ(search.rowsFetched(), 100);
}

TEST_F(ListSearchDemoTest, CriteriaReachTheWireInTheDeclaredOrder) {
    ListCriteria criteria;
    criteria.values[ListCriterion::Code] = QStringLiteral("C");
    criteria.values[ListCriterion::SearchText] = QStringLiteral("홍길동");
    criteria.values[ListCriterion::Branch] = QStringLiteral("20001");   // declared nowhere: never sent
    ListSearch search(fixtureQuery(ListPaging::BySequence, 10, criteria));
    search.search();
    // The second fetch is the one examined because its page start is taken from the rows before
    // it. It goes out as the sequence value 29, not as the number of rows fetched, which is 10.
    const ListFetch f = search.more();
    ASSERT_FALSE(f.records.isEmpty());
    // The fixture echoes the values it received, in order, in its last column.
    EXPECT_EQ(f.records.first().value(7), QStringLiteral("S,29,10,C,홍길동"));
}

TEST_F(ListSearchDemoTest, CollectedExchangeShowsTheServersRefusalOnce) {
    ListCallSpec spec = fixtureCall(ListPaging::None);
    spec.collected = true;
    spec.collectedNoData = QStringLiteral("조회된 자료가 없습니다.");
    ListCriteria bad;
    bad.values[ListCriterion::Code] = QStringLiteral("X");
    // The server refuses kind X. In a collected exchange that refusal is held until the reply is
    // read and then shown in a single box, put together as code, colon and message.
    const ProcResult refused = RunProc(spec.build(bad, ListPage{}, ListPaging::None));
    EXPECT_TRUE(refused.rows.isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("-9 : 조회할 수 없는 구분입니다."));
    boxes.clear();
    // Without criteria the list comes whole. The no-data text set above must stay unused, since
    // rows did arrive.
    const ProcResult good = RunProc(spec.build({}, ListPage{}, ListPaging::None));
    EXPECT_EQ(good.rows.size(), kFixtureRows);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The link itself, replaced: pages as the server might send them.
QString page(const QString& code, const QStringList& rows, const QString& message = QString()) {
    return replyPageText(code, rows, message);
}

// Feeds scripted reply pages to RunProc in place of the link, so the handling of failures can be
// tested page by page, including pages a working server would not send.
class CollectedFailureTest : public ::testing::Test {
protected:
    void SetUp() override { setRequestSender(&sender); }
    // The global sender points at a member of this fixture, so it is taken back before the fixture
    // is destroyed.
    void TearDown() override { setRequestSender(nullptr); }
    // Runs a call without values whose failures are collected; the text given here is what an
    // exchange without rows reports. Set the sender's reply before calling it.
    ProcResult run() {
        return RunProc(ProcCall(kNoValues).collectFailures(QStringLiteral("자료없음")));
    }
    ScriptedSender sender;
    BoxResponder boxes;
};

// There is one slot for the text to show. With pages -5, 1, -7, 1 the slot takes "-5 : 권한", keeps
// it through the good page, and is overwritten by "-7 : 시간초과". Rows of the good pages are joined
// whatever fails between them, and the no-data text gives way to a later refusal too.
TEST_F(CollectedFailureTest, OneSlotLaterFailureWins) {
    const struct {
        const char* name;
        QStringList pages;
        int rows;
        const char* shown;   // the one box at the end, "" for none
    } cases[] = {
        {"good pages only", {page("1", {"a" + S}), page("1", {"b" + S})}, 2, ""},
        {"refused page between good ones",
         {page("1", {"a" + S}), page("-5", {}, "권한"), page("1", {"b" + S, "c" + S})}, 3, "-5 : 권한"},
        {"two failures: the later one",
         {page("-5", {}, "권한"), page("1", {"a" + S}), page("-7", {}, "시간초과"), page("1", {"b" + S})}, 2,
         "-7 : 시간초과"},
        {"malformed page, later pages still read", {page("1", {"a" + S}), "<Mirelo", page("1", {"b" + S})}, 2,
         "전문 Error입니다. 다시조회하여주십시요."},
        {"empty reply", {page("1", {})}, 0, "자료없음"},
        {"refusal after an empty page replaces it", {page("1", {}), page("-1", {}, "x")}, 0, "-1 : x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        sender.reply = c.pages;
        const ProcResult r = run();
        EXPECT_EQ(r.rows.size(), c.rows);
        // An empty expectation means neither a box nor a collected text. The loop moves on here
        // because first() needs a box to read.
        if (!*c.shown) {
            EXPECT_TRUE(boxes.shown().isEmpty());
            EXPECT_TRUE(r.collected.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().message, QString::fromUtf8(c.shown));
        // The caller receives the same text as the user saw, so a screen can act on it without
        // showing it again.
        EXPECT_EQ(r.collected, QString::fromUtf8(c.shown));
    }
}

TEST_F(CollectedFailureTest, ShownAsAnErrorBox) {
    sender.reply = {page("-5", {}, "권한")};
    run();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("E"));
}

// A refusal page is scripted although sending fails. If the reply were read all the same, "-5 :
// 권한" would be collected and shown, so the empty results prove that it is not.
TEST_F(CollectedFailureTest, RequestTheLinkRefusesNotesNothing) {
    sender.result = false;
    sender.reply = {page("-5", {}, "권한")};
    const ProcResult r = run();
    EXPECT_FALSE(r.sent);
    EXPECT_TRUE(r.collected.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Rows of the wrong width: too short to read are passed over, short of the full width end
// the search with a daily-log line, the rows before staying and no further page asked for.
// Values set by name go out in the schema's order whatever order a screen declares them in;
// a named value the schema lacks, one left without a name, or another placeholder count is
// refused before anything is sent.
TEST(ListCallSpecTest, NamedValuesGoOutInTheSchemasOrder) {
    ListCriteria criteria;
    criteria.values[ListCriterion::Code] = QStringLiteral("C");
    criteria.values[ListCriterion::SearchText] = QStringLiteral("홍길동");
    // Carries both kinds of page start, the offset 0 and the sequence value 29. Paging by sequence
    // must pick the 29, as the expected text below shows.
    const ListPage page{0, QStringLiteral("29"), 10};
    const ListCallSpec inOrder = fixtureCall(ListPaging::BySequence);
    // Turning the list round keeps the input name on each value. The names decide the place on the
    // wire, so the request text must come out identical.
    ListCallSpec reversed = inOrder;
    std::reverse(reversed.values.begin(), reversed.values.end());
    const QString sent = inOrder.build(criteria, page, ListPaging::BySequence).requestText();
    // The quoted "S" is the style letter, while the bare S is the field separator, which also
    // follows the last value.
    EXPECT_TRUE(sent.contains(QStringLiteral("S") + S + QStringLiteral("29") + S + QStringLiteral("10") + S +
                              QStringLiteral("C") + S + QStringLiteral("홍길동") + S))
        << sent.toStdString();
    EXPECT_EQ(reversed.build(criteria, page, ListPaging::BySequence).requestText(), sent);

    ListCallSpec misspelt = inOrder;
    // Entry 3 is the Code criterion, which belongs to the input "kind". A name the schema does not
    // declare must throw and not be sent in some guessed place.
    misspelt.values[3] = ListValue::of(ListCriterion::Code).input(u"kindCode");
    EXPECT_THROW(misspelt.build(criteria, page, ListPaging::BySequence), WireNameError);
    ListCallSpec unnamed = inOrder;
    unnamed.values[3] = ListValue::of(ListCriterion::Code);
    EXPECT_THROW(unnamed.build(criteria, page, ListPaging::BySequence), WireNameError);
    ListCallSpec miscounted = inOrder;
    miscounted.placeholders = 6;
    EXPECT_THROW(miscounted.build(criteria, page, ListPaging::BySequence), WireNameError);
}

// Runs one search for each scripted reply and checks four results together: the rows kept, the
// endedShort flag, whether more may be fetched, and the line in the daily log.
TEST(ListRowRuleTest, ShortRowsAreSkippedOrEndTheSearch) {
    QTemporaryDir debugDir;
    // Stands before the environment and the globals are touched, so leaving the test here leaves
    // nothing to restore.
    ASSERT_TRUE(debugDir.isValid());
    qputenv("VELMOR_DEBUG_DIR", debugDir.path().toUtf8());
    const QString savedLog = g_DailyLogPath;
    g_DailyLogPath = debugDir.filePath(QStringLiteral("daily.log"));
    ScriptedSender sender;
    setRequestSender(&sender);
    BoxResponder boxes;
    // Makes a reply row that splits into the given number of columns: row(2, "x") is x, separator,
    // x. Having the tag in the first column lets the kept rows be told apart.
    const auto row = [](int width, const QString& tag) {
        // The split counts the text after the last separator as a column too.
        return QStringList(width, tag).join(S);
    };
    const struct {
        const char* name;
        QStringList rows;
        QStringList firstColumns;   // of the records kept
        bool ended;
    } cases[] = {
        {"full rows", {row(4, "a"), row(5, "b")}, {"a", "b"}, false},
        {"one column skipped", {row(4, "a"), row(1, "x"), row(4, "b")}, {"a", "b"}, false},
        {"two columns end the list", {row(4, "a"), row(2, "x"), row(4, "b")}, {"a"}, true},
        {"three of four end it at once", {row(3, "x"), row(4, "b")}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before may have logged; otherwise its line would be found again
        // and a search that did not end would appear to have logged one.
        QFile::remove(g_DailyLogPath);
        // A full page with a sequence column would ask for more; the ended search must not.
        ListQuery q;
        q.paging = ListPaging::ByOffset;
        // The reply fills the page exactly, so a further fetch is ruled out by the row rule alone.
        // In the second case 3 rows arrive and 2 are kept, yet more may be fetched: the skipped
        // row still counts towards a full page.
        q.pageSize = int(c.rows.size());
        q.call = [](const ListPage&) { return ProcCall(kNoValues); };
        // Rows narrower than 2 columns are skipped, rows of 2 or 3 end the search, and rows of 4
        // or more are kept. The text opens the log line.
        q.rowRule = {2, 4, QStringLiteral("T[search]")};
        ListSearch search(q);
        sender.reply = {page("1", c.rows)};
        const ListFetch f = search.search();
        QStringList first;
        for (const QStringList& r : f.records)
            first.append(r.value(0));
        EXPECT_EQ(first, c.firstColumns);
        EXPECT_EQ(f.endedShort, c.ended);
        EXPECT_EQ(search.canFetchMore(), !c.ended);
        QFile log(g_DailyLogPath);
        // A log that can't be opened counts as empty, which is the normal outcome for cases that
        // write no line.
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        EXPECT_EQ(logged.contains(QStringLiteral("T[search]: reply row of")), c.ended) << logged.toStdString();
    }
    // The sender is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    setRequestSender(nullptr);
    g_DailyLogPath = savedLog;
    qunsetenv("VELMOR_DEBUG_DIR");
}

} // namespace
