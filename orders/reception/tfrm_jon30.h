#pragma once
// The deliverable-neighbourhood and goods-menu window beside the order board.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_JON30;
}

class Tfrm_JON30 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_JON30(QWidget* owner = nullptr);
    ~Tfrm_JON30() override;

private:
    std::unique_ptr<Ui::Tfrm_JON30> ui;
};

extern QPointer<Tfrm_JON30> frm_JON30;
