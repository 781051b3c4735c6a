#pragma once
// The caller-ID connection dialog: extension and caller-ID server.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmCID01;
}

class TfrmCID01 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCID01(QWidget* owner = nullptr);
    ~TfrmCID01() override;

private:
    std::unique_ptr<Ui::TfrmCID01> ui;
};

extern QPointer<TfrmCID01> frmCID01;
