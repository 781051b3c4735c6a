#pragma once
// Where core must ask a window for something or make it act, the window serves a small
// interface: it registers itself when created and clears the registration when it goes.
// Until then the call does nothing.
#include <QHash>
#include <QString>
#include <QStringList>

template <class Host> class Hosted {
public:
    static Host* current() { return current_; }
    static void set(Host* host) { current_ = host; }
    // Only the registered host clears itself: a second window going cannot unhook the first.
    static void clear(const Host* host) {
        if (current_ == host)
            current_ = nullptr;
    }

private:
    static inline Host* current_ = nullptr;
};

template <class Host> Host* host() { return Hosted<Host>::current(); }

// Registers a host for the lifetime of this object (a member of the window).
template <class Host> class HostRegistration {
public:
    explicit HostRegistration(Host* host) : host_(host) { Hosted<Host>::set(host); }
    ~HostRegistration() { Hosted<Host>::clear(host_); }
    HostRegistration(const HostRegistration&) = delete;
    HostRegistration& operator=(const HostRegistration&) = delete;

private:
    Host* host_;
};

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

// The groups of order-window slots the start-up makes available step by step, so that no
// step waits for all fifteen: the download window's, the login's (asked again by a full
// download) and the region loader's, which makes the rest. The board makes the first two with
// itself.
enum class OrderSlotGroup { Download, Login, Regions };

// The order board's order windows: the fifteen slots and their service buttons.
class OrderWindowHost {
public:
    virtual ~OrderWindowHost() = default;
    // Each empty slot of the group made available.
    virtual void createOrderSlots(OrderSlotGroup group) = 0;
    virtual void layoutOrderWindows(const ServiceButtonsLayout& layout) = 0;
};

// The order board's controls that the download and the region loader fill.
class BoardHost {
public:
    virtual ~BoardHost() = default;
    virtual QString storeNameLabel() const = 0; // lbStoreName
    virtual void setStoreNameLabel(const QString& text) = 0;
    // chkOrderGamang / chkDeliveryGamang: each true one is shown and checked.
    virtual void showBoardServices(bool orderAgency, bool deliveryAgency) = 0;
    // The province combo: "지역전체" and the provinces.
    virtual void fillCityCombo(const QStringList& items) = 0;
};

// The slip printer: the board's receipt entry, its automatic printing and the alert window
// print the slips of one order through it.
class ReceiptPrintHost {
public:
    virtual ~ReceiptPrintHost() = default;
    virtual void printReceipt(const QString& orderNo) = 0; // proc_PrintReceipt
};

// The order board's rows, for the slip printer: the row of one order (접수번호) made the
// board's current order, as the board's receipt entry selects it.
class BoardOrderRowHost {
public:
    virtual ~BoardOrderRowHost() = default;
    // The row's values by column name; empty when the board shows no row of that order.
    virtual QHash<QString, QString> selectOrderRow(const QString& orderNo) = 0;
};

// The alert window (알림): the orders a refresh of the board raised an event for.
class OrderAlertHost {
public:
    virtual ~OrderAlertHost() = default;
    // proc_AlertAdd: the order's reply row under its event (1 to 7); the window shows itself
    // when it is not showing.
    virtual void addAlert(const QStringList& row, int event) = 0;
};

// The main window, for what core and the feature folders ask of it.
class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;
    virtual void showStoreSwitchPanel(bool visible) = 0; // pnlRefuse
    virtual void riderBoardLoad() = 0;                   // the "기사현황" panel
    virtual void orderBoardButtons(bool show) = 0;       // the board's toolbar buttons
    virtual void gridFontSize() = 0;                     // the font size of the board's grid
    virtual int sidePanelTabWidth() const = 0;           // AdvTPTab, which order popups keep clear of
    virtual void setStatusText(int panel, const QString& text) = 0;   // a panel of the status bar
    virtual void setStatusColour(int panel, qint32 vclColour) = 0;    // a panel's background ($00BBGGRR)
    virtual void stopMessagePoll() = 0;                  // tmrMsg
    virtual void restartMessagePoll() = 0;               // tmrMsg again, when it is stopped
    virtual void refreshStoreFeeStatus() = 0;            // proc_stab_ref
    virtual void setCidButtonEnabled(bool enabled) = 0;  // btnMainCidConn
    virtual void orderHistoryLoad(const QString& orderNo, const QString& acceptTime) = 0; // the history viewer
    virtual int toolBarHeight() const = 0;               // the toolbar above the board
};

// The login window while it is open: what was typed, and the call-centre edition's
// administrator list.
class LoginFormHost {
public:
    virtual ~LoginFormHost() = default;
    virtual QString typedUserId() const = 0;
    virtual QString typedPassword() const = 0;
    virtual void showDistributorList() = 0;
};

// The caller-ID devices, which the main window connects at start-up and stops at the end.
class CallerIdHost {
public:
    virtual ~CallerIdHost() = default;
    virtual void purgeLog() = 0;    // proc_CidLogPurge
    virtual void loadConfig() = 0;  // proc_CidConfigLoad
    virtual void connectNow() = 0;  // the CID연결 button
    virtual void autoConnect() = 0; // proc_CidAutoConnect after login
    virtual void stop() = 0;        // timers and sockets at the close
};

// The board's caller-ID icon: the images of cxCIDImgList, by their place in the list (the
// fourth, grey, is also the icon the board starts with).
enum class CidIcon { Registered = 0, ConnectFailed = 1, Disconnected = 3 };

// The order board's side of caller ID: its connection icon, the 050 numbers a store user is
// registered with, and the hand-over of a ringing call to an order window.
class CallerIdBoardHost {
public:
    virtual ~CallerIdBoardHost() = default;
    // imgCID shown with this icon.
    virtual void showCidIcon(CidIcon icon) = 0;
    virtual void clear050Numbers() = 0;                    // lb050Number
    virtual void add050Number(const QString& number) = 0;  // one line, formatted
    // A ring from the caller-ID server; false when it opened no order window.
    virtual bool ringFromServer(const QString& dialledNo, const QString& callingNo) = 0;
    // A call from a serial box or the caller-ID control.
    virtual void incomingCall(const QString& callingNo) = 0;
};
