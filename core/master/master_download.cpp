/*
 * Refills the in-memory master tables from the server, one stored-procedure reply after another,
 * and adjusts the windows to what arrived. RunDownloadSteps turns the flags and the user's level
 * into indexes of kSteps and calls each body in turn. A body usually clears its tables, builds a
 * ProcCall with call() and setUserFields(), then either walks the finished reply or packs rows and
 * pages while they are still coming in. The steps share g_UserInfo and the global tables. Windows
 * are reached through optional hooks and host lookups, so a missing window skips only its own
 * update.
 */
#include "core/master/master_download.h"

#include "core/link/desk_proc.h"
#include "core/session/hosts.h"
#include "core/session/program_end.h"
#include "core/files/daily_log.h"
#include "core/master/goods_page_thread.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/link/request.h"
#include "core/session/user_info.h"

#include <exception>
#include <optional>
#include <string_view>

// The field separator of a reply row as its UTF-8 bytes.
constexpr std::string_view kRowSeparatorUtf8 = "\xE2\x94\x82";


namespace {



// Which users a step is for, tested by runsFor against the storeLevel flag: StoreLevel and
// OtherLevels exclude each other, so one run never holds steps of both.
enum class Audience { All, StoreLevel, OtherLevels };

using StepBody = void (*)(const DownloadUi&);

struct Step {
    Audience audience;
    StepBody run;
};

void status(const DownloadUi& ui, const QString& text) {
    // A default DownloadUi holds empty functions, and calling an empty std::function throws, hence
    // the test.
    if (ui.statusText)
        ui.statusText(text);
}

// The user's fields, each procedure taking them in its own order.
ProcCall& setUserFields(ProcCall& call) {
    // The fields are set on the caller's own call and a reference to it comes back, so the options
    // chained after this also land in that object. It must therefore be a named variable that
    // lives until the request has run.
    const TUSER_INFO& u = g_UserInfo;
    return call.set(u"userType", u.UserType)
        .set(u"hdCode", u.HdCode)
        .set(u"brCode", u.BrCode)
        .set(u"stCode", u.StCode)
        .set(u"callCenterCode", u.CallCenterCode)
        .set(u"userId", u.UserId);
}

ProcCall call(const char* proc, int paging, int timeoutMs, const char* dump) {
    ProcCall c{QString::fromLatin1(proc)};
    c.pageSize(paging).timeout(timeoutMs).dump(QString::fromLatin1(dump));
    return c;
}

// The steps that tell every failure: a failed send and a reply without pages here, a
// malformed or refused page through the request helper. A failed send brings no rows.
ProcResult toldReply(const ProcCall& request, const QString& noPagesText) {
    ProcResult r = RunDeskProc(request);
    if (!r.sent) {
        r.rows.clear();
        return r;
    }
    if (r.pages == 0 && !r.malformed)
        ShowMessageBox(noPagesText, kBoxError);
    return r;
}

// Whatever add returns is dropped, so a refused row does not stop the ones after it. branchStep
// needs to stop and has its own loop.
template <class Add>
void addRows(const WireRows& rows, Add add) {
    for (const WireRow row : rows)
        add(row);
}

void branchStep(const DownloadUi& ui) {
    status(ui, QStringLiteral("지사 정보를 다운받는 중입니다."));
    ClearBranchTable();
    ProcCall request = call("SP_CSC_0102_V_20140116", 500, 13000, "gamang_info");
    const ProcResult r = RunProc(setUserFields(request).quiet().stopAtBadPage());
    for (const WireRow row : r.named()) {
        // Short rows are skipped here so that a false from AddBranchRow below can end the loop
        // without one short row cutting off the branches behind it.
        if (row.size() < 2)
            continue;
        if (!AddBranchRow(row))
            break;
        g_UserInfo.ServiceFee = 0;
        // A branch in an area whose map data this PC lacks gets it once.
        RunMapUpdater(row[u"mapArea"], QStringLiteral("N"));
    }
    // The request is quiet, so its failure text is shown here, after the branches that did arrive
    // are in the table.
    if (!r.failure.isEmpty())
        ShowMessageBox(r.failure, kBoxError);
    // Reached after a refusal or an early break as well as on success, so the window and cursor do
    // not stay in their waiting state.
    callHook(ui.hideWorkWindow);
    callHook(ui.defaultCursor);
}

void riderBoardStep(const DownloadUi&) {
    if (MainWindowHost* main = host<MainWindowHost>())
        main->riderBoardLoad();
}

// Steps 3 and 4 keep their one message for the end.
void groupStep(const ProcCall& request, const QString& failedText, bool (*add)(const WireRow&)) {
    // request is const, so quiet() is set on a copy of it.
    const ProcResult r = RunProc(ProcCall(request).quiet());
    if (!r.sent)
        return;
    // Rows go in before the reply is judged: groups from the pages that could be read are kept
    // even when a message follows.
    addRows(r.named(), add);
    if (r.pages == 0 || r.malformed)
        ShowMessageBox(failedText, kBoxError);
    else if (!r.failure.isEmpty())
        ShowMessageBox(r.failure, kBoxError);
}

void storeGroupStep(const DownloadUi&) {
    ClearStoreGroups();
    ProcCall request = call("SP_CSC_0115_GET_ST_GRP_LIST", 500, 20000, "user_st_grp_list");
    request.set(u"userId", g_UserInfo.UserId);
    groupStep(request, QStringLiteral("그룹 정보를 불러오는데 실패하였습니다."), AddStoreGroupRow);
}

void groupGoodsStep(const DownloadUi&) {
    ClearGroupGoods();
    ProcCall request = call("SP_CSC_0116_GET_ST_GRP_GOODS", 500, 20000, "user_st_grp_goods_list");
    request.set(u"userId", g_UserInfo.UserId);
    groupStep(request, QStringLiteral("그룹상품 정보를 불러오는데 실패하였습니다."), AddGroupGoodsRow);
}

void goodsStep(const DownloadUi& ui) {
    status(ui, QStringLiteral("상품 정보를 다운받는 중입니다."));
    g_GoodsListB().clear();
    callHook(ui.waitCursor);
    ProcCall request = call("SP_CSC_0104_V_20140113", 2000, 30000, "goods_load4");
    // The writer packs each page's rows on a thread of its own while the next pages come in and
    // are parsed here; no page is kept once packed. The tables are whole when the step ends.
    GoodsPageWriter writer(ui);
    // Declared after writer, so it is destroyed first and its reference to the writer stays valid
    // even when RunProc throws.
    GoodsPageThread packing(writer);
    const ProcResult r =
        RunProc(setUserFields(request).eachPage([&packing](const ParsedPage& page) { packing.take(page); }));
    // Must come before writer.finish(), which reports on the outcome the packed pages have left in
    // the writer.
    packing.finish();
    if (r.sent)
        writer.finish();
    callHook(ui.defaultCursor);
}

void surchargeStep(const DownloadUi& ui) {
    status(ui, QStringLiteral("상품 가격 정보를 다운받는 중입니다."));
    ClearSurchargeTable();
    ProcCall request = call("SP_CSC_0113_GET_ST_C_ADD_LIST", 2000, 20000, "st_charge_base");
    // Rows go to the table as they are read, so the result of toldReply is not needed: the call is
    // made for its messages.
    setUserFields(request).refusalPrefix(QString()).stopAtBadPage().eachRow(
        [](std::string_view row) { AddSurchargeRow(row); });
    toldReply(request, QStringLiteral("요금정보가 없거나 가져오는데 실패하였습니다.\r\n"));
}

// The board's store-name label from a store user's first store row.
void labelFromFirstStore(const TST_NO_LIST& store) {
    BoardHost* board = host<BoardHost>();
    if (!board)
        return;
    if (store.StCode() == g_UserInfo.StCode)
        board->setStoreNameLabel(store.StName());
    const QString van = store.VanCode();
    static const QStringList vanCodes = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    static const QStringList vanNames = {QStringLiteral("[KSNET]"), QStringLiteral("[NICE]"),
                                         QStringLiteral("[KOCES]")};
    // The two lists are parallel: "02" is found at index 1 and takes the second suffix. An unknown
    // code gives -1 and leaves the label alone.
    const qsizetype firm = vanCodes.indexOf(van);
    if (firm >= 0)
        board->setStoreNameLabel(store.StName() + vanNames.at(firm));
}

void applyStoreUserSettings(bool storeUser) {
    if (MainWindowHost* main = host<MainWindowHost>())
        main->showStoreSwitchPanel(storeUser);
    if (!storeUser)
        return;
    // The code lists were filled by AddStoreRow during the same step, so this may run only after
    // the store reply has been read.
    const bool orderAgency = !g_StoreCodesC.isEmpty();
    const bool deliveryAgency = !g_StoreCodesB.isEmpty();
    BoardHost* board = host<BoardHost>();
    if (board)
        board->showBoardServices(orderAgency, deliveryAgency);
    if (OrderWindowHost* orders = host<OrderWindowHost>())
        orders->layoutOrderWindows(serviceButtonsLayout(orderAgency, deliveryAgency));
    // Appends to the label as it stands, so labelFromFirstStore must have run before; the other
    // order would lose the suffix.
    if (g_StoreList.count() > 1 && board)
        board->setStoreNameLabel(board->storeNameLabel() + QStringLiteral("(멀티)"));
}

void storeStep(const DownloadUi& ui) {
    status(ui, QStringLiteral("가맹점 정보를 다운받는 중입니다."));
    ClearStoreTables();
    // Asked of g_UserInfo directly, apart from the level test that chooses the steps.
    const bool storeUser = g_UserInfo.storeUser();
    ProcCall request = call("SP_CSC_0105_V_20140127", 500, 30000, "st_list_load");
    // Each row packed from its bytes as its page is read. A row the tables cannot take ends the
    // step, as it always has, once the link is free again: nothing is thrown through the link.
    std::optional<TST_NO_LIST> first;
    std::exception_ptr failed;
    setUserFields(request).quiet().stopAtBadPage().eachRow([&](std::string_view row) {
        // AddStoreRow throws for a row of too few columns, so a row without a separator is passed
        // over before it can end the step. Once a row has failed, the rest of the reply is read
        // but no longer stored.
        if (failed || row.find(kRowSeparatorUtf8) == std::string_view::npos)   // one column at most
            return;
        try {
            const TST_NO_LIST store = AddStoreRow(row, storeUser);
            if (!first)
                first = store;
        } catch (...) {
            failed = std::current_exception();
        }
    });
    const ProcResult r = RunProc(request);
    if (storeUser && first)
        labelFromFirstStore(*first);
    // RunDownloadSteps catches and logs this. The stores added before the bad row stay in the
    // tables, but the board and order windows are not laid out.
    if (failed)
        std::rethrow_exception(failed);
    if (!r.failure.isEmpty()) {
        ShowMessageBox(r.failure, kBoxError);
        return;
    }
    if (!r.sent || r.malformed)
        return;
    applyStoreUserSettings(storeUser);
}

void branchTelStep(const DownloadUi& ui) {
    status(ui, QStringLiteral("지사 대표번호 정보를 다운받는 중입니다."));
    ClearBranchTelTable();
    ProcCall request = call("SP_CSC_0110_GET_BR_TEL_LIST", 5000, 20000, "br_tel");
    setUserFields(request).refusalPrefix(QString()).stopAtBadPage();
    const ProcResult r = toldReply(request, QStringLiteral("지사 대표번호 전문을 읽는데 실패하였습니다.\r\n"));
    addRows(r.named(), [](const WireRow& row) { AddBranchTelRow(row); });
}

void storeTelStep(const DownloadUi& ui) {
    status(ui, QStringLiteral("가맹점 대표번호 정보를 다운받는 중입니다."));
    ClearStoreTelTables();
    ProcCall request = call("SP_CSC_0111_GET_ST_TEL_LIST", 500, 20000, "st_tel");
    // Some ten thousand numbers: each row packed from its bytes as its page is read.
    setUserFields(request).refusalPrefix(QString()).stopAtBadPage().eachRow(
        [](std::string_view row) { AddStoreTelRow(row); });
    toldReply(request, QStringLiteral("지사 대표번호 전문을 읽는데 실패하였습니다.\r\n"));
}

void bankStep(const DownloadUi&) {
    ProcCall request = call("SP_SYS_0205_GET_CODE_LIST", 500, 20000, "goods_kind_list");
    request.set(u"groupCode", QStringLiteral("BK")).set(u"spare2", QString()).set(u"spare3", QString());
    // No clearing beforehand: after a failed send there are no rows and the earlier bank entries
    // remain. The temporary reply lives until the statement ends, long enough for the rows read
    // from it.
    FillBankList(toldReply(request, QStringLiteral("은행정보를 불러오는데 실패하였습니다.\r\n")).named());
}

// The order is part of the interface: entry i answers to character i of the step text and is step
// i + 1. Moving an entry changes what existing step texts download.
const Step kSteps[] = {
    {Audience::All, branchStep},           {Audience::OtherLevels, riderBoardStep},
    {Audience::StoreLevel, storeGroupStep}, {Audience::StoreLevel, groupGoodsStep},
    {Audience::All, goodsStep},            {Audience::All, surchargeStep},
    {Audience::All, storeStep},            {Audience::OtherLevels, branchTelStep},
    {Audience::All, storeTelStep},         {Audience::All, bankStep},
};

bool runsFor(Audience audience, bool storeLevel) {
    switch (audience) {
    case Audience::All:
        return true;
    case Audience::StoreLevel:
        return storeLevel;
    case Audience::OtherLevels:
        return !storeLevel;
    }
    // Reached only by a value outside the enumeration.
    return false;
}

} // namespace

// With order agency stores alone, the delivery button is hidden, the panel is 100 wide and the
// order button moves to 5. With both kinds, both buttons keep their defaults and the width is 153.
// With neither, the layout stays at its defaults.
ServiceButtonsLayout serviceButtonsLayout(bool orderAgencyStores, bool deliveryAgencyStores) {
    ServiceButtonsLayout layout;
    if (orderAgencyStores && !deliveryAgencyStores) {
        layout.showDeliveryAgency = false;
        layout.panelWidth = 100;
        layout.orderAgencyLeft = 5;
    } else if (deliveryAgencyStores && !orderAgencyStores) {
        layout.showOrderAgency = false;
        layout.panelWidth = 100;
    } else if (orderAgencyStores && deliveryAgencyStores) {
        layout.panelWidth = 153;
    }
    return layout;
}

bool DownloadStoreLevel(const QString& userType) {
    const int level = UserLevel(userType, 20);
    return level >= 20 && level <= 22;
}

// For "0011100000" a store level user gets steps 3, 4 and 5; another user gets only 5, since 3 and
// 4 are for store level. A text shorter than ten characters leaves the remaining steps off, and
// characters past the tenth are ignored.
QList<int> DownloadStepsToRun(const QString& stepFlags, bool storeLevel) {
    QList<int> steps;
    for (int i = 0; i < int(std::size(kSteps)); ++i)
        if (i < stepFlags.size() && stepFlags.at(i) == QLatin1Char('1') && runsFor(kSteps[i].audience, storeLevel))
            steps.append(i + 1);
    return steps;
}

void RunDownloadSteps(const QString& stepFlags, const DownloadUi& ui) {
    // The list is made once, before the first step runs. The try block sits inside the loop so
    // that an exception costs only the step that threw it.
    for (const int step : DownloadStepsToRun(stepFlags, DownloadStoreLevel(g_UserInfo.UserType))) {
        try {
            kSteps[step - 1].run(ui);
        } catch (const MasterRowError& e) {
            WriteDailyLog(e.message());
        } catch (const std::exception& e) {
            WriteDailyLog(QString::fromLocal8Bit(e.what()));
        }
    }
}
