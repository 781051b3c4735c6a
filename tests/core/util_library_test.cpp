// The program's calls into the real libutilbox.so, loaded by its path on every call.
#include "core/text/codepage.h"
#include "core/files/util_library.h"
#include "tests/support/box_responder.h"

#include <QHostAddress>
#include <QStringList>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

using Responder = int32_t (*)(void*, const char*, const char*, int32_t);
using SetResponder = void (*)(Responder, void*);

struct LibraryBoxes {
    QStringList messages;
};

// Stands in for the message box inside the library. The context is the pointer handed over
// together with this function, and the text arrives in CP949. The 1 returned is the answer the
// library gets for its box.
int32_t record(void* context, const char* /*caption*/, const char* message, int32_t /*type*/) {
    static_cast<LibraryBoxes*>(context)->messages.append(cp949::decode(message));
    return 1;
}

class UtilLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test holds the library with a loader reference of its own, so the responder it
        // installs outlives each call's load and release.
        held = dlopen(UTILBOX_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(held, nullptr) << dlerror();
        setResponder = reinterpret_cast<SetResponder>(dlsym(held, "UtilboxSetBoxResponder"));
        ASSERT_NE(setResponder, nullptr);
        setResponder(&record, &boxes);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, so either pointer may still
        // be null. The responder is taken out first, while the library is loaded and before the
        // boxes it points to are gone.
        if (setResponder)
            setResponder(nullptr, nullptr);
        if (held)
            dlclose(held);
    }

    void* held = nullptr;
    SetResponder setResponder = nullptr;
    LibraryBoxes boxes;
    // Catches boxes shown by the program itself, apart from those the library shows, so a test can
    // tell which side spoke.
    BoxResponder programBoxes;
};

TEST_F(UtilLibraryTest, NumericCheckAnswersAndTheLibraryShowsItsOwnNotice) {
    const QString lib = QStringLiteral(UTILBOX_PATH);
    EXPECT_TRUE(CallNumericCheck(lib, "보내는이", "0101234"));
    // An empty text passes as numeric and brings no notice.
    EXPECT_TRUE(CallNumericCheck(lib, "보내는이", ""));
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_FALSE(CallNumericCheck(lib, "보내는이", "010-1234"));
    EXPECT_EQ(boxes.messages, QStringList{"보내는이은(는) 숫자로 입력하십시오."});
    EXPECT_TRUE(programBoxes.shown().isEmpty());
}

TEST_F(UtilLibraryTest, GetIPGivesAnIPv4Address) {
    const QString ip = CallGetIP(QStringLiteral(UTILBOX_PATH));
    QHostAddress address;
    ASSERT_TRUE(address.setAddress(ip)) << ip.toStdString();
    // setAddress accepts IPv6 texts too, so the protocol is checked separately.
    EXPECT_EQ(address.protocol(), QAbstractSocket::IPv4Protocol);
}

TEST_F(UtilLibraryTest, MissingLibraryOrExportAnswersNoWithoutABox) {
    // Two different failures: a file that cannot be loaded, and a library that lacks the wanted
    // functions.
    for (const QString& path :
         {QStringLiteral("/nonexistent/libutilbox.so"), QStringLiteral(OTHER_LIBRARY_PATH)}) {
        // "12a" is not numeric, so a check that really ran would have shown its notice.
        EXPECT_FALSE(CallNumericCheck(path, "label", "12a")) << path.toStdString();
        EXPECT_EQ(CallGetIP(path), QString()) << path.toStdString();
    }
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_TRUE(programBoxes.shown().isEmpty());
}

} // namespace

namespace {

// Uses no fixture, since the fixture's own loader reference would keep the library in memory.
TEST(UtilLibraryReleaseTest, EachCallReleasesTheLibraryAgain) {
    // With RTLD_NOLOAD, dlopen loads nothing and returns a handle only if the library is already
    // in memory. The test means nothing unless it starts unloaded.
    ASSERT_EQ(dlopen(UTILBOX_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
    // A text result too: nothing the library keeps for it may pin it in memory.
    EXPECT_FALSE(CallGetIP(QStringLiteral(UTILBOX_PATH)).isEmpty());
    EXPECT_TRUE(CallNumericCheck(QStringLiteral(UTILBOX_PATH), "label", "123"));
    void* stillLoaded = dlopen(UTILBOX_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(stillLoaded, nullptr);
    // A successful RTLD_NOLOAD call still adds a reference, which has to be given back.
    if (stillLoaded)
        dlclose(stillLoaded);
}

} // namespace
