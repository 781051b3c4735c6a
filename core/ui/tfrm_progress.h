#pragma once
// The small start-up window that creates the remaining order windows and loads the region data.
#include <QDialog>

namespace Ui {
class Tfrm_progress;
}
class QLabel;
class QProgressBar;
class QTimer;

class Tfrm_progress : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRegionLoadMode = 10;

    explicit Tfrm_progress(QWidget* parent = nullptr);
    ~Tfrm_progress() override;

    void tmr_InitializationTimer();

    int Mode = 0;
    QLabel* lblDesc;
    QLabel* Label1;
    QProgressBar* Gauge2;
    QTimer* tmr_Initialization;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Ui::Tfrm_progress* ui;
};

// The board's region-data action: the window in mode 10, shown modally and freed.
void runRegionLoader(QWidget* owner);
