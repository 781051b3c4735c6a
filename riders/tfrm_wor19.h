#pragma once
// The rating of the rider of one order.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmWOR19;
}

class TfrmWOR19 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWOR19(QWidget* owner = nullptr);
    ~TfrmWOR19() override;

private:
    std::unique_ptr<Ui::TfrmWOR19> ui;
};

extern QPointer<TfrmWOR19> frmWOR19;
