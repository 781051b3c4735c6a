// The lookup windows' rows: the stored addresses they hand back and the past orders' colours.
#include "core/link/envelope.h"
#include "orders/reception/lookup_rows.h"
#include "tests/support/field_sep.h"

#include <gtest/gtest.h>

namespace {

// Reply rows as they arrive, read by their procedures' schemas.
const ProcSchema& pastOrders() { return procSchema(u"SP_CSC_0607_V_20130829"); }
// The width comes from the procedure's schema, so a row built here has one field for each reply
// column, and fields a test leaves unset stay empty.
const qsizetype kPastOrderReplyColumns = pastOrders().columns.size();
// The leading :: names the function under test, not this wrapper of the same name; the wrapper
// only pairs the row with its schema.
QStringList pastOrderRecord(const Row& reply) { return ::pastOrderRecord(WireRow(pastOrders(), reply)); }
QStringList customerListRecord(const Row& reply) {
    return ::customerListRecord(WireRow(procSchema(u"SP_CSC_0610_V_20140327"), reply));
}

// Blanks, brackets and commas are put in without looking at the parts. front() ends each of parts
// 1 to 3 with a separator, giving three; real() puts separators between parts 4 to 8, giving four.
TEST(StoredAddressTest, EmptyPartsKeepEverySeparator) {
    const StoredAddress empty;
    EXPECT_EQ(empty.areaName(), QStringLiteral(" "));
    EXPECT_EQ(empty.detailName(), QStringLiteral("  (,)"));
    EXPECT_EQ(empty.front(), S + S + S);
    EXPECT_EQ(empty.real(), S + S + S + S);

    // The members are the eight parts, x, y and the detail. areaName() joins parts 2 and 3;
    // detailName() is part 4, part 5, part 8 and then parts 6 and 7 in brackets. Part 4 is empty
    // here, hence the leading blank. The detail 3층 appears in none of the four texts.
    const StoredAddress full{{"서울특별시", "강남구", "역삼동", "", "123-4", "테헤란로", "152", "벨모르빌딩"},
                             "127.0366", "37.5006", "3층"};
    EXPECT_EQ(full.areaName(), QStringLiteral("강남구 역삼동"));
    EXPECT_EQ(full.detailName(), QStringLiteral(" 123-4 벨모르빌딩(테헤란로,152)"));
    EXPECT_EQ(full.front(), QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(full.real(), QStringLiteral("│123-4│테헤란로│152│벨모르빌딩"));
}

TEST(PastOrderRowTest, ColumnsAddressesAndAmounts) {
    Row reply(kPastOrderReplyColumns);
    reply[0] = QStringLiteral("2014-05-29 10:11:12");
    reply[4] = QStringLiteral("완료");
    reply[28] = QStringLiteral("12000");
    reply[29] = QStringLiteral("abc");
    // Arrival parts sit in reply fields 17 to 24 and departure parts in 38 to 45. The A and D
    // values carry their part number, so a shifted or swapped field shows up in the expected text.
    for (int i = 0; i < 8; ++i) {
        reply[17 + i] = QStringLiteral("A%1").arg(i + 1);
        reply[38 + i] = QStringLiteral("D%1").arg(i + 1);
    }
    reply[25] = QStringLiteral("127.1");
    reply[26] = QStringLiteral("37.1");
    reply[35] = QStringLiteral("출발상세");
    reply[36] = QStringLiteral("도착상세");
    reply[46] = QStringLiteral("127.2");
    const QStringList record = pastOrderRecord(reply);
    // The reads by index below need the full width, so a wrong size ends the test here.
    ASSERT_EQ(record.size(), kPastOrderColumns);
    EXPECT_EQ(record[0], QStringLiteral("2014-05-29"));
    EXPECT_EQ(record[2], QStringLiteral("완료"));
    // The shown address puts the road first: part 6, part 7, then parts 3, 5 and 8 in brackets and
    // the detail last. Departure stands in column 3, arrival in column 4.
    EXPECT_EQ(record[3], QStringLiteral("D6 D7(D3 D5,D8) 출발상세"));
    EXPECT_EQ(record[4], QStringLiteral("A6 A7(A3 A5,A8) 도착상세"));
    EXPECT_EQ(record[7], QStringLiteral("12000"));
    EXPECT_EQ(record[9], QStringLiteral("0")) << "what is no number shows 0";
    EXPECT_EQ(record[kPastOrderShown + 0], reply[0]) << "the reply stays whole behind the shown columns";
    // Both readers take the record, not the reply. The shown columns have merged the parts into
    // one text, so the separate parts can only come from the reply fields kept behind them.
    const StoredAddress arrival = pastOrderArrival(record);
    EXPECT_EQ(arrival.parts, (QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}));
    EXPECT_EQ(arrival.x, QStringLiteral("127.1"));
    EXPECT_EQ(arrival.detail, QStringLiteral("도착상세"));
    const StoredAddress departure = pastOrderDeparture(record);
    // part() counts from 1 while the parts list counts from 0: part(1) is parts[0].
    EXPECT_EQ(departure.part(1), QStringLiteral("D1"));
    EXPECT_EQ(departure.x, QStringLiteral("127.2"));
    EXPECT_EQ(departure.detail, QStringLiteral("출발상세"));
}

// An amount out of any order's range shows as a non-number does, never a wrapped number.
TEST(PastOrderRowTest, AmountsOutOfRangeShowAsNonNumbers) {
    // Fractions are cut, not rounded: 12000.9 gives 12000. The upper limit lies between
    // 9999999999, which is shown, and 10000000000, which gives 0. 9223372036854775808 is one more
    // than a signed 64-bit integer holds.
    const struct {
        const char* reply;
        const char* shown;
    } cases[] = {
        {"12000.9", "12000"}, {"-1500", "-1500"},  {"1e300", "0"}, {"-1e19", "0"},
        {"9223372036854775808", "0"}, {"nan", "0"}, {"inf", "0"},  {"9999999999", "9999999999"},
        {"10000000000", "0"},
    };
    for (const auto& c : cases) {
        Row reply(kPastOrderReplyColumns);
        reply[28] = QString::fromLatin1(c.reply);
        EXPECT_EQ(pastOrderRecord(reply)[7], QString::fromLatin1(c.shown)) << c.reply;
    }
}

// The comparison is between texts. 2014-05-29 is the beginning of the business text and shorter,
// so it sorts below; 2014-05-30 already differs in its last digit and sorts above. A date cut
// short or empty gives no colour at all, which is not the same as white.
TEST(PastOrderRowTest, ColourByBusinessDateTimeText) {
    const QString business = QStringLiteral("2014-05-29 10:00:00");
    const struct {
        const char* date;
        std::optional<int> colour;
    } cases[] = {
        {"2014-05-28", 16777215},
        {"2014-05-29", 16777215},   // the business day itself sorts below its date-time text
        {"2014-05-30", 16686752},
        {"2014-05", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pastOrderColour(QString::fromUtf8(c.date), business), c.colour) << c.date;
}

TEST(CustomerListRowTest, KindTelephoneAndAddressColumns) {
    Row reply(28);
    reply[0] = QStringLiteral("101001");
    reply[1] = QStringLiteral("20001");
    reply[2] = QStringLiteral("강남지사");
    reply[3] = QStringLiteral("01030100001");
    reply[4] = QStringLiteral("김민준");
    // Fields 17 to 25 hold the eight address parts and then the detail, so P9 is the detail; x and
    // y follow in the last two fields.
    for (int i = 0; i < 9; ++i)
        reply[17 + i] = QStringLiteral("P%1").arg(i + 1);
    reply[26] = QStringLiteral("127.0");
    reply[27] = QStringLiteral("37.5");
    // Only 01 gives 일반. An empty or unknown kind falls to 업소, just as 02 does.
    const struct {
        const char* kind;
        const char* shown;
    } kinds[] = {{"01", "일반"}, {"02", "업소"}, {"", "업소"}, {"99", "업소"}};
    for (const auto& k : kinds) {
        reply[13] = QString::fromLatin1(k.kind);
        const QStringList record = customerListRecord(reply);
        ASSERT_EQ(record.size(), kCustomerListColumns);
        EXPECT_EQ(record[customer_list::Kind], QString::fromUtf8(k.shown)) << k.kind;
    }
    const QStringList record = customerListRecord(reply);
    EXPECT_EQ(record[customer_list::Telephone], QStringLiteral("010-3010-0001"));
    // Here a blank follows the comma inside the brackets; the past orders' address has none there.
    EXPECT_EQ(record[customer_list::Address], QStringLiteral("P6 P7(P3 P5, P8) P9"));
    EXPECT_EQ(record[customer_list::CustomerNo], QStringLiteral("101001"));
    const StoredAddress a = customerListAddress(record);
    EXPECT_EQ(a.part(8), QStringLiteral("P8"));
    EXPECT_EQ(a.detail, QStringLiteral("P9"));
    EXPECT_EQ(a.y, QStringLiteral("37.5"));
}

TEST(CustomerListRowTest, TheNameWinsOverTheTelephoneAndEmptyEditsSendNoKind) {
    // Takes the text between the first Value=" and the next quote, and splits it into the values
    // sent. The 7 is the length of Value=" itself.
    const auto values = [](const CustomerListQuery& q) {
        const QString text = customerListCall(q).requestText();
        const int start = int(text.indexOf(QStringLiteral("Value=\""))) + 7;
        return text.mid(start, text.indexOf(QLatin1Char('"'), start) - start).split(S);
    };
    CustomerListQuery q;
    q.hdCode = QStringLiteral("10001");
    q.userId = QStringLiteral("branch30");
    q.userType = QStringLiteral("30");
    q.callCenterCode = QStringLiteral("40001");
    QStringList v = values(q);
    ASSERT_EQ(v.size(), 20);   // 19 values, each followed by the separator
    EXPECT_EQ(v[5], QString());
    EXPECT_EQ(v[6], QString());
    // The query's individual flag was not set, and that sends 02; setting it below sends 01.
    EXPECT_EQ(v[8], QStringLiteral("02"));
    EXPECT_EQ(v[18], QStringLiteral("30,40001,"));
    q.name = QStringLiteral("김");
    q.telephone = QStringLiteral("010");
    q.individual = true;
    v = values(q);
    EXPECT_EQ(v[5], QStringLiteral("2"));
    EXPECT_EQ(v[6], QStringLiteral("김"));
    EXPECT_EQ(v[8], QStringLiteral("01"));
    // The telephone was set all along, so clearing the name is enough to turn the search from kind
    // 2 with the name to kind 1 with the number.
    q.name.clear();
    v = values(q);
    EXPECT_EQ(v[5], QStringLiteral("1"));
    EXPECT_EQ(v[6], QStringLiteral("010"));
}

} // namespace
