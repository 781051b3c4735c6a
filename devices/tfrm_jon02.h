#pragma once
// The caller-ID history: the call log and the unanswered calls.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_JON02;
}

class Tfrm_JON02 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_JON02(QWidget* owner = nullptr);
    ~Tfrm_JON02() override;

private:
    std::unique_ptr<Ui::Tfrm_JON02> ui;
};

extern QPointer<Tfrm_JON02> frm_JON02;
