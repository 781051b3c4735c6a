#pragma once
// The branch editor with the branch's master account.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_CMPN02;
}

class Tfrm_CMPN02 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CMPN02(QWidget* owner = nullptr);
    ~Tfrm_CMPN02() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();

private:
    std::unique_ptr<Ui::Tfrm_CMPN02> ui;
};

extern QPointer<Tfrm_CMPN02> frm_CMPN02;
