#pragma once
// The menu rights of one user who is not a store user: every menu with its right, loaded from
// the server's menu list and the user's saved rights, copied between users and saved.
#include "admin/menu_rights_table.h"
#include "ui_tfrm_usr11.h"

#include <QDialog>

class QStandardItemModel;

class Tfrm_USR11 : public QDialog, public Ui::Tfrm_USR11 {
    Q_OBJECT
public:
    // rightsBuffer: where 복사 keeps the rights for 적용, kept by the owner across openings.
    Tfrm_USR11(QWidget* owner, QString* rightsBuffer);

    // Fills the user's fields, loads the menus for the level and the user's rights, and shows.
    void openFor(const QString& userId, const QString& levelName, const QString& level);
    void proc_MenuListLoad(const QString& level);
    void proc_UserAuthLoad(const QString& userId);

    // The user switched the right of a table row.
    void cxgMemberPerColumn4PropertiesEditValueChanged(int row, bool on);
    void btnUsrAuthCopyClick();
    void btnUsrAuthApplyClick();
    void btnUsrAuthSaveClick();

    const MenuRightsTable& table() const { return table_; }
    // The view's index of a table row's right.
    QModelIndex rightIndex(int row) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildView();
    void refreshRights();
    QString& buffer();

    QString* rightsBuffer_;
    MenuRightsTable table_;
    QString level_;
    QStandardItemModel* model_;
    QList<QPersistentModelIndex> rightCells_;   // by table row
};
