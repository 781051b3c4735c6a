#pragma once
// The small start-up window that creates the remaining order windows and loads the region data.
#include "ui_tfrm_progress.h"
#include <QDialog>

class QTimer;

class Tfrm_progress : public QDialog, public Ui::Tfrm_progress {
    Q_OBJECT
public:
    static constexpr int kRegionLoadMode = 10;

    explicit Tfrm_progress(QWidget* parent = nullptr);

    void tmr_InitializationTimer();

    int Mode = 0;
    QTimer* tmr_Initialization;

protected:
    void showEvent(QShowEvent* event) override;
};

// The board's region-data action: the window in mode 10, shown modally and freed.
void runRegionLoader(QWidget* owner);
