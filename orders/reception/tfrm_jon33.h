#pragma once
// The errand menu of the branch chosen in the active order window.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class TfrmJON33;
}

class TfrmJON33 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmJON33(QWidget* owner = nullptr);
    ~TfrmJON33() override;

private:
    std::unique_ptr<Ui::TfrmJON33> ui;
};

extern QPointer<TfrmJON33> frmJON33;
