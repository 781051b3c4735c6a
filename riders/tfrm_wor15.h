#pragma once
// The members of one rider group: moves riders into and out of it.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_WOR15;
}

class Tfrm_WOR15 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR15(QWidget* owner = nullptr);
    ~Tfrm_WOR15() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_WOR15> ui;
};

extern QPointer<Tfrm_WOR15> frm_WOR15;
