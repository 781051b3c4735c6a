#pragma once
// The notice composer of the bulk reception changes: the prepared title and content, which
// the user may edit, and the reason the change is made for.
#include "ui_tfrm_msg03.h"
#include <QDialog>

class TfrmMSG03 : public QDialog, public Ui::TfrmMSG03 {
    Q_OBJECT
public:
    explicit TfrmMSG03(QWidget* owner);

    // Shows the composer modal with the title and content; true when it was confirmed.
    bool compose(const QString& title, const QString& content);
    QString title() const { return EditTitle->text(); }
    // The content with its line breaks as CR LF.
    QString content() const;
    // "사유 : " and the reason, set when the composer was confirmed.
    QString reasonText() const { return reasonText_; }

    void btnOKClick();

private:
    QString reason() const;

    QString reasonText_;
};
