#pragma once
// The user editor.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_USR10;
}

class Tfrm_USR10 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_USR10(QWidget* owner = nullptr);
    ~Tfrm_USR10() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_USR10> ui;
};

extern QPointer<Tfrm_USR10> frm_USR10;
