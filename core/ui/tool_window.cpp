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
    // Left and top are the window's outer corner, as move() and pos() take it, and the size is
    // the client area's: every window that keeps a place reads and writes it the same way, so a
    // framed window opens where it was left and never creeps by its frame.
    const QPoint at = window_->pos();
    const QSize size = window_->size();
    window_->move(read(place_.left, at.x()), read(place_.top, at.y()));
    const int width = read(place_.width, size.width());
    const int height = read(place_.height, size.height());
    if (width > 0 && height > 0)
        window_->resize(width, height);
}

void ToolWindowFrame::savePlace() const {
    if (place_.section.isEmpty() || !g_IniFile)
        return;
    const auto write = [this](const QString& key, int value) {
        if (!key.isEmpty())
            g_IniFile->WriteString(place_.section, key, QString::number(value));
    };
    write(place_.left, window_->x());
    write(place_.top, window_->y());
    write(place_.width, window_->width());
    write(place_.height, window_->height());
}

void ShowBeside(QWidget* window) {
    if (!window)
        return;
    const bool before = window->testAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, before);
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
