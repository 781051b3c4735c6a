// The rider card and the rider ratings: a rider's record and day, the rider's orders of the
// day, and the ratings of the riders per order and assessor kind ("2" customer, "3"
// counsellor, "4" store) with the riders' rating averages kept current. What a reply holds is
// decided by the user logged in on the connection.
#include "demo/server/access_scope.h"
#include "demo/server/order_store.h"
#include "demo/server/rider_cash.h"
#include "demo/server/schema.h"
#include "demo/server/select_columns.h"
#include "demo/server/server_clock.h"

#include <optional>

namespace {

constexpr int kRateRight = 20111;

// An unknown rider and one outside the user's reach get the same text, so the reply does not
// reveal which of the two it was. The text for orders works the same way.
const QString kRiderOutOfScope = QStringLiteral("기사 정보를 찾을 수 없거나 다른 업체의 기사입니다.");
const QString kOrderOutOfScope = QStringLiteral("주문을 찾을 수 없거나 다른 업체의 주문입니다.");

// The current business day's bounds, from 09:00.
QStringList dayBounds(Db& db) {
    // The day runs from 09:00 to 09:00 of the next calendar day. The queries take the first stamp
    // as included and the second as excluded, so an order at exactly 09:00 belongs to one day
    // only. The stamps are compared with the stored ones as text, so both must have the same
    // format.
    const QDateTime start(businessDayOf(koreaNow(db)), QTime(9, 0));
    return {start.toString(kServerStampFormat), start.addDays(1).toString(kServerStampFormat)};
}

bool riderInScope(ProcContext& ctx, const QString& riderCode) {
    // The branch condition is put on the riders table itself under the alias r. An empty or
    // unknown rider code finds no row and so counts as out of scope.
    const AccessScope::Condition scope = ctx.scope.branchCondition(QStringLiteral("r"));
    // The rider code's mark stands before the scope's marks in the text, so its value has to come
    // first in the list too.
    return !ctx.db
                .query(QStringLiteral("SELECT 1 FROM riders r WHERE r.rider_code = ? AND ") + scope.sql,
                       QStringList{riderCode} + scope.params)
                .isEmpty();
}

// The rider is checked against the user's reach first; the large query then selects by rider code
// alone and relies on that check.
ProcReply riderInfo(ProcContext& ctx) {
    const QString riderCode = ctx.field(u"riderCode").trimmed();
    if (!riderInScope(ctx, riderCode))
        return ProcReply::fail(QStringLiteral("-1"), kRiderOutOfScope);
    const QStringList day = dayBounds(ctx.db);
    // The seven values follow the marks from top to bottom: ledger kind and day start for the
    // deposits, start and end for the completed orders, start and end for the dispatched ones, and
    // last the rider. Only positive ledger amounts count as deposits. Both order counts go by the
    // accept time, so an order accepted before 09:00 and completed after it belongs to the day
    // before. The dispatched count takes any order with a dispatch time, whatever its status is
    // now.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral(
            "SELECT h.name AS hdName, b.name AS brName, "
            "IFNULL((SELECT MIN(tel) FROM branch_tels t WHERE t.br_code = r.br_code), '') AS brTel, "
            "r.name AS riderName, r.handset AS handset, r.tel AS mobile, r.reg_date AS joinDate, r.cash AS cash, "
            "IFNULL((SELECT SUM(amount) FROM rider_cash_ledger l WHERE l.rider_code = r.rider_code AND l.kind = ? "
            "AND l.amount > 0 AND l.at >= ?), 0) AS depositsToday, "
            "CASE WHEN r.status = 0 THEN '정상' WHEN r.status IN (10, 30, 40) THEN '정지' "
            "WHEN r.status = 50 THEN '퇴직' ELSE '' END AS state, r.lock_min AS lockMinutes, "
            "r.dispatch_count AS simultaneousDispatches, "
            "(SELECT COUNT(*) FROM orders o WHERE o.rider_code = r.rider_code AND o.status = '3' "
            "AND o.accept_at >= ? AND o.accept_at < ?) AS completedToday, "
            "(SELECT COUNT(*) FROM orders o WHERE o.rider_code = r.rider_code AND o.dispatch_at <> '' "
            "AND o.accept_at >= ? AND o.accept_at < ?) AS dispatchedToday, r.staff_no AS staffNo "
            "FROM riders r JOIN branches b ON b.br_code = r.br_code JOIN distributors h ON h.hd_code = r.hd_code "
            "WHERE r.rider_code = ?"),
        {kCashMove, day.at(0), day.at(0), day.at(1), day.at(0), day.at(1), riderCode}));
}

// The rider's orders of the business day that are dispatched, picked up or completed. Each
// place goes as province, district, dong, fifth address part, lot, place name, detail and
// district again, as the card shows it.
ProcReply riderOrders(ProcContext& ctx) {
    const QString riderCode = ctx.field(u"riderCode").trimmed();
    if (!riderInScope(ctx, riderCode))
        return ProcReply::fail(QStringLiteral("-1"), kRiderOutOfScope);
    // Reaching the rider is not enough: each order must also be within the user's order scope, so
    // the list may hold fewer orders than the rider had.
    const AccessScope::Condition scope = orderScopeCondition(ctx.scope, QStringLiteral("o"));
    // The address parts of the stored place p, named with the reply's prefix for it; the fifth
    // part, which the card does not show, goes as the spare column given.
    const auto place = [](const QString& p, const QString& named, const QString& spare) {
        // Each pair holds the digit that ends the stored column's name and the ending of the
        // reply's name, in the order the card expects. With p "start", the pair '1' and "Province"
        // gives "o.start1 AS startProvince". The pair without a name takes the spare column's name
        // instead. Digit '2' stands twice, so the second one needs a name of its own.
        static const std::pair<char, const char*> parts[] = {{'1', "Province"}, {'2', "District"}, {'3', "Dong"},
                                                             {'5', nullptr},     {'4', "Lot"},      {'8', "Place"},
                                                             {'7', "Detail"},    {'2', "DistrictAgain"}};
        QStringList columns;
        for (const auto& [part, name] : parts)
            columns.append(QStringLiteral("o.") + p + QLatin1Char(part) + QStringLiteral(" AS ") +
                           (name ? named + QString::fromLatin1(name) : spare));
        return columns.join(QStringLiteral(", "));
    };
    // The store's code and name are chosen by the same test on agency_st_code, so both always
    // describe the same store. The values go in the order of the marks: rider, day start, day end,
    // then those of the order scope, whose condition is added last.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT ") +
            selectColumns({{"o.order_no", "orderNo"}, {"o.kind", "serviceKind"}, {"o.daily_serial", "dailyNo"},
                           {"o.status", "status"}, {"o.rider_code", "riderCode"}, {"o.rider_name", "riderName"},
                           {"o.rider_no", "riderNo"}, {"o.ord_hd_code", "ordHdCode"}, {"o.ord_hd_name", "ordHdName"},
                           {"o.ord_br_code", "ordBrCode"}, {"o.ord_br_name", "ordBrName"},
                           {"CASE WHEN o.agency_st_code <> '' THEN o.agency_st_code ELSE o.perf_st_code END", "stCode"},
                           {"CASE WHEN o.agency_st_code <> '' THEN o.agency_st_name ELSE o.perf_st_name END",
                            "stName"}}) +
            QStringLiteral(", ") + place(QStringLiteral("start"), QStringLiteral("start"), QStringLiteral("spare16")) +
            QStringLiteral(", o.cust_name AS custName, ") + place(QStringLiteral("dest"), QStringLiteral("dest"), QStringLiteral("spare25")) +
            QStringLiteral(", o.dispatch_at AS dispatchAt, o.accept_at AS acceptAt, o.agency_fee AS deliveryFee, "
                           "o.service_fee AS serviceFee FROM orders o "
                           "WHERE o.rider_code = ? AND o.status IN ('2', '3', '4', '13', '17') "
                           "AND o.accept_at >= ? AND o.accept_at < ? AND ") +
            scope.sql + QStringLiteral(" ORDER BY o.accept_at, o.order_no"),
        QStringList{riderCode} + dayBounds(ctx.db) + scope.params));
}

// These are the two facts about an order that putRating checks a rating against. Both are kept
// trimmed, so they compare cleanly with the trimmed fields of the call.
struct RatedOrder {
    QString status, riderCode;
};

// Positions 0 and 1 below follow the column list given here, so the two must be changed together.
std::optional<RatedOrder> scopedOrder(ProcContext& ctx, const QString& orderNo) {
    const std::optional<QStringList> row = scopedOrderRow(ctx, orderNo, QStringLiteral("o.status, o.rider_code"));
    if (!row)
        return std::nullopt;
    return RatedOrder{row->at(0).trimmed(), row->at(1).trimmed()};
}

// The score is 0 when the order is not rated by the kind.
ProcReply ratingInfo(ProcContext& ctx) {
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString kind = ctx.field(u"assessorKind").trimmed();
    // The order itself is not needed here, only the knowledge that the user may see it.
    if (!scopedOrder(ctx, orderNo))
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    // The table's primary key is order and assessor kind, so at most one row comes back.
    const DbRows rows = ctx.namedRows(
        QStringLiteral("SELECT ") +
            selectColumns({{"order_no", "orderNo"}, {"assessor_kind", "assessorKind"}, {"rider_code", "riderCode"},
                           {"score", "score"}, {"assessor", "assessor"}, {"rated_at", "ratedAt"},
                           {"comment", "comment"}}) +
            QStringLiteral(" FROM rider_ratings WHERE order_no = ? AND assessor_kind = ?"),
        {orderNo, kind});
    if (!rows.isEmpty())
        return ProcReply::rowsOf(rows);
    // putRating accepts scores from 1 to 5 only, so a 0 cannot be mistaken for a real rating.
    return ProcReply::rowsOf(
        {ctx.row().set(u"orderNo", orderNo).set(u"assessorKind", kind).set(u"score", QStringLiteral("0")).take()});
}

// The kind this session's user rates as: stores as stores, every other level as counsellors;
// customers rate elsewhere.
QString sessionAssessorKind(const AccessScope& scope) {
    // "2" is never returned, so putRating refuses a customer's rating from any session.
    return scope.reach() == AccessScope::Reach::Stores ? QStringLiteral("4") : QStringLiteral("3");
}

// The average is worked out again from all of the rider's ratings, not adjusted by the new one, so
// it can be repeated without harm. It has to run after the ratings are written. AVG over no rows
// is NULL, which IFNULL turns into 0.
void refreshRatingAverage(Db& db, const QString& riderCode) {
    db.run(QStringLiteral("UPDATE riders SET rating_avg = IFNULL((SELECT AVG(score) FROM rider_ratings WHERE "
                          "rider_code = ?1), 0) WHERE rider_code = ?1"),
           {riderCode});
}

// The session's user is the one recorded, whatever user id the call carries.
ProcReply putRating(ProcContext& ctx) {
    // Each check has its own reply code, from -1 for the order to -6 for a repeated rating, and
    // nothing is written until all have passed.
    const QString orderNo = ctx.field(u"orderNo").trimmed();
    const QString kind = ctx.field(u"assessorKind").trimmed();
    const QString riderCode = ctx.field(u"riderCode").trimmed();
    const std::optional<RatedOrder> order = scopedOrder(ctx, orderNo);
    if (!order)
        return ProcReply::fail(QStringLiteral("-1"), kOrderOutOfScope);
    if (order->status != QLatin1String("3"))
        return ProcReply::fail(QStringLiteral("-2"), QStringLiteral("배달이 완료된 주문만 평가할 수 있습니다."));
    // The empty code is refused separately: an order without a rider has an empty code as well,
    // and the two would otherwise count as equal.
    if (riderCode.isEmpty() || order->riderCode != riderCode)
        return ProcReply::fail(QStringLiteral("-3"), QStringLiteral("이 주문을 배달한 기사가 아닙니다: ") + riderCode);
    bool isNumber = false;
    const int score = ctx.field(u"score").trimmed().toInt(&isNumber);
    // An empty score or one such as "4.5" is not a whole number for toInt and gets the same answer
    // as one out of range.
    if (!isNumber || score < 1 || score > 5)
        return ProcReply::fail(QStringLiteral("-4"), QStringLiteral("평점은 1점부터 5점까지입니다."));
    if (kind != sessionAssessorKind(ctx.scope))
        return ProcReply::fail(QStringLiteral("-5"), QStringLiteral("사용자 등급으로 할 수 없는 평가 구분입니다: ") + kind);
    // The primary key allows one rating per order and kind anyway; asking first gives the user a
    // proper message instead of a database error. A store and a counsellor can still each rate the
    // same order.
    if (!ctx.db
             .query(QStringLiteral("SELECT 1 FROM rider_ratings WHERE order_no = ? AND assessor_kind = ?"),
                    {orderNo, kind})
             .isEmpty())
        return ProcReply::fail(QStringLiteral("-6"), QStringLiteral("이미 평가한 주문입니다."));
    // The rating and the average that follows from it are written as one unit, so that no reader
    // finds a rating the rider's average does not include yet.
    Db::Transaction tx(ctx.db);
    // The columns are named, so seeded is left to its default of 0, which sets these ratings apart
    // from the seeded ones.
    ctx.db.run(QStringLiteral("INSERT INTO rider_ratings(order_no, assessor_kind, rider_code, score, comment, "
                              "assessor, rated_at) VALUES(?,?,?,?,?,?,?)"),
               {orderNo, kind, riderCode, QString::number(score), ctx.field(u"comment"), ctx.session.userId,
                koreaNow(ctx.db).toString(kServerStampFormat)});
    refreshRatingAverage(ctx.db, riderCode);
    tx.commit();
    return ProcReply();
}

// The assessor kinds go as "2,3,4,", the period's days ("YYYY-MM-DD") both included; each
// rating with the rider's average over every rating up to it, newest first.
ProcReply ratingList(ProcContext& ctx) {
    const QString riderCode = ctx.field(u"riderCode").trimmed();
    if (!riderInScope(ctx, riderCode))
        return ProcReply::fail(QStringLiteral("-1"), kRiderOutOfScope);
    // The kinds are matched on the outer query's alias g, so they choose which ratings are shown,
    // not which ones the running average counts.
    const AccessScope::Condition kinds = codeListCondition(QStringLiteral("g.assessor_kind"), ctx.field(u"assessorKinds"));
    // The average is formed in the inner query over all the rider's ratings, before the period and
    // kinds are applied. Scores 5, 3 and 4 give 5, 4 and 4, and a period holding only the third
    // still shows 4. Ratings with the same time are put in order by order number and kind. The
    // period goes by the calendar day of the stamp, not the 09:00 business day. An assessor
    // without a user account, such as a seeded customer, keeps the stored text as name.
    return ProcReply::rowsOf(ctx.namedRows(
        QStringLiteral("SELECT ") +
            selectColumns({{"g.order_no", "orderNo"}, {"g.assessor_kind", "assessorKind"}, {"g.rider_code", "riderCode"},
                           {"g.score", "score"}, {"r.name", "riderName"}, {"''", "spare05"},
                           {"g.running", "runningAverage"}, {"g.comment", "comment"},
                           {"COALESCE(u.name, g.assessor)", "assessorName"}, {"g.assessor", "assessor"},
                           {"g.rated_at", "ratedAt"}}) +
            QStringLiteral(" FROM (SELECT *, AVG(score) OVER "
                       "(ORDER BY rated_at, order_no, assessor_kind ROWS UNBOUNDED PRECEDING) AS running "
                       "FROM rider_ratings WHERE rider_code = ?) g JOIN riders r ON r.rider_code = g.rider_code "
                       "LEFT JOIN users u ON u.user_id = g.assessor WHERE substr(g.rated_at, 1, 10) >= ? "
                       "AND substr(g.rated_at, 1, 10) <= ? AND ") +
            kinds.sql + QStringLiteral(" ORDER BY g.rated_at DESC, g.order_no, g.assessor_kind"),
        QStringList{riderCode, ctx.field(u"startDate").trimmed(), ctx.field(u"endDate").trimmed()} + kinds.params));
}

} // namespace

// The tables of orders and riders must exist before this runs, and the orders must already be
// seeded, since the ratings are made from them. The table is created without a check for an
// existing one, so this can run only once on a database.
void migrateRiderRatings(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TABLE rider_ratings(order_no TEXT NOT NULL, assessor_kind TEXT NOT NULL, rider_code TEXT NOT NULL, "
        "  score INTEGER NOT NULL, comment TEXT NOT NULL DEFAULT '', assessor TEXT NOT NULL, rated_at TEXT NOT NULL, "
        "  seeded INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(order_no, assessor_kind));"
        "CREATE INDEX rider_ratings_rider ON rider_ratings(rider_code, rated_at);"));
    // The completed seeds: rated by their customers, by their stores where they have one, and
    // the day before's by the call centre too, so that today's are left for the desks to rate.
    const DbRows done = db.query(QStringLiteral(
        "SELECT order_no, rider_code, cust_name, CASE WHEN agency_st_code <> '' THEN agency_st_name ELSE "
        "perf_st_name END, complete_at FROM orders WHERE status = '3' AND seeded = 1 AND rider_code <> '' "
        "AND order_no LIKE '9%' ORDER BY order_no"));
    static const char* const comments[] = {"친절하고 빨랐어요", "조금 늦었지만 괜찮아요", "포장 상태가 좋았습니다",
                                           "연락이 잘 됐어요", "음식이 식었어요"};
    // n counts the ratings over all orders and kinds and picks the score and the comment. The
    // scores run 5, 4, 3, 2 and start again, never reaching 1; the comments repeat after five, so
    // the same pairing returns only after twenty ratings.
    int n = 0;
    const auto rate = [&](const QStringList& o, const QString& kind, const QString& assessor, int minutes) {
        // The positions in o follow the query above: order, rider, customer, store name,
        // completion time.
        const QDateTime done = QDateTime::fromString(o.at(4), kServerStampFormat);
        // This insert goes by position, so its values must keep the column order of the CREATE
        // TABLE above. The closing 1 marks the row as seeded.
        db.run(QStringLiteral("INSERT INTO rider_ratings VALUES(?,?,?,?,?,?,?,1)"),
               {o.at(0), kind, o.at(1), QString::number(5 - n % 4), QString::fromUtf8(comments[n % 5]), assessor,
                done.addSecs(60 * minutes).toString(kServerStampFormat)});
        ++n;
    };
    for (const QStringList& o : done) {
        // The minutes set the kinds of one order apart: customer after 10, store after 20, call
        // centre after 30, so their times never coincide.
        rate(o, QStringLiteral("2"), o.at(2), 10);
        // Without a store name there is nobody to record as assessor, so the store's rating is
        // left out.
        if (!o.at(3).isEmpty())
            rate(o, QStringLiteral("4"), o.at(3), 20);
        if (o.at(0).startsWith(QLatin1String("91")))
            rate(o, QStringLiteral("3"), QStringLiteral("counsel10"), 30);
    }
    // The averages come last, once for each rider with a rating, instead of after every insert.
    for (const QStringList& rider : db.query(QStringLiteral("SELECT DISTINCT rider_code FROM rider_ratings")))
        refreshRatingAverage(db, rider.at(0));
}

// Writing a rating needs a right of its own. The other calls need only a login, because each of
// them checks the rider or the order against the user's reach before it answers.
void registerRatingHandlers(HandlerRegistry& registry) {
    registry.add(QStringLiteral("SP_CSC_0406_GET_WK_INFO"), AccessRule::loggedIn(), riderInfo);
    registry.add(QStringLiteral("SP_CSC_0222_GET_WK_CTH_LIST"), AccessRule::loggedIn(), riderOrders);
    registry.add(QStringLiteral("SP_CSC_0435_GET_WK_ASSESS_INFO"), AccessRule::loggedIn(), ratingInfo);
    // The rating window's button stands on the board's 배달기사평가, which the right 20111 shows.
    registry.add(QStringLiteral("SP_CSC_0434_PUT_WK_ASSESS"), AccessRule::menu(kRateRight), putRating);
    registry.add(QStringLiteral("SP_CSC_0436_GET_WK_ASSESS_LIST"), AccessRule::loggedIn(), ratingList);
}
