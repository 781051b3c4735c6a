// The SMS request procedure checks every value itself, whatever the dialog checked before:
// a mobile receiver, a sender in digits, a message, a real reservation time and an
// organisation within the user's own; the gateway's refused numbers fail with their code. Each
// SMS stored charges the store or branch that pays for it, as the settlement's cash grids read.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/server_clock.h"
#include "tests/demo/demo_wire.h"
#include "tests/support/demo_server_process.h"

#include <gtest/gtest.h>

namespace {

const QString kSms = QStringLiteral("SP_SYS_0206_PUT_SMS_INFO");

QStringList smsValues(const QString& reservation, const QString& receiver, const QString& sender,
                      const QString& message, const QString& org) {
    return {"1", "2", reservation, receiver, sender, message, "12", "0", org};
}

TEST(SmsMessageHandlers, TheServerChecksEverySmsValueAndStoresOneRowPerGoodRequest) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    Db db;
    db.open(server.dbPath());
    PlainLink link;
    ASSERT_TRUE(link.connectTo(server.port()));
    ASSERT_EQ(logIn(link, QStringLiteral("store20")).code, QStringLiteral("1"));
    const QString good = QStringLiteral("01012345678");
    const QString sender = QStringLiteral("0255501000");
    const QString text = QStringLiteral("주문 감사합니다");

    struct Case {
        QStringList values;
        const char* code;
    };
    const Case cases[] = {
        {smsValues("", good, sender, text, ""), "1"}, // own store pays
        {smsValues("203001020705", good, sender, text, demo_org::kStore1), "1"},
        {smsValues("", "0255501000", sender, text, ""), "-1"}, // a land line
        {smsValues("", good, "1588-1234", text, ""), "-1"},
        {smsValues("", good, sender, "  ", ""), "-1"},
        {smsValues("202302301000", good, sender, text, ""), "-1"},       // no 30 February
        {smsValues("", good, sender, text, demo_org::kBrGangnam), "-1"}, // the branch is not the store's
        {smsValues("", "01099990001", sender, text, ""), "-3"},          // the gateway refuses it
    };
    for (const Case& c : cases) {
        const PageInfo page = call(link, kSms, c.values);
        EXPECT_EQ(page.code, QString::fromLatin1(c.code)) << c.values.join(QLatin1Char('|')).toStdString();
        if (page.code != QLatin1String("1"))
            EXPECT_FALSE(page.message.isEmpty());
    }
    const DbRows rows = db.query(
        QStringLiteral("SELECT receiver, reserve_at, org_code, user_id FROM sms_requests ORDER BY req_no"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (QStringList{good, QString(), demo_org::kStore1, QStringLiteral("store20")}));
    EXPECT_EQ(rows.at(1).at(1), QStringLiteral("203001020705"));
}

// An SMS the customer window sends (no organisation, no store flag: the dialog sends them as
// its reset left them) is charged to the sender's own store or branch, 13 won a message, in the
// cash ledger under SMS차감 (a store) or SMS캐쉬차감 (a branch); the day's row of the settlement
// window's cash grid shows it in its SMS column and in its closing balance. A refused receiver
// is charged nothing.
TEST(SmsMessageHandlers, AnSmsSentChargesTheCashOfWhoPaysForIt) {
    DemoServerProcess server;
    ASSERT_TRUE(server.started()) << server.errors().toStdString();
    Db db;
    db.open(server.dbPath());
    const QString now = koreaNow(db).toString(kServerStampFormat);
    db.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"), {now});
    const QDate day = businessDayOf(QDateTime::fromString(now, kServerStampFormat));
    const QString today = day.toString(QStringLiteral("yyyyMMdd"));
    const struct {
        const char* user;
        const char* receiver;
        const char* unit;
        const char* item;
        QString code;
        QString proc;
        QStringList grid;   // the cash grid's selection before the dates
        int smsColumn;      // the reply column of the grid's SMS column
        int balanceColumn;
        qint64 charged;
    } cases[] = {
        {"store20", "01012345678", "ST", "SMS차감", demo_org::kStore1, QStringLiteral("SP_CSC_0704_GET_ST_CASH_DAILY"),
         {demo_org::kHd1, demo_org::kBrGangnam, demo_org::kStore1}, 16, 9, 13},
        {"branch30", "01012345679", "BR", "SMS캐쉬차감", demo_org::kBrGangnam,
         QStringLiteral("SP_CSC_0701_GET_BR_CASH_DAILY"), {demo_org::kHd1, demo_org::kBrGangnam}, 15, 5, 13},
        {"branch30", "01099990002", "BR", "SMS캐쉬차감", demo_org::kBrGangnam,
         QStringLiteral("SP_CSC_0701_GET_BR_CASH_DAILY"), {demo_org::kHd1, demo_org::kBrGangnam}, 15, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " to " + c.receiver);
        PlainLink link;
        ASSERT_TRUE(link.connectTo(server.port()));
        ASSERT_EQ(logIn(link, QString::fromLatin1(c.user)).code, QStringLiteral("1"));
        const auto dayRow = [&] {
            const PageInfo page = call(link, c.proc, c.grid + QStringList{today, today});
            EXPECT_EQ(page.code, QStringLiteral("1")) << page.message.toStdString();
            return page.rows.value(0);
        };
        const QStringList before = dayRow();   // none when the day has no line yet
        const QString cashSql = QLatin1String(c.unit) == QLatin1String("ST")
                                    ? QStringLiteral("SELECT cash FROM stores WHERE st_code = ?")
                                    : QStringLiteral("SELECT cash FROM branches WHERE br_code = ?");
        const qint64 cashBefore = db.scalar(cashSql, {c.code}).toLongLong();
        const QString lastSeq = db.scalar(QStringLiteral("SELECT MAX(seq) FROM cash_ledger"));
        const PageInfo sent = call(link, kSms, {"1", "2", "", c.receiver, "0255501000", "배달 출발했습니다", "12", "", ""});
        EXPECT_EQ(sent.code, QLatin1String(c.charged ? "1" : "-3")) << sent.message.toStdString();

        const DbRows lines = db.query(QStringLiteral("SELECT unit_kind, hd_code, br_code, st_code, at, item, category, "
                                                     "amount, memo, order_no, handler, seeded FROM cash_ledger WHERE "
                                                     "seq > ?"),
                                      {lastSeq});
        if (c.charged == 0) {
            EXPECT_TRUE(lines.isEmpty());
        } else {
            const bool store = QLatin1String(c.unit) == QLatin1String("ST");
            EXPECT_EQ(lines, (DbRows{{QString::fromLatin1(c.unit), demo_org::kHd1, demo_org::kBrGangnam,
                                      store ? c.code : QString(), now, QString::fromUtf8(c.item),
                                      QStringLiteral("sms"), QString::number(-c.charged), QString(), QString(),
                                      QString::fromLatin1(c.user), QStringLiteral("0")}}));
        }
        const QStringList after = dayRow();
        EXPECT_EQ(after.value(c.smsColumn).toLongLong(), before.value(c.smsColumn).toLongLong() - c.charged);
        if (c.charged != 0)
            EXPECT_EQ(after.value(c.balanceColumn).toLongLong(), cashBefore - c.charged);
        EXPECT_EQ(db.scalar(cashSql, {c.code}).toLongLong(), cashBefore - c.charged);
    }
}

} // namespace
