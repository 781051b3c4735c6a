// The orders: the board's search by change stamp, the orders table and its goods lines, the
// seeds' re-dating, the command that changes an order as another user, and the store's mark
// that it saw an order.
#include "demo/server/access_scope.h"
#include "demo/server/order_search_rules.h"
#include "demo/server/order_store.h"
#include "demo/server/reply_page.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/telephone_numbers.h"

#include <algorithm>
#include <numeric>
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

// The customer's two numbers go out masked where the board would mask them: on a shared
// call, and without the menu right of the order's business day.
class CustomerNumberMask {
public:
    explicit CustomerNumberMask(ProcContext& ctx)
        : today_(businessDayOf(koreaNow(ctx.db))), todayRight_(ctx.scope.hasMenu(kTodayNumbersRight)),
          earlierRight_(ctx.scope.hasMenu(kEarlierNumbersRight)),
          office_(ctx.session.userType, ctx.session.hdCode, ctx.session.brCode),
          fields_{size_t(ctx.schema().column(u"customerTel1")), size_t(ctx.schema().column(u"customerTel2"))},
          accepted_(size_t(ctx.schema().column(u"acceptTime"))),
          orderHd_(size_t(ctx.schema().column(u"orderHdCode"))),
          orderBr_(size_t(ctx.schema().column(u"orderBrCode"))) {}

    // Masks the row's numbers in place when they must be; the masked texts live in the mask
    // until the next row.
    void apply(std::vector<QByteArrayView>& row) {
        if (!masked(row))
            return;
        for (size_t i = 0; i < std::size(fields_); ++i) {
            const size_t f = fields_[i];
            if (row[f].isEmpty())
                continue;
            masks_[i] = hiddenTel(QString::fromUtf8(row[f])).toUtf8();
            row[f] = masks_[i];
        }
    }

private:
    bool masked(const std::vector<QByteArrayView>& row) {
        if (office_.sharesOrderOf(row[orderHd_], row[orderBr_]))
            return true;
        const QDate day = businessDayOfStamp(row[accepted_]);
        const bool ofToday = day.isValid() && day == today_;
        return !(ofToday ? todayRight_ : earlierRight_);
    }

    const QDate today_;
    const bool todayRight_;
    const bool earlierRight_;
    const UserOffice office_;
    static constexpr size_t kMaskedFields = 2;
    const size_t fields_[kMaskedFields];
    const size_t accepted_, orderHd_, orderBr_;
    QByteArray masks_[kMaskedFields];
};

// Whose orders come is the session's scope alone: the codes and the user the call names are
// not read.
ProcReply orderSearch(ProcContext& ctx) {
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    const QString stamp = searchStamp(ctx.field(u"changeStamp").trimmed());
    // A board's refresh asks for what changed since its last reply: a few rows of the day, found
    // through the change time rather than by reading the whole day through the accept time.
    const QString table =
        stamp.isEmpty() ? QStringLiteral("orders o") : QStringLiteral("orders o INDEXED BY orders_changed");
    QString sql = QStringLiteral("SELECT ") + fieldList(ctx.schema(), QStringLiteral("o")) + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" WHERE ") + scope.sql;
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
    const AccessScope::Condition statuses = codeListCondition(QStringLiteral("o.status"), ctx.field(u"statuses"));
    where(statuses.sql, statuses.params);
    const AccessScope::Condition kinds = codeListCondition(QStringLiteral("o.kind"), ctx.field(u"serviceKinds"));
    where(kinds.sql, kinds.params);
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
    // A day's search is the board's largest reply and comes from every desk at once: its rows
    // go from the cursor into their List elements as bytes, with no text made per column. They
    // come in the accept-time index's order and are put in order-number order here: SQLite's
    // sort would copy every row's hundred columns into its sorter and out again, where here
    // only their order is kept, and the pages take the rows in it.
    ProcReply reply;
    CustomerNumberMask mask(ctx);
    // The reply's stamp is the moment before the read: a write committed while the rows are read
    // may be missing from them, and must then come with the next refresh.
    QDateTime replyTime = koreaNow(ctx.db);
    ctx.checkColumns(sql);
    Db::Cursor cursor(ctx.db, sql, params);
    std::vector<QByteArrayView> row;
    // Sized as the largest reply this reader wrote, so that the elements grow without being moved.
    static thread_local qsizetype largestBytes = 0;
    reply.elements.bytes.reserve(largestBytes + largestBytes / 8);
    QByteArray numbers;
    std::vector<qsizetype> numberEnds;
    while (cursor.next()) {
        row.resize(size_t(cursor.columns()));
        for (int c = 0; c < cursor.columns(); ++c)
            row[size_t(c)] = cursor.text(c);
        numbers += row[0];
        numberEnds.push_back(numbers.size());
        mask.apply(row);
        reply.elements.append(row.data(), int(row.size()));
    }
    largestBytes = qMax(largestBytes, reply.elements.bytes.size());
    const auto number = [&](qsizetype i) {
        const qsizetype from = i == 0 ? 0 : numberEnds[size_t(i) - 1];
        return std::string_view(numbers.constData() + from, size_t(numberEnds[size_t(i)] - from));
    };
    std::vector<qsizetype>& order = reply.elements.order;
    order.resize(numberEnds.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    // Byte order, as SQLite's own comparison of texts; order numbers are unique.
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return number(a) < number(b); });
    // The board takes a reply that carries the stamp it sent as "nothing changed" and merges
    // none of it, yet an order can change after a reply within the same second. A reply of
    // that second with rows hands out the second before, so the board merges them (its
    // comparison of whole rows passes over the ones it already holds).
    if (reply.elements.count() > 0 && replyTime.toString(QStringLiteral("yyyyMMddHHmmss")) == stamp)
        replyTime = replyTime.addSecs(-1);
    reply.returnValue = replyTime.toString(kServerStampFormat);
    return reply;
}

void shiftSeedTimes(Db& db, const QString& table, const QStringList& columns, int days) {
    const QString shift = QStringLiteral("%1%2 days").arg(days >= 0 ? QStringLiteral("+") : QString()).arg(days);
    QStringList sets;
    for (const QString& c : columns)
        sets.append(QStringLiteral("%1 = CASE WHEN %1 = '' THEN '' ELSE strftime('%Y-%m-%d %H:%M:%S', %1, ?1) END")
                        .arg(c));
    db.run(QStringLiteral("UPDATE %1 SET %2 WHERE seeded = 1").arg(table, sets.join(QStringLiteral(", "))), {shift});
}

void shiftAllSeeds(Db& db, int days) {
    if (days == 0)
        return;
    shiftSeedTimes(db, QStringLiteral("orders"), kOrderTimeColumns, days);
    shiftSeedTimes(db, QStringLiteral("order_history"), {QStringLiteral("changed_at")}, days);
    shiftSeedTimes(db, QStringLiteral("rider_cash_ledger"), {QStringLiteral("at")}, days);
    shiftSeedTimes(db, QStringLiteral("rider_attendance"), {QStringLiteral("check_in"), QStringLiteral("check_out")}, days);
    shiftSeedTimes(db, QStringLiteral("customer_mileage"), {QStringLiteral("at")}, days);
    shiftSeedTimes(db, QStringLiteral("rider_ratings"), {QStringLiteral("rated_at")}, days);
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
    if (scope.reach() == AccessScope::Reach::Stores) {
        const AccessScope::Condition stores = scope.storeCondition(QStringLiteral("sc"));
        return {QStringLiteral("EXISTS (SELECT 1 FROM stores sc WHERE sc.st_code IN (%1agency_st_code, "
                               "%1perf_st_code) AND %2)")
                    .arg(a, stores.sql),
                stores.params};
    }
    const AccessScope::Condition branches = scope.branchCondition(QStringLiteral("bc"));
    return {QStringLiteral("EXISTS (SELECT 1 FROM branches bc WHERE bc.br_code IN (%1ord_br_code, "
                           "%1perf_br_code) AND %2)")
                .arg(a, branches.sql),
            branches.params};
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
    if (dated == today)
        return;
    Db::Transaction tx(db);
    shiftAllSeeds(db, int(dated.daysTo(today)));
    db.run(QStringLiteral("UPDATE server_settings SET value = ? WHERE key = 'seed_business_day'"),
           {today.toString(QStringLiteral("yyyy-MM-dd"))});
    tx.commit();
}

bool changeDemoOrder(Db& db, const QString& orderNo, const QString& userId, const OrderChange& change) {
    const DbRows user = db.query(QStringLiteral("SELECT name FROM users WHERE user_id = ?"), {userId});
    if (user.isEmpty() || db.query(QStringLiteral("SELECT 1 FROM orders WHERE order_no = ?"), {orderNo}).isEmpty())
        return false;
    QString text;
    Db::Transaction tx(db);
    if (!change.status.isEmpty()) {
        db.run(QStringLiteral("UPDATE orders SET status = ? WHERE order_no = ?"), {change.status, orderNo});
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

AccessScope::Condition codeListCondition(const QString& column, const QString& list) {
    AccessScope::Condition c;
    QStringList marks;
    for (const QString& code : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = code.trimmed().toInt(&ok);
        if (!ok)
            continue;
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
    registry.add(QStringLiteral("SP_CSC_0216_MOD_ORDER_VIEW"), AccessRule::loggedIn(), markOrderViewed);
}
