// The board's routines behind the deliverable-dong window: the chosen neighbourhood per order
// window, the detail list from the active window's map lists, and a detail row applied to
// that window's destination.
#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "orders/board/ok_dong_detail.h"
#include "orders/board/order_tabs.h"
#include "orders/board/store_panels.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"

namespace {

const QString kNoDongYet = QStringLiteral("먼저 동을 선택해야 합니다.");
const QString kOtherDong = QStringLiteral("배달가능동의 선택된 동과 접수창의 동이 다릅니다.");

// Guards the index into OkDongSel, since the current order window number may lie outside the
// slots.
bool validSlot(int slot) { return slot >= 0 && slot < kOrderSlotCount; }

void showDetailRows(QList<QStringList> rows) {
    // The window may be closed, in which case the rows are dropped.
    if (frm_JON30)
        frm_JON30->detailModel()->setRecords(std::move(rows));
}

} // namespace

// Without a valid order window the answer is empty, the same as for a window where no
// neighbourhood was chosen.
QString StorePanels::chosenOkDong() const {
    return validSlot(tabs_.g_CurOrderWin) ? tabs_.OkDongSel[std::size_t(tabs_.g_CurOrderWin)] : QString();
}

// The choice is kept per order window, so switching windows brings back each one's own
// neighbourhood.
void StorePanels::chooseOkDong(const QString& dong) {
    if (validSlot(tabs_.g_CurOrderWin))
        tabs_.OkDongSel[std::size_t(tabs_.g_CurOrderWin)] = dong;
}

void StorePanels::proc_OkDongDetailList(int key) {
    if (!frm_JON30)
        return;
    // The old rows go first, so nothing from another slot or search remains while the new list is
    // made.
    frm_JON30->detailModel()->clear();
    if (isOkDongKeypadKey(key)) {
        QLineEdit* lot = frm_JON30->AdvEdit1;
        // The edit is changed before the search reads it, so the list fits the number including
        // this key: "12" and key 25 search for "125".
        lot->setText(okDongLotText(lot->text(), key));
        showDetailRows(okDongNumberRows(tabs_.g_CurOrderWin, lot->text()));
    } else {
        // Any other key leaves the lot number alone and lists the lines that have a place name.
        showDetailRows(okDongPlaceRows(tabs_.g_CurOrderWin));
    }
}

void StorePanels::proc_OkDongDetailSearch(const QString& text, int mode) {
    if (!frm_JON30)
        return;
    frm_JON30->detailModel()->clear();
    showDetailRows(okDongSearchRows(tabs_.g_CurOrderWin, text, mode));
}

void StorePanels::proc_OkDongDetailSelect(const QStringList& detailRow) {
    OrderWindow* window = tabs_.current();
    if (!window || detailRow.isEmpty())
        return;
    // This is asked before the comparison below, so that a window without a neighbourhood gets the
    // message to choose one and not the one about a mismatch.
    if (!window->hasDestinationDong()) {
        ShowMessageBox(kNoDongYet, QStringLiteral("QMLXI"));
        return;
    }
    // The detail rows belong to the neighbourhood chosen for this window. If the window's
    // destination has since become another one, applying the row would join an address to the
    // wrong neighbourhood.
    if (chosenOkDong() != window->destinationDong()) {
        ShowMessageBox(kOtherDong, QStringLiteral("QMLXI"));
        return;
    }
    // The values go by position: place, x, y, then the readable label and the one divided by bars.
    window->setDestination({detailRow.value(ok_dong::Place), detailRow.value(ok_dong::X),
                            detailRow.value(ok_dong::Y), okDongDetailLabel(detailRow), okDongRealLabel(detailRow)});
}
