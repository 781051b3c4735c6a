// What the board makes of a ring from the caller-ID server, read from the master tables:
// the tab's service kind, the window's presets and the word the call is logged with.
#include "orders/board/call_plan.h"

#include "core/master/master_data.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/program_state_guard.h"

#include <gtest/gtest.h>

namespace {

// 강남 answers order agency on 02-1555-0001 and quick service on 02-1555-0003; store S01
// takes calls on 02-500-1111 and its 050 number; S02 takes order agency only.
class ServerCalls : public ::testing::Test {
protected:
    // The tables are program-wide, so they are emptied before seeding; a row left by another test
    // could answer for one of the numbers dialled below.
    void SetUp() override {
        ClearBranchTable();
        ClearBranchTelTable();
        ClearStoreTables();
        ClearStoreTelTables();
        ASSERT_TRUE(AddBranchRow(fake_rows::branch(QStringLiteral("20001"), QStringLiteral("강남지사"), "01")));
        // The first number is stored with hyphens and the other two without, while the cases dial
        // digits only, so the lookup has to match 02-1555-0001 to 0215550001. The first pair fixes
        // the element type that the bare braces after it take.
        for (const auto& [tel, kind] : {std::pair{"02-1555-0001", "01"}, {"0215550003", "03"}, {"0215550002", "02"}})
            ASSERT_TRUE(AddBranchTelRow({QStringLiteral("20001"), QString::fromUtf8(tel), QString::fromUtf8(kind)}));
        AddStoreRow(fake_rows::store(QStringLiteral("S01"), QStringLiteral("행복치킨"), true, true, QString(),
                                     QStringLiteral("0505-111-2222")),
                    false);
        // The second flag is false here and true for S01, and that alone makes the plan of a store
        // user's ring on this 050 number come out without preset or word.
        AddStoreRow(fake_rows::store(QStringLiteral("S02"), QStringLiteral("주문만"), true, false, QString(),
                                     QStringLiteral("0505-333-4444")),
                    false);
        // S01's ordinary number is a row of the store-number table, while its 050 number is part
        // of the store row, so the two are found in different tables.
        ASSERT_TRUE(AddStoreTelRow({QStringLiteral("20001"), QStringLiteral("S01"), QStringLiteral("02-500-1111"),
                                    QStringLiteral("02")}));
    }

    ProgramStateGuard guard;
};

// Both numbers count. With 0215550002 dialled from 025001111, the dialled number gives kind 2 and
// the calling number gives store S01, yet storeDialled stays false because the store rang and was
// not rung.
TEST_F(ServerCalls, KindPresetAndLogWordFollowTheNumbers) {
    struct Case {
        const char* what;
        const char* dialled;
        const char* calling;
        bool storeUser;
        // 2 is also the result when no number matches, and for a store user even on 0215550001,
        // which gives anyone else 1.
        int kind;
        // True only for the branch numbers of kind 01 and 03; one of kind 02 is planned as a
        // delivery call.
        bool branchCall;
        const char* presetBranch;   // "" for no preset
        const char* presetStore;
        bool storeDialled;
        const char* word;
    } const cases[] = {
        {"a branch's order-agency number", "0215550001", "01012345678", false, 1, true, "20001", "", false, "주문"},
        {"a branch's quick-service number", "0215550003", "01012345678", false, 3, true, "20001", "", false, "퀵"},
        {"a store's number", "025001111", "01012345678", false, 2, false, "20001", "S01", true, "배달가맹점고객"},
        {"a branch number of kind 02 dialled from a store", "0215550002", "025001111", false, 2, false, "20001",
         "S01", false, "배달가맹점"},
        {"nobody's number", "0299999999", "01012345678", false, 2, false, "", "", false, "배달고객"},
        {"a store user's 050 number", "05051112222", "01012345678", true, 2, false, "20001", "S01", false,
         "배달고객"},
        {"a store user's 050 number of an order-agency store", "05053334444", "01012345678", true, 2, false, "", "",
         false, ""},
        {"a store user called on a branch number", "0215550001", "01012345678", true, 2, false, "", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServerCallPlan plan = planServerCall(QString::fromUtf8(c.dialled), QString::fromUtf8(c.calling),
                                                   c.storeUser);
        EXPECT_EQ(plan.serviceKind, c.kind);
        EXPECT_EQ(plan.branchCall, c.branchCall);
        // Reads the first character, so "" means that no preset is expected.
        EXPECT_EQ(plan.hasPreset, *c.presetBranch != 0);
        if (plan.hasPreset) {
            EXPECT_EQ(plan.preset.brCode, QString::fromUtf8(c.presetBranch));
            EXPECT_EQ(plan.preset.brName, QStringLiteral("강남지사"));
            EXPECT_EQ(plan.preset.stCode, QString::fromUtf8(c.presetStore));
        }
        EXPECT_EQ(plan.storeNumberDialled, c.storeDialled);
        EXPECT_EQ(plan.kindWord, QString::fromUtf8(c.word));
    }
}

} // namespace
