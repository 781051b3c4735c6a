#pragma once
// Clicks and keys as the desk makes them on an X display with a window manager (x_display.h):
// through the X server (xdotool), so they reach the window the window manager gave the keys
// to, not the one a test would name.
#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace x_keys {

// A click or key that never reaches the X server would leave the window as it was and the test
// would blame the window: a failed start of xdotool fails the test by name.
inline void xdotool(const QStringList& arguments) {
    const int exitCode = QProcess::execute(QStringLiteral("xdotool"), arguments);
    if (exitCode == -2)
        ADD_FAILURE() << "xdotool could not be started: is its package installed?";
    else if (exitCode != 0)
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString() << " ended with " << exitCode;
}

// A left click at the point of the widget (its centre when none is given), in its coordinates.
inline void click(const QWidget* widget, QPoint at = QPoint(-1, -1)) {
    const QPoint global = widget->mapToGlobal(at.x() < 0 ? widget->rect().center() : at);
    xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

// The window takes the keys as the desk gives it them: a click into one of its controls.
inline bool focusByClick(QWidget* window, QWidget* control) {
    click(control);
    return QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000);
}

// One key (an X key name: "Return", "Tab", "shift+Tab", "ctrl+F4", "Down"), pressed and
// released; the program has handled it when this returns.
inline void press(const char* key) {
    xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
    QTest::qWait(50);
    QCoreApplication::processEvents();
}

// Where the keys are, for a failure's message: the focused control, and its window unless it
// is the main window.
inline std::string keysAt() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "<none>";
    const QWidget* window = focus->window();
    return focus->objectName().toStdString() +
           (window->objectName() == QLatin1String("frm_Main") ? "" : " in " + window->objectName().toStdString());
}

// Digits and Latin letters typed key by key.
inline void typeKeys(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    QTest::qWait(50);
    QCoreApplication::processEvents();
}

} // namespace x_keys
