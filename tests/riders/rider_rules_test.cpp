// The rider window's rules without a window: selectors and their codes over a branch table,
// the date presets, the business-day bound, one-decimal rounding and the list row.
#include "riders/rider_dates.h"
#include "riders/rider_record.h"
#include "riders/rider_selectors.h"
#include "tests/support/box_responder.h"

#include <gtest/gtest.h>

namespace {

// The demo organisation's branches, with 벨모르총판 coming back after 한빛총판.
const QList<RiderBranchRow> kRows = {
    {"10001", "벨모르총판", "20001", "강남지사"},
    {"10001", "벨모르총판", "20002", "서초지사"},
    {"10002", "한빛총판", "20004", "분당지사"},
    {"10001", "벨모르총판", "20003", "송파지사"},
};

// The table fixes two things per user level: whether "전체" heads the branch list, and where the
// selection lands. Levels 20 and 30 get the bare branches, so 20002 sits at index 1; with "전체" in
// front the positions move up by one, so 20003, fourth in the table, is at index 4.
TEST(RiderSelectors, ItemsByLevelAndSelectedBranch) {
    const QStringList branches{"강남지사", "서초지사", "분당지사", "송파지사"};
    const QStringList withAll = QStringList{"전체"} + branches;
    const struct {
        const char* level;
        const char* selected;
        QStringList brNames;
        int brIndex;
    } cases[] = {
        {"10", "", withAll, 0},
        {"20", "20002", branches, 1},
        {"30", "20002", branches, 1},
        {"30", "", branches, 0},
        {"40", "20003", withAll, 4},
        {"40", "", withAll, 0},
        {"AB", "", withAll, 0},        // not a number: counts as 40
        {"70", "20004", withAll, 3},
        {"71", "29999", withAll, 0},   // a branch not in the table selects nothing special
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + "/" + c.selected);
        const RiderSelectorItems items = riderSelectorItems(kRows, QString::fromLatin1(c.level),
                                                            QString::fromLatin1(c.selected));
        // Names and index are checked together because the index has meaning only against the list
        // it was computed for. An empty or unknown branch code ends at 0, which is "전체" in one
        // list and the first branch in the other.
        EXPECT_EQ(items.brNames, c.brNames);
        EXPECT_EQ(items.brIndex, c.brIndex);
        // A distributor returning after another one is listed again.
        EXPECT_EQ(items.hdNames, (QStringList{"벨모르총판", "한빛총판", "벨모르총판"}));
    }
}

// Names are looked up in the branch table and the user's own codes, 10009 and 20009, stand in when
// they are not found. "전체" is different from an unknown name: it gives an empty branch code, not
// the user's own. The status index becomes two digits, 2 giving "02", while 0 gives an empty
// string.
TEST(RiderSelectors, CodesFromSelectorsFallBackToTheUsersOwn) {
    const struct {
        const char* hdName;
        const char* brName;
        int status;
        RiderCodes expected;
    } cases[] = {
        {"한빛총판", "분당지사", 1, {"10002", "20004", "01"}},
        {"벨모르총판", "전체", 0, {"10001", "", ""}},
        {"벨모르총판", "송파지사", 2, {"10001", "20003", "02"}},
        {"없는총판", "없는지사", 3, {"10009", "20009", "03"}},   // own codes
        {"", "", 1, {"10009", "20009", "01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brName);
        const RiderCodes codes = riderCodesFromSelectors(kRows, QString::fromUtf8(c.hdName),
                                                         QString::fromUtf8(c.brName), c.status,
                                                         QStringLiteral("10009"), QStringLiteral("20009"));
        EXPECT_EQ(codes.hdCode, c.expected.hdCode);
        EXPECT_EQ(codes.brCode, c.expected.brCode);
        EXPECT_EQ(codes.status, c.expected.status);
    }
    // The order of these items is part of the rule, since the item's index becomes the status
    // code: "정상" at 1 is sent as "01". Inserting or reordering an item changes what a search asks
    // for.
    EXPECT_EQ(riderStatusItems(), (QStringList{"전체", "정상", "정지", "퇴직"}));
    EXPECT_EQ(riderStatusItems().at(kRiderStatusStart), QStringLiteral("정상"));
}

QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); }
QDate day(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

// The business day turns at 09:00. At 08:30 on 5 March it is still 4 March, so Today runs from the
// 4th to the 5th; at 09:30 it runs from the 5th to the 6th. ThisMonth ignores that turn and takes
// the calendar month of the clock.
TEST(RiderDates, PresetsCountFromTheBusinessDayOrTheCalendar) {
    const struct {
        const char* now;
        RiderDatePreset preset;
        const char* from;
        const char* to;
    } cases[] = {
        {"2014-03-05T08:30:00", RiderDatePreset::Today, "2014-03-04", "2014-03-05"},
        {"2014-03-05T09:30:00", RiderDatePreset::Today, "2014-03-05", "2014-03-06"},
        {"2014-03-05T08:30:00", RiderDatePreset::Yesterday, "2014-03-03", "2014-03-04"},
        {"2014-03-05T09:30:00", RiderDatePreset::Yesterday, "2014-03-04", "2014-03-05"},
        {"2014-03-05T09:30:00", RiderDatePreset::LastWeek, "2014-02-26", "2014-03-05"},
        // One calendar month back from now itself, clamped to the month's end.
        {"2014-03-31T09:30:00", RiderDatePreset::LastMonth, "2014-02-28", "2014-03-31"},
        {"2014-03-31T08:30:00", RiderDatePreset::LastMonth, "2014-02-28", "2014-03-30"},
        // The calendar month of now, even before 09:00 on its first day.
        {"2014-04-30T09:30:00", RiderDatePreset::ThisMonth, "2014-04-01", "2014-04-30"},
        {"2014-04-01T08:30:00", RiderDatePreset::ThisMonth, "2014-04-01", "2014-04-30"},
        {"2016-02-29T10:00:00", RiderDatePreset::ThisMonth, "2016-02-01", "2016-02-29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.now) + " " + std::to_string(int(c.preset)));
        const RiderDateRange r = riderDateRange(c.preset, at(c.now));
        EXPECT_EQ(r.from, day(c.from));
        EXPECT_EQ(r.to, day(c.to));
    }
}

TEST(RiderDates, DayBoundIsARealDateAtNine) {
    // The first ten characters decide the result: a time behind the date is dropped and 09:00:00
    // put in its place, so 23:59:59 still gives 090000.
    EXPECT_EQ(riderDayBound(QStringLiteral("2014-03-05")), QStringLiteral("20140305090000"));
    EXPECT_EQ(riderDayBound(QStringLiteral("2014-03-05 23:59:59")), QStringLiteral("20140305090000"));
    // Each text fails for its own reason: nothing there, a day February lacks, a thirteenth month,
    // parts without their leading zero, and letters in the right layout.
    for (const char* refused : {"", "2014-02-30", "2014-13-01", "2014-3-5", "abcd-ef-gh"})
        EXPECT_FALSE(riderDayBound(QString::fromLatin1(refused)).has_value()) << refused;

    // The responder must exist before the call, because it collects the message box that the
    // refusal raises.
    BoxResponder boxes;
    EXPECT_FALSE(riderDayBoundOrTell(QStringLiteral("2014-02-30")).has_value());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("조회일이 잘못되었습니다."));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("I"));
}

// Exact halves go to the even digit: 0.25 is 2.5 tenths and becomes 0.2. The 0.15 case is not such
// a half, as its binary value lies just below it, and 0.1 is expected. Changing the arithmetic
// inside the rounding can flip that case.
TEST(RiderNumbers, OneDecimalRoundsHalvesToEven) {
    const struct {
        double in;
        double out;
    } cases[] = {{3.14, 3.1}, {3.16, 3.2}, {0.05, 0.0}, {0.25, 0.2}, {0.45, 0.4}, {1.25, 1.2},
                 {-0.05, 0.0}, {0.15, 0.1}, {2.5, 2.5}};
    for (const auto& c : cases)
        EXPECT_NEAR(roundOneDecimal(c.in), c.out, 1e-9) << c.in;
}

// Each column first holds its own index as "c0", "c1" and so on, so a later expectation of "c18"
// shows which record column a list value was taken from. The columns replaced afterwards are those
// whose formatting is under test.
QStringList fullRecord() {
    QStringList r;
    for (int i = 0; i < kRiderRecordColumns; ++i)
        r.append(QStringLiteral("c%1").arg(i));
    r[riderRecordColumn(u"handset")] = QStringLiteral("01012345678");
    r[riderRecordColumn(u"mobile")] = QStringLiteral("0255501234");
    r[riderRecordColumn(u"cash")] = QStringLiteral("abc");
    r[riderRecordColumn(u"runs")] = QStringLiteral("7");
    r[riderRecordColumn(u"runAmount")] = QStringLiteral("-2500");
    r[riderRecordColumn(u"workHours")] = QStringLiteral("09001800");
    r[riderRecordColumn(u"joinDate")] = QStringLiteral("20130105");
    r[riderRecordColumn(u"leaveDate")] = QString();
    r[riderRecordColumn(u"vAccount")] = QStringLiteral("56200000123456");
    return r;
}

// The list values leave out the grid's tick column, so value i belongs to grid column i + 1. The
// row number passed in, here 3, comes first.
TEST(RiderRecord, ListValuesAreFormattedAndShortRowsRefused) {
    const std::optional<QStringList> v = riderListValues(WireRow(riderRecordSchema(), fullRecord()), 3);
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->size(), kRiderRecordBase - 1);
    EXPECT_EQ(v->at(0), QStringLiteral("3"));
    EXPECT_EQ(v->at(1), QStringLiteral("c1"));
    EXPECT_EQ(v->at(2), QStringLiteral("c18"));
    EXPECT_EQ(v->at(5), QStringLiteral("010-1234-5678"));
    // A number starting with 02 has a two-digit area code, so its ten digits split 2-4-4, where
    // the handset's eleven split 3-4-4.
    EXPECT_EQ(v->at(6), QStringLiteral("02-5550-1234"));
    EXPECT_EQ(v->at(8), QStringLiteral("0")) << "cash that is not a number reads 0";
    EXPECT_EQ(v->at(10), QStringLiteral("7"));
    EXPECT_EQ(v->at(11), QStringLiteral("-2500"));
    EXPECT_EQ(v->at(12), QStringLiteral("09:00~18:00"));
    EXPECT_EQ(v->at(17), QStringLiteral("2013-01-05"));
    EXPECT_EQ(v->at(18), QString());
    EXPECT_EQ(v->at(25), QStringLiteral("5620-0000-123456"));
    EXPECT_EQ(v->at(26), QStringLiteral("c57"));

    // Without working hours the cell must be blank; a lone "~" or ":" would mean the formatter ran
    // on an empty text.
    QStringList empty = fullRecord();
    empty[riderRecordColumn(u"workHours")].clear();
    EXPECT_EQ(riderListValues(WireRow(riderRecordSchema(), empty), 1)->at(12), QString());
    // One column too few is enough for a refusal: the result is empty and no partly filled row
    // comes back.
    EXPECT_FALSE(riderListValues(WireRow(riderRecordSchema(), fullRecord().mid(0, kRiderRecordColumns - 1)), 1).has_value());
    EXPECT_TRUE(riderStopped(QStringLiteral("정지")));
    EXPECT_TRUE(riderStopped(QStringLiteral("퇴직")));
    EXPECT_FALSE(riderStopped(QStringLiteral("정상")));
}

} // namespace
