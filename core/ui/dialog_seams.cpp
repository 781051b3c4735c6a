/*
 * Sends each request to the installed chooser if there is one, otherwise to Qt's own dialog.
 */
#include "core/ui/dialog_seams.h"

#include <QColorDialog>
#include <QFileDialog>

namespace {
// Both start empty, so Qt's dialogs are used until a setter is called.
ColorChooser g_colorChooser;
OpenFileChooser g_openFileChooser;
} // namespace

std::optional<QColor> ChooseColor(const QColor& initial, QWidget* owner) {
    if (g_colorChooser)
        return g_colorChooser(initial, owner);
    const QColor chosen = QColorDialog::getColor(initial, owner);
    // QColorDialog reports a cancel as an invalid colour, which becomes nullopt here.
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

QString ChooseOpenFile(const QString& caption, const QString& folder, const QString& filter, QWidget* owner) {
    if (g_openFileChooser)
        return g_openFileChooser(caption, folder, filter, owner);
    return QFileDialog::getOpenFileName(owner, caption, folder, filter);
}

void setColorChooser(ColorChooser chooser) { g_colorChooser = std::move(chooser); }
void setOpenFileChooser(OpenFileChooser chooser) { g_openFileChooser = std::move(chooser); }
