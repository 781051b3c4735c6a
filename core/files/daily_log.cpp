/*
 * Hands a line to WriteLog in mode 0; only LogWriteError is absorbed here.
 */
#include "core/files/daily_log.h"

#include "core/files/log.h"
#include "core/settings/paths.h"

void WriteDailyLog(const QString& line) {
    try {
        WriteLog(line, g_DailyLogPath, 0);
    } catch (const LogWriteError&) {
    }
}
