#pragma once
// The store editor with the store's master account.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_CMPN04;
}

class Tfrm_CMPN04 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CMPN04(QWidget* owner = nullptr);
    ~Tfrm_CMPN04() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_CMPN04> ui;
};

extern QPointer<Tfrm_CMPN04> frm_CMPN04;
