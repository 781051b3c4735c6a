#pragma once
// The service-fee commission groups of a branch.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_WOR12;
}

class Tfrm_WOR12 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR12(QWidget* owner = nullptr);
    ~Tfrm_WOR12() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_WOR12> ui;
};

extern QPointer<Tfrm_WOR12> frm_WOR12;
