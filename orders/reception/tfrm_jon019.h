#pragma once
// The store lookup of the order windows (가맹점조회).
#include "core/ui/feature_window.h"
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmJON019;
}

class TfrmJON019 : public QDialog, public FeatureWindow {
    Q_OBJECT
public:
    explicit TfrmJON019(QWidget* owner = nullptr);
    ~TfrmJON019() override;

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();

private:
    std::unique_ptr<Ui::TfrmJON019> ui;
};

extern QPointer<TfrmJON019> frmJON019;
