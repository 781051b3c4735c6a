#pragma once
// The new-order notification window: lists the orders an alert concerns.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_PRT;
}

class Tfrm_PRT : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_PRT(QWidget* owner = nullptr);
    ~Tfrm_PRT() override;

private:
    std::unique_ptr<Ui::Tfrm_PRT> ui;
};

extern QPointer<Tfrm_PRT> frm_PRT;
