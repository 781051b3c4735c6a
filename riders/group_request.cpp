/*
 * Runs the call with shared settings and reads the reply in one of two ways: the desk runner reads
 * it, or, with a refusal text from the caller, the raw pages are parsed here.
 */
#include "riders/group_request.h"

#include "core/link/desk_proc.h"

std::optional<Rows> RunGroupCall(ProcCall call, const QString& dumpStem, const QString& refusedCategory,
                                 const QString& refusedText) {
    call.pageSize(500)
        .timeout(20000)
        .dump(dumpStem)
        .refusalPrefix(QString())
        .refusalCategory(refusedCategory)
        .malformedNotice(kMalformedReply, kBoxInfo)
        .stopAtBadPage();
    const bool ownText = !refusedText.isEmpty();
    if (ownText)
        call.rawPages();
    ProcResult r = RunDeskProc(call);
    if (!r.sent)
        return std::nullopt;
    if (ownText) {
        // Read without boxes, so that the refusal is told in the caller's words.
        r = ReadPages(r.pageTexts, ProcCall(call).quiet());
        if (r.malformed)
            ShowMessageBox(kMalformedReply, kBoxInfo);
        else if (!r.ok)
            ShowMessageBox(refusedText, refusedCategory);
    }
    if (!r.ok)
        return std::nullopt;
    Rows rows;
    // Shorter rows are dropped, so a successful call can return an empty list, which is different
    // from nullopt.
    for (const Row& row : r.rows)
        if (row.size() >= 2)
            rows.append(row);
    return rows;
}
