#pragma once
// The store lookup of the order windows (가맹점조회): the downloaded stores of the order's
// service kind by name or representative number; a double click makes the store the caller.
#include "core/master/master_data.h"
#include "core/ui/feature_window.h"
#include "core/ui/tool_window.h"
#include "ui_tfrm_jon019.h"

#include <QPointer>

class GridModel;

class TfrmJON019 : public ToolWindow<QDialog>, public Ui::TfrmJON019, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmJON019(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // "전체" and every branch of the branch table, duplicates kept.
    void proc_BrCombosReload();
    // The order window's "가   맹   점": both edits emptied, every branch, all stores of the kind.
    void openForKind(const QString& kind);
    // The desk turns to the lookup: the keys in its list, on the store that stands first, so
    // that the arrows walk the stores and Enter picks one.
    void takeKeys();
    void proc_StoreSearch(const QString& kind);
    void cxStSearchClick();
    void cxGridStoreColumnHeaderClick(int column);
    // The store of the record becomes the caller of the active order window.
    void cxGridStoreCellDblClick(int recordIndex);

    GridModel* storeModel() const { return stores_; }

    QString SearchKind;
    QString SearchMode;
    QString SearchText;
    PackedTable<TST_NO_LIST> StoreRows{"StoreRows", 1001};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void clearEdits();

    GridModel* stores_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

extern QPointer<TfrmJON019> frmJON019;
