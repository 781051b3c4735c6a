#pragma once
// The busy dialog: shown modally, it runs one named step a moment after it appears and closes
// when the step is done, its gauge moved by the step. The window that shows it runs the step.
#include "ui_tfrm_process_alarm.h"
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

// The steps the busy dialog runs, by name.
inline const QString kStepGoodsList = QStringLiteral("SP_CSC_0327_GET_ST_GOODS_LIST");
inline const QString kStepStoreMenu = QStringLiteral("SP_CSC_0366_GET_ST_GOODS_SEQ");
inline const QString kStepPrintList = QStringLiteral("SP_CSC_0376_GET_ST_GOODS_PRINT");
inline const QString kStepNoPrintSave = QStringLiteral("SP_CSC_0377_PUT_ST_GOODS_PRINT");
// What it says while a goods list loads.
inline const QString kBusyGoodsSearching = QStringLiteral("상품 검색중...");

class TfrmProcessAlarm : public QDialog, public Ui::TfrmProcessAlarm {
    Q_OBJECT
public:
    explicit TfrmProcessAlarm(QWidget* owner = nullptr);

    // The step to run and what it runs on, set by the caller before showing the dialog.
    QString stepName;
    QString stepValue;
    // Runs a step by its name and value; unset, no step runs.
    std::function<void(const QString& name, const QString& value)> runStep;

    // Sets the message and lets the dialog paint, taking no user input meanwhile.
    void proc_SetMessage(const QString& text);
    // The gauge from 0 to the maximum; the step moves it.
    void proc_GaugeStart(int maximum);
    void proc_GaugeAdvance(int by);
    // Hands the step to runStep.
    void proc_RunStep();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void stepTimerFired();

    QTimer tmrStep_;
};

extern QPointer<TfrmProcessAlarm> frmProcessAlarm;
