/*
 * Sends the pages' calls under one message category and drops rows of a single column or none, so
 * that callers can read fields by name.
 */
#include "admin/org_requests.h"

#include "core/link/desk_proc.h"

ProcResult runOrgProc(ProcCall call, const QString& noDataText) {
    call.refusalCategory(kBoxInfo);
    ProcResult r = RunDeskProc(call);
    if (!r.sent)
        return r;
    // A malformed reply doesn't count as missing data.
    if (r.pages == 0 && !r.malformed && !noDataText.isEmpty())
        ShowMessageBox(noDataText, kBoxError);
    return r;
}

Rows dataRows(const Rows& rows) {
    Rows out;
    out.reserve(rows.size());
    for (const Row& row : rows)
        if (row.size() > 1)
            out.append(row);
    return out;
}
