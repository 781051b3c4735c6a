// The logged-in desk and its link over time: the server going away and coming back under the
// real main window and board with their timers, and the close that logs out.
#include "app/close_sequence.h"
#include "app/message_poll.h"
#include "core/session/session.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "tests/support/program_start_test.h"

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
