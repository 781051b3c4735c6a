/*
 * Sends both card alarm flags of the logged-in store user in one call, passing them on exactly as
 * given, and reports whether the server accepted them.
 */
#include "devices/store_card_alarm.h"

#include "core/link/request.h"
#include "core/session/user_info.h"

bool proc_StCardAlarmSave(const QString& approval, const QString& cancel) {
    // The server finds the store by the user, so the user's id goes, never a store code.
    const ProcResult r = RunProc(ProcCall(QStringLiteral("SP_CSC_0907_PUT_ST_MSG_CFG_ST"))
                                     .set(u"userId", g_UserInfo.UserId)
                                     .set(u"approvalAlarm", approval)
                                     .set(u"cancelAlarm", cancel)
                                     .dump(QStringLiteral("put_cust_msg_st_cfg"))
                                     .stopAtBadPage()
                                     .refusalPrefix(QString()));
    if (!r.sent)
        return false;
    // Only a reply with no page and no malformed data gets this text; a malformed one falls
    // through to r.ok.
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("가맹점 메세지 설정을 실패하였습니다.\r\n"), kBoxError);
        return false;
    }
    return r.ok;
}
