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
        // Answered once it shows: steps before it (the wait for the map updater) may run the
        // event loop first, where a single zero timer would fire before there is a window.
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&answer, id, password] {
            if (!frm_login || !frm_login->isVisible())
                return;
            answer.stop();
            frm_login->ed_UserId->setText(id);
            frm_login->cxEdt_Passwd->setText(password);
            QTest::mouseClick(frm_login->btnLoginTck77, Qt::LeftButton);
            if (frm_login && frm_login->isVisible())
                frm_login->done(Tfrm_login::kCancelled);
        });
        answer.start();
        createProgramForms();
        ASSERT_TRUE(frm_Main);
        frm_Main->show();
        answer.stop();
        ASSERT_EQ(g_UserInfo.UserId, id);
        if (runWebSteps)
            waitForWebSteps();
    }
    // The start-up's web steps (the notice page, a store user's web login) follow the main
    // window's first drawing and wait for the user to leave the window alone; a test runs them
    // at once and goes on from the start-up's end.
    static void waitForWebSteps() {
        // They start once the main window has drawn its first frame.
        if (QPointer<IdleSteps> steps = frm_Main ? pendingIdleSteps(frm_Main) : nullptr) {
            EXPECT_TRUE(QTest::qWaitFor([&steps] { return !steps || steps->idleTimer()->isActive(); }, 10000))
                << "the main window's first frame did not start the web steps";
            if (steps)
                steps->runAll();
        }
        EXPECT_TRUE(QTest::qWaitFor([] { return !frm_WEB.isNull(); }, 10000)) << "the web steps made no web window";
    }

    ProgramHome home;
    DemoServerProcess server;
    MemorySecretStore* secrets = nullptr;
    BoxResponder boxes;
    int ended = 0;
};
