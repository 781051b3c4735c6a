#include "admin/master_account.h"

#include "core/files/log.h"
#include "core/settings/paths.h"

ProcCall masterRegisterCall(const MasterAccount& m) {
    return ProcCall(QStringLiteral("SP_CSC_0501_PUT_USR_INFO"), 18)
        .add(m.id.trimmed())
        .addSecret(m.password)
        .add(QString())
        .add(m.hdCode)
        .add(m.brCode)
        .add(m.stCode)
        .add(m.level)
        .add(QStringLiteral("0"))
        .add(QString())
        .add(m.operatorId)
        .add(QStringLiteral("Y"))
        .add(QString())
        .add(QString())
        .add(QString());
}

ProcCall masterPasswordCall(const MasterAccount& m) {
    return ProcCall(QStringLiteral("SP_CSC_0506_MOD_USR_PASS"), 8)
        .add(m.id.trimmed())
        .addSecret(m.password)
        .add(m.level)
        .add(m.operatorId);
}

std::optional<Rows> RunAdminRequest(const ProcCall& call, const QString& noData, const QString& suffix) {
    try {
        const ProcResult r = RunProc(call);
        if (!r.sent) {
            ShowMessageBox(kReceiveError + suffix, kBoxError);
            return std::nullopt;
        }
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(noData + suffix, kBoxError);
            return std::nullopt;
        }
        if (!r.ok)
            return std::nullopt;
        return r.rows;
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
        return std::nullopt;
    }
}

std::optional<Rows> RunEditorSaveStep(ProcCall call, const SaveStepTexts& texts, const SaveStepStyle& style) {
    call.dump(style.dump).stopAtBadPage().refusalPrefix(style.refusalPrefix);
    if (style.silentMalformed)
        call.silentMalformed();
    return RunAdminRequest(call, texts.noData, texts.lastCode);
}
