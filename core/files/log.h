#pragma once
// The log writer: mode 1 appends standing logs (the caller-ID logs); any other
// mode writes debug dumps, only into the debug folder and only when it exists.
#include "core/session/velmor_error.h"
#include <QString>
#include <array>

struct TRecentEvent {
    QString word1;
    QString word0;
    QString time;
    QString word2;
};

constexpr int kRecentLogSize = 1000;
extern std::array<TRecentEvent, kRecentLogSize> g_RecentLog;

// Standing and debug files are started anew once they grow past this.
constexpr qint64 kLogRestartBytes = 5242880;

// Throws LogWriteError when the file cannot be opened or written.
void WriteLog(const QString& message, const QString& filePath, int mode);
void RecordRecentEvent(const QString& word1, const QString& word0, const QString& timeText, const QString& word2);
void ClearRecentLog();

class LogWriteError : public VelmorError {
public:
    explicit LogWriteError(const QString& file) : VelmorError(QStringLiteral("cannot write ") + file), path(file) {}
    QString path;
};
