#pragma once
// The branch selector's rows and the status bar's store and charge information: what the
// main window's first side panel and its status bar show, without the widgets.
#include "core/wire/wire_row.h"

#include <QList>
#include <QString>
#include <QStringList>

// Columns of a selector row, in the grid's order.
enum BranchSelectorColumn {
    kSelHdCode,     // "본사코드"
    kSelHdName,     // "총판명", the grouping column
    kSelBrCode,     // "지사코드"
    kSelImg,        // "IMG": "0" distributor or all-branches row, "1" branch row
    kSelName,       // "매장명"
    kSelTel,        // "매장연락처"
    kSelMapX,       // "좌표_X"
    kSelMapY,       // "좌표_Y"
    kSelCallCenter, // "콜센터코드"
    kSelColumnCount
};

// The texts of branch reply column 10, parallel to g_MainBranchCodes and g_MainBranchNames.
extern QStringList g_MainBranchCol10Texts;

// Rebuilds the three shared branch lists and returns the selector's rows for the level.
QList<QStringList> buildBranchSelectorRows(const QString& userType);
// Applies a clicked row to g_SelBrNo (codes cut to 5 characters, store code emptied).
void applyBranchSelection(const QStringList& row);
// The hint of a row's "매장명" cell.
QString branchSelectorHint(const QStringList& row);
// The telephone number (reply column 10) that the main window's branch lists pair with the
// branch code; empty when the code is not in them.
QString branchTelephone(const QString& brCode);
// The virtual-account text of the first branch with this code; empty when none matches.
QString BranchVAccountByCode(const QString& brCode);

// What proc_stab_ref writes into the status bar.
struct StoreChargeInfo {
    QStringList panels; // panels 0 to 10
    bool storeLevel = false;
    bool delayAlert = false;     // panel 5 painted as an alert (store levels)
    bool surchargeAlert = false; // panel 6 painted as an alert (store levels)
};

inline const QString kSupportTel = QStringLiteral("1588-0000");
inline const QString kVersionPanel = QStringLiteral("Ver : 1.1406.001");

// The panels one reply row gives (a row of more than one column).
StoreChargeInfo storeChargePanels(const WireRow& row);
// Requests the store and charge information for the selection (or a store user's own
// codes). Returns the panels of the last row, or nothing when none arrived or the menu
// right is missing; cash takes column 2 of each row.
bool requestStoreCharge(QString& cash, StoreChargeInfo& info);
