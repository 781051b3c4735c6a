#pragma once
// The user editor: registers a user or changes one loaded from the user list.
#include "admin/user_rules.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "ui_tfrm_usr10.h"

#include <QDialog>
#include <QPointer>

class Tfrm_USR10 : public QDialog, public Ui::Tfrm_USR10, public FeatureWindow, public RowEditorOf<Tfrm_USR10> {
    Q_OBJECT
public:
    explicit Tfrm_USR10(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
    // Loads a user from the user list's reply row and shows the dialog in change mode.
    void loadUser(const QStringList& row);
    // The list's "edit this row": a user row loaded, or without one the editor shown as it stands.
    void editRow(const QStringList& row) override;
    void showStorePart(bool visible);
    bool storePartShown() const { return !pnlStore->isHidden(); }
    // Change mode while the id cannot be edited.
    bool changeMode() const { return !edtUsrId->isEnabled(); }

    void btnIdCheckClick();
    void btnNewClick();
    void btnInsModClick();
    void btnCancelClick();

    QComboBox* cboHdCode = nullptr;
    QComboBox* cboBrCode = nullptr;
    QComboBox* cboStCode = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormShow();
    void FormClose();
    void levelChosen(int position);
    void fillStores();
    void selectBranch(const QString& brCode);
    UserForm form() const;

    QString loadedLevel_;   // the level the loaded user holds now, for a change
    QString loadedPassword_;   // the loaded user's password as listed; never shown
};

extern QPointer<Tfrm_USR10> frm_USR10;
