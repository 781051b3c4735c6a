#pragma once
// A test of the program's own start-up: a program folder and a demo server of its own, secrets
// kept in memory, the socket login in place and the end of the program counted instead of
// done; the forms the start-up made are torn down after the test.
#include "app/program_entry.h"
#include "app/tfrm_main.h"
#include "core/link/server_link.h"
#include "core/session/login.h"
#include "core/session/program_end.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/ui/idle_steps.h"
#include "core/ui/tfrm_login.h"
#include "core/ui/tfrm_one.h"
#include "core/ui/tfrm_web.h"
#include "platform/secret_store.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/program_home.h"
#include "tests/support/program_login.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

class ProgramStartTest : public ::testing::Test {
protected:
    // By default the start-up opens the settings file itself.
    explicit ProgramStartTest(ProgramHome::Settings settings = ProgramHome::Settings::LeftToProgram)
        : home(settings) {}

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        server.exportAddress();
        actAsNobody();
        g_SelBrNo = TSEL_BRNO{};
        auto store = std::make_unique<MemorySecretStore>();
        secrets = store.get();
        setSecretStore(std::move(store));
        installSocketLogin();
        resetProgramEnding();
        setEndProgramHandler([this] { ++ended; });
    }
    void TearDown() override {
        delete frm_Main;
        delete frm_ONE;
        delete dm;
        dm = nullptr;
        setRequestSender(nullptr);
        // The settings file the start-up opened; one of the program folder's is let go with it.
        if (!home.ini) {
            delete g_IniFile;
            g_IniFile = nullptr;
        }
        setEndProgramHandler(nullptr);
    }

    // Creates the program's forms and shows the main window; the login window is answered
    // with the account as a user would type it. The web steps are left pending when asked.
    void startAs(const QString& id, const QString& password = QStringLiteral("demo1234"),
                 bool runWebSteps = true) {
        startProgramAs(id, password, runWebSteps);
    }
    static void waitForWebSteps() { ::waitForWebSteps(); }

    ProgramHome home;
    DemoServerProcess server;
    MemorySecretStore* secrets = nullptr;
    BoxResponder boxes;
    int ended = 0;
};
