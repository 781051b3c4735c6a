#pragma once
// The customer window: searches, lists and edits the customers of the user's organisation.
#include "core/ui/checked_rows_source.h"
#include "core/ui/feature_window.h"
#include "customers/customer_search.h"
#include "ui_tfrm_cut.h"
#include <QPointer>
#include <QWidget>

class ListGrid;
class QCheckBox;

class Tfrm_CUT : public QWidget, public Ui::Tfrm_CUT, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CUT(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    // Puts the user's distributor into the hidden distributor edits.
    void proc_BranchRefresh();
    void proc_UserHdFill();
    // Reloads the distributor and branch combos from the branch table; the re-sync calls it.
    void proc_HdBrCombosReload();
    // Reloads the store combos; the re-sync calls it for store users.
    void proc_StCombosReload();

    // 검색; the editor runs it after every save.
    void btnStoreCusSearchClick();
    // The filters as they stand.
    CustomerSearchFilter searchFilter() const;
    // Makes the row of the customer current; nothing when it is not listed.
    void focusCustomer(const QString& customerNo);
    // Opens the editor filled from a record of the grid.
    void proc_EditorFill(int record);
    void btnCustomEditClick();
    void btnSendSMSClick();
    void btnExcelClick();

    ListGrid* customerGrid() const { return grid_; }
    QCheckBox* CheckBoxCustomList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void fillCustomerRows(const QList<QStringList>& rows);
    bool gridClick(QEvent* event);
    void keywordEntered();

    ListGrid* grid_ = nullptr;
    CheckedRowsRegistration checkedRows_;
    bool checkPressed_ = false;   // the last press was on a check cell
};

extern QPointer<Tfrm_CUT> frm_CUT;
