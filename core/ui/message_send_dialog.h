#pragma once
// The message dialog as the windows that open it fill it. The dialog belongs to
// customers/, which implements this; a caller opens it through the window registry
// ("Tfrm_MSG02") and fills it through this interface, never through its header.
#include <QString>

// A message about one order: to its rider (mode "1") or to one branch or store of it ("2" to
// "4"), with the dialog's fields as the order board fills them.
struct OrderMessageTarget {
    QString mode, orderNo, riderCode, orderSeq, orderSerial, targetKind, hdCode, brCode, stCode, senderCode;
};

class MessageSendDialog {
public:
    virtual ~MessageSendDialog() = default;
    // Clears the title, the content and every field a caller sets.
    virtual void proc_MessageReset() = 0;
    // What "확인" sends to: the mode ("5" checked branches, "6" checked stores, ...) and the
    // kind of target ("2" branch, "3" store).
    virtual void setMessageMode(const QString& mode, const QString& targetKind) = 0;
    virtual void setOrderTarget(const OrderMessageTarget& target) = 0;
};
