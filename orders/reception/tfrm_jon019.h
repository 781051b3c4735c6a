#pragma once
// The store lookup of the order windows (가맹점조회).
#include "core/ui/feature_window.h"
#include "ui_tfrm_jon019.h"
#include <QDialog>
#include <QPointer>

class TfrmJON019 : public QDialog, public Ui::TfrmJON019, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmJON019(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();
};

extern QPointer<TfrmJON019> frmJON019;
