#include "core/ui/tool_window.h"

#include "core/settings/ini_file.h"
#include "core/ui/window_place.h"

#include <QEvent>

ToolWindowFrame::ToolWindowFrame(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

Qt::WindowFlags ToolWindowFrame::flags(Qt::WindowFlags kind) {
    // The form's height is its client area already: without a caption bar nothing is given back.
    return kind | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}

void ToolWindowFrame::dragBy(QWidget* titleLabel) {
    // A window the user may move gets the desktop's frame too: a window manager does not always
    // let a window without one be moved by a label of its own.
    if (window_->windowFlags() & Qt::FramelessWindowHint) {
        const bool shown = window_->isVisible();
        window_->setWindowFlag(Qt::FramelessWindowHint, false);
        if (shown)
            window_->show();
    }
    installWindowDrag(titleLabel, window_);
}

void ToolWindowFrame::keepPlace(ToolWindowPlace place) {
    place_ = std::move(place);
    restorePlace();
}

void ToolWindowFrame::restorePlace() {
    if (place_.section.isEmpty() || !g_IniFile)
        return;
    const auto read = [this](const QString& key, int fallback) {
        if (key.isEmpty())
            return fallback;
        bool ok = false;
        const int value = g_IniFile->ReadString(place_.section, key, QString()).toInt(&ok);
        return ok ? value : fallback;
    };
    // The place is the client area's, as setGeometry() takes it: the same whether the desktop
    // has framed the window yet or not, so a framed window does not creep by its caption bar.
    const QRect now = window_->geometry();
    const int width = read(place_.width, now.width());
    const int height = read(place_.height, now.height());
    if (width > 0 && height > 0)
        window_->setGeometry(read(place_.left, now.x()), read(place_.top, now.y()), width, height);
    else
        window_->move(read(place_.left, now.x()), read(place_.top, now.y()));
}

void ToolWindowFrame::savePlace() const {
    if (place_.section.isEmpty() || !g_IniFile)
        return;
    const auto write = [this](const QString& key, int value) {
        if (!key.isEmpty())
            g_IniFile->WriteString(place_.section, key, QString::number(value));
    };
    const QRect g = window_->geometry();
    write(place_.left, g.x());
    write(place_.top, g.y());
    write(place_.width, g.width());
    write(place_.height, g.height());
}

bool ToolWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show)
            window_->raise();   // on top of the other stay-on-top windows again
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            savePlace();
    }
    return QObject::eventFilter(watched, event);
}
