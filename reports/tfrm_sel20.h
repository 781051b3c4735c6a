#pragma once
// The single movements behind the daily cash balances of the settlement window.
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmSEL20;
}

class TfrmSEL20 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmSEL20(QWidget* owner = nullptr);
    ~TfrmSEL20() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();

private:
    std::unique_ptr<Ui::TfrmSEL20> ui;
};

extern QPointer<TfrmSEL20> frmSEL20;
