// The store lookup over the downloaded store and telephone tables of a service kind.
#include "orders/reception/store_lookup.h"

#include "core/text/phone_text.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>

namespace {

namespace C = StoreLookupColumn;

// Only field 28, the branch name, is overwritten; the other fields stay as fake_rows::store built
// them, and the row must already have at least 29 fields for the index to be valid.
QStringList storeOf(const QString& code, const QString& name, const QString& branch, bool orderAgency = true,
                    bool deliveryAgency = true) {
    QStringList row = fake_rows::store(code, name, orderAgency, deliveryAgency);
    row[28] = branch;
    return row;
}

// ASSERT_TRUE returns from this helper alone, so SetUp goes on to its next call after a rejected
// row; the fatal failure still makes gtest skip the test body.
void addTel(const QString& storeCode, const QString& tel, const QString& kind) {
    ASSERT_TRUE(AddStoreTelRow({QStringLiteral("T"), storeCode, tel, kind}));
}

// Delivery-agency stores of two branches, one of them twice over with the same name.
class StoreLookup : public ::testing::Test {
protected:
    // The tables outlive a test, so both are emptied before the rows go in; otherwise leftover
    // stores or numbers would show up in the exact lists compared below.
    void SetUp() override {
        ClearStoreTables();
        ClearStoreTelTables();
        AddStoreRow(storeOf(QStringLiteral("S01"), QStringLiteral("강남 한식당"), QStringLiteral("강남지사")), false);
        AddStoreRow(storeOf(QStringLiteral("S02"), QStringLiteral("강남 분식"), QStringLiteral("서초지사")), false);
        AddStoreRow(storeOf(QStringLiteral("S03"), QStringLiteral("강남 치킨"), QStringLiteral("강남지사")), false);
        AddStoreRow(storeOf(QStringLiteral("S04"), QStringLiteral("주문만 하는 집"), QStringLiteral("강남지사"),
                            true, false),
                    false);
        addTel(QStringLiteral("S01"), QStringLiteral("0215551234"), QStringLiteral("02"));
        addTel(QStringLiteral("S02"), QStringLiteral("0235559999"), QStringLiteral("02"));
        // Added after S02's number on purpose: the telephone test expects S01, S02, S01, which
        // tells one row per number from rows grouped by store.
        addTel(QStringLiteral("S01"), QStringLiteral("0505551234"), QStringLiteral("02"));
        // S03 has no number of its kind, only one of order agency.
        addTel(QStringLiteral("S03"), QStringLiteral("0217770000"), QStringLiteral("01"));
    }

    // value() gives an empty string for a column the row lacks, so a short row fails the
    // comparison instead of stopping the program.
    static QStringList names(const QList<QStringList>& rows, int column = C::StoreName) {
        QStringList out;
        for (const QStringList& row : rows)
            out << row.value(column);
        return out;
    }

    // As a member it is constructed before SetUp clears the tables and destroyed after the test
    // body has finished.
    ProgramStateGuard guard;
};

// S01 has two numbers of kind 02 yet is expected once: a search by name gives a row per store, not
// per number.
TEST_F(StoreLookup, ByNameListsOnlyStoresWithANumberOfTheKindInTheBranch) {
    struct Case {
        const char* what;
        QString kind, text, branch;
        QStringList expected;
    };
    // With this branch text the search is not narrowed: stores of both 강남지사 and 서초지사 are expected.
    const QString all = QStringLiteral("전체");
    // In the last case all three 강남 stores match by name and are flagged for order agency, but
    // only S03 has a number of kind 01, so it alone is listed.
    const Case cases[] = {
        {"every store with a number", QStringLiteral("02"), QString(), all,
         {QStringLiteral("강남 한식당"), QStringLiteral("강남 분식")}},
        {"name part", QStringLiteral("02"), QStringLiteral("분식"), all, {QStringLiteral("강남 분식")}},
        {"one branch", QStringLiteral("02"), QString(), QStringLiteral("강남지사"), {QStringLiteral("강남 한식당")}},
        {"order agency has its own tables", QStringLiteral("01"), QStringLiteral("강남"), all,
         {QStringLiteral("강남 치킨")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(searchStores(storeLookupTables(c.kind), {QStringLiteral("1"), c.text, c.branch})),
                  c.expected);
    }
    // Mode "3" with no text is expected to list the same stores as mode "1" with no text.
    EXPECT_EQ(names(searchStores(storeLookupTables(QStringLiteral("02")), {QStringLiteral("3"), QString(), all})),
              (QStringList{QStringLiteral("강남 한식당"), QStringLiteral("강남 분식")}));
}

TEST_F(StoreLookup, ByTelephoneMatchesInsideTheNumberOncePerMatchingNumber) {
    const auto byTel = [](const QString& text) {
        return searchStores(storeLookupTables(QStringLiteral("02")), {QStringLiteral("2"), text, QStringLiteral("전체")});
    };
    // 555 lies inside 0215551234, 0235559999 and 0505551234, so S01 comes twice, in the order the
    // numbers were added.
    EXPECT_EQ(names(byTel(QStringLiteral("555"))),
              (QStringList{QStringLiteral("강남 한식당"), QStringLiteral("강남 분식"), QStringLiteral("강남 한식당")}));
    EXPECT_EQ(names(byTel(QStringLiteral("1234")), C::Tel),
              (QStringList{FormatPhoneNumber(QStringLiteral("0215551234")),
                           FormatPhoneNumber(QStringLiteral("0505551234"))}))
        << "the row shows the number that matched";
    EXPECT_TRUE(byTel(QStringLiteral("7777")).isEmpty()) << "a number of the other kind";
}

TEST_F(StoreLookup, ARowCarriesTheStoreCodesHoursStartAndAddress) {
    const QList<QStringList> rows =
        searchStores(storeLookupTables(QStringLiteral("02")), {QStringLiteral("1"), QStringLiteral("한식"),
                                                               QStringLiteral("전체")});
    ASSERT_EQ(rows.size(), 1);
    const QStringList& row = rows.first();
    // Fatal, because the lines below index the row by column and would run past the end of a
    // shorter one.
    ASSERT_EQ(row.size(), C::Count);
    EXPECT_EQ(row[C::BranchName], QStringLiteral("강남지사"));
    EXPECT_EQ(row[C::StoreCode], QStringLiteral("S01"));
    EXPECT_EQ(row[C::BranchCode], QStringLiteral("20001"));
    EXPECT_EQ(row[C::Contact], QStringLiteral("02-500-1000"));
    EXPECT_EQ(row[C::Hours], QStringLiteral("09:00~22:00"));
    EXPECT_EQ(row[C::Start], QStringLiteral("언주로 172 (역삼동 612-38, 역삼프라자)"));
    EXPECT_EQ(row[C::Address1], QStringLiteral("서울특별시"));
    EXPECT_EQ(row[C::MapX], QStringLiteral("127.032888"));
}

TEST(StoreHours, ShortTimesAreCutWithoutChecks) {
    // The colon goes in after the second character whatever the length: "930" splits into "93" and
    // "0", and "21" leaves nothing after its colon.
    EXPECT_EQ(storeHoursText(QStringLiteral("0930"), QStringLiteral("2100")), QStringLiteral("09:30~21:00"));
    EXPECT_EQ(storeHoursText(QStringLiteral("930"), QStringLiteral("21")), QStringLiteral("93:0~21:"));
}

} // namespace
