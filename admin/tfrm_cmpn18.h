#pragma once
// Copies parts of one store's setup to other stores.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_CMPN18;
}

class Tfrm_CMPN18 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CMPN18(QWidget* owner = nullptr);
    ~Tfrm_CMPN18() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_CMPN18> ui;
};

extern QPointer<Tfrm_CMPN18> frm_CMPN18;
