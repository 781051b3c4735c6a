// bench_cold_start_probe ACCOUNT PASSWORD [--prime | --rows] | --bare | --cpu-yardstick
// The program's own start-up, as a user starts it, against the server in VELMOR_SERVER: the
// login window is answered at once (its Enter), and the times from VELMOR_BENCH_LAUNCH_NS (the
// launcher's steady clock when it started this process) to the showing of the login window,
// to the Enter and to the first painting of the main window with its board are printed. The
// start-up's waits are in as a user meets them (the map updater of the program folder, the
// download window). With --bare it is the yardstick instead: a bare main window holding a
// table of 117 columns, to its first painting, in this program that links all the client
// links (bench_bare_window is the same window in a program of Qt Widgets alone).
// On an X display the time the main window's first frame is on screen, as X shows it, is
// printed too, and at that moment the toolbar's 주문 (the table, for the yardstick) is clicked
// through X: the time the click reaches it is printed. With --prime the start goes on until
// the board has saved its layout and the process ends then: what a program folder holds after
// a day's use. With --rows the start goes on past the main window's first painting until the
// board's grid paints with rows in it (the first search's orders), and that time is printed
// (with the rows, the resident memory then, the process's CPU from the Enter to them, the main
// thread's apart, and, on
// X, when X shows them). With --cpu-yardstick it prints the CPU of a fixed piece of work of the
// same kind (cpu_yardstick.h) and ends.
#include "app/program_entry.h"
#include "app/tfrm_main.h"
#include "core/settings/ini_file.h"
#include "core/ui/tfrm_login.h"
#include "bare_window.h"
#include "cpu_yardstick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>
#include <QTableWidget>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// A start that leaves its program folder as a day's use does: it goes on until the board has
// written its layout into the settings file, then a moment more, and ends there.
void leaveOnceStarted() {
    auto* poll = new QTimer(qApp);
    auto* waited = new QElapsedTimer;
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [waited] {
        const bool laidOut = g_IniFile && (g_IniFile->SectionExists(QStringLiteral("Accept_Title")) ||
                                           g_IniFile->SectionExists(QStringLiteral("Accept_TitleG")));
        if ((laidOut && waited->elapsed() > 2000) || waited->elapsed() > 30000)
            std::_Exit(0);
    });
    poll->start(100);
}

class StartWatch : public QObject {
public:
    enum class Until { Frame, Prime, Rows };
    StartWatch(QString account, QString password, Until until)
        : account_(std::move(account)), password_(std::move(password)), until_(until) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::Show && frm_login && widget == frm_login && !answered_) {
            answered_ = true;
            loginMs_ = msSinceLaunch();
            QTimer::singleShot(0, [this] {
                frm_login->ed_UserId->setText(account_);
                frm_login->cxEdt_Passwd->setText(password_);
                enterMs_ = msSinceLaunch();
                enterCpuMs_ = processCpuMs();
                enterMainCpuMs_ = threadCpuMs();
                frm_login->btnLoginTck77->click();
            });
        }
        if (event->type() != QEvent::Paint)
            return false;
        if (until_ == Until::Rows && mainMs_ >= 0 && paintsBoardRows(widget))
            reportRowsOnScreen(widget, static_cast<QAbstractItemView*>(widget->parentWidget())->model()->rowCount());
        if (frm_Main && widget->window() == frm_Main && mainMs_ < 0) {
            mainMs_ = msSinceLaunch();
            std::printf("login_shown_ms %.1f\nlogin_enter_ms %.1f\nlogin_enter_cpu_ms %.1f\nlogin_enter_main_cpu_ms %.1f\n",
                        loginMs_, enterMs_, enterCpuMs_, enterMainCpuMs_);
            std::fflush(stdout);
            if (until_ == Until::Prime) {
                QTimer::singleShot(0, [] { leaveOnceStarted(); });
                return false;
            }
            if (until_ == Until::Rows) {
                std::printf("main_painted_ms %.1f\n", mainMs_);
                std::fflush(stdout);
                return false;
            }
            // The figure is taken; the way out (the close sequence, the helpers' ends) is not
            // what is measured, and the main window may be painted inside a nested loop.
            reportFirstFrame(frm_Main, frm_Main->btnMainOrder);
        }
        return false;
    }

private:
    // The board's grid (its viewport) painting with orders in it.
    static bool paintsBoardRows(QWidget* widget) {
        auto* grid = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        return grid && grid->objectName() == QLatin1String("sg_counsel") && grid->viewport() == widget &&
               grid->model() && grid->model()->rowCount() > 0;
    }

    QString account_;
    QString password_;
    Until until_ = Until::Frame;
    bool answered_ = false;
    double loginMs_ = -1;
    double enterMs_ = -1;
    double enterCpuMs_ = -1;
    double enterMainCpuMs_ = -1;
    double mainMs_ = -1;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && qstrcmp(argv[1], "--bare") == 0)
        return runBareWindow(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--cpu-yardstick") == 0) {
        std::printf("yardstick_cpu_ms %.1f\n", cpuYardstickMs());
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_cold_start_probe ACCOUNT PASSWORD | --bare\n");
        return 2;
    }
    const QString account = QString::fromLocal8Bit(argv[1]);
    const QString password = QString::fromLocal8Bit(argv[2]);
    const StartWatch::Until until = argc > 3 && qstrcmp(argv[3], "--prime") == 0 ? StartWatch::Until::Prime
                                    : argc > 3 && qstrcmp(argv[3], "--rows") == 0  ? StartWatch::Until::Rows
                                                                                   : StartWatch::Until::Frame;
    StartWatch* watch = nullptr;
    const int code = RunProgram(argc, argv, [&] {
        watch = new StartWatch(account, password, until);
        qApp->installEventFilter(watch);
    });
    delete watch;
    return code;
}
