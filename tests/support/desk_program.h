#pragma once
// One run of the program as a desk uses it: a program folder and a demo server of its own with
// a fresh database, the start-up's forms, the user logged in through the login window, one map
// area in use (역삼동, with 대림타워 and 역삼빌딩) and the utility library beside the program.
// A test that compares runs makes one after another; each ends with its object. A test target
// using it defines UTILBOX_PATH (the utility library's file).
#include "core/link/server_link.h"
#include "core/session/login.h"
#include "core/session/program_end.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/ui/tfrm_one.h"
#include "demo/server/db.h"
#include "platform/secret_store.h"
#include "tests/support/acting_user.h"
#include "tests/support/demo_server_process.h"
#include "tests/support/desk_map_area.h"
#include "tests/support/program_home.h"
#include "tests/support/program_login.h"
#include "tests/support/program_state_guard.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

class DeskProgram {
public:
    // prepare: what the database holds before the server and the program start.
    DeskProgram(const QString& user, const std::function<void(Db&)>& prepare = {})
        : home_(ProgramHome::Settings::LeftToProgram) {
        start(user, prepare);
    }
    ~DeskProgram() {
        delete frm_Main;
        delete frm_ONE;
        delete dm;
        dm = nullptr;
        setRequestSender(nullptr);
        delete g_IniFile;
        g_IniFile = nullptr;
        setEndProgramHandler(nullptr);
        server_.reset();
    }
    DeskProgram(const DeskProgram&) = delete;
    DeskProgram& operator=(const DeskProgram&) = delete;

    bool started() const { return started_; }
    int ended() const { return ended_; }
    Db db;

private:
    void start(const QString& user, const std::function<void(Db&)>& prepare) {
        ASSERT_TRUE(home_.isValid());
        server_ = std::make_unique<DemoServerProcess>();
        ASSERT_TRUE(server_->started()) << server_->errors().toStdString();
        db.open(server_->dbPath());
        if (prepare)
            prepare(db);
        server_->exportAddress();
        actAsNobody();
        g_SelBrNo = TSEL_BRNO{};
        setSecretStore(std::make_unique<MemorySecretStore>());
        installSocketLogin();
        resetProgramEnding();
        setEndProgramHandler([this] { ++ended_; });
        ASSERT_TRUE(QFile::copy(QStringLiteral(UTILBOX_PATH), g_UtilLibPath));
        writeDeskMapArea();
        logIn(user);
        if (frm_Main)
            frm_Main->resize(1366, 768);
        started_ = !::testing::Test::HasFatalFailure() && ended_ == 0;
    }
    void logIn(const QString& id) { startProgramAs(id, QStringLiteral("demo1234"), true); }

    // A fresh program starts with the process's globals as the test found them, whatever an
    // earlier program of the test left there (the order numbers its server gave among them),
    // and leaves them so for the next.
    ProgramStateGuard fresh_;
    ProgramHome home_;
    std::unique_ptr<DemoServerProcess> server_;
    bool started_ = false;
    int ended_ = 0;
};
