// How an order opened from the board is loaded and shown: the day it belongs to and the
// procedures that follow from it, the lock release on exit, the layout, telephones and
// address texts of the loaded row, and the goods records of its goods rows.
#include "orders/reception/order_edit_rules.h"

#include "core/session/clock.h"
#include "tests/orders/loaded_row.h"

#include <gtest/gtest.h>

namespace {

// The pattern is matched in full, so a text without its seconds gives an invalid time instead of a
// rounded one.
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Builds an order the way a loaded one arrives: a row as wide as the loaded columns, filled by
// column name and read by readLoadedOrder. Columns a test does not name stay empty strings, so a
// test lists just the fields its rule depends on.
LoadedOrder orderWith(std::initializer_list<std::pair<const char*, const char*>> fields) {
    QStringList row(loadedColumnCount());
    // Column names are plain Latin-1 while values may be Korean, hence the two conversions. A
    // column given twice keeps its last value.
    for (const auto& [column, value] : fields)
        row[loadedPlace(QLatin1String(column))] = QString::fromUtf8(value);
    return readLoadedOrder(row);
}

class OrderEditDay : public ::testing::Test {
protected:
    // Runs after a failed test as well, so a time fixed by one test is not left behind for the
    // next.
    void TearDown() override { Clock::setFixed(QDateTime()); }
};

// The day mode (the board's choice) and the load procedure (the window's) agree on the 09:00
// rule, and an order of an hour ago is today's whatever the hour.
TEST_F(OrderEditDay, TheDayModeAndTheProceduresFollowTheNineOClockRule) {
    // The procedure names are references to the rules' own constants, so the table says which
    // constant is expected without repeating its text.
    struct Case {
        const char* accepted;
        const char* now;
        const char* dayMode;
        const QString& loadProc;
        const QString& goodsProc;
    };
    // The first two rows differ by one minute: an order of 10:00 on the 14th is still current at
    // 08:59 on the 15th and past at 09:00. In the last row both 00:30 and 01:40 lie before 09:00,
    // so they share the day that began on the 14th.
    const Case cases[] = {
        {"2026-12-14 10:00:00", "2026-12-15 08:59:00", "1", kOrderLoadProc, kGoodsListProc},
        {"2026-12-14 10:00:00", "2026-12-15 09:00:00", "2", kPastOrderLoadProc, kPastGoodsListProc},
        {"2026-12-15 09:10:00", "2026-12-15 10:20:00", "1", kOrderLoadProc, kGoodsListProc},
        {"2026-12-15 00:30:00", "2026-12-15 01:40:00", "1", kOrderLoadProc, kGoodsListProc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accepted) + " at " + c.now);
        // Must come before the checks: editDayMode and goodsListProcFor are given no current time,
        // so their answers depend on the clock fixed here. orderLoadProcFor takes the time as an
        // argument and is handed the same one.
        Clock::setFixed(at(c.now));
        const QString accepted = QString::fromLatin1(c.accepted);
        EXPECT_EQ(editDayMode(accepted), QLatin1String(c.dayMode));
        EXPECT_EQ(orderLoadProcFor(accepted, Clock::now()), c.loadProc);
        EXPECT_EQ(goodsListProcFor(accepted), c.goodsProc);
    }
    EXPECT_EQ(orderLoadProcFor(QString(), Clock::now()), QString()) << "no time, no procedure";
    // Unlike the load procedure, the goods list falls back to the current day's procedure when
    // there is no time.
    EXPECT_EQ(goodsListProcFor(QString()), kGoodsListProc);
}

TEST_F(OrderEditDay, OnlyTheWindowsOwnOrderOfTheCurrentDayIsReleased) {
    // The current day began at 09:00, so 09:30 is inside it, while 08:30 belongs to the day before
    // although the calendar date is the same.
    const QDateTime now = at("2026-12-15 10:00:00");
    EXPECT_TRUE(releasesLockOnExit(QStringLiteral("8001"), QStringLiteral("2026-12-15 09:30:00"), now));
    EXPECT_FALSE(releasesLockOnExit(QStringLiteral("8001"), QStringLiteral("2026-12-15 08:30:00"), now))
        << "an earlier day's order was loaded without the lock";
    // The time would qualify here, so the empty order number alone decides.
    EXPECT_FALSE(releasesLockOnExit(QString(), QStringLiteral("2026-12-15 09:30:00"), now)) << "a new order";
}

TEST(OrderEditReply, TheLoadShowsTheRowForOneAndTheNumberedCodes) {
    // A bare 1 is enough, but 2, 3 and 4 count as shown when text follows the number: "2 수정중"
    // passes and a bare "2" is refused below. Text does not help a 5.
    for (const char* shown : {"1", "2 수정중", "3 주의", "4 x"})
        EXPECT_TRUE(loadReplyShown(QString::fromUtf8(shown))) << shown;
    for (const char* refused : {"-3", "2", "5 x", "0", ""})
        EXPECT_FALSE(loadReplyShown(QString::fromUtf8(refused))) << refused;
}

TEST(OrderEditDisplay, TheLayoutAndRadioFollowTheUserAndTheKind) {
    struct Case {
        bool store;
        const char* kind;
        const char* code;
        int radio;
    };
    // The code's first digit tells desk (0) from store (1) and its last digit repeats the kind.
    // Kind 4 has a layout of its own but shares the radio of kind 1: 1 at the desk, 4 in a store.
    // Kind 3 in a store and an unknown kind give an empty code and radio 0.
    const Case cases[] = {
        {false, "1", "001", 1}, {false, "2", "002", 2}, {false, "3", "003", 3}, {false, "4", "004", 1},
        {true, "1", "101", 4},  {true, "2", "102", 5},  {true, "4", "104", 4},  {true, "3", "", 0},
        {false, "x", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store ? "store " : "desk ") + c.kind);
        const DisplayChoice choice = displayChoiceOf(c.store, QString::fromLatin1(c.kind));
        EXPECT_EQ(choice.code, QLatin1String(c.code));
        EXPECT_EQ(choice.radio, c.radio);
    }
}

TEST(OrderEditDisplay, TelephonesGoWhereTheLayoutPutsThem) {
    // Four different numbers, so a telephone put in the wrong place cannot pass by chance.
    const LoadedOrder order = orderWith({{"custTel", "01011112222"},
                                         {"custTel2", "0212345678"},
                                         {"storeTel", "021110000"},
                                         {"passedOnRepTel", "15880000"}});

    const LoadedTelephones delivery = loadedTelephones(QStringLiteral("002"), order);
    EXPECT_EQ(delivery.customerTel, QStringLiteral("021110000")) << "the store's number";
    EXPECT_EQ(delivery.callTel, QStringLiteral("021110000"));
    // The second telephone is optional, and an optional without a value never equals a string, so
    // this also proves it was set.
    EXPECT_EQ(delivery.secondTel, QStringLiteral("01011112222")) << "the customer's";
    EXPECT_EQ(delivery.dialledNo, QStringLiteral("021110000"));
    EXPECT_TRUE(delivery.callerIdMark);
    EXPECT_TRUE(delivery.lookUpSecondTel);

    const LoadedTelephones store = loadedTelephones(QStringLiteral("102"), order);
    EXPECT_EQ(store.customerTel, QStringLiteral("01011112222"));
    EXPECT_EQ(store.callTel, QStringLiteral("01011112222"));
    // No value is not the same as an empty text: this layout leaves the second telephone unset
    // although the order has a custTel2.
    EXPECT_FALSE(store.secondTel.has_value());
    EXPECT_FALSE(store.lookUpSecondTel);

    const LoadedTelephones toDelivery = loadedTelephones(QStringLiteral("004"), order);
    // The dialled number is the passed-on one here, while the call telephone stays the customer's.
    EXPECT_EQ(toDelivery.dialledNo, QStringLiteral("15880000"));
    EXPECT_EQ(toDelivery.callTel, QStringLiteral("01011112222"));
    EXPECT_EQ(toDelivery.secondTel, QStringLiteral("0212345678")) << "kept from the order agency it came from";

    const LoadedTelephones plain = loadedTelephones(QStringLiteral("001"), order);
    EXPECT_EQ(plain.customerTel, QStringLiteral("01011112222"));
    EXPECT_EQ(plain.secondTel, QStringLiteral("0212345678"));
    EXPECT_FALSE(plain.dialledNo.has_value()) << "the number the window holds stays";
    EXPECT_FALSE(plain.callerIdMark);
}

TEST(OrderEditDisplay, ChangeButtonsMinutesAndAddressTexts) {
    EXPECT_TRUE(kindChangeButtonsOf(orderWith({{"serviceKind", "2"}, {"status", "18"}})).delivery)
        << "own delivery goes back";
    // Status 18 offers a change for kind 2 but not the way back to an order for kind 4; with
    // status 2, below, kind 4 gets it.
    EXPECT_FALSE(kindChangeButtonsOf(orderWith({{"serviceKind", "4"}, {"status", "18"}})).order);
    EXPECT_TRUE(kindChangeButtonsOf(orderWith({{"serviceKind", "1"}, {"status", "1"}})).delivery);
    EXPECT_TRUE(kindChangeButtonsOf(orderWith({{"serviceKind", "4"}, {"status", "2"}})).order);
    const KindChangeButtons none = kindChangeButtonsOf(orderWith({{"serviceKind", "2"}, {"status", "1"}}));
    EXPECT_FALSE(none.delivery || none.order);

    // The second argument is the fallback for an empty value. A loaded "0" is a real answer, shown
    // as 사용안함, and does not take the fallback of 10.
    EXPECT_EQ(minutesChoice(QString(), QStringLiteral("20")), QStringLiteral("20"));
    EXPECT_EQ(minutesChoice(QStringLiteral("0"), QStringLiteral("10")), QStringLiteral("사용안함"));
    EXPECT_EQ(minutesChoice(QStringLiteral("35"), QStringLiteral("10")), QStringLiteral("35"));

    const LoadedOrder order = orderWith({{"destProvince", "서울"},
                                         {"destDistrict", "강남구"},
                                         {"destDong", "역삼동"},
                                         {"destVillage", "테헤란로"},
                                         {"destParcel", "152"},
                                         {"destRoad", "1"},
                                         {"destBuilding", "2"},
                                         {"destPlace", "강남빌딩"},
                                         {"destX", "127.03"},
                                         {"destY", "37.50"}});
    // The prefix picks the column group, so "dest" reads destProvince, destDong and so on.
    const LoadedAddressTexts dest = loadedAddressTexts(order, QStringLiteral("dest"));
    // The separator is the box-drawing bar │, not the ASCII one. The front text ends with a bar,
    // the real text does not.
    EXPECT_EQ(dest.front, QStringLiteral("서울│강남구│역삼동│"));
    EXPECT_EQ(dest.real, QStringLiteral("테헤란로│152│1│2│강남빌딩"));
    EXPECT_EQ(dest.areaName, QStringLiteral("강남구 역삼동"));
    // Road and building move behind the place, in brackets: 1 and 2 become (1,2).
    EXPECT_EQ(dest.detailName, QStringLiteral("테헤란로 152 강남빌딩(1,2)"));
}

TEST(OrderEditGoods, UnknownGoodsBecomeRecordsOfTheirOwnKind) {
    // Filled by position: store code, goods code, barcode, price, quantity, name, then the values
    // checked below as Col16, sort weight and Col18. The quantity is deliberately not a number.
    const LoadedGoodsRow row{QStringLiteral("3000001"), QStringLiteral("G77"), QStringLiteral("880123"),
                             QStringLiteral("4500"),    QStringLiteral("x"),   QStringLiteral("비빔밥"),
                             QStringLiteral("12"),      QStringLiteral("1.5"), QStringLiteral("T")};
    // Without a table the record is made from the row alone, and the store's name has to come from
    // the caller.
    const TGOODS_LIST unknown = loadedGoodsRecord(row, nullptr, QStringLiteral("역삼 비빔밥"));
    EXPECT_EQ(unknown.StCode(), QStringLiteral("3000001")) << "its store's order still holds it";
    EXPECT_EQ(unknown.StName(), QStringLiteral("역삼 비빔밥"));
    EXPECT_EQ(unknown.GoodsCode(), QStringLiteral("G77"));
    EXPECT_EQ(unknown.Barcode(), QStringLiteral("880123"));
    EXPECT_EQ(unknown.Price(), 4500);
    EXPECT_EQ(unknown.GoodsName(), QStringLiteral("비빔밥"));
    // This kind, the detail kind and Col21 are not in the row; they are the fixed values an
    // unknown article gets.
    EXPECT_EQ(unknown.KindCode(), QStringLiteral("99"));
    EXPECT_EQ(unknown.DetailKindCode(), QStringLiteral("Z9"));
    EXPECT_DOUBLE_EQ(unknown.SortWeight(), 1.5);
    EXPECT_EQ(unknown.integer(GoodsSchema::Col16), 12);
    EXPECT_EQ(unknown.text(GoodsSchema::Col18), QStringLiteral("T"));
    EXPECT_EQ(unknown.text(GoodsSchema::Col21), QStringLiteral("N"));
    EXPECT_EQ(loadedGoodsQuantity(row), 1) << "a quantity that is no number counts one";

    // The listed record shares the row's store and goods codes but differs in name, kind and
    // price, so each result below shows which side it came from.
    GoodsTable table("goods", 10);
    TGOODS_LIST listed;
    listed.setText(GoodsSchema::GoodsCode, QStringLiteral("G77"));
    listed.setText(GoodsSchema::StCode, QStringLiteral("3000001"));
    listed.setText(GoodsSchema::GoodsName, QStringLiteral("옛 이름"));
    listed.setText(GoodsSchema::KindCode, QStringLiteral("01"));
    listed.setInteger(GoodsSchema::Price, 3000);
    table.append(listed);
    const TGOODS_LIST known = loadedGoodsRecord(row, &table);
    EXPECT_EQ(known.KindCode(), QStringLiteral("01")) << "the table's record";
    EXPECT_EQ(known.GoodsName(), QStringLiteral("비빔밥")) << "with the order's name and price";
    EXPECT_EQ(known.Price(), 4500);
    // Price2 was never set on the listed record, so 4500 shows that the order's price is written
    // to both prices.
    EXPECT_EQ(known.Price2(), 4500);
}

} // namespace
