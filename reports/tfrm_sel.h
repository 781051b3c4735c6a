#pragma once
// The sales and settlement window: store sales, branch and store cash, one list tab of the
// kit each, and the tab of the card sales. From the cash tabs it opens the cash ledger detail
// and, for a branch, the withdrawal request; both are its own dialogs, kept while it lives.
#include "core/ui/list_window.h"
#include "reports/settlement_figures.h"

#include <QPointer>
#include <array>

class CardSalesPage;
class QMenu;
class SettlePage;
class TfrmSEL20;
class TfrmSEL21;
class TfrmSEL22;

class TfrmSEL : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmSEL(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // The settlement pages keep their own choices when the main window's branch changes.
    void proc_BranchRefresh();
    // Refills the distributor and branch lists of the three tabs from the branch table.
    void proc_HdBrCombosReload();

    SettlePage* page(settle::Grid grid) const { return pages_.at(size_t(grid)); }
    CardSalesPage* cardSales() const { return cardSales_; }
    QMenu* presetMenu() const { return presets_; }
    // Every preset item: the period of the active tab's date pair.
    void MenuItem1Click(int tag);

    // The ledger detail of a grid record, or of the business day for -1.
    void proc_BranchCashDetail(int record);
    void proc_StoreCashDetail(int record);
    void btnBranchReqMoneyClick();
    // The card-sales day detail of a deposits record, or of the tab's choice for -1.
    void ButtonCardOKDetailClick(int record);

    // The dialogs once opened; null before.
    TfrmSEL20* detailDialog() const;
    TfrmSEL21* withdrawalDialog() const;
    TfrmSEL22* dayDetailDialog() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ListPaneSpec paneSpec(settle::Grid grid);
    void openCashDetail(SettlePage* page, int record, const QString& kind);
    void onDetailRequested(settle::Grid grid, int record, bool doubleClick);
    void showDetailButton(settle::Grid grid);

    std::array<SettlePage*, 3> pages_{};
    CardSalesPage* cardSales_ = nullptr;
    QMenu* presets_ = nullptr;
    QPointer<TfrmSEL20> detail_;
    QPointer<TfrmSEL21> withdrawal_;
    QPointer<TfrmSEL22> dayDetail_;
};

extern QPointer<TfrmSEL> frmSEL;
