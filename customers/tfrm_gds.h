#pragma once
// The goods window: goods list, store menu groups and print exclusions of one store.
#include "core/ui/feature_window.h"
#include "customers/goods_rows.h"
#include "ui_tfrm_gds.h"
#include <QPointer>
#include <QWidget>

class GoodsStorePicker;
class QCheckBox;
class ListGrid;
class Tfrm_GDS14;

class TfrmGDS : public QWidget, public Ui::TfrmGDS, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmGDS(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // The main window's branch selection leaves this window as it is.
    void proc_BranchRefresh();

    // The goods search of the selected store by the filters; the editor and the batch dialog
    // run it after every save.
    void proc_GoodsListSearch();
    // The list exchange of a value text (the eight values, each followed by "│"); the busy
    // dialog runs it for large lists, its gauge moved by each page's rows.
    void proc_GoodsListFill(const QString& valueText);
    // The count of the goods matching the values; the collected failure, already shown, also
    // handed back.
    int func_GoodsCount(const GoodsSearchValues& values, QString& failure);
    // The filters as they stand, for the selected store.
    GoodsSearchValues goodsSearchValues() const;

    void btnGoodsEditClick();
    void btnGoodsBatchClick();
    void btnGoodsExcelClick();
    // Opens the goods editor on a record of the goods list.
    void proc_GoodsEditorOpen(int record);

    ListGrid* goodsGrid() const { return goodsGrid_; }
    GoodsStorePicker* goodsStores() const { return goodsStores_; }
    Tfrm_GDS14* batchDialog() const;
    QCheckBox* chkSelectGoods = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildGoodsPage();
    void goodsStoreChosen(int record);
    void goodsFilterEntered();
    void firstPaint();
    QWidget* goodsEditor();
    // The goods row (reply columns 0 to 19) of a record of the list.
    QStringList goodsRow(int record) const;

    GoodsStorePicker* goodsStores_ = nullptr;
    GoodsStorePicker* menuStores_ = nullptr;
    GoodsStorePicker* printStores_ = nullptr;
    ListGrid* goodsGrid_ = nullptr;
    QPointer<QWidget> editor_;
    QPointer<Tfrm_GDS14> batch_;
    bool firstPaint_ = true;
};

extern QPointer<TfrmGDS> frmGDS;
