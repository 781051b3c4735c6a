// The neighbourhood candidates over a fixture region table, and the representative numbers'
// grid rows, save checks and sent values, without windows.
#include "admin/area_candidates.h"
#include "admin/tel_numbers.h"
#include "core/master/region_data.h"

#include <gtest/gtest.h>

namespace {

// The table is a set of parallel columns, so each call of add appends one value to all six lists,
// and a row is the same index in each. A column left out of add would shift every later row
// against its neighbours.
TAreaTable fixtureAreas() {
    TAreaTable t;
    const auto add = [&t](const char* province, const char* district, const char* name, const char* kind) {
        t.province.append(QString::fromUtf8(province));
        t.district.append(QString::fromUtf8(district));
        t.dongOrRoad.append(QString::fromUtf8(name));
        t.kind.append(QString::fromUtf8(kind));
        t.areaCode.append(QStringLiteral("1100000000"));
        // The key joins province, district and name without a separator, for example 서울특별시송파구가락동.
        t.searchKey.append(QString::fromUtf8(province) + QString::fromUtf8(district) + QString::fromUtf8(name));
    };
    add("서울특별시", "송파구", "가락동", "1");
    add("서울특별시", "강서구", "까치산동", "1");
    add("서울특별시", "강남구", "대치동", "1");
    add("서울특별시", "강남구", "도곡동", "1");
    add("서울특별시", "강남구", "역삼동", "1");
    add("서울특별시", "강동구", "둔촌동", "1");
    // A ㄷ name in a district without 강. It has to drop out of the 강 search below while it stays in
    // the unfiltered list.
    add("서울특별시", "서초구", "대림동", "1");
    // The next three rows must not become candidates. 도산대로 has kind 2 and would otherwise fit both
    // ㄷ and 강남; 1가동 and A동 have kind 1 but begin with a digit and a Latin letter instead of a
    // Hangul syllable.
    add("서울특별시", "강남구", "도산대로", "2");
    add("서울특별시", "강남구", "1가동", "1");
    add("서울특별시", "강남구", "A동", "1");
    add("서울특별시", "중구", "황학동", "1");
    return t;
}

// Keeps the order of the candidates, so the comparisons below check the table order as well as the
// selection.
QStringList dongs(const QList<AreaCandidate>& list) {
    QStringList out;
    for (const AreaCandidate& a : list)
        out.append(a.dong);
    return out;
}

TEST(AreaCandidatesTest, ConsonantAndDistrictNarrowTheDongs) {
    const TAreaTable table = fixtureAreas();
    struct Case {
        const char* caption;
        const char* district;
        QStringList expected;
    };
    // ㄱ and ㄲ are separate ranges, so 까치산동 is missing under ㄱ. 전체 gives 8 of the 11 fixture rows.
    // The district text is trimmed and may be part of a name: " 강남 " finds 강남구, and 강 finds 강남구
    // and 강동구, which adds 둔촌동 to the two ㄷ names of 강남구.
    const Case cases[] = {
        {"ㄱ", "", {QStringLiteral("가락동")}},
        {"ㄲ", "", {QStringLiteral("까치산동")}},
        {"전체", "", {QStringLiteral("가락동"), QStringLiteral("까치산동"), QStringLiteral("대치동"),
                      QStringLiteral("도곡동"), QStringLiteral("역삼동"), QStringLiteral("둔촌동"),
                      QStringLiteral("대림동"), QStringLiteral("황학동")}},
        {"ㄷ", " 강남 ", {QStringLiteral("대치동"), QStringLiteral("도곡동")}},
        {"ㅎ", "", {QStringLiteral("황학동")}},
        {"ㄷ", "강", {QStringLiteral("대치동"), QStringLiteral("도곡동"), QStringLiteral("둔촌동")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dongs(AreaCandidates(table, ConsonantRange::of(QString::fromUtf8(c.caption)),
                                       QString::fromUtf8(c.district))),
                  c.expected)
            << c.caption << " " << c.district;
}

TEST(AreaCandidatesTest, RowsCarryDistrictAndProvinceAndRangesRemember) {
    // 역삼동 is the one fixture name that begins with ㅇ, so a single row is enough to check the other
    // two fields.
    const QList<AreaCandidate> rows =
        AreaCandidates(fixtureAreas(), ConsonantRange::of(QStringLiteral("ㅇ")), QString());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().district, QStringLiteral("강남구"));
    EXPECT_EQ(rows.first().province, QStringLiteral("서울특별시"));
    EXPECT_TRUE(ConsonantRange::of(QStringLiteral("ㅇ")).single());
    EXPECT_FALSE(ConsonantRange::of(QStringLiteral("전체")).single());
}

TEST(TelNumbersTest, GridRowReadsTheReplyColumns) {
    // The reply has its own column order: number, kind code, time, a column the grid row does not
    // show, use flag, 050 number, memo and key. Every value is different, so a mix-up of two
    // columns shows in the expected row.
    const QStringList reply{QStringLiteral("0212345678"), QStringLiteral("03"), QStringLiteral("2014-03-05 10:11:12"),
                            QStringLiteral("x"), QStringLiteral("N"), QStringLiteral("05053010001"),
                            QStringLiteral("야간"), QStringLiteral("17")};
    const ProcSchema& list = procSchema(u"SP_CSC_0309_GET_BR_TEL_LIST");
    const QStringList branch = tel::gridRow(WireRow(list, reply), 0, tel::Owner::Branch);
    // Kind 03 becomes 퀵, N becomes 미사용, both numbers get their dashes, and the time is cut to its
    // date. The position comes from the argument, not from the reply.
    EXPECT_EQ(branch, (QStringList{QStringLiteral("0"), QStringLiteral("050-5301-0001"), QStringLiteral("02-1234-5678"),
                                   QStringLiteral("퀵"), QStringLiteral("야간"), QStringLiteral("2014-03-05"),
                                   QStringLiteral("미사용"), QStringLiteral("17")}));
    EXPECT_TRUE(tel::unusedRow(branch));
    EXPECT_EQ(tel::gridRow(WireRow(list, reply), 4, tel::Owner::Store).at(tel::Kind), QString())
        << "a store has no 퀵";
    // Starts from the same reply and changes the kind and the use flag, to reach the other texts.
    // Position 4 shows that the passed index is taken as it is, without adding one.
    QStringList used = reply;
    used[1] = QStringLiteral("01");
    used[4] = QStringLiteral("Y");
    const QStringList store = tel::gridRow(WireRow(list, used), 4, tel::Owner::Store);
    EXPECT_EQ(store.at(tel::Kind), QStringLiteral("주문"));
    EXPECT_EQ(store.at(tel::Use), QStringLiteral("사용"));
    EXPECT_EQ(store.at(tel::Position), QStringLiteral("4"));
    // A flag other than Y or N gives an empty cell and is not counted as either state.
    used[4] = QStringLiteral("?");
    EXPECT_EQ(tel::gridRow(WireRow(list, used), 0, tel::Owner::Store).at(tel::Use), QString());
}

TEST(TelNumbersTest, SaveChecksComeInTheirOrder) {
    struct Case {
        tel::Owner owner;
        int mode;
        bool focused;
        bool connectionTab;
        const char* number;
        const char* tel050;
        const char* refusal;
    };
    // Several cases break two rules at once, and the refusal shows which check runs first. For a
    // branch a missing number comes before an overlong 050 number; on a store's connection tab the
    // 050 length comes before the missing number. An empty refusal means the save may go on:
    // 12-3456-7890-12345 has 18 characters but exactly 15 digits. A number of dashes and blanks
    // counts as missing.
    const Case cases[] = {
        {tel::Owner::Branch, tel::Change, false, false, "", "", "선택된 전화정보가 없습니다."},
        {tel::Owner::Branch, tel::Delete, false, false, "021234", "", "선택된 전화정보가 없습니다."},
        {tel::Owner::Branch, tel::Add, false, false, " - ", "1234567890123456", "대표번호 정보가 없습니다."},
        {tel::Owner::Branch, tel::Add, false, false, "1234567890123456", "", "대표번호의 길이는 - 부호를 제외하고 15자리입니다."},
        {tel::Owner::Branch, tel::Add, false, false, "12-3456-7890-12345", "", ""},
        {tel::Owner::Branch, tel::Change, true, false, "0212345678", "1234567890123456",
         "050번호의 길이는 - 부호를 제외하고 15자리입니다."},
        {tel::Owner::Store, tel::Delete, false, true, "", "", "선택된 전화정보가 없습니다."},
        {tel::Owner::Store, tel::Add, false, true, "", "0505-3010-0001-9999", "050번호 길이는 - 를 제외한 15자리까지 입니다."},
        {tel::Owner::Store, tel::Add, false, false, "1234567890123456", "0505-3010-0001-9999",
         "대표번호 길이는 - 를 제외한 15자리까지 입니다."},
        {tel::Owner::Store, tel::Add, false, true, "", "05053010001", "050연결번호 정보가 없습니다."},
        {tel::Owner::Store, tel::Add, false, false, "", "05053010001", "대표번호 정보가 없습니다."},
        {tel::Owner::Store, tel::Add, false, false, "02-123-4567", "", ""},
    };
    for (const Case& c : cases) {
        // A new input for each case, so no field carries over from the case before.
        tel::SaveInput in;
        in.mode = c.mode;
        in.rowFocused = c.focused;
        in.connectionTab = c.connectionTab;
        in.number = QString::fromUtf8(c.number);
        in.tel050 = QString::fromUtf8(c.tel050);
        EXPECT_EQ(tel::saveRefusal(c.owner, in), QString::fromUtf8(c.refusal)) << c.number << " " << c.tel050;
    }
}

TEST(TelNumbersTest, AddSendsTheUserAndChangesSendTheUseFlagAndKey) {
    // The same input serves both requests below; between them just the tab and the mode change.
    // The blanks and dashes are there to be removed from the sent values.
    tel::SaveInput in;
    in.number = QStringLiteral(" 02-123-4567 ");
    in.tel050 = QStringLiteral("0505-301-0001");
    in.kind = QStringLiteral("02");
    in.unusedChecked = true;
    in.memo = QStringLiteral(" 본점 ");
    in.index = QStringLiteral("9");
    in.mode = tel::Add;
    tel::SaveRequest add = tel::saveRequest(tel::Owner::Store, QStringLiteral("3000001"), QStringLiteral("op1"), in);
    EXPECT_EQ(add.proc, QStringLiteral("SP_CSC_0316_PUT_ST_TEL_INFO"));
    EXPECT_EQ(procSchema(add.proc).placeholders, 10);
    using Named = QList<std::pair<QString, QString>>;
    // The values are a list of pairs, so the comparison also fails on a changed order or an extra
    // name. That is how the missing useYn and telKey of an add are checked.
    EXPECT_EQ(add.values, (Named{{"stCode", "3000001"},
                                 {"tel", "021234567"},
                                 {"telKind", "02"},
                                 {"userId", "op1"},
                                 {"tel050", ""},
                                 {"memo", "본점"}}))
        << "the first tab sends no 050 number, and an add no use flag";
    in.connectionTab = true;
    in.mode = tel::Change;
    tel::SaveRequest change = tel::saveRequest(tel::Owner::Store, QStringLiteral("3000001"), QStringLiteral("op1"), in);
    EXPECT_EQ(change.proc, QStringLiteral("SP_CSC_0317_MOD_ST_TEL_INFO"));
    EXPECT_EQ(procSchema(change.proc).placeholders, 11);
    // Against the add, userId is gone, useYn is N because 미사용 is checked, telKey carries the index
    // of the row, and the connection tab lets the 050 number through without its dashes.
    EXPECT_EQ(change.values, (Named{{"stCode", "3000001"},
                                    {"tel", "021234567"},
                                    {"telKind", "02"},
                                    {"useYn", "N"},
                                    {"tel050", "05053010001"},
                                    {"memo", "본점"},
                                    {"telKey", "9"}}));
    in.unusedChecked = false;
    EXPECT_EQ(tel::useFlag(in), QStringLiteral("Y"));
    // The box is still unchecked here, which gave Y for a change one step earlier.
    in.mode = tel::Delete;
    EXPECT_EQ(tel::useFlag(in), QStringLiteral("N")) << "a deletion is a change to N whatever 미사용 shows";
    // The mode is still Delete, so this also shows that a branch's deletion goes out through the
    // procedure for changes.
    EXPECT_EQ(tel::saveRequest(tel::Owner::Branch, QStringLiteral("1001"), QString(), in).proc,
              QStringLiteral("SP_CSC_0308_MOD_BR_TEL_INFO"));
}

} // namespace
