#pragma once
// One rider at a glance: record, cash, settings, today's work and orders.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_WOR17;
}

class Tfrm_WOR17 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_WOR17(QWidget* owner = nullptr);
    ~Tfrm_WOR17() override;

private:
    std::unique_ptr<Ui::Tfrm_WOR17> ui;
};

extern QPointer<Tfrm_WOR17> frm_WOR17;
