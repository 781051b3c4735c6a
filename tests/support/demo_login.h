#pragma once
// A user as the start-up leaves one against the demo server: logged in afresh, with the
// master data downloaded.
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"

#include <gtest/gtest.h>

// A refused login fails the test with the boxes it raised; the old master data never
// outlives the login.
inline void logInAndDownload(DemoSession& session, const QString& id, const BoxResponder& boxes,
                             const QString& steps = kFullDownload) {
    ASSERT_TRUE(session.login(id)) << boxes.shownText().toStdString();
    ClearMasterData();
    RunDownloadSteps(steps, {});
}
