#pragma once
// An X display of a test's or a benchmark's own: an Xvfb on a free display number, with
// openbox managing its windows when asked for, as a desk's screen has a window manager. The
// offscreen platform has none, so what a window manager does to windows (frames, stacking,
// placement) is seen only here. Everything is stopped again when the object goes.
#include <QProcess>
#include <QSize>
#include <QString>

class XDisplay {
public:
    enum class Manager { None, Openbox };
    explicit XDisplay(Manager manager, QSize screen = QSize(1366, 768));
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // ":N" once the display is up (and its window manager manages it), else empty.
    const QString& name() const { return name_; }
    const QString& errors() const { return errors_; }

private:
    bool startServer(QSize screen);
    bool startManager();

    QProcess server_;
    QProcess manager_;
    QString name_;
    QString errors_;
};
