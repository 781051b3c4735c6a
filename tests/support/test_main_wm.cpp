// The main of the tests that need a window manager: each test program runs on an X display of
// its own with openbox managing it (the xcb platform), where the others run offscreen.
#include "tests/support/window_tests.h"
#include "tests/support/x_display.h"

#include <QByteArray>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Listing the tests needs no display.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    XDisplay display(XDisplay::Manager::Openbox);
    if (display.name().isEmpty()) {
        std::fprintf(stderr, "no X display with a window manager: %s\n", qPrintable(display.errors()));
        return 1;
    }
    qputenv("DISPLAY", display.name().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return runWindowTests(argc, argv);
}
