/*
 * Forwards a line to WriteLog in mode 0 and absorbs LogWriteError.
 */
#include "core/daily_log.h"

#include "core/log.h"
#include "core/paths.h"

void WriteDailyLog(const QString& line) {
    try {
        WriteLog(line, g_DailyLogPath, 0);
    } catch (const LogWriteError&) {
    }
}
