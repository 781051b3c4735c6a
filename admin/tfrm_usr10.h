#pragma once
// The user editor.
#include "core/ui/feature_window.h"
#include "ui_tfrm_usr10.h"
#include <QDialog>
#include <QPointer>

class Tfrm_USR10 : public QDialog, public Ui::Tfrm_USR10, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_USR10(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
};

extern QPointer<Tfrm_USR10> frm_USR10;
