#pragma once
// The store editor with the store's master account.
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn04.h"
#include <QDialog>
#include <QPointer>

class Tfrm_CMPN04 : public QDialog, public Ui::Tfrm_CMPN04, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CMPN04(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<Tfrm_CMPN04> frm_CMPN04;
