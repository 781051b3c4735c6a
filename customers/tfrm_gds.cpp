#include "customers/tfrm_gds.h"

#include "core/ui/combo_fillers.h"

QPointer<TfrmGDS> frmGDS;

TfrmGDS::TfrmGDS(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmGDS = this;
}

void TfrmGDS::proc_BranchRefresh() {
    // The goods list follows the selection once the window lists goods.
}

void TfrmGDS::branchSelectionRefresh() {
    proc_BranchRefresh();
}

void TfrmGDS::reloadAfterResync() {
    const QString no = QStringLiteral("N");
    FillHdBrCombos(ComboStoreArrayHdCode, ComboStoreArrayHdName, ComboStoreArrayBrCode, ComboStoreArrayBrName, no, no);
    FillHdBrCombos(comboStoreGoodsHdCode, comboStoreGoodsHdName, comboStoreGoodsBrCode, comboStoreGoodsBrName, no, no);
}

void TfrmGDS::applyMenuRights() {
    firstVisiblePage(cxPageControl1);
}
