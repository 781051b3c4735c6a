#pragma once
// The progress notice shown while long work runs.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmProcessAlarm;
}

class TfrmProcessAlarm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProcessAlarm(QWidget* owner = nullptr);
    ~TfrmProcessAlarm() override;

private:
    std::unique_ptr<Ui::TfrmProcessAlarm> ui;
};

extern QPointer<TfrmProcessAlarm> frmProcessAlarm;
