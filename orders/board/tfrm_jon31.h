#pragma once
// The start-arrival page of an order, opened from the board.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_JON31;
}

class Tfrm_JON31 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_JON31(QWidget* owner = nullptr);
    ~Tfrm_JON31() override;

private:
    std::unique_ptr<Ui::Tfrm_JON31> ui;
};

extern QPointer<Tfrm_JON31> frm_JON31;
