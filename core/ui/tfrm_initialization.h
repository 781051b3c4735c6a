#pragma once
// The download window "초기화": runs the steps of the master-data download that its
// step text selects and shows which data it is downloading.
#include "core/master/master_download.h"

#include <QDialog>
#include <QString>

namespace Ui {
class Tfrm_Initialization;
}
class QFrame;
class QLabel;
class QProgressBar;
class QTimer;

class Tfrm_Initialization : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Initialization(QWidget* owner = nullptr);
    ~Tfrm_Initialization() override;

    // Runs the steps whose flag is "1" and closes the window when it is showing.
    void proc_InitSteps();
    // Puts the text into lb_setting and lets the window show it.
    void proc_StatusText(const QString& text);
    void tmr_ListTimer();

    QString StepFlags;
    QLabel* lb_setting;
    QProgressBar* Gauge1;
    QFrame* pnlTop;
    QFrame* pnlDetail;
    QTimer* tmr_List;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DownloadUi downloadUi();

    Ui::Tfrm_Initialization* ui;
};

// Shows the download window modally over owner with a step text; a full download
// starts by itself, any other text is run at once.
void RunInitialization(QWidget* owner, const QString& stepFlags);
