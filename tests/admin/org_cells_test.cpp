// The organisation window's cell texts and page rules, as tables of cases.
#include "admin/org_cells.h"

#include <gtest/gtest.h>

namespace {

// Decodes as UTF-8, which the Korean literals need; a Latin-1 conversion would garble them.
QString S(const char* text) { return QString::fromUtf8(text); }

TEST(OrgCells, DaysOffHoursKindAndVan) {
    // Days off are seven flags starting on Monday, where 0 marks a day off: 0101111 has zeros
    // first and third, giving 월,수요일. Unknown van codes and empty ones read 알수없음, while 99 reads
    // 없음. Text that is no number counts as 0, so a ratio of x becomes 0:100.
    const struct {
        QString got, want;
    } cases[] = {
        {org::daysOffText(S("1111100")), S("토,일요일")},
        {org::daysOffText(S("1111111")), S("없음")},
        {org::daysOffText(S("0101111")), S("월,수요일")},
        {org::businessHoursText(S("09002300")), S("09:00 ~ 23:00")},
        {org::serviceKindText(S("Y"), S("Y")), S("배달 + 주문")},
        {org::serviceKindText(S("N"), S("Y")), S("배달")},
        {org::serviceKindText(S("Y"), S("N")), S("주문")},
        {org::serviceKindText(S("N"), S("N")), QString()},
        {org::cardVanText(S("01")), S("KSNET")},
        {org::cardVanText(S("99")), S("없음")},
        {org::cardVanText(S("05")), S("알수없음")},
        {org::cardVanText(QString()), S("알수없음")},
        {org::branchStatusText(S("S")), S("정지")},
        {org::branchStatusText(S("N")), S("삭제")},
        {org::branchStatusText(S("X")), QString()},
        {org::storeStatusText(S("E")), S("종료")},
        {org::storeStatusText(S("X")), S("삭제")},
        {org::countText(S("1234567")), S("1,234,567")},
        {org::countText(S("abc")), S("0")},
        {org::cashText(S("-35000")), S("-35,000")},
        {org::shareRatioText(S("30")), S("30:70")},
        {org::shareRatioText(S("x")), S("0:100")},
    };
    // Stopped covers 정지 and 종료 but not 삭제, so a deleted entry is not treated as a stopped one.
    EXPECT_TRUE(org::isStoppedStatusText(S("정지")) && org::isStoppedStatusText(S("종료")));
    EXPECT_FALSE(org::isStoppedStatusText(S("사용")) || org::isStoppedStatusText(S("삭제")));
    // The texts are already computed when the table is built, so a failure can only name the
    // position, counted from 0: case 2 is 0101111.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// A store reply row with the fee columns set; the rest empty.
QStringList feeRow(const char* orderFlag, const char* deliveryFlag, const char* orderDay, const char* deliveryDay) {
    // The row has the full reply width, so the fixed indexes below exist and untouched columns are
    // empty strings.
    QStringList row(org::kStoreReplyColumns);
    row[13] = S(orderFlag);
    row[14] = S(deliveryFlag);
    // Columns 37 to 39 hold the order fees and 40 to 42 the delivery fees. Their values differ, so
    // a text built from the wrong service's columns fails.
    row[37] = S("300");
    row[38] = S("1.5");
    row[39] = S("30000");
    row[40] = S("200");
    row[41] = S("0.5");
    row[42] = S("50000");
    row[46] = S(orderDay);
    row[47] = S(deliveryDay);
    return row;
}

TEST(OrgCells, FeeTextJoinsTheServicesParts) {
    // Settlement day 35 is written as the last day of the month, other days by number. The slash
    // between the services stays even when one or both are off, so two N flags leave just the
    // slash with its spaces.
    const struct {
        QStringList row;
        QString want;
    } cases[] = {
        {feeRow("Y", "Y", "35", "5"),
         S("주문 - 건당 300원, 건당 1.5%, 월 30000원, 매월 말일 정산 / 배달 - 건당 200원, 건당 0.5%, 월 50000원, 매월 "
           "5일 정산")},
        {feeRow("N", "N", "35", "35"), S(" / ")},
        {feeRow("N", "Y", "10", "35"), S(" / 배달 - 건당 200원, 건당 0.5%, 월 50000원, 매월 말일 정산")},
        {feeRow("Y", "N", "10", "35"), S("주문 - 건당 300원, 건당 1.5%, 월 30000원, 매월 10일 정산 / ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(org::storeFeeText(WireRow(org::storeListWire(), c.row)), c.want);
}

TEST(OrgCells, AddressesKeepTheirPunctuationWhenPartsAreEmpty) {
    EXPECT_EQ(org::addressText(S("역삼동"), S("737"), S("테헤란로"), S("152"), S("파이낸스센터"), S("12층")),
              S("테헤란로 152(역삼동 737, 파이낸스센터) 12층"));
    // Brackets, comma and spaces belong to the pattern and not to the parts, so they remain when
    // the parts are empty.
    EXPECT_EQ(org::addressText({}, {}, {}, {}, {}, {}), S(" ( , ) "));
    EXPECT_EQ(org::addressText(S("역삼동"), {}, {}, {}, {}, {}), S(" (역삼동 , ) "));
    // Each list composes its own columns.
    QStringList branch(org::kBranchReplyColumns), store(org::kStoreReplyColumns);
    // The same address parts sit at different indexes in the two replies, and the finished text
    // lands in cell 17 for a branch but cell 12 for a store.
    branch[43] = S("역삼동");
    branch[46] = S("테헤란로");
    store[23] = S("서초동");
    store[29] = S("2층");
    EXPECT_EQ(org::branchCells(WireRow(org::branchListWire(), branch), 1).value(17), S("테헤란로 (역삼동 , ) "));
    EXPECT_EQ(org::storeCells(WireRow(org::storeListWire(), store), 1).value(12), S(" (서초동 , ) 2층"));
}

TEST(OrgCells, PagesByLevel) {
    using org::Page;
    // Levels 30 and 32 see the branch page but still start on the stores; from 40 on, the levels
    // listed see all four pages and start on the branches. The unknown level xx gets what the
    // lowest levels get, so a bad value opens nothing more.
    const struct {
        const char* level;
        bool branch, share, store, multi;
        Page start;
    } cases[] = {
        {"10", false, false, true, false, org::PageStore}, {"20", false, false, true, false, org::PageStore},
        {"22", false, false, true, false, org::PageStore}, {"30", true, false, true, false, org::PageStore},
        {"32", true, false, true, false, org::PageStore},  {"40", true, true, true, true, org::PageBranch},
        {"42", true, true, true, true, org::PageBranch},   {"70", true, true, true, true, org::PageBranch},
        {"71", true, true, true, true, org::PageBranch},   {"xx", false, false, true, false, org::PageStore},
    };
    for (const auto& c : cases) {
        const QString level = QString::fromLatin1(c.level);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(org::pageShownForLevel(org::PageBranch, level), c.branch);
        EXPECT_EQ(org::pageShownForLevel(org::PageShare, level), c.share);
        EXPECT_EQ(org::pageShownForLevel(org::PageStore, level), c.store);
        EXPECT_EQ(org::pageShownForLevel(org::PageMultiStore, level), c.multi);
        EXPECT_EQ(org::startPage(level), c.start);
    }
}

} // namespace
