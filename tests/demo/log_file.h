#pragma once
// A database's write-ahead log as a test sees it from outside the connections that write it.
#include "demo/server/db.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstring>

// The log's header names its generation in its two salts (bytes 16 to 23): starting the log over
// writes new ones. Empty while the log has no header yet.
inline QByteArray logGeneration(const QString& dbPath) {
    QFile log(dbPath + QStringLiteral("-wal"));
    return log.open(QIODevice::ReadOnly) ? log.read(24).mid(16) : QByteArray();
}

// The log's length and how much of it is copied into the database file, as its index (the "-shm"
// file beside it) holds them: the frames its last commit ended at (mxFrame, at byte 16) and
// those copied (nBackfill, at byte 96), each a 32-bit number in the machine's byte order.
struct LogIndex {
    quint32 frames = 0;
    quint32 copied = 0;
};
inline LogIndex logIndex(const QString& dbPath) {
    QFile index(dbPath + QStringLiteral("-shm"));
    if (!index.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = index.read(100);
    if (head.size() < 100)
        return {};
    LogIndex at;
    std::memcpy(&at.frames, head.constData() + 16, sizeof at.frames);
    std::memcpy(&at.copied, head.constData() + 96, sizeof at.copied);
    return at;
}

// A query's first value in the database file alone, without the log beside it; empty while the
// copy read is not whole (the file is being written).
inline QString inFileAlone(const QString& dbPath, const QString& sql, const QStringList& params = {}) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("alone.db"));
    if (!QFile::copy(dbPath, copy))
        return QString();
    try {
        Db db;
        db.open(copy);
        return db.scalar(sql, params);
    } catch (const DbError&) {
        return QString();
    }
}
