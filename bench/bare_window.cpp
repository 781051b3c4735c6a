#include "bare_window.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTableWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <xcb/xcb.h>

double msSinceLaunch() {
    const qint64 launch = qEnvironmentVariable("VELMOR_BENCH_LAUNCH_NS").toLongLong();
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    return double(now - launch) / 1e6;
}

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Whether X holds the window drawn: eight rows across its height not all of one colour, as a
// window X has mapped but nothing has been drawn into yet is. Asking is a round trip, so X has
// handled every drawing request sent before it.
bool xShowsDrawn(xcb_connection_t* x, xcb_window_t window, int width, int height) {
    bool drawn = false;
    uint8_t first[4] = {};
    bool haveFirst = false;
    for (int row = 1; row <= 8 && !drawn; ++row) {
        xcb_get_image_reply_t* reply = xcb_get_image_reply(
            x,
            xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window), 0, qint16(height * row / 9),
                          quint16(width), 1, ~0u),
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
            reportFirstFrame(static_cast<QWidget*>(watched)->window());
        }
        return false;
    }
};

} // namespace

void reportFirstFrame(QWidget* window) {
    std::printf("main_painted_ms %.1f\n", msSinceLaunch());
    std::fflush(stdout);
    if (!xConnection())
        std::_Exit(0);
    // Watched from a thread with a connection of its own: the figure is when X shows the frame,
    // whatever the program's event loop is busy with meanwhile (a poll from that loop would
    // wait for it and take the frame as late as the loop's next turn).
    const xcb_window_t id = xcb_window_t(window->winId());
    std::thread([id] {
        xcb_connection_t* own = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(own))
            std::_Exit(3);
        for (;;) {
            xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(own, xcb_get_geometry(own, id), nullptr);
            if (!geometry)
                std::_Exit(3); // the window is gone
            const int width = geometry->width;
            const int height = geometry->height;
            std::free(geometry);
            if (xShowsDrawn(own, id, width, height))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::printf("main_on_screen_ms %.1f\n", msSinceLaunch());
        std::fflush(stdout);
        std::_Exit(0);
    }).detach();
}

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
