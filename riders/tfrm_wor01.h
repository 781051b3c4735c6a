#pragma once
// The rider record dialog: registers a rider or changes one.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_WOR01;
}

class Tfrm_WOR01 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR01(QWidget* owner = nullptr);
    ~Tfrm_WOR01() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_WOR01> ui;
};

extern QPointer<Tfrm_WOR01> frm_WOR01;
