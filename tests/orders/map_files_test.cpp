// Reading the map files into a slot's lists: line ends, short lines that end the loading,
// names in another case, and the cache that hands one file's lists to every slot.
#include "core/text/codepage.h"
#include "orders/reception/address_search.h"
#include "core/master/map_file_index.h"
#include "core/master/map_files.h"
#include "tests/orders/map_folder_test_base.h"

#include <gtest/gtest.h>

namespace {

QByteArray line(const char* parcel, const char* place, int extraFields = 0) {
    QByteArray l =
        cp949::encode(QStringLiteral("강남구│역삼동││") + QString::fromUtf8(parcel) + QStringLiteral("│") +
                      QString::fromUtf8(place) + QStringLiteral("│테헤란로│152│127.03│37.50"));
    for (int i = 0; i < extraFields; ++i)
        l += cp949::encode(QStringLiteral("│extra"));
    return l;
}

const QByteArray kSixFields = cp949::encode(QStringLiteral("강남구│역삼동││5│다섯째│테헤란로"));

struct ParseCase {
    const char* label;
    QByteArray bytes;
    QStringList parcels; // of the lines loaded
    bool cutShort;
};

std::vector<ParseCase> parseCases() {
    const QByteArray crlf = "\r\n";
    return {
        {"CR LF, CR and LF end lines; no end after the last",
         line("1", "a") + "\r\n" + line("2", "b") + "\r" + line("3", "c") + "\n" + line("4", "d"),
         {"1", "2", "3", "4"},
         false},
        {"a final line end adds no line", line("1", "a") + crlf + line("2", "b") + crlf, {"1", "2"}, false},
        {"a trailing separator and fields past the ninth are ignored",
         line("1", "a") + cp949::encode(QStringLiteral("│")) + crlf + line("2", "b", 3) + crlf,
         {"1", "2"},
         false},
        {"the fifth line has six fields",
         line("1", "a") + crlf + line("2", "b") + crlf + line("3", "c") + crlf + line("4", "d") + crlf +
             kSixFields + crlf + line("6", "f") + crlf,
         {"1", "2", "3", "4"},
         true},
        {"an empty line ends the loading before it",
         line("1", "a") + crlf + line("2", "b") + crlf + crlf + line("4", "d") + crlf,
         {"1", "2"},
         true},
        {"CR CR is an empty line too", line("1", "a") + "\r\r" + line("2", "b"), {"1"}, true},
        {"a short first line loads nothing", kSixFields + crlf + line("2", "b"), {}, true},
        // "갉⇔" is B0 A6 A2 A2: the bytes of a separator across two characters.
        {"a separator's bytes across two characters are no separator",
         line("1", "갉⇔") + crlf +
             cp949::encode(QStringLiteral("강남구│역삼동││5│갉⇔갉⇔│테헤란로│152│127.03")) + crlf +
             line("3", "c"),
         {"1"},
         true},
        // A line is looked at sixteen bytes at a time: the pairing of a long run of Korean is
        // carried from one look to the next.
        {"a separator after a long run of Korean counts",
         line("1", "a") + crlf + line("2", "가나다라마바사아자차카타파하가나다라") + crlf, {"1", "2"}, false},
        {"a separator's bytes across two characters after a long run of Korean are no separator",
         line("1", "a") + crlf +
             cp949::encode(QStringLiteral("강남구│역삼동││5│가나다라마바사아자차카타파하갉⇔│테헤란로│152│127.03")) +
             crlf + line("3", "c"),
         {"1"},
         true},
        {"an empty file", QByteArray(), {}, false},
    };
}

TEST(MapFileParse, LinesAndFieldsAsTheFileHasThem) {
    for (const ParseCase& c : parseCases()) {
        SCOPED_TRACE(c.label);
        const TMapFile f = parseMapFile(c.bytes);
        EXPECT_EQ(f.fields[3], c.parcels);
        EXPECT_EQ(f.lines.size(), c.parcels.size());
        for (const QStringList& field : f.fields)
            EXPECT_EQ(field.size(), c.parcels.size());
        EXPECT_EQ(!f.failure.isEmpty(), c.cutShort) << f.failure.toStdString();
        if (!c.parcels.isEmpty())
            EXPECT_EQ(f.fields[8].last(), QStringLiteral("37.50"));
        if (!f.fields[4].isEmpty() && f.fields[4].first().startsWith(QStringLiteral("갉")))
            EXPECT_EQ(f.fields[4].first(), QStringLiteral("갉⇔"));
    }
}

// Every line of a file's index with the failure: what two ways of reading it must agree on.
QStringList linesOf(const MapFileIndex& file) {
    QStringList out{file.failure()};
    for (int i = 0; i < file.lineCount(); ++i)
        out.append(QString::fromLatin1(file.lineBytes(i).toByteArray().toHex()));
    return out;
}

// A file whose lines end every way, some in a CR or LF right before or after a run's edge
// wherever the edges fall, with Korean (and a separator's bytes across two characters) at the
// lines' ends.
QByteArray mixedEnds(int lines) {
    const QByteArray ends[] = {"\r\n", "\n", "\r"};
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += line(QByteArray::number(i).constData(), i % 4 == 0 ? "갉⇔" : "가나다라마바사아자차카타파하") +
                 ends[i % 3];
    return bytes;
}

// The lines are found in runs of the bytes side by side; wherever the runs' edges fall the
// lines, and where a short line ends the loading, are those of the whole read in one run.
TEST(MapFileParse, RunsSideBySideFindTheLinesOfTheWhole) {
    std::vector<ParseCase> cases = parseCases();
    cases.push_back({"lines ending every way", mixedEnds(40), {}, false});
    cases.push_back({"CR alone ends every line", line("1", "a") + "\r" + line("2", "b") + "\r" + line("3", "c"), {}, false});
    cases.push_back({"a short line after many", mixedEnds(30) + kSixFields + "\r\n" + mixedEnds(5), {}, true});
    cases.push_back({"a CR CR empty line after many", mixedEnds(20) + line("x", "y") + "\r\r" + mixedEnds(3), {}, true});
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.label);
        const MapFileIndex whole(c.bytes);
        EXPECT_EQ(!whole.failure().isEmpty(), c.cutShort);
        for (int pieces = 2; pieces <= qMin(c.bytes.size(), 200); ++pieces) {
            SCOPED_TRACE(pieces);
            const MapFileIndex runs(c.bytes, pieces);
            ASSERT_EQ(linesOf(runs), linesOf(whole));
        }
    }
}

using MapSlots = MapFolderTest;

// The file read by threads side by side, each into its own part of the memory.
TEST_F(MapSlots, AFileReadInRunsSideBySideHasTheLinesOfTheWhole) {
    const QByteArray bytes = mixedEnds(300) + kSixFields + "\n" + mixedEnds(3);
    writeMap(QStringLiteral("1168010100.dong"), bytes);
    const QString path = mapFilePath(QStringLiteral("1168010100"), QStringLiteral("1"));
    const MapFileIndex whole(bytes);
    ASSERT_EQ(whole.lineCount(), 300);
    for (const int pieces : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(pieces);
        const std::shared_ptr<const MapFileIndex> read = MapFileIndex::readFile(path, pieces);
        ASSERT_TRUE(read);
        EXPECT_EQ(linesOf(*read), linesOf(whole));
    }
}

TEST_F(MapSlots, AShortLineLeavesTheLinesBeforeItSearchable) {
    const QByteArray crlf = "\r\n";
    writeMap(QStringLiteral("1168010100.dong"), line("10", "a") + crlf + line("20", "b") + crlf +
                                                    line("30", "c") + crlf + line("40", "d") + crlf +
                                                    kSixFields + crlf + line("60", "f") + crlf);
    EXPECT_EQ(loadMapSlot(2, QStringLiteral("1168010100"), QStringLiteral("1")), 4);
    for (const auto* list : {&g_MapSigungu, &g_MapEmd, &g_MapRi, &g_MapBunji, &g_MapPlace, &g_MapRoad,
                             &g_MapBldg, &g_MapX, &g_MapY})
        EXPECT_EQ((*list)[2].size(), 4);
    EXPECT_EQ(searchMapDetails(2, QStringLiteral("1"), QStringLiteral("0")), (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(searchMapDetails(2, QStringLiteral("1"), QStringLiteral("60")).isEmpty());
}

TEST_F(MapSlots, FilesAreFoundWhateverTheCaseOfTheirName) {
    writeMap(QStringLiteral("1168031000010.DOLO"), line("1", "a"));
    EXPECT_EQ(loadMapSlot(0, QStringLiteral("1168031000010"), QStringLiteral("2")), 1);
    EXPECT_EQ(mapFilePath(QStringLiteral("1168031000010"), QStringLiteral("2")),
              g_ProgramPath + QStringLiteral("map/1168031000010.DOLO"));
    EXPECT_EQ(mapFilePath(QStringLiteral("1168031000010"), QStringLiteral("3")), QString());
}

TEST_F(MapSlots, AMissingFileOrOtherKindEmptiesTheSlot) {
    writeMap(QStringLiteral("1168010100.dong"), line("1", "a"));
    ASSERT_EQ(loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("1")), 1);
    EXPECT_EQ(loadMapSlot(0, QStringLiteral("9999999999"), QStringLiteral("1")), 0);
    EXPECT_TRUE(g_MapLines[0].isEmpty());
    ASSERT_EQ(loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("1")), 1);
    EXPECT_EQ(loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("3")), 0);
    EXPECT_TRUE(g_MapX[0].isEmpty());
    EXPECT_EQ(mapFileCacheSize(), 0);
}

TEST_F(MapSlots, SlotsLoadingOneFileShareItsLists) {
    writeMap(QStringLiteral("1168010100.dong"), line("1", "a") + "\r\n" + line("2", "b"));
    loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("1"));
    loadMapSlot(14, QStringLiteral("1168010100"), QStringLiteral("1"));
    EXPECT_EQ(mapFileCacheSize(), 1);
    EXPECT_TRUE(g_MapLines[0].isSharedWith(g_MapLines[14]));
    EXPECT_TRUE(g_MapPlace[0].isSharedWith(g_MapPlace[14]));
    EXPECT_TRUE(g_MapY[0].isSharedWith(g_MapY[14]));
    // A slot that writes to its lists gets its own copy; the other keeps the file's.
    g_MapPlace[14][0] = QStringLiteral("바뀜");
    EXPECT_EQ(g_MapPlace[0].at(0), QStringLiteral("a"));
    EXPECT_EQ(searchMapDetails(0, QStringLiteral("1"), QStringLiteral("바뀜")), QList<int>{});
    EXPECT_EQ(searchMapDetails(14, QStringLiteral("1"), QStringLiteral("바뀜")), QList<int>{0});

    clearMapSlot(0);
    EXPECT_EQ(mapFileCacheSize(), 1); // slot 14 still holds the file's lines
    clearMapSlot(14);
    EXPECT_EQ(mapFileCacheSize(), 0);
}

TEST_F(MapSlots, AFileRewrittenOnDiskIsReadAgain) {
    const QDateTime first = QDateTime::currentDateTime().addSecs(-60);
    writeMap(QStringLiteral("1168010100.dong"), line("1", "옛집"), first);
    loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("1"));
    writeMap(QStringLiteral("1168010100.dong"), line("1", "새집") + "\r\n" + line("2", "옆집"),
             first.addSecs(30));
    EXPECT_EQ(loadMapSlot(1, QStringLiteral("1168010100"), QStringLiteral("1")), 2);
    EXPECT_EQ(g_MapPlace[1].at(0), QStringLiteral("새집"));
    EXPECT_EQ(g_MapPlace[0].at(0), QStringLiteral("옛집")); // slot 0 keeps what it chose
    EXPECT_FALSE(g_MapLines[0].isSharedWith(g_MapLines[1]));
    EXPECT_EQ(loadMapSlot(0, QStringLiteral("1168010100"), QStringLiteral("1")), 2);
    EXPECT_TRUE(g_MapLines[0].isSharedWith(g_MapLines[1]));
}

} // namespace
