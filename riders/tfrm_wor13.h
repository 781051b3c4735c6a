#pragma once
// The automatic cash-deduction groups of a branch.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_WOR13;
}

class Tfrm_WOR13 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR13(QWidget* owner = nullptr);
    ~Tfrm_WOR13() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_WOR13> ui;
};

extern QPointer<Tfrm_WOR13> frm_WOR13;
