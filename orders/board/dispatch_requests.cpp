/*
 * Prepares the dispatch desk's calls and runs the one that gives an order to a rider.
 * dispatchDeskCall puts the shared reading options on a call, dispatchCall adds the values by
 * name, and dispatchOrder runs it and reduces the outcome to three results.
 */
#include "orders/board/dispatch_requests.h"

#include "core/link/desk_proc.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"

#include <exception>

namespace {
const QString kUnreadablePage = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
} // namespace

namespace {
// Changes the caller's object in place, so every call made through dispatchDeskCall reads its
// reply in the same way.
void deskOptions(ProcCall& call) {
    call.pageSize(500).timeout(20000).malformedNotice(kUnreadablePage, kBoxInfo).stopAtBadPage();
}
} // namespace

ProcCall dispatchDeskCall(const QString& proc) {
    ProcCall call(proc);
    deskOptions(call);
    return call;
}

ProcCall dispatchCall(const QString& orderNo, const QString& rider, const QString& code, const QString& status) {
    ProcCall call = dispatchDeskCall(QStringLiteral("SP_CSC_0213_V_20130927"));
    // The names must match the fields of the procedure's wire schema. The user comes from the
    // session, the rest from the caller.
    call.set(u"orderNo", orderNo)
        .set(u"riderCode", rider)
        .set(u"userId", g_UserInfo.UserId)
        .set(u"dispatchCode", code)
        .set(u"currentStatus", status)
        .dump(QStringLiteral("baecha_worker"));
    return call;
}

DispatchResult dispatchOrder(const QString& orderNo, const QString& rider, const QString& code, const QString& status,
                             QString& error) {
    try {
        const ProcResult result = RunDeskProc(dispatchCall(orderNo, rider, code, status));
        // A call that was not sent and one the server refused both end as NotDone; the caller
        // can't tell them apart from the result.
        if (!result.sent)
            return DispatchResult::NotDone;
        return result.ok ? DispatchResult::Done : DispatchResult::NotDone;
    } catch (const std::exception& e) {
        // The reason is written only on this path. After Done or NotDone the text still holds
        // whatever the caller had in it, so the result has to be looked at first.
        error = QString::fromUtf8(e.what());
        return DispatchResult::Broken;
    }
}
