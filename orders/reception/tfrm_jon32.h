#pragma once
// The customer list lookup of the order windows.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_Jon32;
}

class Tfrm_Jon32 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Jon32(QWidget* owner = nullptr);
    ~Tfrm_Jon32() override;

private:
    std::unique_ptr<Ui::Tfrm_Jon32> ui;
};

extern QPointer<Tfrm_Jon32> frm_Jon32;
