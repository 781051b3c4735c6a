/*
 * Maintains a store's telephone numbers in two grids, one for plain numbers and one for those tied
 * to a 050 number, with the tab bar choosing which is visible. One request fills both grids, a
 * click copies a row into the input fields, and the add, change and delete buttons all go through
 * proc_TelSave, which may reload the lists afterwards. setStoreKeys must run before the window is
 * shown, since showing it reads the store code and the 050 number from the form.
 */
#include "admin/tfrm_cmpn13.h"

#include "admin/org_widgets.h"
#include "admin/tel_grid.h"
#include "core/files/daily_log.h"
#include "core/link/request.h"
#include "core/session/user_info.h"
#include "core/ui/widget_routines.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QShowEvent>
#include <exception>

QPointer<Tfrm_CMPN13> frm_CMPN13;

namespace {
const QString kNumbersTab = QStringLiteral("대  표  번  호");
const QString kConnectionTab = QStringLiteral("050연결번호");
} // namespace

Tfrm_CMPN13::Tfrm_CMPN13(QWidget* owner) : QDialog(owner) {
    setupUi(this);
    frm_CMPN13 = this;
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    cxTabControl3->addTab(kNumbersTab);
    cxTabControl3->addTab(kConnectionTab);
    setupTelGrid(cxViewStTel, tel::Owner::Store, false);
    setupTelGrid(cxViewStTel2, tel::Owner::Store, true);
    filterDigitKeys({edtStTel, edt050});
    for (QTableWidget* grid : {cxViewStTel, cxViewStTel2}) {
        connect(grid, &QTableWidget::cellClicked, this, [this, grid](int row) { cxViewStTelCellClick(grid, row); });
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, grid](int column) { cxViewStTelColumnHeaderClick(grid, column); });
    }
    // Connected after the tabs are added, so adding them does not call the handler while the grids
    // are still being set up.
    connect(cxTabControl3, &QTabBar::currentChanged, this, &Tfrm_CMPN13::cxTabControl3Change);
    connect(btnInsert, &QPushButton::clicked, this, [this] { proc_TelSave(tel::Add); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { proc_TelSave(tel::Change); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { proc_TelSave(tel::Delete); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    proc_InputClear();
    StCode->clear();
    StName->clear();
    cxTabControl3->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits no signal when the first tab is already
    // current; without it the captions and grid visibility would not be set.
    cxTabControl3Change();
}

void Tfrm_CMPN13::setStoreKeys(const QString&, const QString& stCode, const QString& stName, const QString& tel050) {
    StCode->setText(stCode);
    StName->setText(stName);
    edt050->setText(tel050);
}

void Tfrm_CMPN13::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The connection tab exists only while the store has a 050 number.
    if (edt050->text().trimmed().isEmpty()) {
        // The window can be shown again for another store, so the tab count decides. Going from a
        // store with a 050 number to one without takes it from 2 to 1, and the reverse adds the
        // tab again.
        if (cxTabControl3->count() > 1)
            cxTabControl3->removeTab(1);
        cxTabControl3->setCurrentIndex(0);
    } else if (cxTabControl3->count() < 2) {
        cxTabControl3->addTab(kConnectionTab);
    }
    cxTabControl3Change();
    proc_TelListLoad();
}

// Emptying the store code and name means a later showing depends on a fresh setStoreKeys and
// cannot carry on with the previous store.
void Tfrm_CMPN13::closeEvent(QCloseEvent* event) {
    proc_InputClear();
    StCode->clear();
    StName->clear();
    QDialog::closeEvent(event);
}

void Tfrm_CMPN13::proc_InputClear() {
    edtStTel->clear();
    edtMemo->clear();
    rdoDelivery->setChecked(true);
    chkNoUse->setChecked(false);
}

// Only switches visibility and captions; both grids are already loaded, so changing tabs costs no
// request.
void Tfrm_CMPN13::cxTabControl3Change() {
    const bool second = connectionTab();
    lblTel->setText(tel::numberCaption(tel::Owner::Store, second));
    lbl050->setVisible(second);
    edt050->setVisible(second);
    cxViewStTel2->setVisible(second);
    cxViewStTel->setVisible(!second);
}

void Tfrm_CMPN13::proc_TelListLoad() {
    try {
        // Both grids are emptied before the request, so a failed load leaves them empty and not
        // showing old numbers.
        for (QTableWidget* grid : {cxViewStTel, cxViewStTel2})
            clearTelGrid(grid);
        const ProcResult result = RunProc(ProcCall(QStringLiteral("SP_CSC_0318_GET_ST_TEL_LIST"))
                                              .set(u"stCode", StCode->text())
                                              .dump(QStringLiteral("st_tel_list")));
        for (const WireRow reply : result.named()) {
            QTableWidget* grid = reply[u"tel050"].isEmpty() ? cxViewStTel : cxViewStTel2;
            // The grid's own row count goes in as the position, so each grid counts from 0. If the
            // second of three replies has a 050 number, the first grid gets positions 0 and 1 and
            // the second grid gets 0.
            appendTelRow(grid, tel::gridRow(reply, grid->rowCount(), tel::Owner::Store));
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN13[proc_TelListLoad]:") + QString::fromUtf8(e.what()));
    }
    SetNormalCursor();
}

void Tfrm_CMPN13::cxViewStTelCellClick(QTableWidget* grid, int row) {
    const QStringList cells = telGridRow(grid, row);
    edtStTel->setText(cells.at(tel::Number));
    // Two-way choices with a fallback: any kind other than 주문 selects delivery, and any use text
    // other than 사용 ticks the unused box.
    edtMemo->setText(cells.at(tel::Memo));
    (cells.at(tel::Kind) == QStringLiteral("주문") ? rdoOrder : rdoDelivery)->setChecked(true);
    chkNoUse->setChecked(cells.at(tel::Use) != QStringLiteral("사용"));
}

void Tfrm_CMPN13::cxViewStTelColumnHeaderClick(QTableWidget* grid, int column) {
    try {
        sortListByHeader(grid, column);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("CMPN13[") + grid->objectName() + QStringLiteral("ColumnHeaderClick]:") +
                           QString::fromUtf8(e.what()),
                       kBoxInfo);
    }
}

// Serves all three buttons. The values come from the input fields, and the focused row of the
// visible grid adds its index, so a change sends the edited fields against that row. The input is
// checked first, and a refusal text ends the call before anything is sent.
void Tfrm_CMPN13::proc_TelSave(int mode) {
    QTableWidget* grid = activeGrid();
    const int row = focusedRow(grid);
    tel::SaveInput in;
    in.mode = mode;
    in.rowFocused = row >= 0;
    in.connectionTab = connectionTab();
    in.number = edtStTel->text();
    in.tel050 = edt050->text();
    in.kind = rdoOrder->isChecked() ? QStringLiteral("01") : QStringLiteral("02");
    in.unusedChecked = chkNoUse->isChecked();
    in.memo = edtMemo->text();
    // With no focused row the index stays empty, and rowFocused tells the check so.
    in.index = row >= 0 ? telGridRow(grid, row).at(tel::Index) : QString();
    if (const QString refusal = tel::saveRefusal(tel::Owner::Store, in); !refusal.isEmpty()) {
        ShowMessageBox(refusal, kBoxInfo);
        return;
    }
    bool reload = false;
    try {
        reload = RunTelSave(tel::saveRequest(tel::Owner::Store, StCode->text(), g_UserInfo.UserId, in),
                            QStringLiteral("st_tel_change"), mode,
                            tel::actionWord(mode) + QStringLiteral("하는데 실패하였습니다.\r\n"));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("CMPN13[proc_TelSave]:") + QString::fromUtf8(e.what()));
        // After an exception it is unknown whether the server took the change, so the list is
        // fetched again to show what it holds.
        reload = true;
    }
    SetNormalCursor();
    if (reload)
        proc_TelListLoad();
}
