// The order's wire formats without a window: the new-order and update lists with their field
// counts, the address of ten fields, the memo's double escape, the reservation values, the
// goods summary and goods lines, and the readers of the replies.
#include "orders/reception/order_wire.h"
#include "tests/orders/loaded_row.h"
#include "tests/orders/order_send_sample.h"
#include "tests/support/field_sep.h"
#include "tests/support/request_text.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// The Value attribute as one XML reading returns it, split on the separator.
QStringList wireFields(const ProcCall& call) {
    // The closing separator makes the split yield one more, empty element. Taking it off here
    // checks the separator and leaves only real fields, so the counts and positions used by the
    // tests below are those of the values sent.
    QStringList fields = requestValues(call.requestText());
    EXPECT_EQ(fields.takeLast(), QString()) << "every field is followed by the separator";
    return fields;
}

// Value n (1-based) of a new order's wire fields, the two addresses counted as ten fields.
QString newValue(const QStringList& f, int n) {
    // Values 22 and 23 are the addresses and fill indexes 21 to 40, so ask only for the others
    // here. Value 21 is index 20, value 24 is 24 + 17 = 41, and value 63 is index 80, the last of
    // 81 fields. An index past the end gives an empty string, not a failure.
    return f.value(n <= 21 ? n - 1 : n + 17);
}
// Same scheme for an update, where the addresses are values 6 and 7 at indexes 5 to 24. Value 5 is
// index 4, value 8 is index 25, and value 48 is index 65, the last of 66.
QString updateValue(const QStringList& f, int n) {
    return f.value(n <= 5 ? n - 1 : n + 17);
}

// A loaded order as an update starts from; columns not set here stay empty strings. The customer,
// delivery fee and surcharge differ from those of the kind 2 sample (101001, 3500 and 1000), so a
// test can tell whether an update took a value from the record or from this row.
QStringList loadedRow() {
    QStringList s1(201);
    s1[loadedPlace(u"serviceKind")] = QStringLiteral("2");
    s1[loadedPlace(u"status")] = QStringLiteral("3");
    s1[loadedPlace(u"custNo")] = QStringLiteral("101002");
    s1[loadedPlace(u"acceptTime")] = QStringLiteral("2026-03-10 10:15:30");
    s1[loadedPlace(u"deliveryFee")] = QStringLiteral("4000");
    s1[loadedPlace(u"feeFlag")] = QStringLiteral("Y");
    s1[loadedPlace(u"goodsSurcharge")] = QStringLiteral("700");
    s1[loaded::kOrderNo] = QStringLiteral("8260310101530001");
    return s1;
}

// The value lists count an address as one value: 63 are 61 plain values and two addresses, so 61 +
// 20 = 81 fields, and an update has 46 + 20 = 66. Each request checked here has four more
// placeholders than fields, hence 85 and 70.
TEST(OrderWire, PlaceholdersAndFieldCountsAreFixedWhateverIsSent) {
    for (const QString& kind : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        OrderSendRecord r = sampleOrder(kind);
        EXPECT_EQ(newOrderValues(r).size(), 63);
        const QString request = newOrderCall(r).requestText();
        EXPECT_EQ(procOf(request), kNewOrderProc);
        EXPECT_EQ(placeholdersOf(request), 85);
        EXPECT_EQ(wireFields(newOrderCall(r)).size(), 81);
        r.start = {}; // no address at all: still ten fields
        EXPECT_EQ(wireFields(newOrderCall(r)).size(), 81);

        // The loaded row is of kind 2 for all three records, so the counts must not depend on
        // whether the kinds agree.
        EXPECT_EQ(updateOrderValues(r, loadedRow(), false).size(), 48);
        const QString update = updateOrderCall(r, loadedRow(), false).requestText();
        EXPECT_EQ(procOf(update), kUpdateOrderProc);
        EXPECT_EQ(placeholdersOf(update), 70);
        EXPECT_EQ(wireFields(updateOrderCall(r, loadedRow(), false)).size(), 66);
    }
    // The short calls follow the same pattern: 1 value gives 5 placeholders, 2 give 6 and 4 give
    // 8. The lock release closes with a "2" of its own where the load for editing sends "1". The
    // goods list sends "u,S000000," as one field, since a comma does not separate fields.
    const struct {
        ProcCall call;
        const QString& proc;
        int placeholders;
        QStringList values;
    } small[] = {
        {goodsClearCall(QStringLiteral("81")), kGoodsClearProc, 5, {QStringLiteral("81")}},
        {orderLoadCall(kOrderLoadProc, QStringLiteral("81"), QStringLiteral("1"), QStringLiteral("u"),
                       kLoadForEdit),
         kOrderLoadProc,
         8,
         {QStringLiteral("81"), QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("1")}},
        {lockReleaseCall(QStringLiteral("81"), QStringLiteral("3"), QStringLiteral("u")),
         kOrderLockProc,
         8,
         {QStringLiteral("81"), QStringLiteral("3"), QStringLiteral("u"), QStringLiteral("2")}},
        {serviceKindChangeCall(QStringLiteral("81"), QStringLiteral("4"), QStringLiteral("u"),
                               QStringLiteral("1")),
         kServiceKindChangeProc,
         8,
         {QStringLiteral("81"), QStringLiteral("4"), QStringLiteral("u"), QStringLiteral("1")}},
        {goodsListLoadCall(kPastGoodsListProc, QStringLiteral("81"), QStringLiteral("u")),
         kPastGoodsListProc,
         6,
         {QStringLiteral("81"), QStringLiteral("u,S000000,")}},
    };
    for (const auto& c : small) {
        SCOPED_TRACE(c.proc.toStdString());
        EXPECT_EQ(procOf(c.call.requestText()), c.proc);
        EXPECT_EQ(placeholdersOf(c.call.requestText()), c.placeholders);
        // Comparing the whole list also catches an extra field or two values that changed places.
        EXPECT_EQ(wireFields(c.call), c.values);
    }
}

TEST(OrderWire, AddressesTravelAsTenFields) {
    OrderSendRecord r = sampleOrder(QStringLiteral("2"));
    // This label fills only two parts. The parts it does not give must still travel as empty
    // fields, or the coordinates would move up from their ninth and tenth places.
    r.dest = OrderAddress::fromLabels(QStringLiteral("서울│강남구│"), QString(), QStringLiteral("127.1"),
                                      QStringLiteral("37.6"));
    const QStringList f = wireFields(newOrderCall(r));
    // The start address begins right after the memo, which is index 20. Eight texts come first,
    // then x and y, up to index 30.
    EXPECT_EQ(f.mid(21, 10), (QStringList{"서울", "강남구", "역삼동", "역삼동", "123", "4", "테헤란로", "55",
                                          "127.03", "37.50"}));
    // The destination follows without a gap at indexes 31 to 40, with six empty fields holding the
    // places between the two names and the coordinates.
    EXPECT_EQ(f.mid(31, 10), (QStringList{"서울", "강남구", "", "", "", "", "", "", "127.1", "37.6"}));
    EXPECT_EQ(newValue(f, 24), QStringLiteral("N")) << "the value after the addresses stays in place";
}

// One XML reading takes off one layer of escaping, and the memo must still be escaped after it. So
// the ampersands that the memo's own escape writes are escaped again with the list; with a single
// layer the reading would return bare & and < signs.
TEST(OrderWire, TheMemoIsEscapedOnItsOwnAndOnceMoreWithTheList) {
    OrderSendRecord r = sampleOrder(QStringLiteral("1"));
    r.memo = QStringLiteral("A&B <2층>");
    const QString request = newOrderCall(r).requestText();
    // This looks at the raw request, before any XML reading, so both layers are visible.
    EXPECT_TRUE(request.contains(QStringLiteral("A&amp;amp;B &amp;lt;2층&amp;gt;"))) << request.toStdString();
    pugi::xml_document doc;
    ASSERT_TRUE(ParseXmlPage(request, doc));
    // A missing attribute converts to false, so the search stops at the first node that carries a
    // Value.
    const pugi::xml_node data =
        doc.find_node([](const pugi::xml_node& n) { return bool(n.attribute("Value")); });
    // The parser removes the outer layer only. Unlike wireFields, this list keeps its empty last
    // element, which does not matter because newValue counts from the front.
    const QStringList read = SplitText(S, QString::fromUtf8(data.attribute("Value").value()));
    EXPECT_EQ(newValue(read, 21), QStringLiteral("A&amp;B &lt;2층&gt;"));
    // In an update the memo is value 5, ahead of the addresses, and it goes through the same two
    // escapes.
    EXPECT_EQ(updateValue(wireFields(updateOrderCall(r, loadedRow(), false)), 5),
              QStringLiteral("A&amp;B &lt;2층&gt;"));
}

// The show time is the reservation less the minutes: 14:30 less 30 is 14:00, and 00:10 on the 11th
// less 60 is 23:10 on the 10th, so the subtraction has to carry the date along. Seconds are
// dropped, which turns 14:30:45 into 143000. Without a reservation both stamps are empty, although
// the record still has a date and a time.
TEST(OrderWire, ReservationTimeAndShowTime) {
    const struct {
        bool reserved;
        const char* date;
        const char* time;
        const char* minutes;
        const char* resv;
        const char* show;
    } cases[] = {
        {true, "2026-03-10", "14:30:45", "30", "20260310143000", "20260310140000"},
        {true, "2026-03-10", "14:30:00", "분", "20260310143000", "20260310141500"}, // not a number: 15
        {true, "2026-03-11", "00:10:00", "60", "20260311001000", "20260310231000"},
        {false, "2026-03-10", "14:30:00", "30", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        OrderSendRecord r = sampleOrder(QStringLiteral("2"));
        r.reserved = c.reserved;
        r.resvDate = QDate::fromString(QString::fromLatin1(c.date), Qt::ISODate);
        r.resvTime = QTime::fromString(QString::fromLatin1(c.time), Qt::ISODate);
        // Read as UTF-8 because one row holds Hangul; the date and time columns are plain ASCII.
        r.resvMinutes = QString::fromUtf8(c.minutes);
        const QStringList f = wireFields(newOrderCall(r));
        EXPECT_EQ(newValue(f, 24), c.reserved ? QStringLiteral("Y") : QStringLiteral("N"));
        EXPECT_EQ(newValue(f, 25), QString::fromLatin1(c.resv));
        EXPECT_EQ(newValue(f, 30), QString::fromLatin1(c.show));
        // Only a reserved order sends stamps, so only then is there something to validate.
        if (c.reserved)
            EXPECT_TRUE(isValidStamp(newValue(f, 25)) && isValidStamp(newValue(f, 30)));
    }
    // Fourteen digits are not enough: 30 February is not a day.
    EXPECT_FALSE(isValidStamp(QStringLiteral("20260230120000")));
    // Twelve digits, a stamp without its seconds, is refused as well.
    EXPECT_FALSE(isValidStamp(QStringLiteral("202603101200")));
}

// The limits count characters, not UTF-8 bytes, so a Hangul syllable counts as one. A name alone
// keeps 47 characters and loses the 48th. With further goods to mention, the 47-character name is
// cut to 40 and the count is added behind it, which gives 45 characters.
TEST(OrderWire, GoodsSummary) {
    const QString name47 = QString(47, QChar(u'가'));
    EXPECT_EQ(goodsSummary(name47 + QStringLiteral("나"), 0), name47);
    EXPECT_EQ(goodsSummary(name47, 2), QString(40, QChar(u'가')) + QStringLiteral(" 외 2개"));
    EXPECT_EQ(goodsSummary(QStringLiteral("김밥"), 1), QStringLiteral("김밥 외 1개"));
    OrderSendRecord r = sampleOrder(QStringLiteral("3"));
    // The flag alone empties the value: with it on, the same sample sends 김밥 외 1개, as the next
    // test shows.
    r.hasStoreGoods = false;
    EXPECT_EQ(newValue(wireFields(newOrderCall(r)), 46), QString()) << "no store goods, no summary";
}

// The values that differ by service kind, as the server reads them.
TEST(OrderWire, ValuesByServiceKind) {
    // Each pair is a value number as newValue takes it and the text expected there. The kinds do
    // not differ in a regular way: value 4 is 2 for kind 2 but 1 for both others, value 55 keeps
    // its outer spaces for kind 1 only, and value 47 is a word for kind 1 and 0 for the others.
    const struct {
        const char* kind;
        QList<std::pair<int, QString>> values;
    } cases[] = {
        {"1",
         {{4, "1"},
          {16, ""},
          {17, ""},
          {26, "01"},
          {40, "10001"},
          {42, "20002"},
          {44, "3000004"},
          {45, "서초 분식"},
          {47, "사용안함"},
          {48, "15"},
          {53, ""},
          {54, "STOREFIELD"},
          {55, " 뒷문 "},
          {57, "N"},
          {58, "0"},
          {60, "0"}}},
        {"2",
         {{4, "2"},
          {16, "3000001"},
          {17, "강남 한식당"},
          {26, "01"},
          {40, ""},
          {44, ""},
          {47, "0"},
          {48, "15"},
          {53, "025551234"},
          {54, ""},
          {55, "뒷문"},
          {57, "Y"},
          {58, "1000"},
          {60, "0"}}},
        {"3",
         {{4, "1"},
          {16, ""},
          {26, "04"},
          {40, ""},
          {47, "0"},
          {48, "0"},
          {53, ""},
          {55, "뒷문"},
          {57, "N"},
          {58, "0"},
          {60, "2000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const QStringList f = wireFields(newOrderCall(sampleOrder(QString::fromLatin1(c.kind))));
        for (const auto& [n, v] : c.values)
            EXPECT_EQ(newValue(f, n), v) << "value " << n;
        // Shared by every kind.
        EXPECT_EQ(newValue(f, 5), QStringLiteral("101001"));
        EXPECT_EQ(newValue(f, 6), QStringLiteral("01030100001"));
        EXPECT_EQ(newValue(f, 10), QStringLiteral("03"));
        EXPECT_EQ(newValue(f, 27), QStringLiteral("15000"));
        EXPECT_EQ(newValue(f, 35), QStringLiteral("19500"));
        EXPECT_EQ(newValue(f, 46), QStringLiteral("김밥 외 1개"));
        EXPECT_EQ(newValue(f, 59), QStringLiteral("3.25"));
        EXPECT_EQ(newValue(f, 63), QStringLiteral("0"));
    }
    OrderSendRecord quick = sampleOrder(QStringLiteral("3"));
    // The unchanged kind 3 sample sends 04 at value 26, as in the table. With the credit at 0 this
    // becomes 03, and payFirst alone brings back 04.
    quick.credit = QStringLiteral("0");
    EXPECT_EQ(newValue(wireFields(newOrderCall(quick)), 26), QStringLiteral("03")) << "착불";
    quick.payFirst = true;
    EXPECT_EQ(newValue(wireFields(newOrderCall(quick)), 26), QStringLiteral("04"));
}

TEST(OrderWire, UpdateSendsNoStatusAndKeepsATakenStoreOrdersFees) {
    OrderSendRecord r = sampleOrder(QStringLiteral("2"));
    // With the sample's own customer left in, value 32 would not show that an update falls back to
    // the loaded row's 101002.
    r.custNo.clear();
    const QStringList s1 = loadedRow();
    QStringList f = wireFields(updateOrderCall(r, s1, false));
    // The order number leads the list and comes from the loaded row.
    EXPECT_EQ(f.mid(0, 4), (QStringList{"8260310101530001", "2", "3", "branch30"}));
    // 3500 is the record's fee. The row's 4000 is used only in the store user's case further down.
    EXPECT_EQ(updateValue(f, 13), QStringLiteral("3500"));
    // The accept time is the row's, with dashes, blank and colons taken out.
    EXPECT_EQ(updateValue(f, 14), QStringLiteral("20260310101530"));
    EXPECT_EQ(updateValue(f, 20), QStringLiteral("김밥 외 1개"));
    EXPECT_EQ(updateValue(f, 25), QStringLiteral("025551234"));
    EXPECT_EQ(updateValue(f, 29), QStringLiteral("Y"));
    EXPECT_EQ(updateValue(f, 30), QStringLiteral("1000"));
    EXPECT_EQ(updateValue(f, 32), QStringLiteral("101002")) << "the loaded customer without a lookup";
    EXPECT_EQ(updateValue(f, 38), QStringLiteral("0"));
    EXPECT_EQ(updateValue(f, 41), QStringLiteral("20001"));
    EXPECT_EQ(updateValue(f, 43), QStringLiteral("02-555-0100")) << "the representative number travels as kept";
    // A word that no other field holds, so finding it anywhere in the list would mean that the
    // status is sent.
    r.status = QStringLiteral("STATUS");
    EXPECT_FALSE(wireFields(updateOrderCall(r, s1, false)).contains(r.status));

    // A store user's order already on its way (status 3) keeps the fees it was taken with.
    f = wireFields(updateOrderCall(r, s1, true));
    // The last argument is true and the row's status is 3, so the fee is the row's 4000 and the
    // surcharge its 700, whatever the record says (3500 and 1000).
    EXPECT_EQ(updateValue(f, 13), QStringLiteral("4000"));
    EXPECT_EQ(updateValue(f, 29), QStringLiteral("Y"));
    EXPECT_EQ(updateValue(f, 30), QStringLiteral("700"));

    // An order loaded as reserved and saved unreserved sends no accept time.
    QStringList reservedRow = s1;
    // Writing to the copy detaches it, so s1 itself stays without a reservation.
    reservedRow[loadedPlace(u"reservation")] = QStringLiteral("Y");
    EXPECT_EQ(updateValue(wireFields(updateOrderCall(r, reservedRow, false)), 14), QString());
    // Saved as reserved again, the order sends its loaded accept time. The new reservation at
    // 18:00 does not replace it in value 14.
    r.reserved = true;
    r.resvDate = QDate(2026, 3, 10);
    r.resvTime = QTime(18, 0);
    EXPECT_EQ(updateValue(wireFields(updateOrderCall(r, reservedRow, false)), 14),
              QStringLiteral("20260310101530"));
}

TEST(OrderWire, GoodsLines) {
    // The price as shown in the row has a thousands comma, which must be gone on the wire: 5,000
    // is sent as 5000. The code and barcode come from unregisteredGoodsItem, which is given
    // nothing but the name.
    const GoodsLineCells cells{QStringLiteral("5,000"), QStringLiteral("1"), QStringLiteral("임의상품")};
    EXPECT_EQ(wireFields(goodsLineCall(QStringLiteral("81"), QStringLiteral("3000001"),
                                       unregisteredGoodsItem(cells.name), cells, true)),
              (QStringList{"81", "3000001", "1", "J000000000001", "0", "5000", "1", "임의상품", "0", "0", "",
                           "N"}));
    // For registered goods the code, barcode, name and last four columns come from the item, but
    // price and quantity come from the row. That is why 떡볶이 is sent and not the row's 떡볶이(맵게).
    GoodsLineItem item;
    item.goodsCode = QStringLiteral("G7");
    item.barcode = QStringLiteral("880123");
    item.goodsName = QStringLiteral("떡볶이");
    item.column16 = 3;
    item.sortWeight = 1.5;
    item.column18 = QStringLiteral("인분");
    item.column21 = QStringLiteral("Y");
    const GoodsLineCells row{QStringLiteral("4,500"), QStringLiteral("2"), QStringLiteral("떡볶이(맵게)")};
    EXPECT_EQ(
        wireFields(goodsLineCall(QStringLiteral("81"), QStringLiteral("3000001"), item, row, true)),
        (QStringList{"81", "3000001", "G7", "880123", "0", "4500", "2", "떡볶이", "3", "1.5", "인분", "Y"}));
    // With the last argument false, indexes 8 and 9 are sent as 0 and 0.00, and the item's 3 and
    // 1.5 are left out.
    EXPECT_EQ(wireFields(goodsLineCall(QStringLiteral("81"), QStringLiteral("3000001"), item, row, false))
                  .mid(8, 2),
              (QStringList{"0", "0.00"}))
        << "delivery agency";
    // Only the barcode changes, and with it the source of the name at index 7.
    item.barcode = kUnregisteredBarcode;
    EXPECT_EQ(
        wireFields(goodsLineCall(QStringLiteral("81"), QStringLiteral("3000001"), item, row, true)).at(7),
        row.name)
        << "a stand-in record is named by its row";
    // An empty store code still takes up its field: 12 fields and the four further placeholders
    // make 16.
    const QString request = goodsLineCall(QStringLiteral("81"), {}, item, row, true).requestText();
    EXPECT_EQ(placeholdersOf(request), 16);
}

TEST(OrderWire, RepliesAndLoadedRows) {
    // The last reply has a second, shorter row that must not matter, because number and link are
    // read from the first.
    const Rows none, short_{{QStringLiteral("81")}},
        two{{QStringLiteral("81"), QStringLiteral("80")}, {QStringLiteral("x")}};
    EXPECT_FALSE(readSaveReply(newOrderReply(none)));
    // A row with a number but no link gives no reply at all, not half of one.
    EXPECT_FALSE(readSaveReply(newOrderReply(short_)));
    // The same two rows that are accepted below are refused here, so the procedure's schema
    // decides and not the width of the row.
    EXPECT_FALSE(readSaveReply(WireRows(procSchema(kUpdateOrderProc), two)))
        << "the update's reply carries no link";
    const auto reply = readSaveReply(newOrderReply(two));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->orderNo, QStringLiteral("81"));
    EXPECT_EQ(reply->link, QStringLiteral("80"));

    const ProcSchema& goodsList = procSchema(kGoodsListProc);
    const QStringList shortRow = {QStringLiteral("3000001")};
    // A row that ends after its first column is refused as a whole.
    EXPECT_FALSE(readLoadedGoodsRow(WireRow(goodsList, shortRow)));
    const QStringList goodsRow = {"3000001", "G7", "880123", "0", "4500", "2", "떡볶이", "3", "1.5", "인분", "Y", "Y"};
    const auto goods = readLoadedGoodsRow(WireRow(goodsList, goodsRow));
    ASSERT_TRUE(goods);
    // Five fields joined into one text: G7, 4500, 2, 떡볶이 and 1.5. A field read from a neighbouring
    // column would change it.
    EXPECT_EQ(goods->goodsCode + goods->unitPrice + goods->quantity + goods->goodsName + goods->sortWeight,
              QStringLiteral("G745002떡볶이1.5"));

    // Shorter than the 201 columns of loadedRow. The places looked up below must lie within it,
    // since a list cannot be written past its end.
    QStringList row(91);
    // Each text field holds its own position, so two swapped address columns would show in the
    // comparison.
    for (int i = 0; i < 8; ++i)
        row[loadedPlace(u"startProvince") + i] = QString::number(i);
    row[loadedPlace(u"startProvince") + 8] = QStringLiteral("127.0");
    // Place 8 is x and place 9 is y. The start has no y and must return an empty last field; the
    // destination has only its y.
    row[loadedPlace(u"destProvince") + 9] = QStringLiteral("37.4");
    row[loadedPlace(u"cardApproval")] = QStringLiteral("0");
    const LoadedOrder order = readLoadedOrder(row);
    EXPECT_EQ(order.start().wireFields(), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "127.0", ""}));
    EXPECT_EQ(order.dest().y, QStringLiteral("37.4"));
    EXPECT_FALSE(order.cardApproved()) << "\"0\" is no approval";
    row[loadedPlace(u"cardApproval")] = QStringLiteral("30012345");
    EXPECT_TRUE(readLoadedOrder(row).cardApproved());
}

} // namespace
