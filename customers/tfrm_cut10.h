#pragma once
// The customer editor: customer number "0" registers a new customer, any other modifies that one.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_CUT10;
}
class QLineEdit;

class Tfrm_CUT10 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CUT10(QWidget* owner = nullptr);
    ~Tfrm_CUT10() override;

    void reloadAfterResync() override;

    // Reloads the store combos; the re-sync calls it on an open editor.
    void proc_StCombosReload();

    QLineEdit* edtCusGrpNo;
    QLineEdit* edtCusNo;

private:
    std::unique_ptr<Ui::Tfrm_CUT10> ui;
};

extern QPointer<Tfrm_CUT10> frm_CUT10;
