// bench_cold_start_probe ACCOUNT PASSWORD | --bare
// The program's own start-up, as a user starts it, against the server in VELMOR_SERVER: the
// login window is answered at once, and the times from VELMOR_BENCH_LAUNCH_NS (the launcher's
// steady clock when it started this process) to the showing of the login window and the
// first painting of the main window are printed. The fixed waits of the start-up (the initialisation
// window's one-second timer, the map updater's polls) are cut short, so the figure is what
// the program itself costs. With --bare it is the yardstick instead: a bare main window
// holding a table of 117 columns, to its first painting, in this program that links all the
// client links (bench_bare_window is the same window in a program of Qt Widgets alone).
#include "app/program_entry.h"
#include "app/tfrm_main.h"
#include "core/master/map_updater.h"
#include "core/ui/tfrm_login.h"
#include "bare_window.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class StartWatch : public QObject {
public:
    StartWatch(QString account, QString password) : account_(std::move(account)), password_(std::move(password)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::Show && widget->inherits("Tfrm_Initialization")) {
            if (auto* timer = widget->findChild<QTimer*>(QStringLiteral("tmr_List")))
                timer->setInterval(0);
        }
        if (event->type() == QEvent::Show && frm_login && widget == frm_login && !answered_) {
            answered_ = true;
            loginMs_ = msSinceLaunch();
            QTimer::singleShot(0, [this] {
                frm_login->ed_UserId->setText(account_);
                frm_login->cxEdt_Passwd->setText(password_);
                frm_login->btnLoginTck77->click();
            });
        }
        if (event->type() != QEvent::Paint)
            return false;
        if (frm_Main && widget->window() == frm_Main && mainMs_ < 0) {
            mainMs_ = msSinceLaunch();
            std::printf("login_shown_ms %.1f\nmain_painted_ms %.1f\n", loginMs_, mainMs_);
            std::fflush(stdout);
            // The figure is taken; the way out (the close sequence, the helpers' ends) is not
            // what is measured, and the main window may be painted inside a nested loop.
            std::_Exit(0);
        }
        return false;
    }

private:
    QString account_;
    QString password_;
    bool answered_ = false;
    double loginMs_ = -1;
    double mainMs_ = -1;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && qstrcmp(argv[1], "--bare") == 0)
        return runBareWindow(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_cold_start_probe ACCOUNT PASSWORD | --bare\n");
        return 2;
    }
    const QString account = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    StartWatch* watch = nullptr;
    const int code = RunProgram(argc, argv, [&] {
        setUpdaterPollInterval(1);
        watch = new StartWatch(account, password);
        qApp->installEventFilter(watch);
    });
    delete watch;
    return code;
}
