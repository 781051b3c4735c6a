#pragma once
// The riders' map view, opened from the rider board.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_WOR16;
}

class Tfrm_WOR16 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_WOR16(QWidget* owner = nullptr);
    ~Tfrm_WOR16() override;

private:
    std::unique_ptr<Ui::Tfrm_WOR16> ui;
};

extern QPointer<Tfrm_WOR16> frm_WOR16;
