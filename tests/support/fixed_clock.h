#pragma once
// The program's clock held at one moment while the object lives, then running again.
#include "core/session/clock.h"

#include <QDateTime>

struct FixedClock {
    explicit FixedClock(const QDateTime& at) { Clock::setFixed(at); }
    ~FixedClock() { Clock::setFixed(QDateTime()); }
};
