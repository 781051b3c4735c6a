#pragma once
// A pad link on one end of a pseudo-terminal and the simulated pad on the other, both served
// by this thread's event loop, as a host program runs them.
#include "demo/pad_sim/pad_simulator.h"
#include "padlib/pad_clock.h"
#include "padlib/zorv_vtr.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

// The pad's pacing pauses pass at once; answers still take the time they take.
class QuickPauseClock : public zorvpad::PadClock {
public:
    qint64 ticks() override { return PadClock::ticks() + skipped_; }
    void pause(int ms) override;
    QDateTime now() override { return now_; }
    void setNow(const QDateTime& now) { now_ = now; }

private:
    qint64 skipped_ = 0;
    QDateTime now_;
};

// Time moves only when the library looks at it or waits: time-outs without any real waiting.
class VirtualClock : public zorvpad::PadClock {
public:
    qint64 ticks() override { return ++now_; }
    void sleep(int ms) override { now_ += ms; }
    void pause(int ms) override;
    QDateTime now() override { return QDateTime(QDate(2024, 3, 17), QTime(9, 5, 7, 45)); }

private:
    qint64 now_ = 0;
};

struct Notification {
    QByteArray code;
    QByteArray data;
    int length;
};

class PadLinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pumps events until the condition holds; false after a few seconds of nothing.
    static bool pumpUntil(const std::function<bool()>& condition);
    // Pumps until the pad has nothing left to send and no frame waiting for our answer.
    bool settle();
    void useVirtualTime();
    void writeOptions(const QByteArray& text);

    QTemporaryDir dir_;
    QuickPauseClock quick_;
    VirtualClock virtual_;
    padsim::PadSimulator pad_;
    zorvpad::TzorvVTR link_;
    QList<Notification> notes_;
    QList<QByteArray> messages_;
};
