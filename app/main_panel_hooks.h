#pragma once
// What the main window's side panels, toolbar and start-up run that other subsystems
// provide (the board's panels, the devices, the administration's bulk settings). Each
// hook does nothing until its owner registers it.
#include <functional>

struct MainPanelHooks {
    std::function<void()> riderBoardLoad;    // proc_RiderBoardLoad: the "기사현황" panel
    std::function<void()> branchCallRefresh; // proc_BranchCallRefresh: "지사콜현황"
    std::function<void()> storeCallStatus;   // proc_StoreCallStatus: "가맹점콜현황"
    std::function<void()> branchSettingLoad; // proc_BranchSettingLoad: "접수정보 일괄설정"
    std::function<void()> cidLogPurge;       // proc_CidLogPurge
    std::function<void()> cidConfigLoad;     // proc_CidConfigLoad
    std::function<void()> cidConnect;        // the CID연결 button
    std::function<void()> remoteSupport;     // the 원격 button's browser (replaces the platform's)
};

extern MainPanelHooks g_MainPanelHooks;
