// Text, date and conversion exports of libutilbox.so, called through dlopen.
#include "tests/utilbox/utilbox_library.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

namespace {

using Int1 = int32_t (*)(const char*);

struct Case {
    QString input;
    QString expected;
};

class TextExportsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lib.loaded()); }
    // Calls one text export by name for a list of cases. The encoded input lives until the
    // comparison is finished, and the answer is decoded before the next call is made.
    void expectOneArgument(const char* name, std::initializer_list<Case> cases) {
        const auto f = lib.fn<Text1>(name);
        for (const Case& c : cases)
            EXPECT_EQ(text(f(bytes(c.input).constData())), c.expected)
                << name << "(" << c.input.toStdString() << ")";
    }
    UtilboxLibrary lib;
};

TEST_F(TextExportsTest, DatesAndLineBreaks) {
    // Fewer than eight characters give the far date 3000-12-31, and anything after the eighth is
    // cut off. The Korean row shows that positions are counted in characters, not bytes.
    expectOneArgument("Date8to10", {{"20240315", "2024-03-15"},
                                    {"2024031", "3000-12-31"},
                                    {"", "3000-12-31"},
                                    {"2024031512", "2024-03-15"},
                                    {"가나다라마바사아", "가나다라-마바-사아"}});
    // The parts are taken by position, without checking for dashes: characters 1 to 4, 6 to 7 and
    // 9 to 10. For "20240315" that is "2024", "31" and nothing, hence "202431".
    expectOneArgument("Date10to8", {{"2024-03-15", "20240315"},
                                    {"20240315", "202431"},
                                    {"2024-3", "30001231"},
                                    {"2024-03-15 10:00", "20240315"}});
    // Only the pair CR LF becomes CR. In "\r\r\n\n" the second CR and the first LF are joined, and
    // the CR this leaves is not joined again with the last LF.
    expectOneArgument("LFReplace", {{"a\r\nb\r\n", "a\rb\r"}, {"a\nb\r", "a\nb\r"}, {"\r\r\n\n", "\r\r\n"}});
    // The century "20" is put in front. Short input leaves the missing parts empty but keeps the
    // separators.
    expectOneArgument("makedatetime", {{"240315083005", "2024-03-15 08:30:05"}, {"2403", "2024-03- ::"}});
    expectOneArgument("StrToQtt", {{"abc", "'abc'"}, {"it's", "'it's'"}, {"", "''"}});
}

TEST_F(TextExportsTest, PaddingCountsBytes) {
    struct PadCase {
        QString text, pad;
        int width;
        QString left, right;
    };
    // The number of copies is the width minus the byte length, whatever the pad's own length. "7"
    // padded with "ab" to 3 gets two copies and ends up five bytes long. "가" already takes two
    // bytes, so width 4 adds two spaces.
    const PadCase cases[] = {
        {"7", "0", 3, "007", "700"},    {"1234", "0", 3, "1234", "1234"}, {"7", "ab", 3, "abab7", "7abab"},
        {"가", " ", 4, "  가", "가  "}, {"", "-", 2, "--", "--"},         {"x", "", 5, "x", "x"},
        {"12", "0", -1, "12", "12"},
    };
    const auto lpad = lib.fn<Pad>("LPAD");
    const auto rpad = lib.fn<Pad>("RPAD");
    for (const PadCase& c : cases) {
        EXPECT_EQ(text(lpad(bytes(c.text).constData(), bytes(c.pad).constData(), c.width)), c.left);
        EXPECT_EQ(text(rpad(bytes(c.text).constData(), bytes(c.pad).constData(), c.width)), c.right);
    }
}

TEST_F(TextExportsTest, CountingAndDeletingWorkOnCharacters) {
    const auto count = lib.fn<int32_t (*)(const char*, const char*)>("StrIntoCount");
    // Each character is compared with the whole second argument, so "ab" matches nothing in "abc"
    // and an empty text matches nothing either.
    const std::tuple<QString, QString, int> counts[] = {
        {"a,b,c", ",", 2},   {"abca", "a", 2}, {"abc", "ab", 0}, {"abc", "", 0},
        {"가나가", "가", 2}, {"갂갂", "A", 0}, // 갂 is 81 41: its second byte is no letter A
    };
    for (const auto& [t, c, n] : counts)
        EXPECT_EQ(count(bytes(t).constData(), bytes(c).constData()), n) << t.toStdString();

    const auto del = lib.fn<Text2>("GDeleteChar");
    // Blanks, tabs and line ends at both ends are removed as well, even when there is nothing to
    // delete. In the last row the second byte of 갂 equals the letter A and must survive the
    // deletion.
    const std::tuple<QString, QString, QString> deletions[] = {
        {"-", " 010-1234 \t", "0101234"},
        {"ab", "xabyab", "xy"},
        {"", "  a b \r\n", "a b"},
        {"A", "갂A", "갂"},
    };
    for (const auto& [what, source, expected] : deletions)
        EXPECT_EQ(text(del(bytes(what).constData(), bytes(source).constData())), expected)
            << source.toStdString();
}

TEST_F(TextExportsTest, HexAndCheckCharacters) {
    expectOneArgument("StrToHex", {{"AZ", "415A"}, {"가", "B0A1"}, {"", ""}});

    const auto hexToChar = lib.fn<Text1>("HexToChar");
    // Only the low byte is kept, so "1FF" gives 0xFF, and text that is no hex gives 0.
    const std::pair<const char*, char> chars[] = {
        {"41", 'A'}, {"7a", 'z'}, {"1FF", char(0xFF)}, {"zz", 0}, {"", 0}};
    for (const auto& [hex, c] : chars) {
        // The bytes are looked at directly because a result of 0 would look like an empty string
        // once converted.
        const char* r = hexToChar(hex);
        EXPECT_EQ(r[0], c) << hex;
        EXPECT_EQ(r[1], '\0') << hex; // always one character and its terminator
    }

    const auto hexToInt = lib.fn<Int1>("HexToInt");
    // Only upper-case digits count. A bad first digit gives -1, but a bad or missing second one
    // counts as 0: "7f" is 0x70, or 112, and "9" is 0x90, or 144.
    const std::pair<const char*, int> ints[] = {{"7F", 127}, {"7f", 112}, {"00", 0},  {"0A", 10}, {"FF", 255},
                                                {"A0", 160}, {"G1", -1},  {"a1", -1}, {"9", 144}, {"", -1}};
    for (const auto& [hex, value] : ints)
        EXPECT_EQ(hexToInt(hex), value) << hex;
    EXPECT_EQ(hexToInt(nullptr), -1);

    const auto bcc = lib.fn<Text1>("GetBCC");
    // The check character is the XOR of all bytes: 1, 2 and 4 give 7, and two equal letters cancel
    // out to 0.
    EXPECT_EQ(bcc("\x01\x02\x04")[0], '\x07');
    EXPECT_EQ(bcc("AA")[0], '\0');
    EXPECT_EQ(bcc("")[0], '\0');
}

TEST_F(TextExportsTest, ErrorCodesPathsAndLists) {
    const auto errCode = lib.fn<Int1>("GetErrCode");
    // The number is the word directly before the colon, so leading words are skipped. Without a
    // colon, or with no number in that place, the answer is -1.
    const std::pair<QString, int> codes[] = {{"10054: reset", 10054},
                                             {"Socket Error 10061: refused", 10061},
                                             {"7: x", 7},
                                             {"no colon", -1},
                                             {"abc: x", -1},
                                             {":x", -1}};
    for (const auto& [t, n] : codes)
        EXPECT_EQ(errCode(bytes(t).constData()), n) << t.toStdString();

    expectOneArgument("AppendSlash",
                      {{"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"C:\\1\\", "C:\\1\\"}, {"", ""}});

    using Split = QStringList* (*)(char, const char*);
    const auto split = lib.fn<Split>("GetTextSeperation");
    // Blanks around items are dropped, and empty items are kept, including one after a closing
    // separator, so "a,,b," has four. Quotes protect a separator, and a doubled quote inside them
    // stands for one. Empty input gives an empty list, not a list with one empty item.
    const std::pair<QString, QStringList> lists[] = {
        {"a, b ,c", {"a", "b", "c"}}, {"a,,b,", {"a", "", "b", ""}},         {",a", {"", "a"}},
        {"\"x,y\",z", {"x,y", "z"}},  {"\"say \"\"hi\"\"\"", {"say\"hi\""}}, {"", {}},
        {"가,나", {"가", "나"}},
    };
    for (const auto& [t, expected] : lists) {
        // The list is allocated for the caller, who has to delete it; a new one is made for each
        // call.
        std::unique_ptr<QStringList> items(split(',', bytes(t).constData()));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(*items, expected) << t.toStdString();
    }
}

TEST_F(TextExportsTest, RoadLengthOfArcSecondTexts) {
    using Road = const char* (*)(const char*, const char*, const char*, const char*);
    // Nine digits are read as three for degrees, two for minutes and two for seconds, followed by
    // two that are ignored. The distance in seconds is divided by 40.
    const auto road = lib.fn<Road>("GetRoadLength");
    // 127°00'00" / 37°00'00" to 127°00'40" / 37°00'30": dx = 1.2 * 40 = 48, dy = 30.
    EXPECT_EQ(text(road("127000000", "037000000", "127004000", "037003000")),
              QString::number(std::sqrt(48.0 * 48 + 30 * 30) / 40, 'g', 15));
    // One minute of difference is 60 seconds, and 60 / 40 is 1.5.
    EXPECT_EQ(text(road("127000000", "037000000", "127000000", "037010000")), "1.5"); // 60" / 40
    EXPECT_EQ(text(road("127000099", "037000011", "127000000", "037000000")), "0"); // last two digits ignored
    // The widening applies to the first and third arguments only.
    EXPECT_EQ(text(road("127000000", "037000000", "127010000", "037000000")), "1.8");
    // With the pairs swapped, the same minute lies in the second and fourth arguments and is not
    // widened: 60 / 40 is 1.5, against 60 * 1.2 / 40, or 1.8, above.
    EXPECT_EQ(text(road("037000000", "127000000", "037000000", "127010000")), "1.5");
    // Nine zeros, a wrong length and a letter are all refused. The pointer itself is compared
    // because the refusal is null, not an empty text.
    for (const auto& bad : {"000000000", "12700000", "1270000000", "12700000a", ""})
        EXPECT_EQ(road(bad, "037000000", "127000000", "037000000"), nullptr) << bad;
}

TEST_F(TextExportsTest, DateTimeFormatsOfTheLibraryClock) {
    lib.fn<void (*)(int64_t)>("UtilboxFixMachineTime")(
        QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch());
    lib.fn<void (*)(const char*)>("SetDateTime")("20240315083005");
    const QDateTime local = QDateTime(QDate(2024, 3, 14), QTime(23, 30, 5), Qt::UTC).toLocalTime();
    const auto getDateTime = lib.fn<Text1>("GetDateTime");
    // In the library's formats "mm" is the month after the year and the minute after the hour,
    // while Qt tells them apart as MM and mm; each pair maps one spelling to the other.
    const std::pair<const char*, const char*> formats[] = {{"yyyy-mm-dd hh:mm:ss", "yyyy-MM-dd HH:mm:ss"},
                                                           {"yyyymmddhhmmss", "yyyyMMddHHmmss"},
                                                           {"yyyymmdd", "yyyyMMdd"},
                                                           {"yyyy-mm-dd", "yyyy-MM-dd"},
                                                           {"hhmmss", "HHmmss"}};
    for (const auto& [given, qt] : formats)
        EXPECT_EQ(text(getDateTime(given)), local.toString(qt)) << given;
    // Formats outside the table are not interpreted piece by piece; these two give an empty text.
    EXPECT_EQ(text(getDateTime("dd/mm/yyyy")), "");
    EXPECT_EQ(text(getDateTime("yyyy-mm-dd hh:mm:ss:zzz")), "");
}

TEST_F(TextExportsTest, AResultMayBePassedStraightBackIn) {
    const auto lpad = lib.fn<Pad>("LPAD");
    // The pointer belongs to the library and is not released here. The next call must read it
    // before it stores its own result, or "007" would be lost: three bytes to width 5 add two
    // pads.
    const char* once = lpad("7", "0", 3);
    EXPECT_EQ(text(lpad(once, "x", 5)), "xx007");
    const auto date = lib.fn<Text1>("Date8to10");
    EXPECT_EQ(text(lib.fn<Text1>("Date10to8")(date("20240315"))), "20240315");
    // A null argument is handled like a text that is too short.
    EXPECT_EQ(text(date(nullptr)), "3000-12-31");
}

} // namespace
