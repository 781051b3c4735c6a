#pragma once
// The library's own clock: the machine's time moved by the offset SetDateTime found to
// the server's time. The machine's clock itself is never set.
#include <QDateTime>

namespace utilbox {

QDateTime clockUtc();
// The clock in the machine's local time, which every date text of the library shows.
QDateTime clockLocal();
// Moves the clock so that it reads serverUtc now.
void setClockUtc(const QDateTime& serverUtc);
// Tests: the machine time the clock starts from (ms since 1970 UTC); 0 lets it run.
void fixMachineTime(qint64 utcMsecs);

} // namespace utilbox
