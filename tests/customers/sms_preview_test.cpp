// The SMS composer's preview and its refusal lists, without the window: small refusal files
// in a temporary "DATABASE" folder and a few recipients of one or two branches.
#include "core/text/codepage.h"
#include "customers/bulk_sms_rows.h"
#include "customers/sms_periods.h"
#include "customers/sms_preview.h"
#include "customers/sms_refusal_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace sms;

class RefusalFolder : public ::testing::Test {
protected:
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    void write(const char* name, const QStringList& lines) const {
        ASSERT_TRUE(writeRefusalFile(folder() + QLatin1String(name), lines));
    }
    QByteArray bytes(const char* name) const {
        QFile file(folder() + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The headers with the numbers in their places, as the window writes the file.
    static QStringList listed(const QStringList& numbers) { return withEntriesAdded({}, numbers); }

    QTemporaryDir dir_;
};

Recipient recipient(const char* number, const char* branch = "B01", const char* sender = "02-555-0100",
                    const char* name = "") {
    return {QString::fromLatin1(branch), QString::fromLatin1(sender), QString::fromLatin1(number),
            QString::fromUtf8(name)};
}

QList<SenderCount> sendersOf(const QList<Recipient>& recipients) {
    QList<SenderCount> senders;
    for (const Recipient& r : recipients) {
        auto known = std::find_if(senders.begin(), senders.end(), [&](const SenderCount& s) {
            return s.branchCode == r.branchCode && s.representative == r.representative;
        });
        if (known != senders.end())
            ++known->count;
        else
            senders.append({r.branchCode, r.representative, 1});
    }
    return senders;
}

PreviewResult preview(const QList<Recipient>& recipients, const RefusalLists& refusals,
                      const QString& message = QStringLiteral("안내"), bool direct = false) {
    PreviewInput input;
    input.message = message;
    input.recipients = recipients;
    input.refusals = refusals;
    input.directSender = direct;
    input.senderBox = QStringLiteral("1588-0000");
    const QList<BranchRow> branches =
        branchRowsOf(sendersOf(recipients), {QStringLiteral("B01")}, {QStringLiteral("강남지사")});
    return buildPreview(input, branches);
}

QStringList numbersOf(const PreviewResult& result) {
    QStringList numbers;
    for (const SendRow& row : result.rows)
        numbers.append(row.customerNumber);
    return numbers;
}

TEST_F(RefusalFolder, RefusedNumbersAreFoundInTheWholeSectionOfTheirFirstFourDigits) {
    write(kRefusalFileName, listed({"01000000001", "01012345678", "01098765432", "01190000000"}));
    const RefusalLists refusals = loadRefusalLists(folder(), false);
    struct Case {
        QList<Recipient> recipients;
        QStringList kept;
    };
    const Case cases[] = {
        // the first line of its section
        {{recipient("01000000001"), recipient("01055550000")}, {"01055550000"}},
        // two refused numbers in descending order: the later one stands earlier in the section
        {{recipient("01098765432"), recipient("01012345678"), recipient("01077770000")}, {"01077770000"}},
        // 0111-0119 stand under "0110"
        {{recipient("01190000000")}, {}},
    };
    for (const Case& c : cases) {
        const PreviewResult result = preview(c.recipients, refusals);
        EXPECT_EQ(numbersOf(result), c.kept);
        EXPECT_EQ(result.branches.value(0).count, c.kept.size());
    }
}

TEST_F(RefusalFolder, ANumberListedUnderAnotherHeaderIsNotFound) {
    // The earlier product's file is read as it stands: a number put by hand under "0102" is in
    // no section its prefix reaches, and one standing before every header in none at all.
    write(kAdRefusalName, {"01055556666", "0100", "0101", "0102", "01012345678", "0103"});
    const PreviewResult result =
        preview({recipient("01012345678"), recipient("01055556666")}, loadRefusalLists(folder(), true));
    EXPECT_EQ(numbersOf(result), (QStringList{"01012345678", "01055556666"}));
}

TEST_F(RefusalFolder, CarrierListJoinsAndTheAdvertisingListCountsOnlyWithTheFlag) {
    write(kRefusalFileName, listed({}));
    write(kCarrierRefusalName, {"010-3333-4444"});
    write(kAdRefusalName, listed({"01055556666"}));
    const QList<Recipient> recipients = {recipient("01033334444"), recipient("01055556666")};
    EXPECT_EQ(numbersOf(preview(recipients, loadRefusalLists(folder(), false))), QStringList{"01055556666"});
    EXPECT_EQ(numbersOf(preview(recipients, loadRefusalLists(folder(), true))), QStringList{});
}

TEST_F(RefusalFolder, MissingFilesRefuseNothing) {
    const PreviewResult result = preview({recipient("01012345678")}, loadRefusalLists(folder(), true));
    EXPECT_EQ(numbersOf(result), QStringList{"01012345678"});
}

TEST(SmsPreview, NumbersThatAreNotMobileAreDroppedWithTheirBranchCountLowered) {
    struct Case {
        const char* number;
        const char* sender;
        bool kept;
    };
    const Case cases[] = {
        {"01012345678", "02-555-0100", true}, {"0212345678", "02-555-0100", false},
        {"010123456789", "02-555-0100", false}, {"0", "02-555-0100", false},
        {"0101234567a", "02-555-0100", false}, {"0161234567", "02-555-0100", true},
        {"0151234567", "02-555-0100", false}, {"01012345678", "abc", false},
    };
    for (const Case& c : cases) {
        const PreviewResult result = preview({recipient(c.number, "B01", c.sender)}, {});
        EXPECT_EQ(result.rows.size(), c.kept ? 1 : 0) << c.number;
        EXPECT_EQ(result.branches.value(0).count, c.kept ? 1 : 0) << c.number;
    }
}

TEST(SmsPreview, LongMessagesAreCutOnceIntoWholeCharactersReachingSeventyEightBytes) {
    struct Case {
        QString message;
        QStringList parts;
    };
    const QString hangul43 = QString(43, QChar(0xAC00));
    const QString ascii77 = QString(77, QLatin1Char('a'));
    const Case cases[] = {
        {QString(40, QChar(0xAC00)), {QString(40, QChar(0xAC00))}},  // 80 bytes stays whole
        {hangul43, {QString(39, QChar(0xAC00)), QString(4, QChar(0xAC00))}},
        // the 78th byte starts a two-byte character: 79 bytes
        {ascii77 + QString(3, QChar(0xAC00)), {ascii77 + QChar(0xAC00), QString(2, QChar(0xAC00))}},
        // the rest is trimmed
        {QString(78, QLatin1Char('a')) + QStringLiteral("   b"), {QString(78, QLatin1Char('a')), "b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitMessage(c.message), c.parts) << c.message.toStdString();

    const PreviewResult result = preview({recipient("01012345678")}, {}, hangul43);
    ASSERT_EQ(result.rows.size(), 2);
    EXPECT_EQ(cp949::byteCount(result.rows.at(0).message), 78);
    EXPECT_EQ(cp949::byteCount(result.rows.at(1).message), 8);
    EXPECT_EQ(result.rows.at(1).customerNumber, QStringLiteral("01012345678"));
    EXPECT_EQ(result.branches.value(0).count, 2);
}

TEST(SmsPreview, TagsAreReplacedAndLineBreaksBecomeCarriageReturns) {
    const QString message = QStringLiteral("<$고객명$>님\r\n<$지사명$> <$대표번호$>");
    PreviewResult result = preview({recipient("01012345678", "B01", "02-555-0100", "")}, {}, message);
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows.at(0).message, QStringLiteral("고객님\r강남지사 02-555-0100"));
    EXPECT_EQ(shownMessage(result.rows.at(0).message), QStringLiteral("고객님¿강남지사 02-555-0100"));

    result = preview({recipient("01012345678", "B99", "02-555-0100", "김철수")}, {}, message);
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows.at(0).message, QStringLiteral("김철수님\r대리업체 02-555-0100"));
}

TEST(SmsPreview, OneRowPerKeyAndTheSenderByDirectInput) {
    const QList<Recipient> twice = {recipient("01012345678"), recipient("01012345678")};
    PreviewResult result = preview(twice, {});
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.dropped.repeated, 1);
    EXPECT_EQ(result.branches.value(0).count, 1) << "the branch counts what is sent";
    EXPECT_EQ(result.rows.at(0).key, QStringLiteral("01012345678-02-555-0100"));
    EXPECT_EQ(result.rows.at(0).sender, QStringLiteral("025550100"));

    // A typed sender makes the customer number the key: two representatives, one message.
    result = preview({recipient("01012345678"), recipient("01012345678", "B01", "031-000-0000")}, {},
                     QStringLiteral("안내"), true);
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.rows.at(0).key, QStringLiteral("01012345678"));
    EXPECT_EQ(result.rows.at(0).sender, QStringLiteral("15880000"));
}

TEST(SmsPreview, CashAfterSendingChargesSixteenPerMessage) {
    QList<BranchRow> branches(3);
    branches[0].cash = QStringLiteral("1,000");
    branches[0].count = 10;
    branches[1].cash = QStringLiteral("160");
    branches[1].count = 10;
    branches[2].count = 1;
    chargeBranches(branches);
    EXPECT_EQ(branches[0].cashAfter, 840);
    EXPECT_EQ(branches[0].note, QStringLiteral("가능"));
    EXPECT_EQ(branches[1].cashAfter, 0);
    EXPECT_EQ(branches[1].note, QStringLiteral("불가"));
    EXPECT_EQ(branches[2].cashAfter, -16);
    EXPECT_EQ(branches[2].note, QStringLiteral("불가"));
}

TEST_F(RefusalFolder, TypedNumbersBecomeOneEntryUnderTheHeaders) {
    QStringList list = withEntriesAdded({QStringLiteral("0099999")}, {"010-1234-5678", "010 1234 5678"});
    EXPECT_EQ(list.count(QStringLiteral("01012345678")), 1);
    EXPECT_FALSE(list.contains(QStringLiteral("0099999"))); // sorts before "0100"
    EXPECT_EQ(list.count(QStringLiteral("0100")), 1);
    list = withEntriesAdded(list, {"01099990000"});
    EXPECT_EQ(list.size(), 16 + 2);
    EXPECT_EQ(list.first(), QStringLiteral("0100"));
    EXPECT_TRUE(std::is_sorted(list.cbegin(), list.cend()));

    write(kRefusalFileName, withEntriesAdded({}, {QStringLiteral("김01012345678")}));
    EXPECT_TRUE(bytes(kRefusalFileName).contains(cp949::encode(QStringLiteral("김01012345678\r\n"))));
    EXPECT_TRUE(bytes(kRefusalFileName).startsWith("0100\r\n0101\r\n"));
}

TEST_F(RefusalFolder, DashesAreRemovedFromTheFileWhenItIsLoaded) {
    write(kRefusalFileName, {"0100", "010-1111-2222"});
    EXPECT_EQ(loadMainRefusalFile(folder() + QLatin1String(kRefusalFileName)),
              (QStringList{"0100", "01011112222"}));
    EXPECT_EQ(bytes(kRefusalFileName), QByteArray("0100\r\n01011112222\r\n"));
}

TEST(RefusalList, RemovingManyEntriesKeepsTheHeaders) {
    QStringList numbers;
    for (int i = 0; i < 20; ++i)
        numbers.append(QStringLiteral("010000000%1").arg(i, 2, 10, QLatin1Char('0')));
    const QStringList list = withEntriesAdded({}, numbers + QStringList{"01099999999"});
    const QStringList after = withEntriesRemoved(list, numbers + refusalHeaders());
    EXPECT_EQ(after, withEntriesAdded({}, {"01099999999"}));
    EXPECT_EQ(after.size(), 17);
}

TEST(BulkRows, LandLinesGoAndNumbersKeepOnlyTheirDigits) {
    const SheetRows rows = {{"a", "02-123-4567"}, {"b", "010 9876 5432"}, {"c", "1012345678"}, {"d", ""}};
    EXPECT_EQ(removeLandLines(rows, 1, true), (SheetRows{{"b", "01098765432"}}));
    EXPECT_EQ(removeLandLines(rows, 1, false).size(), 4);
    EXPECT_EQ(removeLandLines(rows, 1, false).at(0).at(1), QStringLiteral("021234567"));
}

TEST(BulkRows, DuplicatesKeepTheLastRowOfEachRun) {
    const SheetRows same = {{"1588", "01011112222", "가"}, {"1588", "01011112222", "나"},
                            {"1577", "01011112222", "다"}, {"1588", "01033334444", "라"}};
    SheetRows kept = removeDuplicates(same, 1, -1);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept.at(0).at(2), QStringLiteral("다"));
    kept = removeDuplicates(same, 1, 0);
    ASSERT_EQ(kept.size(), 3); // 1577-..., 1588-0101111 (the last of two), 1588-0103333
    EXPECT_EQ(kept.at(1).at(2), QStringLiteral("나"));
}

TEST(BulkRows, TransferCountsSendersAndSortsRecipientsBySender) {
    const SheetRows rows = {{"1588", "01011112222", "가"}, {"1577", "01033334444", ""}, {"1588", "01055556666", "다"}};
    BulkTransfer transfer = transferRows(rows, QStringLiteral("B01"), QString(), 0, 1, 2);
    ASSERT_EQ(transfer.recipients.size(), 3);
    EXPECT_EQ(transfer.recipients.at(0).representative, QStringLiteral("1577"));
    ASSERT_EQ(transfer.senders.size(), 2);
    EXPECT_EQ(transfer.senders.at(0).count, 2);
    transfer = transferRows(rows, QStringLiteral("B01"), QStringLiteral("0215880000"), -1, 1, -1);
    ASSERT_EQ(transfer.senders.size(), 1);
    EXPECT_EQ(transfer.senders.at(0).count, 3);
    EXPECT_EQ(transfer.recipients.at(0).customerName, QString());
}

TEST(SmsResults, OpenFromOneToNinePmByTheServerClock) {
    const std::pair<const char*, bool> cases[] = {
        {"20260315010000", true}, {"20260315210059", true}, {"20260315210100", false},
        {"20260315005959", false}, {"", false}, {"2026031512000", false}, {"20260315ab0000", false},
    };
    for (const auto& [time, open] : cases)
        EXPECT_EQ(resultsOpenAt(QString::fromLatin1(time)), open) << time;
}

TEST(SmsResults, PeriodPresetsCountFromTheDayGiven) {
    const QDate day(2026, 3, 15);
    EXPECT_EQ(periodPreset(day, 0), std::make_pair(day, QDate(2026, 3, 16)));
    EXPECT_EQ(periodPreset(day, 1), std::make_pair(QDate(2026, 3, 14), day));
    EXPECT_EQ(periodPreset(day, 2), std::make_pair(QDate(2026, 3, 8), day));
    EXPECT_EQ(periodPreset(day, 3), std::make_pair(QDate(2026, 2, 12), day));
    EXPECT_EQ(periodPreset(day, 4), std::make_pair(QDate(2026, 3, 1), QDate(2026, 3, 31)));
}

} // namespace
