#pragma once
// A freshly seeded demo database in a folder of its own, with every handler registered: what
// the tests that call handlers directly, without a server or a link, start from.
#include "demo/server/db.h"
#include "demo/server/handler_registry.h"
#include "demo/server/schema.h"

#include <QTemporaryDir>

struct SeededDemo {
    SeededDemo() {
        db.open(dir.filePath(QStringLiteral("demo.db")));
        migrateDatabase(db, SeedOptions{});
        registerAllHandlers(registry);
    }
    QTemporaryDir dir;
    Db db;
    HandlerRegistry registry;
};
