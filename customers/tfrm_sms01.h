#pragma once
// The customer SMS dialog: callers fill message, sender and recipients, then show it.
#include "core/ui/sms_send_dialog.h"
#include "ui_tfrm_sms01.h"
#include <QDialog>
#include <QPointer>

class Tfrm_SMS01 : public QDialog, public Ui::Tfrm_SMS01, public SmsSendDialog {
    Q_OBJECT
public:
    explicit Tfrm_SMS01(QWidget* owner = nullptr);

    void setSendFields(const QString& mode, const QString& storeFlag, const QString& orgCode) override;
    void setReceiverVisible(bool visible) override;
    void prepareMessage(const QString& sender, const QStringList& recipients) override;

    QString SendMode;
    QString SendStoreFlag;
    QString SendOrgCode;
};

extern QPointer<Tfrm_SMS01> frm_SMS01;
