// Indexes for the largest replies.
#include "demo/server/schema.h"

#include <initializer_list>

namespace {

// Every column the goods download reads, in its order: the reply is one sequential walk of
// this index instead of a table lookup per goods row.
const QString kGoodsDownloadIndex = QStringLiteral(
    "CREATE INDEX goods_download ON goods(st_code, goods_code, price, sell_yn, barcode, kind_code, "
    "detail_code, name, unit, origin, search_yn, description, category, stock, sort_weight, image, price2, "
    "list_a_yn, tax_yn, menu_yn);");

} // namespace

void migrateDownloadIndexes(Db& db, const SeedOptions&) { db.exec(kGoodsDownloadIndex + QStringLiteral(" ANALYZE;")); }

void migrateGoodsSortWeightText(Db& db, const SeedOptions&) {
    // The sort weight goes out as text in every goods row; kept as a number, each of the
    // download's rows turned it into text again. A number stored into a text column becomes
    // the very text reading it gave, so the replies stay as they were. Only the rebuilt index
    // is measured again, so the planner's other choices on goods stay as they were too.
    db.exec(QStringLiteral("DROP INDEX goods_download;"
                           "ALTER TABLE goods ADD COLUMN sort_weight_text TEXT NOT NULL DEFAULT '';"
                           "UPDATE goods SET sort_weight_text = sort_weight;"
                           "ALTER TABLE goods DROP COLUMN sort_weight;"
                           "ALTER TABLE goods RENAME COLUMN sort_weight_text TO sort_weight;") +
            kGoodsDownloadIndex + QStringLiteral(" ANALYZE goods_download;"));
}

void migrateOrderRowVersions(Db& db, const SeedOptions&) {
    // Every write of an order, by any connection or process, gives the row a version never given
    // before (the last one given is kept in order_row_version), so the server may keep an order's
    // reply element under it (order_row_cache.h). The trigger's own write of the version does not
    // fire it again.
    const QString giveVersion = QStringLiteral(
        "UPDATE order_row_version SET last = last + 1;"
        "UPDATE orders SET row_version = (SELECT last FROM order_row_version) WHERE rowid = NEW.rowid;");
    db.exec(QStringLiteral("ALTER TABLE orders ADD COLUMN row_version INTEGER NOT NULL DEFAULT 0;"
                           "UPDATE orders SET row_version = rowid;"
                           "CREATE TABLE order_row_version(last INTEGER NOT NULL);"
                           "INSERT INTO order_row_version SELECT COALESCE(MAX(rowid), 0) FROM orders;"
                           "CREATE TRIGGER orders_version_of_insert AFTER INSERT ON orders BEGIN ") +
            giveVersion +
            QStringLiteral(" END; CREATE TRIGGER orders_version_of_update AFTER UPDATE ON orders "
                           "WHEN NEW.row_version IS OLD.row_version BEGIN ") +
            giveVersion +
            // The day's search reads what its conditions and the masking need, and the versions,
            // from this index alone.
            QStringLiteral(" END; CREATE INDEX orders_board ON orders(accept_at, status, kind, ord_hd_code, "
                           "ord_br_code, perf_br_code, agency_st_code, perf_st_code, order_no, row_version);"));
}

void migrateLedgerBalanceIndexes(Db& db, const SeedOptions&) {
    // A unit's cash is its last ledger line's balance. Ordered by the line's number within the
    // unit, that line is the index's last entry of the unit, found without reading the unit's
    // other lines; the indexes by time left it to read and sort every line the unit ever had.
    db.exec(QStringLiteral("CREATE INDEX cash_ledger_branch_last ON cash_ledger(br_code, unit_kind, seq);"
                           "CREATE INDEX cash_ledger_store_last ON cash_ledger(st_code, unit_kind, seq);"));
}

void migrateRiderDayIndex(Db& db, const SeedOptions&) {
    // The rider board counts each rider's orders of the business day by status at every desk's
    // start: read from this index alone, rider by rider, a big day is neither looked up order by
    // order nor sorted by rider.
    db.exec(QStringLiteral("CREATE INDEX orders_rider_day ON orders(rider_code, accept_at, status);"));
}

void migrateDailySerialIndex(Db& db, const SeedOptions&) {
    // A new order takes one above its business day's highest number (nextDailySerial). Read
    // through the accept time, that was a table lookup for every order of the day, some 4 ms
    // of the server's thread a new order at 5,000 orders a day; by the business day (the
    // accept time less the nine hours before the day starts) it is this index's last entry.
    db.exec(QStringLiteral("CREATE INDEX orders_day_serial ON orders(date(accept_at, '-9 hours'), "
                           "CAST(seq_no AS INTEGER));"));
}

namespace {

// A table whose writes move a version.
struct Watched {
    const char* table;
    const char* columns;   // whose update moves the version; null: any column
};

// One number, in the table `version`, that every write of the watched tables by any connection
// or process moves in the transaction of the write: a trigger per kind of write, named after the
// table, `name` and the kind. With `changedOnly`, an update moves it only when it changed one of
// the watched columns.
QString versionTriggers(const QString& version, const QString& name, std::initializer_list<Watched> watched,
                        bool changedOnly = false) {
    const QString next = QStringLiteral(" BEGIN UPDATE %1 SET last = last + 1; END;").arg(version);
    QString sql = QStringLiteral("CREATE TABLE %1(last INTEGER NOT NULL); INSERT INTO %1 VALUES(0);").arg(version);
    for (const Watched& w : watched) {
        const QString table = QString::fromLatin1(w.table);
        const QString columns = QString::fromLatin1(w.columns ? w.columns : "");
        const QString update = w.columns ? QStringLiteral("UPDATE OF ") + columns : QStringLiteral("UPDATE");
        QStringList changed;
        for (const QString& column : columns.split(QStringLiteral(", "), Qt::SkipEmptyParts))
            changed.append(QStringLiteral("NEW.%1 IS NOT OLD.%1").arg(column));
        for (const QString& kind : {QStringLiteral("INSERT"), QStringLiteral("DELETE"), update})
            sql += QStringLiteral("CREATE TRIGGER %1_%2_%3 AFTER %4 ON %1")
                       .arg(table, name, kind.section(QLatin1Char(' '), 0, 0).toLower(), kind) +
                   (changedOnly && kind == update && !changed.isEmpty()
                        ? QStringLiteral(" WHEN ") + changed.join(QStringLiteral(" OR "))
                        : QString()) +
                   next;
    }
    return sql;
}

} // namespace

void migrateGoodsReplyVersion(Db& db, const SeedOptions&) {
    // While the number stays, a goods reply read under it is still exact, so the server may send
    // it again (DemoServer's kept replies): it moves with the goods, the stores' codes and names,
    // and what decides whose stores a user reaches; an update only of columns the reply never
    // reads (a store's cash, a user's last login) leaves it alone.
    db.exec(versionTriggers(QStringLiteral("goods_reply_version"), QStringLiteral("goods_reply"),
                            {{"goods", nullptr},
                             {"stores", "st_code, br_code, hd_code, name"},
                             {"branches", "br_code, hd_code, cc_code"},
                             {"users", "user_id, cc_code"},
                             {"user_stores", nullptr}}));
}

void migrateOrderReachVersion(Db& db, const SeedOptions&) {
    // What decides whose orders a user's board holds beside the orders themselves and the user's
    // own codes: the offices that reach them. A board's day read for one desk goes to another
    // desk of its reach only while this stays (the rights that mask its numbers are the key's).
    db.exec(versionTriggers(QStringLiteral("order_reach_version"), QStringLiteral("order_reach"),
                            {{"stores", "st_code, br_code, hd_code"},
                             {"branches", "br_code, hd_code, cc_code"},
                             {"users", "user_id, cc_code"},
                             {"user_stores", nullptr}},
                            true));
}
