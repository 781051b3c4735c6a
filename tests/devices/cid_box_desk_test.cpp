// A store's serial caller-ID box at the desk, as the demo's --cid-box runs it: CID연결 opens the
// port, a ring opens the caller's tab showing the caller's number as the calling number, the
// history window lists every call handed over, and the unanswered-calls tab, which only the
// networked box could fill, asks for no other connection.
#include "core/files/log.h"
#include "core/session/clock.h"
#include "core/grid/grid_model.h"
#include "core/session/object_tag.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "demo/cid_box/cid_box_simulator.h"
#include "devices/cid_history.h"
#include "devices/cid_link.h"
#include "devices/tfrm_cid01.h"
#include "devices/tfrm_jon02.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/devices/cid_store_fixture.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/empty_reply_link.h"
#include "tests/support/order_board.h"
#include "tests/support/recording_hosts.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Joins a simulated box, the link, the connect dialog, the order board and the call history, and
// follows a ring through all of them. The dialog opens the port named in g_CidComPort, a ring then
// adds a tab to the board, and the history window shows the recorded calls. The dialog and the
// history share one CidLink, while the call list, log paths and device settings are globals that
// SetUp points at this test's own folder and box. The windows are declared after the link and the
// box, so they are destroyed before them.
class CidBoxDeskTest : public CidStoreFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper only leaves the helper; the wrapper makes it end SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(useStoreUser());
        // This id is what the history is expected to show in the last column of each call.
        changeUser(UserKind::Store, {.id = "store20"});
        g_CidMonthLogPath = home.filePath(QStringLiteral("CIDLOG_Store202612.log"));
        g_CidDayLogPath = home.filePath(QStringLiteral("CID_20261215.log"));
        // The list belongs to the process, so calls from an earlier test would otherwise count as
        // rows here.
        g_CidCallLogList.clear();
        ASSERT_TRUE(box.isReady());
        // Has to agree with the type the simulator was built with, box{2}.
        g_CidDeviceType = QStringLiteral("2");
        g_CidComPort = box.devicePath();
        jon30 = std::make_unique<Tfrm_JON30>();
        board = openOrderBoard();
        dialog = std::make_unique<TfrmCID01>(nullptr, &link);
        history = std::make_unique<Tfrm_JON02>(nullptr, &link);
    }
    void TearDown() override {
        Clock::setFixed(QDateTime());
        // The windows are still alive here, as members go only after TearDown, so those that
        // listen for the closing still receive it.
        emit session().programClosing();
        g_CidCallLogList.clear();
    }
    int tabCount() const { return board->cxTabControl1->count(); }
    // Valid only once a reception tab is open, since g_CurOrderWin is used directly as the index;
    // the test waits for the tab count first.
    TfrmJON01* current() const { return board->orderTabs().OrderWin[size_t(board->orderTabs().g_CurOrderWin)]; }
    QList<QStringList> historyRows() const {
        QList<QStringList> rows;
        // recordOfRow() turns a displayed row into its record, so the result follows the order on
        // screen and not the order of storage.
        for (int row = 0; row < history->cidLogModel->rowCount(); ++row)
            rows.append(history->cidLogModel->record(history->cidLogModel->recordOfRow(row)));
        return rows;
    }

    BoxResponder boxes;
    RecordingMainWindow main;
    EmptyReplyLink server;
    cidbox::CidBoxSimulator box{2};
    CidLink link;
    std::unique_ptr<Tfrm_JON30> jon30;
    std::unique_ptr<Tfrm_JON03> board;
    std::unique_ptr<TfrmCID01> dialog;
    std::unique_ptr<Tfrm_JON02> history;
};

TEST_F(CidBoxDeskTest, RingsShowTheCallerAndFillTheHistoryAndNothingAsksForTheServer) {
    dialog->btnMainCidConnClick();
    ASSERT_TRUE(dialog->devices.ComPortStCID.isOpen()) << boxes.shownText().toStdString();

    const QStringList callers = {QStringLiteral("01012345678"), QStringLiteral("01099998888")};
    const QDateTime firstRing(QDate(2026, 12, 15), QTime(11, 30, 5));
    for (int i = 0; i < callers.size(); ++i) {
        // The clock is set before the ring so that the call is stamped with a known time: 11:30:05
        // for the first and 11:31:05 for the second.
        Clock::setFixed(firstRing.addSecs(60 * i));
        box.ring(callers.at(i).toLatin1());
        // The ring arrives through the port, so events must run until the new tab appears; reading
        // the current tab at once could find the previous caller.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tabCount() == i + 1; }, 3000));
        EXPECT_EQ(current()->pnlCustomer->lbCallTelNum->text(), QStringLiteral("발신번호"));
        EXPECT_EQ(current()->pnlCustomer->cxtCallTelNum->text(), callers.at(i));
    }

    // Shown for the first time after both calls, so its rows have to include calls taken while it
    // was hidden.
    history->show();
    const QList<QStringList> rows = historyRows();
    ASSERT_EQ(rows.size(), 2);
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The simulator is given only the caller's number, so the dialled one is recorded as
        // twelve zeros.
        EXPECT_EQ(rows.at(i).value(0), FormatPhoneNumber(QStringLiteral("000000000000"))) << "no dialled number";
        // The index runs backwards: row 0 is callers[1], stamped 11:31:05, and row 1 is
        // callers[0], stamped 11:30:05.
        EXPECT_EQ(rows.at(i).value(1), FormatPhoneNumber(callers.at(callers.size() - 1 - i))) << "latest first";
        EXPECT_EQ(rows.at(i).value(2), firstRing.addSecs(60 * (callers.size() - 1 - i))
                                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        EXPECT_EQ(rows.at(i).value(3), QStringLiteral("store20"));
    }

    history->cxPageControl1->setCurrentIndex(1);
    // The ticks are called by hand, so a full countdown takes no real time. It ends on its
    // starting figure, and the check on the boxes below shows that its expiry raised no message.
    for (int tick = 1; tick <= Tfrm_JON02::kCountdown; ++tick)
        history->Timer1Timer();
    EXPECT_EQ(history->lblCount->text(), QStringLiteral("10")) << "the countdown went round once";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(dialog->devices.ComPortStCID.isOpen());
    EXPECT_EQ(CidIcon(tagOf(board->imgCID)), CidLink::kIconRegistered);
}

// The demo's box points the settings file at itself and switches the caller-ID server's
// automatic connection off, which an earlier demo run may have switched on: the store's login
// then registers nowhere, and CID연결 stays enabled for the box.
TEST_F(CidBoxDeskTest, TheDemoBoxLeavesCidConnectToTheUser) {
    // Starts from automatic connection switched on, so the N expected below can only come from the
    // box program rewriting the file.
    QFile file(g_IniPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[CID_COMM]\r\nCID_AUTO=Y\r\nCID_IP=127.0.0.1\r\nNAESUN=7000\r\n");
    file.close();
    const QString pathFile = home.filePath(QStringLiteral("cid_box_path"));
    QProcess demoBox;
    demoBox.start(QStringLiteral(VELMOR_CID_BOX_PATH),
                  {QStringLiteral("--type"), QStringLiteral("2"), QStringLiteral("--home"), home.folder.path(),
                   QStringLiteral("--ini"), g_IniPath, QStringLiteral("--path-file"), pathFile});
    // A path file with content is taken as the sign that the program has finished with the
    // settings too, so it must write those first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pathFile).size() > 0; }, 10000))
        << demoBox.readAllStandardError().toStdString();
    QFile written(pathFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString terminal = QString::fromLocal8Bit(written.readAll()).trimmed();

    const IniFile settings(g_IniPath);
    readStartupSettings(settings, g_StartupSettings);
    readAlarmSettings(settings, QStringLiteral("20"), g_StartupSettings);
    EXPECT_EQ(g_StartupSettings.cidAuto, QStringLiteral("N"));
    EXPECT_EQ(g_CidDeviceType, QStringLiteral("2"));
    // SetUp had put the fixture's own simulator here, so a match with the program's terminal
    // proves that the port was read from the settings file.
    EXPECT_EQ(g_CidComPort, terminal);
    // Run as at a store's login; with cidAuto at N it must leave the connect button's state
    // untouched.
    link.proc_CidAutoConnect();
    EXPECT_TRUE(main.cidButtonStates.isEmpty()) << "CID연결 is never taken away";

    dialog->btnMainCidConnClick();
    EXPECT_TRUE(dialog->devices.ComPortStCID.isOpen()) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // Stopped only after the port was opened on its terminal. If an assertion returns earlier, the
    // QProcess destructor kills the program.
    demoBox.terminate();
    demoBox.waitForFinished(5000);
}

// Every call handed over is one entry that the history window reads back whole.
TEST(CidCallLog, EntriesReadBackAsTheyWereRecorded) {
    // The two long texts have the shape of a real entry, with dialled number, caller, time and
    // user separated by slashes in the order of the history's columns. The last one checks that
    // Hangul survives.
    const QString texts[] = {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"),
                             QStringLiteral("000000000000/01012345678/2026-12-15 09:10:11/store20"),
                             QStringLiteral("0505111222233/01012345678/2026-12-15 09:10:11/가맹점")};
    for (const QString& text : texts)
        EXPECT_EQ(CID_Decode(CID_Encode(text)), text) << text.toStdString();
    // Too long a text gives an empty result and is not cut short. The store20 entry above already
    // takes 52 characters, so a longer user id or a further field has little room.
    EXPECT_TRUE(CID_Encode(QString(64, QLatin1Char('1'))).isEmpty()) << "past the length one character holds";
}

} // namespace
