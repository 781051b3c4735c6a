#include "customers/tfrm_gds.h"

#include "core/ui/combo_fillers.h"
#include "ui_tfrm_gds.h"

QPointer<TfrmGDS> frmGDS;

TfrmGDS::TfrmGDS(QWidget* owner) : QWidget(owner, Qt::Window), ui(std::make_unique<Ui::TfrmGDS>()) {
    ui->setupUi(this);
    cxPageControl1 = ui->cxPageControl1;
    tabGoods = ui->tabGoods;
    tabStoreMenu = ui->tabStoreMenu;
    tabGoodsPrint = ui->tabGoodsPrint;
    ComboStoreArrayHdCode = ui->ComboStoreArrayHdCode;
    ComboStoreArrayHdName = ui->ComboStoreArrayHdName;
    ComboStoreArrayBrCode = ui->ComboStoreArrayBrCode;
    ComboStoreArrayBrName = ui->ComboStoreArrayBrName;
    comboStoreGoodsHdCode = ui->comboStoreGoodsHdCode;
    comboStoreGoodsHdName = ui->comboStoreGoodsHdName;
    comboStoreGoodsBrCode = ui->comboStoreGoodsBrCode;
    comboStoreGoodsBrName = ui->comboStoreGoodsBrName;
    // Closed feature windows free themselves; the next opening creates them again.
    setAttribute(Qt::WA_DeleteOnClose);
    frmGDS = this;
}

TfrmGDS::~TfrmGDS() = default;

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
