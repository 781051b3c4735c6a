#pragma once
// The SMS send dialog as the windows that open it fill it. The dialog belongs to
// customers/, which implements this; a caller opens it through the window registry
// ("Tfrm_SMS01") and fills it through this interface, never through its header.
#include <QString>
#include <QStringList>

class SmsSendDialog {
public:
    virtual ~SmsSendDialog() = default;
    // Which caller's rows it sends to ("WOR", "CUT", ...), the store flag ("1" or "0") and
    // the organisation code that go out with every request.
    virtual void setSendFields(const QString& mode, const QString& storeFlag, const QString& orgCode) = 0;
    // The receiver label and box, which checked-rows sending leaves hidden.
    virtual void setReceiverVisible(bool visible) = 0;
    // The message emptied, the sender number and the recipients' list replaced.
    virtual void prepareMessage(const QString& sender, const QStringList& recipients) = 0;
    // The one number that one-number sending ("JON03_CUST") sends to.
    virtual void setReceiver(const QString& number) = 0;
};

class QWidget;

// Shows the program's SMS dialog ("Tfrm_SMS01"), created with the owner when missing, for the
// checked rows of the list the mode names: the user's store flag and organisation code, the
// receiver row hidden. Null while the class has not been registered.
QWidget* OpenSmsForCheckedRows(const QString& mode, QWidget* owner);
