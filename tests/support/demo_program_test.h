#pragma once
// A test against a demo server of its own, run from a program folder of its own, with the
// boxes it raises answered and recorded.
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_login.h"
#include "tests/support/program_home.h"

#include <gtest/gtest.h>
#include <memory>

class DemoProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        session = std::make_unique<DemoSession>();
        ASSERT_TRUE(session->started()) << session->errors().toStdString();
    }
    // A fixture frees its windows first: they may still send while they go.
    void TearDown() override {
        session.reset();
        ClearMasterData();
    }

    void logInAndDownload(const QString& id, const QString& steps = kFullDownload) {
        ::logInAndDownload(*session, id, boxes, steps);
    }

    ProgramHome home;
    std::unique_ptr<DemoSession> session;
    BoxResponder boxes;
};
