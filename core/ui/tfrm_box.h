#pragma once
// The message box form: one instance, shown by ShowMessageBox through its presenter.
#include <QDialog>
#include <QTimer>

namespace Ui {
class TfrmBox;
}
class QLabel;
class QPushButton;

class TfrmBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBox(QWidget* parent = nullptr);
    ~TfrmBox() override;

    // Shows the box for one kind; waits unless the kind is "R".
    int present(const QString& message, const QString& kind);
    // One tick of tmrMsgBox: a notice closes itself once no goods are loading.
    void tmrMsgBoxTimer();

    QLabel* lbMessage;
    QPushButton* btnOK;
    QPushButton* btnCancle;
    QTimer* tmrMsgBox;
    QString BoxKind;
    int BoxResult = 0;

private:
    void layoutForKind();
    void btnOKClick();
    void btnCancleClick();

    Ui::TfrmBox* ui;
};

extern TfrmBox* frmBox;
// Creates the form if needed and routes ShowMessageBox to it.
void installBoxForm();
