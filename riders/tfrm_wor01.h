#pragma once
// The rider record dialog: registers a rider or changes one.
#include "core/ui/feature_window.h"
#include "ui_tfrm_wor01.h"
#include <QDialog>
#include <QPointer>

class Tfrm_WOR01 : public QDialog, public Ui::Tfrm_WOR01, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR01(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<Tfrm_WOR01> frm_WOR01;
