// The demo data as the windows read it from the demo server: a store's customers are those of
// its orders and count them, statistics rows come in period order, every menu has its name, and
// the riders' hours survive the rider editor.
#include "core/text/distance.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/server_clock.h"
#include "riders/rider_editor_rules.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Starts of the server on one database as its clock crosses business days, and a start whose
// day lies weeks later: each moves the seeds into its day and starts, however far it moves
// them, its riders' shifts of one minute included (an evening shift nine days on began at the
// same minute, and moving them met it: every start from then on failed). Every column of every
// seeded shift comes back moved by the days between the starts.
TEST(SeedDays, StartsAcrossDayTurnsMoveEveryShiftByTheirDays) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    ASSERT_TRUE(copySeededDatabase(path));
    const auto startAt = [&](const QString& clock) {
        {
            Db db;
            db.open(path);
            db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {clock});
        }
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        start.start(demoServerPath(), {QStringLiteral("--db"), path, QStringLiteral("--seed-only")});
        EXPECT_TRUE(start.waitForFinished(60000));
        EXPECT_EQ(start.exitCode(), 0) << clock.toStdString() << ": " << start.readAll().toStdString();
    };
    const auto shifts = [&] {
        Db db;
        db.open(path);
        return db.query(QStringLiteral("SELECT rider_code, check_in, check_out, seeded FROM rider_attendance "
                                       "ORDER BY rider_code, check_in"));
    };
    startAt(QStringLiteral("2026-12-18 08:59:30"));
    startAt(QStringLiteral("2026-12-18 09:00:30"));
    const DbRows before = shifts();
    ASSERT_FALSE(before.isEmpty());
    for (const QString& later : {QStringLiteral("2027-01-05 14:00:00"), QStringLiteral("2027-01-05 14:00:30")})
        startAt(later);
    DbRows moved;
    for (QStringList row : before) {
        for (const int c : {1, 2})
            if (!row[c].isEmpty())
                row[c] = QDateTime::fromString(row[c], kServerStampFormat).addDays(18).toString(kServerStampFormat);
        moved.append(row);
    }
    const DbRows after = shifts();
    ASSERT_EQ(after.size(), moved.size());
    for (qsizetype i = 0; i < moved.size(); ++i)
        ASSERT_EQ(after.at(i), moved.at(i)) << "shift " << i;
}

class SeedData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.errors().toStdString();
        db.open(server.dbPath());
        ASSERT_TRUE(link.connectTo(server.port()));
    }
    void logInAs(const QString& id) { ASSERT_EQ(logIn(link, id).code, QStringLiteral("1")) << id.toStdString(); }
    QList<QStringList> rows(const QString& proc, const QStringList& values) {
        const PageInfo page = call(link, proc, values);
        EXPECT_EQ(page.code, QStringLiteral("1")) << proc.toStdString() << page.message.toStdString();
        EXPECT_NE(page.hasMore, QStringLiteral("1")) << "one page holds the case";
        return page.rows;
    }
    int ordersOf(const QString& custNo) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM orders WHERE cust_serial = ?"), {custNo}).toInt();
    }

    DemoServerProcess server;
    Db db;
    PlainLink link;
};

TEST_F(SeedData, AStoresCustomersAreThoseOfItsOrdersAndCountThem) {
    logInAs(QStringLiteral("store20"));
    QStringList values(19, QString());
    values[0] = QStringLiteral("2");
    const QList<QStringList> customers = rows(QStringLiteral("SP_CSC_0610_V_20140327"), values);
    const int storeOrders =
        db.scalar(QStringLiteral("SELECT COUNT(DISTINCT cust_tel1) FROM orders WHERE store_group = ? AND "
                                 "cust_tel1 <> '' AND order_no LIKE 'H%'"),
                  {demo_org::kStore1})
            .toInt();
    ASSERT_GT(storeOrders, 10);
    EXPECT_GT(customers.size(), storeOrders) << "the customers of its orders and its own office";
    int withOrders = 0;
    for (const QStringList& c : customers) {
        SCOPED_TRACE(c.value(0).toStdString());
        EXPECT_EQ(c.value(1), demo_org::kStore1);
        EXPECT_EQ(c.value(6).toInt(), ordersOf(c.value(0))) << "횟수 counts the customer's orders";
        withOrders += ordersOf(c.value(0)) > 0;
    }
    EXPECT_GE(withOrders, storeOrders);

    // The branch's own customers count their orders too, not the store history's.
    for (int n = 1; n <= demo_org::kCustomersPerBranch; ++n) {
        const QString custNo = demo_org::customerNo(demo_org::kBrGangnam, n);
        const int shown =
            db.scalar(QStringLiteral("SELECT use_count FROM customers WHERE cust_no = ?"), {custNo}).toInt();
        EXPECT_EQ(shown, ordersOf(custNo)) << custNo.toStdString();
        EXPECT_LT(shown, 100) << custNo.toStdString();
    }
}

// Each seeded order carries the distance the order window's save measures and the fees the fee
// procedures quote the window when it takes the order (the server's clock stopped at its first
// acceptance, the distance as the window shows it): a delivery the fee of its store's band
// beside its goods' surcharge, with the band's red flag and no service fee; quick service its
// branch's fee as its service fee and no delivery fee; order agency, passed on or not, the
// service charge of its store's goods. Each is paid its goods and service fee. The distributor's
// orders (an order agency carried out by another distributor's store is not its to quote), whose
// branches measure with road factors of their own.
TEST_F(SeedData, SeededOrdersCarryTheFeesTheWindowIsQuotedWhenItTakesThem) {
    logInAs(QStringLiteral("dist40"));
    const QLocale shown(QLocale::English, QLocale::UnitedStates);
    const DbRows orders = db.query(
        QStringLiteral("SELECT o.order_no, o.kind, o.agency_st_code, o.perf_st_code, o.ord_br_code, o.first_accept_at, "
                       "o.distance, o.dest3, o.dest8, CAST(o.goods_amt AS INTEGER), CAST(o.service_fee AS INTEGER), "
                       "CAST(o.agency_fee AS INTEGER), CAST(o.goods_surcharge AS INTEGER), o.fee_flag, "
                       "CAST(o.cash_amt AS INTEGER) + CAST(o.card_amt AS INTEGER) + CAST(o.credit_amt AS INTEGER) + "
                       "CAST(o.mileage_amt AS INTEGER), o.start_x, o.start_y, o.dest_x, o.dest_y, s.map_x, s.map_y, "
                       "s.road_factor, b.road_factor FROM orders o JOIN branches b ON b.br_code = o.ord_br_code "
                       "LEFT JOIN stores s ON s.st_code = o.agency_st_code WHERE o.seeded = 1 AND o.order_no LIKE '9%' "
                       "AND o.ord_hd_code = ?1 AND (o.kind NOT IN ('1', '4') OR o.perf_hd_code = ?1) ORDER BY o.order_no"),
        {demo_org::kHd1});
    QSet<QString> kinds, roadFactors;
    for (const QStringList& o : orders) {
        SCOPED_TRACE(o[0].toStdString() + " kind " + o[1].toStdString());
        db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {o[5]});
        // Quick service is quoted what the window shows, measured with its branch's road factor;
        // its save stores the distance measured without a store's factor.
        const bool quick = o[1] == QLatin1String("3");
        const QString distance = shown.toString(
            quick ? GetRoadDistanceKm(o[17], o[18], o[15], o[16], o[22]) : o[6].toDouble(), 'f', 1);
        const qint64 goods = o[9].toLongLong(), service = o[10].toLongLong(), agencyFee = o[11].toLongLong();
        if (o[1] == QLatin1String("2")) {
            EXPECT_DOUBLE_EQ(o[6].toDouble(), GetRoadDistanceKm(o[19], o[20], o[17], o[18], o[21])) << "distance";
            const QList<QStringList> fee = rows(QStringLiteral("SP_CSC_0220_V_20131205"), {o[2], distance, o[7], o[8]});
            ASSERT_FALSE(fee.isEmpty());
            EXPECT_EQ(agencyFee, fee.last().value(0).toLongLong() + o[12].toLongLong()) << "delivery fee";
            EXPECT_EQ(o[13], fee.last().value(1)) << "red fee flag";
            EXPECT_EQ(service, 0) << "service fee";
        } else if (quick) {
            EXPECT_DOUBLE_EQ(o[6].toDouble(), GetRoadDistanceKm(o[17], o[18], o[15], o[16], QString())) << "distance";
            roadFactors.insert(o[22]);
            const QList<QStringList> fee = rows(QStringLiteral("SP_CSC_0221_GET_BR_CHARGE_INFO"), {o[4], distance, QString()});
            ASSERT_FALSE(fee.isEmpty());
            EXPECT_EQ(service, fee.last().value(0).toLongLong()) << "quick fee";
            EXPECT_EQ(agencyFee, 0) << "delivery fee";
        } else {
            const QList<QStringList> charge = rows(QStringLiteral("SP_CSC_0357_V_20140127"),
                                                   {QStringLiteral("%1,%2,").arg(goods).arg(o[3])});
            ASSERT_FALSE(charge.isEmpty());
            EXPECT_EQ(service, charge.last().value(0).toLongLong()) << "service charge";
        }
        EXPECT_EQ(o[14].toLongLong(), goods + service) << "paid";
        kinds.insert(o[1]);
    }
    EXPECT_EQ(kinds.size(), 4) << "every service kind";
    EXPECT_GT(roadFactors.size(), 1) << "quick service of branches with road factors of their own";
}

TEST_F(SeedData, StatisticsRowsOfEachBranchAndStoreComeInDateOrder) {
    logInAs(QStringLiteral("dist40"));
    const QDate today = QDate::fromString(
        db.scalar(QStringLiteral("SELECT substr(MAX(accept_at), 1, 10) FROM orders WHERE order_no LIKE 'H%'")),
        QStringLiteral("yyyy-MM-dd"));
    ASSERT_TRUE(today.isValid());
    const QString from = today.addDays(-30).toString(QStringLiteral("yyyy-MM-dd"));
    const QString to = today.toString(QStringLiteral("yyyy-MM-dd"));
    const struct {
        const char* proc;
        QStringList values;
        int group;
        int day;
    } cases[] = {
        {"SP_CSC_0805_GET_BR_DAY", {demo_org::kHd1, QString(), QString(), from, to}, 1, 3},
        {"SP_CSC_0806_GET_ST_DAY", {demo_org::kBrGangnam, QString(), QStringLiteral("dist40"), QString(), from, to}, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proc);
        const QList<QStringList> got = rows(QString::fromLatin1(c.proc), c.values);
        ASSERT_GT(got.size(), 31) << "more than one group";
        QStringList groupsSeen;
        for (int i = 0; i < got.size(); ++i) {
            const QString group = got.at(i).value(c.group);
            if (i > 0 && group == got.at(i - 1).value(c.group)) {
                EXPECT_LT(got.at(i - 1).value(c.day), got.at(i).value(c.day)) << group.toStdString() << " row " << i;
                continue;
            }
            EXPECT_FALSE(groupsSeen.contains(group)) << "the rows of " << group.toStdString() << " lie together";
            groupsSeen.append(group);
        }
        EXPECT_GT(groupsSeen.size(), 1);
    }
}

TEST_F(SeedData, EveryMenuOfTheRightsListHasItsName) {
    logInAs(QStringLiteral("dist42"));
    const QList<QStringList> menus = rows(QStringLiteral("SP_SYS_0201_V_20131028"), {});
    ASSERT_EQ(menus.size(), 96);
    const QRegularExpression digits(QStringLiteral("\\d{4}"));
    QStringList names;
    for (const QStringList& m : menus) {
        const QString code = m.value(0) + m.value(1) + m.value(2);
        SCOPED_TRACE(code.toStdString());
        const QString name = m.value(5);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(name.contains(digits)) << name.toStdString();
        EXPECT_FALSE(m.value(4).contains(digits)) << "the sub-menu " << m.value(4).toStdString();
        EXPECT_EQ(m.value(6), name + QStringLiteral(" 권한"));
        EXPECT_FALSE(names.contains(name)) << name.toStdString() << " twice";
        names.append(name);
    }
    EXPECT_TRUE(names.contains(QStringLiteral("주문접수")));
    EXPECT_TRUE(names.contains(QStringLiteral("가맹점 설정복사")));
}

// A barcode names one goods: the master list pairs each name with one barcode, every store's
// goods carry the master's barcode of their name, and the editor's barcode search finds one name.
TEST_F(SeedData, EveryGoodsNameHasOneBarcodeThatEveryStoreCarries) {
    const auto clashes = [&](const char* sql) {
        QStringList found;
        for (const QStringList& r : db.query(QString::fromLatin1(sql)))
            found.append(r.join(QLatin1Char(' ')));
        return found.join(QStringLiteral("; ")).toStdString();
    };
    EXPECT_EQ(clashes("SELECT barcode, group_concat(DISTINCT name) FROM goods_master GROUP BY barcode "
                      "HAVING COUNT(DISTINCT name) > 1 LIMIT 5"),
              "")
        << "names sharing a barcode in the master list";
    EXPECT_EQ(clashes("SELECT name, group_concat(DISTINCT barcode) FROM goods_master GROUP BY name "
                      "HAVING COUNT(DISTINCT barcode) > 1 LIMIT 5"),
              "")
        << "a name with several barcodes in the master list";
    EXPECT_EQ(clashes("SELECT g.st_code, g.goods_code, g.name, g.barcode FROM goods g WHERE g.barcode = '' OR "
                      "NOT EXISTS (SELECT 1 FROM goods_master m WHERE m.name = g.name AND m.barcode = g.barcode AND "
                      "m.goods_no = g.goods_no) LIMIT 5"),
              "")
        << "store goods whose barcode is not the master's of their name";
    ASSERT_GT(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT kind_code) FROM goods")).toInt(), 5);

    logInAs(QStringLiteral("dist42"));
    for (const QStringList& g :
         db.query(QStringLiteral("SELECT name, barcode FROM goods WHERE st_code = ? AND goods_code IN (?, ?)"),
                  {demo_org::kStore1, demo_org::goodsCode(1), demo_org::goodsCode(150)})) {
        SCOPED_TRACE(g.value(0).toStdString());
        const QList<QStringList> found = rows(QStringLiteral("SP_CSC_0334_GET_GOODS_CODE"), {g.value(1)});
        QSet<QString> names;
        for (const QStringList& f : found)
            if (f.value(1) == g.value(1))
                names.insert(f.value(6));
        EXPECT_EQ(names, QSet<QString>{g.value(0)});
    }
    // The image server keeps the first goods' pictures under their barcode.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT barcode FROM goods WHERE st_code = ? AND goods_code = ?"),
                        {demo_org::kStore1, demo_org::goodsCode(1)}),
              demo_org::goodsBarcode(db.scalar(QStringLiteral("SELECT kind_code FROM stores WHERE st_code = ?"),
                                               {demo_org::kStore1}),
                                     1));
}

// The editor shows the hours in two hour boxes and stores what they show: a seed it cannot
// show would change on the next save of any other field.
TEST_F(SeedData, RiderHoursComeBackUnchangedFromTheEditorsHourBoxes) {
    const auto hourItem = [](int hour) { return QStringLiteral("%1시").arg(hour, 2, 10, QLatin1Char('0')); };
    const DbRows hours =
        db.query(QStringLiteral("SELECT DISTINCT work_hours FROM riders WHERE work_hours <> '' ORDER BY 1"));
    ASSERT_GT(hours.size(), 2);
    for (const QStringList& h : hours) {
        const QString stored = h.value(0);
        EXPECT_EQ(riderWorkHours(hourItem(riderWorkFromIndex(stored)), hourItem(riderWorkToIndex(stored))), stored);
    }
}

} // namespace
