// The settings window's server side: a store's two card alarms (approval and cancel), which
// the store's SMS template reads return beside the templates. A store user sets them for the
// store of its own login, whatever store or id the call names.
#include "demo/server/access_scope.h"
#include "demo/server/schema.h"

namespace {

ProcReply refused(const QString& message) { return ProcReply::fail(QStringLiteral("-1"), message); }

// "Y" stays "Y"; anything else is stored as off.
QString flag(const QString& text) {
    return text.trimmed() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
}

ProcReply putCardAlarms(ProcContext& ctx) {
    if (ctx.scope.reach() != AccessScope::Reach::Stores)
        return refused(QStringLiteral("가맹점 사용자만 카드 알림을 설정할 수 있습니다."));
    if (ctx.field(u"userId").trimmed() != ctx.scope.userId())
        return refused(QStringLiteral("로그인한 사용자의 설정만 바꿀 수 있습니다."));
    const QString store = ctx.session.stCode;
    if (store.isEmpty() || !ctx.scope.mayUseStore(store))
        return refused(QStringLiteral("사용자의 가맹점이 없습니다."));
    ctx.db.run(QStringLiteral("INSERT INTO store_card_alarms(st_code, approval_yn, cancel_yn) VALUES(?,?,?) "
                              "ON CONFLICT(st_code) DO UPDATE SET approval_yn = excluded.approval_yn, "
                              "cancel_yn = excluded.cancel_yn"),
               {store, flag(ctx.field(u"approvalAlarm")), flag(ctx.field(u"cancelAlarm"))});
    return ProcReply::rowsOf({ctx.row().set(u"result", QStringLiteral("1")).take()});
}

} // namespace

void migrateStoreCardAlarms(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("CREATE TABLE store_card_alarms(st_code TEXT PRIMARY KEY, approval_yn TEXT NOT NULL "
                           "DEFAULT 'N', cancel_yn TEXT NOT NULL DEFAULT 'N')"));
}

void registerSettingsHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0907_PUT_ST_MSG_CFG_ST"), AccessRule::loggedIn(), putCardAlarms);
}
