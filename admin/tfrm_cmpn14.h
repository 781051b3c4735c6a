#pragma once
// The representative numbers of one branch (order, delivery and quick-service lines), opened
// from the branch editor.
#include "admin/branch_keyed_dialog.h"
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn14.h"

#include <QDialog>
#include <QPointer>

class Tfrm_CMPN14 : public QDialog, public Ui::Tfrm_CMPN14, public FeatureWindow, public BranchKeyedDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN14(QWidget* owner = nullptr);

    void setBranchKeys(const QString& brCode, const QString& hdCode, const QString& brName) override;

    void proc_TelListLoad();
    void proc_TelSave(int mode);
    void btnInsertClick(int tag);
    void cxViewBrTelCellClick(int row);

protected:
    void showEvent(QShowEvent* event) override;
};

extern QPointer<Tfrm_CMPN14> frm_CMPN14;
