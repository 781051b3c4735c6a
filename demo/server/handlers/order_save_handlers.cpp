// The order save: new orders, the update of a locked order, its goods lines, and the edit lock
// that the load takes and the window's exit releases. Every write is checked again for the
// user of the connection, lands in the one orders table and moves the order's change time.
#include "core/link/envelope.h"
#include "demo/server/access_rules.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/session_presence.h"

#include <QHash>
#include <QRegularExpression>
#include <functional>

namespace {

constexpr int kOrderWindowRight = 20101;
const QString kOrderAgency = QStringLiteral("1");
const QString kDeliveryAgency = QStringLiteral("2");

// The columns the save writes that the board row does not carry.
const QStringList kSaveColumns = {"agency_mark", "multi_seq",  "cust_memo", "show_at",
                                  "store_field", "start_memo", "fee_flag",  "goods_surcharge",
                                  "distance",    "sms_yn",     "sex",       "age_band"};

// Field i of the loaded order row is board field i + 1, except where the row carries what the
// board does not show.
QStringList loadedRowColumns() {
    const QStringList& board = orderFieldColumns();
    QStringList cols;
    for (int i = 0; i <= 90; ++i)
        cols.append(board.at(i + 1));
    // Field 4 tells the delivery-agency request an own-delivery order: the status again.
    cols[4] = QStringLiteral("status");
    cols[76] = QStringLiteral("start9");
    cols[77] = QStringLiteral("dest9");
    cols[85] = QStringLiteral("start_memo");
    cols[88] = QStringLiteral("fee_flag");
    cols[89] = QStringLiteral("goods_surcharge");
    cols[90] = QStringLiteral("credit_amt");
    return cols;
}

QString nowStamp(Db& db) {
    return koreaNow(db).toString(kServerStampFormat);
}

// "yyyymmddhhnnss" as the board keeps times; empty for anything else.
QString stampText(const QString& digits) {
    const QDateTime t = QDateTime::fromString(digits.trimmed(), QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(kServerStampFormat) : QString();
}

// The new order's fields by value number: values 22 and 23 are ten fields each.
QString newValue(const ProcContext& ctx, int number) {
    return ctx.value(number <= 21 ? number - 1 : number + 17);
}
// The update's: values 6 and 7 are ten fields each.
QString updateValue(const ProcContext& ctx, int number) {
    return ctx.value(number <= 5 ? number - 1 : number + 17);
}

// The address of ten fields from field first on, into prefix1..8, prefix_x, prefix_y.
void putAddress(QHash<QString, QString>& f, const ProcContext& ctx, int first, const QString& prefix) {
    for (int i = 0; i < 8; ++i)
        f[prefix + QString::number(i + 1)] = ctx.value(first + i);
    f[prefix + QStringLiteral("_x")] = ctx.value(first + 8);
    f[prefix + QStringLiteral("_y")] = ctx.value(first + 9);
}

ProcReply refuse(const QString& message) {
    return ProcReply::fail(QStringLiteral("-7"), message);
}

// What the order window checks before it saves, checked again for the session's user: the
// right that opens order windows (store users take orders without it), and a branch and store
// of the user's own organisation.
std::optional<ProcReply> rightRefusal(ProcContext& ctx) {
    if (ctx.scope.reach() != AccessScope::Reach::Stores && !ctx.scope.hasMenu(kOrderWindowRight))
        return refuse(QStringLiteral("오더를 접수할 권한이 없는 사용자입니다."));
    return std::nullopt;
}

// A store user's scope holds only its own stores and their branches.
std::optional<ProcReply> saveRefusal(ProcContext& ctx, const QString& brCode, const QString& stCode) {
    if (auto refusal = rightRefusal(ctx))
        return refusal;
    if (brCode.isEmpty() || !ctx.scope.mayUseBranch(brCode))
        return refuse(QStringLiteral("접수할 수 없는 지사입니다."));
    if (!stCode.isEmpty() && !ctx.scope.mayUseStore(stCode))
        return refuse(QStringLiteral("접수할 수 없는 가맹점입니다."));
    return std::nullopt;
}

// The order as far as the session's user may reach it: its lock holder, or nothing. A lock
// whose holder has been gone longer than the grace time is released here, so a desk that died
// holds no order for ever.
std::optional<QString> lockHolderInScope(ProcContext& ctx, const QString& orderNo) {
    const std::optional<QStringList> row = scopedOrderRow(ctx, orderNo, QStringLiteral("o.lock_holder"));
    if (!row)
        return std::nullopt;
    const QString holder = row->at(0);
    if (holder.isEmpty() || holder == ctx.session.userId || !presenceExpired(ctx.db, holder))
        return holder;
    writeOrderChange(ctx.db, orderNo, holder,
                     QStringLiteral("UPDATE orders SET lock_holder = '' WHERE order_no = ? AND lock_holder = ?"),
                     {orderNo, holder}, QStringLiteral("수정 잠금 만료"));
    return QString();
}

// The goods lines a save announces through its goods summary: the first goods and, after
// " 외 ", the count of the further ones.
int announcedGoodsLines(const QString& summary) {
    static const QRegularExpression further(QStringLiteral(" 외 (\\d{1,6})개$"));
    const QRegularExpressionMatch m = further.match(summary);
    return m.hasMatch() ? m.captured(1).toInt() + 1 : 1;
}

// A save announces its goods with its order values; an update sent once per store group
// announces the lines of every group.
void announceGoods(ProcContext& ctx, const QString& orderNo, const QString& summary, bool addToSave) {
    PendingGoods& pending = ctx.session.pendingGoods[orderNo];
    const bool sameSave = addToSave && !pending.clearFirst && pending.lines.isEmpty();
    pending = PendingGoods{(sameSave ? pending.expected : 0) + announcedGoodsLines(summary), false, {}};
}

// One write to the order with its history row, as one transaction.
void writeOrder(ProcContext& ctx, const QString& orderNo, const QString& sql, const QStringList& params,
                const QString& text) {
    writeOrderChange(ctx.db, orderNo, ctx.session.userId, sql, params, text);
}

void insertOrder(Db& db, const QHash<QString, QString>& f) {
    const QStringList names = f.keys();
    QStringList values;
    for (const QString& n : names)
        values.append(f.value(n));
    db.run(QStringLiteral("INSERT INTO orders(%1) VALUES(%2)")
               .arg(names.join(QLatin1Char(',')),
                    QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
           values);
}

void updateOrder(Db& db, const QString& orderNo, const QHash<QString, QString>& f) {
    QStringList sets;
    QStringList values;
    for (auto it = f.constBegin(); it != f.constEnd(); ++it) {
        sets.append(it.key() + QStringLiteral(" = ?"));
        values.append(it.value());
    }
    values.append(orderNo);
    db.run(QStringLiteral("UPDATE orders SET %1 WHERE order_no = ?").arg(sets.join(QStringLiteral(", "))),
           values);
}

// The values every save writes the same way, new order (values by newValue) or update.
void putSharedValues(QHash<QString, QString>& f, const ProcContext& ctx,
                     const std::function<QString(int)>& v) {
    f[QStringLiteral("reserve_yn")] = v(24);
    f[QStringLiteral("reserve_at")] = stampText(v(25));
    f[QStringLiteral("pay_code")] = v(26);
    f[QStringLiteral("goods_amt")] = v(27);
    f[QStringLiteral("service_fee")] = v(28);
    f[QStringLiteral("agency_fee")] = v(29);
    f[QStringLiteral("cash_amt")] = v(35);
    f[QStringLiteral("card_amt")] = v(36);
    f[QStringLiteral("mileage_amt")] = v(37);
    f[QStringLiteral("start9")] = v(38);
    f[QStringLiteral("dest9")] = v(39);
    f[QStringLiteral("goods_summary")] = v(46);
    f[QStringLiteral("auto_cancel_min")] = v(47);
    f[QStringLiteral("cook_min")] = v(48);
    f[QStringLiteral("rider_memo")] = v(49);
    f[QStringLiteral("multi_calls")] = v(50);
    f[QStringLiteral("cust_memo")] = v(52);
    f[QStringLiteral("store_field")] = v(54);
    f[QStringLiteral("start_memo")] = v(55);
    f[QStringLiteral("rider_pay_kind")] = v(56);
    f[QStringLiteral("fee_flag")] = v(57);
    f[QStringLiteral("goods_surcharge")] = v(58);
    f[QStringLiteral("distance")] = v(59);
    f[QStringLiteral("credit_amt")] = v(60);
    f[QStringLiteral("agency_mark")] = v(4);
    f[QStringLiteral("cust_serial")] = v(5);
    f[QStringLiteral("cust_tel1")] = v(6);
    f[QStringLiteral("cust_tel2")] = v(7);
    f[QStringLiteral("cust_name")] = v(8);
    f[QStringLiteral("cust_kind")] = v(9);
    f[QStringLiteral("cust_grade")] = v(10);
    f[QStringLiteral("sms_yn")] = v(61);
    f[QStringLiteral("sex")] = v(62);
    f[QStringLiteral("age_band")] = v(63);
    f[QStringLiteral("rep_tel")] = v(18);
    f[QStringLiteral("store_tel1")] = v(53).isEmpty() ? v(18) : v(53);
    f[QStringLiteral("store_tel2")] = v(18);
    f[QStringLiteral("modifier")] = ctx.session.userId;
}

// The amounts a save writes, by the new order's value numbers.
std::optional<ProcReply> amountRefusal(const std::function<QString(int)>& v) {
    return access_rule::orderAmounts(
        {{"상품금액", v(27)}, {"대행료", v(29)}, {"현금", v(35)}, {"카드", v(36)}});
}

// Values: the 63 values of the new order (81 fields).
ProcReply newOrder(ProcContext& ctx) {
    const auto v = [&](int n) { return newValue(ctx, n).trimmed(); };
    const QString kind = v(1);
    const bool delivery = kind == kDeliveryAgency;
    const bool orderAgency = kind == kOrderAgency;
    if (kind != kOrderAgency && !delivery && kind != QLatin1String("3"))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("알 수 없는 서비스 구분입니다: ") + kind);
    if (auto refusal = saveRefusal(ctx, v(14), delivery ? v(16) : QString()))
        return *refusal;
    if (delivery && v(16).isEmpty())
        return refuse(QStringLiteral("배달대행 가맹점이 없습니다."));
    if (orderAgency)
        if (auto refusal = access_rule::orderPerformer(ctx.scope, v(14), v(40), v(42), v(44)))
            return *refusal;
    if (v(51).isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("오더 상태가 없습니다."));
    if (auto refusal = access_rule::newOrderStatus(v(51)))
        return *refusal;
    if (auto refusal = amountRefusal(v))
        return *refusal;

    const QDateTime now = koreaNow(ctx.db);
    const QString stamp = now.toString(kServerStampFormat);
    const QString orderNo = freshOrderNo(ctx.db, now);
    const QString link = v(2) == QLatin1String("0") || v(2).isEmpty() ? orderNo : v(2);
    const QString serial = nextDailySerial(ctx.db, now);

    QHash<QString, QString> f;
    putSharedValues(f, ctx, v);
    putAddress(f, ctx, 21, QStringLiteral("start"));
    putAddress(f, ctx, 31, QStringLiteral("dest"));
    // The memo was escaped once more on its own by the client.
    f[QStringLiteral("remark")] = XmlUnescape(newValue(ctx, 21));
    f[QStringLiteral("order_no")] = orderNo;
    f[QStringLiteral("kind")] = kind;
    f[QStringLiteral("seq_no")] = serial;
    f[QStringLiteral("daily_serial")] = serial;
    f[QStringLiteral("multi_seq")] = v(3);
    f[QStringLiteral("status")] = v(51);
    f[QStringLiteral("ready_code")] =
        v(51) == QLatin1String("1") ? QStringLiteral("01") : QStringLiteral("02");
    f[QStringLiteral("cust_group")] = QStringLiteral("1");
    f[QStringLiteral("cust_count")] = QString::number(
        ctx.db
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM orders WHERE cust_serial = ? AND cust_serial <> '0'"),
                {v(5)})
            .toInt() +
        1);
    f[QStringLiteral("ord_hd_code")] = v(12);
    f[QStringLiteral("ord_hd_name")] = v(13);
    f[QStringLiteral("ord_br_code")] = v(14);
    f[QStringLiteral("ord_br_name")] = v(15);
    f[QStringLiteral("agency_st_code")] = delivery ? v(16) : QString();
    f[QStringLiteral("agency_st_name")] = delivery ? v(17) : QString();
    // The performing side: the goods' store group for order agency, the ordering branch else.
    f[QStringLiteral("perf_hd_code")] = orderAgency ? v(40) : v(12);
    f[QStringLiteral("perf_hd_name")] = orderAgency ? v(41) : v(13);
    f[QStringLiteral("perf_br_code")] = orderAgency ? v(42) : v(14);
    f[QStringLiteral("perf_br_name")] = orderAgency ? v(43) : v(15);
    f[QStringLiteral("perf_st_code")] = orderAgency ? v(44) : QString();
    f[QStringLiteral("perf_st_name")] = orderAgency ? v(45) : QString();
    f[QStringLiteral("cc_code")] = v(19);
    f[QStringLiteral("show_at")] = stampText(v(30));
    f[QStringLiteral("counsellor")] = ctx.session.userId;
    for (const char* column : {"first_accept_at", "accept_at", "last_update", "changed_at"})
        f[QLatin1String(column)] = stamp;
    f[QStringLiteral("store_confirm")] = QStringLiteral("N");
    f[QStringLiteral("edit_count")] = QStringLiteral("0");
    f[QStringLiteral("real_dispatch")] = QStringLiteral("N");
    f[QStringLiteral("store_group")] = link;

    Db::Transaction tx(ctx.db);
    insertOrder(ctx.db, f);
    recordOrderChange(ctx.db, orderNo, ctx.session.userId, QStringLiteral("주문 접수"));
    tx.commit();
    announceGoods(ctx, orderNo, v(46), false);
    return ProcReply::rowsOf(DbRows{QStringList{orderNo, link}});
}

// Values: the 48 values of the update (66 fields); only the holder of the order's edit lock.
ProcReply saveUpdate(ProcContext& ctx) {
    const auto u = [&](int n) { return updateValue(ctx, n).trimmed(); };
    const QString orderNo = u(1);
    const std::optional<QString> holder = lockHolderInScope(ctx, orderNo);
    if (!holder)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수정할 수 없는 주문입니다."));
    if (*holder != ctx.session.userId)
        return ProcReply::fail(QStringLiteral("-3"),
                               QStringLiteral("수정잠금을 가진 사용자만 수정할 수 있습니다."));
    if (auto refusal = saveRefusal(ctx, u(41), u(42)))
        return *refusal;
    // The update's values by the new order's numbers they carry.
    static const QHash<int, int> byNewValue = {
        {21, 5},  {24, 8},  {25, 9},  {26, 10}, {27, 11}, {28, 12}, {29, 13}, {35, 15}, {36, 16}, {37, 17},
        {38, 18}, {39, 19}, {46, 20}, {47, 21}, {48, 22}, {49, 23}, {50, 24}, {53, 25}, {54, 26}, {55, 27},
        {56, 28}, {57, 29}, {58, 30}, {4, 31},  {5, 32},  {6, 33},  {7, 34},  {8, 35},  {9, 36},  {10, 37},
        {52, 39}, {18, 43}, {59, 44}, {60, 45}, {61, 46}, {62, 47}, {63, 48}};
    const auto v = [&](int n) { return byNewValue.contains(n) ? u(byNewValue.value(n)) : QString(); };
    if (auto refusal = amountRefusal(v))
        return *refusal;
    QHash<QString, QString> f;
    putSharedValues(f, ctx, v);
    putAddress(f, ctx, 5, QStringLiteral("start"));
    putAddress(f, ctx, 15, QStringLiteral("dest"));
    f[QStringLiteral("remark")] = XmlUnescape(updateValue(ctx, 5));
    const QString stamp = nowStamp(ctx.db);
    // A reserved order saved without its reservation is taken now.
    f[QStringLiteral("accept_at")] = stampText(u(14)).isEmpty() ? stamp : stampText(u(14));
    f[QStringLiteral("last_update")] = stamp;
    f[QStringLiteral("changed_at")] = stamp;

    Db::Transaction tx(ctx.db);
    updateOrder(ctx.db, orderNo, f);
    ctx.db.run(
        QStringLiteral("UPDATE orders SET edit_count = CAST(edit_count AS INTEGER) + 1 WHERE order_no = ?"),
        {orderNo});
    recordOrderChange(ctx.db, orderNo, ctx.session.userId, QStringLiteral("오더 수정"));
    tx.commit();
    announceGoods(ctx, orderNo, v(46), true);
    return ProcReply::rowsOf(DbRows{QStringList{orderNo}});
}

// The order's goods may be written by the holder of its lock, or by the user who took it
// while nobody holds it (the goods lines that follow a new order).
std::optional<ProcReply> goodsRefusal(ProcContext& ctx, const QString& orderNo) {
    if (auto refusal = rightRefusal(ctx))
        return refusal;
    const std::optional<QString> holder = lockHolderInScope(ctx, orderNo);
    if (!holder)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수정할 수 없는 주문입니다."));
    const bool takenByUser = ctx.db.scalar(QStringLiteral("SELECT counsellor FROM orders WHERE order_no = ?"),
                                           {orderNo}) == ctx.session.userId;
    if (*holder != ctx.session.userId && !(holder->isEmpty() && takenByUser))
        return ProcReply::fail(QStringLiteral("-3"),
                               QStringLiteral("수정잠금을 가진 사용자만 수정할 수 있습니다."));
    return std::nullopt;
}

// The save's goods so far; lines sent without their order's save in this connection expect
// what the stored summary announces.
PendingGoods& pendingGoodsOf(ProcContext& ctx, const QString& orderNo) {
    auto it = ctx.session.pendingGoods.find(orderNo);
    if (it != ctx.session.pendingGoods.end())
        return *it;
    const QString summary =
        ctx.db.scalar(QStringLiteral("SELECT goods_summary FROM orders WHERE order_no = ?"), {orderNo});
    return ctx.session.pendingGoods[orderNo] = PendingGoods{announcedGoodsLines(summary), false, {}};
}

// The save's goods in one transaction: a cut-off save never leaves the order with part of
// them, nor with none after its goods were cleared.
void applyGoods(ProcContext& ctx, const QString& orderNo, const PendingGoods& pending) {
    Db::Transaction tx(ctx.db);
    if (pending.clearFirst) {
        ctx.db.run(QStringLiteral("DELETE FROM order_goods WHERE order_no = ?"), {orderNo});
        recordOrderChange(ctx.db, orderNo, ctx.session.userId, QStringLiteral("상품 삭제"));
    }
    for (const QStringList& line : pending.lines) {
        ctx.db.run(
            QStringLiteral("INSERT INTO order_goods(order_no, line_no, st_code, goods_code, barcode, zero_flag, "
                           "unit_price, quantity, goods_name, agency_value, sort_weight, text18, flag21) "
                           "VALUES(?1, (SELECT IFNULL(MAX(line_no), 0) + 1 FROM order_goods WHERE order_no = ?1), "
                           "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"),
            QStringList{orderNo} + line);
        recordOrderChange(ctx.db, orderNo, ctx.session.userId, QStringLiteral("상품 추가"));
    }
    tx.commit();
}

// Values: order number. The clear takes effect with the save's goods lines.
ProcReply clearGoods(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    if (auto refusal = goodsRefusal(ctx, orderNo))
        return *refusal;
    PendingGoods& pending = pendingGoodsOf(ctx, orderNo);
    pending.clearFirst = true;
    pending.lines.clear();
    return ProcReply();
}

// Values: the twelve values of a goods line. Its taxable flag is the goods record's, read
// with the line; it prints unless the line says otherwise. The save's last line writes them all.
ProcReply putGoodsLine(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    if (auto refusal = goodsRefusal(ctx, orderNo))
        return *refusal;
    if (auto refusal = access_rule::orderAmounts({{"단가", ctx.value(5)}, {"수량", ctx.value(6)}}))
        return *refusal;
    PendingGoods& pending = pendingGoodsOf(ctx, orderNo);
    pending.lines.append(ctx.values.mid(1, 11));
    while (pending.lines.last().size() < 11)
        pending.lines.last().append(QString());
    if (pending.lines.size() < pending.expected)
        return ProcReply();
    const PendingGoods complete = ctx.session.pendingGoods.take(orderNo);
    applyGoods(ctx, orderNo, complete);
    return ProcReply();
}

// Values: order number, status, user id, mode ("1" edit, "3" additional order). The edit of
// the current business day takes the lock for the session's user; an earlier day's order is
// only shown, so it takes none.
ProcReply loadOrder(ProcContext& ctx, bool currentDay) {
    const QString orderNo = ctx.value(0).trimmed();
    const QString mode = ctx.value(3).trimmed();
    const std::optional<QString> holder = lockHolderInScope(ctx, orderNo);
    if (!holder)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회할 수 없는 주문입니다."));
    if (mode == QLatin1String("1") && currentDay) {
        if (!holder->isEmpty() && *holder != ctx.session.userId)
            return ProcReply::fail(QStringLiteral("-3"),
                                   QStringLiteral("다른 사용자가 수정중인 오더입니다. (%1)").arg(*holder));
        if (holder->isEmpty()) {
            writeOrder(ctx, orderNo, QStringLiteral("UPDATE orders SET lock_holder = ? WHERE order_no = ?"),
                       {ctx.session.userId, orderNo}, QStringLiteral("수정 잠금"));
        }
    }
    return ProcReply::rowsOf(ctx.db.query(QStringLiteral("SELECT %1 FROM orders WHERE order_no = ?")
                                              .arg(loadedRowColumns().join(QStringLiteral(", "))),
                                          {orderNo}));
}

// Values: order number, status, user id, mode "2": releases the lock the session's user holds.
ProcReply releaseLock(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    if (ctx.value(3).trimmed() != QLatin1String("2"))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("알 수 없는 잠금 구분입니다."));
    const std::optional<QString> holder = lockHolderInScope(ctx, orderNo);
    if (!holder)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회할 수 없는 주문입니다."));
    if (holder->isEmpty())
        return ProcReply();
    if (*holder != ctx.session.userId)
        return ProcReply::fail(QStringLiteral("-3"),
                               QStringLiteral("다른 사용자의 수정잠금은 풀 수 없습니다."));
    writeOrder(ctx, orderNo, QStringLiteral("UPDATE orders SET lock_holder = '' WHERE order_no = ?"),
               {orderNo}, QStringLiteral("수정 잠금 해제"));
    return ProcReply();
}

// Values: order number, new kind ("4" passes an order-agency order on to delivery agency,
// "1" takes it back), user id, current status. Only an accepted order changes its kind.
ProcReply changeServiceKind(ProcContext& ctx) {
    const QString orderNo = ctx.value(0).trimmed();
    const QString kind = ctx.value(1).trimmed();
    if (auto refusal = rightRefusal(ctx))
        return *refusal;
    if (!lockHolderInScope(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("변경할 수 없는 주문입니다."));
    const DbRows order =
        ctx.db.query(QStringLiteral("SELECT kind, status FROM orders WHERE order_no = ?"), {orderNo});
    const QString from = kind == QLatin1String("4") ? kOrderAgency : QStringLiteral("4");
    if (kind != QLatin1String("4") && kind != kOrderAgency)
        return ProcReply::fail(QStringLiteral("-1"),
                               QStringLiteral("변경할 수 없는 서비스 구분입니다: ") + kind);
    // The status the window loaded must still stand: another desk may have moved the order since.
    if (order.first().at(1) != ctx.value(3).trimmed())
        return ProcReply::fail(QStringLiteral("-4"),
                               QStringLiteral("주문의 상태가 바뀌었습니다. 다시 조회하여 주십시요."));
    if (order.first().at(1) != QLatin1String("1") || order.first().at(0) != from)
        return ProcReply::fail(QStringLiteral("-3"),
                               QStringLiteral("접수상태의 주문만 서비스 구분을 바꿀 수 있습니다."));
    writeOrder(ctx, orderNo, QStringLiteral("UPDATE orders SET kind = ? WHERE order_no = ?"), {kind, orderNo},
               QStringLiteral("서비스 구분 변경"));
    return ProcReply();
}

} // namespace

void migrateOrderSave(Db& db, const SeedOptions&) {
    QString sql;
    for (const QString& c : kSaveColumns)
        sql += QStringLiteral("ALTER TABLE orders ADD COLUMN %1 TEXT NOT NULL DEFAULT '';").arg(c);
    db.exec(sql);
}

void registerOrderSaveHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0203_V_20140124"), AccessRule::loggedIn(), newOrder);
    registry.add(QStringLiteral("SP_CSC_0206_V_20140124"), AccessRule::loggedIn(), saveUpdate);
    registry.add(QStringLiteral("SP_CSC_0212_MOD_ORDER_GOODS"), AccessRule::loggedIn(), clearGoods);
    registry.add(QStringLiteral("SP_CSC_0205_PUT_ORDER_GOODS"), AccessRule::loggedIn(), putGoodsLine);
    registry.add(QStringLiteral("SP_CSC_0207_V_20140123"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return loadOrder(ctx, true); });
    registry.add(QStringLiteral("SP_CSC_0207_V_20140123_2"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return loadOrder(ctx, false); });
    registry.add(QStringLiteral("SP_CSC_0202_PUT_ORDER_LOCK"), AccessRule::loggedIn(), releaseLock);
    registry.add(QStringLiteral("SP_CSC_0217_V_20130927"), AccessRule::loggedIn(), changeServiceKind);
}
