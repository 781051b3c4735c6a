// System services: the code list.
#include "demo/server/handler_registry.h"

namespace {

// The group's codes: group, code, sort number, name, use flag, parent code.
ProcReply codeList(ProcContext& ctx) {
    const QString group = ctx.field(u"groupCode").trimmed();
    if (group.isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("코드 그룹이 없습니다."));
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT grp AS groupCode, code AS code, sort_no AS sortNo, name AS name, use_yn AS useYn, "
                       "parent AS parentCode FROM code_list WHERE grp = ? ORDER BY sort_no"),
        {group}));
}

} // namespace

void registerSysHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), AccessRule::loggedIn(), codeList);
}
