// The address search without its window: keys and their gates, the area search over a
// region table, the detail search over map files loaded into a slot, and what a chosen
// area or map line writes into an address row.
#include "core/master/region_data.h"
#include "core/text/codepage.h"
#include "orders/reception/address_search.h"
#include "core/master/map_files.h"
#include "tests/orders/map_folder_test_base.h"

#include <gtest/gtest.h>

namespace {

// One area as UTF-8 literals. The cases give kind "1" to dongs and "2" to roads, and name holds
// either sort, so a road stands where a dong name otherwise would.
struct Region {
    const char* province;
    const char* district;
    const char* name;
    const char* kind;
    const char* code;
};

// The table is a set of parallel lists, so index i must mean the same region in each of them.
// Every region therefore appends exactly one entry to each list, in the order given, and that
// order is the table order the cases speak of.
TAreaTable areaTable(const std::vector<Region>& regions) {
    TAreaTable t;
    for (const Region& r : regions) {
        t.province.append(QString::fromUtf8(r.province));
        t.district.append(QString::fromUtf8(r.district));
        t.dongOrRoad.append(QString::fromUtf8(r.name));
        t.kind.append(QString::fromUtf8(r.kind));
        t.areaCode.append(QString::fromUtf8(r.code));
        // The key joins province, district and name without separators, as in "서울특별시강남구역삼동". It
        // reads last() of three lists, so it has to come after their appends for this region;
        // earlier it would take the previous region's texts, or fail on an empty list.
        t.searchKey.append(t.province.last() + t.district.last() + t.dongOrRoad.last());
    }
    return t;
}

// "name:rank" of each grid row, in grid order.
QStringList gridOf(const AreaSearchResult& r) {
    // The rank is written into the text so that one list comparison checks the rows, their order
    // and their ranks together.
    QStringList out;
    for (const AreaSearchRow& row : r.rows)
        out << row.district + QLatin1Char(' ') + row.dongOrRoad + QLatin1Char(':') +
                   QString::number(row.rank);
    return out;
}

// A null focused() becomes an empty string, which is what the case without matches expects.
QString focusedOf(const AreaSearchResult& r) {
    const AreaSearchRow* row = r.focused();
    return row ? row->district + QLatin1Char(' ') + row->dongOrRoad : QString();
}

// The grid and the focused row are expected separately because the applied area need not be the
// first row of the grid.
struct AreaCase {
    const char* label;
    std::vector<Region> table;
    const char* text;
    QStringList grid;
    const char* focused;
};

// In these cases rank 0 is a name equal to the key, rank 1 a name that contains it, and rank 2 a
// match through the district or a part of the key. For "강남구 역삼동" the first row matches by
// district, the 서초구 row by dong name and the third by both, so all get rank 2 but the third is
// focused; 송파구 잠실동 matches neither and is left out.
TEST(AreaSearch, ListsRanksAndFocusesAsTyped) {
    const std::vector<AreaCase> cases = {
        {"both dongs listed with rank 1, the first in table order applied",
         {{"서울특별시", "강남구", "역삼1동", "1", "1"}, {"서울특별시", "강남구", "역삼동", "1", "2"}},
         "역삼",
         {QStringLiteral("강남구 역삼1동:1"), QStringLiteral("강남구 역삼동:1")},
         "강남구 역삼1동"},
        {"the exact name ranks first, yet the first match in table order is applied",
         {{"서울특별시", "강남구", "신역삼동", "1", "1"}, {"서울특별시", "강남구", "역삼동", "1", "2"}},
         "역삼동",
         {QStringLiteral("강남구 역삼동:0"), QStringLiteral("강남구 신역삼동:1")},
         "강남구 신역삼동"},
        {"text before ']' dropped; district and dong name one area",
         {{"서울특별시", "강남구", "역삼1동", "1", "1"},
          {"서울특별시", "서초구", "역삼동", "1", "2"},
          {"서울특별시", "강남구", "역삼동", "1", "3"},
          {"서울특별시", "송파구", "잠실동", "1", "4"}},
         "서울]강남구 역삼동",
         {QStringLiteral("강남구 역삼1동:2"), QStringLiteral("서초구 역삼동:2"),
          QStringLiteral("강남구 역삼동:2")},
         "강남구 역삼동"},
        {"a road area is found by its name",
         {{"서울특별시", "강남구", "역삼동", "1", "1"}, {"서울특별시", "강남구", "테헤란로", "2", "2"}},
         "#테헤란",
         {QStringLiteral("강남구 테헤란로:1")},
         "강남구 테헤란로"},
        {"a district lists its dongs",
         {{"서울특별시", "강남구", "역삼동", "1", "1"}, {"서울특별시", "서초구", "서초동", "1", "2"}},
         "강남구",
         {QStringLiteral("강남구 역삼동:2")},
         "강남구 역삼동"},
        {"nothing matches", {{"서울특별시", "강남구", "역삼동", "1", "1"}}, "잠실", {}, ""},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.label);
        const AreaSearchResult r = searchAreas(areaTable(c.table), QString::fromUtf8(c.text));
        // The flag says that the key was long enough to search, not that rows were found: the "잠실"
        // case has an empty grid and still expects true.
        EXPECT_TRUE(r.searched);
        EXPECT_EQ(gridOf(r), c.grid);
        EXPECT_EQ(focusedOf(r), QString::fromUtf8(c.focused));
    }
}

// The length is measured after the cut at "]": "서울]역" has four characters but leaves "역", which is
// too short. The minimum counts characters, so the two code page bytes of one syllable do not
// satisfy it.
TEST(AreaSearch, NeedsTwoCharactersAndSharesItsKey) {
    const TAreaTable t = areaTable({{"서울특별시", "강남구", "역삼동", "1", "1"}});
    EXPECT_FALSE(searchAreas(t, QStringLiteral("역")).searched); // one syllable: two bytes, one character
    EXPECT_FALSE(searchAreas(t, QStringLiteral("서울]역")).searched);
    // A refused search still stores its cut key in the global. This check reads what the call just
    // above left there, so the order of the calls matters.
    EXPECT_EQ(g_AreaSearchKey, QStringLiteral("역"));
    EXPECT_TRUE(searchAreas(t, QStringLiteral("삼동")).searched);
    EXPECT_EQ(g_AreaSearchKey, QStringLiteral("삼동"));
}

// Hangul trail bytes B0-C8 are also lead bytes: "별낳은동" holds the bytes of "개봉" from the
// middle of its first syllable to the middle of its third.
TEST(AreaSearch, MatchesTextNotBytesAcrossSyllables) {
    const QString key = QStringLiteral("개봉");
    const QStringList lookalikes = {QStringLiteral("별낳은동"), QStringLiteral("육낳위동")};
    // Proves the premise first: on encoded bytes both names really contain the key. Without that,
    // their absence from the result below would show nothing about how the search compares.
    for (const QString& name : lookalikes)
        ASSERT_TRUE(cp949::encode(name).contains(cp949::encode(key))) << name.toStdString();
    const TAreaTable t = areaTable({{"서울특별시", "구로구", "별낳은동", "1", "1"},
                                    {"서울특별시", "구로구", "개봉동", "1", "2"},
                                    {"서울특별시", "구로구", "육낳위동", "1", "3"}});
    // A byte comparison would list all three rows. Comparing text leaves 개봉동, with rank 1 because
    // the key is part of its name.
    const AreaSearchResult r = searchAreas(t, key);
    EXPECT_EQ(gridOf(r), QStringList{QStringLiteral("구로구 개봉동:1")});
}

// Both keys drop what stands before "]", "#" and "$"; the detail key also drops what stands before
// a comma or 산. "a]b#c$d" shrinks to "b#c$d", "c$d" and then "d". From "#역삼,산5" the dong key keeps
// "역삼,산5", while the detail key goes on to "5". A blank is no mark, so "테헤란로 152" stays whole.
TEST(SearchKeys, CutAfterTheirMarks) {
    struct Case {
        const char* text;
        const char* dongKey;
        const char* detailKey;
    };
    const Case cases[] = {
        {"서울]강남구 역삼동", "강남구 역삼동", "강남구 역삼동"},
        {"a]b#c$d", "d", "d"},
        {"$x]y", "y", "y"}, // "]" is cut first, wherever it stands
        {"산12-3", "산12-3", "12-3"},
        {"역삼,736-1", "역삼,736-1", "736-1"},
        {"#역삼,산5", "역삼,산5", "5"},
        {"테헤란로 152", "테헤란로 152", "테헤란로 152"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(dongSearchKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.dongKey));
        EXPECT_EQ(detailSearchKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.detailKey));
    }
}

// A Hangul syllable counts as two bytes and an ASCII character as one. Fifteen syllables make 30
// bytes, the longest text accepted here, and one more digit makes 31. A lone blank is refused, yet
// leading blanks before a number are accepted.
TEST(SearchKeys, GatesCountCodePageBytes) {
    const QString fifteenSyllables = QStringLiteral("가나다라마바사아자차카타파하가"); // 30 bytes
    EXPECT_TRUE(detailTextSearchable(fifteenSyllables));
    EXPECT_FALSE(detailTextSearchable(fifteenSyllables + QLatin1Char('1'))); // 31 bytes
    EXPECT_FALSE(detailTextSearchable(QStringLiteral(" ")));
    EXPECT_TRUE(detailTextSearchable(QStringLiteral("  12")));
    EXPECT_FALSE(detailTextSearchable(QString()));
    EXPECT_TRUE(detailTextSearchable(QStringLiteral("1")));

    // The lengths are not added up: one byte in each of the first two texts starts nothing, while
    // two bytes in either one do. The fourth text is enough with a single character.
    EXPECT_FALSE(areaKeyStartsSearch(QStringLiteral("a"), QStringLiteral("b"), QString(), QString()));
    EXPECT_TRUE(areaKeyStartsSearch(QStringLiteral("역"), QString(), QString(), QString()));
    EXPECT_TRUE(areaKeyStartsSearch(QString(), QStringLiteral("ab"), QString(), QString()));
    EXPECT_TRUE(areaKeyStartsSearch(QString(), QString(), QString(), QStringLiteral("1")));

    // True for a text of at most one byte. One syllable looks like a single character but has two
    // bytes, so "역" gives false just as "73" does.
    EXPECT_TRUE(detailBackspaceEmptiesRow(QString()));
    EXPECT_TRUE(detailBackspaceEmptiesRow(QStringLiteral("7")));
    EXPECT_FALSE(detailBackspaceEmptiesRow(QStringLiteral("역")));
    EXPECT_FALSE(detailBackspaceEmptiesRow(QStringLiteral("73")));
}

// This is the box-drawing vertical line, not the ASCII "|". The map lines and the labels expected
// further down use the same character, so typing the other one makes the comparisons fail.
const QString kSep = QStringLiteral("│");

// The callers pass nine fields: district, dong, village, lot number, place, road, building number,
// x and y. An empty field must still be passed, or the ones after it move one place to the left.
QString mapLine(const QStringList& fields) {
    return fields.join(kSep);
}

// Each line ends in CR LF, the last one too, and the whole text is encoded to the code page once,
// after joining.
QByteArray mapFileBytes(const QStringList& lines) {
    return cp949::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

class DetailSearch : public MapFolderTest {
protected:
    // This override replaces the base fixture's SetUp, so it has to call it, and does so before
    // writing any map.
    void SetUp() override {
        MapFolderTest::SetUp();
        // The file name is the area code plus an ending for the kind: the tests load this ".dong"
        // file with kind "1" and the ".dolo" file below with kind "2".
        writeMap(
            QStringLiteral("1168010100.dong"),
            mapFileBytes(
                {mapLine({"강남구", "역삼동", "", "736-1", "역삼빌딩", "테헤란로", "152", "127.03", "37.50"}),
                 mapLine({"강남구", "역삼동", "", "12-3", "", "논현로", "85", "127.04", "37.49"}),
                 mapLine({"강남구", "역삼동", "", "736", "Hanbit Tower", "강남대로", "7", "127.05", "37.48"}),
                 mapLine({"강남구", "역삼동", "", "95", "물낳음타워", "선릉로", "3", "127.06", "37.47"}),
                 mapLine({"강남구", "역삼동", "내곡리", "40", "", "언주로", "12", "127.07", "37.46"})}));
        writeMap(
            QStringLiteral("1168031000010.dolo"),
            mapFileBytes(
                {mapLine({"강남구", "역삼동", "", "", "역삼타워", "테헤란로", "152", "127.0365", "37.5006"}),
                 mapLine({"강남구", "역삼동", "", "", "", "테헤란로", "1520", "127.0366", "37.5007"}),
                 mapLine({"강남구", "삼성동", "", "", "", "테헤란로", "52", "127.0367", "37.5008"})}));
    }
    // The search returns line numbers that index the parallel global lists of the same slot. A hit
    // is written as lot/place/building number, and empty parts keep their slashes, so a line
    // without a place reads "12-3//85".
    QStringList placesFound(int slot, const QString& kind, const char* text) {
        QStringList out;
        for (int line : searchMapDetails(slot, kind, QString::fromUtf8(text)))
            out << g_MapBunji[std::size_t(slot)].at(line) + QLatin1Char('/') +
                       g_MapPlace[std::size_t(slot)].at(line) + QLatin1Char('/') +
                       g_MapBldg[std::size_t(slot)].at(line);
        return out;
    }
};

TEST_F(DetailSearch, MatchesByKindOfFile) {
    // The load returns the number of lines read. Both counts are asserted because an unloaded slot
    // would make the cases that expect no hits pass for the wrong reason.
    ASSERT_EQ(loadMapSlot(3, QStringLiteral("1168010100"), QStringLiteral("1")), 5);
    ASSERT_EQ(loadMapSlot(4, QStringLiteral("1168031000010"), QStringLiteral("2")), 3);
    struct Case {
        int slot;
        const char* kind;
        const char* text;
        QStringList found;
    };
    // Dong files match within one field: "6-1역삼" would be found only if "736-1" and "역삼빌딩" were
    // joined. In road files the road and the building number form one text with a blank between,
    // so "테헤란로 152" also finds number 1520, and "로 5" finds 52 but not 152.
    const Case cases[] = {
        {3, "1", "736", {"736-1/역삼빌딩/152", "736/Hanbit Tower/7"}},
        {3, "1", "산12-3", {"12-3//85"}},
        {3, "1", "역삼빌", {"736-1/역삼빌딩/152"}},
        {3, "1", "내곡", {"40//12"}}, // the village is searched in dong files
        {3, "1", "테헤란로", {}},     // the road is not
        {3, "1", "hanbit", {}},       // case counts
        {3, "1", "6-1역삼", {}},      // never across two fields
        {3, "1", "개봉", {}},         // nor across syllables
        {3, "2", "736", {}},          // a dong file searched as a road area
        {3, "3", "736", {}},
        {4, "2", "테헤란로 152", {"/역삼타워/152", "//1520"}},
        {4, "2", "로 5", {"//52"}},
        {4, "2", "역삼타", {"/역삼타워/152"}},
        {4, "2", "삼성", {}}, // the dong is not searched
        {5, "1", "736", {}},  // a slot without a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(placesFound(c.slot, QString::fromUtf8(c.kind), c.text), c.found);
    }
    // The detail search stores its key in the same global as the area search. The last case leaves
    // "736" there although its slot has no file, since the case before it searched for "삼성".
    EXPECT_EQ(g_AreaSearchKey, QStringLiteral("736"));
}

// The same trap as in the area search, here in the place field. The assertion shows that the bytes
// of the key do occur in "물낳음타워", so a byte search would return that line.
TEST_F(DetailSearch, LookalikeBytesAreNotListed) {
    const QString key = QStringLiteral("개봉");
    ASSERT_TRUE(cp949::encode(QStringLiteral("물낳음타워")).contains(cp949::encode(key)));
    loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("1"));
    EXPECT_TRUE(searchMapDetails(0, QStringLiteral("1"), key).isEmpty());
}

TEST_F(DetailSearch, ListsChangedByHandAreSearchedAsTheyAre) {
    loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("1"));
    // Written after the load, which fills the lists. The search must read the lists as they stand
    // now; an index built at load time would miss the new name on the second line.
    g_MapPlace[0][1] = QStringLiteral("새 이름");
    EXPECT_EQ(placesFound(0, QStringLiteral("1"), "새 이"), QStringList{QStringLiteral("12-3/새 이름/85")});
}

// A road line supplies district and dong itself, so it sets the area label and its realLabel has
// seven fields, the empty village and lot included. A dong line leaves the label alone and starts
// at the village, with five fields. Together with the front labels tested in AreaChoice, both
// kinds cover the same eight fields: "서울특별시│" plus seven, or "서울특별시│강남구│역삼동│" plus five.
TEST(DetailChoice, WritesTheRowAsTheKindSays) {
    const MapAddress roadLine{QStringLiteral("강남구"),
                              QStringLiteral("역삼동"),
                              {},
                              {},
                              QStringLiteral("역삼타워"),
                              QStringLiteral("테헤란로"),
                              QStringLiteral("152"),
                              QStringLiteral("127.0365"),
                              QStringLiteral("37.5006")};
    const DetailChoice road = detailChoice(QStringLiteral("2"), roadLine);
    EXPECT_TRUE(road.applies);
    EXPECT_TRUE(road.setsAreaLabel);
    EXPECT_EQ(road.areaLabel, QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(road.detailLabel, QStringLiteral("역삼타워 (테헤란로,152)"));
    EXPECT_EQ(road.realLabel, QStringLiteral("강남구│역삼동│││테헤란로│152│역삼타워"));
    EXPECT_EQ(road.x, QStringLiteral("127.0365"));
    EXPECT_EQ(road.y, QStringLiteral("37.5006"));
    // For a road line addrDong takes the road name; the dong line below puts its dong there.
    EXPECT_EQ(road.addrDong, QStringLiteral("테헤란로"));
    EXPECT_EQ(road.addrPlace, QStringLiteral("역삼타워"));

    const MapAddress dongLine{
        QStringLiteral("강남구"), QStringLiteral("역삼동"),   {},
        QStringLiteral("736-1"),  QStringLiteral("역삼빌딩"), QStringLiteral("테헤란로"),
        QStringLiteral("152"),    QStringLiteral("127.03"),   QStringLiteral("37.50")};
    const DetailChoice dong = detailChoice(QStringLiteral("1"), dongLine);
    EXPECT_TRUE(dong.applies);
    EXPECT_FALSE(dong.setsAreaLabel);
    EXPECT_EQ(dong.detailLabel, QStringLiteral("736-1 역삼빌딩(테헤란로,152)"));
    EXPECT_EQ(dong.realLabel, QStringLiteral("│736-1│테헤란로│152│역삼빌딩"));
    EXPECT_EQ(dong.addrSigungu, QStringLiteral("강남구"));
    EXPECT_EQ(dong.addrDong, QStringLiteral("역삼동"));

    // Any caller has to look at applies first: the same line that was accepted as kind "1" is
    // turned down as kind "3".
    EXPECT_FALSE(detailChoice(QStringLiteral("3"), dongLine).applies);
}

// The kind decides the column order, so a row must be read back with the kind it was made with.
// Every field has a different text here, so two swapped columns would show.
TEST(DetailChoice, GridRowsGiveBackTheirLine) {
    const MapAddress a{QStringLiteral("구"),   QStringLiteral("동"),   QStringLiteral("리"),
                       QStringLiteral("번지"), QStringLiteral("장소"), QStringLiteral("도로"),
                       QStringLiteral("9"),    QStringLiteral("1.5"),  QStringLiteral("2.5")};
    const QStringList dongRow = detailGridRow(QStringLiteral("1"), a);
    const QStringList roadRow = detailGridRow(QStringLiteral("2"), a);
    ASSERT_EQ(dongRow.size(), kDetailGridColumns);
    EXPECT_EQ(dongRow.mid(0, 3),
              (QStringList{QStringLiteral("리"), QStringLiteral("번지"), QStringLiteral("장소")}));
    EXPECT_EQ(roadRow.mid(0, 3),
              (QStringList{QStringLiteral("도로"), QStringLiteral("9"), QStringLiteral("장소")}));
    // A road row shows road, number and place in front; district, dong, village and lot follow
    // from column 6, so nothing needed for the way back is lost.
    EXPECT_EQ(roadRow.mid(6), (QStringList{QStringLiteral("구"), QStringLiteral("동"), QStringLiteral("리"),
                                           QStringLiteral("번지")}));
    for (const char* kind : {"1", "2"}) {
        const MapAddress back =
            addressOfDetailGridRow(QString::fromUtf8(kind), detailGridRow(QString::fromUtf8(kind), a));
        EXPECT_EQ(detailChoice(QString::fromUtf8(kind), back).realLabel,
                  detailChoice(QString::fromUtf8(kind), a).realLabel);
        // realLabel holds neither the coordinates nor, for kind "1", the dong, so these are
        // compared on their own.
        EXPECT_EQ(back.x + back.y + back.dong, a.x + a.y + a.dong);
    }
}

// The front label depends on the kind alone: a road stops after the province because its map line
// brings district and dong. The area label of a road also depends on the target, being empty for 1
// and the province for 2.
TEST(AreaChoice, LabelsAndFrontByKindAndRow) {
    AreaSearchRow dong{1,
                       QStringLiteral("서울특별시"),
                       QStringLiteral("강남구"),
                       QStringLiteral("역삼동"),
                       QStringLiteral("1168010100"),
                       QStringLiteral("1"),
                       0};
    AreaSearchRow road = dong;
    road.dongOrRoad = QStringLiteral("테헤란로");
    road.kind = QStringLiteral("2");
    for (int target : {1, 2}) {
        EXPECT_EQ(areaChoice(dong, target).areaLabel, QStringLiteral("강남구 역삼동"));
        EXPECT_EQ(areaChoice(dong, target).frontLabel, QStringLiteral("서울특별시│강남구│역삼동│"));
        EXPECT_EQ(areaChoice(road, target).frontLabel, QStringLiteral("서울특별시│"));
    }
    EXPECT_EQ(areaChoice(road, 1).areaLabel, QString());
    EXPECT_EQ(areaChoice(road, 2).areaLabel, QStringLiteral("서울특별시"));
}

} // namespace
