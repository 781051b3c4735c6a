#pragma once
// The dialogs that list windows and editors open: created on first use with the opener as
// owner and kept, shown stay-on-top and centred on the owner at each opening, and hidden, not
// freed, by closing. Each opening sets the dialog's key fields and loads its list before it
// shows, through the fill the caller passes.
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

// Shows the dialog on top of everything, centred on its owner.
void ShowOwnedDialog(QWidget* dialog);

// The opener's dialog of a registered class: the one it owns already or a new one, filled and
// shown. Null, and nothing shown, while the class has not been registered.
QWidget* OpenOwnedDialog(const QString& className, QWidget* owner,
                         const std::function<void(QWidget* dialog)>& fill = {});

// The same for a dialog the opener's own folder holds: kept in the reference given.
template <class Dialog>
Dialog* OwnedDialog(QPointer<Dialog>& reference, QWidget* owner) {
    if (!reference)
        reference = new Dialog(owner);
    return reference.data();
}
