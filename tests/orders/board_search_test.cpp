// The board's search and merge without windows: the status set, service kinds, the condition
// key, the business day and the procedure around 09:00, the merge of reply pages by change
// stamp, and the fill of the visible view.
#include "core/link/envelope.h"
#include "core/session/clock.h"
#include "core/text/date_text.h"
#include "demo/server/reply_page.h"
#include "orders/board/board_lap_time.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_search.h"
#include "orders/board/paged_merge.h"
#include "core/text/order_status_names.h"

#include <QSet>
#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

TEST(BoardSearch, StatusFilterJoinsTheCodesOfTheDownTogglesInTheirOrder) {
    const struct {
        QSet<QString> down;
        const char* set;
    } cases[] = {
        {{}, ""},
        {{"cb_01"}, "1,11,"},
        {{"cb_05", "cb_01"}, "1,11,5,"},
        {{"cb_02", "cb_07", "cb_06"}, "2,17,6,19,"},
        {{"cb_01", "cb_04", "cb_02", "cb_03", "cb_13", "cb_18", "cb_07", "cb_06", "cb_14", "cb_09", "cb_05"},
         "1,11,4,2,17,3,13,18,6,19,14,9,5,"},
        {{"cb_AA", "cb_08"}, ""},   // neither the 전체 toggle nor a name without codes adds one
    };
    for (const auto& c : cases)
        EXPECT_EQ(func_StatusFilter([&](const QString& name) { return c.down.contains(name); }),
                  QString::fromLatin1(c.set));
    EXPECT_TRUE(statusInSet(QStringLiteral("1"), QStringLiteral(",11,1,")));
    EXPECT_FALSE(statusInSet(QStringLiteral("1"), QStringLiteral(",11,17,")));
}

TEST(BoardSearch, ServiceKindsByUserKind) {
    EXPECT_EQ(serviceKindList(true, {true, true, false, false}), QStringLiteral("1,4,2,"));
    EXPECT_EQ(serviceKindList(true, {false, true, true, true}), QStringLiteral("2,"));
    EXPECT_EQ(serviceKindList(false, {true, false, true, true}), QStringLiteral("1,3,4,"));
    EXPECT_EQ(serviceKindList(false, {false, false, false, false}), QString());
}

TEST(BoardSearch, ConditionKeyFollowsTheCriteriaButNotTheUserOrTheStamp) {
    OrderSearchValues v;
    v.hdCode = "10001", v.brCode = "20001", v.column10Code = "40001", v.kindList = "1,2,", v.statusSet = "1,11,";
    v.searchKind = "5", v.searchText = "김", v.startDate = "20240310", v.endDate = "20240311", v.owner = "";
    v.selBrCode = "20002", v.cardFlag = "N", v.selHdCode = "10001", v.creditFlag = "N";
    const QString key = conditionKey(v);
    EXPECT_EQ(key, QStringLiteral("1000120001400011,2,1,11,5김202403102024031120002N10001N"));
    OrderSearchValues other = v;
    other.level = "30", other.userId = "someone", other.stCode = "3000001", other.changeStamp = "20240310120000";
    EXPECT_EQ(conditionKey(other), key);
    for (QString OrderSearchValues::*field : {&OrderSearchValues::searchText, &OrderSearchValues::startDate,
                                              &OrderSearchValues::owner, &OrderSearchValues::creditFlag}) {
        OrderSearchValues changed = v;
        changed.*field += QLatin1Char('x');
        EXPECT_NE(conditionKey(changed), key);
    }
}

TEST(BoardSearch, BusinessDayAndProcedureAround0900) {
    const struct {
        const char* now;
        const char* start;
        const char* boardDate;
        bool past;
    } cases[] = {
        {"2024-03-10 08:59:59", "20240309", "20240309", false},   // before 09:00 yesterday is still today
        {"2024-03-10 08:59:59", "20240308", "20240309", true},
        {"2024-03-10 09:00:00", "20240309", "20240309", true},    // the board counts 09:00:00 to yesterday
        {"2024-03-10 09:00:01", "20240310", "20240310", false},
        {"2024-03-10 23:30:00", "20240309", "20240310", true},
        {"2024-03-10 23:30:00", "20240311", "20240310", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(boardBusinessDate(at(c.now)), QString::fromLatin1(c.boardDate));
        EXPECT_EQ(searchProcedure(QString::fromLatin1(c.start), at(c.now)), c.past ? kPastSearchProc : kSearchProc);
    }
}

TEST(BoardSearch, IsBusinessTodayComparesTheDaysNineHoursBack) {
    const struct {
        const char* now;
        const char* order;
        bool today;
    } cases[] = {
        {"2024-03-10 12:00:00", "2024-03-10 09:00:00", true},
        {"2024-03-10 12:00:00", "2024-03-10 08:59:59", false},
        {"2024-03-11 08:59:59", "2024-03-10 09:00:00", true},
        {"2024-03-11 09:00:00", "2024-03-10 23:59:59", false},
        {"2024-03-10 08:00:00", "2024-03-09 10:00:00", true},
        {"2024-03-10 12:00:00", "20240310120000", true},
        {"2024-03-10 12:00:00", "", false},
        {"2024-03-10 12:00:00", "어제", false},
    };
    for (const auto& c : cases) {
        Clock::setFixed(at(c.now));
        EXPECT_EQ(func_IsBusinessToday(QString::fromUtf8(c.order)), c.today) << c.now << " / " << c.order;
    }
}

TEST(BoardSearch, StatusNamesDifferOnlyWhereEachScreenSaysSo) {
    EXPECT_EQ(orderStatusName(16, StatusNames::Board), QStringLiteral("예약해제"));
    EXPECT_EQ(orderStatusName(17, StatusNames::Board), QStringLiteral("강제배차"));
    EXPECT_EQ(orderStatusName(18, StatusNames::Board), QStringLiteral("자체"));
    EXPECT_EQ(orderStatusName(17, StatusNames::Messages), QStringLiteral("즉시/재배차"));
    EXPECT_EQ(orderStatusName(18, StatusNames::Messages), QStringLiteral("자체배달"));
    EXPECT_EQ(orderStatusName(17, StatusNames::History), QStringLiteral("즉시배차"));
    EXPECT_EQ(orderStatusName(18, StatusNames::History), QStringLiteral("자체"));
    for (StatusNames t : {StatusNames::Board, StatusNames::Messages, StatusNames::History}) {
        EXPECT_EQ(orderStatusName(12, t), QStringLiteral("LOCK"));
        EXPECT_EQ(orderStatusName(19, t), QStringLiteral("주문거절"));
        EXPECT_TRUE(orderStatusName(20, t).isEmpty());
    }
}

// An order row of 96 fields; fields named by position.
QStringList orderRow(const QString& orderNo, int status, QList<std::pair<int, QString>> fields = {}) {
    QStringList row(96);
    row[0] = orderNo;
    row[1] = QStringLiteral("2");
    row[2] = orderNo.right(2);
    row[4] = QString::number(status);
    row[24] = QStringLiteral("2024-03-10 10:15:30");
    for (const auto& [i, v] : fields)
        row[i] = v;
    return row;
}

QString page(const QList<QStringList>& rows, const QString& time, bool hasMore = false) {
    QString text = QString::fromUtf8(buildReplyPages(QStringLiteral("1"), QString(), rows, 1000, time).first());
    if (hasMore)
        text.replace(QStringLiteral("HasMore=\"N\""), QStringLiteral("HasMore=\"Y\""));
    return text;
}

class BoardMerge : public ::testing::Test {
protected:
    BoardModel model;
    BoardState state;
    QString statusSet = QStringLiteral(",1,11,2,17,3,");

    OrderMerge::Outcome merge(const QStringList& pages, const QString& level = QStringLiteral("30")) {
        OrderMerge m(model, state, level, QStringLiteral("10001"), QStringLiteral("20001"));
        OrderMerge::Outcome last = OrderMerge::Outcome::Merged;
        for (int i = 0; i < pages.size(); ++i) {
            last = m.func_AcceptInsert(pages.at(i), statusSet, i + 1);
            if (last != OrderMerge::Outcome::Merged && last != OrderMerge::Outcome::Unchanged)
                return last;
        }
        m.commit();
        return last;
    }
    std::optional<ReceivedOrder> raw(const QString& orderNo) const { return model.received(orderNo); }
    void fill() {
        GridFillContext ctx;
        ctx.statusSet = statusSet;
        ctx.kindList = QStringLiteral("1,2,3,4,");
        proc_OrderGridFill(model, state, ctx, nullptr);
    }
};

TEST_F(BoardMerge, NewChangedAndUnchangedRowsAndRowsLeavingTheSet) {
    ASSERT_EQ(merge({page({orderRow("A1", 1), orderRow("A2", 2), orderRow("A3", 3)}, "2024-03-10 10:20:00")}),
              OrderMerge::Outcome::Merged);
    EXPECT_EQ(state.changeStamp, QStringLiteral("20240310102000"));
    EXPECT_EQ(state.previousStamp, state.changeStamp);
    fill();
    EXPECT_EQ(model.recordCount(), 3);
    for (const char* no : {"A1", "A2", "A3"})
        EXPECT_EQ(raw(QString::fromLatin1(no))->read, QStringLiteral("0"));

    // A2 changed, A1 came unchanged, A3 left the set, B1 is new, B2 is new but outside the set.
    merge({page({orderRow("A1", 1), orderRow("A2", 2, {{32, "김기사"}}), orderRow("A3", 9), orderRow("B1", 11),
                 orderRow("B2", 9)},
                "2024-03-10 10:20:05")});
    EXPECT_EQ(raw("A1")->read, QStringLiteral("0"));
    EXPECT_EQ(raw("A2")->read, QStringLiteral("1"));
    EXPECT_EQ(raw("A3"), std::nullopt);
    EXPECT_EQ(model.visibleIndexOf(QStringLiteral("A3")), -1);
    EXPECT_EQ(raw("B1")->read, QStringLiteral("1"));
    ASSERT_NE(raw("B2"), std::nullopt);
    EXPECT_EQ(raw("B2")->status, 9);
    fill();
    EXPECT_EQ(model.visibleIndexOf(QStringLiteral("B2")), -1);
    const int a2 = model.visibleIndexOf(QStringLiteral("A2"));
    ASSERT_GE(a2, 0);
    EXPECT_EQ(model.value(a2, BoardModel::field(QStringLiteral("기사명"))), QStringLiteral("김기사"));
    EXPECT_EQ(model.recordCount(), 3);   // A1, A2, B1
    EXPECT_GE(model.visibleIndexOf(QStringLiteral("B1")), 0);
}

TEST_F(BoardMerge, SharedCallByLevel) {
    const struct {
        const char* level;
        const char* field14;
        const char* field16;
        const char* shared;
    } cases[] = {
        {"30", "10001", "20002", "Y"}, {"30", "10002", "20001", "N"}, {"31", "10001", "", "N"},
        {"40", "10002", "20001", "Y"}, {"42", "", "20002", "N"},      {"20", "10002", "20002", "N"},
        {"x", "10002", "20002", "N"},  // a level that is not a number counts as 20
        {"70", "10002", "20002", "N"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString no = QStringLiteral("S%1").arg(++n);
        merge({page({orderRow(no, 1, {{14, c.field14}, {16, c.field16}})}, QStringLiteral("2024-03-10 10:2%1:00").arg(n))},
              QString::fromLatin1(c.level));
        EXPECT_EQ(raw(no)->sharedCall, QString::fromLatin1(c.shared)) << c.level << " " << c.field14 << " " << c.field16;
    }
}

TEST_F(BoardMerge, AnEqualStampOnPageOneMergesNothing) {
    merge({page({orderRow("A1", 1)}, "2024-03-10 10:20:00")});
    fill();
    EXPECT_EQ(merge({page({orderRow("A1", 2), orderRow("A9", 1)}, "2024-03-10 10:20:00")}),
              OrderMerge::Outcome::Unchanged);
    EXPECT_EQ(raw("A9"), std::nullopt);
    EXPECT_EQ(raw("A1")->status, 1);

    // Changed conditions empty the raw view and the stamp: the full load of the same server
    // second fills it again.
    model.clearRaw();
    state.changeStamp.clear();
    EXPECT_EQ(merge({page({orderRow("A1", 2), orderRow("A9", 1)}, "2024-03-10 10:20:00")}),
              OrderMerge::Outcome::Merged);
    EXPECT_NE(raw("A9"), std::nullopt);
    EXPECT_EQ(raw("A1")->status, 2);
}

// A search cut short keeps both stamps as it found them, so the next one asks again.
TEST_F(BoardMerge, AFailedLaterPageKeepsTheStamps) {
    merge({page({orderRow("A1", 1)}, "2024-03-10 10:20:00")});
    const QString page1 = page({orderRow("A2", 1)}, "2024-03-10 10:25:00", true);
    for (const QString& bad : {QString(), QStringLiteral("<Mirelo><Service"),
                               QString::fromUtf8(buildReplyPages(QStringLiteral("-3"), QStringLiteral("거절"), {}, 500)
                                                     .first())}) {
        const OrderMerge::Outcome outcome = merge({page1, bad});
        EXPECT_NE(outcome, OrderMerge::Outcome::Merged);
        EXPECT_EQ(state.changeStamp, QStringLiteral("20240310102000"));
        EXPECT_EQ(state.previousStamp, QStringLiteral("20240310102000"));
    }
    // The retry in the same server second merges: page 1's stamp is not the previous one.
    EXPECT_EQ(merge({page1, page({orderRow("A3", 1)}, "2024-03-10 10:25:00")}), OrderMerge::Outcome::Merged);
    EXPECT_NE(raw("A2"), std::nullopt);
    EXPECT_NE(raw("A3"), std::nullopt);
    EXPECT_EQ(state.changeStamp, QStringLiteral("20240310102500"));
}

// A refresh works out only what changed in a row; after the fill and the elapsed times the
// board must still show what a fresh board given the same rows shows, whatever changed,
// whatever a fill skipped and whatever the elapsed times wrote in between.
TEST_F(BoardMerge, ChangedRowsEndAsAFreshBoardWouldShowThem) {
    const QDateTime now = at("2024-03-10 12:00:00");
    Clock::setFixed(now);
    const auto rich = [](const QString& no, int status) {
        QStringList r = orderRow(no, status);
        for (int i = 5; i < 96; ++i)
            r[i] = QStringLiteral("%1-%2").arg(no).arg(i);
        r[22] = r[24] = QStringLiteral("2024-03-10 10:15:30");
        r[57] = QStringLiteral("12000");
        r[58] = QStringLiteral("500");
        r[84] = QStringLiteral("0255501000");
        r[81] = QStringLiteral("20");   // cook minutes
        return r;
    };
    QList<QStringList> rows = {rich("A1", 1), rich("A2", 2), rich("A3", 1), rich("A4", 11), rich("A5", 1),
                               rich("A6", 1)};
    // Characters whose bytes begin as the separator's do: they must not split a field.
    rows[1][40] = QStringLiteral("가─나…다");
    int second = 0;
    GridFillContext ctx;
    ctx.statusSet = statusSet;
    ctx.kindList = QStringLiteral("1,2,3,4,");
    ctx.todayRight = true;
    const auto refresh = [&](const GridFillContext& c) {
        merge({page(rows, QStringLiteral("2024-03-10 11:%1:00").arg(++second, 2, 10, QLatin1Char('0')))});
        proc_OrderGridFill(model, state, c, nullptr);
        proc_lap_time(model, state.previousStamp, now);
    };
    const auto expectFresh = [&](const char* step) {
        // The merge compares rows by their bytes: every field must be the one last sent (and
        // the empty one after the row's closing separator).
        for (const QStringList& r : rows) {
            const std::optional<ReceivedOrder> o = raw(r.at(0));
            ASSERT_NE(o, std::nullopt) << step;
            const QStringList sent = r + QStringList{QString()};
            EXPECT_EQ(o->fields.size(), sent.size()) << step << " " << r.at(0).toStdString();
            for (int f = 0; f < qMin(o->fields.size(), sent.size()); ++f)
                EXPECT_EQ(o->fields.at(f), sent.at(f)) << step << " " << r.at(0).toStdString() << " field " << f;
        }
        BoardModel freshModel;
        BoardState freshState;
        for (const QString& orderNo : model.receivedOrderNumbers()) {
            const std::optional<ReceivedOrder> o = raw(orderNo);
            ASSERT_NE(o, std::nullopt) << step;
            freshModel.receiveFields(o->fields, o->status, o->sharedCall == QLatin1String("Y"));
        }
        proc_OrderGridFill(freshModel, freshState, ctx, nullptr);
        proc_lap_time(freshModel, state.previousStamp, now);
        for (const QStringList& r : rows) {
            const int mine = model.visibleIndexOf(r.at(0));
            const int fresh = freshModel.visibleIndexOf(r.at(0));
            ASSERT_GE(mine, 0) << step << " " << r.at(0).toStdString();
            ASSERT_GE(fresh, 0) << step << " " << r.at(0).toStdString();
            for (int c = 0; c < BoardModel::fieldNames().size(); ++c)
                EXPECT_EQ(model.value(mine, c), freshModel.value(fresh, c))
                    << step << " " << r.at(0).toStdString() << " " << BoardModel::fieldNames().at(c).toStdString();
        }
    };
    refresh(ctx);
    expectFresh("first load");

    rows[0][32] = QStringLiteral("김기사");                      // a plain field
    rows[1][40] = QStringLiteral("가─나…라");                    // the last character alone
    rows[1][37] = QStringLiteral("중앙동");                      // one source of 출발지
    rows[2][4] = QStringLiteral("3");                            // open to completed: no elapsed time
    rows[3][58] = QStringLiteral("x");                           // 봉사료, and 요금 with it
    rows[4][1] = QStringLiteral("3");                            // kind 3: kept out below
    rows[5][24] = QStringLiteral("2024-03-09 10:15:30");         // an order of yesterday: number masked
    GridFillContext withoutKind3 = ctx;
    withoutKind3.kindList = QStringLiteral("1,2,4,");
    refresh(withoutKind3);
    const QStringList skipped = rows.takeAt(4);
    expectFresh("after a skipped row");

    // The skipped row changes again; both of its changes show once a fill takes it.
    rows.append(skipped);
    rows.last()[19] = QStringLiteral("새가맹점");
    rows[0].resize(90);   // a shorter row: the fields it lost empty their columns
    rows[1].append(QStringLiteral("덧붙은값"));   // a longer one
    refresh(ctx);
    expectFresh("after the skipped row came in");

    // Shown another way (the time view, the right to see numbers) while only an unrelated field
    // changed: the columns that read how a row is shown follow.
    ctx.timeView = 1;
    ctx.todayRight = false;
    for (QStringList& r : rows)
        r[33] = QStringLiteral("메모");
    refresh(ctx);
    expectFresh("shown another way");
}

// A day's rows, varied where the board reads them: statuses in and out of the set, not a
// number and written with a leading zero or blank, every service kind, another branch's and distributor's orders, today's and earlier
// orders, times that read and that do not, amounts, card payments, Hangul with bytes that
// begin as the separator's, 순번 shared by several orders, and orders that come twice in one
// day (changed, or gone out of the set).
QList<QStringList> dayRows() {
    // Also statuses written otherwise than a number is: the merge tests the text, the view the number.
    static const char* const statuses[] = {"1", "2", "3", "4", "6", "9", "11", "13", "14", "17", "18", "19", "5",
                                           "7", "8", "x", "03", " 2", "011"};
    QList<QStringList> rows;
    for (int i = 0; i < 64; ++i) {
        const QString no = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'));
        QStringList r = orderRow(no, 1);
        for (int f = 5; f < 96; ++f)
            r[f] = QStringLiteral("%1-%2").arg(no).arg(f);
        r[1] = QString::number(i % 4 + 1);
        r[2] = QString::number(i % 9);   // 순번, shared by several orders
        r[4] = QString::fromLatin1(statuses[i % std::size(statuses)]);
        r[14] = i % 5 == 0 ? QStringLiteral("10002") : QStringLiteral("10001");
        r[16] = i % 3 == 0 ? QStringLiteral("20002") : QStringLiteral("20001");
        r[22] = r[24] = i % 7 == 0   ? QStringLiteral("2024-03-09 23:10:00")
                        : i % 11 == 0 ? QString()
                        : i % 13 == 0 ? QStringLiteral("언젠가")
                                      : QStringLiteral("2024-03-10 %1:%2:15").arg(10 + i % 2).arg(i % 60, 2, 10, QLatin1Char('0'));
        r[30] = r[55] = r[60] = r[78] = QStringLiteral("2024-03-10 11:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
        r[8] = QStringLiteral("0101234%1").arg(i, 4, 10, QLatin1Char('0'));
        r[57] = QString::number(1000 * i);
        r[58] = i % 6 == 0 ? QStringLiteral("x") : QString::number(100 * i);
        r[62] = i % 4 == 0 ? QStringLiteral("15000") : QStringLiteral("0");
        r[88] = i % 4 == 0 ? QStringLiteral("A%1").arg(i) : QStringLiteral("0");
        r[81] = i % 10 == 0 ? QStringLiteral("-") : QString::number(i % 40);
        r[84] = i % 2 == 0 ? QString() : QStringLiteral("0255501000");
        r[85] = QStringLiteral("0312345678");
        r[90] = QString::number(i % 4);
        r[40] = QStringLiteral("가─나…%1").arg(i);
        rows.append(r);
    }
    // Come again later in the day: changed, and gone out of the set. Rows of equal 순번 keep the
    // order the board first held them in, and an order that first came outside the set is held
    // only from its second coming when it comes as a refresh: the twice-come orders have a 순번
    // of their own.
    rows[3][2] = QStringLiteral("103");
    rows[5][2] = QStringLiteral("105");
    QStringList changed = rows.at(3);
    changed[32] = QStringLiteral("두번온기사");
    changed[4] = QStringLiteral("3");
    QStringList gone = rows.at(5);
    gone[4] = QStringLiteral("8");
    rows.append(changed);
    rows.append(gone);
    return rows;
}

std::string shownText(const QVariant& v) { return v.toString().toStdString(); }

// What a board shows: every row of the view in its sort order with every column's text,
// colour and alignment, the counts and the sort.
void expectSameView(const BoardModel& a, const BoardModel& b, const char* step) {
    ASSERT_EQ(a.rowCount(), b.rowCount()) << step;
    ASSERT_EQ(a.columnCount(), b.columnCount()) << step;
    for (int row = 0; row < a.rowCount(); ++row)
        for (int c = 0; c < a.columnCount(); ++c)
            for (const int role : {int(Qt::DisplayRole), int(Qt::BackgroundRole), int(Qt::TextAlignmentRole)}) {
                const QVariant x = a.data(a.index(row, c), role);
                const QVariant y = b.data(b.index(row, c), role);
                EXPECT_EQ(x, y) << step << " row " << row << " " << BoardModel::fieldNames().at(c).toStdString()
                                << " role " << role << ": " << shownText(x) << " / " << shownText(y);
            }
    EXPECT_EQ(a.counts(), b.counts()) << step;
    EXPECT_EQ(a.sortedColumn(), b.sortedColumn()) << step;
    EXPECT_EQ(a.sortedOrder(), b.sortedOrder()) << step;
}

// What a board holds and shows: its raw view (order, fields, status, shared call) and its view.
void expectSameBoard(const BoardModel& a, const BoardModel& b, const char* step) {
    ASSERT_EQ(a.receivedOrderNumbers(), b.receivedOrderNumbers()) << step;
    for (const QString& no : a.receivedOrderNumbers()) {
        const std::optional<ReceivedOrder> x = a.received(no);
        const std::optional<ReceivedOrder> y = b.received(no);
        ASSERT_TRUE(x && y) << step;
        EXPECT_EQ(x->status, y->status) << step << " " << no.toStdString();
        EXPECT_EQ(x->sharedCall, y->sharedCall) << step << " " << no.toStdString();
        EXPECT_EQ(x->read, y->read) << step << " " << no.toStdString();
        EXPECT_EQ(x->fields, y->fields) << step << " " << no.toStdString();
    }
    expectSameView(a, b, step);
}

// A whole day's first load builds its board in one pass; it must show, byte for byte, what the
// same rows show when they come as refreshes into a board that started empty, and go on from
// there as that one does.
TEST_F(BoardMerge, AFirstLoadShowsWhatTheSameRowsShowAsRefreshes) {
    const QDateTime now = at("2024-03-10 12:00:00");
    Clock::setFixed(now);
    const struct {
        const char* level;
        const char* statusSet;
        const char* kinds;
        int timeView;
        bool todayRight, earlierRight;
    } cases[] = {
        {"30", ",1,11,4,2,17,3,13,18,6,19,14,9,5,", "1,2,3,4,", 0, true, false},
        {"40", ",1,11,2,17,3,", "1,2,4,", 1, false, true},
        {"70", ",3,9,6,", "1,3,", 2, true, true},
    };
    const QList<QStringList> rows = dayRows();
    for (const auto& c : cases) {
        const std::string label = std::string(c.level) + " " + c.statusSet + " " + c.kinds;
        statusSet = QString::fromLatin1(c.statusSet);
        GridFillContext ctx;
        ctx.statusSet = statusSet;
        ctx.kindList = QString::fromLatin1(c.kinds);
        ctx.userId = QStringLiteral("D003-26");
        ctx.timeView = c.timeView;
        ctx.todayRight = c.todayRight;
        ctx.earlierRight = c.earlierRight;
        // Five pages of the day, each of its own time as a refresh would have it.
        QStringList pages;
        for (int p = 0; p * 14 < rows.size(); ++p)
            pages.append(page(rows.mid(p * 14, 14), QStringLiteral("2024-03-10 11:5%1:00").arg(p), true));
        // Whether the elapsed times told of an open order whose times do not read, by board.
        std::map<const BoardModel*, bool> lapFailed;
        const auto loadInto = [&](BoardModel& m, BoardState& st, const QStringList& replyPages) {
            OrderMerge merge(m, st, QString::fromLatin1(c.level), QStringLiteral("10001"), QStringLiteral("20001"));
            for (int i = 0; i < replyPages.size(); ++i)
                ASSERT_EQ(merge.func_AcceptInsert(replyPages.at(i), statusSet, i + 1), OrderMerge::Outcome::Merged);
            merge.commit();
            proc_OrderGridFill(m, st, ctx, nullptr);
            try {
                proc_lap_time(m, QStringLiteral("20240310115500"), now);
                lapFailed[&m] = false;
            } catch (const std::runtime_error&) {
                lapFailed[&m] = true;
            }
        };
        BoardModel first;
        BoardState firstState;
        loadInto(first, firstState, pages);
        ASSERT_GT(first.rowCount(), 0) << label;

        // The same rows as refreshes: an empty day first, then each page a refresh.
        BoardModel refreshed;
        BoardState refreshedState;
        loadInto(refreshed, refreshedState, {page({}, QStringLiteral("2024-03-10 11:49:00"))});
        for (const QString& p : pages)
            loadInto(refreshed, refreshedState, {p});
        expectSameBoard(first, refreshed, (label + " first load").c_str());
        EXPECT_EQ(lapFailed[&first], lapFailed[&refreshed]) << label;
        // The keys the first load read from the rows' bytes (counts, colours, elapsed times)
        // are the ones the same rows given as their shown texts work out.
        BoardModel asTexts;
        QList<QStringList> records;
        for (int record = 0; record < first.recordCount(); ++record) {
            QStringList texts;
            for (int col = 0; col < first.columnCount(); ++col)
                texts.append(first.value(record, col));
            records.append(texts);
        }
        asTexts.appendVisible(records);
        asTexts.sort(first.sortedColumn(), first.sortedOrder());
        try {
            proc_lap_time(asTexts, QStringLiteral("20240310115500"), now);
        } catch (const std::runtime_error&) {
            // The same unreadable order times as the first board's; what both show is compared.
        }
        expectSameView(first, asTexts, (label + " as texts").c_str());

        // Both go on alike: a refresh changes an order, takes one out of the set, brings a new one,
        // and resends one with its status written "03", which the set does not hold as written.
        QStringList next = rows.at(10);
        next[32] = QStringLiteral("다음기사");
        QStringList out = rows.at(12);
        out[4] = QStringLiteral("8");
        QStringList zeroLed = rows.at(2);
        zeroLed[4] = QStringLiteral("03");
        const QString refresh =
            page({next, out, orderRow(QStringLiteral("N001"), 1), zeroLed}, "2024-03-10 11:59:00");
        loadInto(first, firstState, {refresh});
        loadInto(refreshed, refreshedState, {refresh});
        expectSameBoard(first, refreshed, (label + " after a refresh").c_str());
        EXPECT_EQ(first.received(zeroLed.at(0)), std::nullopt) << label;
        EXPECT_EQ(first.visibleIndexOf(zeroLed.at(0)), -1) << label;
        EXPECT_EQ(lapFailed[&first], lapFailed[&refreshed]) << label;
    }
}

TEST(BoardView, StatusNamesFootersAndRemovals) {
    BoardModel model;
    ASSERT_EQ(model.columnCount(), 117);
    const int fee = BoardModel::field(QStringLiteral("요금"));
    const int status = BoardModel::field(QStringLiteral("상태"));
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    const auto record = [&](const char* no, const char* code, const char* amount) {
        QStringList r(117);
        r[orderNo] = QString::fromLatin1(no);
        r[status] = QString::fromLatin1(code);
        r[fee] = QString::fromLatin1(amount);
        return r;
    };
    model.appendVisible({record("A", "16", "12000"), record("B", "2", "-500"), record("C", "9", "3000")});
    EXPECT_EQ(model.footerSum(fee), 14500);
    EXPECT_EQ(model.data(model.index(0, status)).toString(), QStringLiteral("예약해제"));
    EXPECT_EQ(model.data(model.index(0, fee)).toString(), QStringLiteral("12,000"));
    model.removeVisible(QStringLiteral("B"));
    EXPECT_EQ(model.footerSum(fee), 15000);
    EXPECT_EQ(model.visibleIndexOf(QStringLiteral("C")), 1);
    model.sort(status, Qt::DescendingOrder);
    EXPECT_EQ(model.value(model.recordOfRow(0), orderNo), QStringLiteral("A"));   // 16 after 9, by number
    EXPECT_FALSE(model.columns().at(BoardModel::field(QStringLiteral("대행점코드"))).visible);
    EXPECT_TRUE(model.columns().at(BoardModel::field(QStringLiteral("상담원"))).visible);
    EXPECT_FALSE(model.columns().at(BoardModel::field(QStringLiteral("전체값"))).visible);
}

TEST(BoardView, TheOrdersAreReadByTheViewsRowsWhateverTheSort) {
    BoardModel model;
    const int status = BoardModel::field(QStringLiteral("상태"));
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    const int card = BoardModel::field(QStringLiteral("카드승인번호"));
    const int customer = BoardModel::field(QStringLiteral("고객명"));
    const auto record = [&](const char* no, const char* code, const char* approval, const char* name) {
        QStringList r(117);
        r[orderNo] = QString::fromLatin1(no);
        r[status] = QString::fromLatin1(code);
        r[card] = QString::fromLatin1(approval);
        r[customer] = QString::fromUtf8(name);
        return r;
    };
    model.appendVisible({record("A", "1", "", "가"), record("B", "3", "77", "나"), record("C", "3", "0", "다"),
                         record("D", "11", "", "라")});
    model.sort(customer, Qt::DescendingOrder);
    const struct {
        const char* orderNo;
        int row;
        const char* customer;
    } cases[] = {{"D", 0, "라"}, {"C", 1, "다"}, {"B", 2, "나"}, {"A", 3, "가"}, {"Z", -1, ""}};
    TORDERINFO base;
    base.ClickedText = QStringLiteral("kept");
    for (const auto& c : cases) {
        EXPECT_EQ(model.rowOfOrder(QString::fromLatin1(c.orderNo)), c.row) << c.orderNo;
        EXPECT_EQ(model.cell(c.row, QStringLiteral("고객명")), QString::fromUtf8(c.customer)) << c.orderNo;
        const TORDERINFO order = model.orderAt(c.row, QStringLiteral("u1"), base);
        EXPECT_EQ(order.ClickedText, QStringLiteral("kept")) << c.orderNo;
        // A row outside the view hands back what it was given.
        EXPECT_EQ(order.OrderNo, c.row < 0 ? QString() : QString::fromLatin1(c.orderNo)) << c.orderNo;
        EXPECT_EQ(order.UserId, c.row < 0 ? QString() : QStringLiteral("u1")) << c.orderNo;
    }
    EXPECT_EQ(model.cell(0, QStringLiteral("없는필드")), QString());
    const std::array<int, 21> counts = model.counts();
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[3], 2);
    EXPECT_EQ(counts[11], 1);
    EXPECT_EQ(counts[20], 1);   // one completed order with a real card approval
}

TEST(BoardStamp, OnlyAValidDateAndTimeMakesAStamp) {
    EXPECT_EQ(stampOf(QStringLiteral("2024-03-10 10:20:05")), QStringLiteral("20240310102005"));
    EXPECT_EQ(stampOf(QStringLiteral("2024-02-30 10:20:05")), QString());
    EXPECT_EQ(stampOf(QStringLiteral("2024-03-10 25:20:05")), QString());
    EXPECT_EQ(stampOf(QStringLiteral("2024-03-10")), QString());
}

// The visible view of one full row.
class BoardFill : public ::testing::Test {
protected:
    GridFillContext ctx;
    QStringList row = [] {
        QStringList r(96);
        for (int i = 0; i < 96; ++i)
            r[i] = QStringLiteral("f%1").arg(i);
        r[1] = QStringLiteral("4");
        r[4] = QStringLiteral("13");
        r[5] = QStringLiteral("01");
        r[8] = QStringLiteral("01012345678");
        r[9] = QStringLiteral("0212345678");
        r[22] = QStringLiteral("2024-03-10 10:15:30");
        r[24] = QStringLiteral("2024-03-10 10:16:45");
        r[30] = QStringLiteral("2024-03-10 10:20:00");
        r[57] = QStringLiteral("15000");
        r[58] = QStringLiteral("x");
        r[62] = QStringLiteral("18000");
        r[84] = QString();
        r[85] = QStringLiteral("0255501000");
        r[90] = QStringLiteral("0");
        return r;
    }();
    QString col(const QStringList& record, const char* name) const {
        return record.value(BoardModel::field(QString::fromUtf8(name)));
    }
};

TEST_F(BoardFill, FieldTableAndComposites) {
    Clock::setFixed(at("2024-03-10 12:00:00"));
    ctx.todayRight = true;
    const QStringList r = visibleRecord(row, false, ctx);
    ASSERT_EQ(r.size(), 117);
    EXPECT_EQ(col(r, "서비스종류"), QStringLiteral("주문->배달대행"));
    EXPECT_EQ(col(r, "상태"), QStringLiteral("13"));
    EXPECT_EQ(col(r, "상태코드"), QStringLiteral("13"));
    EXPECT_EQ(col(r, "상품상태"), QStringLiteral("준비중"));
    EXPECT_EQ(col(r, "고객번호1"), QStringLiteral("010-1234-5678"));
    EXPECT_EQ(col(r, "고객번호2"), QStringLiteral("02-1234-5678"));
    EXPECT_EQ(col(r, "가맹점전화"), QStringLiteral("02-5550-1000"));
    EXPECT_EQ(col(r, "상품요금"), QStringLiteral("15000"));
    EXPECT_EQ(col(r, "봉사료"), QStringLiteral("0"));
    EXPECT_EQ(col(r, "요금"), QStringLiteral("15000"));
    EXPECT_EQ(col(r, "결재종류"), QStringLiteral("카드"));
    EXPECT_EQ(col(r, "배차시간"), QStringLiteral("10:20"));
    EXPECT_EQ(col(r, "출발지"), QStringLiteral("f36 f37 f38 f41 (f39,f40)f69"));
    EXPECT_EQ(col(r, "도착지"), QStringLiteral("f46 f47 f48 f51 (f49,f50)f70"));
    EXPECT_EQ(col(r, "수행가맹점명"), QStringLiteral("f76"));
    EXPECT_EQ(col(r, "오리지날접수시간"), QStringLiteral("2024-03-10 10:16:45"));
    EXPECT_EQ(col(r, "최초접수시간"), QStringLiteral("2024-03-10 10:15:30"));
    EXPECT_EQ(col(r, "할부개월"), QStringLiteral("일시불"));
    EXPECT_EQ(col(r, "공유콜"), QStringLiteral("N"));
    EXPECT_TRUE(col(r, "경과시간").isEmpty());
    EXPECT_TRUE(col(r, "Read").isEmpty());
}

TEST_F(BoardFill, CustomerNumberMaskedByRightsDayAndSharedCall) {
    Clock::setFixed(at("2024-03-10 12:00:00"));
    const QString today = QStringLiteral("2024-03-10 10:16:45");
    const QString earlier = QStringLiteral("2024-03-10 08:16:45");
    const QString shown = QStringLiteral("010-1234-5678");
    const QString masked = QStringLiteral("***-****-5678");
    const struct {
        bool todayRight, earlierRight, ofToday, shared;
        bool show;
    } cases[] = {
        {true, false, true, false, true},   {false, true, true, false, false}, {false, true, false, false, true},
        {true, false, false, false, false}, {true, true, true, true, false},   {true, true, false, true, false},
        {true, true, false, false, true},   {false, false, true, false, false},
    };
    for (const auto& c : cases) {
        const QString text =
            customerNumberText(QStringLiteral("01012345678"), c.shared, c.ofToday ? today : earlier, c.todayRight,
                               c.earlierRight);
        EXPECT_EQ(text, c.show ? shown : masked)
            << c.todayRight << c.earlierRight << c.ofToday << c.shared;
    }
    // A number the server masked already stays as it is.
    EXPECT_EQ(customerNumberText(masked, false, today, true, true), masked);
    EXPECT_EQ(customerNumberText(masked, true, today, true, true), masked);
}

TEST_F(BoardFill, AmountsReadAsNumbersOrZero) {
    const struct {
        const char* field;
        const char* shown;
    } cases[] = {{"15000", "15000"}, {" 42 ", "42"}, {"-7", "-7"},   {"+5", "5"},  {"0015", "15"},
                 {"1.5", "1.5"},     {"1e3", "1000"}, {"x", "0"},    {"", "0"},    {"inf", "0"},
                 {"nan", "0"},       {"12a", "0"},    {"-", "0"},    {"1,000", "0"}, {"123456789012", "123456789012"}};
    for (const auto& c : cases) {
        QStringList r = row;
        r[57] = QString::fromUtf8(c.field);
        EXPECT_EQ(col(visibleRecord(r, false, ctx), "상품요금"), QString::fromUtf8(c.shown)) << c.field;
    }
}

TEST_F(BoardFill, InstallmentsAndTimes) {
    EXPECT_EQ(installmentText(QStringLiteral("0")), QStringLiteral("일시불"));
    EXPECT_EQ(installmentText(QStringLiteral("3")), QStringLiteral("3개월"));
    EXPECT_EQ(installmentText(QStringLiteral(" ")), QString());
    EXPECT_EQ(installmentText(QString()), QString());
    EXPECT_EQ(acceptTimeText(QStringLiteral("2024-03-10 10:16:45"), 0), QStringLiteral("03-10 10:16"));
    EXPECT_EQ(acceptTimeText(QStringLiteral("2024-03-10 10:16:45"), 1), QStringLiteral("10:16:45"));
    EXPECT_EQ(acceptTimeText(QStringLiteral("2024-03-10 10:16:45"), 2), QStringLiteral("20240310101645"));
    EXPECT_EQ(acceptTimeText(QStringLiteral("03-10 10:16"), 1), QStringLiteral("03-10 10:16"));
    EXPECT_EQ(acceptTimeText(QString(), 0), QString());
    EXPECT_EQ(firstAcceptTimeText(QStringLiteral("20240310101530")), QStringLiteral("2024-03-10 10:15:30"));
}

TEST_F(BoardFill, LocalFilterByEachSearchKind) {
    const struct {
        int kind;
        QList<int> fields;
    } cases[] = {{1, {32}}, {2, {86}}, {3, {19}}, {4, {85}}, {5, {10}}, {6, {8}}, {7, {36, 41, 69, 39}},
                 {8, {46, 51, 70, 49}}, {9, {23}}, {10, {0}}, {11, {79}}};
    for (const auto& c : cases) {
        QString expected;
        for (int f : c.fields)
            expected += row.at(f);
        EXPECT_EQ(localFilterText(row, c.kind), expected) << c.kind;
    }
    // The store's first number goes before its second.
    QStringList twoPhones = row;
    twoPhones[84] = QStringLiteral("0311234567");
    EXPECT_EQ(localFilterText(twoPhones, 4), QStringLiteral("0311234567"));

    // Rows whose text of the kind lacks the search text stay out; an empty text lets them in.
    BoardModel model;
    BoardState state;
    QStringList other = row;
    other[0] = QStringLiteral("X2");
    other[32] = QStringLiteral("박기사");
    QStringList blank = row;
    blank[0] = QStringLiteral("X3");
    blank[32] = QString();
    for (const QStringList& r : {row, other, blank})
        model.receiveFields(r, 13, false);
    ctx.statusSet = QStringLiteral(",13,");
    ctx.kindList = QStringLiteral("4,");
    ctx.searchKind = 1;
    ctx.searchText = QStringLiteral("박");
    proc_OrderGridFill(model, state, ctx, nullptr);
    EXPECT_EQ(model.visibleIndexOf(QStringLiteral("f0")), -1);
    EXPECT_GE(model.visibleIndexOf(QStringLiteral("X2")), 0);
    EXPECT_GE(model.visibleIndexOf(QStringLiteral("X3")), 0);
    EXPECT_TRUE(state.incremental);
}

// A day of many pages in which orders come again and again: each coming changed (its page
// written into a field), some in the set and some out of it, so that a page merged twice, lost
// or out of its turn leaves another raw view than the pages merged one after another.
QStringList busyDayPages(int pages, int rowsPerPage, const char* refusedOrBad = nullptr, int failAt = -1) {
    static const char* const statuses[] = {"1", "2", "3", "8", "11", "17", "x", "03", "9"};
    const QList<QStringList> day = dayRows();
    QStringList out;
    for (int p = 0; p < pages; ++p) {
        if (p == failAt) {
            out.append(QString::fromLatin1(refusedOrBad));
            continue;
        }
        QList<QStringList> rows;
        for (int j = 0; j < rowsPerPage; ++j) {
            const int n = (p * rowsPerPage + j * 7) % (rowsPerPage * pages / 3);
            QStringList r = day.at(n % day.size());
            r[0] = QStringLiteral("B%1").arg(n, 5, 10, QLatin1Char('0'));
            r[4] = QString::fromLatin1(statuses[(p + j) % std::size(statuses)]);
            r[32] = QStringLiteral("page %1 row %2").arg(p).arg(j);
            rows.append(r);
        }
        out.append(page(rows, QStringLiteral("2024-03-10 11:5%1:00").arg(p % 10), p + 1 < pages));
    }
    return out;
}

// The pages of a reply read ahead on a worker thread, their rows entering on this one, leave the
// board the same pages merged one after another leave: the same raw view (which orders, in the
// order they first came, and each one's fields, status, shared call and read mark), the same
// outcome of each page, stamps and view; a failed page stops both at the same place, with every
// page before it merged. Also into a board that already holds a day (unchanged rows, rows
// leaving the set).
TEST_F(BoardMerge, PagesReadAheadOnAWorkerMergeAsTheSamePagesOneAfterAnother) {
    Clock::setFixed(at("2024-03-10 12:00:00"));
    const QString refused = page({orderRow("R1", 1)}, "2024-03-10 11:59:00", true)
                                .replace(QStringLiteral("Code=\"1\""), QStringLiteral("Code=\"-7\""));
    const QByteArray refusedBytes = refused.toUtf8();
    const struct {
        const char* name;
        const char* level;
        int pages;
        const char* failure;   // the page put at failAt
        int failAt;
        bool intoALoadedDay;
    } cases[] = {
        {"a whole day", "30", 60, nullptr, -1, false},
        {"a day seen by a distributor", "40", 33, nullptr, -1, false},
        {"a page that is not XML", "30", 40, "<Mirelo><Service Name=\"Proc\"", 23, false},
        {"a refused page", "30", 40, refusedBytes.constData(), 17, false},
        {"a refresh of many pages", "30", 25, nullptr, -1, true},
    };
    statusSet = QStringLiteral(",1,11,2,17,3,");
    GridFillContext ctx;
    ctx.statusSet = statusSet;
    ctx.kindList = QStringLiteral("1,2,3,4,");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList pages = busyDayPages(c.pages, 40, c.failure, c.failAt);
        const QString level = QString::fromLatin1(c.level);
        struct Board {
            BoardModel model;
            BoardState state;
            std::vector<OrderMerge::Outcome> outcomes;
        } serial, ahead;
        if (c.intoALoadedDay) {
            for (Board* b : {&serial, &ahead}) {
                OrderMerge m(b->model, b->state, level, QStringLiteral("10001"), QStringLiteral("20001"));
                const QStringList day = busyDayPages(12, 40);
                for (int i = 0; i < day.size(); ++i)
                    ASSERT_EQ(m.func_AcceptInsert(day.at(i), statusSet, i + 1), OrderMerge::Outcome::Merged);
                m.commit();
                proc_OrderGridFill(b->model, b->state, ctx, nullptr);
            }
        }
        const auto stopsHere = [](OrderMerge::Outcome o) {
            return o != OrderMerge::Outcome::Merged && o != OrderMerge::Outcome::Unchanged;
        };
        {
            OrderMerge m(serial.model, serial.state, level, QStringLiteral("10001"), QStringLiteral("20001"));
            for (int i = 0; i < pages.size(); ++i) {
                const QByteArray bytes = pages.at(i).toUtf8();
                pugi::xml_document doc;
                const bool parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
                serial.outcomes.push_back(m.func_AcceptInsert(parsed ? &doc : nullptr, statusSet, i + 1));
                if (stopsHere(serial.outcomes.back()))
                    break;
            }
            if (!stopsHere(serial.outcomes.back()))
                m.commit();
        }
        int readAhead = 0;
        {
            OrderMerge m(ahead.model, ahead.state, level, QStringLiteral("10001"), QStringLiteral("20001"));
            PagedMerge paged(m, statusSet);
            // Each page parsed once and handed over as the link hands it: its parse may be kept.
            for (int i = 0; i < pages.size(); ++i) {
                const QByteArray bytes = pages.at(i).toUtf8();
                auto doc = std::make_shared<pugi::xml_document>();
                const bool parsed = doc->load_buffer(bytes.constData(), size_t(bytes.size()));
                ahead.outcomes.push_back(paged.take(
                    ParsedPage{parsed ? doc.get() : nullptr, bytes, parsed ? doc : nullptr}, i + 1));
                if (stopsHere(ahead.outcomes.back()))
                    break;
            }
            paged.settle();
            readAhead = paged.pagesReadAhead();
            if (!stopsHere(ahead.outcomes.back()))
                m.commit();
        }
        EXPECT_EQ(ahead.outcomes, serial.outcomes);
        EXPECT_EQ(int(ahead.outcomes.size()), c.failAt >= 0 ? c.failAt + 1 : c.pages);
        // Every page that merged was read ahead (the first one says more follow).
        EXPECT_EQ(readAhead, int(std::count(ahead.outcomes.begin(), ahead.outcomes.end(), OrderMerge::Outcome::Merged)));
        EXPECT_EQ(ahead.state.changeStamp, serial.state.changeStamp);
        EXPECT_EQ(ahead.state.previousStamp, serial.state.previousStamp);
        ASSERT_GT(serial.model.receivedCount(), 100);
        expectSameBoard(ahead.model, serial.model, "merged");
        proc_OrderGridFill(serial.model, serial.state, ctx, nullptr);
        proc_OrderGridFill(ahead.model, ahead.state, ctx, nullptr);
        expectSameBoard(ahead.model, serial.model, "filled");
    }
}

} // namespace
