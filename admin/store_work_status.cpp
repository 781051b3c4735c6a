/*
 * Sends one request that sets the signed-in user's work status and reduces the reply to true or
 * false, with every failed path returning false.
 */
#include "admin/store_work_status.h"

#include "core/files/log.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"

bool proc_StoreWorkStatus(const QString& status) {
    if (status != QLatin1String("Y") && status != QLatin1String("N")) {
        ShowMessageBox(QStringLiteral("가맹점 상태는 영업 또는 휴식 상태로만 변경 가능합니다.\r\n"), kBoxError);
        return false;
    }
    // An exception raised by the exchange is written to the daily log and becomes false, so the
    // caller has no exception to handle.
    try {
        const ProcResult r = RunDeskProc(ProcCall(QStringLiteral("SP_CSC_0219_MOD_ST_WORK_STATUS"))
                                         .set(u"userId", g_UserInfo.UserId)
                                         .set(u"workStatus", status)
                                         .dump(QStringLiteral("store_status_change"))
                                         .malformedNotice(QStringLiteral("전문 Error입니다. 다시 조회하여 주십시요."), kBoxInfo)
                                         .refusalPrefix(QString())
                                         .stopAtBadPage());
        if (!r.sent)
            return false;
        // No page at all would otherwise pass without a word, so it gets its own message. A
        // malformed reply is left out because the call already carries a notice for it.
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(QStringLiteral("가맹점 상태를 변경하는데 실패하였습니다.\r\n"), kBoxError);
            return false;
        }
        return r.ok;
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        return false;
    }
}
