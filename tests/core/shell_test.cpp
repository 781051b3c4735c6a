/*
 * Checks the message box, the countdown overlay, the shared flash windows and the program's
 * single-instance flag. A box that asks for an answer blocks inside ShowMessageBox, so the tests
 * queue the click or key on the event loop before calling it, then compare the returned result
 * with the state of frmBox. Timer handlers are called directly, which makes ticks exact and avoids
 * real waiting. g_MessageEnabled and g_GoodsLoading are shared by the box tests and reset before
 * each one. The last test starts the store program as a child process and reads its flag from the
 * log.
 */
#include "core/session/message_box.h"
#include "core/ui/tfrm_box.h"
#include "core/ui/tfrm_flash.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class BoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_MessageEnabled = true;
        g_GoodsLoading = 0;
        installBoxForm();
    }
    void TearDown() override {
        // The presenter is detached before the form is deleted, and the global pointer is cleared
        // so that the next test starts without a box.
        setBoxPresenter(nullptr);
        delete frmBox;
        frmBox = nullptr;
    }
    // Presses a button of the box once it is up.
    static void pressLater(const char* name, bool* sawCancel = nullptr) {
        // The zero-delay timer fires in the event loop that runs while the box is up, so this must
        // be called before ShowMessageBox. The cancel button's visibility is read before the
        // click, because the click closes the box and hides its children.
        QTimer::singleShot(0, [name, sawCancel] {
            ASSERT_TRUE(frmBox);
            if (sawCancel)
                *sawCancel = frmBox->btnCancle->isVisible();
            QTest::mouseClick(frmBox->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
        });
    }
};

TEST_F(BoxTest, KindsChooseButtonsAndResults) {
    // A result of 0 means OK and 1 means cancel. For example, Q shows both buttons and answers 1
    // to btnCancle, while E shows only btnOK and answers 0.
    const struct {
        const char* category;
        const char* press;
        bool cancelShown;
        int result;
    } cases[] = {
        {"E", "btnOK", false, 0},       {"QMLXI", "btnOK", false, 0}, {"Q", "btnCancle", true, 1},
        {"QMLXW", "btnOK", true, 0},    {"QMLXQ", "btnCancle", true, 1},
    };
    for (const auto& c : cases) {
        bool cancelShown = false;
        pressLater(c.press, &cancelShown);
        EXPECT_EQ(ShowMessageBox(QStringLiteral("확인하세요"), QString::fromLatin1(c.category)), c.result)
            << c.category;
        EXPECT_EQ(cancelShown, c.cancelShown) << c.category;
    }
}

// A box left without a button (Esc, or the title-bar close box) answers as cancel every time,
// even right after a box answered OK: an Esc on a question must never read as yes.
TEST_F(BoxTest, ClosingWithoutAButtonAnswersCancelAfterAnOkAnswer) {
    const char* categories[] = {"E", "QMLXI", "Q", "QMLXW", "QMLXQ", "LAST"};
    const struct {
        const char* way;
        void (*leave)();
    } ways[] = {
        {"Esc", [] { QTest::keyClick(frmBox, Qt::Key_Escape); }},
        {"close box", [] { frmBox->close(); }},
    };
    for (const auto& way : ways) {
        for (const char* category : categories) {
            SCOPED_TRACE(std::string(way.way) + " on " + category);
            // A LAST box can switch boxes off; without this the next pass could get -1 and no box.
            g_MessageEnabled = true;
            // Leaves a result of 0 behind on purpose: a box that kept the old answer would return
            // 0 below instead of 1.
            pressLater("btnOK");
            ASSERT_EQ(ShowMessageBox(QStringLiteral("먼저"), QStringLiteral("Q")), 0);
            bool shown = false;
            QTimer::singleShot(0, [&shown, leave = way.leave] {
                shown = frmBox->isVisible();
                leave();
            });
            EXPECT_EQ(ShowMessageBox(QStringLiteral("벨모르를 종료하시겠습니까?"), QString::fromLatin1(category)), 1);
            EXPECT_TRUE(shown);
            EXPECT_FALSE(frmBox->isVisible());
        }
    }
}

// The light-blue background survives the object name the program gives the one box.
TEST_F(BoxTest, BackgroundIsLightBlue) {
    // A TIMER notice returns at once and stays up, so it can be grabbed here without a queued
    // press.
    ShowMessageBox(QStringLiteral("불러오는 중"), QStringLiteral("TIMER"));
    ASSERT_TRUE(frmBox->isVisible());
    ASSERT_EQ(frmBox->objectName(), QStringLiteral("frmBox"));
    const QImage picture = frmBox->grab().toImage();
    // The samples lie just inside two opposite corners: with a height of 100, y is 97 and two rows
    // remain below it.
    EXPECT_EQ(picture.pixelColor(2, picture.height() - 3), QColor(227, 244, 255));
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, 2), QColor(227, 244, 255));
    // g_GoodsLoading is 0 from SetUp, so this one tick closes the notice.
    frmBox->tmrMsgBoxTimer();
}

TEST_F(BoxTest, TwoLinesMakeTheBoxTaller) {
    pressLater("btnOK");
    ShowMessageBox(QStringLiteral("한 줄"), QStringLiteral("I"));
    const int one = frmBox->height();
    pressLater("btnOK");
    ShowMessageBox(QStringLiteral("첫 줄\r\n둘째 줄"), QStringLiteral("I"));
    EXPECT_GT(frmBox->height(), one);
    // The box ends 80 pixels below the top of btnOK, so the button must move down by as much as
    // the box grows.
    EXPECT_EQ(frmBox->height(), frmBox->btnOK->y() + 80);
}

TEST_F(BoxTest, LastSwitchesBoxesOff) {
    pressLater("btnOK");
    EXPECT_EQ(ShowMessageBox(QStringLiteral("끝"), QStringLiteral("LAST")), 0);
    EXPECT_FALSE(g_MessageEnabled);
    // No press is queued: with boxes off the call must return -1 without waiting for an answer.
    EXPECT_EQ(ShowMessageBox(QStringLiteral("다음"), QStringLiteral("E")), -1);
}

TEST_F(BoxTest, NoticeDoesNotWaitAndClosesAfterGoodsLoading) {
    pressLater("btnCancle");
    ASSERT_EQ(ShowMessageBox(QStringLiteral("취소"), QStringLiteral("Q")), 1);
    g_GoodsLoading = 1;
    EXPECT_EQ(ShowMessageBox(QStringLiteral("불러오는 중"), QStringLiteral("TIMER")), 1);
    EXPECT_TRUE(frmBox->isVisible());
    EXPECT_FALSE(frmBox->btnOK->isVisible());
    // Ticks while goods are loading keep the notice up.
    for (int tick = 0; tick < 3; ++tick)
        frmBox->tmrMsgBoxTimer();
    EXPECT_TRUE(frmBox->isVisible());
    EXPECT_TRUE(frmBox->tmrMsgBox->isActive());
    // The notice closes on the first tick that finds this at 0, not at the moment it changes. That
    // tick also leaves BoxResult at 0 and BoxKind empty.
    g_GoodsLoading = 0;
    frmBox->tmrMsgBoxTimer();
    EXPECT_FALSE(frmBox->isVisible());
    EXPECT_EQ(frmBox->BoxResult, 0);
    EXPECT_TRUE(frmBox->BoxKind.isEmpty());
}

TEST(Overlay, CountsDownAndHides) {
    TfrmFlash3 overlay;
    overlay.proc_OverlayShow(true, 2);
    // isHidden() reads the widget's own state, whereas isVisible() would also depend on its
    // parents being shown.
    EXPECT_FALSE(overlay.shaPrcMsg->isHidden());
    EXPECT_EQ(overlay.lblRltCnt->text(), QStringLiteral("2"));
    overlay.tmrLightUpTimer();
    EXPECT_EQ(overlay.lblRltCnt->text(), QStringLiteral("1"));
    // Starting from 2, the first tick shows 1 and the second hides the message and stops the
    // timer.
    overlay.tmrLightUpTimer();
    EXPECT_TRUE(overlay.shaPrcMsg->isHidden());
    EXPECT_FALSE(overlay.tmrLightUp->isActive());
    overlay.proc_OverlayShow(false, 10);
    EXPECT_EQ(overlay.lblRltCnt->text(), QStringLiteral("10"));
}

TEST(Overlay, TheSharedPointersDieWithTheirOwner) {
    {
        QWidget owner;
        frmFlash = new TfrmFlash(&owner);
        frmFlash3 = new TfrmFlash3(&owner);
        EXPECT_TRUE(frmFlash && frmFlash3);
    }
    EXPECT_EQ(frmFlash, nullptr);
    EXPECT_EQ(frmFlash3, nullptr);
    // A notice that is not the shared one leaves the shared one alone.
    QWidget owner;
    frmFlash = new TfrmFlash(&owner);
    delete new TfrmFlash;
    EXPECT_NE(frmFlash, nullptr);
    // Deleting a child removes it from its owner, so owner does not delete it again at the end of
    // the scope.
    delete frmFlash;
    EXPECT_EQ(frmFlash, nullptr);
}

QString traceOf(const QString& home) {
    QString trace;
    for (const QString& name : QDir(home + QStringLiteral("/LOG")).entryList({QStringLiteral("*.log")})) {
        QFile f(home + QStringLiteral("/LOG/") + name);
        if (f.open(QIODevice::ReadOnly))
            trace += QString::fromUtf8(f.readAll());
    }
    return trace;
}

// Starts the program on a folder and stops it once it has written its start line
// (it then waits at the login window).
QString runStore(const QString& home) {
    QFile::remove(home + QStringLiteral("/LOG/") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                  QStringLiteral(".log"));
    // Both runs use the same folder, so a START line left by the first would otherwise be taken
    // for the second's.
    for (const QString& name : QDir(home + QStringLiteral("/LOG")).entryList({QStringLiteral("*.log")}))
        QFile::remove(home + QStringLiteral("/LOG/") + name);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMOR_HOME"), home);
    env.insert(QStringLiteral("VELMOR_DEBUG_DIR"), home);
    env.insert(QStringLiteral("VELMOR_SERVER"), QStringLiteral("127.0.0.1:1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VELMOR_STORE_PATH), {});
    // Polls the log for up to 30 seconds while events keep running. On a timeout the returned text
    // has no upper-case START, so the caller's check fails.
    const bool started = QTest::qWaitFor([&] { return traceOf(home).contains(QStringLiteral("START")); }, 30000);
    p.kill();
    p.waitForFinished(5000);
    return started ? traceOf(home) : QStringLiteral("no start line");
}

TEST(ProgramEntry, SecondInstanceOfAFolderRunsWithoutTheFirstFlag) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("LOG")));
    EXPECT_TRUE(runStore(home.path()).contains(QStringLiteral("START g_FirstInstance=1")));
    {
        // This process now holds the folder's instance, so the child started below must log 0.
        // Getting First here also shows that the killed child no longer holds it.
        SingleInstance first(QStringLiteral("VELMOR"), home.path());
        ASSERT_EQ(first.state(), SingleInstance::State::First);
        EXPECT_TRUE(runStore(home.path()).contains(QStringLiteral("START g_FirstInstance=0")));
        QTemporaryDir other;
        // The same name with another folder is still First while the instance above is alive, so
        // the folder is part of the key.
        SingleInstance elsewhere(QStringLiteral("VELMOR"), other.path());
        EXPECT_EQ(elsewhere.state(), SingleInstance::State::First);
    }
}

} // namespace
