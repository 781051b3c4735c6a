#pragma once
// Where a window stands as the window manager framed it, for a failure's message.
#include <QWidget>
#include <string>

inline std::string placeText(const QWidget* window) {
    const QRect f = window->frameGeometry(), g = window->geometry();
    return QStringLiteral("frame %1,%2 %3x%4, inside %5,%6 %7x%8, visible %9, active %10")
        .arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height())
        .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
        .arg(window->isVisible())
        .arg(window->isActiveWindow())
        .toStdString();
}
