// The SMS dialog's rules without the window: reservation times, byte counts, the failed-number
// report, the palette's items and the template file.
#include "core/text/codepage.h"
#include "customers/sms_rules.h"
#include "customers/sms_templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SmsReservation, TwelveDigitsOfARealDateAndTimeOrNothing) {
    struct Case {
        bool reserved;
        const char* day;
        int hour;
        int minute;
        bool valid;
        const char* text;
    };
    const Case cases[] = {
        {true, "20260315", 9, 5, true, "202603150905"},
        {true, "20260315", 23, 59, true, "202603152359"},
        {false, "20260315", 9, 5, true, ""},            // unchecked: value 3 goes out empty
        {true, "20010101", 0, 0, true, "200101010000"}, // a past time is still sent
        {true, "20230230", 10, 0, false, ""},           // no 30 February
        {true, "20240229", 10, 0, true, "202402291000"},
        {true, "20260315", 24, 0, false, ""},
        {true, "2026031", 9, 5, false, ""}, // eleven characters
    };
    for (const Case& c : cases) {
        const sms::Reservation r =
            sms::reservationTime(c.reserved, QString::fromLatin1(c.day), c.hour, c.minute);
        EXPECT_EQ(r.valid, c.valid) << c.day << ' ' << c.hour;
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.day << ' ' << c.hour;
    }
}

TEST(SmsNumbers, OnlyTenOrElevenCharactersBeginningZeroOneAreMobile) {
    for (const char* yes : {"01012345678", "0161234567"})
        EXPECT_TRUE(sms::isMobileNumber(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"0255501000", "0101234567890", "010123456", "11012345678", ""})
        EXPECT_FALSE(sms::isMobileNumber(QString::fromLatin1(no))) << no;
}

TEST(SmsFailedNumbers, FiveNumbersToALineEachFollowedByAComma) {
    const QStringList seven = {"01000000001", "01000000002", "01000000003", "01000000004",
                               "01000000005", "01000000006", "01000000007"};
    EXPECT_EQ(sms::failedNumberList(seven),
              QStringLiteral("\r\n01000000001,01000000002,01000000003,01000000004,01000000005,"
                             "\r\n01000000006,01000000007,"));
    EXPECT_EQ(sms::failedNumberList({}), QString());
    EXPECT_EQ(sms::partialSendReport(3, 2, sms::failedNumberList({QStringLiteral("01099990001")})),
              QStringLiteral("3명중 2명에게 SMS를 보냈습니다.\r\n[실패번호]\r\n\r\n01099990001,"));
}

TEST(SmsBytes, HangulCountsTwoBytesAndEveryPaletteItemHasACodePageForm) {
    EXPECT_EQ(cp949::byteCount(QStringLiteral("가나다")), 6);
    EXPECT_EQ(cp949::byteCount(QStringLiteral("abc")), 3);
    EXPECT_EQ(cp949::byteCount(QStringLiteral("가a")), 3);
    ASSERT_EQ(sms::symbolItems().size(), 42);
    ASSERT_EQ(sms::emoticonItems().size(), 32);
    EXPECT_EQ(sms::symbolItems().count(QStringLiteral("♥")), 2);
    EXPECT_EQ(sms::emoticonItems().last(), QStringLiteral(">>------▷♡"));
    for (const QStringList* items : {&sms::symbolItems(), &sms::emoticonItems()})
        for (const QString& item : *items)
            EXPECT_EQ(cp949::representable(item), item) << item.toStdString();
}

class SmsTemplateFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QByteArray fileBytes() const {
        QFile f(folder() + QStringLiteral("SMS.Ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(SmsTemplateFile, ATwoLineTemplateIsStoredOnOneLineAndComesBackAsTwo) {
    const SmsTemplateStore store(folder());
    store.write(3, QStringLiteral("오늘 휴무\n내일 뵙겠습니다"));
    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.contains(QByteArray("[USER_1]")));
    EXPECT_TRUE(bytes.contains(QByteArray("Memo5=") + cp949::encode(QStringLiteral("오늘 휴무")) +
                               QByteArray("\xA7\xEF") + cp949::encode(QStringLiteral("내일 뵙겠습니다"))))
        << bytes.toHex().toStdString();
    EXPECT_EQ(store.read(3), QStringLiteral("오늘 휴무\r\n내일 뵙겠습니다"));
    EXPECT_EQ(store.read(4), QString());
    // The keys skip Memo4 and Memo8.
    store.write(8, QStringLiteral("끝"));
    EXPECT_TRUE(fileBytes().contains(QByteArray("Memo11=")));
    EXPECT_EQ(SmsTemplateStore::keys().size(), SmsTemplateStore::kCount);
    EXPECT_FALSE(SmsTemplateStore::keys().contains(QStringLiteral("Memo4")));
}

TEST_F(SmsTemplateFile, AFileThatCannotBeReadOrWrittenChangesNothing) {
    const SmsTemplateStore missing(folder() + QStringLiteral("no/such/"));
    EXPECT_EQ(missing.read(0), QString());
    missing.write(0, QStringLiteral("안녕하세요"));
    EXPECT_FALSE(QFile::exists(missing.fileName()));

    // A folder where the file should be cannot be opened, whoever runs the program.
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("SMS.Ini")));
    const SmsTemplateStore blocked(folder());
    blocked.write(0, QStringLiteral("나중"));
    EXPECT_EQ(blocked.read(0), QString());
    EXPECT_TRUE(QFileInfo(blocked.fileName()).isDir());
}

} // namespace
