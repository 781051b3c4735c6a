#include "orders/reception/lookup_search.h"

#include "core/files/daily_log.h"
#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "orders/reception/wait_cursor.h"

#include <exception>

int runLookupSearch(GridModel& model, LookupSearch search) {
    QString note;
    int taken = 0;
    int pagesRead = 0;
    model.clear();
    try {
        WaitCursor cursor;
        ProcCall& call = search.call;
        call.malformedNotice(search.malformedText, search.malformedCategory);
        if (search.failures == LookupSearch::Failures::Collected)
            call.collectFailures(QString()).leaveCollected();
        else
            call.stopAtBadPage().refusalPrefix(QString());
        const ProcResult result = RunProc(call);
        if (!result.sent) {
            note = search.requestFailedText;
        } else {
            QList<QStringList> records;
            for (const Row& row : result.rows)
                if (row.size() > 1)
                    records.append(search.record ? search.record(row) : row);
            taken = int(records.size());
            model.setRecords(std::move(records));
            pagesRead = result.pages;
            if (result.pages == 0 && !result.malformed)
                note = search.noPagesText;
            else
                note = result.collected;
        }
    } catch (const std::exception& e) {
        WriteDailyLog(search.logTag + QString::fromLocal8Bit(e.what()));
        return taken;
    }
    if (search.afterPages && pagesRead > 0)
        search.afterPages(pagesRead);
    if (!note.isEmpty())
        ShowMessageBox(note, QStringLiteral("QMLXE"));
    return taken;
}
