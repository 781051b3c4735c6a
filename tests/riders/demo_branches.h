#pragma once
// The branch table of the rider tests: the demo organisation's three branches, as the
// download would store them.
#include "core/master/master_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"
#include "tests/support/branch_row.h"

#include <QStringList>

inline void loadBranches() {
    ClearBranchTable();
    AddBranchRow(branchRow("10001", "벨모르총판", "20001", "강남지사"));
    AddBranchRow(branchRow("10001", "벨모르총판", "20002", "서초지사"));
    AddBranchRow(branchRow("10002", "한빛총판", "20004", "분당지사"));
}

// A branch user of 강남지사 holding every right, with the branch picked in the main window.
inline void actAsBranchUser(const QString& selectedBranch) {
    loadBranches();
    actAs(UserKind::Branch, {.distributor = "10001", .branch = "20001"});
    g_SelBrNo = TSEL_BRNO{};
    g_SelBrNo.BrCode = selectedBranch;
    g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
}
