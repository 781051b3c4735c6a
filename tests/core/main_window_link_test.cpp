// The logged-in desk and its link over time: the server going away and coming back under the
// real main window and board with their timers, and the close that logs out.
#include "app/close_sequence.h"
#include "app/message_poll.h"
#include "core/session/session.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "tests/support/program_start_test.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

// A failed comparison shows the texts, not their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString kReconnectBox = QStringLiteral("Try SockConnect");

class MainWindowLink : public ProgramStartTest {
protected:
    void TearDown() override {
        ProgramStartTest::TearDown();
        resetCloseState();
    }

    // The timers of the main window and the board that send requests while they run.
    QStringList sendingTimersRunning() const {
        QStringList running;
        QList<QTimer*> timers;
        if (frm_Main)
            timers.append(frm_Main->tmrMsg);
        if (frm_JON03)
            timers.append(QList<QTimer*>{frm_JON03->refresh().tmr_search, frm_JON03->refresh().tmr_dis, frm_JON03->refresh().tmr_dis_check});
        for (QTimer* timer : timers)
            if (timer->isActive())
                running.append(timer->objectName());
        return running;
    }
};

// The server goes down under the desk; the user brings it back while the reconnect box is
// open and presses 확인. The link the poll and the board then write to is the one connected.
TEST_F(MainWindowLink, AServerBackUnderTheReconnectBoxServesThePollAndTheBoard) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_TRUE(frm_JON03);
    ASSERT_TRUE(frm_Main->tmrMsg->isActive());
    boxes.clear();
    bool back = false;
    boxes.setWhileShown([&](const ShownBox& box) {
        if (box.message == kReconnectBox && !back)
            back = server.restart();
    });
    QSignalSpy relinked(&session(), &Session::linkBack);
    int pagesRead = 0;
    dm->OnReplyPage = [&pagesRead](const QString&, const QString&) { ++pagesRead; };

    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relinked.isEmpty(); }, 20000))
        << "the link never came back: " << boxes.shownText().toStdString();
    ASSERT_TRUE(back) << server.errors().toStdString();
    EXPECT_EQ(boxes.shownText(), kReconnectBox);
    EXPECT_EQ(dm->TCPClient->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));

    // The queued notices of the drop run out; then the poll's tick and a board search.
    QCoreApplication::processEvents();
    int pages = pagesRead;
    tmrMsgTimer();
    EXPECT_GT(pagesRead, pages) << "the poll read no reply";
    pages = pagesRead;
    frm_JON03->rb_SearchClick();
    EXPECT_GT(pagesRead, pages) << "the board's search read no reply";
    EXPECT_EQ(relinked.size(), 1) << "a request after the reconnect lost the link again";
    EXPECT_EQ(dm->TCPClient->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(boxes.shownText(), kReconnectBox);
    EXPECT_EQ(ended, 0);
}

// The server restarts in about four seconds while the user answers every box at once: a
// refused connect fails at once, but each attempt still takes its three seconds, so a later
// attempt meets the server and the program and its order tabs live on.
TEST_F(MainWindowLink, AServerRestartIsSurvivedWhenEveryBoxIsAnsweredAtOnce) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_TRUE(frm_JON03);
    boxes.clear();
    QSignalSpy relinked(&session(), &Session::linkBack);

    server.stop();
    server.restartAfter(4000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relinked.isEmpty() || ended > 0; }, 30000))
        << boxes.shownText().toStdString();
    EXPECT_EQ(ended, 0) << boxes.shownText().toStdString();
    EXPECT_EQ(relinked.size(), 1);
    EXPECT_EQ(dm->TCPClient->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(g_UserInfo.LoginState, QStringLiteral("1"));
    for (const ShownBox& box : boxes.shown())
        EXPECT_EQ(box.message, kReconnectBox);
}

// The board refreshes every 3 seconds when the server goes down. While the reconnect box is
// open the timers run on: the board's count reaches 0 and its search meets a link that takes
// nothing. That is the link's failure, not the server's: once the link is back the board keeps
// " 3 초", its count searches by itself again and the message poll runs.
TEST_F(MainWindowLink, AfterAReconnectTheBoardKeepsItsTimedRefreshAndThePollRuns) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_TRUE(frm_JON03);
    QComboBox* choice = frm_JON03->cb_UpDate;
    const int threeSeconds = choice->findText(QStringLiteral(" 3 초"));
    ASSERT_GT(threeSeconds, 0);
    choice->setCurrentIndex(threeSeconds);
    frm_JON03->refresh().cb_UpDateClick();
    ASSERT_TRUE(frm_JON03->refresh().tmr_dis->isActive());
    boxes.clear();
    bool back = false;
    boxes.setWhileShown([&](const ShownBox& box) {
        if (box.message != kReconnectBox || back)
            return;
        // The user reads the box for a while; the board's count runs out meanwhile.
        QTest::qWait(9000);
        back = server.restart();
    });
    QSignalSpy relinked(&session(), &Session::linkBack);

    server.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relinked.isEmpty() || ended > 0; }, 30000))
        << boxes.shownText().toStdString();
    ASSERT_TRUE(back) << server.errors().toStdString();
    EXPECT_EQ(choice->currentText(), QStringLiteral(" 3 초"));
    EXPECT_TRUE(frm_Main->tmrMsg->isActive()) << "the message poll stopped";

    // The count runs out again and the board searches by itself.
    const QString marker = QStringLiteral("<before the next search>");
    frm_Main->setStatusText(0, marker);
    QLabel* status = frm_Main->statusPanel(0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return status->text() != marker && status->text() != QStringLiteral("조회 처리 중..."); }, 15000))
        << "the board did not search by itself: " << status->text().toStdString();
    EXPECT_EQ(choice->currentText(), QStringLiteral(" 3 초"));
    EXPECT_TRUE(frm_Main->tmrMsg->isActive());
    EXPECT_EQ(ended, 0);
}

// One 확인 closes the program: nothing that sends on a timer is still running when the logout
// goes out, and nothing a closing window sends after it meets the logged-out session and
// raises a box of its own (the rider record dialog reloads its groups as it closes).
TEST_F(MainWindowLink, OneAnswerClosesTheProgramWithEverySendingTimerStoppedBeforeTheLogout) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_TRUE(frm_JON03);
    frm_JON03->refresh().tmr_dis->start();
    frm_JON03->refresh().tmr_dis_check->start();
    ASSERT_FALSE(sendingTimersRunning().isEmpty());
    boxes.clear();
    bool answered = false;
    boxes.setWhileShown([&](const ShownBox& box) { answered = answered || box.message == QStringLiteral("벨모르를 종료하시겠습니까?"); });
    QStringList runningAtLogout{QStringLiteral("<no request after the answer>")};
    bool loggingOut = false;
    QObject::connect(&session(), &Session::requestStarting, frm_Main, [&] {
        if (!answered || loggingOut)
            return;
        loggingOut = true;
        runningAtLogout = sendingTimersRunning();
    });

    frm_Main->close();
    EXPECT_EQ(runningAtLogout, QStringList());
    EXPECT_EQ(boxes.shownText(), QStringLiteral("벨모르를 종료하시겠습니까?"));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sendingTimersRunning(), QStringList());
}

} // namespace
