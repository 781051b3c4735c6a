#pragma once
// The received-call table at start-up: the caller-ID events of the current business day,
// read back from the monthly caller-ID log that the log writer keeps.
#include <QString>

// "yyyy-mm-dd 09:00:00" of the business day the clock is in.
QString businessDayStart();
// Refills g_RecentLog from entry 0 with the monthly log's lines of the business day, in
// file order; entries after the last one filled keep what they held. Stops at the table's
// size. False, with nothing changed, when the log cannot be read.
bool proc_CallListBusinessDay();
