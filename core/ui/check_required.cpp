/*
 * Reads the text of whichever kind of input control it is given and, when only blanks are left
 * after trimming, tells the user and returns false.
 */
#include "core/ui/check_required.h"

#include "core/session/message_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

namespace {

// The text of a control that holds one; nothing for other controls.
std::optional<QString> editText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return rich->toPlainText();
    return std::nullopt;
}

} // namespace

bool CheckRequired(QWidget* control, const QString& label, const QString& /*category*/) {
    const std::optional<QString> text = editText(control);
    // No text at all differs from empty text: a control of another kind, or a null one, passes,
    // while a field holding only spaces fails.
    if (!text || !text->trimmed().isEmpty())
        return true;
    ShowMessageBox(label + QStringLiteral(" 는(은)") + QStringLiteral("필수 입력항목입니다"),
                   kBoxInfo);
    return false;
}
