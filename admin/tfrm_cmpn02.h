#pragma once
// The branch editor with the branch's master account.
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn02.h"
#include <QDialog>
#include <QPointer>

class Tfrm_CMPN02 : public QDialog, public Ui::Tfrm_CMPN02, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CMPN02(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<Tfrm_CMPN02> frm_CMPN02;
