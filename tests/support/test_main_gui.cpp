#include "tests/support/window_tests.h"

#include <QByteArray>

// Runs the window tests offscreen unless QT_QPA_PLATFORM already names a platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runWindowTests(argc, argv);
}
