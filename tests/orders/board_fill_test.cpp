// What the board's fill tells the desk: the alert events and sound flags, the automatic print
// list, the recount and counts line, elapsed and goods-ready texts, and the row colours.
#include "core/link/envelope.h"
#include "core/settings/startup_settings.h"
#include "orders/board/board_fill_events.h"
#include "orders/board/board_lap_time.h"
#include "orders/board/board_model.h"
#include "orders/board/order_search.h"
#include "core/text/status_colours.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Feeds hand-made order rows and board records to the board's fill helpers and compares the
// results with fixed expectations. orderRow and quietSettings give a neutral start, and a test
// then changes just the fields or switches it is about. The event tests pass rows to
// BoardFillEvents, which collects alerts and print numbers and sets sound flags in an array owned
// by the caller. The later tests work on BoardModel records instead, whose fields are looked up by
// name rather than by position.
constexpr const char* kUser = "desk1";

// An order row of 96 fields, taken and last changed by someone else; fields by position.
QStringList orderRow(const QString& orderNo, int status, QList<std::pair<int, QString>> fields = {}) {
    QStringList row(96);
    row[0] = orderNo;
    row[1] = QStringLiteral("2");
    row[2] = orderNo.right(2);
    row[4] = QString::number(status);
    row[23] = QStringLiteral("other");
    row[24] = QStringLiteral("2024-03-10 09:05:00");
    row[26] = QStringLiteral("other");
    row[91] = QStringLiteral("Y");
    row[92] = QStringLiteral("0");
    // The overrides go in last, so a test can replace a default such as field 23, 26 or 91. An
    // index has to stay below 96, the size given to the row above.
    for (const auto& [i, v] : fields)
        row[i] = v;
    return row;
}

// Every switch off, every kind mask "YYYY".
StartupSettings quietSettings() {
    // With the switches off and the masks open, a test that turns on one switch sees the effect of
    // that switch alone, and a mask matters only where the test narrows it.
    StartupSettings s;
    s.printAuto.fill(QStringLiteral("N"));
    s.alarmUse.fill(QStringLiteral("N"));
    s.alarmPopup.fill(QStringLiteral("N"));
    s.alarmUseOrder.fill(QStringLiteral("YYYY"));
    s.alarmPopupOrder.fill(QStringLiteral("YYYY"));
    return s;
}

// Holds the settings and the sound flags for one test. GoogleTest builds a new fixture for each
// test, so switches changed in one do not reach the next.
class FillEvents : public ::testing::Test {
protected:
    StartupSettings settings = quietSettings();
    std::array<bool, 7> sounds{};

    // The events of one row on an incremental load.
    QList<int> eventsOf(const QStringList& row, bool newToView = false, int oldChangeCount = 0) {
        // The flags are cleared here because they outlive the BoardFillEvents object, which only
        // gets them handed in. Without this a sound from an earlier call would still read as true
        // in the next check.
        sounds.fill(false);
        BoardFillEvents events(settings, QString::fromLatin1(kUser), true, sounds);
        events.rowFilled(row, newToView, oldChangeCount);
        QList<int> raised;
        // Events are kept in the order raised, so a row that gives two of them is compared in
        // sequence and not as a set.
        for (const BoardAlert& a : events.alerts())
            raised.append(a.event);
        return raised;
    }
};

TEST_F(FillEvents, CancelRaisesItsSoundAndAlertByTheKindMaskAndOnlyForOtherUsers) {
    settings.alarmUse[3] = QStringLiteral("Y");
    settings.alarmPopup[3] = QStringLiteral("Y");
    // The mask is read by the kind in field 1: kind 2, the default of orderRow, meets the second
    // character "Y", and kind 1 meets the first, "N". Only the sound's mask is narrowed; the
    // popup's mask stays "YYYY", which is why the alert survives for kind 1.
    settings.alarmUseOrder[3] = QStringLiteral("NYNN");   // delivery agency (kind 2) only
    EXPECT_EQ(eventsOf(orderRow(QStringLiteral("A1"), 9)), QList<int>{kEventCancelled});
    EXPECT_TRUE(sounds[3]);
    EXPECT_EQ(eventsOf(orderRow(QStringLiteral("A1"), 9, {{1, QStringLiteral("1")}})),
              QList<int>{kEventCancelled});
    EXPECT_FALSE(sounds[3]);   // kind 1's character is "N": the alert stays, the sound does not
    // Field 26 names who changed the order last. Once that is the desk's own user, neither alert
    // nor sound comes, whatever the masks say.
    EXPECT_TRUE(eventsOf(orderRow(QStringLiteral("A1"), 9, {{26, QString::fromLatin1(kUser)}})).isEmpty());
    EXPECT_FALSE(sounds[3]);
}

// With all switches on and all masks open, what decides is the status, the users in the row,
// whether it is new to the view and the change count in field 92 against the old one. For X1 with
// field 91 at "N", count 2 against an old 1 adds kEventChanged, while 2 against 2 does not. The
// first N1 row has count 0 against an old -1 and gives no change event either, so a row seen for
// the first time needs a count above 0 for that.
TEST_F(FillEvents, EachStatusRaisesItsEventAndAChangeRaisesASecond) {
    settings.alarmPopup.fill(QStringLiteral("Y"));
    settings.alarmUse.fill(QStringLiteral("Y"));
    const QString holds = QStringLiteral("Y");
    const struct {
        QStringList row;
        bool newToView;
        int oldCount;
        QList<int> events;
    } cases[] = {
        {orderRow("N1", 1, {{91, "N"}}), true, -1, {kEventNewOrder}},
        {orderRow("N1", 11, {{91, "N"}}), false, 0, {}},   // a new order alerts only when new to the view
        {orderRow("N1", 1, {{91, "N"}, {23, kUser}}), true, -1, {}},   // taken by the user
        {orderRow("D1", 2, {{94, holds}}), false, 0, {kEventDispatched}},
        {orderRow("D1", 17, {{94, "N"}}), false, 0, {}},
        {orderRow("C1", 3), false, 0, {kEventCompleted}},
        {orderRow("W1", 6), false, 0, {kEventWaiting}},
        {orderRow("W1", 19), false, 0, {kEventWaiting}},
        {orderRow("S1", 18), false, 0, {kEventOwnDelivery}},
        {orderRow("L1", 12), false, 0, {}},
        // Changed again and not confirmed by the store: the status event, then the change.
        {orderRow("X1", 9, {{91, "N"}, {92, "2"}}), false, 1, {kEventCancelled, kEventChanged}},
        {orderRow("X1", 9, {{91, "N"}, {92, "2"}}), false, 2, {kEventCancelled}},
        {orderRow("X1", 14, {{91, "N"}, {92, "1"}}), true, -1, {kEventChanged}},
        {orderRow("X1", 14, {{91, "Y"}, {92, "3"}}), false, 1, {}},
    };
    // The joined row is printed on a mismatch, since the cases have no names of their own.
    for (const auto& c : cases)
        EXPECT_EQ(eventsOf(c.row, c.newToView, c.oldCount), c.events) << c.row.join(QLatin1Char('|')).toStdString();
}

TEST_F(FillEvents, OwnDeliveryFollowsUse7OrPopup7Alone) {
    // Kind 9 lies outside the four characters of a mask, so an event that consulted the mask could
    // not be allowed by it. Index 6 of the switches is the seventh, hence the 7 in the test's
    // name.
    const QStringList row = orderRow(QStringLiteral("S1"), 18, {{1, QStringLiteral("9")}});   // no kind mask applies
    EXPECT_TRUE(eventsOf(row).isEmpty());
    // Popup alone is enough for the event but leaves the sound off; the sound needs alarmUse[6].
    settings.alarmPopup[6] = QStringLiteral("Y");
    EXPECT_EQ(eventsOf(row), QList<int>{kEventOwnDelivery});
    EXPECT_FALSE(sounds[6]);
    settings.alarmUse[6] = QStringLiteral("Y");
    EXPECT_EQ(eventsOf(row), QList<int>{kEventOwnDelivery});   // once, not once per switch
    EXPECT_TRUE(sounds[6]);
}

// The rows are passed in an order that differs from the numbering of the switches, edit before new
// order, so a list grouped by reason instead of by arrival would fail here.
TEST_F(FillEvents, PrintListKeepsTheOrderAddedAndNeedsPrintAuto) {
    settings.alarmUse.fill(QStringLiteral("Y"));
    settings.alarmPopup.fill(QStringLiteral("Y"));
    settings.printAuto = {QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("Y"), QStringLiteral("Y")};
    // Each run starts with cleared flags and a new BoardFillEvents but reads the settings as they
    // stand at that moment, so the switch changes further down take effect on the next call and
    // add up.
    const auto run = [this](bool incremental) {
        sounds.fill(false);
        BoardFillEvents events(settings, QString::fromLatin1(kUser), incremental, sounds);
        events.rowFilled(orderRow("E1", 2, {{91, "N"}, {92, "1"}}), false, 0);   // edited: Auto02
        events.rowFilled(orderRow("N1", 1, {{91, "N"}}), true, -1);              // new: Auto01
        events.rowFilled(orderRow("N2", 1, {{91, "N"}}), false, 0);              // not new to the view
        events.rowFilled(orderRow("S1", 18), false, 0);                          // own delivery: Auto03
        return std::pair{events.printList(), events.alerts().size()};
    };
    EXPECT_EQ(run(true).first, (QStringList{"E1", "N1", "S1"}));
    // A first load (or one after the conditions changed) raises nothing and prints nothing.
    EXPECT_EQ(run(false), (std::pair{QStringList{}, qsizetype(0)}));
    // The same four rows were passed with all alarm switches on, so silent flags here come from
    // the non-incremental load and not from the settings.
    EXPECT_EQ(sounds, (std::array<bool, 7>{}));

    // Index 2 governs the edited orders: E1 drops out and the other two keep their places.
    settings.printAuto[2] = QStringLiteral("N");
    EXPECT_EQ(run(true).first, (QStringList{"N1", "S1"}));
    // Index 0 is the master switch. The switches at 1 and 3 are still "Y", yet nothing is printed
    // once this one is "N".
    settings.printAuto[0] = QStringLiteral("N");
    EXPECT_TRUE(run(true).first.isEmpty());
}

// Runs the whole path twice over one model and one state: rows are received, the events object is
// built from the state, and the fill reports into it. No line here sets state.incremental, so the
// second load alerts only because the first fill has left the state incremental.
TEST(BoardFirstFill, RaisesNothingOnTheFirstLoadAndAlertsChangesAfterIt) {
    StartupSettings settings = quietSettings();
    settings.alarmUse[3] = settings.alarmPopup[3] = QStringLiteral("Y");
    BoardModel model;
    BoardState state;
    GridFillContext ctx;
    ctx.statusSet = QStringLiteral(",1,2,3,9,");
    ctx.kindList = QStringLiteral("1,2,3,4,");
    const auto load = [&](const QList<QStringList>& rows) {
        for (const QStringList& row : rows)
            model.receiveFields(row, row[4].toInt(), false);
        // The events object has to exist before the fill that reports into it, and it is given the
        // incremental flag as the previous load left it. The sound flags live in the state, so
        // they can be read after this object is gone.
        BoardFillEvents events(settings, QString::fromLatin1(kUser), state.incremental, state.soundFlags);
        proc_OrderGridFill(model, state, ctx, &events);
        return events.alerts().size();
    };
    EXPECT_EQ(load({orderRow("A1", 9), orderRow("A2", 1)}), 0);
    EXPECT_EQ(state.soundFlags[3], false);
    // One alert, for A2 going from status 1 to 9. A1 was already cancelled in the first load and
    // is not announced late.
    EXPECT_EQ(load({orderRow("A2", 9)}), 1);
    EXPECT_EQ(state.soundFlags[3], true);
}

// Compares the full text, spaces included, because the line is shown as it is built.
TEST(BoardCounts, CountsLineByteForByte) {
    // Builds the 21 counters from pairs of status and number; what is not named stays 0.
    const auto counts = [](std::initializer_list<std::pair<int, int>> values) {
        std::array<int, 21> c{};
        for (auto [status, n] : values)
            c[size_t(status)] = n;
        return c;
    };
    // The second case adds up to 14 = 3+3+1+3+1+1+1+1, without the two orders of status 18, which
    // get their own 자체배달 part on a store's line only. Its cancel rate is 1 / 11 = 9.09%, so the
    // divisor is not the 14 shown in front. Card payments are set against completions: 1 / 3 =
    // 33.33%. With nothing to divide by, the rates read 0.00%. In the last case four orders of
    // status 18 leave the total at 1.
    const struct {
        std::array<int, 21> count;
        bool store;
        const char* line;
    } cases[] = {
        {counts({}), false,
         "전체[0] = 접[0] + 배[0] + 픽[0] + 완[0] + 대[0] + 예[0] + 문[0] + 취소[0(취소율[0.00%])]  / 신용카드완료[0, 0.00%]"},
        {counts({{1, 2}, {11, 1}, {2, 1}, {4, 1}, {17, 1}, {13, 1}, {3, 3}, {6, 1}, {14, 1}, {5, 1}, {9, 1}, {18, 2}, {20, 1}}),
         true,
         "전체[14] = 접[3] + 배[3] + 픽[1] + 완[3] + 대[1] + 예[1] + 문[1] + 취소[1(취소율[9.09%])]  자체배달[2]"
         " / 신용카드완료[1, 33.33%]"},
        {counts({{9, 1}, {18, 4}}), false,
         "전체[1] = 접[0] + 배[0] + 픽[0] + 완[0] + 대[0] + 예[0] + 문[0] + 취소[1(취소율[100.00%])]  / 신용카드완료[0, 0.00%]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(countsLineText(c.count, c.store), QString::fromUtf8(c.line));
}

TEST(BoardCounts, RecountByStatusAndCardPaidCompletions) {
    BoardModel model;
    QList<QStringList> records;
    const auto record = [](const char* status, const char* card) {
        QStringList r(BoardModel::fieldNames().size());
        r[BoardModel::field(QStringLiteral("상태"))] = QString::fromLatin1(status);
        r[BoardModel::field(QStringLiteral("카드승인번호"))] = QString::fromLatin1(card);
        return r;
    };
    // Each record tries one rule: a real approval number, "0" and an empty one on completed
    // orders, a status that is no number, an approval number on a cancelled order, and a status
    // beyond the 21 counters.
    model.appendVisible({record("3", "12345"), record("3", "0"), record("3", ""), record("x", ""), record("9", "777"),
                         record("25", "")});
    const auto c = recountBoard(model);
    EXPECT_EQ(c[3], 3);
    EXPECT_EQ(c[1], 1);   // a status that is no number counts as 1
    EXPECT_EQ(c[9], 1);
    // Slot 20 holds card-paid completions and not a status. Only "12345" counts: "0" and an empty
    // number mean no card payment, and "777" belongs to status 9.
    EXPECT_EQ(c[20], 1);
}

// The two texts round in opposite directions. Elapsed time is cut to whole minutes, so 5 min 30 s
// reads 05분, while the time left until the goods are ready is rounded up, so one remaining second
// still reads 1분.
TEST(BoardLapTime, ElapsedAgainstTheServerStampAndGoodsReadyAgainstTheClock) {
    const QString taken = QStringLiteral("2024-03-10 09:05:00");
    EXPECT_EQ(func_LapTimeText(taken, QStringLiteral("20240310091030")), QStringLiteral("05분 "));
    EXPECT_EQ(func_LapTimeText(taken, QStringLiteral("20240310101500")), QStringLiteral("01시 10분 "));
    EXPECT_EQ(func_LapTimeText(taken, QStringLiteral("20240310090459")), QString());   // before the order
    EXPECT_EQ(func_LapTimeText(taken, QStringLiteral("2024031009")), QString());
    // A stamp that is too short, an order time that cannot be read and a stamp before the order
    // all give an empty text instead of a wrong one.
    EXPECT_EQ(func_LapTimeText(QStringLiteral("어제"), QStringLiteral("20240310101500")), QString());

    const QDateTime now = QDateTime::fromString(QStringLiteral("2024-03-10 09:10:00"), Qt::ISODate);
    // Taken at 09:05 plus 20 minutes is 09:25, which is 15 minutes from 09:10. With 5 minutes the
    // end falls exactly on now, and that already counts as finished.
    EXPECT_EQ(func_GoodsReadyText(taken, QStringLiteral("20"), now), QStringLiteral("15분"));
    EXPECT_EQ(func_GoodsReadyText(taken, QStringLiteral("5"), now), QStringLiteral("상품완료"));
    EXPECT_EQ(func_GoodsReadyText(taken, QStringLiteral("5"), now.addSecs(-1)), QStringLiteral("1분"));
}

TEST(BoardLapTime, WritesOnlyOpenOrdersWithTheirTimes) {
    BoardModel model;
    const auto record = [](const char* status, const char* accepted) {
        QStringList r(BoardModel::fieldNames().size());
        r[BoardModel::field(QStringLiteral("상태"))] = QString::fromLatin1(status);
        r[BoardModel::field(QStringLiteral("접수시간"))] = QString::fromLatin1(accepted);
        r[BoardModel::field(QStringLiteral("오리지날접수시간"))] = QStringLiteral("2024-03-10 09:05:00");
        r[BoardModel::field(QStringLiteral("조리시간(분)"))] = QStringLiteral("20");
        r[BoardModel::field(QStringLiteral("상품상태"))] = QStringLiteral("준비중");
        return r;
    };
    // Only the first record gets both texts. The second is completed and keeps the 준비중 it came
    // with; the third has an open status but no 접수시간, and its elapsed text stays empty.
    model.appendVisible({record("13", "03-10 09:05"), record("3", "03-10 09:05"), record("1", "")});
    proc_lap_time(model, QStringLiteral("20240310091030"),
                  QDateTime::fromString(QStringLiteral("2024-03-10 09:10:00"), Qt::ISODate));
    const int elapsed = BoardModel::field(QStringLiteral("경과시간"));
    const int goods = BoardModel::field(QStringLiteral("상품상태"));
    EXPECT_EQ(model.value(0, elapsed), QStringLiteral("05분 "));
    EXPECT_EQ(model.value(0, goods), QStringLiteral("15분"));
    EXPECT_EQ(model.value(1, elapsed), QString());
    EXPECT_EQ(model.value(1, goods), QStringLiteral("준비중"));
    EXPECT_EQ(model.value(2, elapsed), QString());
}

// A refresh every few seconds moves the minutes of a few rows: the views are told of those
// rows alone, and every row reads as the lap has it.
TEST(BoardLapTime, ALapRepaintsOnlyTheRowsWhoseMinutesMoved) {
    BoardModel model;
    const auto record = [](const char* taken) {
        QStringList r(BoardModel::fieldNames().size());
        r[BoardModel::field(QStringLiteral("상태"))] = QStringLiteral("1");
        r[BoardModel::field(QStringLiteral("접수시간"))] = QStringLiteral("03-10 09:05");
        r[BoardModel::field(QStringLiteral("오리지날접수시간"))] = QString::fromLatin1(taken);
        r[BoardModel::field(QStringLiteral("조리시간(분)"))] = QStringLiteral("20");
        return r;
    };
    model.appendVisible({record("2024-03-10 09:05:00"), record("2024-03-10 09:05:30"), record("2024-03-10 09:06:10")});
    QList<int> told;
    // A dataChanged signal may span several rows, so each row of the range is noted, turned into
    // its record number. A row announced twice would appear twice in the list.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from, const QModelIndex& to) {
        for (int row = from.row(); row <= to.row(); ++row)
            told.append(model.recordOfRow(row));
    });
    // Turns one readable time into both inputs, the bare digits of the server stamp
    // ("20240310091020") and the clock, so that the two describe the same instant.
    const auto lap = [&model](const char* at) {
        proc_lap_time(model, QString::fromLatin1(at).remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char(':')),
                      QDateTime::fromString(QString::fromLatin1(at), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    };
    const int elapsed = BoardModel::field(QStringLiteral("경과시간"));
    const int goods = BoardModel::field(QStringLiteral("상품상태"));
    const auto texts = [&](int column) {
        return QStringList{model.value(0, column), model.value(1, column), model.value(2, column)};
    };

    lap("2024-03-10 09:10:20");
    // The order in which rows are announced is not part of the rule, so the list is sorted before
    // it is compared.
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told, (QList<int>{0, 1, 2})); // the first lap writes every row
    // At 09:10:20 the ages are 5:20, 4:50 and 4:10, cut to 5, 4 and 4. The goods are due in 14:40,
    // 15:10 and 15:50, rounded up to 15, 16 and 16.
    EXPECT_EQ(texts(elapsed), (QStringList{QStringLiteral("05분 "), QStringLiteral("04분 "), QStringLiteral("04분 ")}));
    EXPECT_EQ(texts(goods), (QStringList{QStringLiteral("15분"), QStringLiteral("16분"), QStringLiteral("16분")}));

    told.clear();
    lap("2024-03-10 09:10:40"); // only the order of 09:05:30 passes a whole minute
    // For this order the age passes from 4:50 to 5:10 and the time left from 15:10 to 14:50, so
    // both of its texts change, and still it is announced once.
    EXPECT_EQ(told, QList<int>{1});
    EXPECT_EQ(texts(elapsed), (QStringList{QStringLiteral("05분 "), QStringLiteral("05분 "), QStringLiteral("04분 ")}));
    EXPECT_EQ(texts(goods), (QStringList{QStringLiteral("15분"), QStringLiteral("15분"), QStringLiteral("16분")}));

    told.clear();
    lap("2024-03-10 09:10:45"); // nothing moves
    EXPECT_TRUE(told.isEmpty());
}

TEST(BoardRowColour, AcceptedOrdersFadeInOverHalfAnHourOthersTakeTheirLegend) {
    LegendColours legend = defaultLegendColours();
    // Three different parts make a swap of red and blue visible in the expected values.
    legend[0] = 0x00804020;   // B 0x80, G 0x40, R 0x20
    const struct {
        const char* elapsed;
        qint32 colour;
    } fades[] = {
        {"00분 ", 0x00FFFFFF},
        {"15분 ", 0x00BF9F8F},   // half way: part + (255 - part) / 2, cut
        {"30분 ", 0x00804020},
        {"55분 ", 0x00804020},
        {"01시 10분 ", 0x00804020},
        {"", 0x00804020},   // an unreadable text keeps the plain colour
    };
    for (const auto& f : fades) {
        EXPECT_EQ(boardRowColour(1, QString::fromUtf8(f.elapsed), legend), f.colour) << f.elapsed;
        EXPECT_EQ(boardRowColour(11, QString::fromUtf8(f.elapsed), legend), f.colour) << f.elapsed;
    }
    // The legend is not indexed by status: 2 uses entry 1, 9 uses entry 8 and 13 uses entry 6.
    // Statuses 10 and 18 get fixed colours here, the first being blue in this byte order.
    EXPECT_EQ(boardRowColour(2, QStringLiteral("00분 "), legend), legend[1]);
    EXPECT_EQ(boardRowColour(9, QString(), legend), legend[8]);
    EXPECT_EQ(boardRowColour(13, QString(), legend), legend[6]);
    EXPECT_EQ(boardRowColour(10, QString(), legend), 0x00FF0000);
    EXPECT_EQ(boardRowColour(18, QString(), legend), 0x00FFFFFF);
}

// Checks the path through data(): the model combines the row's status, its elapsed text and the
// legend given to it, and hands the colour out as a plain number, not as a QColor.
TEST(BoardRowColour, TheModelHandsEachRowItsColour) {
    BoardModel model;
    LegendColours legend = defaultLegendColours();
    legend[0] = 0x00804020;
    model.setLegendColours(legend);
    const auto record = [](const char* status, const char* elapsed) {
        QStringList r(BoardModel::fieldNames().size());
        r[BoardModel::field(QStringLiteral("상태"))] = QString::fromLatin1(status);
        r[BoardModel::field(QStringLiteral("경과시간"))] = QString::fromUtf8(elapsed);
        return r;
    };
    model.appendVisible({record("1", "00분 "), record("1", "45분 "), record("2", "00분 "), record("", "")});
    const auto colour = [&model](int row) { return model.data(model.index(row, 0), Qt::BackgroundRole); };
    EXPECT_EQ(colour(0), QVariant(0x00FFFFFF));
    EXPECT_EQ(colour(1), QVariant(0x00804020));
    EXPECT_EQ(colour(2), QVariant(legend[1]));
    // A row without a status returns an invalid variant, which leaves the background to the view.
    EXPECT_FALSE(colour(3).isValid());
}

} // namespace
