#pragma once
// The ways text comes into a field at the desk, each made as the user makes it: keys typed, an
// input method's commit, Ctrl+V, the 붙여넣기 of the field's own context menu, and a drop.
#include "tests/support/hangul_input_method.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

enum class TextWay { Typing, InputMethod, CtrlV, MenuPaste, Drop };

inline constexpr TextWay kEveryTextWay[] = {TextWay::Typing, TextWay::InputMethod, TextWay::CtrlV,
                                            TextWay::MenuPaste, TextWay::Drop};

inline const char* nameOf(TextWay way) {
    switch (way) {
    case TextWay::Typing:
        return "typing";
    case TextWay::InputMethod:
        return "input method";
    case TextWay::CtrlV:
        return "Ctrl+V";
    case TextWay::MenuPaste:
        return "context menu 붙여넣기";
    case TextWay::Drop:
        return "drag and drop";
    }
    return "";
}

namespace text_entry {

// Where the mouse meets the field: a memo's viewport, any other field itself.
inline QWidget* surface(QWidget* field) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
        return area->viewport();
    return field;
}

// One key event a character (a surrogate pair is one character), as a keyboard layout or a
// compose key delivers it.
inline void typeKeys(QWidget* field, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, width), Qt::NoModifier);
        i += width - 1;
    }
}

// The menu's 붙여넣기: a memo's menu names it, a line edit's shows its shortcut.
inline bool isPaste(const QAction* action) {
    const QString shortcut = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return action->objectName() == QLatin1String("edit-paste") || action->text().endsWith(shortcut);
}

// The field's own context menu, shown and holding the keyboard as when the user opens it (a
// spin box runs it modally), with its 붙여넣기 chosen.
inline void pasteFromMenu(QWidget* field) {
    bool pasted = false;
    QTimer::singleShot(0, [&pasted] {
        QCoreApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (isPaste(action) && action->isEnabled()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                pasted = true;
                break;
            }
        if (menu->isVisible())
            menu->close();
    });
    QWidget* target = surface(field);
    const QPoint at(4, 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pasted) << "the context menu offers 붙여넣기";
}

inline void drop(QWidget* field, const QString& text) {
    QWidget* target = surface(field);
    QMimeData data;
    data.setText(text);
    const QPointF at(target->width() - 2, target->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
}

// Hangul as the input method gives it while the user types: a commit for each syllable, each
// one a change of the field's text of its own.
inline void commitSyllables(QWidget* field, const QString& text) {
    for (const QChar c : text) {
        QInputMethodEvent typed;
        typed.setCommitString(QString(c));
        QApplication::sendEvent(field, &typed);
    }
}

// Hangul as ibus-hangul sends it while the user types it key by key: each syllable composed in
// the field (a preedit growing a jamo a key, a final consonant moving on into the next syllable)
// and committed when the next one starts; the last one is committed as the key after the text
// would commit it.
inline void composeSyllables(QWidget* field, const QString& text) {
    // What the program started before the first key (a window it shows taking the keys) is
    // over by the time a hand reaches the keyboard.
    QCoreApplication::processEvents();
    hangul_ime::Engine ime;
    ime.sendTo(field);
    ime.type(text);
    ime.finish();
}

// How Hangul comes into a field: a commit a syllable, composed key by key, or a key event a
// character (a keyboard layout that gives Hangul itself).
enum class HangulWay { Syllables, Composed, Keys };

inline void typeHangul(QWidget* field, const QString& text, HangulWay way) {
    switch (way) {
    case HangulWay::Syllables:
        commitSyllables(field, text);
        break;
    case HangulWay::Composed:
        composeSyllables(field, text);
        break;
    case HangulWay::Keys:
        typeKeys(field, text);
        break;
    }
}

} // namespace text_entry

// Puts the text into the field, which has the focus, the given way.
inline void enterText(QWidget* field, TextWay way, const QString& text) {
    switch (way) {
    case TextWay::Typing:
        text_entry::typeKeys(field, text);
        break;
    case TextWay::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
        break;
    }
    case TextWay::CtrlV:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case TextWay::MenuPaste:
        QApplication::clipboard()->setText(text);
        text_entry::pasteFromMenu(field);
        break;
    case TextWay::Drop:
        text_entry::drop(field, text);
        break;
    }
}
