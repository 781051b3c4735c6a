#pragma once
// The message box form: one instance, shown by ShowMessageBox through its presenter.
#include "ui_tfrm_box.h"
#include <QDialog>
#include <QTimer>

class TfrmBox : public QDialog, public Ui::TfrmBox {
    Q_OBJECT
public:
    explicit TfrmBox(QWidget* parent = nullptr);

    // Shows the box for one kind; waits unless the kind is "R".
    int present(const QString& message, const QString& kind);
    // One tick of tmrMsgBox: a notice closes itself once no goods are loading.
    void tmrMsgBoxTimer();

    QTimer* tmrMsgBox;
    QString BoxKind;
    int BoxResult = 0;

private:
    void layoutForKind();
    void btnOKClick();
    void btnCancleClick();
};

extern TfrmBox* frmBox;
// Creates the form if needed and routes ShowMessageBox to it.
void installBoxForm();
