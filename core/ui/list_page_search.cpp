/*
 * Empties the grid, sends one call and hands the reply to fill, with the view's painting held back
 * until the work ends, however it ends.
 */
#include "core/ui/list_page_search.h"

#include "core/files/log.h"
#include "core/grid/list_grid_model.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/settings/paths.h"

#include <QScopeGuard>
#include <QWidget>

void runListPageSearch(const ProcCall& call, ListGridModel* model, QWidget* view, const QString& noDataText,
                       const std::function<void(const ProcResult&)>& fill,
                       const std::function<ProcResult(const ProcCall&)>& run) {
    model->clear();
    view->setUpdatesEnabled(false);
    const auto paint = qScopeGuard([view] { view->setUpdatesEnabled(true); });
    try {
        const ProcResult r = run ? run(call) : RunProc(call);
        if (!r.sent) {
            ShowMessageBox(kReceiveError, kBoxError);
            return;
        }
        // A malformed reply goes on to fill even with no pages, so fill must cope with a reply
        // that brings no rows.
        if (r.pages == 0 && !r.malformed) {
            ShowMessageBox(noDataText, kBoxError);
            return;
        }
        fill(r);
    } catch (const std::exception& e) {
        WriteLog(QString::fromUtf8(e.what()), g_DailyLogPath, 0);
    }
}
