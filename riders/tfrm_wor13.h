#pragma once
// The automatic cash-deduction groups of a branch.
#include "core/ui/feature_window.h"
#include "ui_tfrm_wor13.h"
#include <QDialog>
#include <QPointer>

class Tfrm_WOR13 : public QDialog, public Ui::Tfrm_WOR13, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR13(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();
};

extern QPointer<Tfrm_WOR13> frm_WOR13;
