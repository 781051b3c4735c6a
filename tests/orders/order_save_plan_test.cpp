// What the save decides before its requests: the free row's amount, the store groups, the
// service kind of the radios, the status per mode, the telephones of one order, and the reply
// page read whatever its return code.
#include "orders/reception/order_save_plan.h"
#include "tests/support/reply_page_text.h"

#include <gtest/gtest.h>

namespace {

// An empty store code also drops the branch, so a free row such as 임의 carries neither and can't be
// mistaken for a store's row. Only the name is read as UTF-8; the other values are plain ASCII.
SaveGoodsRow row(const char* name, const char* sale, const char* store, const char* branch = "20001") {
    SaveGoodsRow r;
    r.name = QString::fromUtf8(name);
    r.sale = QString::fromLatin1(sale);
    r.storeCode = QString::fromLatin1(store);
    r.branch = store[0] ? QString::fromLatin1(branch) : QString();
    return r;
}

TEST(OrderSavePlan, GroupsFollowTheFirstAppearanceOfEachStoreAndBranch) {
    // 김밥 and 쫄면 share store and branch although 라면 stands between them, so they add up to 6000 +
    // 5000 = 11000 in the first group, with one further row. 임의 has no store and joins no group.
    const QList<SaveGoodsRow> rows{row("김밥", "6000", "3000001"),    row("라면", "1,500", "3000002"),
                                   row("쫄면", "5000", "3000001"),    row("임의", "700", ""),
                                   row("순대", "2000", "3000001", "20002")};
    const QList<StoreGroup> groups = storeGroups(rows);
    ASSERT_EQ(groups.size(), 3);
    // The key is the store code followed directly by the branch code: 3000001 and 20001.
    EXPECT_EQ(groups[0].key, QStringLiteral("300000120001"));
    EXPECT_EQ(groups[0].goodsAmount, 11000);
    EXPECT_EQ(groups[0].firstName, QStringLiteral("김밥"));
    EXPECT_EQ(groups[0].furtherRows, 1);
    EXPECT_EQ(groups[1].goodsAmount, 1500) << "thousands separators are read";
    EXPECT_EQ(groups[1].furtherRows, 0);
    EXPECT_EQ(groups[2].branchCode, QStringLiteral("20002")) << "the same store of another branch is its own group";
    // The rest counts every row, the free one included: 6000 + 1500 + 5000 + 700 + 2000 = 15200,
    // which leaves 4800 of 20000.
    EXPECT_EQ(goodsPriceRest(20000, rows), 20000 - 15200);
    // Rows above the total give a negative rest, here 15000 - 15200 = -200; it is not cut off at
    // zero.
    EXPECT_LT(goodsPriceRest(15000, rows), 0);
    EXPECT_TRUE(storeGroups({row("임의", "5000", "")}).isEmpty());
}

TEST(OrderSavePlan, ServiceKindCountsOnlyTheRadiosOfTheUsersClass) {
    const struct {
        bool storeUser;
        // The first three radios belong to users who are not store users, the last two to store
        // users. A radio set in the other class's part is ignored, so such cases give an empty
        // kind.
        bool radios[5];
        const char* kind;
    } cases[] = {
        {false, {true, false, false, false, false}, "1"}, {false, {false, true, false, false, false}, "2"},
        {false, {false, false, true, false, false}, "3"}, {false, {false, false, false, true, true}, ""},
        {true, {false, false, false, true, false}, "1"},  {true, {false, false, false, false, true}, "2"},
        {true, {true, true, true, false, false}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(saveServiceKind(c.storeUser, c.radios), QString::fromLatin1(c.kind));
    EXPECT_EQ(statusOfMode(kSaveMode, false), QStringLiteral("1"));
    // The flag turns only the plain save's status from 1 into 14; the question mode below keeps 5
    // with the flag set.
    EXPECT_EQ(statusOfMode(kSaveMode, true), QStringLiteral("14"));
    EXPECT_EQ(statusOfMode(kQuestionMode, true), QStringLiteral("5"));
    EXPECT_EQ(statusOfMode(kWaitMode, false), QStringLiteral("6"));
    EXPECT_EQ(statusOfMode(kOwnDeliveryMode, false), QStringLiteral("18"));
    // An update has no status of its own and gives an empty string.
    EXPECT_EQ(statusOfMode(kUpdateMode, false), QString());
}

TEST(OrderSavePlan, ReplyRowsAreReadWhateverTheReturnCode) {
    const struct {
        QString page;
        bool xml;
        bool numbered;
        // The trailing separator of a reply row yields a third, empty field, which is why the
        // expected rows end in "".
        QStringList firstRow;
    } cases[] = {
        {replyPageText(QStringLiteral("1"), {QStringLiteral("9001│9000│")}), true, true, {"9001", "9000", ""}},
        {replyPageText(QStringLiteral("3"), {QStringLiteral("9002│9000│")}, QStringLiteral("중복 접수")), true,
         true, {"9002", "9000", ""}},
        {replyPageText(QStringLiteral("-7"), {}, QStringLiteral("접수할 수 없는 지사입니다.")), true, false, {}},
        {QString(), false, false, {}},
        {QStringLiteral("<Mirelo"), false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.left(60).toStdString());
        const SaveReplyPage page = readSaveReplyPage(c.page);
        EXPECT_EQ(page.xml, c.xml);
        // Codes 1 and 3 both count as numbered when a row comes with them. The refusal -7 is still
        // a readable page, while an empty or broken-off page is not even xml.
        EXPECT_EQ(page.numbered(), c.numbered) << page.code.toStdString();
        // With no rows, value(0) gives an empty list, so the same check serves the pages without
        // an order.
        EXPECT_EQ(page.rows.value(0), c.firstRow);
    }
}

TEST(OrderSavePlan, TelephonesAndRepresentativeNumberByKind) {
    TelephoneInput delivery;
    delivery.serviceKind = QStringLiteral("2");
    delivery.customerTel = QStringLiteral("010-1234-5678");
    delivery.secondTel = QStringLiteral(" 02-555-0001 ");
    delivery.lookedUpTel = QStringLiteral("02-777-1000");
    TelephoneValues v = telephoneValues(delivery, QString());
    EXPECT_EQ(v.dialledNo, QStringLiteral("027771000")) << "a counsellor's looked-up number";
    EXPECT_EQ(v.storeNumber, QStringLiteral("027771000"));
    EXPECT_EQ(v.customerTel, QStringLiteral("025550001")) << "the second number moves first";
    EXPECT_EQ(v.secondTel, QString());

    // The same input goes on as a store user's. The looked-up number is still set, yet the number
    // passed as second argument is the one used.
    delivery.storeUser = true;
    delivery.secondTel.clear();
    delivery.customerTel.clear();
    delivery.callTel.clear();
    v = telephoneValues(delivery, QStringLiteral("02-888-2000"));
    EXPECT_EQ(v.dialledNo, QStringLiteral("02-888-2000")) << "kept as it came";
    EXPECT_EQ(v.storeNumber, QStringLiteral("028882000"));
    EXPECT_EQ(v.customerTel, QStringLiteral("028882000")) << "no customer number: the store's";

    // On an update without a passed number, the representative number loaded with the order is
    // kept with its hyphen, while the calling number is reduced to digits.
    TelephoneInput agency;
    agency.serviceKind = QStringLiteral("1");
    agency.update = true;
    agency.callTel = QStringLiteral("010-3333-4444");
    agency.loadedRepTel = QStringLiteral("1588-0000");
    v = telephoneValues(agency, QString());
    EXPECT_EQ(v.dialledNo, QStringLiteral("1588-0000"));
    EXPECT_EQ(v.customerTel, QStringLiteral("01033334444")) << "the calling number stands in";
    EXPECT_EQ(v.storeNumber, QString());
    // A passed number wins over the loaded one.
    EXPECT_EQ(telephoneValues(agency, QStringLiteral("02-1")).dialledNo, QStringLiteral("02-1"));
}

} // namespace
