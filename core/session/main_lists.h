#pragma once
// The branch lists that the main window's branch selector rebuilds after login and
// other windows read by index: code and name of every branch whose distributor code
// does not begin with "B", in branch-table order.
#include <QStringList>

extern QStringList g_MainBranchCodes;
extern QStringList g_MainBranchNames;
