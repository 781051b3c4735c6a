// What the real main window and board do when the session tells them something.
#include "app/tfrm_main.h"
#include "core/session/message_box.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sends session events to a real main window and board and checks which timers and settings they
// change. The fixture starts the message poll and the board's timer by hand, without a login, so
// that a stop can be seen. Events arrive as a message box text or as a session signal emitted by
// the test.
class MainWindowSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        main = std::make_unique<Tfrm_Main>();
        board = new Tfrm_JON03(main.get());
        main->StartedOnce = true; // no start-up, no login
        main->tmrMsg->start();
        board->refresh().tmr_dis->start();
        // A choice other than 수동, so that a fall back to manual shows as a change.
        board->cb_UpDate->setCurrentIndex(3);
        g_MessageEnabled = true;
    }
    void TearDown() override { main.reset(); }

    ProgramHome home;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_Main> main;
    Tfrm_JON03* board = nullptr; // owned by the main window
};

TEST_F(MainWindowSession, TheMainWindowsMalformedReplyStopsThePollAndPutsTheBoardOnManual) {
    ShowMessageBox(kMalformedReply, kBoxInfo);
    EXPECT_TRUE(main->tmrMsg->isActive()) << "other windows' malformed replies change nothing";
    EXPECT_EQ(board->cb_UpDate->currentIndex(), 3);

    // Both calls pass the same box kind, so the text alone decides whether the poll stops.
    ShowMessageBox(kMainMalformedReply, kBoxInfo);
    EXPECT_FALSE(main->tmrMsg->isActive());
    EXPECT_EQ(board->cb_UpDate->currentText(), QStringLiteral("수동"));
    EXPECT_TRUE(board->refresh().tmr_dis->isActive()) << "the board's own timers keep running";
    ASSERT_EQ(boxes.shown().size(), 2);
}

TEST_F(MainWindowSession, ALostLinkStopsEveryTimerThatSends) {
    // No event loop turn follows, so the timers must be stopped before the emit returns.
    emit session().linkLost();
    EXPECT_FALSE(main->tmrMsg->isActive());
    EXPECT_FALSE(board->refresh().tmr_dis->isActive());
    // Unlike after the malformed reply, the user's refresh choice outlives a lost link.
    EXPECT_EQ(board->cb_UpDate->currentIndex(), 3);
}

TEST_F(MainWindowSession, AStoredMenuVersionGoesToTheIniFile) {
    changeUser({.menuVersion = "2014052701"});
    emit session().menuVersionStored(g_UserInfo.MenuVer);
    // The default is empty, so a key that was not written fails the comparison.
    EXPECT_EQ(g_IniFile->ReadString(QStringLiteral("USER"), QStringLiteral("MENU_VER"), QString()),
              QStringLiteral("2014052701"));
}

} // namespace
