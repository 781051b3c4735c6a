#pragma once
// One line to the daily log (debug mode of the log writer); a line that cannot be
// written is dropped, as background failures must never stop the work that logs them.
#include <QString>

void WriteDailyLog(const QString& line);
