#pragma once
// The customer popup of an order window: a small stay-on-top window beside the order
// form, one per slot; its Tag is the slot and its caption that of its window while the
// slot is open.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmJON011;
}
class QPushButton;

class TfrmJON011 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmJON011(QWidget* owner = nullptr);
    ~TfrmJON011() override;

    // "닫기": hides the popup; while its slot's tab is open the popup keeps its caption so
    // the tab can bring it back.
    void btnCloseClick();

    QPushButton* btnClose;

private:
    std::unique_ptr<Ui::TfrmJON011> ui;
};
