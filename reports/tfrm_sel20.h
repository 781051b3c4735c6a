#pragma once
// The single movements behind the daily cash balances of the settlement window: a branch's
// or a store's ledger over at most seven days, read portion by portion after the last
// sequence number received.
#include "core/ui/feature_window.h"
#include "ui_tfrm_sel20.h"

#include <QDialog>
#include <QPointer>

class ListFormPane;
class ListGrid;
class QMenu;
class StorePicker;

class TfrmSEL20 : public QDialog, public Ui::TfrmSEL20, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSEL20(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Set by the opener; the search reads the branch, the store and the dates again.
    QString DetailKind;      // "BRANCH" or "STORE"
    QString DetailHdCode;
    QString DetailBrCode;
    QString DetailStCode;
    QString DetailOffset;    // "0", then the sequence number of the last row received
    QString DetailDateFrom;
    QString DetailDateTo;

    // Every branch of the branch table, duplicates kept, the first one chosen.
    void proc_BrCombosReload();
    // The branch of that code, the first one when none has it.
    void proc_BranchSelect(const QString& branchCode);
    void proc_StoreListFill(const QString& branchCode);
    // A new search empties the grid; an appending one adds the next portion.
    void proc_CashDetailSearch(bool append);

    // The third column's caption follows the kind of ledger, and the store panel shows for a store.
    void setKind(const QString& kind);

    ListGrid* ledger() const;
    StorePicker* stores() const { return stores_; }
    QMenu* presetMenu() const { return presets_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showStorePanel(bool shown);

    ListFormPane* pane_ = nullptr;
    StorePicker* stores_ = nullptr;
    QMenu* presets_ = nullptr;
    bool storeLedger_ = false;
};

extern QPointer<TfrmSEL20> frmSEL20;
