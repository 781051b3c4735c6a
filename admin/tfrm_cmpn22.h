#pragma once
// A branch's errand kinds with the service charge of each (심부름봉사료설정): the charge of
// one kind is changed in place. Its exchanges gather their failures into one message shown at
// the end: the list through the list kit's gathering mode.
#include "admin/branch_keyed_dialog.h"
#include "core/grid/list_grid_model.h"
#include "ui_tfrm_cmpn22.h"

#include <QDialog>
#include <QPointer>

class ListFormPane;

class TfrmCMPN22 : public QDialog, public Ui::TfrmCMPN22, public BranchKeyedDialog {
    Q_OBJECT
public:
    explicit TfrmCMPN22(QWidget* owner = nullptr);

    void setBranchKeys(const QString& brCode, const QString& hdCode, const QString& brName) override;
    void loadList() override { proc_ServiceChargeListLoad(); }

    void proc_ServiceChargeListLoad();
    void ButtonModifyClick();
    void cxGridBrServiceCellClick(const QModelIndex& index);
    // Empties every field and the grid, so the next opener starts from a clean dialog.
    void FormClose();

    ListGridModel* model() const;

    // The close box, "닫기" and Esc all end here.
    void reject() override;

private:
    ListFormPane* list_ = nullptr;
};

extern QPointer<TfrmCMPN22> frmCMPN22;
