// The download window: its shape, the order-window askedSlots it asks for, the full download
// started by its timer, and the step texts its creators run themselves.
#include "tests/support/acting_user.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_hosts.h"
#include "core/session/session.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/settings/paths.h"
#include "core/ui/tfrm_initialization.h"
#include "core/session/user_info.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/box_responder.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class InitializationWindowTest : public ::testing::Test {
protected:
    // An invalid home is a fatal failure: the test body is skipped, while TearDown still runs and
    // resets the globals. The master data lives in globals, so it is cleared here as well as
    // afterwards, and the counts a test reads come from its own download.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ClearMasterData();
        g_MapAreaUse.fill(QStringLiteral("Y"));
        actAs(UserKind::Store, {.id = "store20", .store = "3000001"});
    }
    void TearDown() override {
        g_MapAreaUse.fill(QStringLiteral("N"));
        actAsNobody();
        ClearMasterData();
    }

    ProgramHome home;
    BoxResponder boxes;
    FakeMasterServer server;
    RecordingBoard board;
    // A reference to the board's own record, so clearing askedSlots in a test empties what the
    // board has noted. It has to be declared after board, because members are initialised in the
    // order they are declared.
    QList<OrderSlotGroup>& askedSlots = board.slotRequests;
};

TEST_F(InitializationWindowTest, TheWindowIsTheSmallBorderlessNotice) {
    QPointer<Tfrm_Initialization> w = new Tfrm_Initialization();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("초기화"));
    EXPECT_EQ(w->lb_setting->objectName(), QStringLiteral("lb_setting"));
    EXPECT_EQ(w->lb_setting->text(), QStringLiteral("설정 처리 중..."));
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    w->show();
    EXPECT_EQ(w->size(), QSize(386, 86));
    EXPECT_FALSE(w->pnlDetail->isVisible());
    // StepFlags is left as the constructor set it, so showing the window must not start the timer,
    // whose interval of 0 would run it at the next turn of the event loop.
    EXPECT_EQ(w->tmr_List->interval(), 0);
    EXPECT_FALSE(w->tmr_List->isActive());
    w->close();
}

TEST_F(InitializationWindowTest, OnlyAFullDownloadStartsTheTimerAndTheLaterSlots) {
    Tfrm_Initialization* partial = new Tfrm_Initialization();
    // The constructor asks for the Download slots by itself, before StepFlags is set or the window
    // shown.
    EXPECT_EQ(askedSlots, QList<OrderSlotGroup>{OrderSlotGroup::Download});
    partial->StepFlags = kGoodsDownload;
    partial->show();
    EXPECT_FALSE(partial->tmr_List->isActive());
    EXPECT_EQ(askedSlots, QList<OrderSlotGroup>{OrderSlotGroup::Download});
    partial->close();

    // Emptied so that the second window's requests are compared alone; the first window has
    // already left one Download entry in the record.
    askedSlots.clear();
    QPointer<Tfrm_Initialization> full = new Tfrm_Initialization();
    full->StepFlags = kFullDownload;
    full->show();
    // Download comes from the constructor and Login from showing the window with the full flags,
    // in that order.
    EXPECT_EQ(askedSlots, (QList<OrderSlotGroup>{OrderSlotGroup::Download, OrderSlotGroup::Login}));
    // Nothing is asked before the window is on the screen.
    EXPECT_TRUE(server.calls().isEmpty());
    full->close();
}

// A full download starts as soon as its window is on the screen: the events of that moment
// run it, with no time let pass.
TEST_F(InitializationWindowTest, AFullDownloadStartsOnceItsWindowIsDrawn) {
    QPointer<Tfrm_Initialization> full = new Tfrm_Initialization();
    full->StepFlags = kFullDownload;
    full->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(full));
    QString lastStatus;
    // Handling events may run the steps and delete the window. The QPointer is therefore tested
    // before each turn and again after processEvents(), and the last text read while the window
    // existed is kept for the check below.
    for (int turn = 0; turn < 3 && full && full->isVisible(); ++turn) {
        QCoreApplication::processEvents();
        if (full)
            lastStatus = full->lb_setting->text();
    }
    // The steps ran and closed the window.
    EXPECT_EQ(lastStatus, QStringLiteral("가맹점 대표번호 정보를 다운받는 중입니다."));
    EXPECT_EQ(server.calls().size(), 8);
    EXPECT_TRUE(!full || !full->isVisible());
    EXPECT_EQ(g_StoreList.count(), 2);
    EXPECT_EQ(g_GoodsListA().count(), 2);
}

TEST_F(InitializationWindowTest, AnEmptyStepTextShowsAndClosesWithoutARequest) {
    // The goods menu is closed first thing of the steps, while the window shows.
    int shownAtStart = 0;
    // The receiver ties the connection to this test: it is destroyed before shownAtStart, which
    // the lambda counts into, and the connection goes with it.
    QObject receiver;
    QObject::connect(&session(), &Session::downloadStarting, &receiver, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Tfrm_Initialization*>(w) && w->isVisible())
                ++shownAtStart;
    });
    RunInitialization(nullptr, QStringLiteral("0000000000"));
    EXPECT_EQ(shownAtStart, 1);
    EXPECT_TRUE(server.calls().isEmpty());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<Tfrm_Initialization*>(w) && w->isVisible());
}

TEST_F(InitializationWindowTest, TheGoodsWindowsStepTextRunsAtOnce) {
    RunInitialization(nullptr, kGoodsDownload);
    // Comparing the lists fixes the order of the calls as well as their number: three for this
    // step text, against eight for a full download. No events are processed in between, so the
    // calls were made before RunInitialization returned.
    EXPECT_EQ(server.calls(), (QStringList{kDownloadProcs[1], kDownloadProcs[2], kDownloadProcs[3]}));
    EXPECT_EQ(g_GoodsListB().count(), 2);
    EXPECT_EQ(g_StoreGroups.size(), 1);
}

} // namespace
