/*
 * Reuses or creates the SMS window, sets its fields from g_UserInfo and shows it with the receiver
 * hidden.
 */
#include "core/ui/sms_send_dialog.h"

#include "core/session/user_info.h"
#include "core/ui/window_registry.h"

#include <QWidget>

QWidget* OpenSmsForCheckedRows(const QString& mode, QWidget* owner) {
    const QString className = QStringLiteral("Tfrm_SMS01");
    QWidget* dialog = featureWindow(className);
    if (!dialog)
        dialog = createFeatureWindow(className, owner);
    // The cast of a null pointer is null, so one test covers a missing window and one of another
    // type.
    auto* sms = dynamic_cast<SmsSendDialog*>(dialog);
    if (!sms)
        return nullptr;
    const bool store = g_UserInfo.storeUser();
    sms->setSendFields(mode, store ? QStringLiteral("1") : QStringLiteral("0"),
                       store ? g_UserInfo.StCode : g_UserInfo.BrCode);
    sms->setReceiverVisible(false);
    dialog->show();
    return dialog;
}
