#pragma once
// The program's forms made and its main window shown, the login window answered with the
// account as a user would type it; the start-up's web steps (the notice page, a store user's
// web login), which follow the main window's first drawing and wait for the user to leave the
// window alone, run at once when asked.
#include "app/program_entry.h"
#include "app/tfrm_main.h"
#include "core/session/user_info.h"
#include "core/ui/idle_steps.h"
#include "core/ui/tfrm_login.h"
#include "core/ui/tfrm_web.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

inline void waitForWebSteps() {
    // They start once the main window has drawn its first frame.
    if (QPointer<IdleSteps> steps = frm_Main ? pendingIdleSteps(frm_Main) : nullptr) {
        EXPECT_TRUE(QTest::qWaitFor([&steps] { return !steps || steps->idleTimer()->isActive(); }, 10000))
            << "the main window's first frame did not start the web steps";
        if (steps)
            steps->runAll();
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return !frm_WEB.isNull(); }, 10000)) << "the web steps made no web window";
}

inline void startProgramAs(const QString& id, const QString& password, bool runWebSteps) {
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
