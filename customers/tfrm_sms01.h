#pragma once
// The SMS send dialog, the one writer of SMS requests: to the one number of an order
// ("JON03_CUST") or to the checked rows of a caller's list ("CUT", "CMP_BR", "CMP_ST",
// "WOR"), with nine templates kept in "SMS.Ini" and a palette of symbols.
#include "core/ui/sms_send_dialog.h"
#include "customers/sms_rules.h"
#include "ui_tfrm_sms01.h"
#include <QDialog>
#include <QPointer>

struct CheckedRowsSource;
class SmsPalette;
class SmsTemplateStore;

class Tfrm_SMS01 : public QDialog, public Ui::Tfrm_SMS01, public SmsSendDialog {
    Q_OBJECT
public:
    explicit Tfrm_SMS01(QWidget* owner = nullptr);

    void setSendFields(const QString& mode, const QString& storeFlag, const QString& orgCode) override;
    void setReceiverVisible(bool visible) override;
    void prepareMessage(const QString& sender, const QStringList& recipients) override;
    void setReceiver(const QString& number) override;

    // "전송", and Enter answered with OK in the sender box.
    void btn_sendClick();
    bool proc_SendOne();
    bool proc_SendChecked(const CheckedRowsSource& source);
    void proc_SendReset();
    void btn_closeClick();
    void btn_saveClick();

    // The template boxes and their "선택하기" buttons, paired in key order.
    QList<QPlainTextEdit*> templateBoxes() const;
    QList<QPushButton*> templateButtons() const;

    QString SendMode;
    QString SendStoreFlag;
    QString SendOrgCode;
    SmsPalette* pnl_special = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateByteCount();
    sms::Reservation reservation() const;
    // The message as the memo holds it, its line breaks as CR LF.
    QString messageText() const;
    SmsTemplateStore templateStore() const;
    void loadTemplates();
};

extern QPointer<Tfrm_SMS01> frm_SMS01;
