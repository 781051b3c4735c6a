// The command that adds an order as another user, so the desk sees a new order arrive.
#include "demo/server/order_store.h"
#include "demo/server/server_clock.h"

#include <QHash>

namespace {

// Times of the order's later life, which a new order has not reached.
const QStringList kLaterTimes = {"dispatch_at", "pickup_at", "complete_at", "cancel_at"};
const QStringList kRiderColumns = {"rider_code",    "rider_no",      "rider_name",    "rider_tel",
                                   "rider_hd_code", "rider_hd_name", "rider_br_code", "rider_br_name"};

} // namespace

// The number is "8", twelve digits of date and time, and a serial of at least three digits:
// 14:07:09 on 5 March 2024 gives 8240305140709001 first. Nothing is reserved here; a number counts
// as taken once an order with it is in the table.
QString freshOrderNo(Db& db, const QDateTime& now) {
    const QString second = QStringLiteral("8") + now.toString(QStringLiteral("yyMMddHHmmss"));
    const auto numbered = [&second](qint64 serial) {
        return second + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
    };
    // A desk room saving at once takes dozens of numbers in one second: trying each serial from
    // the first cost a read a try. The serials of the second in use, counted: when they run from
    // the first without a gap, the lowest free one follows the highest.
    const QStringList taken = db.query(QStringLiteral(
        "SELECT COUNT(*), IFNULL(MAX(n), 0) FROM (SELECT CAST(substr(order_no, ?3) AS INTEGER) AS n, "
        "substr(order_no, ?3) AS serial FROM orders WHERE order_no > ?1 AND order_no < ?2) "
        "WHERE n >= 1 AND serial = printf('%03d', n)"),
        {second, second + QLatin1Char(':'), QString::number(second.size() + 1)}).value(0);
    // Count equal to highest means no gap: with 001 to 003 in use both are 3 and the next is 004,
    // and with none in use both are 0 and the next is 001. The query's upper bound ends in ":"
    // because that character follows "9", which takes in any serial starting with a digit.
    if (taken.size() == 2 && taken.at(0) == taken.at(1))
        return numbered(taken.at(1).toLongLong() + 1);
    // Reached when there is a gap: with 001 and 003 in use the count is 2 but the highest is 3,
    // and this search returns 002.
    for (qint64 serial = 1;; ++serial) {
        const QString no = numbered(serial);
        if (db.query(QStringLiteral("SELECT 1 FROM orders WHERE order_no = ?"), {no}).isEmpty())
            return no;
    }
}

QString nextDailySerial(Db& db, const QDateTime& now) {
    // The orders accepted since the day started: those of the business day, read as the index
    // orders_day_serial holds them, and any stamped after the day's end.
    const QDate day = businessDayOf(now);
    // The business day runs from 09:00 to 09:00, which the query matches by shifting accept_at
    // back nine hours: an order accepted at 08:59 on 6 March belongs to 5 March.
    const QString nextDayStart = QDateTime(day.addDays(1), QTime(9, 0)).toString(kServerStampFormat);
    // The serials are stored as text, so they are cast before MAX; otherwise "9" would rank above
    // "10". A day without orders gives 0 and so starts at 1.
    return QString::number(
        db.scalar(QStringLiteral("SELECT IFNULL(MAX(n), 0) FROM ("
                                 "SELECT MAX(CAST(seq_no AS INTEGER)) AS n FROM orders "
                                 "WHERE date(accept_at, '-9 hours') = ?1 "
                                 "UNION ALL SELECT MAX(CAST(seq_no AS INTEGER)) FROM orders WHERE accept_at >= ?2)"),
                  {day.toString(QStringLiteral("yyyy-MM-dd")), nextDayStart})
            .toInt() +
        1);
}

// Stamps the order and its history entry with the same time. It opens no transaction itself;
// writeOrderChange and addDemoOrder call it inside theirs, after their own write.
void recordOrderChange(Db& db, const QString& orderNo, const QString& userId, const QString& text) {
    const QString now = koreaNow(db).toString(kServerStampFormat);
    touchOrder(db, orderNo, now);
    recordOrderHistory(db, orderNo, userId, text, now);
}

void touchOrder(Db& db, const QString& orderNo, const QString& now) {
    db.run(QStringLiteral("UPDATE orders SET last_update = ?, changed_at = ? WHERE order_no = ?"), {now, now, orderNo});
}

// The entry is selected from the order's row, so it records the status as it stands now and must
// follow the change it describes. An unknown order adds no entry. The sequence number is the
// order's highest plus one, the store is the agency store or, when that is blank, the performing
// store, and an unknown user leaves the handler blank.
void recordOrderHistory(Db& db, const QString& orderNo, const QString& userId, const QString& text,
                        const QString& now) {
    db.run(QStringLiteral("INSERT INTO order_history(order_no, seq, hd_code, br_code, st_code, changed_at, status, "
                          "handler, handler_unit, handler_tel, change_text) SELECT o.order_no, (SELECT "
                          "IFNULL(MAX(seq), 0) + 1 FROM order_history WHERE order_no = o.order_no), o.ord_hd_code, "
                          "o.ord_br_code, CASE WHEN o.agency_st_code <> '' THEN o.agency_st_code ELSE "
                          "o.perf_st_code END, ?, o.status, IFNULL((SELECT name FROM users WHERE user_id = ?), ''), "
                          "'', '', ? FROM orders o WHERE o.order_no = ?"),
           {now, userId, text, orderNo});
}

// Runs the caller's statement and the record of it in one transaction. The statement goes first so
// that the history entry shows the status it set.
void writeOrderChange(Db& db, const QString& orderNo, const QString& userId, const QString& sql,
                      const QStringList& params, const QString& text) {
    Db::Transaction tx(db);
    db.run(sql, params);
    recordOrderChange(db, orderNo, userId, text);
    tx.commit();
}

// An empty result means no refusal, and that includes an order that does not exist, so a caller
// that needs the order to be there must check for it separately.
std::optional<ProcReply> closedOrderRefusal(Db& db, const QString& orderNo) {
    const DbRows rows = db.query(QStringLiteral("SELECT accept_at, status FROM orders WHERE order_no = ?"), {orderNo});
    if (rows.isEmpty())
        return std::nullopt;
    // Tested before the date, so an unfinished order from an earlier day gets this message and not
    // the one about closed accounts.
    if (rows.first().at(1) == kGoodsDueStatus)
        return ProcReply::fail(QStringLiteral("-5"), QStringLiteral("저장이 끝나지 않은 주문입니다."));
    const QDate day = businessDayOfStamp(rows.first().at(0).toUtf8());
    // The test is for a different day, not an earlier one, so an order stamped in a later business
    // day is refused as well.
    if (day != businessDayOf(koreaNow(db)))
        return ProcReply::fail(QStringLiteral("-5"),
                               QStringLiteral("정산이 종료된 주문은 수정할 수 없고, 내용만 볼 수 있습니다."));
    return std::nullopt;
}

// The conditional delete is both the test and the act: when it removes no row, the order was
// finished or is already gone, and its goods and history are left alone.
void dropUnfinishedOrders(Db& db, const QStringList& orderNos) {
    Db::Transaction tx(db);
    for (const QString& orderNo : orderNos) {
        // Only while it is still unfinished: its goods may have arrived meanwhile.
        if (db.run(QStringLiteral("DELETE FROM orders WHERE order_no = ? AND status = ?"), {orderNo, kGoodsDueStatus}) == 0)
            continue;
        db.run(QStringLiteral("DELETE FROM order_goods WHERE order_no = ?"), {orderNo});
        db.run(QStringLiteral("DELETE FROM order_history WHERE order_no = ?"), {orderNo});
    }
    tx.commit();
}

// Gathers the numbers first and deletes afterwards; with none found, no transaction is opened.
void dropAllUnfinishedOrders(Db& db) {
    QStringList orderNos;
    for (const QStringList& row :
         db.query(QStringLiteral("SELECT order_no FROM orders WHERE status = ?"), {kGoodsDueStatus}))
        orderNos.append(row.at(0));
    if (!orderNos.isEmpty())
        dropUnfinishedOrders(db, orderNos);
}

// Returns the new order's number, or an empty string when the user is unknown or the store has no
// order to copy from. An empty kind keeps the copied order's kind, and an empty status becomes
// "1".
QString addDemoOrder(Db& db, const QString& stCode, const QString& userId, const QString& kind, const QString& status) {
    const DbRows user = db.query(QStringLiteral("SELECT name FROM users WHERE user_id = ?"), {userId});
    if (user.isEmpty())
        return QString();
    // The store's parties, names and goods come from one of its orders, of the kind asked
    // for when it has one.
    const QStringList columns = orderFieldColumns();
    // The comparison of kinds yields 1 or 0, so descending order puts an order of the wanted kind
    // first and the lowest order number breaks ties. store_group is selected after the field
    // columns, hence its index of columns.size() below.
    const DbRows like = db.query(
        QStringLiteral("SELECT %1, store_group FROM orders WHERE agency_st_code = ?1 OR perf_st_code = ?1 "
                       "ORDER BY CAST(kind AS INTEGER) = CAST(?2 AS INTEGER) DESC, order_no LIMIT 1")
            .arg(columns.join(QStringLiteral(", "))),
        {stCode, kind});
    if (like.isEmpty())
        return QString();
    QHash<QString, QString> f;
    for (int i = 0; i < columns.size(); ++i)
        f[columns.at(i)] = like.first().at(i);
    const QString storeGroup = like.first().at(columns.size());

    const QDateTime now = koreaNow(db);
    const QString stamp = now.toString(kServerStampFormat);
    const QString orderNo = freshOrderNo(db, now);
    f[QStringLiteral("order_no")] = orderNo;
    // The model order's numbers are its own; the new one takes the day's next.
    f[QStringLiteral("seq_no")] = f[QStringLiteral("daily_serial")] = nextDailySerial(db, now);
    if (!kind.isEmpty())
        f[QStringLiteral("kind")] = kind;
    f[QStringLiteral("status")] = status.isEmpty() ? QStringLiteral("1") : status;
    f[QStringLiteral("counsellor")] = userId;
    f[QStringLiteral("modifier")] = userId;
    for (const char* column : {"first_accept_at", "accept_at", "last_update"})
        f[QLatin1String(column)] = stamp;
    // Without this the new order would show the copied order's rider and its dispatch, pickup,
    // completion and cancel times.
    for (const QString& column : kLaterTimes + kRiderColumns)
        f[column].clear();
    f[QStringLiteral("real_dispatch")] = QStringLiteral("N");
    f[QStringLiteral("store_confirm")] = QStringLiteral("N");
    f[QStringLiteral("edit_count")] = QStringLiteral("0");

    QStringList names = columns;
    QStringList values;
    for (const QString& c : columns)
        values.append(f.value(c));
    // These two are not taken from the field map, so they are appended to the names and the values
    // in the same order; the placeholders are counted from the names.
    names += QStringList{QStringLiteral("changed_at"), QStringLiteral("store_group")};
    values += QStringList{stamp, storeGroup};
    Db::Transaction tx(db);
    db.run(QStringLiteral("INSERT INTO orders(%1) VALUES(%2)")
               .arg(names.join(QLatin1Char(',')), QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
           values);
    // Has to follow the insert, because the history entry is read from the new order's row.
    recordOrderChange(db, orderNo, userId, QStringLiteral("주문 접수"));
    tx.commit();
    return orderNo;
}

// Records that a rider asked for an order, and returns false without writing when either is
// unknown. A repeated request that meets the table's unique key replaces the earlier row, and with
// it the time of asking.
bool askDemoOrder(Db& db, const QString& orderNo, const QString& riderCode) {
    if (db.query(QStringLiteral("SELECT 1 FROM orders WHERE order_no = ?"), {orderNo}).isEmpty() ||
        db.query(QStringLiteral("SELECT 1 FROM riders WHERE rider_code = ?"), {riderCode}).isEmpty())
        return false;
    db.run(QStringLiteral("INSERT OR REPLACE INTO rider_requests(order_no, rider_code, asked_at) VALUES(?, ?, ?)"),
           {orderNo, riderCode, koreaNow(db).toString(kServerStampFormat)});
    return true;
}
