/*
 * Shared pieces for dialogs that show a list and write changes: a list description with its reply
 * reader, the window and grid setup, and a write call with its messages. feeListSpec builds the
 * kind of spec that feeDialogList moves into its pane, and after an accepted write runFeeWrite
 * calls the reload it was given.
 */
#include "admin/fee_dialog_kit.h"

#include "core/files/daily_log.h"
#include "core/session/velmor_error.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableView>

ListFormSpec feeListSpec(QList<ListColumn> shown, const std::function<QStringList(const Row&)>& read,
                         const std::function<QString()>& where) {
    ListFormSpec spec;
    // Counted before the move below empties the list. The lambda copies the count and both
    // functions because it runs after this function has returned.
    const int shownCount = int(shown.size());
    spec.grid.columns = std::move(shown);
    spec.grid.rawColumns = 1;
    spec.readReply = [shownCount, read, where](const ProcResult& reply) {
        QList<ListRecordValues> records;
        try {
            for (const Row& row : reply.rows) {
                if (row.size() < 2)
                    continue;
                const QStringList record = read(row);
                // With three shown columns, a record of four texts splits into three shown values
                // and one extra.
                records.append({record.mid(0, shownCount), record.mid(shownCount)});
            }
        } catch (const VelmorError& e) {
            // The rows read before the error are still returned.
            WriteDailyLog(where() + QStringLiteral(":") + e.message());
        }
        return records;
    };
    return spec;
}

ListFormPane* feeDialogList(QDialog* dialog, QTableView* view, ListFormSpec spec, const QString& caption) {
    if (!caption.isEmpty())
        dialog->setWindowTitle(caption);
    // Changing a window flag hides a visible dialog, so this belongs before the dialog is shown.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    dialog->setModal(false);
    auto* pane = new ListFormPane(std::move(spec), {.view = view}, dialog);
    view->setSortingEnabled(false);
    view->horizontalHeader()->setSortIndicatorShown(false);
    view->horizontalHeader()->setSectionsMovable(false);
    view->horizontalHeader()->setSectionsClickable(false);
    view->verticalHeader()->setDefaultSectionSize(22);
    return pane;
}

ProcCall namedCall(const QString& proc, const QList<std::pair<QString, QString>>& values) {
    ProcCall call(proc);
    for (const auto& [name, value] : values)
        call.set(name, value);
    return call;
}

void runFeeWrite(ProcCall call, const FeeWrite& write, const std::function<void()>& reload) {
    call.dump(write.dump)
        .malformedNotice(kMalformedReply, kBoxError)
        .refusalPrefix(write.refusalPrefix)
        .refusalCategory(write.refusalCategory);
    const ProcResult r = RunProc(call);
    if (!r.sent)
        return;
    if (r.pages == 0 && !r.malformed) {
        ShowMessageBox(write.noDataText, kBoxError);
        return;
    }
    // The success text and the reload run once per page of an accepted reply; an empty goodText
    // skips only the box.
    for (int page = 0; r.ok && page < r.pages; ++page) {
        if (!write.goodText.isEmpty())
            ShowMessageBox(write.goodText, kBoxInfo);
        reload();
    }
}

bool userConfirmsBandDelete() { return ShowMessageBox(kBandDeleteQuestion, kBoxQuestion) == 0; }

// This tests a single character, so "1.2.3" passes character by character.
bool isKmChar(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); }
