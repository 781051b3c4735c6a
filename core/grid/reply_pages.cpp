/*
 * Fetches a reply as raw page texts, then parses them in order under the original call, so pages
 * after a failure or a stop stay unparsed.
 */
#include "core/grid/reply_pages.h"

PageRead RunProcPageByPage(const ProcCall& call, const std::function<bool(const Rows& rows)>& page) {
    ProcCall raw = call;
    const ProcResult received = RunProc(raw.rawPages());
    if (!received.sent)
        return PageRead::NotSent;
    for (const QString& text : received.pageTexts) {
        const ProcResult read = ReadPages({text}, call);
        if (!read.ok)
            return PageRead::Failed;
        if (!page(read.rows))
            break;
    }
    return PageRead::Ok;
}
