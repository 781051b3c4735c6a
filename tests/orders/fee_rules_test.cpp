// The fee rules without windows: the distance as shown and sent, the tariff reply rows, the
// nearest branch, the surcharge bands, the order-agency sums and the store summary rows, the
// errand memo limit and the neighbourhood tiles.
#include "core/master/master_data.h"
#include "core/text/distance.h"
#include "orders/reception/dong_tiles.h"
#include "orders/reception/errand_memo.h"
#include "orders/reception/fee_rules.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>

namespace {

// Shown for a cook or cancel time that arrives as "0". It differs from std::nullopt below, which
// means that the reply gave no usable value.
const QString kNotUsed = QStringLiteral("사용안함");

// Pairs plain values with the procedure's schema, so that a short list acts like a reply whose
// last columns are missing.
WireRow deliveryRow(const QStringList& row) {
    return WireRow(procSchema(u"SP_CSC_0220_V_20131205"), row);
}
WireRow quickRow(const QStringList& row) {
    return WireRow(procSchema(u"SP_CSC_0221_GET_BR_CHARGE_INFO"), row);
}

TEST(FeeRules, TheDistanceIsRoadFactoredRoundedAndShownWithOneDecimal) {
    const auto shown = [](const QString& factor) {
        return distanceText(GetRoadDistanceKm(QStringLiteral("127.0"), QStringLiteral("37.5"), QStringLiteral("127.01"),
                                              QStringLiteral("37.5"), factor));
    };
    // A hundredth of a degree of longitude at latitude 37.5 is about 0.88 km. An empty factor
    // falls back to 1.3, giving 1.15 and so "1.1"; the factor 1.5 gives 1.32 and so "1.3".
    EXPECT_EQ(shown(QString()), QStringLiteral("1.1"));
    EXPECT_EQ(shown(QStringLiteral("1.5")), QStringLiteral("1.3"));
    EXPECT_EQ(distanceText(3.0), QStringLiteral("3.0"));
    EXPECT_EQ(distanceText(1234.5), QStringLiteral("1,234.5"));
    EXPECT_EQ(distanceText(0), QStringLiteral("0.0")) << "a point without coordinates measures 0";
}

// Columns are read from left to right: fee, surcharge flag, cook time, delay, cancel time. What
// was read before a gap stays valid, and values that depend on a missing column stay unset.
TEST(FeeRules, DeliveryReplyRowsSetFeeColourAndMinutesUpToTheFirstMissingColumn) {
    struct Case {
        const char* what;
        QStringList row;
        double fee;
        bool red;
        // Set only for the single-column row, where even the "3000" that did arrive is not taken
        // as a fee.
        bool reset;
        std::optional<QString> cook;
        std::optional<int> delay;
        std::optional<QString> cancel;
        bool complete;
    };
    // The cook time shown includes the delay: 15 and 5 give "20". A cook time of 0 stays "not
    // used" whatever the delay, as the first row shows with 10. With "15" and no delay column the
    // sum cannot be made, so cookTime stays unset.
    const Case cases[] = {
        {"plain", {"3000", "N", "0", "10", "0"}, 3000, false, false, kNotUsed, 10, kNotUsed, true},
        {"surcharged, cook plus delay", {"3500", "Y", "15", "5", "30"}, 3500, true, false, QStringLiteral("20"), 5,
         QStringLiteral("30"), true},
        {"a single column is no fee", {"3000"}, 0, false, true, std::nullopt, std::nullopt, std::nullopt, false},
        {"a fee that is no number", {"x", "N", "0", "0", "0"}, 0, false, false, kNotUsed, 0, kNotUsed, true},
        {"cook needs the delay column", {"3000", "N", "15"}, 3000, false, false, std::nullopt, std::nullopt,
         std::nullopt, false},
        {"no cancel column", {"3000", "N", "0", "7"}, 3000, false, false, kNotUsed, 7, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeliveryFeeRow r = readDeliveryFeeRow(deliveryRow(c.row));
        EXPECT_EQ(r.fee, c.fee);
        EXPECT_EQ(r.surcharged, c.red);
        EXPECT_EQ(r.boxesReset, c.reset);
        EXPECT_EQ(r.cookTime, c.cook);
        EXPECT_EQ(r.delayMinutes, c.delay);
        EXPECT_EQ(r.autoCancel, c.cancel);
        EXPECT_EQ(r.missing.isEmpty(), c.complete);
    }
    // A quick fee also needs its flag column: 8000 with "Y" is a surcharged fee, 8000 alone counts
    // as 0.
    const QStringList quick{QStringLiteral("8000"), QStringLiteral("Y")}, quickShort{QStringLiteral("8000")};
    EXPECT_EQ(readQuickFeeRow(quickRow(quick)).fee, 8000);
    EXPECT_TRUE(readQuickFeeRow(quickRow(quick)).surcharged);
    EXPECT_EQ(readQuickFeeRow(quickRow(quickShort)).fee, 0);
}

// Starts each test with empty master tables, which the helpers fill row by row; the guard looks
// after the global state they change.
class MasterTables : public ::testing::Test {
protected:
    ProgramStateGuard guard;
    void SetUp() override { ClearMasterData(); }
    // Takes a complete branch row and overwrites only x (14), y (15) and the road factor (17). The
    // row and its code are appended together, because the same index must describe the same branch
    // in both lists.
    void addBranch(const QString& code, const QString& x, const QString& y) {
        QStringList row = fake_rows::branch(code, QStringLiteral("지사") + code, QStringLiteral("01"));
        row[14] = x;
        row[15] = y;
        row[17] = QString(); // the default road factor
        g_BranchList.appendColumns(row);
        g_BranchCodes.append(code);
    }
    // Bands are searched in the order they are added, so the order of the calls is part of a test.
    // The code list grows in step with the rows.
    void addBand(const QString& store, const QString& from, const QString& to, const QString& amount,
                 const QString& rate) {
        g_StoreSurchargeList.appendColumns({store, from, to, amount, rate});
        g_StoreSurchargeCodes.append(store);
    }
};

TEST_F(MasterTables, TheNearestBranchIsStrictlyNearerAndUnlocatedOnesCount9999) {
    addBranch(QStringLiteral("20001"), QString(), QString());
    addBranch(QStringLiteral("20002"), QStringLiteral("127.0"), QStringLiteral("0"));
    // 2.0 km from (127.0, 37.5) with the factor 1.3: 1.54 km east.
    addBranch(QStringLiteral("20003"), QStringLiteral("127.01745"), QStringLiteral("37.5"));
    // As far west of the point as 20003 is east, which makes a tie at 2.0 km.
    addBranch(QStringLiteral("20004"), QStringLiteral("126.98255"), QStringLiteral("37.5"));
    const QString x = QStringLiteral("127.0");
    const QString y = QStringLiteral("37.5");
    const QList<BranchPoint> all = branchPoints(
        {QStringLiteral("20001"), QStringLiteral("20002"), QStringLiteral("20003"), QStringLiteral("20004")});
    // Confirms the tie before relying on it. If the rounded distances differed, the next check
    // would no longer show that a later branch must be strictly nearer to win.
    ASSERT_EQ(GetRoadDistanceKm(all[2].x, all[2].y, x, y, all[2].roadFactor), 2.0);
    ASSERT_EQ(GetRoadDistanceKm(all[3].x, all[3].y, x, y, all[3].roadFactor), 2.0);
    EXPECT_EQ(nearestBranch(all, x, y), 2) << "the first of the two at 2.0 km";
    // Three ways to have no position: empty coordinates, a latitude of "0" and a code that is not
    // in the table. Had the "0" been measured as a real place, 20002 would have come out nearer
    // than 9999 and won with index 1.
    EXPECT_EQ(nearestBranch(branchPoints({QStringLiteral("20001"), QStringLiteral("20002"), QStringLiteral("99999")}),
                            x, y),
              0)
        << "no coordinates anywhere: the first branch";
    // There is no index to give for an empty list, so a caller must check for -1 before using the
    // result.
    EXPECT_EQ(nearestBranch({}, x, y), -1);
}

TEST_F(MasterTables, TheFirstSurchargeBandOfTheStoreThatHoldsTheTotalGivesItsRateAndAmount) {
    const QString store = QStringLiteral("3000001");
    addBand(store, QStringLiteral("0"), QStringLiteral("9998"), QStringLiteral("0"), QStringLiteral("0"));
    // Belongs to another store but would hold every total tested here, so a search that ignored
    // the store code would be noticed.
    addBand(QStringLiteral("3000002"), QStringLiteral("0"), QStringLiteral("99999"), QStringLiteral("900"),
            QStringLiteral("0"));
    addBand(store, QStringLiteral("10000"), QStringLiteral("30000"), QStringLiteral("500"), QStringLiteral("3"));
    // Overlaps the band before it from 20000 to 30000. Both 23456 and 30000 fit the two bands, and
    // the earlier one has to win.
    addBand(store, QStringLiteral("20000"), QStringLiteral("40000"), QStringLiteral("7000"), QStringLiteral("0"));
    EXPECT_EQ(goodsSurcharge(store, 23456), 1200) << "Trunc(70.368) x 10 + 500, the later band unused";
    // The rate is a percentage cut down to whole tens: 30000 at 3 gives 90 x 10 = 900, plus the
    // fixed 500.
    EXPECT_EQ(goodsSurcharge(store, 30000), 1400) << "the upper bound still fits";
    EXPECT_EQ(goodsSurcharge(store, 9999), 0) << "between the bands";
    EXPECT_EQ(goodsSurcharge(QStringLiteral("3000009"), 23456), 0) << "a store without bands";
}

TEST_F(MasterTables, StoreSummaryRowsChargeTheSmallOrderFeeBelowTheFreeDeliveryAmount) {
    QStringList row = fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, false);
    // Column 39 holds the amount from which delivery is free, column 40 the fee charged below it.
    row[39] = QStringLiteral("10000");
    row[40] = QStringLiteral("1000");
    g_StoreListC().appendColumns(row);
    g_StoreCodesC.append(QStringLiteral("3000001"));
    const std::optional<SummaryStore> store = summaryStore(QStringLiteral("3000001"));
    ASSERT_TRUE(store);
    // The record holds name, total, fee charged, service amount, free delivery amount and the
    // store's fee. 9000 is below 10000, so 1000 is charged.
    EXPECT_EQ(storeSummaryRecord(*store, 9000, QStringLiteral("500")),
              (QStringList{"강남 한식당", "9000", "1000", "500", "10000", "1000"}));
    // Reaching the amount exactly is enough for free delivery, so the fee is 0. A service amount
    // that is no number also becomes 0.
    EXPECT_EQ(storeSummaryRecord(*store, 10000, QStringLiteral("x")),
              (QStringList{"강남 한식당", "10000", "0", "0", "10000", "1000"}));
    EXPECT_FALSE(summaryStore(QStringLiteral("3000002")));
}

TEST(FeeRules, GoodsAreSummedPerStoreInFirstSeenOrder) {
    // Covers amounts with a thousands separator, a line without a store, which is left out of the
    // sums, and an amount that cannot be read. Store 3000002 gets 8,000 + 1,500 = 9500.
    const QList<GoodsLine> lines{{"3000002", "8,000"}, {"", "5000"},      {"3000001", "12000"},
                                 {"3000002", "1,500"}, {"3000001", "abc"}};
    const QList<StoreTotal> totals = storeTotals(lines);
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].storeCode, QStringLiteral("3000002"));
    EXPECT_EQ(totals[0].total, 9500);
    EXPECT_EQ(totals[1].total, 12000) << "a sale amount that is no whole number counts 0";
    // The total comes before its store code and a comma closes each pair, the last one too.
    EXPECT_EQ(serviceChargeValue(totals), QStringLiteral("9500,3000002,12000,3000001,"));
    EXPECT_FALSE(serviceEditEnabled(lines));
    // Lines without a store do not count as a second store, so the edit stays enabled; the two
    // different stores above disable it.
    EXPECT_TRUE(serviceEditEnabled({{"3000001", "1"}, {"", "2"}, {"3000001", "3"}}));
}

TEST(FeeRules, AnErrandJoinsTheMemoOnlyWithinTwoHundredBytes) {
    const QString errand = QStringLiteral("장보기"); // 6 bytes, 7 with the "/"
    // 193 bytes and the 7 of the errand make exactly 200. The limit counts bytes, not characters:
    // with one more letter the text has only 198 characters but 201 bytes and is refused.
    const QString fits(193, QLatin1Char('a'));
    EXPECT_EQ(memoWithErrand(fits, errand), fits + QStringLiteral("장보기/")) << "exactly 200 bytes";
    EXPECT_FALSE(memoWithErrand(fits + QLatin1Char('a'), errand)) << "201 bytes";
    // An errand chosen twice is written twice, and an empty memo gets no leading "/".
    const QString twice = *memoWithErrand(*memoWithErrand(QString(), errand), errand);
    EXPECT_EQ(twice, QStringLiteral("장보기/장보기/"));
}

TEST(DongTiles, ConsonantRangesKeepDoubleConsonantsBetweenTheirBounds) {
    struct Case {
        char16_t consonant;
        int range;
        bool in;
    };
    // ㅃ sorts right after ㅂ, where range 4 ends, and range 5 does not take it either, so of the
    // ranges tried here only 1 accepts it. ㄲ, ㄸ, ㅆ and ㅉ do fall inside a consonant range.
    const Case cases[] = {{u'ㅁ', 4, true},  {u'ㅂ', 4, true},  {u'ㅃ', 4, false}, {u'ㅃ', 5, false},
                          {u'ㅃ', 1, true},  {u'ㄲ', 2, true},  {u'ㄸ', 3, true},  {u'ㅆ', 5, true},
                          {u'ㅉ', 6, true},  {u'ㅎ', 8, true},  {u'ㄱ', 8, false}, {u'ㄱ', 9, true}};
    for (const Case& c : cases)
        EXPECT_EQ(consonantInRange(QChar(c.consonant), c.range), c.in) << int(c.consonant) << " in " << c.range;
}

TEST(DongTiles, TilesAreFiveARowAndSkipNamesThatDoNotStartWithASyllable) {
    QList<QStringList> reply;
    for (int i = 0; i < 11; ++i)
        reply.append({QStringLiteral("역삼%1동").arg(i), QStringLiteral("강남구"), QStringLiteral("서울특별시")});
    // Neither name may take up a cell: had one been kept, it would stand next to 역삼10동 in the
    // third row, which is checked to be empty.
    reply.append({QStringLiteral("1동"), QStringLiteral("강남구")});
    reply.append({QStringLiteral("A동"), QStringLiteral("강남구")});
    const ProcSchema& areas = procSchema(u"SP_CSC_0322_GET_ST_AREA_LIST");
    const QList<QStringList> rows = dongTileRows(WireRows(areas, reply), 1);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0], QStringLiteral("강남구\r\n역삼0동"));
    EXPECT_EQ(rows[2][0], QStringLiteral("강남구\r\n역삼10동"));
    EXPECT_TRUE(rows[2][1].isEmpty());
    const QList<QStringList> noRows;
    const QList<QStringList> none = dongTileRows(WireRows(areas, noRows), 1);
    ASSERT_EQ(none.size(), 1) << "an empty reply leaves one empty row";
    // The one row has the full width of kDongTilesPerRow empty cells, so the grid keeps its shape
    // without any tiles.
    EXPECT_EQ(none[0], QStringList(kDongTilesPerRow));
}

} // namespace
