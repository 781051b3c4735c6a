#pragma once
// The single movements behind the daily cash balances of the settlement window.
#include "core/ui/feature_window.h"
#include "ui_tfrm_sel20.h"
#include <QDialog>
#include <QPointer>

class TfrmSEL20 : public QDialog, public Ui::TfrmSEL20, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSEL20(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();
};

extern QPointer<TfrmSEL20> frmSEL20;
