#include "bare_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QFile>
#include <QMainWindow>
#include <QTableWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <time.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

double msSinceLaunch() {
    const qint64 launch = qEnvironmentVariable("VELMOR_BENCH_LAUNCH_NS").toLongLong();
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    return double(now - launch) / 1e6;
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether X holds an area of the window drawn: eight rows across its height not all of one
// colour, as a window X has mapped but nothing has been drawn into yet is (and as an empty
// grid's viewport is). Asking is a round trip, so X has
// handled every drawing request sent before it.
bool xShowsDrawn(xcb_connection_t* x, xcb_window_t window, const QRect& area) {
    bool drawn = false;
    uint8_t first[4] = {};
    bool haveFirst = false;
    for (int row = 1; row <= 8 && !drawn; ++row) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            x,
            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window), qint16(area.x()),
                          qint16(area.y() + area.height() * row / 9), quint16(area.width()), 1, ~0u),
            nullptr);
        if (!reply)
            return false;
        const uint8_t* data = xcb_get_image_data(reply);
        const int length = xcb_get_image_data_length(reply);
        for (int i = 0; i + 4 <= length && !drawn; i += 4) {
            if (!haveFirst) {
                std::memcpy(first, data + i, 4);
                haveFirst = true;
            }
            drawn = std::memcmp(first, data + i, 4) != 0;
        }
        std::free(reply);
    }
    return drawn;
}

// Prints the time of the window's first painting (and its first frame on screen) and ends the
// process.
class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            QWidget* window = static_cast<QWidget*>(watched)->window();
            auto* table = window->findChild<QTableWidget*>();
            reportFirstFrame(window, table ? table->viewport() : nullptr);
        }
        return false;
    }
};

} // namespace

namespace {

// The part of the window's size that lies on the screen (X reads no pixels of a window from
// beyond the screen's edge): a window larger than the screen, or moved by a window manager.
QSize visibleSize(xcb_connection_t* x, xcb_window_t window, QSize size) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    xcb_translate_coordinates_reply_t* onRoot =
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, window, screen->root, 0, 0), nullptr);
    if (!onRoot)
        return {};
    const QSize visible(qMin(size.width(), screen->width_in_pixels - qMax(0, int(onRoot->dst_x))),
                        qMin(size.height(), screen->height_in_pixels - qMax(0, int(onRoot->dst_y))));
    std::free(onRoot);
    return visible;
}

// Ends the process when the click reaches its target, the time printed.
class ClickAnswer : public QObject {
public:
    explicit ClickAnswer(QWidget* target) : target_(target) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            (watched == target_ || (watched->isWidgetType() && target_->isAncestorOf(static_cast<QWidget*>(watched))))) {
            std::printf("first_click_answered_ms %.1f\n", msSinceLaunch());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    QWidget* target_;
};

// A press and a release of the first button at a point of the window, as X's test extension
// feeds them in: the server and the window manager see a real click.
void clickThroughX(xcb_connection_t* x, xcb_window_t window, QPoint at) {
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    xcb_translate_coordinates_reply_t* onRoot = xcb_translate_coordinates_reply(
        x, xcb_translate_coordinates(x, window, root, qint16(at.x()), qint16(at.y())), nullptr);
    if (!onRoot)
        return;
    xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, onRoot->dst_x, onRoot->dst_y, 0);
    xcb_test_fake_input(x, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(onRoot);
    xcb_flush(x);
}

} // namespace

namespace {

// On a connection of its own (the calling thread's), waits until X shows the area of the
// window drawn (an empty area: all of the window that lies on the screen); ends the process
// when X cannot tell or the window is gone.
xcb_connection_t* waitUntilXShows(xcb_window_t id, const QRect& area) {
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(own))
        std::_Exit(3);
    for (;;) {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(own, xcb_get_geometry(own, id), nullptr);
        if (!geometry)
            std::_Exit(3); // the window is gone
        const QRect visible(QPoint(0, 0), visibleSize(own, id, QSize(geometry->width, geometry->height)));
        std::free(geometry);
        const QRect watched = area.isEmpty() ? visible : area.intersected(visible);
        if (!watched.isEmpty() && xShowsDrawn(own, id, watched))
            return own;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

void reportFirstFrame(QWidget* window, QWidget* clickTarget) {
    std::printf("main_painted_ms %.1f\n", msSinceLaunch());
    std::fflush(stdout);
    if (!xConnection())
        std::_Exit(0);
    // The point to click, in the window: the toolbar keeps its place however the window
    // manager sizes the window.
    const bool click = clickTarget != nullptr;
    const QPoint at = click ? clickTarget->mapTo(window, clickTarget->rect().center()) : QPoint();
    if (click)
        qApp->installEventFilter(new ClickAnswer(clickTarget));
    // Watched from a thread with a connection of its own: the figure is when X shows the frame,
    // whatever the program's event loop is busy with meanwhile (a poll from that loop would
    // wait for it and take the frame as late as the loop's next turn).
    const xcb_window_t id = xcb_window_t(window->winId());
    std::thread([id, click, at] {
        xcb_connection_t* own = waitUntilXShows(id, QRect());
        std::printf("main_on_screen_ms %.1f\n", msSinceLaunch());
        std::fflush(stdout);
        if (!click)
            std::_Exit(0);
        clickThroughX(own, id, at);
        // The program ends when the click reaches it; one that never answers ends here.
        std::this_thread::sleep_for(std::chrono::seconds(20));
        std::_Exit(0);
    }).detach();
}

namespace {

// The process's resident memory in KB, from the kernel's account of it.
long residentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

void reportRowsOnScreen(QWidget* viewport, int rows) {
    const double cpu = processCpuMs();
    const double mainCpu = threadCpuMs();
    std::printf("rows_painted_ms %.1f\nrows_shown %d\nrows_rss_kb %ld\nrows_cpu_ms %.1f\nrows_main_cpu_ms %.1f\n",
                msSinceLaunch(), rows, residentKb(), cpu, mainCpu);
    std::fflush(stdout);
    xcb_connection_t* x = xConnection();
    if (!x)
        std::_Exit(0);
    // The viewport's top rows, in the window X knows: the grid is drawn into its window.
    QWidget* window = viewport->window();
    const QRect area(viewport->mapTo(window, QPoint(0, 0)), QSize(viewport->width(), qMin(viewport->height(), 200)));
    const xcb_window_t id = xcb_window_t(window->winId());
    // Watched from a thread with a connection of its own, as the first frame is.
    std::thread([id, area] {
        waitUntilXShows(id, area);
        std::printf("rows_on_screen_ms %.1f\n", msSinceLaunch());
        std::fflush(stdout);
        std::_Exit(0);
    }).detach();
}

int runBareWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstPaint watch;
    // With --idle the window is left alone and the process runs on: the yardstick of an idle
    // desk's CPU.
    if (!app.arguments().contains(QStringLiteral("--idle")))
        app.installEventFilter(&watch);
    QMainWindow window;
    auto* table = new QTableWidget(40, 117, &window);
    window.setCentralWidget(table);
    window.resize(1600, 1000);
    window.show();
    return app.exec();
}
