#pragma once
// The customer window: searches, lists and edits the customers of the user's organisation.
#include "core/ui/checked_rows_source.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "customers/customer_search.h"
#include "ui_tfrm_cut.h"
#include <QPointer>
#include <QWidget>

class ListFormPane;
class ListGrid;
class QCheckBox;
class Tfrm_CUT10;
struct ListFormSpec;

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

    // 검색; after every save of the editor too.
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

    ListGrid* customerGrid() const;
    QCheckBox* CheckBoxCustomList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ListFormSpec listSpec();
    void buildGrid();
    bool gridClick(QEvent* event);
    // The editor, created on first use, owned by the main window as the other windows open it too.
    Tfrm_CUT10* editor();

    ListFormPane* list_ = nullptr;
    SavedRowsOf<Tfrm_CUT10> saves_{[this](const RowEditor::Saved& saved) {
        btnStoreCusSearchClick();
        if (saved.change)
            focusCustomer(saved.key);
    }};
    CheckedRowsRegistration checkedRows_;
    bool checkPressed_ = false;   // the last press was on a check cell
};

extern QPointer<Tfrm_CUT> frm_CUT;
