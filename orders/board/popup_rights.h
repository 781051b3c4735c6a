#pragma once
// Which entries of the board's order popup a selected order offers: by its status, service
// kind and card approval, the user's kind and menu rights, and whether it was accepted in the
// present business day.
#include <QDate>
#include <QString>
#include <array>

// The 23 entries that proc_SetPopupItems sets, in its flag order.
enum PopupItem {
    ItemCancel,          // pm_Cancel
    ItemCancelAdd,       // N19
    ItemCancelReAccept,  // pm_CanReAcc
    ItemCancelWait,      // pm_CanReRes
    ItemPenalty,         // pm_Panelty
    ItemEdit,            // pm_Edit
    ItemAddInsert,       // pm_Add_Insert
    ItemReAccept,        // pm_ReAccept
    ItemWait,            // pm_reservation
    ItemWaitRelease,     // pm_cancellation
    ItemPickup,          // N18
    ItemComplete,        // pm_complete
    ItemReserveRelease,  // pm_R_termination
    ItemForced,          // pm_Recon
    ItemImmediate,       // pm_smsRecon
    ItemRedispatch,      // N42
    ItemCustomerSms,     // N14
    ItemRiderMessage,    // PopupWorkerMessage
    ItemHistory,         // N12
    ItemNone,            // flag 20 has no entry
    ItemReceipt,         // N17
    ItemRefuse,          // N29
    ItemStartEndView,    // pm_StartEndView
    kPopupItemCount
};

using PopupFlags = std::array<bool, kPopupItemCount>;

// What of the selected order the rule reads.
struct PopupOrder {
    QString status;
    QString serviceKind;
    QString cardApproval;
    QString acceptTime;     // 오리지날접수시간
    QString riderCode;
    QString ordStCode;      // 발주매장코드
    QString perfBrCode;     // 수행지사코드
    QString agencyCode;     // 대행점코드
    QString perfStCode;     // 수행가맹점코드
};

struct PopupUser {
    bool storeUser = false;
    bool excelRight = false;    // 20104
    bool messageRight = false;  // 20107
    bool ratingRight = false;   // 20111
};

struct PopupVisibility {
    PopupFlags items{};
    bool excel = false;
    bool rating = false;
    bool cashMove = false;
    bool ordBranchMessage = false;
    bool perfBranchMessage = false;
    bool storeMessage = false;
};

// The status table's column for a service kind and user: 'A', 'B' or 'C'.
char popupColumn(const QString& serviceKind, bool storeUser);
// The whole rule, against the business day of the present moment. A status without a row of
// its own (17 takes the row of 2, any other the receipt row) never leaves an entry of a
// previous order shown.
PopupVisibility popupRights(const PopupOrder& order, const PopupUser& user, const QDate& businessDay);
