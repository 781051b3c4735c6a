/*
 * Works out from the master tables how a ringing call is to be opened. planServerCall strips the
 * dashes and then takes one of three ways: a store user's call is looked up among the stores' 050
 * numbers; a branch number of kind 1 or 3 presets its branch; other calls try the dialled and then
 * the calling number as a store's. The tables must be filled beforehand, since an empty one just
 * gives no match.
 */
#include "orders/board/call_plan.h"

#include "core/master/master_data.h"

namespace {

QString digits(const QString& number) { return QString(number).remove(QLatin1Char('-')); }

int branchTelRow(const QString& number) {
    if (number.isEmpty())
        return -1;
    // The two tables run in parallel, row for row. The loop ends with the shorter one, so the row
    // returned is valid in both; the first match wins.
    for (int row = 0; row < g_BranchTelNumbers.size() && row < g_BranchTelList.count(); ++row)
        if (digits(g_BranchTelNumbers.at(row)) == number)
            return row;
    return -1;
}

// The kind code is two characters ("01"); one that is not a number counts as order agency.
int kindOfRow(int row) {
    bool ok = false;
    const int kind = g_BranchTelList.text(row, TelSchema::Kind).trimmed().toInt(&ok);
    return ok ? kind : 1;
}

bool branchPreset(const QString& brCode, CallPreset& preset) {
    const int row = int(g_BranchCodes.indexOf(brCode));
    // A code's position in g_BranchCodes is also its row in g_BranchList, which is why it is
    // checked against that table's count.
    if (brCode.isEmpty() || row < 0 || row >= g_BranchList.count())
        return false;
    preset = {brCode, g_BranchList.at(row).BrName(), QString(), QString()};
    return true;
}

bool storePreset(const PackedTable<TST_NO_LIST>& stores, const QString& stCode, CallPreset& preset) {
    for (int row = 0; row < stores.count(); ++row) {
        const TST_NO_LIST store = stores.at(row);
        // The first row without a store code ends the table; rows after it are not searched.
        if (store.StCode().isEmpty())
            break;
        if (store.StCode() == stCode) {
            preset = {store.BrCode(), store.BrName(), store.StName(), store.StCode()};
            return true;
        }
    }
    return false;
}

// The store whose number (g_StoreTelList) is this one.
bool storeOfNumber(const QString& number, CallPreset& preset) {
    if (number.isEmpty())
        return false;
    for (int row = 0; row < g_StoreTelList.count() && row < kStoreTelRows; ++row) {
        const QString stCode = g_StoreTelList.text(row, TelSchema::StCode);
        if (stCode.isEmpty())
            break;
        // A matching number whose store is not in g_StoreList does not end the search, so a later
        // row with the same number still gets its turn.
        if (digits(g_StoreTelList.text(row, TelSchema::Tel)) == number && storePreset(g_StoreList, stCode, preset))
            return true;
    }
    return false;
}

// A store user's call opens a delivery-agency tab, so its store is one that takes
// delivery-agency orders.
bool storeOf050Number(const QString& number, CallPreset& preset) {
    if (number.isEmpty())
        return false;
    for (int row = 0; row < g_StoreListB().count(); ++row) {
        const TST_NO_LIST store = g_StoreListB().at(row);
        if (store.StCode().isEmpty())
            break;
        if (digits(store.Tel050()) == number) {
            preset = {store.BrCode(), store.BrName(), store.StName(), store.StCode()};
            return true;
        }
    }
    return false;
}

} // namespace

ServerCallPlan planServerCall(const QString& dialledNo, const QString& callingNo, bool storeUser) {
    ServerCallPlan plan;
    const QString dialled = digits(dialledNo);
    const QString calling = digits(callingNo);
    // For a store user the branch numbers are not consulted, so the kind stays at its default of
    // 2.
    const int telRow = storeUser ? -1 : branchTelRow(dialled);
    if (!storeUser && telRow >= 0)
        plan.serviceKind = kindOfRow(telRow);
    if (storeUser) {
        // Without a match the kind word stays empty, so the call is not logged, though the plan
        // still asks for a tab of kind 2.
        plan.hasPreset = storeOf050Number(dialled, plan.preset);
        if (plan.hasPreset)
            plan.kindWord = QStringLiteral("배달고객");
        return plan;
    }
    // These kinds can only come from a branch row, as the default is 2. A row with kind "03" gives
    // 3, a branch call and the word 퀵.
    if (plan.serviceKind == 1 || plan.serviceKind == 3) {
        plan.branchCall = true;
        plan.hasPreset = telRow >= 0 && branchPreset(g_BranchTelList.text(telRow, TelSchema::Code), plan.preset);
        plan.kindWord = plan.serviceKind == 1 ? QStringLiteral("주문") : QStringLiteral("퀵");
        return plan;
    }
    // The dialled number goes first: if both numbers belong to stores, the dialled one's store is
    // preset and storeNumberDialled is set.
    if (storeOfNumber(dialled, plan.preset)) {
        plan.hasPreset = plan.storeNumberDialled = true;
        plan.kindWord = QStringLiteral("배달가맹점고객");
    } else if (storeOfNumber(calling, plan.preset)) {
        plan.hasPreset = true;
        plan.kindWord = QStringLiteral("배달가맹점");
    } else {
        plan.kindWord = QStringLiteral("배달고객");
    }
    return plan;
}
