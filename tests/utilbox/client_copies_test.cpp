// The program's own Date8to10, Date10to8, LFReplace and LPAD against the library's exports.
#include "core/text/utilbox_text.h"
#include "tests/utilbox/utilbox_library.h"

namespace {

// The rows sit at the lengths where the routines change behaviour: seven characters is one short
// of a compact date, then 8, 10 and 19. The eight Korean syllables take sixteen bytes in cp949, so
// a byte count and a character count part ways there.
const QString kTexts[] = {"",
                          "2024031",
                          "20240315",
                          "2024-03-15",
                          "2024-03-15 10:00:00",
                          "가나다라마바사아",
                          "a\r\nb\r\n",
                          "\r\r\n\n",
                          "7",
                          "1234",
                          "갂A",
                          "  x  "};

TEST(ClientCopiesTest, AgreeWithTheLibraryOnOneTable) {
    UtilboxLibrary lib;
    ASSERT_TRUE(lib.loaded());
    // Member pointers of one signature let the three single-argument routines share a loop; LPAD
    // takes three arguments and gets its own below.
    const std::pair<const char*, QString (*)(const QString&)> oneArgument[] = {
        {"Date8to10", &Date8to10}, {"Date10to8", &Date10to8}, {"LFReplace", &LFReplace}};
    for (const auto& [name, own] : oneArgument) {
        const auto exported = lib.fn<Text1>(name);
        // The program's function takes the QString while the export takes encoded bytes. The
        // temporary from bytes() lives until the full expression ends, so its pointer stays valid
        // through the call.
        for (const QString& t : kTexts)
            EXPECT_EQ(own(t), text(exported(bytes(t).constData()))) << name << "(" << t.toStdString() << ")";
    }
    const auto lpad = lib.fn<Pad>("LPAD");
    // 12 texts, 4 pads and 5 widths give 240 comparisons, among them an empty pad and a negative
    // width.
    for (const QString& t : kTexts)
        for (const QString& pad : {QString("0"), QString("ab"), QString("가"), QString()})
            for (int width : {-1, 0, 3, 8, 20})
                EXPECT_EQ(LPAD(t, pad, width),
                          text(lpad(bytes(t).constData(), bytes(pad).constData(), width)))
                    << t.toStdString() << " " << pad.toStdString() << " " << width;
}

} // namespace
