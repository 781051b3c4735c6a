#pragma once
// Time and waiting inside the pad library. Every wait pumps the calling thread's events, as
// the host expects of a library without threads; tests install their own clock so that no
// test sits through the pad's pacing pauses or time-outs.
#include <QDateTime>

namespace zorvpad {

class PadClock {
public:
    virtual ~PadClock() = default;
    // Milliseconds on a clock that never goes back.
    virtual qint64 ticks();
    // Blocks without pumping (the poll interval of the reply waits).
    virtual void sleep(int ms);
    // The pad's pacing pauses: pumps events until ms have passed.
    virtual void pause(int ms);
    virtual QDateTime now();
};

PadClock& padClock();
// nullptr puts the system clock back.
void setPadClock(PadClock* clock);

// Lets serial input, timers and windows of the calling thread run.
void PumpMessages();

} // namespace zorvpad
