// The order save: new orders, the update of a locked order, its goods lines, and the edit lock
// that the load takes and the window's exit releases. Every write is checked again for the
// user of the connection, lands in the one orders table and moves the order's change time.
#include "core/link/envelope.h"
#include "demo/server/access_rules.h"
#include "demo/server/order_cash.h"
#include "demo/server/rider_commission.h"
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"
#include "demo/server/session_presence.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

namespace {

constexpr int kOrderWindowRight = 20101;
const QString kOrderAgency = QStringLiteral("1");
const QString kDeliveryAgency = QStringLiteral("2");

// The columns the save writes that the board row does not carry.
const QStringList kSaveColumns = {"agency_mark", "multi_seq",  "cust_memo", "show_at",
                                  "store_field", "start_memo", "fee_flag",  "goods_surcharge",
                                  "distance",    "sms_yn",     "sex",       "age_band"};

// The address fields of one end of an order as the orders table names them (prefix1..8, then
// the point) and as a save or a load names them on the wire.
const QStringList kAddressColumns = {"1", "2", "3", "4", "5", "6", "7", "8", "_x", "_y"};
const QStringList kAddressNames = {"Province", "District", "Dong",  "Village", "Parcel",
                                   "Road",     "Building", "Place", "X",       "Y"};

// The loaded order row: each column of the orders table under its name in the reply.
QString loadedRowSelect() {
    QStringList cols = {
        "kind AS serviceKind", "seq_no AS seqNo", "daily_serial AS dailySerial", "status AS status",
        // The delivery-agency request reads an own-delivery order here: the status again.
        "status AS ownDeliveryStatus", "cust_group AS custGroup", "cust_serial AS custNo",
        "cust_tel1 AS custTel", "cust_tel2 AS custTel2", "cust_name AS custName", "cust_kind AS custKind",
        "cust_grade AS custGrade", "cust_count AS custOrderCount", "ord_hd_code AS hdCode",
        "ord_hd_name AS hdName", "ord_br_code AS brCode", "ord_br_name AS brName", "agency_st_code AS stCode",
        "agency_st_name AS stName", "rep_tel AS repTel", "cc_code AS callCenterCode",
        "first_accept_at AS firstAcceptTime", "counsellor AS counsellor", "accept_at AS acceptTime",
        "accept_at2 AS acceptTime2", "modifier AS modifier", "cancel_at AS cancelTime",
        "cancel_reason AS cancelReason", "cancel_memo AS cancelMemo", "dispatch_at AS dispatchTime",
        "rider_code AS riderCode", "rider_name AS riderName", "remark AS memo"};
    for (const QString end : {QStringLiteral("start"), QStringLiteral("dest")})
        for (qsizetype i = 0; i < kAddressColumns.size(); ++i)
            cols.append(end + kAddressColumns.at(i) + QStringLiteral(" AS ") + end + kAddressNames.at(i));
    cols += QStringList{"reserve_yn AS reservation",
                        "reserve_at AS reservationTime",
                        "pay_code AS payKind",
                        "goods_amt AS goodsAmount",
                        "service_fee AS serviceFee",
                        "agency_fee AS deliveryFee",
                        "pickup_at AS pickupTime",
                        "cash_amt AS cash",
                        "card_amt AS card",
                        "mileage_amt AS mileage",
                        "last_update AS lastUpdate",
                        "rider_hd_code AS riderHdCode",
                        "rider_br_code AS riderBrCode",
                        "rider_hd_name AS riderHdName",
                        "rider_br_name AS riderBrName",
                        "start9 AS spare68",
                        "dest9 AS spare69",
                        "perf_hd_code AS groupHdCode",
                        "perf_hd_name AS groupHdName",
                        "perf_br_code AS groupBrCode",
                        "perf_br_name AS groupBrName",
                        "perf_st_code AS groupStCode",
                        "perf_st_name AS groupStName",
                        "start9 AS startDetail",
                        "dest9 AS destDetail",
                        "rider_tel AS riderTel",
                        "auto_cancel_min AS autoCancelMinutes",
                        "cook_min AS cookMinutes",
                        "rider_memo AS riderMemo",
                        "multi_calls AS orderCount",
                        "store_tel1 AS storeTel",
                        "store_tel2 AS passedOnRepTel",
                        "start_memo AS startMemo",
                        "rider_pay_kind AS agencyFeePay",
                        "card_approval AS cardApproval",
                        "fee_flag AS feeFlag",
                        "goods_surcharge AS goodsSurcharge",
                        "credit_amt AS credit",
                        "cust_memo AS custMemo",
                        "sms_yn AS smsConsent",
                        "sex AS sex",
                        "age_band AS ageBand"};
    return cols.join(QStringLiteral(", "));
}

QString nowStamp(Db& db) {
    return koreaNow(db).toString(kServerStampFormat);
}

// "yyyymmddhhnnss" as the board keeps times; empty for anything else.
QString stampText(const QString& digits) {
    const QDateTime t = QDateTime::fromString(digits.trimmed(), QStringLiteral("yyyyMMddHHmmss"));
    return t.isValid() ? t.toString(kServerStampFormat) : QString();
}

// A value of the save, trimmed.
using SaveValue = std::function<QString(const char* name)>;
SaveValue trimmedValues(const ProcContext& ctx) {
    return [&ctx](const char* name) { return ctx.field(QLatin1String(name)).trimmed(); };
}

// The ten address fields of one end ("start" or "dest") into prefix1..8, prefix_x, prefix_y.
void putAddress(QHash<QString, QString>& f, const ProcContext& ctx, const QString& end) {
    for (qsizetype i = 0; i < kAddressColumns.size(); ++i)
        f[end + kAddressColumns.at(i)] = ctx.field(end + kAddressNames.at(i));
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

// A store user's scope holds only its own stores and their branches. An update may keep the
// branch and store the order already has (held): a store performing an order another branch
// took edits it where it stands.
std::optional<ProcReply> saveRefusal(ProcContext& ctx, const QString& brCode, const QString& stCode,
                                     const QStringList& held = {}) {
    if (auto refusal = rightRefusal(ctx))
        return refusal;
    if (brCode.isEmpty() || (brCode != held.value(0) && !ctx.scope.mayUseBranch(brCode)))
        return refuse(QStringLiteral("접수할 수 없는 지사입니다."));
    if (!stCode.isEmpty() && stCode != held.value(1) && !ctx.scope.mayUseStore(stCode))
        return refuse(QStringLiteral("접수할 수 없는 가맹점입니다."));
    return std::nullopt;
}

// What a connection may hold of saves that have not finished: a real order has some dozens of
// goods lines of a few hundred characters; past these bounds a save is refused.
constexpr int kMaxGoodsLines = 500;        // of one order in one save
constexpr int kMaxHeldLines = 1000;        // held by one connection for its unfinished saves
constexpr int kMaxGoodsLineChars = 1000;   // the values of one goods line together
constexpr int kMaxUnfinishedOrders = 20;   // new orders of one connection waiting for their goods

// An order's edit lock: the user shown as its holder and the desk session that holds it. A
// lock written without a desk session (before locks had one) is its user's.
struct EditLock {
    QString holder;
    QString desk;
    bool free() const { return holder.isEmpty(); }
    bool heldBy(const ServerSession& s) const {
        return !free() && (desk.isEmpty() ? holder == s.userId : desk == s.deskToken);
    }
};

// A lock left by another desk session of the session's user at its address, whose link dropped
// within the grace time: the session may take it over by loading the order again, or give it up.
bool leftByOwnDesk(ProcContext& ctx, const EditLock& lock) {
    return !lock.free() && !lock.heldBy(ctx.session) && !lock.desk.isEmpty() &&
           mayTakeOverLock(ctx.db, lock.desk, ctx.session.userId, ctx.session.peer);
}

// The order as far as the session's user may reach it: its lock, or nothing. A lock whose desk
// session has been gone longer than the grace time is released here, so a desk that died holds
// no order for ever, whoever else is logged in under its id.
std::optional<EditLock> lockInScope(ProcContext& ctx, const QString& orderNo) {
    const std::optional<QStringList> row =
        scopedOrderRow(ctx, orderNo, QStringLiteral("o.lock_holder, o.lock_session"));
    if (!row)
        return std::nullopt;
    const EditLock lock{row->at(0), row->at(1)};
    if (lock.free() || lock.heldBy(ctx.session))
        return lock;
    const bool gone = lock.desk.isEmpty() ? presenceExpired(ctx.db, lock.holder) : deskSessionExpired(ctx.db, lock.desk);
    if (!gone)
        return lock;
    writeOrderChange(ctx.db, orderNo, lock.holder,
                     QStringLiteral("UPDATE orders SET lock_holder = '', lock_session = '' WHERE order_no = ? AND "
                                    "lock_holder = ? AND lock_session = ?"),
                     {orderNo, lock.holder, lock.desk}, QStringLiteral("수정 잠금 만료"));
    return EditLock{};
}

ProcReply notHolder() {
    return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("수정잠금을 가진 사용자만 수정할 수 있습니다."));
}

// A desk has fifteen order windows; a session that loads past this bound forgets its oldest
// loads, whose updates then ask for the order to be loaded again.
constexpr int kMaxEditLoads = 200;

// The order as this desk session loaded it, or nothing when it did not.
const EditLoad* loadedHere(const ServerSession& session, const QString& orderNo) {
    const auto it = session.editLoads.constFind(orderNo);
    return it != session.editLoads.cend() && it->deskToken == session.deskToken ? &*it : nullptr;
}

void noteLoaded(ServerSession& session, const QString& orderNo, const QString& status) {
    auto& loaded = session.editLoads;
    quint64 last = 0;
    for (auto it = loaded.begin(); it != loaded.end();) {
        if (it->deskToken != session.deskToken) {
            it = loaded.erase(it);
            continue;
        }
        last = qMax(last, it->sequence);
        ++it;
    }
    loaded.insert(orderNo, EditLoad{session.deskToken, status, last + 1});
    if (loaded.size() <= kMaxEditLoads)
        return;
    const auto oldest = std::min_element(loaded.begin(), loaded.end(),
                                         [](const EditLoad& a, const EditLoad& b) { return a.sequence < b.sequence; });
    loaded.erase(oldest);
}

// Whether the desk session may write the locked order: it holds the lock and loaded the order
// itself. A dropped desk's lock passes to no other session of its user by a login; the session
// that loads the order again takes it over (loadOrder).
std::optional<ProcReply> editRefusal(ProcContext& ctx, const EditLock& lock, const QString& orderNo) {
    if (lock.heldBy(ctx.session) && loadedHere(ctx.session, orderNo))
        return std::nullopt;
    if (lock.heldBy(ctx.session) || leftByOwnDesk(ctx, lock))
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("주문을 다시 조회한 뒤 수정하여 주십시요."));
    return notHolder();
}

ProcReply statusMoved() {
    return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("주문의 상태가 바뀌었습니다. 다시 조회하여 주십시요."));
}

// Whether the order no longer stands at the status this desk session loaded it at: another
// desk may dispatch, move or cancel a locked order.
bool movedSinceLoad(ProcContext& ctx, const QString& orderNo) {
    return ctx.db.scalar(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), {orderNo}) !=
           loadedHere(ctx.session, orderNo)->status;
}

int heldLines(const ServerSession& session) {
    int lines = 0;
    for (const PendingGoods& p : session.pendingGoods)
        lines += int(p.lines.size());
    return lines;
}

std::optional<ProcReply> tooManyGoods(qsizetype lines) {
    if (lines <= kMaxGoodsLines)
        return std::nullopt;
    return refuse(QStringLiteral("한 주문의 상품은 %1줄까지 저장할 수 있습니다.").arg(kMaxGoodsLines));
}

// A save's calls come one after the other on its connection: its orders (a new order of each
// store group, or the update of the order edited), then their goods (a clear, the lines). The
// connection's next call of any other procedure ends it, and the save lands then, whole; a
// save call after goods begins the next save. A save one of whose calls is refused ends there
// and lands nothing: its new orders wait, unseen, for their goods to come again, its update
// goes, and the next try is a save of its own.
void beginSave(ProcContext& ctx);
void endSave(ProcContext& ctx, bool failed = false);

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

// The values every save writes the same way, new order or update: each column from the value
// of that name, which both procedures send.
void putSharedValues(QHash<QString, QString>& f, const ProcContext& ctx, const SaveValue& v) {
    static const std::pair<const char*, const char*> kByName[] = {{"reserve_yn", "reservation"},
                                                                  {"pay_code", "payKind"},
                                                                  {"goods_amt", "goodsAmount"},
                                                                  {"service_fee", "serviceFee"},
                                                                  {"agency_fee", "deliveryFee"},
                                                                  {"cash_amt", "cash"},
                                                                  {"card_amt", "card"},
                                                                  {"mileage_amt", "mileage"},
                                                                  {"start9", "startDetail"},
                                                                  {"dest9", "destDetail"},
                                                                  {"goods_summary", "goodsSummary"},
                                                                  {"auto_cancel_min", "autoCancelMinutes"},
                                                                  {"cook_min", "cookMinutes"},
                                                                  {"rider_memo", "riderMemo"},
                                                                  {"multi_calls", "orderCount"},
                                                                  {"cust_memo", "custMemo"},
                                                                  {"store_field", "storeField"},
                                                                  {"start_memo", "startMemo"},
                                                                  {"rider_pay_kind", "agencyFeePay"},
                                                                  {"fee_flag", "feeFlag"},
                                                                  {"goods_surcharge", "goodsSurcharge"},
                                                                  {"distance", "distance"},
                                                                  {"credit_amt", "credit"},
                                                                  {"agency_mark", "deliveryMark"},
                                                                  {"cust_serial", "custNo"},
                                                                  {"cust_tel1", "custTel"},
                                                                  {"cust_tel2", "custTel2"},
                                                                  {"cust_name", "custName"},
                                                                  {"cust_kind", "custKind"},
                                                                  {"cust_grade", "custGrade"},
                                                                  {"sms_yn", "smsConsent"},
                                                                  {"sex", "sex"},
                                                                  {"age_band", "ageBand"},
                                                                  {"rep_tel", "repTel"},
                                                                  {"store_tel2", "repTel"}};
    for (const auto& [column, name] : kByName)
        f[QLatin1String(column)] = v(name);
    f[QStringLiteral("reserve_at")] = stampText(v("reservationTime"));
    f[QStringLiteral("store_tel1")] = v("storeTel").isEmpty() ? v("repTel") : v("storeTel");
    // The desk sends the representative number as it keeps it (with or without dashes): the
    // orders keep their numbers in one form, digits, so that every number compares alike.
    for (const char* column : {"rep_tel", "store_tel1", "store_tel2"})
        f[QLatin1String(column)].remove(QLatin1Char('-'));
    f[QStringLiteral("modifier")] = ctx.session.userId;
}

// The amounts and counts a save writes: whole numbers within their fields, so that no sum of
// a report over them can fail. The four the window always fills must be there; the others may
// be left empty. The distance is kilometres, with a fraction.
std::optional<ProcReply> amountRefusal(const SaveValue& v) {
    if (auto refusal = access_rule::orderAmounts({{"상품금액", v("goodsAmount")},
                                                  {"대행료", v("deliveryFee")},
                                                  {"현금", v("cash")},
                                                  {"카드", v("card")}}))
        return refusal;
    QList<access_rule::Amount> given;
    for (const auto& [name, label] : {std::pair{"serviceFee", "봉사료"}, std::pair{"mileage", "마일리지"},
                                      std::pair{"credit", "외상"}, std::pair{"goodsSurcharge", "상품추가금"}})
        if (!v(name).isEmpty())
            given.append({label, v(name)});
    if (auto refusal = access_rule::orderAmounts(given))
        return refusal;
    // The minutes are the store's own texts for order agency ("사용안함" among them) and no sum
    // reads them; the count of orders is a number.
    static const QRegularExpression count(QStringLiteral("^[0-9]{1,4}$"));
    if (!v("orderCount").isEmpty() && !count.match(v("orderCount")).hasMatch())
        return refuse(QStringLiteral("주문건수는 0에서 9999 사이의 정수여야 합니다."));
    bool ok = true;
    const double km = v("distance").isEmpty() ? 0 : v("distance").toDouble(&ok);
    if (!ok || !(km >= 0 && km <= 100000))
        return refuse(QStringLiteral("거리는 0에서 100000 km 사이여야 합니다."));
    return std::nullopt;
}

// Values: the 63 values of the new order (81 fields). The order waits unseen (kGoodsDueStatus)
// for the goods of its save and goes if its save never ends; when the save lands it takes its
// status and the day's number, and its history begins.
ProcReply newOrder(ProcContext& ctx) {
    beginSave(ctx);
    const SaveValue v = trimmedValues(ctx);
    const QString kind = v("serviceKind");
    const bool delivery = kind == kDeliveryAgency;
    const bool orderAgency = kind == kOrderAgency;
    if (kind != kOrderAgency && !delivery && kind != QLatin1String("3"))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("알 수 없는 서비스 구분입니다: ") + kind);
    if (auto refusal = saveRefusal(ctx, v("brCode"), delivery ? v("stCode") : QString()))
        return *refusal;
    if (delivery && v("stCode").isEmpty())
        return refuse(QStringLiteral("배달대행 가맹점이 없습니다."));
    if (orderAgency)
        if (auto refusal = access_rule::orderPerformer(ctx.scope, v("brCode"), v("groupHdCode"),
                                                       v("groupBrCode"), v("groupStCode")))
            return *refusal;
    const QString status = v("status");
    if (status.isEmpty())
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("오더 상태가 없습니다."));
    if (auto refusal = access_rule::newOrderStatus(status))
        return *refusal;
    if (auto refusal = amountRefusal(v))
        return *refusal;
    if (std::count_if(ctx.session.pendingGoods.cbegin(), ctx.session.pendingGoods.cend(),
                      [](const PendingGoods& p) { return p.newOrder; }) >= kMaxUnfinishedOrders)
        return refuse(QStringLiteral("상품이 오지 않은 주문이 너무 많습니다. 잠시 후 다시 저장하여 주십시오."));
    // The ordering distributor is the branch's own, whatever the call names.
    const DbRows distributor = ctx.db.query(
        QStringLiteral("SELECT h.hd_code, h.name FROM branches b JOIN distributors h ON h.hd_code = b.hd_code "
                       "WHERE b.br_code = ?"),
        {v("brCode")});
    if (distributor.isEmpty())
        return refuse(QStringLiteral("접수할 수 없는 지사입니다."));

    const QDateTime now = koreaNow(ctx.db);
    const QString stamp = now.toString(kServerStampFormat);
    const QString orderNo = freshOrderNo(ctx.db, now);
    const QString link = v("link") == QLatin1String("0") || v("link").isEmpty() ? orderNo : v("link");

    QHash<QString, QString> f;
    putSharedValues(f, ctx, v);
    putAddress(f, ctx, QStringLiteral("start"));
    putAddress(f, ctx, QStringLiteral("dest"));
    // The memo was escaped once more on its own by the client.
    f[QStringLiteral("remark")] = XmlUnescape(ctx.field(u"memo"));
    f[QStringLiteral("order_no")] = orderNo;
    f[QStringLiteral("kind")] = kind;
    // The day's number is given when the order shows: one waiting for its goods may never come.
    f[QStringLiteral("seq_no")] = QString();
    f[QStringLiteral("daily_serial")] = QString();
    f[QStringLiteral("multi_seq")] = v("multiStoreSeq");
    f[QStringLiteral("status")] = kGoodsDueStatus;
    f[QStringLiteral("ready_code")] =
        status == QLatin1String("1") ? QStringLiteral("01") : QStringLiteral("02");
    f[QStringLiteral("cust_group")] = QStringLiteral("1");
    f[QStringLiteral("cust_count")] = QString::number(
        ctx.db
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM orders WHERE cust_serial = ? AND cust_serial <> '0'"),
                {v("custNo")})
            .toInt() +
        1);
    const QString hdCode = distributor.first().at(0);
    const QString hdName = distributor.first().at(1);
    f[QStringLiteral("ord_hd_code")] = hdCode;
    f[QStringLiteral("ord_hd_name")] = hdName;
    f[QStringLiteral("ord_br_code")] = v("brCode");
    f[QStringLiteral("ord_br_name")] = v("brName");
    f[QStringLiteral("agency_st_code")] = delivery ? v("stCode") : QString();
    f[QStringLiteral("agency_st_name")] = delivery ? v("stName") : QString();
    // The performing side: the goods' store group for order agency, the ordering branch else.
    f[QStringLiteral("perf_hd_code")] = orderAgency ? v("groupHdCode") : hdCode;
    f[QStringLiteral("perf_hd_name")] = orderAgency ? v("groupHdName") : hdName;
    f[QStringLiteral("perf_br_code")] = orderAgency ? v("groupBrCode") : v("brCode");
    f[QStringLiteral("perf_br_name")] = orderAgency ? v("groupBrName") : v("brName");
    f[QStringLiteral("perf_st_code")] = orderAgency ? v("groupStCode") : QString();
    f[QStringLiteral("perf_st_name")] = orderAgency ? v("groupStName") : QString();
    f[QStringLiteral("cc_code")] = v("callCenterCode");
    f[QStringLiteral("show_at")] = stampText(v("reservationShowTime"));
    f[QStringLiteral("counsellor")] = ctx.session.userId;
    for (const char* column : {"first_accept_at", "accept_at", "last_update", "changed_at"})
        f[QLatin1String(column)] = stamp;
    f[QStringLiteral("store_confirm")] = QStringLiteral("N");
    f[QStringLiteral("edit_count")] = QStringLiteral("0");
    f[QStringLiteral("real_dispatch")] = QStringLiteral("N");
    f[QStringLiteral("store_group")] = link;

    insertOrder(ctx.db, f);
    // The desk that took it holds it as loaded at its status.
    noteLoaded(ctx.session, orderNo, status);
    PendingGoods pending;
    pending.newOrder = true;
    pending.status = status;
    ctx.session.pendingGoods.insert(orderNo, pending);
    return ProcReply::rowsOf({ctx.row().set(u"orderNo", orderNo).set(u"link", link).take()});
}

// Everything of one order the save brought, as one transaction: the update, the clear of the
// old goods and the new lines, or the new order's status, its day's number and its first
// history rows. A cut-off save never leaves the order with part of it. Each call of an update
// was taken while the order stood at the status it was loaded at; what another desk did since
// its last call (a dispatch, a cancel) is not undone by it, as the update writes no status.
std::optional<ProcReply> applySave(ProcContext& ctx, const QString& orderNo, const PendingGoods& pending) {
    Db::Transaction tx(ctx.db);
    // Each change gets its history row; the order's change time is written once, as the save's.
    const QDateTime at = koreaNow(ctx.db);
    const QString now = at.toString(kServerStampFormat);
    const auto history = [&](const QString& text) {
        recordOrderHistory(ctx.db, orderNo, ctx.session.userId, text, now);
    };
    const QString stored = ctx.db.scalar(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), {orderNo});
    if (pending.updates > 0) {
        updateOrder(ctx.db, orderNo, pending.update);
        ctx.db.run(QStringLiteral("UPDATE orders SET edit_count = CAST(edit_count AS INTEGER) + ? WHERE order_no = ?"),
                   {QString::number(pending.updates), orderNo});
        for (int i = 0; i < pending.updates; ++i)
            history(QStringLiteral("오더 수정"));
        // An edit of a completed order's fees moves its cash lines by the difference.
        settleOrderLedgers(ctx.db, orderNo, ctx.session.userId);
    }
    if (pending.newOrder) {
        if (stored != kGoodsDueStatus)
            return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수정할 수 없는 주문입니다."));
        const QString serial = nextDailySerial(ctx.db, at);
        ctx.db.run(QStringLiteral("UPDATE orders SET status = ?, seq_no = ?, daily_serial = ? WHERE order_no = ?"),
                   {pending.status, serial, serial, orderNo});
        history(QStringLiteral("주문 접수"));
    }
    if (pending.clearFirst) {
        ctx.db.run(QStringLiteral("DELETE FROM order_goods WHERE order_no = ?"), {orderNo});
        history(QStringLiteral("상품 삭제"));
    }
    for (const QStringList& line : pending.lines) {
        ctx.db.run(
            // A seeded order's lines stay the seed's, as the order does.
            QStringLiteral("INSERT INTO order_goods(order_no, line_no, st_code, goods_code, barcode, zero_flag, "
                           "unit_price, quantity, goods_name, agency_value, sort_weight, text18, flag21, seeded) "
                           "VALUES(?1, (SELECT IFNULL(MAX(line_no), 0) + 1 FROM order_goods WHERE order_no = ?1), "
                           "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                           "(SELECT seeded FROM orders WHERE order_no = ?1))"),
            QStringList{orderNo} + line);
        history(QStringLiteral("상품 추가"));
    }
    touchOrder(ctx.db, orderNo, now);
    tx.commit();
    return std::nullopt;
}

void beginSave(ProcContext& ctx) {
    if (ctx.session.saveOpen && ctx.session.saveHasGoods)
        endSave(ctx);
    ctx.session.saveOpen = true;
}

void endSave(ProcContext& ctx, bool failed) {
    ServerSession& session = ctx.session;
    session.saveOpen = session.saveHasGoods = false;
    for (auto it = session.pendingGoods.begin(); it != session.pendingGoods.end();) {
        if (!it->newOrder && (failed || it->updates == 0)) {
            it = session.pendingGoods.erase(it);
            continue;
        }
        // A new order whose goods were refused waits for them to come again.
        if (failed || it->refused) {
            ++it;
            continue;
        }
        const QString orderNo = it.key();
        const PendingGoods whole = *it;
        it = session.pendingGoods.erase(it);
        applySave(ctx, orderNo, whole);
    }
}

// Values: the 48 values of the update (66 fields); only the desk session that holds the
// order's edit lock and loaded the order, and only while the order stands at the status that
// session loaded it at. The update lands with the goods of its save, when the save ends.
ProcReply saveUpdate(ProcContext& ctx) {
    beginSave(ctx);
    const SaveValue v = trimmedValues(ctx);
    const QString orderNo = v("orderNo");
    const auto refused = [&](const ProcReply& reply) {
        // The save failed: what it sent so far is dropped, and a new try starts afresh.
        ctx.session.pendingGoods.remove(orderNo);
        endSave(ctx, true);
        return reply;
    };
    const std::optional<EditLock> lock = lockInScope(ctx, orderNo);
    if (!lock)
        return refused(ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수정할 수 없는 주문입니다.")));
    if (auto refusal = editRefusal(ctx, *lock, orderNo))
        return refused(*refusal);
    if (auto refusal = closedOrderRefusal(ctx.db, orderNo))
        return refused(*refusal);
    // The status the desk loaded, not the one the call names, must still stand.
    if (movedSinceLoad(ctx, orderNo))
        return refused(statusMoved());
    const QStringList held =
        ctx.db.query(QStringLiteral("SELECT ord_br_code, agency_st_code FROM orders WHERE order_no = ?"), {orderNo})
            .value(0);
    if (auto refusal = saveRefusal(ctx, v("brCode"), v("stCode"), held))
        return refused(*refusal);
    if (auto refusal = amountRefusal(v))
        return refused(*refusal);
    const QString stamp = nowStamp(ctx.db);
    // A reserved order saved without its reservation is taken now; an order stays in its day.
    const QString acceptAt = stampText(v("acceptTime"));
    if (!acceptAt.isEmpty() && businessDayOfStamp(acceptAt.toUtf8()) != businessDayOf(koreaNow(ctx.db)))
        return refused(refuse(QStringLiteral("접수시간이 오늘 영업일이 아닙니다.")));
    QHash<QString, QString> f;
    putSharedValues(f, ctx, v);
    putAddress(f, ctx, QStringLiteral("start"));
    putAddress(f, ctx, QStringLiteral("dest"));
    f[QStringLiteral("remark")] = XmlUnescape(ctx.field(u"memo"));
    f[QStringLiteral("accept_at")] = acceptAt.isEmpty() ? stamp : acceptAt;
    // A delivery's store is the one its update names: the desk picked another one in 수정.
    if (!held.value(1).isEmpty() && !v("stCode").isEmpty() && v("stCode") != held.value(1)) {
        f[QStringLiteral("agency_st_code")] = v("stCode");
        f[QStringLiteral("agency_st_name")] =
            ctx.db.scalar(QStringLiteral("SELECT name FROM stores WHERE st_code = ?"), {v("stCode")});
    }

    // An update may be sent once per store group: those of one save land together.
    PendingGoods& pending = ctx.session.pendingGoods[orderNo];
    if (pending.updates == 0 || pending.clearFirst || !pending.lines.isEmpty())
        pending = PendingGoods{};
    pending.update.insert(f);
    pending.status = loadedHere(ctx.session, orderNo)->status;
    ++pending.updates;
    return ProcReply::rowsOf({ctx.row().set(u"orderNo", orderNo).take()});
}

// The order's goods come only with a save of that order on this connection, before the save
// ends: the new order it took (or one still waiting for its refused goods to come again), or
// the update its desk session sent as the holder of the order's lock that loaded it (while the
// order stands at the status it was loaded at). Other goods are refused, so no desk (the one
// that took the order included) rewrites the goods of an order after its save, or without one.
std::optional<ProcReply> goodsRefusal(ProcContext& ctx, const QString& orderNo) {
    if (auto refusal = rightRefusal(ctx))
        return refusal;
    const std::optional<EditLock> lock = lockInScope(ctx, orderNo);
    if (!lock)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("수정할 수 없는 주문입니다."));
    const auto pending = ctx.session.pendingGoods.constFind(orderNo);
    if (pending != ctx.session.pendingGoods.cend() && pending->newOrder)
        return std::nullopt;
    if (auto refusal = closedOrderRefusal(ctx.db, orderNo))
        return refusal;
    if (auto refusal = editRefusal(ctx, *lock, orderNo))
        return refusal;
    if (movedSinceLoad(ctx, orderNo))
        return statusMoved();
    const bool saveUnderWay = pending != ctx.session.pendingGoods.cend() && pending->updates > 0;
    if (!saveUnderWay)
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("상품은 주문을 저장할 때 함께 보내 주십시오."));
    return std::nullopt;
}

// The save's goods so far: the call joins the save, and a new order waiting for its goods
// again takes them anew.
PendingGoods& pendingGoodsOf(ProcContext& ctx, const QString& orderNo) {
    PendingGoods& pending = ctx.session.pendingGoods[orderNo];
    if (pending.refused) {
        pending.refused = false;
        pending.lines.clear();
        pending.clearFirst = false;
    }
    ctx.session.saveOpen = ctx.session.saveHasGoods = true;
    return pending;
}

// A goods call refused: the save's goods so far go with it, and a new try sends them all
// again. A new order keeps waiting for them; an update must be sent again.
ProcReply dropGoods(ProcContext& ctx, const QString& orderNo, const ProcReply& refusal) {
    auto it = ctx.session.pendingGoods.find(orderNo);
    if (it != ctx.session.pendingGoods.end()) {
        if (it->newOrder) {
            it->lines.clear();
            it->clearFirst = false;
            it->refused = true;
        } else {
            ctx.session.pendingGoods.erase(it);
        }
    }
    endSave(ctx, true);
    return refusal;
}

// Values: order number. The clear takes effect with the save's goods lines.
ProcReply clearGoods(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    if (auto refusal = goodsRefusal(ctx, orderNo))
        return dropGoods(ctx, orderNo, *refusal);
    PendingGoods& pending = pendingGoodsOf(ctx, orderNo);
    pending.clearFirst = true;
    pending.lines.clear();
    return ProcReply();
}

// Values: the twelve values of a goods line. Its taxable flag is the goods record's, read
// with the line; it prints unless the line says otherwise. The end of the save writes them
// all; a line is either held for it or refused, and the server holds no more of a connection's
// lines than a real order has.
ProcReply putGoodsLine(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    if (auto refusal = goodsRefusal(ctx, orderNo))
        return dropGoods(ctx, orderNo, *refusal);
    if (auto refusal =
            access_rule::orderAmounts({{"단가", ctx.field(u"unitPrice")}, {"수량", ctx.field(u"quantity")}}))
        return dropGoods(ctx, orderNo, *refusal);
    // In the order of the goods table's columns after the order number (applySave).
    QStringList line;
    qsizetype chars = 0;
    for (const char* name : {"stCode", "goodsCode", "barcode", "zeroFlag", "unitPrice", "quantity",
                             "goodsName", "goodsField16", "sortWeight", "goodsText18", "goodsFlag21"}) {
        line.append(ctx.field(QLatin1String(name)));
        chars += line.last().size();
    }
    if (chars > kMaxGoodsLineChars)
        return dropGoods(ctx, orderNo,
                         refuse(QStringLiteral("상품 한 줄의 값은 모두 %1자까지입니다.").arg(kMaxGoodsLineChars)));
    PendingGoods& pending = pendingGoodsOf(ctx, orderNo);
    pending.lines.append(line);
    if (auto refusal = tooManyGoods(pending.lines.size()))
        return dropGoods(ctx, orderNo, *refusal);
    if (heldLines(ctx.session) > kMaxHeldLines)
        return dropGoods(ctx, orderNo,
                         refuse(QStringLiteral("저장 중인 상품이 너무 많습니다. 저장을 마친 뒤 다시 보내 주십시오.")));
    return ProcReply();
}

// Values: order number, status, user id, mode ("1" edit, "3" additional order). The edit of
// the current business day takes the lock for the session, and the session keeps the status
// it loaded; an earlier day's order is only shown, so it takes none, and the current day's
// load refuses it. A lock whose desk dropped within the grace time passes to a load by the
// same user from the same address.
ProcReply loadOrder(ProcContext& ctx, bool currentDay) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString mode = ctx.field(u"mode").trimmed();
    const std::optional<EditLock> lock = lockInScope(ctx, orderNo);
    if (!lock)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회할 수 없는 주문입니다."));
    if (currentDay)
        if (auto refusal = closedOrderRefusal(ctx.db, orderNo))
            return *refusal;
    if (mode == QLatin1String("1") && currentDay) {
        const bool takeOver = leftByOwnDesk(ctx, *lock);
        if (!lock->free() && !lock->heldBy(ctx.session) && !takeOver)
            return ProcReply::fail(QStringLiteral("-3"),
                                   QStringLiteral("다른 사용자가 수정중인 오더입니다. (%1)").arg(lock->holder));
        if (lock->free() || lock->desk.isEmpty() || takeOver)
            writeOrder(ctx, orderNo,
                       QStringLiteral("UPDATE orders SET lock_holder = ?, lock_session = ? WHERE order_no = ?"),
                       {ctx.session.userId, ctx.session.deskToken, orderNo},
                       takeOver ? QStringLiteral("수정 잠금 인계") : QStringLiteral("수정 잠금"));
        noteLoaded(ctx.session, orderNo,
                   ctx.db.scalar(QStringLiteral("SELECT status FROM orders WHERE order_no = ?"), {orderNo}));
    }
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT %1 FROM orders WHERE order_no = ?").arg(loadedRowSelect()), {orderNo}));
}

// Values: order number, status, user id, mode "2": releases the lock the session holds.
ProcReply releaseLock(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    if (ctx.field(u"mode").trimmed() != QLatin1String("2"))
        return ProcReply::fail(QStringLiteral("-1"), QStringLiteral("알 수 없는 잠금 구분입니다."));
    const std::optional<EditLock> lock = lockInScope(ctx, orderNo);
    if (!lock)
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("조회할 수 없는 주문입니다."));
    if (lock->free()) {
        ctx.session.editLoads.remove(orderNo);
        return ProcReply();
    }
    // The desk that came back after its link dropped gives up the lock it left.
    if (!lock->heldBy(ctx.session) && !leftByOwnDesk(ctx, *lock))
        return ProcReply::fail(QStringLiteral("-3"),
                               QStringLiteral("다른 사용자의 수정잠금은 풀 수 없습니다."));
    ctx.session.editLoads.remove(orderNo);
    writeOrder(ctx, orderNo,
               QStringLiteral("UPDATE orders SET lock_holder = '', lock_session = '' WHERE order_no = ?"),
               {orderNo}, QStringLiteral("수정 잠금 해제"));
    return ProcReply();
}

// Values: order number, new kind ("4" passes an order-agency order on to delivery agency,
// "1" takes it back), user id, current status. Only an accepted order changes its kind.
ProcReply changeServiceKind(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString kind = ctx.field(u"serviceKind").trimmed();
    if (auto refusal = rightRefusal(ctx))
        return *refusal;
    if (!lockInScope(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("변경할 수 없는 주문입니다."));
    if (auto refusal = closedOrderRefusal(ctx.db, orderNo))
        return *refusal;
    const DbRows order =
        ctx.db.query(QStringLiteral("SELECT kind, status FROM orders WHERE order_no = ?"), {orderNo});
    const QString from = kind == QLatin1String("4") ? kOrderAgency : QStringLiteral("4");
    if (kind != QLatin1String("4") && kind != kOrderAgency)
        return ProcReply::fail(QStringLiteral("-1"),
                               QStringLiteral("변경할 수 없는 서비스 구분입니다: ") + kind);
    // The status the window loaded must still stand: another desk may have moved the order since.
    if (order.first().at(1) != ctx.field(u"status").trimmed())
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

void migrateLockSessions(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE orders ADD COLUMN lock_session TEXT NOT NULL DEFAULT ''"));
}

void registerOrderSaveHandlers(HandlerRegistry& registry) {
    registry.addSaveCall(QStringLiteral("SP_CSC_0203_V_20140124"), AccessRule::loggedIn(), newOrder);
    registry.addSaveCall(QStringLiteral("SP_CSC_0206_V_20140124"), AccessRule::loggedIn(), saveUpdate);
    registry.addSaveCall(QStringLiteral("SP_CSC_0212_MOD_ORDER_GOODS"), AccessRule::loggedIn(), clearGoods);
    registry.addSaveCall(QStringLiteral("SP_CSC_0205_PUT_ORDER_GOODS"), AccessRule::loggedIn(), putGoodsLine);
    registry.setSaveEnd([](ProcContext& ctx) { endSave(ctx); });
    registry.add(QStringLiteral("SP_CSC_0207_V_20140123"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return loadOrder(ctx, true); });
    registry.add(QStringLiteral("SP_CSC_0207_V_20140123_2"), AccessRule::loggedIn(),
                 [](ProcContext& ctx) { return loadOrder(ctx, false); });
    registry.add(QStringLiteral("SP_CSC_0202_PUT_ORDER_LOCK"), AccessRule::loggedIn(), releaseLock);
    registry.add(QStringLiteral("SP_CSC_0217_V_20130927"), AccessRule::loggedIn(), changeServiceKind);
}
