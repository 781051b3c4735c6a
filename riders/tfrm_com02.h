#pragma once
// Puts cash on a rider's account or takes it off, with the rider's cash movements.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_COM02;
}

class Tfrm_COM02 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_COM02(QWidget* owner = nullptr);
    ~Tfrm_COM02() override;

private:
    std::unique_ptr<Ui::Tfrm_COM02> ui;
};

extern QPointer<Tfrm_COM02> frm_COM02;
