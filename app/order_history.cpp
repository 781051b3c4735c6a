// Part of the main window: it fills the order board's change-history viewer.
#include "app/order_history.h"

#include "core/files/daily_log.h"
#include "core/link/desk_proc.h"
#include "core/ui/window_registry.h"
#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "app/tfrm_main.h"
#include "core/text/order_history_row.h"
#include "core/link/request.h"
#include "core/session/server_session.h"
#include "core/ui/order_history_viewer.h"

namespace {

// Null when the window cannot be created or is not an OrderHistoryViewer, so callers must test the
// result.
OrderHistoryViewer* historyViewer() {
    QWidget* viewer = featureWindow(QStringLiteral("Tfrm_JON07"));
    if (!viewer)
        viewer = createFeatureWindow(QStringLiteral("Tfrm_JON07"), frm_Main);
    return dynamic_cast<OrderHistoryViewer*>(viewer);
}

} // namespace

void proc_OrderHistoryLoad(const QString& orderNo, const QString& date) {
    Q_UNUSED(date);
    const QString order = orderNo.trimmed();
    if (order.isEmpty())
        return;
    ProcCall call(QStringLiteral("SP_CSC_0215_GET_ORDER_HIS_LIST"));
    call.set(u"orderNo", order).dump(QStringLiteral("order_history_base"));
    call.malformedNotice(kMainMalformedReply, kBoxInfo)
        .refusalPrefix(QString())
        .stopAtBadPage();
    // The pages come back as unparsed texts, and ReadPages below reads them one at a time with
    // this same call, so its notice settings apply to each page.
    call.rawPages();
    const ProcResult raw = RunDeskProc(call);
    if (!raw.sent)
        return;
    OrderHistoryViewer* viewer = historyViewer();
    if (!viewer)
        return;
    GridModel* model = &viewer->historyRows();
    // Cleared only once a request has gone out and a viewer exists; before that, the previous
    // order's rows stay.
    model->clear();
    QList<QStringList> records;
    // Every way out of the loop must call this, or the records gathered so far never reach the
    // grid.
    const auto flush = [&] {
        model->appendRecords(records);
        records.clear();
    };
    for (const QString& page : raw.pageTexts) {
        // A refused or unreadable page has been told by the reader and leaves the viewer hidden.
        const ProcResult read = ReadPages({page}, call);
        // With a good first page of 20 rows and a bad second one, the 20 rows enter the model but
        // the window is not brought up.
        if (!read.ok) {
            flush();
            return;
        }
        for (const WireRow row : read.named()) {
            // Every column is read: a row that stops short ends the load.
            if (row.size() < row.schema().columns.size()) {
                WriteDailyLog(
                    QStringLiteral("proc_OrderHistoryLoad: a history row of %1 columns").arg(row.size()));
                // Unlike a bad page, a short row still shows the viewer, with the rows that came
                // before it; the short row and all later ones are left out.
                flush();
                viewer->viewerWindow().show();
                return;
            }
            records.append(orderHistoryDisplay(row));
        }
    }
    flush();
    viewer->viewerWindow().show();
}
