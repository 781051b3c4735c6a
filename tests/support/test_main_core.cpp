#include <QCoreApplication>
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>

// Runs the logic tests under a QCoreApplication, with the state guard installed first.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    installProgramStateGuard();
    return RUN_ALL_TESTS();
}
