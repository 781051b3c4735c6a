#pragma once
// The download window "초기화": runs the steps of the master-data download that its
// step text selects and shows which data it is downloading.
#include "core/master/master_download.h"
#include "ui_tfrm_initialization.h"

#include <QDialog>
#include <QString>

class QTimer;

class Tfrm_Initialization : public QDialog, public Ui::Tfrm_Initialization {
    Q_OBJECT
public:
    explicit Tfrm_Initialization(QWidget* owner = nullptr);

    // Runs the steps whose flag is "1" and closes the window when it is showing.
    void proc_InitSteps();
    // Puts the text into lb_setting and lets the window show it.
    void proc_StatusText(const QString& text);
    void tmr_ListTimer();

    QString StepFlags;
    QTimer* tmr_List;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DownloadUi downloadUi();
};

// Shows the download window modally over owner with a step text; a full download
// starts by itself, any other text is run at once.
void RunInitialization(QWidget* owner, const QString& stepFlags);
