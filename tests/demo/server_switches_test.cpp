#include "demo/server/server_switches.h"
#include "tests/demo/seeded_demo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The switches are read again only when the write mark moved: after every kind of write that
// can set them, they must be what a fresh read of server_settings gives.
TEST(ServerSwitches, AfterEveryWriteTheyAreWhatAFreshReadGives) {
    QTemporaryDir dir;
    Db server;
    openSeededDatabase(server, dir.filePath(QStringLiteral("demo.db")));
    Db other;   // a test's or another process's connection
    other.open(dir.filePath(QStringLiteral("demo.db")));
    const auto fresh = [&server] {
        ServerSwitches::Values v;
        for (const QStringList& row : server.query(QStringLiteral("SELECT key, value FROM server_settings")))
            if (row.at(0) == QLatin1String("maintenance"))
                v.maintenance = row.at(1) == QLatin1String("Y");
            else if (row.at(0) == QLatin1String("disk_full"))
                v.diskFull = row.at(1) == QLatin1String("Y");
            else if (row.at(0) == QLatin1String("one_shot_fault"))
                v.oneShotFault = row.at(1);
        return QStringList{QString::number(v.maintenance), QString::number(v.diskFull), v.oneShotFault}
            .join(QLatin1Char(' '))
            .toStdString();
    };
    ServerSwitches switches;
    const auto cached = [&] {
        const ServerSwitches::Values& v = switches.at(server, server.writeMark());
        return QStringList{QString::number(v.maintenance), QString::number(v.diskFull), v.oneShotFault}
            .join(QLatin1Char(' '))
            .toStdString();
    };
    EXPECT_EQ(cached(), fresh());
    const struct {
        const char* write;
        Db* by;
    } cases[] = {
        {"INSERT OR REPLACE INTO server_settings VALUES('maintenance', 'Y')", &other},
        {"INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', 'SP_X close-after-page 1')", &other},
        {"DELETE FROM server_settings WHERE key = 'one_shot_fault'", &server},
        {"INSERT OR REPLACE INTO server_settings VALUES('disk_full', 'Y')", &other},
        {"UPDATE server_settings SET value = 'N' WHERE key IN ('maintenance', 'disk_full')", &other},
        {"INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', 'SP_Y malformed-page 2')", &server},
    };
    std::string before = cached();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        c.by->run(QString::fromLatin1(c.write));
        EXPECT_NE(fresh(), before);   // the write changed a switch
        EXPECT_EQ(cached(), fresh());
        before = fresh();
    }
    // What was read last stands while nothing is written.
    EXPECT_EQ(cached(), before);

    // A reply that used the fault up leaves none for the replies of calls taken before it went.
    ASSERT_FALSE(switches.current().oneShotFault.isEmpty());
    switches.oneShotTaken();
    server.run(QStringLiteral("DELETE FROM server_settings WHERE key = 'one_shot_fault'"));
    EXPECT_TRUE(switches.current().oneShotFault.isEmpty());
    EXPECT_EQ(cached(), fresh());
}

} // namespace
