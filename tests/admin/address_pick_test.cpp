// The address search dialog's rules without its window: the keys, the dong search over an area
// table, the map file of a place in the dialog's own set, and what a chosen line makes.
#include "admin/address_pick.h"
#include "core/link/envelope.h"
#include "core/master/region_data.h"
#include "core/text/codepage.h"
#include "tests/orders/map_folder_test_base.h"
#include "tests/support/field_sep.h"

#include <gtest/gtest.h>

namespace {

using namespace addrpick;

// The key is what follows the separators: "12,34" gives "34" and "a#b$c" gives "c". With brackets
// the first one counts, so "x]y]z" keeps "y]z". The leading 산 is dropped only for a detail search,
// since in a dong search it may be part of the name.
TEST(AddressPick, SearchKeys) {
    const struct {
        const char* text;
        bool detail;
        const char* key;
    } cases[] = {
        {" [서울]역삼 ", false, "역삼"}, {"12,34", true, "34"},     {"산12", true, "12"},
        {"산12", false, "산12"},         {"a#b$c", false, "c"},    {"x]y]z", false, "y]z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchKey(QString::fromUtf8(c.text), c.detail), QString::fromUtf8(c.key)) << c.text;
}

// The six lists are parallel: index i in each of them is the same place, so a row has to be
// appended to all of them. The kind is "1" for the dong rows and "2" for the road rows. The search
// key holds just the province, so a hit for 역삼 must come from another column.
TAreaTable fixtureTable() {
    TAreaTable t;
    const char* rows[][5] = {
        {"서울특별시", "강남구", "역삼동", "1", "1168010100"},
        {"서울특별시", "강남구", "테헤란로", "2", "1168020001"},
        {"서울특별시", "역삼구", "가짜동", "1", "1100000001"},
        {"서울특별시", "서초구", "역삼로", "2", "1165020001"},
    };
    for (const auto& r : rows) {
        t.province.append(QString::fromUtf8(r[0]));
        t.district.append(QString::fromUtf8(r[1]));
        t.dongOrRoad.append(QString::fromUtf8(r[2]));
        t.kind.append(QString::fromUtf8(r[3]));
        t.areaCode.append(QString::fromUtf8(r[4]));
        t.searchKey.append(QString::fromUtf8(r[0]));
    }
    return t;
}

TEST(AddressPick, DongSearchNeedsMoreThanThreeBytesAndSortsByPlaceCode) {
    // The length is counted in bytes, not in characters: two syllables pass while three Latin
    // letters do not.
    EXPECT_TRUE(dongKeySearchable(QStringLiteral("역삼")));
    EXPECT_FALSE(dongKeySearchable(QStringLiteral("역")));
    EXPECT_FALSE(dongKeySearchable(QStringLiteral("abc")));
    EXPECT_TRUE(dongKeySearchable(QStringLiteral("abcd")));
    // Three of the four rows hold 역삼, one as dong, one as district and one as road. They come back
    // by area code, 1100000001 before 1165020001 before 1168010100, and not in table order.
    const QList<DongRow> rows = searchDongs(fixtureTable(), QStringLiteral("역삼"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).areaCode, QStringLiteral("1100000001")) << "a district name matches too";
    EXPECT_EQ(rows.at(1).areaCode, QStringLiteral("1165020001"));
    EXPECT_EQ(rows.at(2).dongOrRoad, QStringLiteral("역삼동"));

    // A search-name list shorter than the others limits the rows searched.
    TAreaTable shorter = fixtureTable();
    // With three keys left the fourth row, 역삼로, is not looked at, so two of the three hits remain.
    shorter.searchKey.removeLast();
    EXPECT_EQ(searchDongs(shorter, QStringLiteral("역삼")).size(), 2);
}

TEST(AddressPick, ChoosingADongSetsTheFrontAddress) {
    // In a DongRow the area code comes before the kind, the other way round than in the rows of
    // fixtureTable.
    const DongChoice dong = dongChoice({QStringLiteral("서울특별시"), QStringLiteral("강남구"), QStringLiteral("역삼동"),
                                        QStringLiteral("1168010100"), QStringLiteral("1")});
    EXPECT_TRUE(dong.setsAreaName);
    EXPECT_EQ(dong.areaName, QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(dong.front, QStringLiteral("서울특별시") + S + QStringLiteral("강남구") + S + QStringLiteral("역삼동") + S);
    const DongChoice road = dongChoice({QStringLiteral("서울특별시"), QStringLiteral("강남구"), QStringLiteral("테헤란로"),
                                        QStringLiteral("1168020001"), QStringLiteral("2")});
    // A road choice fixes only the province; the district and the area name come later from the
    // detail line.
    EXPECT_FALSE(road.setsAreaName);
    EXPECT_EQ(road.front, QStringLiteral("서울특별시") + S);
}

TEST(AddressPick, DetailLinesOfBothKinds) {
    // The fifth value, empty here, is the place name that roadLine fills further down.
    const MapAddress line{QStringLiteral("강남구"), QStringLiteral("역삼동"), QStringLiteral("리"),
                          QStringLiteral("12-3"),   QString(),              QStringLiteral("도로명"),
                          QStringLiteral("건물번호"), QStringLiteral("127.03"), QStringLiteral("37.50")};
    const DetailChoice dong = detailChoice(QStringLiteral("1"), line);
    EXPECT_FALSE(dong.setsAreaName);
    EXPECT_EQ(dong.detailName, QStringLiteral("12-3"));
    // The closing separator stands before the empty place name and keeps its position in the
    // joined address.
    EXPECT_EQ(dong.rear, QStringLiteral("리│12-3│도로명│건물번호│"));
    EXPECT_EQ(dong.x, QStringLiteral("127.03"));
    EXPECT_EQ(dong.y, QStringLiteral("37.50"));
    const PickedAddress picked = pickedAddress(QStringLiteral("서울특별시│강남구│역삼동│"), dong.rear,
                                               QStringLiteral("강남구 역삼동"), dong.detailName, dong.x, dong.y);
    EXPECT_EQ(picked.shown, QStringLiteral("강남구 역삼동 12-3"));
    // Three fields from the front and five from the rear, the last one empty, make eight.
    EXPECT_EQ(picked.allParam.split(S).size(), 8);

    MapAddress roadLine = line;
    roadLine.place = QStringLiteral("빌딩");
    const DetailChoice road = detailChoice(QStringLiteral("2"), roadLine);
    EXPECT_TRUE(road.setsAreaName);
    EXPECT_EQ(road.areaName, QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(road.detailName, QStringLiteral("리 12-3 빌딩 (강남구,도로명)"));
    EXPECT_EQ(road.rear, QStringLiteral("강남구│역삼동│리│12-3│도로명│건물번호│빌딩"));
    // A road splits the same eight fields differently: one in the front and seven in the rear.
    EXPECT_EQ(pickedAddress(QStringLiteral("서울특별시│"), road.rear, road.areaName, road.detailName, road.x, road.y)
                  .allParam.split(S)
                  .size(),
              8);
    // Both halves are needed, and a rear of blanks counts as missing.
    EXPECT_FALSE(pickComplete(QStringLiteral("서울특별시│"), QStringLiteral("  ")));
    EXPECT_FALSE(pickComplete(QString(), road.rear));
    EXPECT_TRUE(pickComplete(QStringLiteral("서울특별시│"), road.rear));
}

class AddressPickMapTest : public MapFolderTest {};

TEST_F(AddressPickMapTest, PlaceMapsLoadIntoTheDialogsOwnSetOnly) {
    writeMap(QStringLiteral("1168010100.dong"),
             cp949::encode(QStringLiteral("강남구│역삼동││12-3││테헤란로│152│127.03│37.50\r\n"
                                          "강남구│역삼동││45│역삼빌딩│언주로│10│127.04│37.51\r\n")));
    // A marker in another set, to show at the end that loading leaves it alone.
    g_MapLines[0] = QStringList{QStringLiteral("an order window's line")};
    ASSERT_TRUE(loadPlaceMap(QStringLiteral("1168010100"), QStringLiteral("1")));
    EXPECT_EQ(g_MapLines[kMapSet].size(), 2);
    // Both lines lie in 역삼동, yet only the one whose building is 역삼빌딩 is found: the dong name
    // itself is not searched.
    EXPECT_EQ(searchDetails(QStringLiteral("1"), QStringLiteral("역삼")), QList<int>{1});
    EXPECT_EQ(searchDetails(QStringLiteral("1"), QStringLiteral("12")), QList<int>{0});
    EXPECT_TRUE(searchDetails(QStringLiteral("1"), QStringLiteral("테헤란")).isEmpty()) << "roads are not searched";
    EXPECT_EQ(searchDetails(QStringLiteral("2"), QStringLiteral("테헤란")), QList<int>{0});

    // A missing file, an empty code or another kind keeps what was loaded.
    EXPECT_FALSE(loadPlaceMap(QStringLiteral("1168099999"), QStringLiteral("1")));
    EXPECT_FALSE(loadPlaceMap(QString(), QStringLiteral("1")));
    EXPECT_FALSE(loadPlaceMap(QStringLiteral("1168010100"), QStringLiteral("3")));
    EXPECT_EQ(g_MapLines[kMapSet].size(), 2);
    EXPECT_EQ(mapSlotAddress(kMapSet, 1).place, QStringLiteral("역삼빌딩"));
    EXPECT_EQ(g_MapLines[0], QStringList{QStringLiteral("an order window's line")});
    // Starts at 1 because set 0 holds the marker checked above.
    for (int slot = 1; slot < kMapSet; ++slot)
        EXPECT_TRUE(g_MapLines[size_t(slot)].isEmpty()) << slot;
}

} // namespace
