// New-order alerts against the demo server: another user's work between two refreshes of
// the board raises rows in the alert window and their sounds, and the window's buttons mark
// the orders as seen on the server.
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/menu_rights.h"
#include "core/session/program_end.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "demo/server/db.h"
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"
#include "orders/board/alert_rows.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_setup.h"
#include "orders/board/tfrm_prt.h"
#include "orders/reception/tfrm_jon01.h"
#include "tests/orders/alert_window_rows.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/order_board.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_sound.h"

#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The tests log in as branch30 and make their changes under this name, so the board meets them as
// another user's work.
const QString kOtherUser = QStringLiteral("store20");

// The tests write orders straight into the demo server's database and then refresh the board,
// which is how a change by somebody else reaches it. Time passes only through atSecond, so each
// test decides what falls between two refreshes.
class AlertDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(dir.isValid());
        // Opens the database file the session's server uses, so it needs the started session.
        db.open(session.dbPath());
        ASSERT_TRUE(session.login(QStringLiteral("branch30")));
        StartupSettings& s = g_StartupSettings;
        s.alarmUse.fill(QStringLiteral("Y"));
        s.alarmPopup.fill(QStringLiteral("Y"));
        s.alarmUseOrder.fill(QStringLiteral("YYYY"));
        s.alarmPopupOrder.fill(QStringLiteral("YYYY"));
        s.printAuto.fill(QStringLiteral("N"));
        // Each kind gets a file of its own, so the recorded paths tell which kind sounded. Kind 1
        // is index 0 and "sound1.wav". The files hold just four bytes, enough to exist without
        // being real recordings.
        for (size_t kind = 0; kind < 7; ++kind) {
            s.alarmSounds[kind] = dir.filePath(QStringLiteral("sound%1.wav").arg(kind + 1));
            QFile out(s.alarmSounds[kind]);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("RIFF");
        }
        // The hook runs after the login and the settings but before the board is built, for data
        // the windows must find when they are created.
        beforeBoard();
        board = makeBoard();
        board->alertSoundPauseMs = 0;
        alerts = std::make_unique<Tfrm_PRT>();
        board->setup().Proc_Initialization();
        board->cb_UpDate->setCurrentIndex(0);
        board->findChild<QAbstractButton*>(QStringLiteral("cb_18"))->setChecked(true);
        // Korean wall-clock time, nine hours ahead of UTC whatever the zone of the machine. It is
        // taken once, and the seconds in the tests count from it.
        now = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
        // The first refresh is the baseline: the orders already there must not raise an alert,
        // which the hidden window confirms. The store is looked up afterwards because that reads
        // the rows this refresh brought.
        refreshAt(0);
        ASSERT_GT(board->boardModel->rowCount(), 0);
        ASSERT_FALSE(alerts->isVisible());
        store = storeOfAnOpenOrder();
        ASSERT_FALSE(store.isEmpty());
    }
    // The windows go here and not with the fixture's members, because a derived fixture's own
    // members, such as the program home below, are destroyed before those of this class.
    void TearDown() override {
        alerts.reset();
        board.reset();
    }
    virtual void beforeBoard() {}
    virtual std::unique_ptr<Tfrm_JON03> makeBoard() { return std::make_unique<Tfrm_JON03>(); }

    // The board's refresh with the server's clock at that second after the first one.
    void refreshAt(int second) {
        // The clock is set before the search so that the server already answers with the new time.
        atSecond(second);
        board->rb_SearchClick();
    }
    // Replaces the stored time, so the server's clock stands still until the next call. The tests
    // give each change a second between those of two refreshes: refresh at 0, change at 1, refresh
    // at 2.
    void atSecond(int second) {
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
               {now.addSecs(second).toString(kServerStampFormat)});
    }
    // The store of an open order the board shows: one the logged-in branch reaches.
    QString storeOfAnOpenOrder() {
        // Starts from the board's rows instead of the whole orders table, so the store is one this
        // login can see. Rows with a status other than "2" or without a store code are passed
        // over; an empty result means none was left, and SetUp stops on it.
        const BoardModel* model = board->boardModel;
        const int status = BoardModel::field(QStringLiteral("상태"));
        const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
        for (int r = 0; r < model->recordCount(); ++r) {
            if (model->value(r, status) != QLatin1String("2"))
                continue;
            const DbRows stores = db.query(
                QStringLiteral("SELECT agency_st_code FROM orders WHERE order_no = ? AND agency_st_code <> ''"),
                {model->value(r, orderNo)});
            if (!stores.isEmpty())
                return stores.first().at(0);
        }
        return QString();
    }
    // Takes the lowest order number, so the choice is the same in each run on the same data.
    QString openOrderOf(const QString& stCode) {
        return db.scalar(QStringLiteral("SELECT order_no FROM orders WHERE agency_st_code = ? AND status = '2' "
                                        "ORDER BY order_no LIMIT 1"),
                         {stCode});
    }
    QString cell(int row, int column) const { return alerts->cellText(row, column); }
    QStringList listed() const { return listedOrders(*alerts); }
    // Kinds count from 1 and the array from 0: sound(7) is alarmSounds[6].
    QString sound(int kind) const { return g_StartupSettings.alarmSounds[size_t(kind - 1)]; }

    // Members are built in this order and destroyed in reverse. The box responder is therefore
    // there before the session starts and outlasts it, and the database handle closes before the
    // session ends.
    BoxResponder boxes;
    DemoSession session;
    Db db;
    QTemporaryDir dir;
    RecordingSound played;
    std::unique_ptr<Tfrm_JON03> board;
    std::unique_ptr<Tfrm_PRT> alerts;
    QDateTime now;
    QString store;
};

TEST_F(AlertDemo, ANewOrderRingsUntilItIsAcknowledgedAndTwoEditsLeaveOneRow) {
    atSecond(1);
    const QString added = addDemoOrder(db, store, kOtherUser, QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_FALSE(added.isEmpty());
    refreshAt(2);
    EXPECT_EQ(listed(), QStringList{added});
    EXPECT_TRUE(alerts->isVisible());
    EXPECT_EQ(cell(0, kAlertEvent), QStringLiteral("1"));
    EXPECT_EQ(played.played, QStringList{sound(1)});

    // Edited twice before the next refresh: the row shows the last count; both sounds come,
    // the new order's again because the window still shows it.
    atSecond(3);
    ASSERT_TRUE(changeDemoOrder(db, added, kOtherUser, {}));
    ASSERT_TRUE(changeDemoOrder(db, added, kOtherUser, {}));
    refreshAt(4);
    EXPECT_EQ(listed(), QStringList{added});
    EXPECT_EQ(cell(0, kAlertChangeCount), QStringLiteral("2"));
    EXPECT_EQ(cell(0, kAlertEvent), QStringLiteral("2"));
    // The list has grown since the start of the test: the first sound(1) came with the refresh at
    // second 2, and the refresh at second 4 added sound(1) and sound(2). Two edits give one sound
    // of kind 2, not two.
    EXPECT_EQ(played.played, (QStringList{sound(1), sound(1), sound(2)}));

    // 확인 on the last row: the store's mark on the server, the window closed, the sounds over.
    alerts->AdvStringGrid1ControlClick(0, QStringLiteral("BTN3"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(alerts->isVisible());
    // Asked of the database and not of the window, since a row could vanish without the server
    // having stored the mark.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT store_confirm FROM orders WHERE order_no = ?"), {added}),
              QStringLiteral("Y"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT change_text FROM order_history WHERE order_no = ? ORDER BY seq DESC "
                                       "LIMIT 1"),
                        {added}),
              QStringLiteral("주문 확인"));
    // Emptied so that the check below covers the next refresh alone. The confirmation has itself
    // just changed the order on the server, so the silence also shows that the user's own mark
    // raises no alert.
    played.played.clear();
    refreshAt(5);
    EXPECT_TRUE(played.played.isEmpty());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// Takes an order that was there before the baseline refresh, so the change does not count as a new
// order and kind 7 is the one sound expected.
TEST_F(AlertDemo, AnOwnDeliveryWithItsPopupOffOnlySounds) {
    // Index 6 is kind 7. Its popup is turned off while its use stays on, which separates the sound
    // from the window.
    g_StartupSettings.alarmPopup[6] = QStringLiteral("N");
    const QString order = openOrderOf(store);
    ASSERT_FALSE(order.isEmpty());
    atSecond(1);
    ASSERT_TRUE(changeDemoOrder(db, order, kOtherUser, {QStringLiteral("18"), QString()}));
    refreshAt(2);
    EXPECT_EQ(played.played, QStringList{sound(7)});
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(alerts->isVisible());
    EXPECT_FALSE(board->boardState.soundFlags[6]) << "nothing shows, so the sound is not repeated";
}

TEST_F(AlertDemo, AMarkThatTheServerDidNotTakeKeepsTheRow) {
    int ended = 0;
    setEndProgramHandler([&ended] { ++ended; });
    atSecond(1);
    const QString added = addDemoOrder(db, store, kOtherUser, QStringLiteral("2"), QStringLiteral("1"));
    refreshAt(2);
    ASSERT_EQ(listed(), QStringList{added});
    // Switched on after the refresh, so the order is already listed and the mark is the request
    // that gets refused.
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('maintenance', 'Y')"));
    alerts->AdvStringGrid1ControlClick(0, QStringLiteral("BTN3"));
    EXPECT_EQ(listed(), QStringList{added});
    EXPECT_TRUE(alerts->isVisible());
    // The flag of kind 1 stays set along with the row, and the database still says "N": the window
    // may drop an order only once the server has taken the mark.
    EXPECT_TRUE(board->boardState.soundFlags[0]);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("점검시간입니다. 재시작을 해야 합니다."))) << boxes.shownText().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT store_confirm FROM orders WHERE order_no = ?"), {added}),
              QStringLiteral("N"));
}

// What 수정 needs of the program: the master data, a settings file and the order windows.
class AlertEditDemo : public AlertDemo {
protected:
    // The old master data is cleared before the full download, so the windows work with what this
    // server delivered. SetUp calls this after the login.
    void beforeBoard() override {
        ASSERT_TRUE(home.isValid());
        ClearMasterData();
        RunDownloadSteps(kFullDownload, {});
        g_MenuRights[7] = QLatin1Char('1');
    }
    // SetUp calls this virtual method after construction, so the override is reached and the rest
    // of the setup runs on this board.
    std::unique_ptr<Tfrm_JON03> makeBoard() override { return openOrderBoard(); }

    ProgramHome home;
};

TEST_F(AlertEditDemo, EditOpensTheOrderInAnEditWindow) {
    atSecond(1);
    const QString added = addDemoOrder(db, store, kOtherUser, QStringLiteral("2"), QStringLiteral("1"));
    refreshAt(2);
    ASSERT_EQ(listed(), QStringList{added});
    // Drops the boxes collected so far, so the texts printed on a failure belong to the edit.
    boxes.clear();
    alerts->AdvStringGrid1ControlClick(0, QStringLiteral("BTN2"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(alerts->isVisible());
    EXPECT_EQ(g_OrderInfo.OrderNo, added);
    // The value is used as an index into OrderWin on the next line, so a negative one has to stop
    // the test here.
    ASSERT_GE(board->orderTabs().g_CurOrderWin, 0) << boxes.shownText().toStdString();
    const TfrmJON01* window = board->orderTabs().OrderWin[size_t(board->orderTabs().g_CurOrderWin)];
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("수정")) << boxes.shownText().toStdString();
    EXPECT_EQ(window->pnlOrderInfoView->cxtJoinNum->text(), added);
    // Opening the order for editing marks it as seen just as the confirm button does, which is why
    // its row has left the window.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT store_confirm FROM orders WHERE order_no = ?"), {added}),
              QStringLiteral("Y"));
}

} // namespace
