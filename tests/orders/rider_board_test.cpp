// The rider status board without windows: the filter buttons' rules, what one load counts,
// shows and keeps, and the pick dialog's target and catch lists.
#include "orders/board/rider_board.h"

#include <gtest/gtest.h>

namespace {

// A board reply row: branch, rider code, name, state, then place and road factor.
QStringList boardRow(const QString& branch, const QString& code, const QString& state, const QString& name = {},
                     const QString& x = {}, const QString& y = {}, const QString& factor = {}) {
    // Nineteen fields, numbered as the schemas number them; those not assigned here stay empty
    // strings. The same row serves both the board schema and the target list schema, so a test may
    // overwrite a field to suit the other reading.
    QStringList r(19);
    // The target list test reads this field as the rider's status: "00" is shown there as 정상.
    r[0] = QStringLiteral("00");
    r[1] = branch;
    r[2] = branch + QStringLiteral("지사");
    // The short number is the tail of the code, so W0101 gives "101".
    r[3] = code.right(3);
    r[4] = code;
    r[5] = name.isEmpty() ? QStringLiteral("기사") + code : name;
    r[6] = QStringLiteral("01012345678");
    r[7] = QStringLiteral("0212345678");
    r[8] = state;
    r[10] = QStringLiteral("역삼동");
    r[11] = QStringLiteral("3");
    r[16] = x;
    r[17] = y;
    r[18] = factor;
    return r;
}

// The reply rows read by name, as the panel and the pick dialog read them.
QStringList boardColumns(const QStringList& row) { return riderBoardColumns(WireRow(riderBoardSchema(), row)); }
// The board row read through the target list's schema, where field 18 is the distance, not the
// road factor.
QStringList targetRow(const QStringList& row) {
    return targetListRow(WireRow(procSchema(u"SP_CSC_0224_GET_TARGET_LIST"), row));
}
// An empty result means the rider was refused; otherwise the reply row is completed from the
// cache, which must already hold the rider.
QStringList catchRow(const QStringList& row, const RiderCache& cache, const CatchFilter& filter) {
    return catchListRow(WireRow(procSchema(u"SP_CSC_0214_GET_CATCH_LIST"), row), cache, filter);
}
// Puts a rider straight into the cache, past the filter of a board load.
void keep(RiderCache& cache, const QStringList& row) { cache.append(WireRow(riderBoardSchema(), row)); }

// Six riders over two branches. States 1 and 4 count as waiting, 2 and 3 as driving, 0 as off
// duty; 9 belongs to none of them, so the counts add up to 5, not 6.
const QList<QStringList> kRows = {
    boardRow("20001", "W0101", "1"), boardRow("20001", "W0102", "4"), boardRow("20001", "W0103", "2"),
    boardRow("20002", "W0201", "3"), boardRow("20002", "W0202", "0"), boardRow("20001", "W0104", "9"),
};

// Runs one whole load over kRows. The kept riders end up in the caller's cache and the counts are
// overwritten, so one RiderCounts can serve several runs.
QStringList codesShown(RiderBoardFilter filter, RiderCache& cache, RiderCounts& counts) {
    RiderBoardLoad load(std::move(filter), cache);
    QStringList shown;
    for (const QStringList& row : kRows)
        if (!load.take(WireRow(riderBoardSchema(), row)).isEmpty())
            shown.append(row.at(4));
    // Fed before the counts are read, so a short row that was counted or kept would upset the
    // totals and cache sizes the tests expect.
    const QStringList oneField{QStringLiteral("x")};
    load.take(WireRow(riderBoardSchema(), oneField));   // a row of one field is skipped
    counts = load.counts();
    return shown;
}

} // namespace

TEST(RiderBoard, ButtonClicksCarryDownAndTheSyncFollowsTheThreeStates) {
    // A default WorkButtons has every button down: true is down, false is up. The second case
    // relies on this by expecting it after 정상 goes down.
    const WorkButtons all;
    struct Case {
        const char* what;
        WorkButtons from;
        WorkButton click;
        WorkButtons expected;   // tot, attend, drive, wait, out
    } cases[] = {
        {"정상 up takes all up", all, WorkButton::Tot, {false, false, false, false, false}},
        {"정상 down takes all down", {false, false, false, false, false}, WorkButton::Tot, all},
        {"출근 up takes 대기 and 운행 up", all, WorkButton::Attend, {true, false, false, false, true}},
        {"대기 up alone", all, WorkButton::Wait, {true, true, true, false, true}},
        {"퇴근 up while 대기 and 운행 are up", {true, false, false, false, true}, WorkButton::Out,
         {false, false, false, false, false}},
        {"운행 down alone brings 정상 and 출근", {false, false, false, false, false}, WorkButton::Drive,
         {true, true, true, false, false}},
        {"퇴근 down alone brings 정상 only", {false, false, false, false, false}, WorkButton::Out,
         {true, false, false, false, true}},
    };
    // 정상 and 출근 stand for the buttons under them: 대기 up leaves both down while 운행 is down, but
    // once 퇴근 goes up with nothing else down, 정상 goes up too.
    for (const Case& c : cases)
        EXPECT_EQ(clickWorkButton(c.from, c.click), c.expected) << c.what;
    // No click here: 대기 down by itself is enough to bring 출근 and 정상 down.
    EXPECT_EQ(syncWorkButtons({false, false, false, true, false}), (WorkButtons{true, true, false, true, false}));
}

TEST(RiderBoard, CountsEveryRowButShowsAndKeepsOnlyThoseThatPass) {
    RiderCache cache;
    RiderCounts counts;
    RiderBoardFilter onlyDriving;
    // In the order tot, attend, drive, wait, out: 대기 and 퇴근 are up, which hides states 1, 4 and 0.
    // State 9 has no button, so W0104 still passes.
    onlyDriving.buttons = {true, true, true, false, false};
    // Driving riders and riders of any other state are shown; all are counted.
    EXPECT_EQ(codesShown(onlyDriving, cache, counts), (QStringList{"W0103", "W0201", "W0104"}));
    EXPECT_EQ(counts.waiting, 2);
    EXPECT_EQ(counts.driving, 2);
    EXPECT_EQ(counts.offDuty, 1);
    // 2 waiting + 2 driving + 1 off duty; W0104 in state 9 adds nothing. Attending leaves out the
    // off duty rider, hence 4.
    EXPECT_EQ(counts.total(), 5);
    EXPECT_EQ(counts.attending(), 4);
    // The cache holds one list per schema column, so the riders kept are read from the list of the
    // code column, in the order they arrived.
    EXPECT_EQ(cache.lists[size_t(riderBoardSchema().column(u"riderCode"))], (QStringList{"W0103", "W0201", "W0104"}));

    // With a branch selected, the other branches' riders are counted but neither shown nor kept.
    RiderCache branchCache;
    RiderBoardFilter branch;
    branch.branch = QStringLiteral("20002");
    EXPECT_EQ(codesShown(branch, branchCache, counts), (QStringList{"W0201", "W0202"}));
    EXPECT_EQ(counts.total(), 5);
    EXPECT_EQ(branchCache.count(), 2);
    // -1 is the answer for a rider the cache does not hold.
    EXPECT_EQ(branchCache.lineOfRider(QStringLiteral("W0101")), -1);

    // Without the board's menu right nothing is shown or counted, and every rider is kept.
    RiderCache rightless;
    RiderBoardFilter noRight;
    noRight.boardRight = false;
    EXPECT_TRUE(codesShown(noRight, rightless, counts).isEmpty());
    EXPECT_EQ(counts.total(), 0);
    EXPECT_EQ(rightless.count(), kRows.size());
    // Read by code and column name, which shows that the line found belongs to that rider; an off
    // duty rider is kept as well.
    EXPECT_EQ(rightless.text(rightless.lineOfRider(QStringLiteral("W0202")), u"workState"), QStringLiteral("0"));
}

TEST(RiderBoard, ShownColumnsNameTheStates) {
    // Columns 6 and 7 are the attendance and the work state. An off duty rider has only the first,
    // and an unknown state leaves both blank.
    const QStringList waiting = boardColumns(boardRow("20001", "W0101", "4"));
    EXPECT_EQ(waiting.mid(6, 2), (QStringList{"출근", "대기"}));
    EXPECT_EQ(waiting.at(4), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(boardColumns(boardRow("20001", "W0101", "3")).mid(6, 2), (QStringList{"출근", "운행"}));
    EXPECT_EQ(boardColumns(boardRow("20001", "W0101", "0")).mid(6, 2), (QStringList{"퇴근", ""}));
    EXPECT_EQ(boardColumns(boardRow("20001", "W0101", "x")).mid(6, 2), (QStringList{"", ""}));
}

TEST(RiderPick, TargetRowsNameTheStateAndSortByDistanceAsNumbers) {
    QStringList row = boardRow("20001", "W0101", "1");
    // Chosen so that text and number order disagree: as text "10.0" comes before "2.5", as numbers
    // after it. The far row also goes in first, so only a numeric sort brings W0102 to the front.
    row[18] = QStringLiteral("10.0");
    const QStringList far = targetRow(row);
    EXPECT_EQ(far.at(PickCode), QStringLiteral("W0101"));
    EXPECT_EQ(far.at(PickState), QStringLiteral("정상"));
    // Taken from field 7, whereas the board's telephone column shows field 6.
    EXPECT_EQ(far.at(PickTel), QStringLiteral("02-1234-5678"));
    row[0] = QStringLiteral("40");
    row[4] = QStringLiteral("W0102");
    row[18] = QStringLiteral("2.5");
    const QStringList near = targetRow(row);
    EXPECT_EQ(near.at(PickState), QStringLiteral("기타정지"));
    // A status code without a name gives an empty string.
    EXPECT_EQ(riderStateName(QStringLiteral("20")), QString());
    QList<QStringList> rows = {far, near};
    sortByDistance(rows);
    EXPECT_EQ(rows.at(0).at(PickCode), QStringLiteral("W0102"));
}

TEST(RiderPick, CatchListTakesOnlyCachedWorkingRidersAndMeasuresTheRoad) {
    RiderCache cache;
    // The factor "x" is not a number, so the default is used for this rider; the next one has a
    // factor of 2 at the same place.
    keep(cache, boardRow("20001", "W0101", "1", QStringLiteral("김민준"), "127.0", "37.5", "x"));
    keep(cache, boardRow("20002", "W0201", "1", QStringLiteral("이서준"), "127.0", "37.5", "2"));
    // A catch list reply row with only the code, status and state that decide. It carries no name,
    // so the name listed must come from the cache.
    const auto asked = [](const char* code, const char* status, const char* state) {
        QStringList r(17);
        r[0] = QStringLiteral("대기");
        r[2] = QString::fromLatin1(code);
        r[15] = QString::fromLatin1(status);
        r[16] = QString::fromLatin1(state);
        return r;
    };
    // Branch, name, then the point to measure from; an empty branch or name lets every rider
    // through. The point lies 0.01 degree of latitude north of both riders, about 1.11 km.
    const CatchFilter all{QString(), QString(), QStringLiteral("127.0"), QStringLiteral("37.51")};
    const QStringList listed = catchRow(asked("W0101", "00", "1"), cache, all);
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.at(PickName), QStringLiteral("김민준"));
    EXPECT_EQ(listed.at(PickState), QStringLiteral("대기"));
    EXPECT_EQ(listed.at(PickDistance), QStringLiteral("1.4"));   // 1.11 km by the default factor 1.3
    // 1.11 km by this rider's own factor 2 gives 2.2. State 4 is accepted like state 1.
    EXPECT_EQ(catchRow(asked("W0201", "00", "4"), cache, all).at(PickDistance), QStringLiteral("2.2"));

    // The first three change the code, status or state of the row accepted above; the last two
    // keep that row and change the filter. The cache still has W0101 as "00" and working, so the
    // refusals rest on the reply's own status and state.
    struct {
        const char* what;
        QStringList row;
        CatchFilter filter;
    } refused[] = {
        {"missing from the cache", asked("W0999", "00", "1"), all},
        {"suspended", asked("W0101", "10", "1"), all},
        {"not working", asked("W0101", "00", "0"), all},
        {"another branch chosen", asked("W0101", "00", "1"), {QStringLiteral("20002"), {}, {}, {}}},
        {"name not matching", asked("W0101", "00", "1"), {{}, QStringLiteral("이"), {}, {}}},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(catchRow(c.row, cache, c.filter).isEmpty()) << c.what;
}
