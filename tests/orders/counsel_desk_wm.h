#pragma once
// The counsellor's desk under a window manager (openbox on an X display of the test's own, at a
// desk's 1366x768): the real start-up as counsel10 with the caller-ID and web stand-ins, the
// desk registered for its extension, and rings from the caller-ID stand-in.
#include "demo/cid_server/cid_server.h"
#include "demo/server/demo_org.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "tests/core/desk_stand_ins.h"
#include "tests/support/place_text.h"
#include "tests/support/program_start_test.h"
#include "tests/support/x_keys.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class CounselDeskUnderWindowManager : public ProgramStartTest {
protected:
    static inline const QString kCounsellor = QStringLiteral("counsel10");
    static inline const QString kExtension = QStringLiteral("7000");

    void SetUp() override {
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        // The checks of a save need the utility library beside the program.
        ASSERT_TRUE(QFile::copy(QStringLiteral(UTILBOX_PATH), g_UtilLibPath));
        const QString failed = standIns.start(kCounsellor, demo_org::kDemoPassword);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        DeskStandIns::answerCallsOn(kExtension);
        QSignalSpy registered(&standIns.cid, &cidserver::CidServer::deskRegistered);
        startAs(kCounsellor, demo_org::kDemoPassword);
        ASSERT_TRUE(frm_Main && frm_JON03);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frm_Main));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !registered.isEmpty(); }, 10000)) << "the desk did not register";
    }

    // A ring of the caller on the number dialled, and the order window of the tab it opened.
    TfrmJON01* ringFrom(const QString& calling, const QString& dialled) {
        Tfrm_JON03* board = frm_JON03;
        const int tabs = board->cxTabControl1->count();
        if (!standIns.cid.ring(kExtension, calling, dialled))
            return nullptr;
        if (!QTest::qWaitFor([&] { return board->cxTabControl1->count() > tabs; }, 10000))
            return nullptr;
        return board->orderTabs().current();
    }

    // The board in front of the notice page, as the desk brings it: its toolbar button.
    bool boardInFront() {
        x_keys::click(frm_Main->btnMainOrder);
        // The board's own toolbar buttons take their width with it.
        const bool inFront = QTest::qWaitFor([] {
            const QMdiSubWindow* sub = frm_Main->mdiArea->activeSubWindow();
            return sub && sub->widget() == frm_JON03 && frm_JON03->isVisible() && frm_Main->cxBtnJoin->width() > 0;
        }, 5000);
        QTest::qWait(300); // drawn where the next click goes
        return inFront;
    }

    DeskStandIns standIns;
};
