// The orders the statistics count: a store category (marts and restaurants) and a history of
// the last 400 business days before the two days the order seeds fill, a few orders per
// store and day, the same on every machine: completed orders mostly, some cancelled and some
// inquiries, every service kind and way of paying, a pool of customers that come back, spread
// over the hours of the business day and so over the weekdays.
#include "demo/server/order_store.h"
#include "demo/server/schema.h"
#include "demo/server/server_clock.h"

namespace {

constexpr int kHistoryDays = 400;
constexpr int kCustomersPerStore = 60;

// A small generator of its own, so the history is the same wherever it is seeded.
class Draw {
public:
    explicit Draw(quint32 seed) : state_(seed * 2654435761u + 1u) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 8) % quint32(n));
    }

private:
    quint32 state_;
};

struct Store {
    QString hd, hdName, br, brName, st, stName;
};

QList<Store> storesOf(Db& db) {
    QList<Store> out;
    for (const QStringList& r : db.query(QStringLiteral(
             "SELECT d.hd_code, d.name, b.br_code, b.name, s.st_code, s.name FROM stores s "
             "JOIN branches b ON b.br_code = s.br_code JOIN distributors d ON d.hd_code = b.hd_code "
             "ORDER BY s.st_code")))
        out.append({r.at(0), r.at(1), r.at(2), r.at(3), r.at(4), r.at(5)});
    return out;
}

void seedHistory(Db& db) {
    const QDateTime now = koreaNow(db);
    const QDate today = businessDayOf(now);
    const QList<Store> stores = storesOf(db);
    // Many rows to one statement: the history is seeded with every new demo database.
    const QString insert = QStringLiteral(
        "INSERT INTO orders(order_no, kind, status, ord_hd_code, ord_hd_name, ord_br_code, ord_br_name, "
        "agency_st_code, agency_st_name, perf_st_code, perf_st_name, store_group, first_accept_at, "
        "accept_at, complete_at, cancel_at, cust_tel1, goods_amt, service_fee, agency_fee, cash_amt, "
        "card_amt, mileage_amt, credit_amt, pay_code, last_update, changed_at, seeded) VALUES");
    const QString rowMarks = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1)");
    constexpr int kRowsPerInsert = 100;
    QStringList batch;
    int batchRows = 0;
    const auto flush = [&] {
        if (batchRows == 0)
            return;
        QStringList marks(batchRows, rowMarks);
        db.run(insert + marks.join(QLatin1Char(',')), batch);
        batch.clear();
        batchRows = 0;
    };
    int serial = 0;
    // The order seeds own the current business day and the one before.
    for (int back = kHistoryDays + 1; back >= 2; --back) {
        const QDateTime dayStart(today.addDays(-back), QTime(9, 0));
        for (int s = 0; s < stores.size(); ++s) {
            const Store& st = stores.at(s);
            Draw draw(quint32(back * 1009 + s));
            const int orders = 1 + draw.below(3);
            for (int n = 0; n < orders; ++n) {
                const int kind = 1 + draw.below(4);
                const int roll = draw.below(20);
                const QString status = roll < 16   ? QStringLiteral("3")
                                       : roll < 19 ? QStringLiteral("9")
                                                   : QStringLiteral("5");
                // Hours after 09:00: busier around lunch and dinner, some after midnight.
                static const int hours[] = {0, 1, 2,  2,  3,  3,  3,  4,  5,  8,
                                            9, 9, 10, 10, 11, 12, 13, 14, 15, 17};
                const QDateTime at = dayStart.addSecs(hours[draw.below(20)] * 3600 + draw.below(3600));
                const int goods = (8 + draw.below(40)) * 500;
                const int serviceFee = draw.below(2) * 500;
                const int agencyFee = kind == 1 ? 0 : 3000;
                const int total = goods + serviceFee + agencyFee;
                const int pay = draw.below(10); // 0-4 cash, 5-7 card, 8 mileage, 9 credit
                const auto paid = [&](bool by) { return QString::number(by ? total : 0); };
                const QString stamp = at.toString(kServerStampFormat);
                const bool delivery = kind == 2;
                const bool done = status == QLatin1String("3");
                batch.append(QStringList{
                    QStringLiteral("H%1").arg(++serial, 7, 10, QLatin1Char('0')),
                    QString::number(kind),
                    status,
                    st.hd,
                    st.hdName,
                    st.br,
                    st.brName,
                    delivery ? st.st : QString(),
                    delivery ? st.stName : QString(),
                    delivery ? QString() : st.st,
                    delivery ? QString() : st.stName,
                    st.st,
                    stamp,
                    stamp,
                    done ? at.addSecs(1800).toString(kServerStampFormat) : QString(),
                    status == QLatin1String("9") ? at.addSecs(300).toString(kServerStampFormat) : QString(),
                    QStringLiteral("0105%1%2")
                        .arg(s, 2, 10, QLatin1Char('0'))
                        .arg(draw.below(kCustomersPerStore), 4, 10, QLatin1Char('0')),
                    QString::number(goods),
                    QString::number(serviceFee),
                    QString::number(agencyFee),
                    paid(pay < 5),
                    paid(pay >= 5 && pay < 8),
                    paid(pay == 8),
                    paid(pay == 9),
                    pay >= 5 && pay < 8 ? QStringLiteral("2") : QStringLiteral("1"),
                    stamp,
                    stamp});
                if (++batchRows == kRowsPerInsert)
                    flush();
            }
        }
    }
    flush();
}

} // namespace

// Marts are the convenience and household stores (goods kinds 09 and 10), the rest restaurants.
void migrateStatistics(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral("ALTER TABLE stores ADD COLUMN category TEXT NOT NULL DEFAULT 'R';"
                           "UPDATE stores SET category = 'M' WHERE kind_code IN ('09', '10');"));
    seedHistory(db);
}

// The history's orders went from their store to the customer they name, as the order window
// stores an order: the store's address is the start, the customer's address with its detail the
// destination. Without them every past order of a store's customer read "(,)", and picking one in
// 과거이용내역 emptied the address the customer lookup had filled.
void migrateHistoryAddresses(Db& db, const SeedOptions&) {
    db.exec(QStringLiteral(
        "UPDATE orders SET start1 = s.addr_sido, start2 = s.addr_sigungu, start3 = s.addr_dong, "
        "start4 = s.addr_ri, start5 = s.addr_bunji, start6 = s.addr_road, start7 = s.addr_bldg, "
        "start8 = s.addr_place, start9 = s.addr_detail, start_x = s.map_x, start_y = s.map_y, "
        "start_memo = CASE orders.kind WHEN '3' THEN '' ELSE s.address END FROM stores s "
        "WHERE orders.order_no LIKE 'H%' AND s.st_code = orders.store_group;"
        "UPDATE orders SET dest1 = c.addr1, dest2 = c.addr2, dest3 = c.addr3, dest4 = c.addr4, dest5 = c.addr5, "
        "dest6 = c.addr6, dest7 = c.addr7, dest8 = c.addr8, dest9 = c.addr_detail, dest_x = c.map_x, "
        "dest_y = c.map_y FROM customers c WHERE orders.order_no LIKE 'H%' AND c.cust_no = orders.cust_serial;"));
}
