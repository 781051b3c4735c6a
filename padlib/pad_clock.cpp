/*
 * Supplies time and waits through one replaceable clock. The installed clock is not owned and must
 * stay alive until it is replaced.
 */
#include "padlib/pad_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace zorvpad {

namespace {

PadClock* g_clock = nullptr;

QElapsedTimer& monotonic() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

} // namespace

qint64 PadClock::ticks() {
    return monotonic().elapsed();
}

void PadClock::sleep(int ms) {
    QThread::msleep(static_cast<unsigned long>(qMax(0, ms)));
}

void PadClock::pause(int ms) {
    // The deadline is fixed once, so time spent in event handlers counts towards the pause. A
    // pause of 12 ms sleeps at most 5, 5 and 2 ms, pumping before each; 0 ms still pumps once.
    const qint64 end = ticks() + ms;
    for (;;) {
        PumpMessages();
        const qint64 left = end - ticks();
        if (left <= 0)
            return;
        sleep(int(qMin<qint64>(left, 5)));
    }
}

QDateTime PadClock::now() {
    return QDateTime::currentDateTime();
}

PadClock& padClock() {
    static PadClock system;
    return g_clock ? *g_clock : system;
}

void setPadClock(PadClock* clock) {
    g_clock = clock;
}

void PumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zorvpad
