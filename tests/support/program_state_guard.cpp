/*
 * Making a guard copies the program's globals and registered hosts into Saved, and destroying it
 * writes them back. The listener makes one guard as a test starts and drops it as the test ends.
 * State that is not worth carrying over is not saved but set to a fixed value in the destructor:
 * the end-program handler, a frozen clock, the map slots and the program starter. A new global
 * therefore needs both a member in Saved and a line in the destructor, since nothing ties the two
 * lists together.
 */
#include "tests/support/program_state_guard.h"

#include "core/master/region_data.h"
#include "core/session/branch_selector.h"
#include "core/session/clock.h"
#include "core/session/code_lists.h"
#include "core/session/main_lists.h"
#include "core/session/hosts.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/program_end.h"
#include "core/session/user_info.h"
#include "core/ui/cash_drawer_host.h"
#include "core/ui/cid_control_host.h"
#include "core/ui/board_order_search_host.h"
#include "core/ui/order_board_host.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/rider_panel_host.h"
#include "core/ui/settings_board_host.h"
#include "core/master/map_updater.h"
#include "platform/program_launcher.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "orders/board/order_info.h"
#include "orders/board/rider_board.h"
#include "orders/reception/address_search.h"
#include "orders/reception/order_save_readback.h"
#include "core/master/map_files.h"
#include "core/master/master_data.h"
#include "devices/cid_history.h"
#include "devices/cid_link.h"

#include <array>

// Named rather than anonymous: the guard's Saved, declared in its header, holds these.
namespace program_state {

// The member initializer reads the current host at the moment Saved is built, and restore hands
// the same pointer back, null included. The host is not owned, so one registered before the test
// must still be alive when the test ends.
template <class Host> struct SavedHost {
    Host* host = Hosted<Host>::current();
    void restore() const { Hosted<Host>::set(host); }
};

} // namespace program_state

using program_state::SavedHost;

// The default member initializers do the saving: building a Saved is the whole snapshot, with no
// separate copying step. Globals held by value are copied, while pointers such as ini and the
// hosts keep only the address.
struct ProgramStateGuard::Saved {
    TUSER_INFO user = g_UserInfo;
    TSEL_BRNO selection = g_SelBrNo;
    QString menuRights = g_MenuRights;
    bool messageEnabled = g_MessageEnabled;
    int goodsLoading = g_GoodsLoading;
    // Only the pointer is kept, not the file's contents, so an IniFile open before the test has to
    // outlive it, and settings a test writes into that object are not undone here.
    IniFile* ini = g_IniFile;
    QString editionCode = g_EditionCode;
    // The order here must match the pointer list in the destructor, which pairs the two by index:
    // entry 6, for example, is g_IniPath in both. A further path needs the array size raised and
    // an entry at the same place in each list.
    std::array<QString, 13> paths{g_ProgramPath,  g_ImagePath,      g_HelpPath,       g_LogFolder,     g_DailyLogPath,
                                  g_UtilLibPath,  g_IniPath,        g_CidMonthLogPath, g_CidDayLogPath, g_CidOldLogName,
                                  g_DatabasePath, g_ServerHost,     g_ServerMode};
    // Read only to decide in the destructor whether the ending must be reset; the flag itself is
    // not written back.
    bool ending = programEnding();
    TORDERINFO orderInfo = g_OrderInfo;
    QSet<QString> givenOrderNos = givenOrderNumbers();
    RiderCache riderCache = g_RiderCache;
    StartupSettings startup = g_StartupSettings;
    // Index 0 is the OK list and index 1 the No list, as the destructor reads them back.
    std::array<QStringList, 2> menuLists{g_MenuOkList, g_MenuNoList};
    std::array<TGoodsKind, kGoodsKindCount> goodsKinds = g_GoodsKindList;
    std::array<TGoodsDetailKind, kGoodsDetailKindCount> goodsDetailKinds = g_GoodsDetailKindList;
    QString cidDeviceType = g_CidDeviceType;
    QString cidComPort = g_CidComPort;
    int cidComBaud = g_CidComBaud;
    int firstInstance = g_FirstInstance;
    QString cidExtension = g_CidExtension;
    int adRefusalFlag = g_AdRefusalFlag;
    TCATAGENT catAgent = g_CatAgent;
    TCidSetting cidSetting = g_CidSetting;
    QString cidReply = g_CidReply;
    CidPacketFields cidPacketFields = g_CidPacketFields;
    QStringList store050Numbers = g_Store050Numbers;
    QStringList cidCallLog = g_CidCallLogList;
    QStringList favorites = g_FavoriteList;
    qint64 serverOffsetMs = Clock::serverOffsetMs();
    QString areaSearchKey = g_AreaSearchKey;
    TAreaTable areaTable = g_AreaTable;
    // Codes, names and Col10 texts at indexes 0, 1 and 2; the destructor relies on that order.
    std::array<QStringList, 3> mainBranchLists{g_MainBranchCodes, g_MainBranchNames, g_MainBranchCol10Texts};
    SavedHost<OrderWindowHost> orderWindows;
    SavedHost<BoardHost> board;
    SavedHost<OrderBoardHost> orderBoard;
    SavedHost<OrderTabsHost> orderTabs;
    SavedHost<OrderPanelHost> orderPanel;
    SavedHost<OrderLookupHost> orderLookup;
    SavedHost<BoardOrderSearchHost> boardOrderSearch;
    SavedHost<MainWindowHost> mainWindow;
    SavedHost<LoginFormHost> loginForm;
    SavedHost<CallerIdHost> callerId;
    SavedHost<ReceiptPrintHost> receiptPrinter;
    SavedHost<BoardOrderRowHost> boardOrderRows;
    SavedHost<OrderAlertHost> alerts;
    SavedHost<CallerIdBoardHost> callerIdBoard;
    SavedHost<CidSettingsDialog> cidDialog;
    SavedHost<CidControlHost> cidControl;
    SavedHost<CashDrawerHost> cashDrawer;
    SavedHost<SettingsBoardHost> settingsBoard;
    SavedHost<RiderPanelHost> riderPanel;
    SavedHost<RiderPanelBoardHost> riderPanelBoard;
    std::array<QString, kMapAreaCount> mapAreaUse = g_MapAreaUse;
    QString goodsImageSize = g_GoodsImageSize;
    QString defaultServiceKind = g_DefaultServiceKind;
};

// The snapshot is complete once make_unique returns, so whatever changes later is undone by the
// destructor.
ProgramStateGuard::ProgramStateGuard() : saved_(std::make_unique<Saved>()) {}

// Defined here and not in the header because unique_ptr can delete a Saved only where that type is
// complete.
ProgramStateGuard::~ProgramStateGuard() {
    const Saved& s = *saved_;
    g_UserInfo = s.user;
    g_SelBrNo = s.selection;
    g_MenuRights = s.menuRights;
    g_MessageEnabled = s.messageEnabled;
    g_GoodsLoading = s.goodsLoading;
    g_IniFile = s.ini;
    g_EditionCode = s.editionCode;
    QString* paths[] = {&g_ProgramPath,  &g_ImagePath,       &g_HelpPath,      &g_LogFolder,
                        &g_DailyLogPath, &g_UtilLibPath,     &g_IniPath,       &g_CidMonthLogPath,
                        &g_CidDayLogPath, &g_CidOldLogName,  &g_DatabasePath,  &g_ServerHost,
                        &g_ServerMode};
    // The bound is the saved array's size, 13, so the pointer list above must hold at least as
    // many entries.
    for (size_t i = 0; i < s.paths.size(); ++i)
        *paths[i] = s.paths[i];
    g_OrderInfo = s.orderInfo;
    setGivenOrderNumbers(s.givenOrderNos);
    g_RiderCache = s.riderCache;
    g_StartupSettings = s.startup;
    g_MenuOkList = s.menuLists[0];
    g_MenuNoList = s.menuLists[1];
    g_GoodsKindList = s.goodsKinds;
    g_GoodsDetailKindList = s.goodsDetailKinds;
    g_CidDeviceType = s.cidDeviceType;
    g_CidComPort = s.cidComPort;
    g_CidComBaud = s.cidComBaud;
    g_FirstInstance = s.firstInstance;
    g_CidExtension = s.cidExtension;
    g_AdRefusalFlag = s.adRefusalFlag;
    g_CatAgent = s.catAgent;
    g_CidSetting = s.cidSetting;
    g_CidReply = s.cidReply;
    g_CidPacketFields = s.cidPacketFields;
    g_CidCallLogList = s.cidCallLog;
    g_Store050Numbers = s.store050Numbers;
    g_FavoriteList = s.favorites;
    // An ending that began during the test is reset; one already under way when the guard was made
    // is left standing.
    if (!s.ending)
        resetProgramEnding();
    // Cleared rather than restored, because a handler may capture its fixture, as the one in
    // ProgramStartTest does, and that fixture is destroyed by now.
    setEndProgramHandler(nullptr);
    // A test that froze the clock leaves it running again.
    Clock::setFixed(QDateTime());
    Clock::setServerOffsetMs(s.serverOffsetMs);
    g_AreaSearchKey = s.areaSearchKey;
    g_AreaTable = s.areaTable;
    g_MainBranchCodes = s.mainBranchLists[0];
    g_MainBranchNames = s.mainBranchLists[1];
    g_MainBranchCol10Texts = s.mainBranchLists[2];
    // Map lists are never wanted from one test in the next: each slot starts empty.
    for (int slot = 0; slot < kMapSlotCount; ++slot)
        clearMapSlot(slot);
    // Each SavedHost member needs its own call; one left out would leave the registration as the
    // test left it.
    s.orderWindows.restore();
    s.board.restore();
    s.orderBoard.restore();
    s.orderTabs.restore();
    s.orderPanel.restore();
    s.orderLookup.restore();
    s.boardOrderSearch.restore();
    s.mainWindow.restore();
    s.loginForm.restore();
    s.callerId.restore();
    s.receiptPrinter.restore();
    s.boardOrderRows.restore();
    s.alerts.restore();
    s.callerIdBoard.restore();
    s.cidDialog.restore();
    s.cidControl.restore();
    s.cashDrawer.restore();
    s.settingsBoard.restore();
    s.riderPanel.restore();
    s.riderPanelBoard.restore();
    g_MapAreaUse = s.mapAreaUse;
    g_GoodsImageSize = s.goodsImageSize;
    g_DefaultServiceKind = s.defaultServiceKind;
    setProgramStarter(nullptr);
}

// gtest calls this before it constructs the fixture, so changes made by the fixture's constructor
// and SetUp are undone too.
void ProgramStateListener::OnTestStart(const ::testing::TestInfo&) {
    guard_ = std::make_unique<ProgramStateGuard>();
}

// This comes after the fixture is destroyed, so its TearDown and destructor still see the test's
// own state and the guard has the last word.
void ProgramStateListener::OnTestEnd(const ::testing::TestInfo&) { guard_.reset(); }

// gtest takes ownership of an appended listener and deletes it, so the plain new needs no matching
// delete. Install it before RUN_ALL_TESTS, or the tests run without a guard.
void installProgramStateGuard() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateListener);
}
