#pragma once
// How windows show the main window's branch selection in their "소속" labels.
#include <QString>

struct TSEL_BRNO;

// "[distributor] - [branch]" for a branch, "[distributor]" for a whole distributor,
// "전체보기" when nothing narrows the selection.
QString BranchSelectionText(const TSEL_BRNO& selection);
