#include "tests/support/x_display.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

// Whether a window manager holds the display's manager selection (WM_S0), as one does once it
// manages the screen.
bool managed(const QByteArray& display) {
    xcb_connection_t* x = xcb_connect(display.constData(), nullptr);
    bool owned = false;
    if (!xcb_connection_has_error(x)) {
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, 5, "WM_S0"), nullptr);
        if (atom) {
            xcb_get_selection_owner_reply_t* owner =
                xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            std::free(owner);
            std::free(atom);
        }
    }
    xcb_disconnect(x);
    return owned;
}

} // namespace

XDisplay::XDisplay(Manager manager, QSize screen) {
    // A display whose manager does not take it in time is given up for a fresh one: on a busy
    // machine a start now and then hangs.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!startServer(screen))
            return;
        if (manager == Manager::None || startManager())
            return;
        qWarning("%s; trying a fresh display", qPrintable(errors_));
        stop(manager_);
        stop(server_);
        name_.clear();
    }
}

XDisplay::~XDisplay() {
    stop(manager_);
    stop(server_);
}

bool XDisplay::startServer(QSize screen) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        errors_ = QStringLiteral("Xvfb is not installed");
        return false;
    }
    // Xvfb picks a free display number and writes it on its standard output. What it reports
    // on its error output (the keymap compiler's warnings at every client's start) goes nowhere:
    // a pipe nobody reads would fill and stop the server in the middle of a write.
    server_.setStandardErrorFile(QProcess::nullDevice());
    // Without -noreset the server resets whenever its last client leaves, and drops the
    // connections that come in meanwhile: the wait below connects and leaves again while
    // openbox starts, and openbox, its connection closed, ends at once.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                         QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server_.waitForStarted(10000) || !server_.waitForReadyRead(20000)) {
        errors_ = QStringLiteral("Xvfb did not start");
        return false;
    }
    const QByteArray number = server_.readLine().trimmed();
    if (number.isEmpty()) {
        errors_ = QStringLiteral("Xvfb named no display");
        return false;
    }
    name_ = QLatin1Char(':') + QString::fromLatin1(number);
    return true;
}

bool XDisplay::startManager() {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (openbox.isEmpty()) {
        errors_ = QStringLiteral("openbox is not installed");
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), name_);
    manager_.setProcessEnvironment(env);
    manager_.setStandardOutputFile(QProcess::nullDevice());
    manager_.setStandardErrorFile(QProcess::nullDevice());
    manager_.start(openbox, {QStringLiteral("--sm-disable")});
    if (!manager_.waitForStarted(10000)) {
        errors_ = QStringLiteral("openbox did not start");
        return false;
    }
    // A start-up's wait on another program: it is ready once it manages the screen.
    const QDeadlineTimer deadline(8000);
    while (!managed(name_.toLatin1())) {
        if (deadline.hasExpired() || manager_.state() == QProcess::NotRunning) {
            errors_ = QStringLiteral("openbox did not take the display %1 (openbox %2, Xvfb %3)")
                          .arg(name_)
                          .arg(manager_.state() == QProcess::NotRunning ? QStringLiteral("ended") : QStringLiteral("running"))
                          .arg(server_.state() == QProcess::NotRunning ? QStringLiteral("ended") : QStringLiteral("running"));
            return false;
        }
        // Waiting on the process notices at once that it ended (openbox that fails at its start
        // ends with status 1 and no word), instead of at the deadline.
        manager_.waitForFinished(10);
    }
    return true;
}
