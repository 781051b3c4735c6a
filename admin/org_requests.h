#pragma once
// The request exchange of the organisation window's pages: every refused page is shown in
// category "QMLXI", a refused send and an empty reply list each have their box.
#include "core/link/request.h"

// Runs the call; noDataText, when given, is shown (QMLXE) for a reply without pages.
ProcResult runOrgProc(ProcCall call, const QString& noDataText = QString());
// The rows of a list reply that carry data: more than one column.
Rows dataRows(const Rows& rows);
