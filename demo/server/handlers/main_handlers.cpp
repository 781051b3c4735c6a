// The main window's status bar: the cash and charge information of the selection, or of a
// store user's own store. What may be seen is decided by the user logged in on the
// connection, never by the codes the call carries.
#include "demo/server/access_scope.h"
#include "demo/server/demo_org.h"
#include "demo/server/settlement_ledger.h"

namespace {

// The selection narrowed to what the session's user may see.
struct Selection {
    QString hd, br, st;
};

Selection narrowed(const ProcContext& ctx) {
    const AccessScope& scope = ctx.scope;
    Db& db = ctx.db;
    const ServerSession& s = scope.session();
    if (scope.reach() == AccessScope::Reach::Stores) {
        // A store user always sees its own store, whatever the call names.
        QString st = s.stCode;
        if (st.isEmpty())
            st = db.scalar(QStringLiteral("SELECT MIN(st_code) FROM user_stores WHERE user_id = ?"), {s.userId});
        return {s.hdCode, s.brCode, st};
    }
    Selection sel{ctx.field(u"hdCode"), ctx.field(u"brCode"), ctx.field(u"stCode")};
    // A branch or distributor user's selection starts at its own unit.
    if (scope.reach() == AccessScope::Reach::Branch) {
        sel.hd = s.hdCode;
        sel.br = s.brCode;
    } else if (scope.reach() == AccessScope::Reach::Distributor) {
        sel.hd = s.hdCode;
    }
    if (!sel.hd.isEmpty() && !scope.mayUseDistributor(sel.hd))
        sel.hd.clear();
    if (!sel.br.isEmpty() && !scope.mayUseBranch(sel.br))
        sel.br.clear();
    if (!sel.st.isEmpty() &&
        (sel.br.isEmpty() ||
         db.scalar(QStringLiteral("SELECT COUNT(*) FROM stores WHERE st_code = ? AND br_code = ?"),
                   {sel.st, sel.br}) == QLatin1String("0")))
        sel.st.clear();
    return sel;
}

ProcReply stabRef(ProcContext& ctx) {
    const Selection sel = narrowed(ctx);
    // Cash balances are the settlement ledger's: a unit's last balance, a distributor's the sum of its branches'.
    const QString branchCash = QStringLiteral(
        "IFNULL((SELECT l.balance FROM cash_ledger l WHERE l.unit_kind = 'BR' AND l.br_code = b.br_code "
        "ORDER BY l.seq DESC LIMIT 1), 0)");
    DbRows rows;
    if (!sel.st.isEmpty()) {
        rows = ctx.namedRows(
            QStringLiteral("SELECT st_code AS unitCode, name AS unitName, ? AS cash, tel AS tel, 'ST' AS unitKind, "
                           "owner AS owner, '0' AS extraDelayMinutes, CASE WHEN st_code = ? THEN '15' ELSE '0' END "
                           "AS surcharge FROM stores WHERE st_code = ?"),
            {QString::number(cashBalance(ctx.db, QStringLiteral("ST"), sel.st)), demo_org::kStore1, sel.st});
    } else if (!sel.br.isEmpty()) {
        rows = ctx.namedRows(
            QStringLiteral("SELECT b.br_code AS unitCode, b.name AS unitName, CAST(%1 AS TEXT) AS cash, b.tel AS tel, "
                           "'BR' AS unitKind, b.owner AS owner, '0' AS extraDelayMinutes, '0' AS surcharge "
                           "FROM branches b WHERE b.br_code = ?")
                .arg(branchCash),
            {sel.br});
    } else if (!sel.hd.isEmpty()) {
        rows = ctx.namedRows(
            QStringLiteral("SELECT d.hd_code AS unitCode, d.name AS unitName, CAST(IFNULL((SELECT SUM(%1) FROM "
                           "branches b WHERE b.hd_code = d.hd_code), 0) AS TEXT) AS cash, '' AS tel, 'HD' AS unitKind, "
                           "d.name AS owner, '0' AS extraDelayMinutes, '0' AS surcharge FROM distributors d WHERE "
                           "d.hd_code = ?")
                .arg(branchCash),
            {sel.hd});
    } else {
        rows = ctx.namedRows(
            QStringLiteral("SELECT '' AS unitCode, '전체' AS unitName, CAST(IFNULL(SUM(%1), 0) AS TEXT) AS cash, "
                           "'' AS tel, 'ALL' AS unitKind, '전체보기' AS owner, '0' AS extraDelayMinutes, "
                           "'0' AS surcharge FROM branches b")
                .arg(branchCash));
    }
    return ProcReply::rowsOf(rows);
}

} // namespace

void registerMainHandlers(HandlerRegistry& registry) {
    // The client asks for the status bar's figures only with this menu right (its position 15).
    constexpr int kStatusBarMenu = 20108;
    registry.add(QStringLiteral("SP_CSC_0112_V_20131209"), AccessRule::menu(kStatusBarMenu), stabRef);
}
