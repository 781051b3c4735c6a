// The notice titles and contents of the four bulk changes, byte for byte, and the checks that
// prepare their values.
#include "admin/bulk_change_texts.h"

#include <gtest/gtest.h>

namespace {

// The operator and time are passed in as finished texts, so the expected contents can be fixed
// strings that do not depend on the clock.
const QString U = QStringLiteral("branch32");
const QString T = QStringLiteral("2014-05-29 오후 3:04:05");

// Spacing and line ends are part of the expected texts, including the double space before the
// amount and the space before some line ends. Tidying them here or in the builders breaks the
// match.
TEST(BulkTextsTest, TitlesAndContentsOfTheFourChanges) {
    struct Case {
        QString title, expectedTitle, content, expectedContent;
    };
    // The flag N reads differently by change: 미적용 for the surcharge, 휴식 for the open state. The
    // surcharge row for Y compares its title only and leaves both contents empty.
    const Case cases[] = {
        {bulk::surchargeTitle(QStringLiteral("N")), QStringLiteral("할증요금 미적용 처리"),
         bulk::surchargeContent(QStringLiteral("N"), U, T),
         QStringLiteral("처리자 : branch32\r\n할증요금이 미적용 되었습니다. \r\n2014-05-29 오후 3:04:05 시간 이후로 "
                        "할증요금이 미적용됨을 알려드립니다.\r\n")},
        {bulk::surchargeTitle(QStringLiteral("Y")), QStringLiteral("할증요금 적용 처리"), QString(), QString()},
        {bulk::delayTitle(QStringLiteral("15")), QStringLiteral("추가지연시간 15 분 증가"),
         bulk::delayContent(QStringLiteral("15"), U, T),
         QStringLiteral("처리자 : branch32\r\n추가지연시간이 15 분 증가 되었습니다.\r\n2014-05-29 오후 3:04:05 시간 이후로 "
                        "변경됨을 알려드립니다.\r\n※ 조리시간을 사용하지 않거나 변경 후 0분 보다 작은 가맹점은 처리되지 "
                        "않았습니다.\r\n")},
        {bulk::extraFeeTitle(QStringLiteral("1000"), QStringLiteral("5")), QStringLiteral("추가할증요금 1000원, 5% 증가"),
         bulk::extraFeeContent(QStringLiteral("1000"), QStringLiteral("5"), U, T),
         QStringLiteral("처리자 : branch32\r\n배달대행 접수시 배달대행료에  1000원, 5% 추가됨을 알려드립니다. \r\n"
                        "2014-05-29 오후 3:04:05 시간 이후로 변경됨을 알려드립니다. \r\n")},
        {bulk::openRestTitle(), QStringLiteral("배달가맹점 배달가능상태 변경"),
         bulk::openRestContent(QStringLiteral("N"), U, T),
         QStringLiteral("처리자 : branch32\r\n배달가맹점 배달가능상태가 휴식 으로 변경되었습니다. \r\n"
                        "2014-05-29 오후 3:04:05 시간 이후로 변경됨을 알려드립니다. \r\n")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.title, c.expectedTitle);
        EXPECT_EQ(c.content, c.expectedContent);
    }
}

// Preparing strips the unit and the thousands comma, so 1,500원 becomes 1500. A delay may be
// negative, yet -1 is refused with the same text as an unreadable entry, while -5 passes. An
// amount must be a whole number of zero or more.
TEST(BulkTextsTest, ValuesArePreparedOrRefusedWithTheirTexts) {
    struct Case {
        // Carries either a value or a refusal text, with the other one empty.
        bulk::Prepared got;
        QString value, refusal;
    };
    const Case cases[] = {
        {bulk::delayMinutes(QStringLiteral("15분")), QStringLiteral("15"), QString()},
        {bulk::delayMinutes(QStringLiteral("-5")), QStringLiteral("-5"), QString()},
        {bulk::delayMinutes(QStringLiteral("-1")), QString(), bulk::kBadDelay},
        {bulk::delayMinutes(QStringLiteral("")), QString(), bulk::kBadDelay},
        {bulk::delayMinutes(QStringLiteral("십분")), QString(), bulk::kBadDelay},
        {bulk::extraAmount(QStringLiteral("1,500원")), QStringLiteral("1500"), QString()},
        {bulk::extraAmount(QStringLiteral("0")), QStringLiteral("0"), QString()},
        {bulk::extraAmount(QStringLiteral("-100")), QString(), bulk::kBadAmount},
        {bulk::extraAmount(QStringLiteral("1.5")), QString(), bulk::kBadAmount},
        {bulk::extraRate(QStringLiteral("5%")), QStringLiteral("5"), QString()},
        {bulk::extraRate(QStringLiteral("")), QString(), bulk::kBadRate},
    };
    for (const Case& c : cases) {
        // Both members are compared in every row, so a refused entry must not leave a value behind
        // and an accepted one must not carry a refusal.
        EXPECT_EQ(c.got.value, c.value);
        EXPECT_EQ(c.got.refusal, c.refusal);
    }
    // The sent delay and its content lose the minus; the title keeps it.
    EXPECT_EQ(bulk::delaySent(QStringLiteral("-5")), QStringLiteral("5"));
}

// An empty message means the rate is accepted. Both ends of the range, 0 and 100, belong to it.
TEST(BulkTextsTest, RateCellRangeAndNoticeContent) {
    EXPECT_EQ(bulk::rateCellMessage(QStringLiteral("0")), QString());
    EXPECT_EQ(bulk::rateCellMessage(QStringLiteral("100")), QString());
    EXPECT_EQ(bulk::rateCellMessage(QStringLiteral("101")), bulk::kRateRange);
    EXPECT_EQ(bulk::rateCellMessage(QStringLiteral("-1")), bulk::kRateRange);
    // Each line end in the content turns into two HTML breaks, and the reason is appended directly
    // after the last pair without a separator of its own.
    EXPECT_EQ(bulk::noticeContent(QStringLiteral("첫줄\r\n둘째줄\r\n"), QStringLiteral("사유 : 눈이와서")),
              QStringLiteral("첫줄<br><br>둘째줄<br><br>사유 : 눈이와서"));
    // Every code is followed by a comma, the last one too, so three codes give three commas and an
    // empty list gives an empty text.
    EXPECT_EQ(bulk::storeCodeList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}), QStringLiteral("A,B,C,"));
    EXPECT_EQ(bulk::storeCodeList({}), QString());
}

} // namespace
