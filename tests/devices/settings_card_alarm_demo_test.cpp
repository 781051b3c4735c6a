// A store user's card alarms go from the settings window's alarm save to the demo server,
// which keeps them for the store of that user; other users send nothing and are refused.
#include "core/session/user_info.h"
#include "demo/server/demo_org.h"
#include "devices/store_card_alarm.h"
#include "tests/devices/settings_demo_fixture.h"
#include "tests/support/acting_user.h"
#include "tests/support/recording_sender.h"

#include <gtest/gtest.h>

namespace {

// Uses the signed-in demo session of the base fixture and reads the result from the server's own
// table, so a passing check means the flags really arrived there.
class CardAlarmDemo : public SettingsDemo {
protected:
    void saveAlarms(bool approval, bool cancel) {
        openWindow();
        window->chkStCardOk->setChecked(approval);
        window->chkStCardCancel->setChecked(cancel);
        // The recorder goes in only after the window is open, so its list holds what the alarm
        // button sends and nothing that opening the window sends.
        setRequestSender(&recorder);
        window->btnAlarm->click();
        setRequestSender(dm);
    }
    DbRows alarms() const {
        return session.query(QStringLiteral("SELECT st_code, approval_yn, cancel_yn FROM store_card_alarms"));
    }

    RecordingSender recorder{dm};
};

TEST_F(CardAlarmDemo, AStoreUsersSaveKeepsTheFlagsForItsStore) {
    ASSERT_TRUE(session.login(QStringLiteral("store20"))) << boxes.shownText().toStdString();
    saveAlarms(true, false);
    EXPECT_EQ(recorder.procs, QStringList{"SP_CSC_0907_PUT_ST_MSG_CFG_ST"});
    EXPECT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().last().message, QStringLiteral("저장하였습니다."));
    EXPECT_EQ(alarms(), (DbRows{{demo_org::kStore1, "Y", "N"}}));

    // saveAlarms puts a new window into the same pointer, and TearDown frees only the last one, so
    // the first must go here.
    delete window.data();
    saveAlarms(false, true);
    EXPECT_EQ(alarms(), (DbRows{{demo_org::kStore1, "N", "Y"}}));
}

TEST_F(CardAlarmDemo, OnlyTheUserItselfAtStoreLevelIsHeard) {
    ASSERT_TRUE(session.login(QStringLiteral("counsel10")));
    saveAlarms(true, true);
    EXPECT_TRUE(recorder.procs.isEmpty()) << "a counsellor's save sends no store alarms";
    // The window's save sent nothing for this user, so the call is made directly to reach the
    // server's own refusal.
    EXPECT_FALSE(proc_StCardAlarmSave(QStringLiteral("Y"), QStringLiteral("Y")));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 가맹점 사용자만 카드 알림을 설정할 수 있습니다.")))
        << boxes.shownText().toStdString();

    ASSERT_TRUE(session.login(QStringLiteral("store20")));
    // Only the acting user changes; the session is still the one store20 logged in to, and that
    // mismatch is what gets refused.
    changeUser({.id = "store21"});
    EXPECT_FALSE(proc_StCardAlarmSave(QStringLiteral("Y"), QStringLiteral("Y")));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 로그인한 사용자의 설정만 바꿀 수 있습니다.")))
        << boxes.shownText().toStdString();
    // Neither refused call may leave a row behind.
    EXPECT_TRUE(alarms().isEmpty());
}

} // namespace
