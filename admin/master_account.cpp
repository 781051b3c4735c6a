/*
 * Builds the requests that register a master account or rewrite its password, and runs an editor's
 * save steps one at a time. Each step yields the reply's rows or nullopt, which tells the caller
 * to stop.
 */
#include "admin/master_account.h"

#include "core/files/log.h"
#include "core/settings/paths.h"

// The id is trimmed here and in masterPasswordCall, so both requests name the same user. The
// password goes as typed, blanks included.
ProcCall masterRegisterCall(const MasterAccount& m) {
    return ProcCall(QStringLiteral("SP_CSC_0501_PUT_USR_INFO"))
        .set(u"userId", m.id.trimmed())
        .setSecret(u"password", m.password)
        .set(u"userName", QString())
        .set(u"hdCode", m.hdCode)
        .set(u"brCode", m.brCode)
        .set(u"stCode", m.stCode)
        .set(u"level", m.level)
        .set(u"spare7", QStringLiteral("0"))
        .set(u"spare8", QString())
        .set(u"operatorId", m.operatorId)
        .set(u"status", QStringLiteral("Y"))
        .set(u"tel", QString())
        .set(u"leaveDate", QString())
        .set(u"memo", QString());
}

ProcCall masterPasswordCall(const MasterAccount& m) {
    return ProcCall(QStringLiteral("SP_CSC_0506_MOD_USR_PASS"))
        .set(u"userId", m.id.trimmed())
        .setSecret(u"password", m.password)
        .set(u"level", m.level)
        .set(u"operatorId", m.operatorId);
}

std::optional<Rows> RunAdminRequest(const ProcCall& call, const QString& noData, const QString& suffix) {
    try {
        const ProcResult r = RunProc(call);
        if (!r.sent) {
            ShowMessageBox(kReceiveError + suffix, kBoxError);
            return std::nullopt;
        }
        // An unreadable reply is not an empty one, so it skips this text and gets no box here.
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(noData + suffix, kBoxError);
            return std::nullopt;
        }
        // No box is shown here for a refused page. Success may still carry zero rows, so callers
        // must test the optional and not the row count.
        if (!r.ok)
            return std::nullopt;
        return r.rows;
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        return std::nullopt;
    }
}

std::optional<Rows> RunEditorSaveStep(ProcCall call, const SaveStepTexts& texts, const SaveStepStyle& style) {
    // The call is taken by value, so these settings do not touch the caller's own.
    call.dump(style.dump).stopAtBadPage().refusalPrefix(style.refusalPrefix);
    if (style.silentMalformed)
        call.silentMalformed();
    return RunAdminRequest(call, texts.noData, texts.lastCode);
}
