#pragma once
// A seeded demo database in a folder of its own, with every handler registered: what the tests
// that call handlers directly, without a server or a link, start from.
#include "demo/server/db.h"
#include "demo/server/handler_registry.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "tests/support/demo_server_process.h"

#include <QTemporaryDir>

// Opens a copy of the database the server seeds, brought up to date and to today as the
// server's start brings a kept database; seeded afresh when there is no copy to take.
inline void openSeededDatabase(Db& db, const QString& path) {
    copySeededDatabase(path);
    db.open(path);
    migrateDatabase(db, SeedOptions{});
    redateSeeds(db);
}

// The session of a seeded user logged in, as a handler gets it.
inline ServerSession sessionOf(Db& db, const QString& userId) {
    const QStringList u =
        db.query(QStringLiteral("SELECT level, hd_code, br_code, st_code FROM users WHERE user_id = ?"), {userId})
            .value(0);
    return ServerSession{userId, u.value(0), u.value(1), u.value(2), u.value(3)};
}

struct SeededDemo {
    SeededDemo() {
        openSeededDatabase(db, dir.filePath(QStringLiteral("demo.db")));
        registerAllHandlers(registry);
    }
    QTemporaryDir dir;
    Db db;
    HandlerRegistry registry;
};
