// The goods download the server keeps and sends again: byte for byte the reply it streamed, and
// after any write of what the reply holds, by any connection, the reply as read afresh. A reply
// at a paging asked for the first time is always read afresh, so it tells what the database
// holds now.
#include "demo/server/db.h"
#include "demo/server/goods_columns.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>

namespace {

const QString kGoodsProc = QStringLiteral("SP_CSC_0104_V_20140113");

// The whole goods reply of `user` at `paging`, as its pages came.
QByteArrayList download(quint16 port, const QString& user, int paging) {
    PlainLink link;
    if (!link.connectTo(port) || logIn(link, user).code != QLatin1String("1"))
        return {};
    link.write(procFrame(kGoodsProc, {QString(), QString(), QString(), QString(), QString(), user}, paging));
    return link.readReply(30000);
}

struct Write {
    const char* what;
    const char* user;   // whose download shows it
    QString sql;        // ? is a store the user reaches, ?2 one of its goods (a rowid)
};

// A goods row column is written by appending a digit: a number stays a number, a text grows.
QList<Write> writes() {
    QList<Write> list;
    for (const QString& column : goodsRowColumnList()) {
        const QString name = column.mid(2);
        if (name == QLatin1String("st_code") || name == QLatin1String("goods_code") || name == QLatin1String("br_code") ||
            name == QLatin1String("hd_code"))
            continue;   // keys: written by the cases below
        list.append({"a column of the goods row", "counsel10",
                     column.startsWith(QLatin1String("g."))
                         ? QStringLiteral("UPDATE goods SET %1 = %1 || '7' WHERE rowid = ?2").arg(name)
                         : QStringLiteral("UPDATE stores SET %1 = %1 || '7' WHERE st_code = ?1").arg(name)});
    }
    list += QList<Write>{
        {"a goods row added", "counsel10",
         QStringLiteral("CREATE TEMP TABLE added AS SELECT * FROM goods WHERE rowid = ?2; "
                        "UPDATE added SET goods_code = goods_code || 'Z'; INSERT INTO goods SELECT * FROM added; "
                        "DROP TABLE added")},
        {"a goods row's code", "counsel10", QStringLiteral("UPDATE goods SET goods_code = goods_code || 'Y' WHERE rowid = ?2")},
        {"a goods row deleted", "counsel10", QStringLiteral("DELETE FROM goods WHERE rowid = ?2")},
        {"a store's distributor", "counsel10",
         QStringLiteral("UPDATE stores SET hd_code = (SELECT MIN(d.hd_code) FROM distributors d WHERE d.hd_code <> "
                        "stores.hd_code) WHERE st_code = ?1")},
        {"a store moved to a branch out of reach", "counsel10",
         QStringLiteral("UPDATE stores SET br_code = (SELECT br_code FROM branches WHERE cc_code <> "
                        "(SELECT cc_code FROM users WHERE user_id = 'counsel10') LIMIT 1) WHERE st_code = ?1")},
        {"a branch moved out of the call centre", "counsel10",
         QStringLiteral("UPDATE branches SET cc_code = 'ZZ' WHERE br_code = (SELECT br_code FROM stores WHERE st_code = ?1)")},
        {"the counsellor moved to another call centre", "counsel10",
         QStringLiteral("UPDATE users SET cc_code = (SELECT MIN(cc_code) FROM branches WHERE cc_code NOT IN ('', "
                        "(SELECT cc_code FROM users WHERE user_id = 'counsel10'))) WHERE user_id = 'counsel10'")},
        {"a store added to a store user", "store20",
         QStringLiteral("INSERT INTO user_stores SELECT 'store20', st_code FROM stores WHERE st_code NOT IN "
                        "(SELECT st_code FROM user_stores WHERE user_id = 'store20') AND st_code IN "
                        "(SELECT st_code FROM goods) LIMIT 1")},
        {"a store taken from a store user", "store20",
         QStringLiteral("DELETE FROM user_stores WHERE user_id = 'store20' AND st_code = ?1")},
        {"a store added with its goods", "counsel10",
         QStringLiteral("INSERT INTO stores(st_code, br_code, hd_code, name) SELECT '9999999', br_code, hd_code, 'N' "
                        "FROM stores WHERE st_code = ?1; CREATE TEMP TABLE added AS SELECT * FROM goods WHERE rowid = ?2; "
                        "UPDATE added SET st_code = '9999999'; INSERT INTO goods SELECT * FROM added; DROP TABLE added")},
    };
    return list;
}

TEST(KeptGoodsReply, IsTheStreamedReplyAndEveryWriteOfWhatItHoldsShowsInTheNextDownload) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started());
    Db outside;   // another connection, as another process writes
    outside.open(server.dbPath());
    int freshPaging = 700;
    const QList<Write> cases = writes();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Write& w = cases.at(i);
        const QString user = QString::fromLatin1(w.user);
        SCOPED_TRACE(QStringLiteral("%1: %2 (%3)").arg(i).arg(QString::fromLatin1(w.what), w.sql).toStdString());
        const QByteArrayList before = download(server.port(), user, 2000);
        ASSERT_FALSE(before.isEmpty());
        // Asked again, twice: by then the first reply was kept, and the kept one goes out.
        for (int again = 0; again < 2; ++again)
            EXPECT_TRUE(download(server.port(), user, 2000) == before) << "not the bytes streamed before";

        // The user's first store that has goods, and its first goods row.
        const QStringList goods = outside.query(QStringLiteral("SELECT g.st_code, g.rowid FROM goods g WHERE g.st_code "
                                                               "= ? ORDER BY g.rowid LIMIT 1"),
                                                {rowsOf(before).value(0).value(1)})
                                      .value(0);
        ASSERT_EQ(goods.size(), 2);
        QString sql = w.sql;
        sql.replace(QStringLiteral("?1"), QLatin1Char('\'') + goods.at(0) + QLatin1Char('\''))
            .replace(QStringLiteral("?2"), goods.at(1));
        try {
            outside.exec(sql);
        } catch (const DbError& e) {
            FAIL() << e.what.toStdString();
        }

        const QByteArrayList after = download(server.port(), user, 2000);
        const QByteArrayList fresh = download(server.port(), user, ++freshPaging);
        ASSERT_FALSE(after.isEmpty());
        ASSERT_FALSE(fresh.isEmpty());
        // Compared whole; the rows themselves are too many to print.
        const QList<QStringList> rows = rowsOf(after);
        EXPECT_TRUE(rows != rowsOf(before)) << "the write does not show in the reply";
        EXPECT_TRUE(rows == rowsOf(fresh)) << "the reply is not the one read afresh (" << rows.size() << " rows against "
                                           << rowsOf(fresh).size() << ")";
    }
}

// The kept reply is one for every caller of a reach (the desks of a call centre), never a reply
// of another reach.
TEST(KeptGoodsReply, DesksOfOneReachShareItAndADeskOfAnotherReachGetsItsOwn) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started());
    const QString first = QStringLiteral("counsel10");
    const QString second = QStringLiteral("counsel11");
    const QByteArrayList shared = download(server.port(), first, 2000);
    ASSERT_FALSE(shared.isEmpty());
    EXPECT_TRUE(download(server.port(), second, 2000) == shared) << "a desk of the same call centre";

    // The second desk's call centre gets one of the first one's branches.
    Db outside;
    outside.open(server.dbPath());
    outside.exec(QStringLiteral("UPDATE users SET cc_code = 'ZZ' WHERE user_id = 'counsel11'; UPDATE branches SET "
                                "cc_code = 'ZZ' WHERE br_code = (SELECT MIN(br_code) FROM branches WHERE cc_code = "
                                "(SELECT cc_code FROM users WHERE user_id = 'counsel10'))"));
    int freshPaging = 900;
    QList<QList<QStringList>> rowsOfDesk;
    for (const QString& user : {second, first, second}) {
        SCOPED_TRACE(user.toStdString());
        const QList<QStringList> rows = rowsOf(download(server.port(), user, 2000));
        EXPECT_TRUE(rows == rowsOf(download(server.port(), user, ++freshPaging))) << "not the reply read afresh";
        rowsOfDesk.append(rows);
    }
    EXPECT_FALSE(rowsOfDesk.at(0).isEmpty());
    EXPECT_FALSE(rowsOfDesk.at(1).isEmpty());
    EXPECT_TRUE(rowsOfDesk.at(0) != rowsOfDesk.at(1));
}

} // namespace
