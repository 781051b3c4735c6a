// The SMS template rules that need no window and no server: CP949 byte counts, the 90-byte
// token rule and the two reply layouts.
#include "core/text/codepage.h"
#include "devices/sms_templates.h"

#include <gtest/gtest.h>

namespace {

TEST(SmsTemplates, BytesAreCountedInTheKoreanCodePage) {
    // A Hangul syllable counts two bytes and an ASCII character one, so "%고객명%님 1건" is
    // 1+6+1+2+1+1+2 = 14. 똠 is missing from the KS X 1001 syllables but has a two-byte code in
    // CP949, so the last case fails under a plain EUC-KR count.
    const struct {
        const char* text;
        int bytes;
    } cases[] = {{"", 0}, {"abc 123", 7}, {"고객명", 6}, {"%고객명%님 1건", 14}, {"똠방각하", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cp949::byteCount(QString::fromUtf8(c.text)), c.bytes);
    }
}

TEST(SmsTemplates, ATokenIsAddedOnlyWithinNinetyBytes) {
    const QString mileage = QStringLiteral("마일리지"); // "%마일리지%": 10 bytes
    // The token takes 10 bytes, so 80 before it ends at exactly 90 and still fits, while 81 would
    // end at 91 and gives no result.
    const struct {
        int before;
        bool added;
    } cases[] = {{80, true}, {81, false}, {85, false}, {90, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const QString memo(c.before, QLatin1Char('a'));
        const std::optional<QString> result = withSmsToken(memo, mileage);
        // Fatal on purpose: the dereference below must not be reached with an empty optional.
        ASSERT_EQ(result.has_value(), c.added);
        if (c.added) {
            EXPECT_EQ(*result, memo + QStringLiteral("%마일리지%"));
            EXPECT_LE(cp949::byteCount(*result), kSmsMemoBytes);
        }
    }
    // "%고객명%" is 1+6+1 = 8 bytes, and 78+8 = 86.
    EXPECT_EQ(cp949::byteCount(*withSmsToken(QString(78, QLatin1Char('a')), QStringLiteral("고객명"))), 86);
}

// A reply row as it arrives, read by the owner's read procedure.
std::optional<SmsTemplateRow> parseSmsTemplateRow(SmsOwner owner, const QStringList& columns) {
    // The leading :: is needed because this helper hides the global reader of the same name.
    return ::parseSmsTemplateRow(WireRow(smsTemplateSchema(owner), columns));
}

// The value carries its own index, so an expected "v12" says that the text was read from column
// 12.
QStringList columnsOf(int count) {
    QStringList c;
    for (int i = 0; i < count; ++i)
        c.append(QStringLiteral("v%1").arg(i));
    return c;
}

TEST(SmsTemplates, BranchRowsFillBothPagesAndTheSendTime) {
    QStringList c = columnsOf(28);
    // A switch stands just before its text: 1 with "v2", 11 with "v12", 26 with "v27". The send
    // time in column 13 breaks the step of two, so the seventh customer switch is 14.
    for (int switchColumn : {1, 3, 5, 7, 9, 11, 14, 16, 18, 20, 22, 24, 26})
        c[switchColumn] = QStringLiteral("N");
    c[1] = QStringLiteral("Y");
    c[11] = QStringLiteral("y"); // only "Y" switches on
    c[14] = QStringLiteral("Y");
    c[13] = QStringLiteral("16:00");
    c[26] = QStringLiteral("Y");
    const std::optional<SmsTemplateRow> row = parseSmsTemplateRow(SmsOwner::Branch, c);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->clear);
    EXPECT_EQ(row->customer.rows[0], (SmsTemplate{true, "v2"}));
    EXPECT_EQ(row->customer.rows[5], (SmsTemplate{false, "v12"}));
    EXPECT_EQ(row->customer.rows[6], (SmsTemplate{true, "v15"}));
    EXPECT_TRUE(row->customer.sendAt16);
    EXPECT_EQ(row->sender.rows[0], (SmsTemplate{false, "v17"}));
    EXPECT_EQ(row->sender.rows[5], (SmsTemplate{true, "v27"}));
    EXPECT_FALSE(row->cardAlarms);

    c[13] = QStringLiteral("14:00");
    EXPECT_FALSE(parseSmsTemplateRow(SmsOwner::Branch, c)->customer.sendAt16);
    // One column short of the 28 gives no row at all, not a partly filled one.
    EXPECT_FALSE(parseSmsTemplateRow(SmsOwner::Branch, columnsOf(27)));
}

TEST(SmsTemplates, StoreRowsCarryTheCardAlarmsAndNoRowSix) {
    QStringList c = columnsOf(27);
    // The store layout has no pair for rows[5], which keeps its default value, so column 11
    // switches rows[6] here, where in the branch layout it switches rows[5].
    c[11] = QStringLiteral("Y");
    c[25] = QStringLiteral("Y");
    c[26] = QStringLiteral("N");
    const std::optional<SmsTemplateRow> row = parseSmsTemplateRow(SmsOwner::Store, c);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->customer.rows[4], (SmsTemplate{false, "v10"}));
    EXPECT_EQ(row->customer.rows[5], SmsTemplate{});
    EXPECT_EQ(row->customer.rows[6], (SmsTemplate{true, "v12"}));
    EXPECT_EQ(row->sender.rows[0].text, QStringLiteral("v14"));
    EXPECT_EQ(row->sender.rows[5].text, QStringLiteral("v24"));
    ASSERT_TRUE(row->cardAlarms);
    EXPECT_EQ(*row->cardAlarms, (std::array<QString, 2>{"Y", "N"}));
    EXPECT_FALSE(parseSmsTemplateRow(SmsOwner::Store, columnsOf(26)));
}

TEST(SmsTemplates, ARowOfOneColumnClearsThePage) {
    for (SmsOwner owner : {SmsOwner::Branch, SmsOwner::Store}) {
        // A single column followed by an empty one must clear the page too, although other short
        // rows are refused.
        for (const QStringList& columns : {QStringList{"20001"}, QStringList{"20001", ""}}) {
            const std::optional<SmsTemplateRow> row = parseSmsTemplateRow(owner, columns);
            ASSERT_TRUE(row);
            EXPECT_TRUE(row->clear);
        }
    }
}

} // namespace
