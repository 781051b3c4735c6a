// Who may change what on the demo server: each case is one user's call with some
// organisation's codes, let through or refused; a refused call leaves what it aimed at as it was.
#include "tests/support/schema_order_call.h"
#include "core/link/frame.h"
#include "demo/server/handler_registry.h"
#include "demo/server/server_clock.h"
#include "orders/reception/order_wire.h"
#include "tests/demo/demo_server_test.h"
#include "tests/orders/loaded_row.h"
#include "tests/orders/order_send_sample.h"

#include <QMap>
#include <functional>

namespace {

// A call as the client frames it, the values in the schema's order.
ProcCall callOf(const QString& proc, const QStringList& values) { return callInSchemaOrder(proc, values); }

const QStringList kGangnam{"10001", "벨모르총판", "20001", "강남지사"};
const QStringList kSeocho{"10001", "벨모르총판", "20002", "서초지사"};
const QStringList kBundang{"10002", "한빛총판", "20004", "분당지사"};

// A new order-agency order of ordering (distributor, its name, branch, its name) whose goods
// come from store of performing, with what tweak changes in it.
OrderSendRecord orderAgencyRecord(const QStringList& ordering, const QStringList& performing, const QString& store,
                                  const std::function<void(OrderSendRecord&)>& tweak = {}) {
    OrderSendRecord r = sampleOrder(QStringLiteral("1"));
    r.hdCode = ordering.at(0);
    r.hdName = ordering.at(1);
    r.brCode = ordering.at(2);
    r.brName = ordering.at(3);
    r.group = {performing.at(0),        performing.at(1), performing.at(2), performing.at(3), store,
               QStringLiteral("가맹점")};
    if (tweak)
        tweak(r);
    return r;
}

ProcCall orderAgency(const QStringList& ordering, const QStringList& performing, const QString& store,
                     const std::function<void(OrderSendRecord&)>& tweak = {}) {
    return newOrderCall(orderAgencyRecord(ordering, performing, store, tweak));
}

// The user editor's change of id: the fourteen values, the memo before the leaving date.
ProcCall userChange(const QString& operatorId, const QString& id, const QString& level, const QString& br,
                    const QString& status, const QString& password = {}) {
    return callOf(QStringLiteral("SP_CSC_0502_MOD_USR_INFO"),
                  {id, password, QStringLiteral("이름"), QStringLiteral("10001"), br, QString(), level,
                   QString(), QString(), operatorId, status, QStringLiteral("01012345678"),
                   QStringLiteral("메모"), QString()});
}

// The store settings dialog over one store: every setting at once, or the one of kind.
ProcCall storeSettings(const QString& store) {
    return callOf(QStringLiteral("SP_CSC_0359_V_20131210"),
                  {"50000", "10", "35", "1000", "2.5", "N", "2", "25", "40", "Y", store + QLatin1Char(','), "N"});
}
ProcCall oneStoreSetting(const QString& kind, const QString& first, const QString& second, const QString& store) {
    return callOf(QStringLiteral("SP_CSC_0362_MOD_ST_ONE_PARAM"), {kind, first, second, store + QLatin1Char(',')});
}

ProcCall branchNumber(const QString& br, const QString& number) {
    return callOf(QStringLiteral("SP_CSC_0307_PUT_BR_TEL_INFO"),
                  {br, number, QStringLiteral("01"), QStringLiteral("x"), QString(), QStringLiteral("대표")});
}

class ChangeRulesTest : public DemoServerTest {
protected:
    // An order of the ordering branch carried out by the other branch, of a service kind whose
    // cash moves from the ordering branch to the executing one.
    QStringList crossOrder() {
        return dbRows(
                   QStringLiteral("SELECT order_no, kind, status FROM orders WHERE ord_br_code = '20001' AND "
                                  "perf_br_code = '20002' AND kind IN ('1', '4') ORDER BY order_no LIMIT 1"))
            .value(0);
    }
    // A goods line at the price and quantity given of a fresh order of branch30, which the
    // case's desk has loaded for editing and saves with one goods line (only that desk's save
    // brings the order's goods).
    ProcCall goodsLine(const QString& price, const QString& quantity) {
        auto link = as(QStringLiteral("branch30"));
        // Without goods of its own, so that it stands once saved.
        const QString orderNo =
            send(*link, orderAgency(kGangnam, kGangnam, QStringLiteral("3000002"),
                                    [](OrderSendRecord& r) { r.hasStoreGoods = false; }))
                .rows.value(0)
                .value(0);
        EXPECT_FALSE(orderNo.isEmpty());
        // The desk's next call ends its save: the order stands.
        send(*link, callOf(QStringLiteral("SP_SYS_0205_GET_CODE_LIST"), {QStringLiteral("BK"), QString(), QString()}));
        const PageInfo loaded = send(*caseDesk, orderLoadCall(kOrderLoadProc, orderNo, "1", "branch30", kLoadForEdit));
        EXPECT_EQ(loaded.code, QStringLiteral("1"));
        QStringList s1 = loaded.rows.value(0);
        s1.resize(201);
        s1[loaded::kOrderNo] = orderNo;
        const OrderSendRecord withGoods =
            orderAgencyRecord(kGangnam, kGangnam, QStringLiteral("3000002"), [](OrderSendRecord& r) {
                r.firstGoodsName = QStringLiteral("상품");
                r.furtherGoods = 0;
            });
        EXPECT_EQ(send(*caseDesk, updateOrderCall(withGoods, s1, false)).code, QStringLiteral("1"));
        return callOf(QStringLiteral("SP_CSC_0205_PUT_ORDER_GOODS"),
                      {orderNo, QStringLiteral("3000002"), QStringLiteral("G00001"), QString(),
                       QStringLiteral("0"), price, quantity, QStringLiteral("상품"), QStringLiteral("0"),
                       QStringLiteral("0.00"), QString(), QString()});
    }
    PlainLink* caseDesk = nullptr;   // the desk of the case under way
    ProcCall sendCash(const QString& user, const QString& kind) {
        const QStringList order = crossOrder();
        return callOf(
            QStringLiteral("SP_SYS_0302_SEND_CASH"),
            {order.value(0), QString(), order.value(1), order.value(2), kind, QStringLiteral("1000"), user});
    }
};

TEST_F(ChangeRulesTest, EachRuleRefusesWhatTheCallerMayNotChangeAndLetsItsOwnThrough) {
    // A call centre of its own for 분당, so that a counsellor of the first one does not reach it.
    dbRun(QStringLiteral("UPDATE branches SET cc_code = '40002' WHERE br_code = '20004'"));
    // A store user given the branch editor's right all the same.
    dbRun(QStringLiteral("UPDATE users SET rights = rights || '/0301021' WHERE user_id = 'store20'"));
    // A branch administrator without the store editor's right to fees and settlement days.
    dbRun(QStringLiteral("UPDATE users SET rights = replace(rights, '0303031', '0303030') WHERE user_id = 'branch31'"));
    ASSERT_FALSE(crossOrder().isEmpty());
    const QString orders = QStringLiteral("SELECT COUNT(*) || '/' || IFNULL(MAX(order_no), '') FROM orders");
    const auto userRow = [](const char* id) {
        return QStringLiteral("SELECT level || use_yn || pw_hash || memo FROM users WHERE user_id = '%1'")
            .arg(QLatin1String(id));
    };
    const QString goodsLines = QStringLiteral("SELECT COUNT(*) FROM order_goods");
    const QString gangnamCash = QStringLiteral("SELECT cash FROM branches WHERE br_code = '20001'");
    const QString storeSettingsRow = QStringLiteral(
        "SELECT fee_order_month || '/' || order_settle || '/' || dlv_settle || '/' || fee_dlv_won || '/' || "
        "fee_dlv_pct || '/' || surcharge_yn || '/' || pay_method || '/' || cook_min || '/' || cancel_min || '/' || "
        "auto_dlv || '/' || open_yn FROM stores WHERE st_code = '3000002'");
    const auto numbersOf = [](const char* br) {
        return QStringLiteral("SELECT COUNT(*) FROM branch_tels WHERE br_code = '%1'").arg(QLatin1String(br));
    };
    const auto status = [](const char* s) {
        return [s](OrderSendRecord& r) { r.status = QString::fromLatin1(s); };
    };
    const auto goods = [](const char* won) {
        return [won](OrderSendRecord& r) { r.goodsAmount = QString::fromLatin1(won); };
    };

    const struct {
        const char* name;
        const char* user;
        std::function<ProcCall()> request;
        bool allowed;
        QString watched; // what a refusal leaves as it was
    } cases[] = {
        // Orders into another organisation's store, and the sharing that lets one through.
        {"store into the other distributor", "store20",
         [] { return orderAgency(kGangnam, kBundang, "3000018"); }, false, orders},
        {"branch into the other distributor", "branch30",
         [] { return orderAgency(kGangnam, kBundang, "3000018"); }, false, orders},
        {"counsellor outside its call centre", "counsel10",
         [] { return orderAgency(kGangnam, kBundang, "3000018"); }, false, orders},
        {"store named under a wrong distributor", "branch30",
         [] {
             return orderAgency(kGangnam, {"10002", "한빛총판", "20002", "서초지사"}, "3000007");
         },
         false, orders},
        {"branch into a branch it shares orders with",
         "branch30",
         [] { return orderAgency(kGangnam, kSeocho, "3000007"); },
         true,
         {}},
        {"store into a store mapped to its own",
         "store20b",
         [] { return orderAgency(kSeocho, kBundang, "3000018"); },
         true,
         {}},
        {"store into another store of its branch",
         "store20",
         [] { return orderAgency(kGangnam, kGangnam, "3000002"); },
         true,
         {}},
        {"counsellor into its call centre",
         "counsel10",
         [] { return orderAgency(kGangnam, kSeocho, "3000007"); },
         true,
         {}},
        // A new order's status and amounts.
        {"status delivered", "branch30",
         [=] { return orderAgency(kGangnam, kGangnam, "3000002", status("3")); }, false, orders},
        {"status reserved",
         "branch30",
         [=] { return orderAgency(kGangnam, kGangnam, "3000002", status("14")); },
         true,
         {}},
        {"negative goods", "branch30",
         [=] { return orderAgency(kGangnam, kGangnam, "3000002", goods("-99999999")); }, false, orders},
        {"goods past the field", "branch30",
         [=] { return orderAgency(kGangnam, kGangnam, "3000002", goods("1000000000")); }, false, orders},
        {"goods in words", "branch30",
         [=] { return orderAgency(kGangnam, kGangnam, "3000002", goods("abc")); }, false, orders},
        {"goods at the field's limit",
         "branch30",
         [=] { return orderAgency(kGangnam, kGangnam, "3000002", goods("999,999,999")); },
         true,
         {}},
        {"fee past any sum", "branch30",
         [] {
             return orderAgency(kGangnam, kGangnam, "3000002", [](OrderSendRecord& r) {
                 r.deliveryTotal = QStringLiteral("9223372036854775807");
             });
         },
         false, orders},
        {"goods line at a negative price", "branch30", [this] { return goodsLine("-99999999", "1"); }, false,
         goodsLines},
        {"goods line of a float quantity", "branch30", [this] { return goodsLine("6000", "1e309"); }, false,
         goodsLines},
        {"goods line at its price", "branch30", [this] { return goodsLine("6000", "2"); }, true, {}},
        // Users: below one's own level, oneself, or the record of a colleague who is no master.
        {"administrator demotes its master", "branch31",
         [] { return userChange("branch31", "branch32", "30", "20001", "E"); }, false, userRow("branch32")},
        {"administrator sets its master's password", "branch31",
         [] { return userChange("branch31", "branch32", "32", "20001", "Y", "taken1"); }, false,
         userRow("branch32")},
        {"distributor user demotes its master", "dist40",
         [] { return userChange("dist40", "dist42", "40", "20001", "E"); }, false, userRow("dist42")},
        {"distributor user sets a colleague's password", "dist40",
         [] { return userChange("dist40", "dist40b", "40", "", "Y", "taken1"); }, false, userRow("dist40b")},
        {"distributor user demotes a colleague", "dist40",
         [] { return userChange("dist40", "dist40b", "30", "20001", "E"); }, false, userRow("dist40b")},
        {"distributor user changes a colleague's record", "dist40",
         [] { return userChange("dist40", "dist40b", "40", "", "S"); }, true, {}},
        {"master changes its administrator",
         "branch32",
         [] { return userChange("branch32", "branch31", "31", "20001", "Y"); },
         true,
         {}},
        {"distributor master changes a branch master",
         "dist42",
         [] { return userChange("dist42", "branch32", "32", "20001", "Y"); },
         true,
         {}},
        {"administrator changes itself",
         "branch31",
         [] { return userChange("branch31", "branch31", "31", "20001", "Y"); },
         true,
         {}},
        // Cash leaves only the caller's own account.
        {"executing branch pays from the ordering one", "seocho30",
         [this] { return sendCash("seocho30", "7"); }, false, gangnamCash},
        {"ordering branch pays the executing one",
         "branch30",
         [this] { return sendCash("branch30", "7"); },
         true,
         {}},
        // A branch's numbers: its administration's right, and the branch in scope.
        {"store user with the editor's right", "store20", [] { return branchNumber("20001", "0215770001"); },
         false, numbersOf("20001")},
        {"store user without it", "store21", [] { return branchNumber("20001", "0215770002"); }, false,
         numbersOf("20001")},
        {"branch user, another branch", "branch30", [] { return branchNumber("20002", "0215770003"); }, false,
         numbersOf("20002")},
        {"branch user, its own branch",
         "branch30",
         [] { return branchNumber("20001", "0215770004"); },
         true,
         {}},
        // Stores' fees and settlement days over many stores: the store editor's rights to them.
        {"counsellor sets a store's fees", "counsel10", [] { return storeSettings("3000002"); }, false,
         storeSettingsRow},
        {"counsellor sets a store's settlement day", "counsel10",
         [] { return oneStoreSetting("2", "20", {}, "3000002"); }, false, storeSettingsRow},
        {"counsellor sets a store's payment method", "counsel10",
         [] { return oneStoreSetting("5", "2", {}, "3000002"); }, false, storeSettingsRow},
        {"branch user without the fee right sets the fees", "branch31",
         [] { return storeSettings("3000002"); }, false, storeSettingsRow},
        {"branch user without the fee right sets the cook time",
         "branch31",
         [] { return oneStoreSetting("6", "20", {}, "3000002"); },
         true,
         {}},
        {"branch user sets its store's fees", "branch30", [] { return storeSettings("3000002"); }, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto link = as(QString::fromLatin1(c.user));
        caseDesk = link.get();
        const QString before = c.watched.isEmpty() ? QString() : dbValue(c.watched);
        const PageInfo reply = send(*link, c.request());
        EXPECT_EQ(reply.code == QLatin1String("1"), c.allowed) << reply.message.toStdString();
        if (c.allowed)
            continue;
        EXPECT_FALSE(reply.message.isEmpty());
        EXPECT_TRUE(reply.rows.isEmpty());
        EXPECT_EQ(dbValue(c.watched), before);
    }
}

// The branch editor shows a branch its own five ratios read-only: a save from the branch keeps
// the stored ones, one from its distributor sets them.
TEST_F(ChangeRulesTest, OnlyUsersAboveTheBranchSetItsOwnSettlementRatios) {
    const QString stored = dbValue(QStringLiteral("SELECT ratios FROM branches WHERE br_code = '20001'"));
    const QStringList ninetyNine{"99", "99", "99", "99", "99"};
    QStringList written = stored.split(QLatin1Char(','));
    ASSERT_EQ(written.size(), 15);
    for (int i = 10; i < 15; ++i)
        written[i] = QStringLiteral("99");
    const struct {
        const char* user;
        QString ratios;
    } cases[] = {{"branch30", stored}, {"branch32", stored}, {"dist40", written.join(QLatin1Char(','))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        dbRun(QStringLiteral("UPDATE branches SET ratios = '%1' WHERE br_code = '20001'").arg(stored));
        QStringList values(40);
        values[0] = QStringLiteral("20001");
        values[1] = QStringLiteral("강남지사");
        values[9] = QStringLiteral("Y");
        for (int i = 0; i < 5; ++i)
            values[14 + i] = ninetyNine.at(i);
        auto link = as(QString::fromLatin1(c.user));
        const PageInfo reply = send(*link, callOf(QStringLiteral("SP_CSC_0306_V_20140306"), values));
        ASSERT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        EXPECT_EQ(dbValue(QStringLiteral("SELECT ratios FROM branches WHERE br_code = '20001'")), c.ratios);
    }
}

// The rider list sums the day's runs of the caller's riders only, and no stored amount makes
// the sum fail, for the caller or for the owner of the riders.
TEST_F(ChangeRulesTest, TheRiderListsSumsNeverFailOnAnotherOrganisationsAmounts) {
    const QString rider =
        dbValue(QStringLiteral("SELECT rider_code FROM riders WHERE br_code = '20004' LIMIT 1"));
    QString now;
    {
        Db db;
        db.open(server.dbPath());
        now = koreaNow(db).toString(kServerStampFormat);
    }
    ASSERT_FALSE(rider.isEmpty());
    dbRun(QStringLiteral(
              "UPDATE orders SET status = '3', rider_code = '%1', agency_fee = '9223372036854775807', "
              "accept_at = '%2' WHERE order_no IN (SELECT order_no FROM orders ORDER BY order_no LIMIT 2)")
              .arg(rider, now));
    for (const char* user : {"branch30", "hanbit42"}) {
        SCOPED_TRACE(user);
        auto link = as(QString::fromLatin1(user));
        const PageInfo reply =
            call(*link, QStringLiteral("SP_CSC_0407_GET_WK_LIST"), QStringList(11, QString()));
        EXPECT_EQ(reply.code, QStringLiteral("1")) << reply.message.toStdString();
        EXPECT_FALSE(reply.rows.isEmpty());
    }
}

// Every row of the database that names one of codes, table by table.
QMap<QString, QStringList> rowsNaming(Db& db, const QStringList& codes) {
    QMap<QString, QStringList> out;
    for (const QStringList& t :
         db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        QStringList& rows = out[t.value(0)];
        for (const QStringList& row : db.query(QStringLiteral("SELECT * FROM \"%1\"").arg(t.value(0)))) {
            for (const QString& cell : row) {
                if (codes.contains(cell)) {
                    rows.append(row.join(QLatin1Char('|')));
                    break;
                }
            }
        }
        rows.sort();
    }
    return out;
}

// Users of the first distributor call every procedure with the second one's codes in every
// value: none of its rows changes.
TEST_F(ChangeRulesTest, NoProcedureWithAnotherOrganisationsCodesChangesItsRows) {
    const QString order =
        dbValue(QStringLiteral("SELECT MIN(order_no) FROM orders WHERE ord_br_code = '20004'"));
    const QString rider =
        dbValue(QStringLiteral("SELECT MIN(rider_code) FROM riders WHERE br_code = '20004'"));
    ASSERT_FALSE(order.isEmpty());
    const QStringList codes{"10002", "20004", "3000018", "3000020", "hanbit30", order, rider};
    QMap<QString, QStringList> before;
    {
        Db db;
        db.open(server.dbPath());
        before = rowsNaming(db, codes);
    }
    HandlerRegistry registry;
    registerAllHandlers(registry);
    int calls = 0;
    for (const char* user : {"store20", "branch30", "dist40"}) {
        auto link = as(QString::fromLatin1(user));
        for (const QString& proc : registry.names()) {
            if (!registry.find(proc)->access.needsLogin())
                continue;
            for (const QString& code : codes) {
                call(*link, proc, QStringList(24, code));
                ++calls;
            }
        }
    }
    EXPECT_GT(calls, 1000);
    Db db;
    db.open(server.dbPath());
    const QMap<QString, QStringList> after = rowsNaming(db, codes);
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

} // namespace
