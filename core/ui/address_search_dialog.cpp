/*
 * Finds the address dialog or creates it, gives it the caller's key and shows it.
 */
#include "core/ui/address_search_dialog.h"

#include "core/session/hosts.h"
#include "core/ui/owned_dialog.h"
#include "core/ui/window_registry.h"

#include <QWidget>

QWidget* OpenAddressSearch(const QString& callerKey) {
    const QString className = QStringLiteral("Tfrm_CMP011");
    QWidget* dialog = featureWindow(className);
    if (!dialog)
        dialog = createFeatureWindow(className, dynamic_cast<QWidget*>(host<MainWindowHost>()));
    if (!dialog)
        return nullptr;
    // Set on each call, before showing, because a reused dialog would otherwise keep the key of
    // its previous opener.
    if (auto* search = dynamic_cast<AddressSearchDialog*>(dialog))
        search->setCallerKey(callerKey);
    ShowOwnedDialog(dialog);
    return dialog;
}
