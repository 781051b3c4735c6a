// The orders: the board's search by change stamp, the orders table and its goods lines, the
// seeds' re-dating, the command that changes an order as another user, and the store's mark
// that it saw an order.
#include "demo/server/access_scope.h"
#include "demo/server/order_cash.h"
#include "demo/server/rider_commission.h"
#include "demo/server/settlement_ledger.h"
#include "demo/server/order_row_cache.h"
#include "demo/server/order_search_rules.h"
#include "demo/server/order_store.h"
#include "demo/server/reply_page.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/telephone_numbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr int kTodayNumbersRight = 20102;
constexpr int kEarlierNumbersRight = 20103;

// The columns that hold a time "yyyy-mm-dd hh:nn:ss", moved with the seeds.
const QStringList kOrderTimeColumns = {"first_accept_at", "accept_at", "cancel_at",   "dispatch_at", "reserve_at",
                                       "pickup_at",       "last_update", "complete_at", "changed_at"};

// The orders table's row under the search reply's column names ("o.order_no AS orderNo, ...").
QString fieldList(const ProcSchema& reply, const QString& alias) {
    const QStringList& fields = orderFieldColumns();
    QStringList cols;
    for (qsizetype i = 0; i < fields.size(); ++i)
        cols.append(alias + QLatin1Char('.') + fields.at(i) + QStringLiteral(" AS ") + reply.columns.value(i));
    return cols.join(QStringLiteral(", "));
}

// The text a search kind looks in: the board's own local filter, on the server's columns.
QString searchColumn(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("o.rider_name");
    case 2: return QStringLiteral("o.rider_no");
    case 3: return QStringLiteral("(o.agency_st_name || o.perf_st_name)");
    case 4: return QStringLiteral("(CASE WHEN o.store_tel1 <> '' THEN o.store_tel1 ELSE o.store_tel2 END)");
    case 5: return QStringLiteral("o.cust_name");
    case 6: return QStringLiteral("o.cust_tel1");
    case 7: return QStringLiteral("(o.start3 || o.start8 || o.start9 || o.start6)");
    case 8: return QStringLiteral("(o.dest3 || o.dest8 || o.dest9 || o.dest6)");
    case 9: return QStringLiteral("o.counsellor");
    case 10: return QStringLiteral("o.order_no");
    case 11: return QStringLiteral("o.rider_tel");
    default: return QString();
    }
}

QString timeOfDate8(const QString& date8) {
    const QDate d = QDate::fromString(date8, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00") : QString();
}

// Whether a caller gets an order's customer numbers masked, as the board would mask them: on
// a shared call, and without the menu right of the order's business day.
class CustomerNumberRights {
public:
    explicit CustomerNumberRights(ProcContext& ctx)
        : CustomerNumberRights(ctx, ctx.scope.hasMenus({kTodayNumbersRight, kEarlierNumbersRight})) {}

    bool masked(QByteArrayView orderHd, QByteArrayView orderBr, QByteArrayView accepted) const {
        if (office_.sharesOrderOf(orderHd, orderBr))
            return true;
        // The order's day decides only between two rights that differ.
        if (todayRight_ == earlierRight_)
            return !todayRight_;
        const QDate day = businessDayOfStamp(accepted);
        const bool ofToday = day.isValid() && day == today_;
        return !(ofToday ? todayRight_ : earlierRight_);
    }
    // The answer for every order when none of its columns can change it: the caller's office
    // shares no order and its two rights agree. None otherwise.
    std::optional<bool> forEveryOrder() const {
        if (office_.sharesNoOrder() && todayRight_ == earlierRight_)
            return !todayRight_;
        return std::nullopt;
    }
    // Equal for two callers exactly when masked() answers alike for them (the business day too
    // when the two rights differ: then it tells which one an order's day takes).
    QString key() const {
        return office_.key() + QLatin1Char(todayRight_ ? 'T' : 't') + QLatin1Char(earlierRight_ ? 'E' : 'e') +
               (todayRight_ != earlierRight_ ? today_.toString(Qt::ISODate) : QString());
    }

private:
    CustomerNumberRights(ProcContext& ctx, const QList<bool>& rights)
        : today_(businessDayOf(koreaNow(ctx.db))), todayRight_(rights.at(0)), earlierRight_(rights.at(1)),
          office_(ctx.session.userType, ctx.session.hdCode, ctx.session.brCode) {}

    const QDate today_;
    const bool todayRight_;
    const bool earlierRight_;
    const UserOffice office_;
};

// The orders columns the search's reply names so, read on their own.
QString orderColumnNamed(const ProcSchema& reply, QStringView name) {
    return QStringLiteral("o.") + orderFieldColumns().at(reply.column(name));
}

// An order's List element for every caller: plainly, and with the customer's two numbers
// masked (the same bytes when it has none).
OrderRowCache::Element orderElement(std::vector<QByteArrayView>& row, qint64 version,
                                    const std::array<size_t, 2>& numbers) {
    OrderRowCache::Element e;
    e.version = version;
    appendListElement(e.plain, row.data(), int(row.size()));
    std::array<QByteArray, 2> hidden;
    bool any = false;
    for (size_t i = 0; i < numbers.size(); ++i) {
        QByteArrayView& column = row[numbers[i]];
        if (column.isEmpty())
            continue;
        hidden[i] = hiddenTel(QString::fromUtf8(column)).toUtf8();
        column = hidden[i];
        any = true;
    }
    if (any)
        appendListElement(e.masked, row.data(), int(row.size()));
    else
        e.masked = e.plain;
    return e;
}

// One order of a search's reply, as its snapshot read it from the index, and whether the caller
// gets its numbers masked.
using FoundOrder = OrderRowCache::Wanted;

// A text's first eight bytes as a number that compares as they do (a shorter text padded with
// zero bytes): two order numbers of a day mostly differ there, so most comparisons of the sort
// end without reading the texts.
quint64 leadingBytes(QByteArrayView text) {
    quint64 key = 0;
    for (qsizetype i = 0; i < 8; ++i)
        key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return key;
}

// Whether a code column's text, read as an integer, is one of a list's codes (the search's
// statuses, its service kinds). A day holds few distinct texts in such a column: each is read
// as SQLite reads it (CAST AS INTEGER) once, instead of every row of the day casting its text
// and looking the number up in the query.
class CodeFilter {
public:
    CodeFilter(Db& db, const QString& list) : db_(db), codes_(codesOfList(list)) {}

    bool accepts(QByteArrayView text) {
        // Told apart by their first eight bytes and size mostly, without calling out per row.
        const quint64 head = leadingBytes(text);
        for (const Seen& seen : seen_)
            if (seen.head == head && seen.text.size() == text.size() && (text.size() <= 8 || seen.text == text))
                return seen.in;
        const qint64 code =
            db_.scalar(QStringLiteral("SELECT CAST(? AS INTEGER)"), {QString::fromUtf8(text)}).toLongLong();
        const bool in = codes_.contains(code);
        seen_.push_back({head, text.toByteArray(), in});
        return in;
    }

private:
    struct Seen {
        quint64 head;
        QByteArray text;
        bool in;
    };
    Db& db_;
    const QList<qint64> codes_;
    std::vector<Seen> seen_;
};

// The orders a search's query finds (row id, version, order number, status, kind, then the
// three columns the masking reads unless it answers alike for every order), whose status
// (when a filter is given) and kind pass the filters, in order-number order: by bytes, as
// SQLite compares texts; order numbers are unique.
std::vector<FoundOrder> findOrders(Db& db, const QString& sql, const QStringList& params,
                                   const CustomerNumberRights& rights, CodeFilter* statuses, CodeFilter& kinds) {
    std::vector<FoundOrder> found;
    QByteArray numbers;
    std::vector<qsizetype> numberEnds;
    // Each order's leading bytes and its place in found.
    std::vector<std::pair<quint64, size_t>> order;
    const std::optional<bool> everyOrder = rights.forEveryOrder();
    Db::Cursor cursor(db, sql, params);
    while (cursor.next()) {
        if ((statuses && !statuses->accepts(cursor.text(3))) || !kinds.accepts(cursor.text(4)))
            continue;
        const QByteArrayView number = cursor.text(2);
        order.emplace_back(leadingBytes(number), found.size());
        found.push_back({cursor.integer(0), cursor.integer(1),
                         everyOrder ? *everyOrder : rights.masked(cursor.text(5), cursor.text(6), cursor.text(7))});
        numbers += number;
        numberEnds.push_back(numbers.size());
    }
    const auto number = [&](size_t i) {
        const qsizetype from = i == 0 ? 0 : numberEnds[i - 1];
        return std::string_view(numbers.constData() + from, size_t(numberEnds[i] - from));
    };
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : number(a.second) < number(b.second);
    });
    std::vector<FoundOrder> sorted;
    sorted.reserve(found.size());
    for (const auto& [leading, i] : order)
        sorted.push_back(found[i]);
    return sorted;
}

// Reads whole, in the snapshot that found them, the orders whose element is not kept at
// their version (`missing`, indexes into found), writes their elements into their places in
// `rows` and keeps them. `wholeSql` reads the reply's columns and then the row id and version
// of the row ids in its JSON array.
void writeMissing(Db& db, const QString& wholeSql, int rowFields, const std::array<size_t, 2>& numbers,
                  const std::vector<FoundOrder>& found, const std::vector<size_t>& missing,
                  std::vector<QByteArray>& rows, OrderRowCache& kept) {
    QHash<qint64, size_t> at;
    QByteArray ids = "[";
    for (const size_t i : missing) {
        at.insert(found[i].rowId, i);
        if (ids.size() > 1)
            ids += ',';
        ids += QByteArray::number(found[i].rowId);
    }
    ids += ']';
    std::vector<std::pair<qint64, OrderRowCache::Element>> written;
    written.reserve(missing.size());
    Db::Cursor cursor(db, wholeSql, {QString::fromLatin1(ids)});
    std::vector<QByteArrayView> row(static_cast<size_t>(rowFields));
    while (cursor.next()) {
        for (int c = 0; c < rowFields; ++c)
            row[size_t(c)] = cursor.text(c);
        const qint64 rowId = cursor.text(rowFields).toLongLong();
        const size_t i = at.value(rowId);
        OrderRowCache::Element element = orderElement(row, cursor.text(rowFields + 1).toLongLong(), numbers);
        rows[i] = found[i].masked ? element.masked : element.plain;
        written.emplace_back(rowId, std::move(element));
    }
    // One snapshot read both: every order the index gave is there whole.
    if (written.size() != missing.size())
        throw DbError{QStringLiteral("orders the day's index gave were missing when read whole")};
    kept.keep(written);
}

// Whose orders come is the session's scope alone: the codes and the user the call names are
// not read.
ProcReply orderSearch(ProcContext& ctx) {
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const QString stamp = searchStamp(ctx.field(u"changeStamp").trimmed());
    // A board's refresh asks for what changed since its last reply: a few rows of the day, found
    // through the change time rather than by reading the whole day through the accept time.
    const QString table =
        stamp.isEmpty() ? QStringLiteral("orders o") : QStringLiteral("orders o INDEXED BY orders_changed");
    const ProcSchema& schema = ctx.schema();
    // A day's search is the board's largest reply and comes from every desk at once, between
    // saves. It reads the orders' versions and what its conditions and the masking need (the
    // day's index holds all of it), and takes each order's element as the server last wrote it
    // (order_row_cache.h); only orders written since are read whole and written again.
    const CustomerNumberRights rights(ctx);
    QString sql = QStringLiteral("SELECT o.rowid, o.row_version, o.order_no, o.status, o.kind");
    if (!rights.forEveryOrder())
        sql += QStringLiteral(", ") + orderColumnNamed(schema, u"orderHdCode") + QStringLiteral(", ") +
               orderColumnNamed(schema, u"orderBrCode") + QStringLiteral(", ") +
               orderColumnNamed(schema, u"acceptTime");
    sql += QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + scope.sql;
    QStringList params = scope.params;
    const auto where = [&](const QString& condition, const QStringList& values = {}) {
        sql += QStringLiteral(" AND ") + condition;
        params += values;
    };
    const QString start = timeOfDate8(ctx.field(u"startDate").trimmed());
    QString end = timeOfDate8(ctx.field(u"endDate").trimmed());
    if (start.isEmpty())
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("검색기간이 올바르지 않습니다."));
    if (end.isEmpty() || end <= start)
        end = QDateTime::fromString(start, kServerStampFormat).addDays(1).toString(kServerStampFormat);
    where(QStringLiteral("o.accept_at >= ? AND o.accept_at < ?"), {start, end});
    if (!stamp.isEmpty())
        // Whole seconds: a row of the stamp's own second comes again rather than never.
        where(QStringLiteral("o.changed_at >= ?"),
              {QDateTime::fromString(stamp, QStringLiteral("yyyyMMddHHmmss")).toString(kServerStampFormat)});
    // A refresh brings every order that changed, whatever its status now: the board drops the
    // row of one whose status it does not show, which it can only do when the order comes.
    std::optional<CodeFilter> statuses;
    if (stamp.isEmpty())
        statuses.emplace(ctx.db, ctx.field(u"statuses"));
    CodeFilter kinds(ctx.db, ctx.field(u"serviceKinds"));
    const QString column = searchColumn(ctx.field(u"searchKind").trimmed().toInt());
    const QString text = ctx.field(u"searchText").trimmed();
    if (!column.isEmpty() && !text.isEmpty())
        where(QStringLiteral("instr(%1, ?) > 0").arg(column), {text});
    if (!ctx.field(u"ownerId").trimmed().isEmpty())
        where(QStringLiteral("o.counsellor = ?"), {ctx.session.userId});
    if (ctx.field(u"cardOnly").trimmed() == QLatin1String("Y"))
        where(QStringLiteral("CAST(o.card_amt AS INTEGER) > 0"));
    if (ctx.field(u"creditOnly").trimmed() == QLatin1String("Y"))
        where(QStringLiteral("CAST(o.credit_amt AS INTEGER) > 0"));
    // The orders read whole, by their row ids, in the same snapshot.
    const QString rowColumns = fieldList(schema, QStringLiteral("o"));
    ctx.checkColumns(QStringLiteral("SELECT ") + rowColumns + QStringLiteral(" FROM orders o"));
    const QString wholeSql = QStringLiteral("SELECT ") + rowColumns +
                             QStringLiteral(", o.rowid, o.row_version FROM orders o WHERE o.rowid IN "
                                            "(SELECT value FROM json_each(?))");
    const std::array<size_t, 2> numbers = {size_t(schema.column(u"customerTel1")),
                                           size_t(schema.column(u"customerTel2"))};

    // The reply's stamp is the moment before the read, or the change time of a write under way
    // then if that is earlier: a write committed while the rows are read may be missing from
    // them, and must then come with the next refresh.
    QDateTime replyTime = ctx.pendingWrites ? ctx.pendingWrites->replyMoment(ctx.db) : koreaNow(ctx.db);
    // A caller without the server's kept elements (a test calling the handler) writes them all.
    OrderRowCache ownRows;
    OrderRowCache& kept = ctx.orderRows ? *ctx.orderRows : ownRows;
    // The kept elements themselves: the pages copy each once.
    ProcReply reply;
    {
        // One snapshot for the versions and the orders read whole; its first read names it.
        Db::Transaction snapshot(ctx.db);
        reply.ordersVersion = ctx.db.scalar(QStringLiteral("SELECT last FROM order_row_version")).toLongLong();
        const std::vector<FoundOrder> found =
            findOrders(ctx.db, sql, params, rights, statuses ? &*statuses : nullptr, kinds);
        std::vector<size_t> missing;
        kept.take(found, reply.elements.kept, missing);
        if (!missing.empty())
            writeMissing(ctx.db, wholeSql, int(schema.columns.size()), numbers, found, missing, reply.elements.kept,
                         kept);
        snapshot.commit();
    }
    // The board takes a reply that carries the stamp it sent as "nothing changed" and merges
    // none of it, yet an order can change after a reply within the same second. A reply of
    // that second with rows hands out the second before, so the board merges them (its
    // comparison of whole rows passes over the ones it already holds).
    if (reply.elements.count() > 0 && replyTime.toString(QStringLiteral("yyyyMMddHHmmss")) == stamp)
        replyTime = replyTime.addSecs(-1);
    reply.returnValue = replyTime.toString(kServerStampFormat);
    return reply;
}

} // namespace

void keepTodaysOrderRows(Db& db, OrderRowCache& rows) {
    ServerSession system{QStringLiteral("(keeping the day's orders)"), QStringLiteral("99"), {}, {}, {}, {}};
    const AccessScope scope(db, system);
    const ProcSchema& schema = procSchema(kOrderSearchProc);
    QStringList values(schema.inputs.size());
    values[schema.input(u"startDate")] = businessDayOf(koreaNow(db)).toString(QStringLiteral("yyyyMMdd"));
    // Every status and service kind the orders hold.
    values[schema.input(u"statuses")] = db.scalar(QStringLiteral("SELECT group_concat(DISTINCT status) FROM orders"));
    values[schema.input(u"serviceKinds")] = db.scalar(QStringLiteral("SELECT group_concat(DISTINCT kind) FROM orders"));
    ProcContext ctx{db, system, values, scope, &schema, &rows};
    orderSearch(ctx);
}

namespace {

// What decides a search's rows, for the server to send one reply to every caller with the same:
// the offices the caller reaches, the masking of its customer numbers, the caller itself only
// when it asks for its own orders, and the values the search reads (not the codes and the user
// the call names, which it never reads). And the version of the offices the reach is read from:
// a day read for one desk may go to another a moment later (keptAcrossWrites), and must then
// have been read under the same offices.
QString orderSearchShareKey(ProcContext& ctx) {
    QStringList key = {ctx.scope.reachKey(), CustomerNumberRights(ctx).key(),
                       ctx.db.scalar(QStringLiteral("SELECT last FROM order_reach_version"))};
    const QString owner = ctx.field(u"ownerId").trimmed();
    key.append(owner.isEmpty() ? QString() : QStringLiteral("owner:") + ctx.session.userId);
    for (const auto name : {u"changeStamp", u"startDate", u"endDate", u"statuses", u"serviceKinds", u"searchKind",
                            u"searchText", u"cardOnly", u"creditOnly"})
        key.append(ctx.field(name));
    return key.join(QChar(0));
}

// timesInKey: the times are part of the table's key. Each row's times are then set aside first
// (after a "~", which begins no stamp) and put in place by a second pass: moved in one pass, a
// row would meet one of the same key not yet moved (a rider's evening shift nine days later
// begins at the same minute), and the day's turn would fail on every start from then on.
void shiftSeedTimes(Db& db, const QString& table, const QStringList& columns, int days, bool timesInKey = false,
                    const QString& rows = QStringLiteral("seeded = 1")) {
    const QString shift = QStringLiteral("%1%2 days").arg(days >= 0 ? QStringLiteral("+") : QString()).arg(days);
    const QString aside = timesInKey ? QStringLiteral("'~' || ") : QString();
    QStringList sets, putBack;
    for (const QString& c : columns) {
        sets.append(QStringLiteral("%1 = CASE WHEN %1 = '' THEN '' ELSE %2strftime('%Y-%m-%d %H:%M:%S', %1, ?1) END")
                        .arg(c, aside));
        putBack.append(QStringLiteral("%1 = CASE WHEN %1 LIKE '~%' THEN substr(%1, 2) ELSE %1 END").arg(c));
    }
    db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), rows), {shift});
    if (timesInKey)
        db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, putBack.join(QStringLiteral(", ")), rows));
}

// The seeded tables and their time columns, which move with the seeds.
struct SeedTimes {
    QString table;
    QStringList columns;
    bool timesInKey = false;
    // Its rows name their order: a seeded order's rows move with it, whoever wrote them (a
    // desk's completion of a seeded order posts its lines, a change writes its history).
    bool ofOrders = false;

    QString rows() const {
        return ofOrders ? QStringLiteral("(seeded = 1 OR (order_no <> '' AND order_no IN (SELECT order_no FROM orders "
                                         "WHERE seeded = 1)))")
                        : QStringLiteral("seeded = 1");
    }
};
const QList<SeedTimes>& seedTimes() {
    static const QList<SeedTimes> tables = {
        {QStringLiteral("orders"), kOrderTimeColumns},
        {QStringLiteral("order_history"), {QStringLiteral("changed_at")}, false, true},
        {QStringLiteral("rider_cash_ledger"), {QStringLiteral("at")}, false, true},
        {QStringLiteral("cash_ledger"), {QStringLiteral("at")}, false, true},
        {QStringLiteral("rider_attendance"), {QStringLiteral("check_in"), QStringLiteral("check_out")}, true},
        {QStringLiteral("customer_mileage"), {QStringLiteral("at")}},
        {QStringLiteral("rider_ratings"), {QStringLiteral("rated_at")}},
    };
    return tables;
}

void shiftAllSeeds(Db& db, int days) {
    if (days == 0)
        return;
    for (const SeedTimes& t : seedTimes())
        shiftSeedTimes(db, t.table, t.columns, days, t.timesInKey, t.rows());
}

// A day's seeds moved into a new day keep their times of day, most of them still ahead of a
// clock that has just passed 09:00, and a day seeded in its first minute spans that minute: a
// board's refresh asks for the orders changed since its last reply and would get those again
// and again until the clock caught up. What happened to a seeded order (not a reservation, which
// may lie ahead) is pressed, keeping its order, into the part of the current day that has
// passed, up to the second before now, and the other seeds of that span (the orders' history,
// the riders' cash and days) with it; a fixture dated past the day's last order (the history of
// an order on no board) is no order of the day and keeps its time.
void pressSeedsBehindClock(Db& db) {
    const QDateTime now = koreaNow(db);
    const QDateTime dayStart(businessDayOf(now), QTime(9, 0));
    const QDateTime target = qMax(dayStart, now.addSecs(-1));
    QStringList happened = kOrderTimeColumns;
    happened.removeAll(QStringLiteral("reserve_at"));
    // The latest of them all in one pass over the seeds (max() of several is NULL if any is).
    QStringList maxima;
    for (const QString& c : happened)
        maxima.append(QStringLiteral("IFNULL(MAX(%1), '')").arg(c));
    const QString latest = db.scalar(
        QStringLiteral("SELECT max(%1) FROM orders WHERE seeded = 1").arg(maxima.join(QStringLiteral(", "))));
    const QDateTime last = QDateTime::fromString(latest, kServerStampFormat);
    if (!last.isValid() || last <= now)
        return;
    const QStringList params = {dayStart.toString(kServerStampFormat), latest,
                                QString::number(dayStart.secsTo(target)), QString::number(dayStart.secsTo(last))};
    for (const SeedTimes& t : seedTimes()) {
        QStringList sets;
        for (const QString& c : t.columns)
            if (t.table != QLatin1String("orders") || happened.contains(c))
                sets.append(QStringLiteral("%1 = CASE WHEN %1 >= ?1 AND %1 <= ?2 THEN strftime('%Y-%m-%d %H:%M:%S', "
                                           "strftime('%s', ?1) + (strftime('%s', %1) - strftime('%s', ?1)) * "
                                           "CAST(?3 AS INTEGER) / CAST(?4 AS INTEGER), 'unixepoch') ELSE %1 END")
                                .arg(c));
        db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.table, sets.join(QStringLiteral(", ")), t.rows()),
               params);
    }
}

} // namespace

const QStringList& orderFieldColumns() {
    static const QStringList columns = [] {
        QStringList c = {"order_no",      "kind",          "seq_no",         "daily_serial",   "status",
                         "ready_code",    "cust_group",    "cust_serial",    "cust_tel1",      "cust_tel2",
                         "cust_name",     "cust_kind",     "cust_grade",     "cust_count",     "ord_hd_code",
                         "ord_hd_name",   "ord_br_code",   "ord_br_name",    "agency_st_code", "agency_st_name",
                         "rep_tel",       "cc_code",       "first_accept_at", "counsellor",    "accept_at",
                         "accept_at2",    "modifier",      "cancel_at",      "cancel_reason",  "cancel_memo",
                         "dispatch_at",   "rider_code",    "rider_name",     "remark"};
        for (int i = 1; i <= 8; ++i)
            c.append(QStringLiteral("start%1").arg(i));
        c += QStringList{"start_x", "start_y"};
        for (int i = 1; i <= 8; ++i)
            c.append(QStringLiteral("dest%1").arg(i));
        c += QStringList{"dest_x",        "dest_y",        "reserve_yn",   "reserve_at",    "pay_code",
                         "goods_amt",     "service_fee",   "agency_fee",   "pickup_at",     "cash_amt",
                         "card_amt",      "mileage_amt",   "last_update",  "rider_hd_code", "rider_br_code",
                         "rider_hd_name", "rider_br_name", "start9",       "dest9",         "perf_hd_code",
                         "perf_hd_name",  "perf_br_code",  "perf_br_name", "perf_st_code",  "perf_st_name",
                         "goods_summary", "complete_at",   "rider_tel",    "auto_cancel_min", "cook_min",
                         "rider_memo",    "multi_calls",   "store_tel1",   "store_tel2",    "rider_no",
                         "rider_pay_kind", "card_approval", "card_company", "installment",  "store_confirm",
                         "edit_count",    "partner_code",  "real_dispatch", "credit_amt"};
        return c;
    }();
    return columns;
}

AccessScope::Condition orderScopeCondition(const AccessScope& scope, const QString& alias) {
    const QString a = alias + QLatin1Char('.');
    // An order either of whose two offices the user reaches. Each office is looked up in the
    // set of reachable ones, which SQLite works out once for the whole query, rather than by a
    // search of the offices for every order (a day's search reads thousands of orders).
    const auto eitherIn = [&](const QString& first, const QString& second, const QString& reachable,
                              const QStringList& params) {
        return AccessScope::Condition{QStringLiteral("(%1%2 IN (%4) OR %1%3 IN (%4))").arg(a, first, second, reachable),
                                      params + params};
    };
    if (scope.reach() == AccessScope::Reach::Stores) {
        const AccessScope::Condition stores = scope.storeCondition(QStringLiteral("sc"));
        return eitherIn(QStringLiteral("agency_st_code"), QStringLiteral("perf_st_code"),
                        QStringLiteral("SELECT sc.st_code FROM stores sc WHERE ") + stores.sql, stores.params);
    }
    const AccessScope::Condition branches = scope.branchCondition(QStringLiteral("bc"));
    return eitherIn(QStringLiteral("ord_br_code"), QStringLiteral("perf_br_code"),
                    QStringLiteral("SELECT bc.br_code FROM branches bc WHERE ") + branches.sql, branches.params);
}

std::optional<QStringList> scopedOrderRow(ProcContext& ctx, const QString& orderNo, const QString& columns) {
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const DbRows rows =
        ctx.db.query(QStringLiteral("SELECT %1 FROM orders o WHERE o.order_no = ? AND ").arg(columns) + scope.sql,
                     QStringList{orderNo} + scope.params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

void redateSeeds(Db& db) {
    // Seeds never dated count as dated today: there is nothing to move.
    const QDate dated = lastSeedDay(db).day;
    const QDate today = businessDayOf(koreaNow(db));
    Db::Transaction tx(db);
    if (dated != today) {
        shiftAllSeeds(db, int(dated.daysTo(today)));
        db.run(QStringLiteral("UPDATE server_settings SET value = ? WHERE key = 'seed_business_day'"),
               {today.toString(QStringLiteral("yyyy-MM-dd"))});
    }
    pressSeedsBehindClock(db);
    // The lines written since stayed where they happened: the ledgers run in the order of time.
    keepLedgersInTimeOrder(db);
    tx.commit();
}

bool changeDemoOrder(Db& db, const QString& orderNo, const QString& userId, const OrderChange& change) {
    const DbRows user = db.query(QStringLiteral("SELECT name FROM users WHERE user_id = ?"), {userId});
    if (user.isEmpty() || db.query(QStringLiteral("SELECT 1 FROM orders WHERE order_no = ?"), {orderNo}).isEmpty())
        return false;
    QString text;
    Db::Transaction tx(db);
    if (!change.status.isEmpty()) {
        db.run(QStringLiteral("UPDATE orders SET status = ?1, complete_at = CASE WHEN ?1 = '3' AND status <> '3' "
                              "THEN ?2 ELSE complete_at END WHERE order_no = ?3"),
               {change.status, koreaNow(db).toString(kServerStampFormat), orderNo});
        settleOrderLedgers(db, orderNo, userId);
        text = QStringLiteral("상태 변경");
    } else if (!change.goods.isEmpty()) {
        db.run(QStringLiteral("UPDATE orders SET goods_summary = ?, edit_count = CAST(edit_count AS INTEGER) + 1 "
                              "WHERE order_no = ?"),
               {change.goods, orderNo});
        text = QStringLiteral("상품 변경");
    } else {
        db.run(QStringLiteral("UPDATE orders SET edit_count = CAST(edit_count AS INTEGER) + 1 WHERE order_no = ?"),
               {orderNo});
        text = QStringLiteral("오더 수정");
    }
    db.run(QStringLiteral("UPDATE orders SET modifier = ? WHERE order_no = ?"), {userId, orderNo});
    recordOrderChange(db, orderNo, userId, text);
    tx.commit();
    return true;
}

// The store saw a new or changed order in its alert window; the change goes out in the user's
// name, so that the next refresh raises nothing for it again.
ProcReply markOrderViewed(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString flag = ctx.field(u"viewed").trimmed();
    if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("확인 구분이 올바르지 않습니다: ") + flag);
    if (!scopedOrderRow(ctx, orderNo, QStringLiteral("o.order_no")))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("확인할 수 있는 주문이 아닙니다: ") + orderNo);
    Db::Transaction tx(ctx.db);
    ctx.db.run(QStringLiteral("UPDATE orders SET store_confirm = ?, modifier = ? WHERE order_no = ?"),
               {flag, ctx.session.userId, orderNo});
    recordOrderChange(ctx.db, orderNo, ctx.session.userId, QStringLiteral("주문 확인"));
    tx.commit();
    return ProcReply();
}

QList<qint64> codesOfList(const QString& list) {
    QList<qint64> codes;
    for (const QString& code : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = code.trimmed().toInt(&ok);
        if (ok)
            codes.append(n);
    }
    return codes;
}

AccessScope::Condition codeListCondition(const QString& column, const QString& list) {
    AccessScope::Condition c;
    QStringList marks;
    for (const qint64 n : codesOfList(list)) {
        marks.append(QStringLiteral("?"));
        c.params.append(QString::number(n));
    }
    c.sql = marks.isEmpty() ? QStringLiteral("1 = 0")
                            : QStringLiteral("CAST(%1 AS INTEGER) IN (%2)").arg(column, marks.join(QLatin1Char(',')));
    return c;
}

void migrateOrders(Db& db, const SeedOptions& options) {
    QStringList columns;
    for (const QString& c : orderFieldColumns())
        columns.append(c + (c == QLatin1String("order_no") ? QStringLiteral(" TEXT PRIMARY KEY")
                                                          : QStringLiteral(" TEXT NOT NULL DEFAULT ''")));
    db.exec(QStringLiteral("CREATE TABLE orders(") + columns.join(QStringLiteral(", ")) +
            QStringLiteral(", changed_at TEXT NOT NULL, store_group TEXT NOT NULL DEFAULT '', lock_holder TEXT NOT "
                           "NULL DEFAULT '', seeded INTEGER NOT NULL DEFAULT 0);"
                           "CREATE INDEX orders_accept ON orders(accept_at);"
                           "CREATE INDEX orders_changed ON orders(changed_at);"
                           "CREATE TABLE order_goods(order_no TEXT NOT NULL, line_no INTEGER NOT NULL, st_code TEXT "
                           "NOT NULL, goods_code TEXT NOT NULL, barcode TEXT NOT NULL, zero_flag TEXT NOT NULL "
                           "DEFAULT '0', unit_price TEXT NOT NULL, quantity TEXT NOT NULL, goods_name TEXT NOT NULL, "
                           "agency_value TEXT NOT NULL DEFAULT '0', sort_weight TEXT NOT NULL DEFAULT '0.00', "
                           "text18 TEXT NOT NULL DEFAULT '', flag21 TEXT NOT NULL DEFAULT 'N', seeded INTEGER NOT "
                           "NULL DEFAULT 0, PRIMARY KEY(order_no, line_no));"
                           "ALTER TABLE order_history ADD COLUMN seeded INTEGER NOT NULL DEFAULT 0;"
                           "UPDATE order_history SET seeded = 1;"));
    // The change history's seeds were dated for 2014-05-29; from now on they move with the
    // order seeds, so the demo shows them in the last days too.
    const QString today = businessDayOf(koreaNow(db)).toString(QStringLiteral("yyyy-MM-dd"));
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('seed_business_day', '2014-05-29')"));
    shiftSeedTimes(db, QStringLiteral("order_history"), {QStringLiteral("changed_at")},
                   int(QDate(2014, 5, 29).daysTo(QDate::fromString(today, QStringLiteral("yyyy-MM-dd")))));
    db.run(QStringLiteral("UPDATE server_settings SET value = ? WHERE key = 'seed_business_day'"), {today});
    seedOrders(db);
    // The large sets: 250 more orders of the day for every step of the scale above 1.
    if (options.scale > 1)
        seedBulkOrders(db, options.scale * 250);
}

void registerOrderHandlers(HandlerRegistry& registry) {
    registry.add(kOrderSearchProc, AccessRule::loggedIn(), orderSearch);
    registry.add(kPastOrderSearchProc, AccessRule::loggedIn(), orderSearch);
    registry.setShareKey(kOrderSearchProc, orderSearchShareKey);
    registry.setShareKey(kPastOrderSearchProc, orderSearchShareKey);
    // A search without a stamp reads the whole day; a board's refresh reads what changed.
    const auto wholeDay = [](ProcContext& ctx) { return ctx.field(u"changeStamp").trimmed().isEmpty(); };
    registry.setLongRead(kOrderSearchProc, wholeDay);
    registry.setLongRead(kPastOrderSearchProc, wholeDay);
    // The current day's board asks for what changed since its day's stamp at its next refresh, so
    // a day read a moment before for another desk of its reach does as well as its own. A past
    // day's board never refreshes: it gets a day of its own.
    registry.setKeptAcrossWrites(kOrderSearchProc, wholeDay);
    registry.add(QStringLiteral("SP_CSC_0216_MOD_ORDER_VIEW"), AccessRule::loggedIn(), markOrderViewed);
}
