#pragma once
// What the editors' fee dialogs share: their list on the list kit, a read-only grid of fixed
// columns and rows of 22 pixels that never sorts, whose reply rows of fewer than two columns
// are skipped and whose load a row the reader cannot read ends with a line in the daily log
// (the rows before it staying); and the good pages of a write, after which the list loads.
#include "core/ui/list_form_pane.h"

#include <QList>
#include <functional>

class QDialog;
class QTableView;

// The list's grid and reader: `read` makes a reply row into the grid's record, the shown
// columns and then the hidden key, and throws FeeRowError for a row it cannot read; `where`
// names the load in the daily log as the dialog names itself then. The dialog adds its call,
// its checks and its texts.
ListFormSpec feeListSpec(QList<ListColumn> shown, const std::function<QStringList(const Row&)>& read,
                         const std::function<QString()>& where);
// The dialog made a modeless stay-on-top fee dialog under the caption (its form's when empty),
// with the pane over its grid laid out as the fee grids are.
ListFormPane* feeDialogList(QDialog* dialog, QTableView* view, ListFormSpec spec, const QString& caption = {});

// A write's exchange: a page that does not parse told (QMLXE), a refused page told after the
// refusal prefix in its category, and, where no page came, the no-data text (QMLXE). Each good
// page tells `goodText` (QMLXI) when there is one and loads the list again (`reload`); a
// request that did not go out does neither.
struct FeeWrite {
    QString dump;
    QString refusalPrefix;
    QString refusalCategory = kBoxError;
    QString noDataText;
    QString goodText;
};
void runFeeWrite(ProcCall call, const FeeWrite& write, const std::function<void()>& reload);
// A band is deleted only when the user says so, and the dialog says afterwards that it was.
inline const QString kBandDeleteQuestion = QStringLiteral("선택된 요금정보를 삭제하시겠습니까?");
inline const QString kBandDeleted = QStringLiteral("삭제 하였습니다.");
bool userConfirmsBandDelete();
// The call of a procedure with its values set by name.
ProcCall namedCall(const QString& proc, const QList<std::pair<QString, QString>>& values);

// Digits and "." for the km fields; the hour fields take digits only.
bool isKmChar(QChar c);
