#pragma once
// What the main window runs that other parts of the core provide: the message poll and
// shut-down, and the messenger and web login. Each hook does nothing until its part
// registers it (installMessagePoll, installMessenger).
#include <functional>

struct MainHooks {
    std::function<void()> initializationTimer;   // tmr_InitializationTimer: the post-login set-up
    std::function<void()> messagePollTick;       // each tick of tmrMsg
    std::function<void()> goodsKindLoad;         // proc_GoodsKindLoad
    std::function<void()> goodsDetailKindLoad;   // proc_GoodsDetailKindLoad
    std::function<bool()> closeQuery;            // FormCloseQuery: false keeps the main window open
    std::function<void()> formClose;             // FormClose: logout, messenger, devices, windows
    std::function<void()> noticeClick;           // btnMainNoticeClick
    std::function<void()> webLogin;              // proc_WebLogin
    std::function<void()> messengerStart;        // proc_MessengerStart
};

extern MainHooks g_MainHooks;
