#pragma once
// The members of one rider group: moves riders into and out of it.
#include "core/ui/feature_window.h"
#include "ui_tfrm_wor15.h"
#include <QDialog>
#include <QPointer>

class Tfrm_WOR15 : public QDialog, public Ui::Tfrm_WOR15, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR15(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();
};

extern QPointer<Tfrm_WOR15> frm_WOR15;
