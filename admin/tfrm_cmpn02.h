#pragma once
// The branch editor with the branch's master account.
#include "admin/branch_record.h"
#include "core/ui/address_search_dialog.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "ui_tfrm_cmpn02.h"

#include <QDialog>
#include <QPointer>

class Tfrm_CMPN02 : public QDialog,
                    public Ui::Tfrm_CMPN02,
                    public FeatureWindow,
                    public AddressReceiver,
                    public RowEditorOf<Tfrm_CMPN02> {
    Q_OBJECT
public:
    explicit Tfrm_CMPN02(QWidget* owner = nullptr);

    void reloadAfterResync() override;
    AddressFields addressFields() override { return {edtAddrAllParam, edtMapX, edtMapY, edtAddr}; }

    // Reloads the distributor combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
    // Loads a row of the organisation window's branch list and shows the branch.
    void proc_BranchEditorLoad(const QStringList& row);
    // The list's "edit this row": a branch row loaded, or without one the editor as it stands.
    void editRow(const QStringList& row) override;
    void btnNewClick();
    void btnIdCheckClick();
    // mode 1 registers a new branch, 2 changes the stored one; true when the save went through.
    bool InsertNUpdateBRInfo(int mode);
    void btnSaveClick();

    // The form as typed.
    branch::BranchForm form() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void connectControls();
    void applyShowing();
    void stackRows();
    void clearOnClose();
    void loadTexts(const WireRow& row);
    void loadChoices(const WireRow& row);
    void setPasswordLocked(bool locked);
    void finishSave(bool change);
    void openBranchDialog(const QString& className, bool loadList);
    QList<QLineEdit*> ratioEdits(int tableColumn) const;
};

extern QPointer<Tfrm_CMPN02> frm_CMPN02;

// The organisation window's branch editor, created on first use with the window as owner.
Tfrm_CMPN02* BranchEditor(QWidget* owner);
