#pragma once
// The order window in which one order is taken while the caller is on the telephone.
// Fifteen live for the whole run in the board's slots; so far the window shows the
// caption of its slot and nothing else.
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmJON01;
}
class QLabel;

class TfrmJON01 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmJON01(QWidget* owner = nullptr);
    ~TfrmJON01() override;

    QLabel* lbSlotCaption;

private:
    std::unique_ptr<Ui::TfrmJON01> ui;
};
