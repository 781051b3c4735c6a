#pragma once
// The store sale screen: a basket of goods, the amounts of a sale and its payment.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmSel01;
}

class TfrmSel01 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSel01(QWidget* owner = nullptr);
    ~TfrmSel01() override;

private:
    std::unique_ptr<Ui::TfrmSel01> ui;
};

extern QPointer<TfrmSel01> frmSel01;
