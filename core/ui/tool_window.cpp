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

void ToolWindowFrame::dragBy(QWidget* titleLabel) { installWindowDrag(titleLabel, window_); }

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
    const QRect now = window_->geometry();
    window_->move(read(place_.left, now.x()), read(place_.top, now.y()));
    const int width = read(place_.width, now.width());
    const int height = read(place_.height, now.height());
    if (width > 0 && height > 0)
        window_->resize(width, height);
}

void ToolWindowFrame::savePlace() const {
    if (place_.section.isEmpty() || !g_IniFile)
        return;
    const QRect g = window_->geometry();
    const auto write = [this](const QString& key, int value) {
        if (!key.isEmpty())
            g_IniFile->WriteString(place_.section, key, QString::number(value));
    };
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
