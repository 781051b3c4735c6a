// The SMS request procedure checks every value itself, whatever the dialog checked before:
// a mobile receiver, a sender in digits, a message, a real reservation time and an
// organisation within the user's own; the gateway's refused numbers fail with their code.
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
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

} // namespace
