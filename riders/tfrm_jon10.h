#pragma once
// Cash transfer between the parties of an order.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_JON10;
}

class Tfrm_JON10 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_JON10(QWidget* owner = nullptr);
    ~Tfrm_JON10() override;

private:
    std::unique_ptr<Ui::Tfrm_JON10> ui;
};

extern QPointer<Tfrm_JON10> frm_JON10;
