// The demo server's own telephone grouping and hiding, which the program's numbers are checked
// against end to end: every length band, the Seoul exception, the parenthesis that counts.
#include "demo/server/telephone_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerTelephoneNumbers, GroupedByLength) {
    const struct {
        const char* text;
        const char* grouped;
    } cases[] = {
        {"1234", "1234"},
        {"1234567", "123-4567"},
        {"15881234", "1588-1234"},
        {"021234567", "02-123-4567"},
        {"02-123-4567", "02-123-4567"},
        {"0212345678", "02-1234-5678"},
        {"0311234567", "031-123-4567"},
        {" 010 1234 5678", "010-1234-5678"},
        {"123456789012345", "123-4567-89012345"},
        {"1234567890123456", "1234567890123456"},
        {"(02)12345678", "(02-1234-5678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(telWithDashes(QString::fromLatin1(c.text)), QString::fromLatin1(c.grouped)) << c.text;
}

TEST(ServerTelephoneNumbers, HiddenButTheLastFour) {
    EXPECT_EQ(hiddenTel(QStringLiteral("010-1234-5678")), QStringLiteral("***-****-5678"));
    EXPECT_EQ(hiddenTel(QStringLiteral("0212345678")), QStringLiteral("***-***-5678"))
        << "the stars no longer begin with 02";
    EXPECT_EQ(hiddenTel(QStringLiteral("12345")), QStringLiteral("*-2345"));
    EXPECT_EQ(hiddenTel(QStringLiteral("1234")), QStringLiteral("1234")) << "four characters are not hidden";
}

} // namespace
