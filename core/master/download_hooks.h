#pragma once
// Where the start-up download reaches windows that are built on top of the core (the
// order board, its order windows, the main window's panels). Each hook does nothing
// until the window that owns the action registers it.
#include <QString>
#include <functional>

// How every existing order window shows its two service buttons ("주문대행" cxRadioButton4,
// "배달대행" cxRadioButton5 on the panel pnlGamang) for a store user's stores.
struct ServiceButtonsLayout {
    bool showOrderAgency = true;
    bool showDeliveryAgency = true;
    int panelWidth = -1;        // pnlGamang's width; -1 leaves it as it is
    int orderAgencyLeft = -1;   // cxRadioButton4's left edge; -1 leaves it as it is

    bool operator==(const ServiceButtonsLayout&) const = default;
};
ServiceButtonsLayout serviceButtonsLayout(bool orderAgencyStores, bool deliveryAgencyStores);

struct DownloadHooks {
    // An order window and its customer popup into the board's slot when it is empty
    // (no owner, empty caption, popup marked not shown).
    std::function<void(int slot)> createOrderSlot;
    std::function<void()> closeGoodsMenu;              // the goods-menu window's close action, when it exists
    std::function<void()> riderBoardLoad;              // step 2: the main window's rider board
    std::function<void()> clearGoodsChangeStamp;       // the board's stamp of its last goods-change load
    std::function<QString()> storeNameLabel;           // the board's lbStoreName
    std::function<void(const QString& text)> setStoreNameLabel;
    std::function<void(bool visible)> showStoreSwitchPanel;   // the main window's pnlRefuse
    // The board's chkOrderGamang / chkDeliveryGamang: each true one is shown and checked.
    std::function<void(bool orderAgency, bool deliveryAgency)> showBoardServices;
    std::function<void(const ServiceButtonsLayout& layout)> layoutOrderWindows;
};

extern DownloadHooks g_DownloadHooks;

// What the download's steps need of the download window itself.
struct DownloadUi {
    std::function<void(const QString& text)> statusText;   // lb_setting, the event queue pumped
    std::function<void()> waitCursor;
    std::function<void()> defaultCursor;
    std::function<void()> hideWorkWindow;       // TfrmFlash
    std::function<void()> hideServerOverlay;    // TfrmFlash3
};
