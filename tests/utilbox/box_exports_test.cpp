// Boxes, checks, the catalogue and the clock setting of libutilbox.so, answered through its seam.
#include "tests/utilbox/utilbox_library.h"

#include <QDateTime>

namespace {

using Box = int32_t (*)(const char*, const char*);
using Coded = void (*)(const char*, const char*);
using Question = int32_t (*)(const char*, const char*);
using Timed = int32_t (*)(void*, const char*, const char*, int32_t, int32_t);
using TimerProc = void (*)(void*, uint32_t, uintptr_t, uint32_t);

// The low four bits choose the buttons and the next four the icon, as in the type of a Windows
// MessageBox, so one of each is combined: kYesNo | kQuestion is 0x24.
constexpr int32_t kOk = 0, kOkCancel = 1, kYesNo = 4;
constexpr int32_t kError = 0x10, kQuestion = 0x20, kWarning = 0x30, kInformation = 0x40;

// A test puts the user's answers in lib.answers before it calls an export, then reads the boxes
// that were shown from lib.boxes. A failed assertion in SetUp() keeps the test body from running,
// so no export is looked up in a library that did not load.
class BoxExportsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(lib.loaded()); }
    UtilboxLibrary lib;
};

TEST_F(BoxExportsTest, CategoryChoosesTheBox) {
    const auto box = lib.fn<Box>("GMessagebox");
    struct Case {
        const char* category;
        int32_t type; // -1: no box
        int32_t answer;
        int32_t result;
    };
    // The rows without a box carry the answer 1 but expect 0, so a result of 0 cannot be the
    // prepared answer passed through. "RVMX" stops before the fifth letter, the one that tells the
    // QMLX rows apart, and gets no box; text after that letter does not prevent one.
    const Case cases[] = {
        {"RVMXI", kOk | kInformation, 1, 1},
        {"QMLXQ", kOkCancel | kQuestion, 2, 2},
        {"QMLXW", kOkCancel | kWarning, 1, 1},
        {"QMLXE", kOk | kError, 1, 1},
        {"QMLXR", -1, 1, 0},
        {"RVMX", -1, 1, 0},
        {"", -1, 1, 0},
        {"QMLXIextra", kOk | kInformation, 1, 1},
    };
    for (const Case& c : cases) {
        lib.boxes.clear();
        lib.answers = {c.answer};
        EXPECT_EQ(box(bytes("메시지"), c.category), c.result) << c.category;
        if (c.type < 0) {
            EXPECT_TRUE(lib.boxes.isEmpty()) << c.category;
            lib.answers.clear();
            continue;
        }
        ASSERT_EQ(lib.boxes.size(), 1) << c.category;
        // The caption holds the category whole, including the trailing text of "QMLXIextra".
        EXPECT_EQ(lib.boxes[0].caption, QStringLiteral("정보[") + c.category + "]");
        EXPECT_EQ(lib.boxes[0].message, "메시지");
        EXPECT_EQ(lib.boxes[0].type, c.type) << c.category;
    }
}

TEST_F(BoxExportsTest, LongTextsAreCutOnACharacterBoundary) {
    // 'a' then 200 two-byte syllables: 401 bytes; 255 bytes end inside a syllable.
    const QString message = "a" + QString(200, QChar(u'가'));
    lib.fn<Box>("GMessagebox")(bytes(message), "RVMXI");
    ASSERT_EQ(lib.boxes.size(), 1);
    // One byte for the "a" and 127 times two for the syllables make 255, so the 128th syllable is
    // the first one dropped.
    EXPECT_EQ(lib.boxes[0].message, "a" + QString(127, QChar(u'가')));
    EXPECT_EQ(bytes(lib.boxes[0].message).size(), 255);
}

TEST_F(BoxExportsTest, TimedBoxAnswersOrRunsOut) {
    const auto timed = lib.fn<Timed>("TimedMessageBox");
    lib.answers = {6};
    EXPECT_EQ(timed(nullptr, bytes("계속?"), bytes("확인"), kYesNo | kQuestion, 3000), 6);
    ASSERT_EQ(lib.boxes.size(), 1);
    EXPECT_EQ(lib.boxes[0].caption, "확인");
    EXPECT_EQ(lib.boxes[0].message, "계속?");
    EXPECT_EQ(lib.boxes[0].type, kYesNo | kQuestion);

    // The timer's procedure firing while the box is open ends it: the answer is 0.
    const auto proc = lib.fn<TimerProc>("MessageBoxTimerProc");
    // Firing the procedure from inside the box spares the test the three seconds. The prepared
    // answer is 1, so the 0 expected below can only come from the timer.
    lib.insideBox = [proc] { proc(nullptr, 0x12, 1, 0); };
    lib.answers = {1};
    EXPECT_EQ(timed(nullptr, "m", "c", kOk, 3000), 0);
    // With no box open it changes nothing.
    proc(nullptr, 0x12, 1, 0);
    // A firing without an open box must not be remembered: the next box still returns its own
    // answer, 1, and not the 0 of a box that ran out.
    lib.answers = {1};
    EXPECT_EQ(timed(nullptr, "m", "c", kOk, 3000), 1);
}

TEST_F(BoxExportsTest, NumericCheck) {
    const auto check = lib.fn<Text2>("NumericCheck");
    // Only the ASCII digits 0 to 9 pass: full-width digits, a sign and a leading space all fail.
    // An empty value passes, so a caller that needs a value must check for that separately.
    const std::pair<QString, bool> cases[] = {{"0123456789", true}, {"", true},      {"12a", false},
                                              {"-1", false},        {"１２", false}, {" 1", false}};
    for (const auto& [value, digits] : cases) {
        lib.boxes.clear();
        // The export answers with the texts "True" and "False", not with a number; its first
        // argument is the field's label, which opens the message.
        EXPECT_STREQ(check(bytes("보내는이"), bytes(value)), digits ? "True" : "False")
            << value.toStdString();
        if (digits) {
            EXPECT_TRUE(lib.boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(lib.boxes.size(), 1);
        EXPECT_EQ(lib.boxes[0].caption, "정보[RVMXI]");
        EXPECT_EQ(lib.boxes[0].message, "보내는이은(는) 숫자로 입력하십시오.");
        EXPECT_EQ(lib.boxes[0].type, kOk | kInformation);
    }
}

TEST_F(BoxExportsTest, EmptyCatalogueShowsTheCodes) {
    using Find = int32_t (*)(const char*, const char**, const char**);
    const auto find = lib.fn<Find>("GFindUserMsg");
    const char* kind = "untouched";
    const char* message = "untouched";
    // A code that is not found gives 0 and leaves both output pointers as they were, so a caller
    // must set them beforehand or look at the result. The same holds after the load below has
    // reported false.
    EXPECT_EQ(find("CMMXE1001", &kind, &message), 0);
    EXPECT_FALSE(lib.fn<bool (*)()>("GUserMessageLoading")());
    EXPECT_EQ(find("CMMXE1001", &kind, &message), 0);
    EXPECT_STREQ(kind, "untouched");
    EXPECT_STREQ(message, "untouched");

    const auto error = lib.fn<Coded>("GUserErrorMsg");
    // With no catalogue text to show, a code with E in fifth place becomes the message itself,
    // while one with another letter there, or one too short to have it, is reported as a wrong
    // message number. The first argument appears in none of the checked texts.
    error("extra", "CMMXE0101");
    error("extra", "CMMXI0101");
    error("extra", "CMM");
    ASSERT_EQ(lib.boxes.size(), 3);
    EXPECT_EQ(lib.boxes[0].caption, "오류[CMMXE0101]");
    EXPECT_EQ(lib.boxes[0].message, "CMMXE0101");
    EXPECT_EQ(lib.boxes[0].type, kOk | kError);
    EXPECT_EQ(lib.boxes[1].caption, "오류[CMMXI0101]");
    EXPECT_EQ(lib.boxes[1].message, "CMMXI0101의 메세지번호 오류입니다.");
    EXPECT_EQ(lib.boxes[2].message, "CMM의 메세지번호 오류입니다.");

    lib.boxes.clear();
    const auto question = lib.fn<Question>("GUserQAMsg");
    lib.answers = {7};
    EXPECT_EQ(question("extra", "CMMXQ0001"), 7);
    ASSERT_EQ(lib.boxes.size(), 1);
    // The question's caption names the fixed code CMMXE1001; the code that was asked for appears
    // in the message only.
    EXPECT_EQ(lib.boxes[0].caption, "오류[CMMXE1001]");
    EXPECT_EQ(lib.boxes[0].message, "CMMXQ0001");
    EXPECT_EQ(lib.boxes[0].type, kYesNo | kQuestion);

    // Not a question code: the error box of "CMMXE0101", and no answer.
    lib.boxes.clear();
    // The 6 is there to show that it is not passed on: the result stays 0. Caption and message
    // both name CMMXE0101, not the CMMXE0001 that was given.
    lib.answers = {6};
    EXPECT_EQ(question("extra", "CMMXE0001"), 0);
    ASSERT_EQ(lib.boxes.size(), 1);
    EXPECT_EQ(lib.boxes[0].caption, "오류[CMMXE0101]");
    EXPECT_EQ(lib.boxes[0].message, "CMMXE0101");
}

TEST_F(BoxExportsTest, SetDateTimeMovesOnlyTheLibrarysClock) {
    // Read from the real clock before anything is set, for the comparison at the end.
    const QDateTime machine = QDateTime::currentDateTimeUtc();
    // Starts the library from a fixed time in 2030, years away from every case, so a right result
    // below cannot come from the starting time.
    lib.fn<void (*)(int64_t)>("UtilboxFixMachineTime")(
        QDateTime(QDate(2030, 6, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    const auto set = lib.fn<void (*)(const char*)>("SetDateTime");
    const auto now = lib.fn<const char* (*)(const char*)>("GetDateTime");
    struct Case {
        const char* server;
        QDateTime utc;
    };
    // Korea time less 9 hours; before 09:00 the day, the month and the year move back with it.
    const Case cases[] = {
        {"20240315083000", {{2024, 3, 14}, {23, 30}, Qt::UTC}},
        {"20240315090000", {{2024, 3, 15}, {0, 0}, Qt::UTC}},
        {"20240301050000", {{2024, 2, 29}, {20, 0}, Qt::UTC}},
        {"20240101000001", {{2023, 12, 31}, {15, 0, 1}, Qt::UTC}},
    };
    for (const Case& c : cases) {
        set(c.server);
        // The library gives local time, so the expected UTC time is converted as well and the test
        // holds in any time zone. For example, 05:00 on 1 March 2024 in Korea is 20:00 UTC on 29
        // February, a leap day.
        EXPECT_EQ(text(now("yyyymmddhhmmss")), c.utc.toLocalTime().toString("yyyyMMddHHmmss")) << c.server;
    }
    EXPECT_TRUE(lib.boxes.isEmpty());

    // Nothing for an empty text; the failure box for a text that is no time; the clock stays.
    const QString before = text(now("yyyymmddhhmmss"));
    set("");
    EXPECT_TRUE(lib.boxes.isEmpty());
    // In turn: 13 digits instead of 14, a month 13, and a valid time with a letter after it.
    for (const char* bad : {"2024031508300", "20241315083000", "2024031508300x"}) {
        lib.boxes.clear();
        set(bad);
        ASSERT_EQ(lib.boxes.size(), 1) << bad;
        EXPECT_EQ(lib.boxes[0].message, QStringLiteral("시간세팅 실패(서버시간") + bad + ")");
        EXPECT_EQ(lib.boxes[0].caption, "정보[RVXCI]");
    }
    EXPECT_EQ(text(now("yyyymmddhhmmss")), before);
    // The machine's own clock did not move.
    EXPECT_LT(qAbs(QDateTime::currentDateTimeUtc().secsTo(machine)), 600);
}

} // namespace
