/*
 * Sends the trimmed id to the server and reads any non-empty row of the reply as the id being
 * free; an empty id, a failed send or a reply without such a row returns false.
 */
#include "admin/user_id_check.h"

#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/message_box.h"

bool proc_UserIdCheck(const QString& id, const QString& dump) {
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty()) {
        ShowMessageBox(QStringLiteral("ID 입력 후 중복체크 하시기 바랍니다.\r\n"), kBoxError);
        return false;
    }
    const ProcResult r = RunDeskProc(
        ProcCall(QStringLiteral("SP_CSC_0505_GET_ID_CHECK")).set(u"userId", trimmed).dump(dump).refusalPrefix(QString()));
    if (!r.sent)
        return false;
    // A malformed reply raises no box here and falls to the loop.
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(QStringLiteral("접속에 실패하였습니다.\r\n"), kBoxError);
        return false;
    }
    bool free = false;
    for (const Row& row : r.rows) {
        if (row.isEmpty())
            continue;
        ShowMessageBox(QStringLiteral("사용 가능한 ID 입니다."), kBoxError);
        free = true;
    }
    return free;
}
