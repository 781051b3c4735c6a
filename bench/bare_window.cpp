#include "bare_window.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTableWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

double msSinceLaunch() {
    const qint64 launch = qEnvironmentVariable("VELMOR_BENCH_LAUNCH_NS").toLongLong();
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    return double(now - launch) / 1e6;
}

namespace {

// Prints the time of the window's first painting and ends the process.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            std::printf("main_painted_ms %.1f\n", msSinceLaunch());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }
};

} // namespace

int runBareWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstPaint watch;
    app.installEventFilter(&watch);
    QMainWindow window;
    auto* table = new QTableWidget(40, 117, &window);
    window.setCentralWidget(table);
    window.resize(1600, 1000);
    window.show();
    return app.exec();
}
