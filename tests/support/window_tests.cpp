#include "tests/support/window_tests.h"

#include "app/feature_registration.h"
#include "core/ui/input_method_keeper.h"
#include "core/ui/tfrm_web.h"
#include "tests/support/dialog_responder.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/recording_sound.h"

#include <QApplication>
#include <gtest/gtest.h>

int runWindowTests(int& argc, char** argv) {
    // The start-up of a store user opens the web login in the embedded browser.
    prepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    installProgramStateGuard();
    cancelStandardDialogs();
    SilentSound silent;
    setSoundOutput(&silent);
    registerFeatureWindows();
    // As the program's forms do when they are made.
    KeepInputMethodCompositions();
    return RUN_ALL_TESTS();
}
