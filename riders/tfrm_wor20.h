#pragma once
// The ratings a rider received during the last month, of every assessor kind. Created by the
// rider window on first use, owned by it, and reused.
#include "ui_tfrm_wor20.h"

#include <QDialog>
#include <QPointer>

class ListGrid;

class TfrmWOR20 : public QDialog, public Ui::TfrmWOR20 {
    Q_OBJECT
public:
    explicit TfrmWOR20(QWidget* owner);

    void FormCreate();
    void proc_WorkerAssessListLoad();
    void btnCloseClick();

    ListGrid* assessGrid() const { return grid_; }

    QString WorkerCode;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ListGrid* grid_ = nullptr;
};
