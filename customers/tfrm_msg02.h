#pragma once
// Writes one message to a rider, a branch or a store.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_MSG02;
}

class Tfrm_MSG02 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_MSG02(QWidget* owner = nullptr);
    ~Tfrm_MSG02() override;

private:
    std::unique_ptr<Ui::Tfrm_MSG02> ui;
};

extern QPointer<Tfrm_MSG02> frm_MSG02;
