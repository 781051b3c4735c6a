// The board's routines behind the goods menu of the deliverable-dong window: the goods of the
// active order window's store as tiles, the goods-kind menu of users who are not store users,
// and the goods change list that keeps the goods tables current while order tabs open.
#include "core/files/daily_log.h"
#include "core/link/request.h"
#include "core/master/goods_changes.h"
#include "core/session/user_info.h"
#include "orders/board/order_tabs.h"
#include "orders/board/store_panels.h"
#include "orders/reception/goods_tiles.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"

#include <exception>

namespace {

// Writes the routine's name and the exception text to the daily log; the routines below end there,
// so a failure does not reach their callers.
void logFailure(const char* routine, const std::exception& e) {
    WriteDailyLog(QStringLiteral("JON03[%1]:").arg(QLatin1String(routine)) + QString::fromLocal8Bit(e.what()));
}

} // namespace

// An empty store code is accepted only from a store user; for others the call returns and leaves
// the tiles as they are.
void StorePanels::proc_StoreGoodsFilter(int consonantRange, int serviceKind, const QString& storeCode) {
    if (!frm_JON30 || (storeCode.isEmpty() && !g_UserInfo.storeUser()))
        return;
    try {
        // Another service kind still makes the call, with an empty row list, instead of returning
        // early.
        frm_JON30->showGoodsTiles(serviceKind == kDeliveryAgencyGoods ? storeGoodsFilterRows(consonantRange, storeCode)
                                                                     : QList<int>());
    } catch (const std::exception& e) {
        logFailure("proc_StoreGoodsFilter", e);
    }
}

void StorePanels::proc_StoreGoodsByKind(const QString& kindCode, const QString& detailCode) {
    if (!frm_JON30)
        return;
    try {
        const OrderWindow* window = tabs_.current();
        const bool forStore = !frm_JON30->Edit5->text().isEmpty() || g_UserInfo.storeUser();
        // The store code is used only when a window is active, the store condition above holds and
        // that window shows its store choice; otherwise the goods are looked up with an empty
        // code.
        const QString storeCode =
            window && forStore && window->storeChoiceShown() ? window->currentStoreCode() : QString();
        frm_JON30->showGoodsTiles(storeGoodsByKindRows(kindCode, detailCode, storeCode));
    } catch (const std::exception& e) {
        logFailure("proc_StoreGoodsByKind", e);
    }
}

// Clears the whole menu before adding the panels, so proc_GoodsMenuItems has to run after it to
// fill them again.
void StorePanels::proc_GoodsMenuPanels() {
    if (!frm_JON30)
        return;
    try {
        frm_JON30->clearGoodsMenu();
        for (const GoodsMenuEntry& panel : goodsMenuPanels())
            frm_JON30->addGoodsMenuPanel(panel.caption, panel.code);
    } catch (const std::exception& e) {
        logFailure("proc_GoodsMenuPanels", e);
    }
}

void StorePanels::proc_GoodsMenuItems() {
    if (!frm_JON30)
        return;
    try {
        // The items are looked up for the panel codes already in the menu, which is why the panels
        // must be built first.
        for (const auto& [panel, item] : goodsMenuItems(frm_JON30->goodsMenuPanelCodes()))
            frm_JON30->addGoodsMenuItem(panel, item.caption, item.code);
    } catch (const std::exception& e) {
        logFailure("proc_GoodsMenuItems", e);
    }
}

void StorePanels::proc_StoreGoodsLoad() {
    g_GoodsLoading = 0;
    // The stamp is settled before the writer and the request take it, so both start from the same
    // value.
    GoodsChangeStamp = goodsStampToSend(GoodsChangeStamp);
    try {
        // The writer is declared before the call because the page callback holds a reference to
        // it; each page of up to 500 rows goes to it as it arrives.
        GoodsChangeWriter writer(GoodsChangeStamp);
        ProcCall call(QStringLiteral("SP_CSC_0218_GET_ST_GOODS_LIST"));
        call.set(u"hdCode", g_UserInfo.HdCode)
            .set(u"brCode", g_UserInfo.BrCode)
            .set(u"stCode", g_UserInfo.StCode)
            .set(u"callCenterCode", g_UserInfo.CallCenterCode)
            .set(u"userType", g_UserInfo.UserType)
            .set(u"changeStamp", GoodsChangeStamp)
            .set(u"userId", g_UserInfo.UserId)
            .pageSize(500)
            .timeout(20000)
            .dump(QStringLiteral("store_goods_change_list"))
            .eachPage([&writer](const ParsedPage& page) { writer.take(page.doc); });
        const ProcResult result = RunProc(call);
        // Reached only when the request did not throw: after an exception in RunProc the stamp
        // keeps the value sent, and the next load starts from there again.
        GoodsChangeStamp = writer.stamp();
        writer.finish(result.sent);
    } catch (const std::exception& e) {
        g_GoodsLoading = 0;
        logFailure("proc_StoreGoodsLoad", e);
    }
}
