#pragma once
// An SMS dialog that the start-up creates once.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_SMS06;
}

class Tfrm_SMS06 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SMS06(QWidget* owner = nullptr);
    ~Tfrm_SMS06() override;

private:
    std::unique_ptr<Ui::Tfrm_SMS06> ui;
};

extern QPointer<Tfrm_SMS06> frm_SMS06;
