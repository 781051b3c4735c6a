/*
 * Fills combo boxes and a grid from the global master tables and compares the items with the rows
 * put in. The fixture loads the branch tables afresh for each test, while the bank and store tests
 * load their own globals first. The order of the rows, repeated rows, empty slots and refilling
 * are what the expectations turn on.
 */
#include "core/ui/combo_fillers.h"
#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/session/user_info.h"
#include "tests/support/branch_row.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// The row has the full schema width, and the columns after the first three stay empty.
QStringList storeRow(const char* br, const char* st, const char* name) {
    QStringList row(StoreSchema::kColumns);
    row[0] = QString::fromUtf8(br);
    row[1] = QString::fromUtf8(st);
    row[2] = QString::fromUtf8(name);
    return row;
}

QStringList items(const QComboBox& c) {
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out.append(c.itemText(i));
    return out;
}

class FillerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_BranchList.clear();
        g_BranchCodes.clear();
        // Branch 20002 is listed twice on purpose, so a filler that copied rows blindly would show
        // it twice.
        const QList<QStringList> rows = {branchRow("10001", "벨모르총판", "20001", "강남지사"),
                                         branchRow("10001", "벨모르총판", "20002", "서초지사"),
                                         branchRow("10001", "벨모르총판", "20002", "서초지사"),
                                         branchRow("10002", "한빛총판", "20004", "분당지사")};
        for (const QStringList& r : rows) {
            g_BranchList.appendColumns(r);
            // One code is added per row, repeats included, which keeps both lists on the same
            // index.
            g_BranchCodes.append(r.at(2));
        }
        g_SelBrNo = TSEL_BRNO{};
    }
    QComboBox hdCode, hdName, brCode, brName;
};

TEST_F(FillerTest, DistributorsOnceAndBranchesOnceInRowOrder) {
    FillHdBrCombos(&hdCode, &hdName, &brCode, &brName, QStringLiteral("Y"), QStringLiteral("N"));
    EXPECT_EQ(items(hdCode), (QStringList{"10001", "10002"}));
    EXPECT_EQ(items(hdName), (QStringList{"벨모르총판", "한빛총판"}));
    EXPECT_EQ(items(brCode), (QStringList{"전체", "20001", "20002", "20004"}));
    EXPECT_EQ(brName.currentText(), QStringLiteral("전체"));

    // The combos still hold the earlier items here, so the exact list also proves that a fill
    // replaces them.
    FillBranchCombos(&brCode, &brName, QStringLiteral("N"));
    EXPECT_EQ(items(brName), (QStringList{"강남지사", "서초지사", "분당지사"}));
}

TEST_F(FillerTest, OwnBranchIsSelectedByItsCode) {
    // Only the code is set, and the name combo must still land on the matching branch.
    g_SelBrNo.BrCode = QStringLiteral("20004");
    FillHdBrCombos(&hdCode, &hdName, &brCode, &brName, QStringLiteral("N"), QStringLiteral("Y"));
    EXPECT_EQ(brCode.currentText(), QStringLiteral("20004"));
    EXPECT_EQ(brName.currentText(), QStringLiteral("분당지사"));
}

TEST_F(FillerTest, BanksAfterNoChoice) {
    g_BankCodes.fill(QString());
    g_BankNames.fill(QString());
    QComboBox name, code;
    FillCodeCombos(&name, &code);
    EXPECT_EQ(items(name), QStringList{QStringLiteral("선택없음")});
    // Slots 0 to 2 stay empty, so the filler has to skip empty slots instead of stopping at the
    // first one.
    g_BankCodes[3] = QStringLiteral("004");
    g_BankNames[3] = QStringLiteral("국민은행");
    FillCodeCombos(&name, &code);
    EXPECT_EQ(items(code), (QStringList{"선택없음", "004"}));
}

TEST_F(FillerTest, StoreGridAndCheckAll) {
    g_StoreList.clear();
    g_StoreList.appendColumns(storeRow("20001", "3000001", "강남 한식당"));
    g_StoreList.appendColumns(storeRow("20001", "3000002", "강남 치킨"));
    g_StoreList.appendColumns(storeRow("20002", "3000003", "서초 한식당"));
    GridModel grid({GridColumn::text(QStringLiteral("가맹점명")), GridColumn::text(QStringLiteral("코드")),
                    GridColumn::text(QStringLiteral("선택"))});
    // Branch 20001 leaves two of the three stores, and the search text, matched inside the name,
    // leaves one.
    FillStoreGrid(&grid, QStringLiteral("20001"), QStringLiteral("한식"));
    ASSERT_EQ(grid.recordCount(), 1);
    EXPECT_EQ(grid.record(0), (QStringList{"강남 한식당", "3000001"}));
    // An empty search text keeps both stores of the branch, so row 1 exists for the check below.
    FillStoreGrid(&grid, QStringLiteral("20001"), QString());
    SetGridCheckAll(&grid, 2, true);
    EXPECT_EQ(grid.value(1, 2), QStringLiteral("1"));
    EXPECT_EQ(grid.value(0, 1), QStringLiteral("3000001"));
}

} // namespace
