// The demo orders: for every branch, orders of every status and service kind in the current
// business day and the day before, with goods lines and history rows. Names and numbers come
// from the master tables, the riders' from the riders table by their fixed codes.
#include "demo/server/card_sales.h"
#include "demo/server/demo_org.h"
#include "demo/server/order_cash.h"
#include "demo/server/order_store.h"
#include "demo/server/order_tariffs.h"
#include "demo/server/rider_distance.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

#include <QHash>
#include <QMap>
#include <limits>

namespace {

constexpr int kOrdersPerBranchDay = 13;
// Every status the board shows, spread so that each branch and day holds each once.
constexpr int kStatuses[kOrdersPerBranchDay] = {1, 2, 3, 4, 5, 6, 9, 11, 13, 14, 17, 18, 19};

struct Place {
    QString hd, hdName, br, brName, st, stName, tel, tel2;
};

struct Party {
    QList<Place> orderStores;      // stores that take order agency
    QList<Place> deliveryStores;   // stores that take delivery agency
    Place branch;                  // st empty
    QString repTel;
};

QList<Party> parties(Db& db) {
    QList<Party> list;
    const DbRows branches = db.query(QStringLiteral(
        "SELECT b.br_code, b.name, d.hd_code, d.name, IFNULL((SELECT MIN(tel) FROM branch_tels t WHERE t.br_code = "
        "b.br_code), '') FROM branches b JOIN distributors d ON d.hd_code = b.hd_code ORDER BY b.br_code"));
    for (const QStringList& b : branches) {
        Party p;
        p.branch = {b.at(2), b.at(3), b.at(0), b.at(1), QString(), QString(), QString(), QString()};
        p.repTel = b.at(4);
        const DbRows stores = db.query(
            QStringLiteral("SELECT st_code, name, tel, tel2, order_yn, delivery_yn FROM stores WHERE br_code = ? "
                           "ORDER BY st_code LIMIT 20"),
            {b.at(0)});
        for (const QStringList& s : stores) {
            Place place = p.branch;
            place.st = s.at(0);
            place.stName = s.at(1);
            place.tel = s.at(2);
            place.tel2 = s.at(3);
            if (s.at(4) == QLatin1String("Y"))
                p.orderStores.append(place);
            if (s.at(5) == QLatin1String("Y"))
                p.deliveryStores.append(place);
        }
        list.append(p);
    }
    return list;
}

QString stamp(const QDateTime& t) { return t.toString(kServerStampFormat); }

struct Goods {
    QString code, name, barcode;
    int price = 0;
};

QList<Goods> goodsOf(Db& db, const QString& stCode) {
    QList<Goods> list;
    for (const QStringList& g : db.query(QStringLiteral("SELECT goods_code, name, price, barcode FROM goods WHERE "
                                                        "st_code = ? ORDER BY sort_no LIMIT 2"),
                                         {stCode}))
        list.append({g.at(0), g.at(1), g.at(3), g.at(2).toInt()});
    if (list.isEmpty())
        list.append({QStringLiteral("1"), QStringLiteral("서류"), QStringLiteral("J000000000001"), 0});
    return list;
}

class OrderSeeder {
public:
    explicit OrderSeeder(Db& db) : db_(db) {}

    // The day's orders share the time from the day's start to its end (now, for the current
    // day) in equal slots, each order's events inside its own slot: no seed lies ahead of the
    // server's clock, so an incremental load never picks one up by its change time.
    void seed(const Party& party, int partyIndex, const Party& neighbour, int day, const QDateTime& start,
              qint64 spanSecs) {
        slotSecs_ = qMax<qint64>(1, spanSecs / (kOrdersPerBranchDay + 1));
        for (int i = 0; i < kOrdersPerBranchDay; ++i)
            seedOne(party, partyIndex, neighbour, day, start, i);
    }

private:
    void seedOne(const Party& party, int partyIndex, const Party& neighbour, int day, const QDateTime& dayStart, int i) {
        const int status = kStatuses[(i + partyIndex) % kOrdersPerBranchDay];
        const int kind = i % 4 + 1;
        QHash<QString, QString> f;
        const QString orderNo = QStringLiteral("9%1%2%3")
                                    .arg(day)
                                    .arg(party.branch.br.right(2))
                                    .arg(i + 1, 3, 10, QLatin1Char('0'));
        const QDateTime accepted = dayStart.addSecs(i * slotSecs_ + partyIndex);
        f[QStringLiteral("order_no")] = orderNo;
        f[QStringLiteral("kind")] = QString::number(kind);
        f[QStringLiteral("seq_no")] = QString::number(i + 1);
        f[QStringLiteral("daily_serial")] = QString::number(i + 1);
        f[QStringLiteral("status")] = QString::number(status);
        f[QStringLiteral("ready_code")] = status == 1 || status == 11 ? QStringLiteral("01") : QStringLiteral("02");
        // The branch's customers take turns, the same ones on both days, so each has a history.
        const int customer = i % demo_org::kCustomersPerBranch + 1;
        f[QStringLiteral("cust_group")] = QStringLiteral("1");
        f[QStringLiteral("cust_serial")] = demo_org::customerNo(party.branch.br, customer);
        f[QStringLiteral("cust_tel1")] = demo_org::customerTel(party.branch.br, customer);
        f[QStringLiteral("cust_tel2")] = QStringLiteral("025550%1").arg(4000 + i);
        f[QStringLiteral("cust_name")] = demo_org::customerName(customer);
        f[QStringLiteral("cust_kind")] = QStringLiteral("일반");
        f[QStringLiteral("cust_grade")] = QStringLiteral("1");
        f[QStringLiteral("cust_count")] = QString::number(1 + i % 5);
        f[QStringLiteral("rep_tel")] = party.repTel;
        f[QStringLiteral("cc_code")] = demo_org::kCallCenter;
        f[QStringLiteral("counsellor")] = partyIndex == 0 ? QStringLiteral("branch30") : QStringLiteral("counsel10");
        f[QStringLiteral("modifier")] = f[QStringLiteral("counsellor")];
        f[QStringLiteral("first_accept_at")] = stamp(accepted);
        f[QStringLiteral("accept_at")] = stamp(accepted);

        // The parties by service kind, as the save fills them: ordering distributor and branch
        // always; the agency store for delivery agency; the performing side of order agency is
        // its store's group (one order in each branch's day is carried out by a neighbour's store).
        const Place& ordering = party.branch;
        Place store;
        if (kind == 1 || kind == 4) {
            const QList<Place>& from = i == 0 && !neighbour.orderStores.isEmpty() ? neighbour.orderStores
                                                                                    : party.orderStores;
            // The day's first order passed on to delivery agency is the branch's first store's,
            // so that store's users have one of each kind.
            store = from.isEmpty() ? ordering : from.at((i == 3 ? 0 : i) % from.size());
        } else if (kind == 2) {
            store = party.deliveryStores.isEmpty() ? ordering : party.deliveryStores.at(i % party.deliveryStores.size());
        }
        const Place& performing = kind == 1 || kind == 4 ? store : ordering;
        f[QStringLiteral("ord_hd_code")] = ordering.hd;
        f[QStringLiteral("ord_hd_name")] = ordering.hdName;
        f[QStringLiteral("ord_br_code")] = ordering.br;
        f[QStringLiteral("ord_br_name")] = ordering.brName;
        if (kind == 2) {
            f[QStringLiteral("agency_st_code")] = store.st;
            f[QStringLiteral("agency_st_name")] = store.stName;
        }
        f[QStringLiteral("perf_hd_code")] = performing.hd;
        f[QStringLiteral("perf_hd_name")] = performing.hdName;
        f[QStringLiteral("perf_br_code")] = performing.br;
        f[QStringLiteral("perf_br_name")] = performing.brName;
        if (kind == 1 || kind == 4) {
            f[QStringLiteral("perf_st_code")] = store.st;
            f[QStringLiteral("perf_st_name")] = store.stName;
        }
        // The store number as the save stores it, digits only: an order opened for editing
        // shows it where a typed number goes, which must be digits to be saved again.
        f[QStringLiteral("store_tel1")] = QString(store.tel).remove(QLatin1Char('-'));
        f[QStringLiteral("store_tel2")] = store.tel2;

        // Province, district, dong, village, lot, road, building number, place: the parts the
        // order window sends and the past-orders window shows.
        const QStringList start = {"서울특별시", "강남구", "역삼동", "", "123-4", "테헤란로", "152",
                                   store.stName.isEmpty() ? "본점" : store.stName};
        const QStringList dest = {"서울특별시", "강남구", "대치동", "", QString::number(500 + i) + "-1", "삼성로",
                                  QString::number(200 + i), QStringLiteral("%1호").arg(101 + i)};
        for (int k = 0; k < 8; ++k) {
            f[QStringLiteral("start%1").arg(k + 1)] = start.at(k);
            f[QStringLiteral("dest%1").arg(k + 1)] = dest.at(k);
        }
        f[QStringLiteral("start_x")] = QStringLiteral("127.0365");
        f[QStringLiteral("start_y")] = QStringLiteral("37.5006");
        f[QStringLiteral("dest_x")] = QStringLiteral("127.0622");
        f[QStringLiteral("dest_y")] = QStringLiteral("37.4946");
        f[QStringLiteral("remark")] = i % 3 == 0 ? QStringLiteral("문 앞에 두세요") : QString();

        QDateTime changed = accepted;
        // A moment of the order's slot, in tenths of it.
        const auto at = [&](int tenths) {
            changed = accepted.addSecs(slotSecs_ * tenths / 10);
            return stamp(changed);
        };
        const bool dispatched = status == 2 || status == 3 || status == 13 || status == 17;
        if (dispatched || status == 18)
            f[QStringLiteral("dispatch_at")] = at(2);
        if (dispatched) {
            const QString rider = demo_org::riderCode(party.branch.br, i % demo_org::kRidersPerBranch + 1);
            const DbRows known = db_.query(
                QStringLiteral("SELECT name, handset, staff_no FROM riders WHERE rider_code = ?"), {rider});
            f[QStringLiteral("rider_code")] = rider;
            f[QStringLiteral("rider_no")] = known.isEmpty() ? rider : known.first().at(2);
            f[QStringLiteral("rider_name")] = known.isEmpty() ? rider : known.first().at(0);
            f[QStringLiteral("rider_tel")] = known.isEmpty() ? QString() : known.first().at(1);
            f[QStringLiteral("rider_hd_code")] = party.branch.hd;
            f[QStringLiteral("rider_hd_name")] = party.branch.hdName;
            f[QStringLiteral("rider_br_code")] = party.branch.br;
            f[QStringLiteral("rider_br_name")] = party.branch.brName;
            f[QStringLiteral("real_dispatch")] = QStringLiteral("Y");
        } else {
            f[QStringLiteral("real_dispatch")] = QStringLiteral("N");
        }
        if (status == 13 || status == 3)
            f[QStringLiteral("pickup_at")] = at(4);
        if (status == 3)
            f[QStringLiteral("complete_at")] = at(8);
        if (status == 9) {
            f[QStringLiteral("cancel_at")] = at(3);
            f[QStringLiteral("cancel_reason")] = QStringLiteral("고객요청");
            f[QStringLiteral("cancel_memo")] = QStringLiteral("고객 변심");
        }
        f[QStringLiteral("reserve_yn")] = status == 14 ? QStringLiteral("Y") : QStringLiteral("N");
        if (status == 14)
            f[QStringLiteral("reserve_at")] = stamp(accepted.addSecs(2 * 3600));

        const QList<Goods> goods = goodsOf(db_, store.st);
        int goodsTotal = 0;
        for (int g = 0; g < goods.size(); ++g)
            goodsTotal += goods.at(g).price * (g + 1);
        const bool card = i % 3 == 0 && kind != 3 && goodsTotal > 0;
        const int serviceFee = i % 2 == 0 ? 500 : 0;
        const int agencyFee = kind == 1 ? 0 : 3000;
        f[QStringLiteral("goods_amt")] = QString::number(goodsTotal);
        f[QStringLiteral("service_fee")] = QString::number(serviceFee);
        f[QStringLiteral("agency_fee")] = QString::number(agencyFee);
        const int total = goodsTotal + serviceFee + agencyFee;
        const int credit = i % 7 == 3 ? total : 0;
        f[QStringLiteral("card_amt")] = QString::number(card ? total : 0);
        f[QStringLiteral("cash_amt")] = QString::number(card || credit ? 0 : total);
        f[QStringLiteral("credit_amt")] = QString::number(credit);
        f[QStringLiteral("mileage_amt")] = QStringLiteral("0");
        f[QStringLiteral("pay_code")] = card ? QStringLiteral("2") : QStringLiteral("1");
        f[QStringLiteral("card_approval")] = card ? QStringLiteral("3%1").arg(orderNo.right(7)) : QString();
        f[QStringLiteral("card_company")] = card ? QStringLiteral("신한카드") : QString();
        f[QStringLiteral("installment")] = card ? (i % 2 ? QStringLiteral("3") : QStringLiteral("0")) : QString();
        f[QStringLiteral("goods_summary")] =
            goods.size() > 1 ? QStringLiteral("%1 외 %2건").arg(goods.first().name).arg(goods.size() - 1)
                             : goods.first().name;
        f[QStringLiteral("cook_min")] = QStringLiteral("20");
        f[QStringLiteral("auto_cancel_min")] = QStringLiteral("30");
        f[QStringLiteral("multi_calls")] = QStringLiteral("1");
        f[QStringLiteral("rider_pay_kind")] = QStringLiteral("1");
        f[QStringLiteral("store_confirm")] = status == 1 || status == 11 ? QStringLiteral("N") : QStringLiteral("Y");
        f[QStringLiteral("edit_count")] = QStringLiteral("0");
        f[QStringLiteral("last_update")] = stamp(changed);

        QStringList columns = orderFieldColumns();
        QStringList values;
        for (const QString& c : columns)
            values.append(f.value(c));
        columns += QStringList{QStringLiteral("changed_at"), QStringLiteral("store_group"), QStringLiteral("seeded")};
        values += QStringList{stamp(changed), store.st, QStringLiteral("1")};
        db_.run(QStringLiteral("INSERT INTO orders(%1) VALUES(%2)")
                    .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                values);
        for (int g = 0; g < goods.size(); ++g)
            db_.run(QStringLiteral("INSERT INTO order_goods(order_no, line_no, st_code, goods_code, barcode, "
                                   "unit_price, quantity, goods_name, seeded) VALUES(?,?,?,?,?,?,?,?,1)"),
                    {orderNo, QString::number(g + 1), store.st, goods.at(g).code, goods.at(g).barcode,
                     QString::number(goods.at(g).price), QString::number(g + 1), goods.at(g).name});
        const QString unit = store.stName.isEmpty() ? ordering.brName : store.stName;
        const QString historyStore = store.st.isEmpty() ? QString() : store.st;
        history(orderNo, ordering, historyStore, stamp(accepted), 1, unit, QStringLiteral("주문 접수"));
        if (status != 1)
            history(orderNo, ordering, historyStore, stamp(changed), status, unit, QStringLiteral("상태 변경"));
    }

    void history(const QString& orderNo, const Place& ordering, const QString& stCode, const QString& at, int status,
                 const QString& unit, const QString& text) {
        db_.run(QStringLiteral("INSERT INTO order_history(order_no, seq, hd_code, br_code, st_code, changed_at, "
                               "status, handler, handler_unit, handler_tel, change_text, seeded) VALUES(?, (SELECT "
                               "IFNULL(MAX(seq), 0) + 1 FROM order_history WHERE order_no = ?), ?,?,?,?,?,?,?,?,?,1)"),
                {orderNo, orderNo, ordering.hd, ordering.br, stCode, at, QString::number(status),
                 QStringLiteral("정지사"), unit, QStringLiteral("0255500100"), text});
    }

    Db& db_;
    qint64 slotSecs_ = 60;
};

} // namespace

void seedBulkOrders(Db& db, int count, int first) {
    if (count <= 0)
        return;
    const QStringList columns = orderFieldColumns() +
                                QStringList{QStringLiteral("changed_at"), QStringLiteral("store_group"),
                                            QStringLiteral("lock_holder"), QStringLiteral("seeded")};
    QStringList picks;
    for (const QString& c : columns)
        picks.append(c == QLatin1String("order_no") ? QStringLiteral("'7' || printf('%07d', n.n)")
                                                    : QStringLiteral("s.") + c);
    // The current day's seeds are numbered "90...".
    db.run(QStringLiteral("WITH RECURSIVE n(n) AS (SELECT CAST(?1 AS INTEGER) UNION ALL SELECT n + 1 FROM n "
                          "WHERE n < CAST(?1 AS INTEGER) + CAST(?2 AS INTEGER) - 1), "
                          "s AS (SELECT *, ROW_NUMBER() OVER (ORDER BY order_no) - 1 AS k, COUNT(*) OVER () AS m "
                          "FROM orders WHERE seeded = 1 AND order_no LIKE '90%') "
                          "INSERT INTO orders(%1) SELECT %2 FROM n JOIN s ON s.k = (n.n - 1) % s.m")
               .arg(columns.join(QLatin1Char(',')), picks.join(QLatin1Char(','))),
           {QString::number(first), QString::number(count)});
}

void seedOrders(Db& db) {
    const QDateTime now = koreaNow(db);
    const QDateTime todayStart(businessDayOf(now), QTime(9, 0));
    const QList<Party> list = parties(db);
    OrderSeeder seeder(db);
    for (int day = 0; day < 2; ++day) {
        const QDateTime start = todayStart.addDays(-day);
        const qint64 span = day == 0 ? qMax<qint64>(60, todayStart.secsTo(now)) : 24 * 3600;
        for (int p = 0; p < list.size(); ++p)
            seeder.seed(list.at(p), p, list.at((p + 1) % list.size()), day, start, span);
    }
}

// The server numbers a business day's new orders one above the day's highest number, across
// every branch and distributor (nextDailySerial); the seeds numbered each branch's day from 1,
// so boards that span branches showed one number on several orders. Every day's orders take
// the numbers in the order they were accepted.
void migrateDailySerials(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "CREATE TEMP TABLE day_numbers(order_no TEXT PRIMARY KEY, n TEXT NOT NULL);"
        "INSERT INTO day_numbers SELECT order_no, ROW_NUMBER() OVER (PARTITION BY date(accept_at, '-9 hours') "
        "  ORDER BY accept_at, order_no) FROM orders WHERE seq_no <> '' AND accept_at <> '';"
        "UPDATE orders SET seq_no = (SELECT n FROM day_numbers d WHERE d.order_no = orders.order_no), "
        "  daily_serial = CASE WHEN daily_serial = '' THEN '' ELSE (SELECT n FROM day_numbers d WHERE d.order_no = "
        "  orders.order_no) END WHERE order_no IN (SELECT order_no FROM day_numbers);"
        "DROP TABLE day_numbers;"));
}

namespace {

// A text as the order window sends a floating-point value.
QString windowFloat(double value) { return QString::number(value, 'g', 15); }

// The road distance the window works out: each point cut as the window cuts it (nine
// characters of X, eight of Y), the store's road factor or the default.
QString windowDistance(const QString& x1, const QString& y1, const QString& x2, const QString& y2,
                       const QString& roadFactor) {
    return windowFloat(riderRoadKm(x1.trimmed().left(9), y1.trimmed().left(8), x2.trimmed().left(9),
                                   y2.trimmed().left(8), roadFactor));
}

// The goods lines of a seeded order as the window sends them: goods the window's goods search
// offers for the kind (order agency the store's sold goods, delivery agency its list-A goods,
// both searchable and on the menu), at the kind's price, with the goods record's fields.
void rewriteSeededGoods(Db& db, const QString& orderNo, const QString& kind, const QString& stCode) {
    const bool delivery = kind == QLatin1String("2");
    db.run(QStringLiteral("DELETE FROM order_goods WHERE order_no = ?"), {orderNo});
    if (kind == QLatin1String("3") || stCode.isEmpty()) {
        db.run(QStringLiteral("UPDATE orders SET goods_summary = '' WHERE order_no = ?"), {orderNo});
        return;
    }
    const DbRows goods = db.query(
        QStringLiteral("SELECT goods_code, barcode, name, %1, CAST(IFNULL(CAST(stock AS INTEGER), 0) AS TEXT), "
                       "CAST(sort_weight AS REAL), image, tax_yn FROM goods WHERE st_code = ? AND %2 = 'Y' AND "
                       "search_yn = 'Y' AND menu_yn = 'Y' ORDER BY sort_no, goods_code LIMIT 2")
            .arg(delivery ? QStringLiteral("price2") : QStringLiteral("price"),
                 delivery ? QStringLiteral("list_a_yn") : QStringLiteral("sell_yn")),
        {stCode});
    qint64 amount = 0;
    for (int g = 0; g < goods.size(); ++g) {
        const QStringList& r = goods.at(g);
        const QString quantity = QString::number(g + 1);
        amount += r.at(3).toLongLong() * (g + 1);
        db.run(QStringLiteral("INSERT INTO order_goods(order_no, line_no, st_code, goods_code, barcode, zero_flag, "
                              "unit_price, quantity, goods_name, agency_value, sort_weight, text18, flag21, seeded) "
                              "VALUES(?,?,?,?,?,'0',?,?,?,?,?,?,?,1)"),
               {orderNo, quantity, stCode, r.at(0), r.at(1), r.at(3), quantity, r.at(2),
                delivery ? QStringLiteral("0") : r.at(4),
                delivery ? QStringLiteral("0.00") : windowFloat(r.at(5).toDouble()), r.at(6), r.at(7)});
    }
    QString summary;
    if (goods.size() == 1)
        summary = goods.first().at(2).left(47);
    else if (goods.size() > 1)
        summary = QStringLiteral("%1 외 %2개").arg(goods.first().at(2).left(40)).arg(goods.size() - 1);
    db.run(QStringLiteral("UPDATE orders SET goods_amt = ?, goods_summary = ? WHERE order_no = ?"),
           {QString::number(amount), summary, orderNo});
}

} // namespace

// The seeded orders of the order seeder were written before the stores, numbers and customers
// took their final shape, and in forms of their own; an unchanged edit then rewrote them. Each
// becomes the row the order window would have stored: the customer's fields as the customer
// lookup shows them, the store's pickup address, minutes and numbers, the branch's number of the
// kind, the goods the goods search offers, the payment and distance as the save works them out.
void migrateSeededOrdersAsSaved(Db& db, const SeedOptions&) {
    // Every branch takes quick-service orders on a number of its own.
    db.exec(QStringLiteral(
        "INSERT INTO branch_tels(br_code, tel, kind, sort_no, memo) SELECT b.br_code, "
        "  substr(MIN(t.tel), 1, length(MIN(t.tel)) - 4) || '7979', '03', 3, '퀵' FROM branches b JOIN branch_tels t "
        "  ON t.br_code = b.br_code AND t.kind = '01' WHERE NOT EXISTS (SELECT 1 FROM branch_tels q WHERE "
        "  q.br_code = b.br_code AND q.kind = '03') GROUP BY b.br_code;"
        "UPDATE branch_tels SET tel_key = rowid WHERE tel_key = 0;"));
    const QString seeded = QStringLiteral("seeded = 1 AND order_no LIKE '9%'");
    db.exec(QStringLiteral(
                // The popup's customer fields as the lookup fills them.
                "UPDATE orders SET "
                "cust_kind = (SELECT CASE WHEN c.kind IN ('01', '02') THEN c.kind ELSE '01' END FROM customers c "
                "  WHERE c.cust_no = orders.cust_serial), "
                "cust_grade = (SELECT substr('0' || CASE WHEN CAST(c.grade AS INTEGER) BETWEEN 1 AND 6 THEN "
                "  CAST(c.grade AS INTEGER) ELSE 3 END, -2) FROM customers c WHERE c.cust_no = orders.cust_serial), "
                "cust_memo = (SELECT c.memo FROM customers c WHERE c.cust_no = orders.cust_serial), "
                "rider_memo = (SELECT c.rider_memo FROM customers c WHERE c.cust_no = orders.cust_serial), "
                "sms_yn = (SELECT CASE WHEN c.sms_yn = 'N' THEN 'N' ELSE 'Y' END FROM customers c WHERE c.cust_no = "
                "  orders.cust_serial), "
                "sex = (SELECT CASE WHEN c.sex = 'M' THEN 'M' ELSE 'F' END FROM customers c WHERE c.cust_no = "
                "  orders.cust_serial), "
                "age_band = (SELECT CASE WHEN c.age_band GLOB '[0-9]*' THEN c.age_band ELSE '2' END FROM customers c "
                "  WHERE c.cust_no = orders.cust_serial) "
                "WHERE %1 AND EXISTS (SELECT 1 FROM customers c WHERE c.cust_no = orders.cust_serial);"
                // What every save sends alike.
                "UPDATE orders SET agency_mark = CASE kind WHEN '2' THEN '2' ELSE '1' END, fee_flag = 'N', "
                "goods_surcharge = '0', multi_seq = '0', "
                "reserve_at = CASE WHEN reserve_at = '' THEN '' ELSE substr(reserve_at, 1, 17) || '00' END "
                "WHERE %1;"
                // A delivery order's second number moves into the first.
                "UPDATE orders SET cust_tel2 = '' WHERE %1 AND kind = '2';"
                // Order agency starts at its store, with the store's minutes and fields; delivery
                // agency at its store too; quick service where the desk says, without minutes.
                "UPDATE orders SET store_field = s.tel2, start_memo = s.address, cook_min = s.cook_min, "
                "auto_cancel_min = s.cancel_min FROM stores s WHERE %1 AND orders.kind IN ('1', '4') AND "
                "  s.st_code = orders.perf_st_code;"
                "UPDATE orders SET store_field = '', start_memo = s.address FROM stores s WHERE %1 AND "
                "  orders.kind = '2' AND s.st_code = orders.agency_st_code;"
                "UPDATE orders SET start1 = s.addr_sido, start2 = s.addr_sigungu, start3 = s.addr_dong, "
                "start4 = s.addr_ri, start5 = s.addr_bunji, start6 = s.addr_road, start7 = s.addr_bldg, "
                "start8 = s.addr_place, start9 = s.addr_detail, start_x = s.map_x, start_y = s.map_y FROM stores s "
                "WHERE %1 AND s.st_code = CASE orders.kind WHEN '2' THEN orders.agency_st_code ELSE "
                "  orders.perf_st_code END AND orders.kind <> '3';"
                "UPDATE orders SET store_field = '', start_memo = '', cook_min = '0', auto_cancel_min = '0' "
                "WHERE %1 AND kind = '3';"
                // The representative number: the branch's number of the kind, or the store's own
                // number for delivery agency, as the store number too.
                "UPDATE orders SET rep_tel = IFNULL((SELECT t.tel FROM branch_tels t WHERE t.br_code = "
                "  orders.ord_br_code AND t.use_yn = 'Y' AND CAST(t.kind AS INTEGER) = CASE orders.kind WHEN '3' "
                "  THEN 3 ELSE 1 END ORDER BY t.sort_no LIMIT 1), '') WHERE %1 AND kind <> '2';"
                "UPDATE orders SET rep_tel = IFNULL((SELECT replace(t.tel, '-', '') FROM store_tels t WHERE "
                "  t.st_code = orders.agency_st_code AND t.use_yn = 'Y' AND t.tel050 = '' ORDER BY t.kind DESC, "
                "  t.tel LIMIT 1), '') WHERE %1 AND kind = '2';"
                "UPDATE orders SET store_tel1 = rep_tel, store_tel2 = rep_tel WHERE %1;")
                .arg(seeded));

    const DbRows orders = db.query(
        QStringLiteral("SELECT o.order_no, o.kind, CASE o.kind WHEN '2' THEN o.agency_st_code ELSE o.perf_st_code END, "
                       "o.service_fee, o.agency_fee, o.card_approval, o.credit_amt, o.start_x, o.start_y, o.dest_x, "
                       "o.dest_y, IFNULL(s.road_factor, '') FROM orders o LEFT JOIN stores s ON s.st_code = CASE o.kind "
                       "WHEN '2' THEN o.agency_st_code ELSE o.perf_st_code END WHERE o.%1")
            .arg(seeded));
    for (const QStringList& o : orders) {
        const QString& orderNo = o.at(0);
        const QString& kind = o.at(1);
        const bool quick = kind == QLatin1String("3");
        rewriteSeededGoods(db, orderNo, kind, o.at(2));
        // The payment as the save splits it: card for an approved card order, credit only in
        // quick service, cash for the rest.
        const qint64 total = db.scalar(QStringLiteral("SELECT goods_amt FROM orders WHERE order_no = ?"), {orderNo})
                                 .toLongLong() +
                             o.at(3).toLongLong() + o.at(4).toLongLong();
        const bool card = !o.at(5).isEmpty();
        const bool credit = quick && o.at(6).toLongLong() > 0;
        const QString distance = quick ? windowDistance(o.at(7), o.at(8), o.at(9), o.at(10), QString())
                                       : windowDistance(o.at(9), o.at(10), o.at(7), o.at(8), o.at(11));
        db.run(QStringLiteral("UPDATE orders SET card_amt = ?, cash_amt = ?, credit_amt = ?, mileage_amt = '0', "
                              "pay_code = ?, distance = ? WHERE order_no = ?"),
               {QString::number(card ? total : 0), QString::number(card || credit ? 0 : total),
                QString::number(credit ? total : 0), quick ? QStringLiteral("04") : QStringLiteral("01"), distance,
                orderNo});
    }
    // The card approvals were told by the payment kind the seeds wrote.
    db.exec(QStringLiteral("DROP VIEW IF EXISTS card_approvals"));
    createCardApprovalsView(db);
}

namespace {

// The goods surcharge the order window works out for a delivery of the store: the first of the
// store's bands that holds the order's total gives its fixed amount and its rate of the total,
// the rate's part cut down to whole tens of won.
qint64 windowSurcharge(Db& db, const QString& stCode, qint64 total) {
    for (const QStringList& band :
         db.query(QStringLiteral("SELECT lower_amount, upper_amount, fixed_amount, rate FROM surcharge_bands WHERE "
                                 "st_code = ? ORDER BY seq"),
                  {stCode})) {
        if (total < band.at(0).toLongLong() || total > band.at(1).toLongLong())
            continue;
        return qint64(double(total) * band.at(3).toDouble() / 100.0 / 10.0) * 10 + band.at(2).toLongLong();
    }
    return 0;
}

// Brings the seeded lines of the orders, whose fees were changed after the ledger was seeded, to
// what their completion posts now, in their place in time: each changed line takes its new
// amount (a line the new fees no longer make goes), and the balances of every unit they moved
// are worked out again so that each unit still ends at its cash (a unit whose history starts
// with a carried-over balance carries over the difference instead). What no seeded line can take
// is posted as the server posts a changed fee (settleOrderCash).
void repostSeededOrderLines(Db& db, const QStringList& orderNos) {
    const auto keyOf = [](const QString& unitKind, const QString& brCode, const QString& stCode,
                          const QString& category) {
        return unitKind + QLatin1Char('|') + brCode + QLatin1Char('|') + stCode + QLatin1Char('|') + category;
    };
    const QString seedHandler = QStringLiteral("시스템");
    // The change of each seeded line, by unit (kind and code, as the balance goes) and sequence.
    struct Unit {
        QString kind, code;
        QMap<qint64, qint64> changes;
        qint64 total = 0;
    };
    QHash<QString, Unit> units;
    QStringList reposted;
    for (const QString& orderNo : orderNos) {
        // Through the ledger's index by order, which holds only lines of an order.
        const DbRows posted = db.query(QStringLiteral("SELECT seq, unit_kind, br_code, st_code, category, amount, seeded "
                                                      "FROM cash_ledger WHERE order_no = ? AND order_no <> '' ORDER BY seq"),
                                       {orderNo});
        if (posted.isEmpty())
            continue; // not completed within the ledger's days, or never completed
        const QString completedAt =
            db.scalar(QStringLiteral("SELECT complete_at FROM orders WHERE order_no = ?"), {orderNo});
        // What the order's lines should add up to, against what every line of it (the seed's
        // and any amendment since) adds up to.
        QHash<QString, qint64> difference;
        for (const CashMovement& m : impliedOrderLines(db, orderNo, QDateTime::fromString(completedAt, kServerStampFormat),
                                                       kCompletedMemo, seedHandler))
            difference[keyOf(m.unitKind, m.brCode, m.stCode, m.category)] += m.amount;
        QHash<QString, QStringList> seededLine;
        for (const QStringList& l : posted) {
            const QString key = keyOf(l.at(1), l.at(2), l.at(3), l.at(4));
            difference[key] -= l.at(5).toLongLong();
            if (l.at(6) == QLatin1String("1") && !seededLine.contains(key))
                seededLine.insert(key, l);
        }
        for (auto it = difference.cbegin(); it != difference.cend(); ++it) {
            const auto line = seededLine.constFind(it.key());
            if (it.value() == 0 || line == seededLine.cend())
                continue;
            const QStringList& l = *line;
            const qint64 amount = l.at(5).toLongLong() + it.value();
            if (amount == 0)
                db.run(QStringLiteral("DELETE FROM cash_ledger WHERE seq = ?"), {l.at(0)});
            else
                db.run(QStringLiteral("UPDATE cash_ledger SET amount = ? WHERE seq = ?"), {QString::number(amount), l.at(0)});
            const bool branch = l.at(1) == QLatin1String("BR");
            Unit& unit = units[l.at(1) + (branch ? l.at(2) : l.at(3))];
            unit.kind = l.at(1);
            unit.code = branch ? l.at(2) : l.at(3);
            unit.changes[l.at(0).toLongLong()] += it.value();
            unit.total += it.value();
        }
        reposted.append(orderNo);
    }
    for (Unit& unit : units) {
        const QString column = unit.kind == QLatin1String("BR") ? QStringLiteral("br_code") : QStringLiteral("st_code");
        const QString carried =
            db.scalar(QStringLiteral("SELECT MIN(seq) FROM cash_ledger WHERE unit_kind = ? AND %1 = ? AND seeded = 1 "
                                     "AND item = '이월' AND order_no = ''")
                          .arg(column),
                      {unit.kind, unit.code});
        if (!carried.isEmpty()) {
            db.run(QStringLiteral("UPDATE cash_ledger SET amount = amount - ? WHERE seq = ?"),
                   {QString::number(unit.total), carried});
            unit.changes[carried.toLongLong()] -= unit.total;
            unit.total = 0;
        }
        // Each balance moves by the changes up to its line, less their sum, so the last stays:
        // the same shift from one changed line to the next.
        const QString shift = QStringLiteral("UPDATE cash_ledger SET balance = balance + ? WHERE unit_kind = ? AND "
                                             "%1 = ? AND seq >= ? AND seq < ?")
                                  .arg(column);
        qint64 sinceStart = -unit.total;
        qint64 from = 0;
        for (auto it = unit.changes.cbegin(); it != unit.changes.cend(); ++it) {
            if (sinceStart != 0)
                db.run(shift, {QString::number(sinceStart), unit.kind, unit.code, QString::number(from),
                               QString::number(it.key())});
            sinceStart += it.value();
            from = it.key();
        }
        if (sinceStart != 0)
            db.run(shift, {QString::number(sinceStart), unit.kind, unit.code, QString::number(from),
                           QString::number(std::numeric_limits<qint64>::max())});
    }
    for (const QString& orderNo : reposted)
        settleOrderCash(db, orderNo, seedHandler);
}

} // namespace

// The seeded orders as the window prices and writes them. The customer pays the order's total
// (goods and service fee): the agency fee is the store's, never part of the payment. A delivery
// carries its goods' surcharge inside its agency fee, and the minutes the store's fee reply
// gives. Numbers are written in one form: digits only.
void migrateSeededOrdersPricedAsTheWindow(Db& db, const SeedOptions&) {
    const QString seeded = QStringLiteral("seeded = 1 AND order_no LIKE '9%'");
    db.exec(QStringLiteral(
                "UPDATE orders SET rep_tel = replace(rep_tel, '-', ''), store_tel1 = replace(store_tel1, '-', ''), "
                "store_tel2 = replace(store_tel2, '-', '') WHERE %1;"
                "UPDATE orders SET auto_cancel_min = s.cancel_min, cook_min = CASE WHEN s.cook_min = '0' THEN '0' "
                "  ELSE CAST(CAST(s.cook_min AS INTEGER) + CAST(s.add_cook_min AS INTEGER) AS TEXT) END FROM stores s "
                "  WHERE %1 AND orders.kind = '2' AND s.st_code = orders.agency_st_code;")
                .arg(seeded));
    const DbRows orders = db.query(QStringLiteral("SELECT order_no, kind, agency_st_code, goods_amt, service_fee, "
                                                  "agency_fee, goods_surcharge, card_approval, credit_amt FROM "
                                                  "orders WHERE %1")
                                       .arg(seeded));
    QStringList repriced;
    for (const QStringList& o : orders) {
        const qint64 total = o.at(3).toLongLong() + o.at(4).toLongLong();
        QString surcharge = o.at(6);
        QString agencyFee = o.at(5);
        if (o.at(1) == QLatin1String("2")) {
            const qint64 band = windowSurcharge(db, o.at(2), total);
            agencyFee = QString::number(o.at(5).toLongLong() - o.at(6).toLongLong() + band);
            surcharge = QString::number(band);
        }
        if (agencyFee.toLongLong() != o.at(5).toLongLong())
            repriced.append(o.at(0));
        const bool card = !o.at(7).isEmpty();
        const bool credit = o.at(8).toLongLong() > 0;
        db.run(QStringLiteral("UPDATE orders SET goods_surcharge = ?, agency_fee = ?, card_amt = ?, cash_amt = ?, "
                              "credit_amt = ? WHERE order_no = ?"),
               {surcharge, agencyFee, QString::number(card ? total : 0), QString::number(card || credit ? 0 : total),
                QString::number(credit ? total : 0), o.at(0)});
    }
    // The cash ledger was seeded from the fees the orders had then.
    repostSeededOrderLines(db, repriced);
}

// The seeded orders' fees as the window is quoted them when it takes an order: a delivery the
// fee of its store's tariff band for its distance and destination at the hour it was taken (its
// surcharge flag with it), beside its goods' surcharge; quick service the fee of its branch's
// quick tariff for the distance the window shows (measured with the branch's road factor), as
// its service fee, and no delivery fee (the window has no delivery fee edit for quick service);
// order agency the service charge of its store's goods. The delivery fee of order agency is
// what the desk types, and stays. The payment follows the total.
void migrateSeededFeesAsQuoted(Db& db, const SeedOptions&) {
    const DbRows orders = db.query(QStringLiteral(
        "SELECT o.order_no, o.kind, o.agency_st_code, o.perf_st_code, o.ord_br_code, o.first_accept_at, o.distance, "
        "o.dest3, o.dest8, o.goods_amt, o.service_fee, o.agency_fee, o.goods_surcharge, o.card_approval, o.credit_amt, "
        "o.start_x, o.start_y, o.dest_x, o.dest_y, IFNULL(b.road_factor, '') FROM orders o LEFT JOIN branches b ON "
        "b.br_code = o.ord_br_code WHERE o.seeded = 1 AND o.order_no LIKE '9%'"));
    QStringList repriced;
    for (const QStringList& o : orders) {
        const QString& kind = o.at(1);
        const bool quick = kind == QLatin1String("3");
        // Quick service is quoted the distance measured with the road factor of the branch that
        // takes the order; the save stores the one measured without a store's factor.
        const QString quotedDistance =
            quick ? windowDistance(o.at(17), o.at(18), o.at(15), o.at(16), o.at(19)) : o.at(6);
        const TariffQuery quoted{QDateTime::fromString(o.at(5), kServerStampFormat).time().hour(),
                                 quotedDistance.toDouble(), o.at(7), o.at(8)};
        const qint64 goods = o.at(9).toLongLong();
        qint64 service = o.at(10).toLongLong();
        qint64 agencyFee = o.at(11).toLongLong();
        QString feeFlag = QStringLiteral("N");
        if (kind == QLatin1String("2")) {
            if (const std::optional<TariffFee> fee = deliveryTariff(db, o.at(2), quoted)) {
                agencyFee = fee->fee + o.at(12).toLongLong();
                feeFlag = fee->surcharged ? QStringLiteral("Y") : QStringLiteral("N");
            }
            service = 0;
        } else if (quick) {
            if (const std::optional<TariffFee> fee = quickTariff(db, o.at(4), quoted))
                service = fee->fee;
            agencyFee = 0;
        } else {
            service = storeServiceCharge(db, o.at(3), goods);
        }
        if (service != o.at(10).toLongLong() || agencyFee != o.at(11).toLongLong())
            repriced.append(o.at(0));
        const qint64 total = goods + service;
        const bool card = !o.at(13).isEmpty();
        const bool credit = o.at(14).toLongLong() > 0;
        db.run(QStringLiteral("UPDATE orders SET service_fee = ?, agency_fee = ?, fee_flag = ?, card_amt = ?, "
                              "cash_amt = ?, credit_amt = ? WHERE order_no = ?"),
               {QString::number(service), QString::number(agencyFee), feeFlag, QString::number(card ? total : 0),
                QString::number(card || credit ? 0 : total), QString::number(credit ? total : 0), o.at(0)});
    }
    // The cash ledger was seeded from the fees the orders had then.
    repostSeededOrderLines(db, repriced);
}
