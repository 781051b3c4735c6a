#pragma once
// The settings window against a demo server: a program folder of its own, the boxes answered,
// and the window the test opens, freed with the test.
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "devices/tfrm_set.h"
#include "tests/core/demo_session.h"
#include "tests/support/program_home.h"
#include "tests/support/box_responder.h"

#include <QPointer>
#include <gtest/gtest.h>

class SettingsDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.folder.isValid());
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
    }
    void TearDown() override {
        delete window.data();
        setRequestSender(dm);
    }
    Tfrm_SET* openWindow() {
        window = new Tfrm_SET;
        window->show();
        return window;
    }

    ProgramHome home;
    BoxResponder boxes;
    DemoSession session;
    QPointer<Tfrm_SET> window;
};
