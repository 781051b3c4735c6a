#pragma once
// The demo server's clock: Korea time, moved by the clock shift that tests and the demo set
// (server_settings clock_shift_secs), or stopped at server_settings clock_fixed.
#include "demo/server/db.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <mutex>

inline const QString kServerStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime koreaNow(Db& db);

// The change times of the writes under way on the server's thread. A write takes its time from
// the clock before it commits; a read on another thread that opens its snapshot meanwhile lacks
// it, however late its own clock. A reply that names the moment its reader asks for changes
// since (a board's stamp) names none later than the earliest of these times, or that write is
// never asked for again.
class PendingWriteTimes {
public:
    // While one lives on a thread, each time koreaNow reads there is a write's under way; none is
    // once it ends, after the call's transactions were committed or undone. The server's thread
    // opens one for each call it answers.
    class Call {
    public:
        explicit Call(PendingWriteTimes& times);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        PendingWriteTimes& times_;
        PendingWriteTimes* const outer_;
    };

    // The clock now, or the earliest time of a write under way when that is earlier. Read before
    // the snapshot opens: a write whose time it passes over was committed before it was read.
    QDateTime replyMoment(Db& db) const;

private:
    friend QDateTime koreaNow(Db& db);
    // The clock's reading and its note as a write's are one step for a reader of replyMoment, so
    // a write read in an earlier second is either noted or committed.
    mutable std::mutex lock_;
    QDateTime earliest_;   // invalid while no write is under way
};
// The business day of a moment: its date, the day before until 09:00.
QDate businessDayOf(const QDateTime& koreaTime);
// The same for a stamp as the server writes it ("yyyy-MM-dd HH:mm:ss"), read without a date
// parser: a day's search judges every row by it. An invalid date for anything else.
QDate businessDayOfStamp(QByteArrayView stamp);

// The business day the other seeds were last dated for (that of now before any was), so that
// rows seeded later move with them; and the last second a row of it may carry, never past now.
struct SeedDay {
    QDate day;
    QDateTime cutoff;
};
SeedDay lastSeedDay(Db& db);
