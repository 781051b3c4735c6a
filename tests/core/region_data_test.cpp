/*
 * Puts small region files into a test program home, runs the loader and checks what lands in
 * g_AreaTable and in the board's city combo. A region file counts only while its area's flag in
 * g_MapAreaUse is "Y"; areas are numbered from 1 and flags from 0, so area 7 answers to index 6.
 * Flags and acting user are global, so SetUp puts both back before each test.
 */
#include "core/text/codepage.h"
#include "tests/support/acting_user.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_hosts.h"
#include "core/settings/ini_file.h"
#include "core/master/map_updater.h"
#include "core/settings/paths.h"
#include "core/master/region_data.h"
#include "core/ui/tfrm_progress.h"
#include "core/session/user_info.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class RegionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("map"));
        g_MapAreaUse.fill(QStringLiteral("N"));
        changeUser({.region = ""});
    }
    // Stores the lines as CP949 with CR LF after each one, the last included. The caller supplies
    // the │ between fields as part of the line.
    void writeRegion(int area, const QStringList& lines) {
        QFile f(regionFilePath(area));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cp949::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    // Declaration order matters here: ini is taken from home and combo refers into board, so each
    // must follow the member it depends on.
    ProgramHome home;
    IniFile* const ini = home.ini.get();
    RecordingBoard board;
    QStringList& combo = board.cityCombo;
};

TEST_F(RegionTest, LinesFillTheTableByKind) {
    writeRegion(1, {QStringLiteral("서울특별시│강남구│역삼동│1│1168010100"),
                    QStringLiteral("서울특별시│강남구│테헤란로│2│1168020001"),
                    QStringLiteral("서울특별시│강남구│기타│3│1168030001"),
                    QStringLiteral("서울특별시│짧은줄"),
                    QStringLiteral("서울특별시│서초구│서초동│1│1165010800")});
    writeRegion(2, {QStringLiteral("경기도│성남시│정자동│1│4113510300")});
    g_MapAreaUse[0] = QStringLiteral("Y");
    proc_RegionDataLoad();
    EXPECT_EQ(g_AreaTable.province.size(), 4);   // the short line is skipped
    EXPECT_EQ(g_AreaTable.areaCode.at(1), QStringLiteral("1168020001"));
    EXPECT_EQ(g_AreaTable.kind.at(2), QStringLiteral("3"));
    // Four rows yield three keys, so a key's index is not its row's index. The kind 1 rows join
    // province, city and district; the bare province is the only key from the other two.
    EXPECT_EQ(g_AreaTable.searchKey,
              (QStringList{QStringLiteral("서울특별시강남구역삼동"), QStringLiteral("서울특별시"),
                           QStringLiteral("서울특별시서초구서초동")}));
    // The "지역전체" entry plus the 16 provinces that an empty region code gives.
    EXPECT_EQ(combo.size(), 17);
    EXPECT_EQ(combo.first(), QStringLiteral("지역전체"));

    // A second load replaces the first; an area in use without a file adds nothing.
    g_MapAreaUse[0] = QStringLiteral("N");
    g_MapAreaUse[1] = QStringLiteral("Y");
    g_MapAreaUse[2] = QStringLiteral("Y");
    proc_RegionDataLoad();
    EXPECT_EQ(g_AreaTable.province, QStringList{QStringLiteral("경기도")});
}

// With no LocalMap entries the region code picks the provinces: "5" gives two, "3" gives none, and
// the unknown "x" gives the same 16 as an empty code.
TEST_F(RegionTest, ProvincesFollowLocalMapElseTheRegionCode) {
    const struct {
        const char* regionCode;
        int count;
        const char* first;
    } cases[] = {{"", 16, "서울특별시"}, {"1", 3, "서울특별시"}, {"5", 2, "대구광역시"}, {"9", 1, "제주도"},
                 {"3", 0, ""},           {"x", 16, "서울특별시"}};
    for (const auto& c : cases) {
        const QStringList list = regionProvinceList(ini, QString::fromLatin1(c.regionCode));
        EXPECT_EQ(list.size(), c.count) << c.regionCode;
        if (c.count)
            EXPECT_EQ(list.first(), QString::fromUtf8(c.first)) << c.regionCode;
    }
    ini->WriteString(QStringLiteral("LocalMap"), QStringLiteral("경기도"), QStringLiteral("1"));
    ini->WriteString(QStringLiteral("LocalMap"), QStringLiteral("인천광역시"), QStringLiteral("1"));
    // Code "9" alone would give one province, so the two names in the combo can only come from the
    // LocalMap entries.
    changeUser({.region = "9"});
    proc_RegionDataLoad();
    EXPECT_EQ(combo, (QStringList{QStringLiteral("지역전체"), QStringLiteral("경기도"), QStringLiteral("인천광역시")}));
    EXPECT_TRUE(g_AreaTable.province.isEmpty());
}

// Nothing here closes the window, so runRegionLoader returns only if it closes by itself once the
// load is done.
TEST_F(RegionTest, TheWindowCreatesTheLastSlotsLoadsAndCloses) {
    writeRegion(7, {QStringLiteral("강원도│춘천시│효자동│1│4211010100")});
    g_MapAreaUse[6] = QStringLiteral("Y");
    runRegionLoader(nullptr);
    EXPECT_EQ(board.slotRequests, QList<OrderSlotGroup>{OrderSlotGroup::Regions});
    EXPECT_EQ(g_AreaTable.province, QStringList{QStringLiteral("강원도")});
    EXPECT_EQ(combo.first(), QStringLiteral("지역전체"));
}

} // namespace
