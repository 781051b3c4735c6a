#pragma once
// The standard dialogs a screen opens to let the user choose (a colour, a file to read), behind
// a seam like the message box's: the program shows Qt's dialog, tests answer from a queue, so
// no test opens a dialog that nothing answers.
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The chosen colour, or nothing when the user cancelled.
std::optional<QColor> ChooseColor(const QColor& initial, QWidget* owner);
// The chosen file's path, or "" when the user cancelled. filter as Qt's ("엑셀 (*.xls)").
QString ChooseOpenFile(const QString& caption, const QString& folder, const QString& filter, QWidget* owner);

using ColorChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* owner)>;
using OpenFileChooser =
    std::function<QString(const QString& caption, const QString& folder, const QString& filter, QWidget* owner)>;
// Null puts Qt's own dialog back.
void setColorChooser(ColorChooser chooser);
void setOpenFileChooser(OpenFileChooser chooser);
