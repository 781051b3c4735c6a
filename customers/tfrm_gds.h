#pragma once
// The goods window: goods list, store menu groups and print exclusions of one store.
#include "core/ui/feature_window.h"
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmGDS;
}
class QComboBox;
class QTabWidget;

class TfrmGDS : public QWidget, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmGDS(QWidget* owner = nullptr);
    ~TfrmGDS() override;

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // Follows the main window's branch selection.
    void proc_BranchRefresh();

    QTabWidget* cxPageControl1;
    QWidget* tabGoods;
    QWidget* tabStoreMenu;
    QWidget* tabGoodsPrint;
    QComboBox* ComboStoreArrayHdCode;
    QComboBox* ComboStoreArrayHdName;
    QComboBox* ComboStoreArrayBrCode;
    QComboBox* ComboStoreArrayBrName;
    QComboBox* comboStoreGoodsHdCode;
    QComboBox* comboStoreGoodsHdName;
    QComboBox* comboStoreGoodsBrCode;
    QComboBox* comboStoreGoodsBrName;

private:
    std::unique_ptr<Ui::TfrmGDS> ui;
};

extern QPointer<TfrmGDS> frmGDS;
