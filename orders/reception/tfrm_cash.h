#pragma once
// The cash-receipt dialog of the order windows.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmCash;
}

class TfrmCash : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCash(QWidget* owner = nullptr);
    ~TfrmCash() override;

private:
    std::unique_ptr<Ui::TfrmCash> ui;
};

extern QPointer<TfrmCash> frmCash;
