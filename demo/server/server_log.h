#pragma once
// The server's log (standard error). A caller decides much of what goes into it (a procedure
// name it made up, a frame it broke): what it sent never reaches the log raw, and a flood of
// the same event costs a line per burst, not a line per event.
#include <QHash>
#include <QString>
#include <QStringView>

// Writes one line, every control character in it written as \xNN, so no text can end the line
// early, forge another or drive the terminal that shows it.
void logLine(const QString& line);

// What a caller sent, as a log line quotes it: at most kLoggedTextLength characters, and how
// many more there were.
inline constexpr int kLoggedTextLength = 120;
QString loggedText(QStringView text);

// Events of one kind that may come thousands a second (refused or closed connections): the
// first of a burst is written at once, the rest are counted and written as one line when the
// burst is over, that is kBurstSecs after its first event, at the next event of the kind or the
// next flush.
class BurstLog {
public:
    static constexpr qint64 kBurstSecs = 10;
    // nowSecs: the server's clock, so a test moves it instead of waiting.
    void note(const QString& kind, const QString& line, qint64 nowSecs);
    // Writes the count of every burst that is over by nowSecs (all of them when nowSecs is
    // past every one).
    void flush(qint64 nowSecs);

private:
    struct Burst {
        qint64 startedAt = 0;
        int more = 0;   // events after the first
    };
    QHash<QString, Burst> bursts_;
};
