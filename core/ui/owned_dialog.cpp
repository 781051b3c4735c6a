/*
 * Finds or creates the opener's dialog, has the caller fill it, then centres and shows it.
 */
#include "core/ui/owned_dialog.h"

#include "core/ui/window_registry.h"

#include <QWidget>

void ShowOwnedDialog(QWidget* dialog) {
    // Changing a window flag hides a visible widget in Qt, so show() has to come after this.
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (QWidget* owner = dialog->parentWidget()) {
        // window() is the top-level window, so a nested owner still centres on its whole frame.
        const QRect frame = owner->window()->frameGeometry();
        dialog->move(frame.center() - dialog->rect().center());
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

QWidget* OpenOwnedDialog(const QString& className, QWidget* owner, const std::function<void(QWidget*)>& fill) {
    QWidget* dialog = featureWindow(className);
    if (dialog && dialog->parentWidget() != owner)
        dialog = nullptr;   // another opener's dialog; this one gets its own
    if (!dialog)
        dialog = createFeatureWindow(className, owner);
    if (!dialog)
        return nullptr;
    if (fill)
        fill(dialog);
    ShowOwnedDialog(dialog);
    return dialog;
}
