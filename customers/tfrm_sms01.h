#pragma once
// The customer SMS dialog: callers fill message, sender and recipients, then show it.
#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class Tfrm_SMS01;
}
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

class Tfrm_SMS01 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SMS01(QWidget* owner = nullptr);
    ~Tfrm_SMS01() override;

    QPlainTextEdit* mm_message;
    QLineEdit* ed_send;
    QListWidget* ls_sms;

private:
    std::unique_ptr<Ui::Tfrm_SMS01> ui;
};

extern QPointer<Tfrm_SMS01> frm_SMS01;
