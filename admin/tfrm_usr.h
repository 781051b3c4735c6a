#pragma once
// The user list of the dispatch service and the door to the user editor and the rights dialog.
#include "core/ui/list_window.h"
#include "core/ui/row_editor.h"
#include "ui_tfrm_usr.h"

#include <QPointer>

class Tfrm_USR10;
class Tfrm_USR11;

class Tfrm_USR : public ListWindow, public Ui::Tfrm_USR {
    Q_OBJECT
public:
    explicit Tfrm_USR(QWidget* owner = nullptr);

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;

    // Shows the main window's branch selection, then reloads the combos and searches.
    void proc_BranchRefresh();
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

    void btnUsrSearchClick();
    void btnUsrInfoClick();
    void btnUsrExcelSaveClick();
    void btnUsrAuthSetClick();
    void cxMngUserListCellDblClick();
    void advEdtPart01Enter();

    ListPane* userPane() const { return pane_; }
    // The reply row of a grid record (the hidden raw columns).
    QStringList replyRowOf(int record) const;

    // The last rights text the rights dialog copied; it outlives the dialog's openings.
    QString rightsBuffer;

    QComboBox* cboUsrHdCode = nullptr;
    QComboBox* cboUsrBrCode = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SearchValues {
        QString hd, br, status, group;
    };
    ListPaneSpec paneSpec();
    QStringList listRow(const WireRow& reply);
    Tfrm_USR10* editor();

    ListPane* pane_ = nullptr;
    QWidget* filter_ = nullptr;
    SearchValues values_;
    int rowNumber_ = 0;
    QPointer<Tfrm_USR11> rights_;
    // After the editor saved, the list is searched again.
    SavedRowsOf<Tfrm_USR10> saves_{[this] { return pane_->grid(); }, -1, [this] { btnUsrSearchClick(); }};
};

extern QPointer<Tfrm_USR> frm_USR;
