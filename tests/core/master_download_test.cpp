// The download's steps against an in-process server: which steps run for whom, the
// failure table, the store-user settings and a second download over a first.
#include "tests/support/acting_user.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_hosts.h"
#include "core/session/session.h"
#include "core/link/request.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/settings/paths.h"
#include "core/session/user_info.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/box_responder.h"

#include <gtest/gtest.h>

namespace {

using Steps = QList<int>;

// Expected whole text of the "I" boxes in the failure table. The comparison is exact, so spacing
// and the final full stop count.
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
// Ends in a line break because it also serves as a prefix: a refusal of procedure 3 or 8 is told
// as this text followed by the server's own refusal, in one box.
const QString kRefused = QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n");

// The downloaded tables, the area flags and the acting user are globals that outlive a test, so
// the fixture sets them before each test and puts them back afterwards. RunDownloadSteps takes no
// server argument; the fake server is reached simply because it is alive.
class MasterDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ClearMasterData();
        // Every area counts as present: no updater is started here.
        g_MapAreaUse.fill(QStringLiteral("Y"));
        // The default user is at store level, with store code 3000001. Tests about other levels
        // log in again before they run the download.
        loginAs(QStringLiteral("store20"), QStringLiteral("20"), QStringLiteral("3000001"));
    }
    void TearDown() override {
        g_MapAreaUse.fill(QStringLiteral("N"));
        ClearMasterData();
        actAsNobody();
    }

    // The user kind comes from the first digit alone, so "20" logs in as a store and "10" or "30"
    // as a branch. The distributor and branch codes are fixed, and the tests of sent fields expect
    // exactly these values.
    static void loginAs(const QString& id, const QString& level, const QString& store) {
        actAs(level.startsWith(QLatin1Char('2')) ? UserKind::Store : UserKind::Branch,
              {.id = id, .level = level, .distributor = "10001", .branch = "20001", .store = store});
    }

    ProgramHome home;
    BoxResponder boxes;
    FakeMasterServer server;
};

// The character at position n of the text, counted from 1, switches step n. Store level drops
// steps 2 and 8, other levels drop 3 and 4: "0011100000" gives 3, 4, 5 for a store but only 5 for
// the rest. A text shorter than ten characters just leaves the later steps off, as "1" shows.
TEST(DownloadStepsTest, EachStepTextRunsTheStepsOfTheUser) {
    const struct {
        const char* flags;
        bool storeLevel;
        Steps steps;
    } cases[] = {
        {"1111111111", true, {1, 3, 4, 5, 6, 7, 9, 10}},
        {"1111111111", false, {1, 2, 5, 6, 7, 8, 9, 10}},
        {"0011100000", true, {3, 4, 5}},
        {"0011100000", false, {5}},
        {"0000000000", true, {}},
        {"0000000000", false, {}},
        {"1", false, {1}},
        {"0100000100", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + (c.storeLevel ? " store" : " other"));
        EXPECT_EQ(DownloadStepsToRun(QString::fromLatin1(c.flags), c.storeLevel), c.steps);
    }
}

// This rule is not interchangeable with isStoreLevel: an empty level counts as a store here, while
// isStoreLevel denies it. Within the twenties the range matters too, since "22" is a store and
// "23" is not.
TEST(DownloadStepsTest, ALevelThatIsNotANumberCountsAsStoreLevel) {
    const struct {
        const char* level;
        bool storeLevel;
    } cases[] = {{"20", true}, {"22", true}, {"23", false}, {"10", false}, {"30", false}, {"", true}, {"x", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(DownloadStoreLevel(QString::fromLatin1(c.level)), c.storeLevel);
    }
}

// Both services and neither service show both buttons, so only the numbers tell the two results
// apart: 153 with both, -1 with neither.
TEST(DownloadStepsTest, ServiceButtonsFollowTheStoresServices) {
    EXPECT_EQ(serviceButtonsLayout(true, false), (ServiceButtonsLayout{true, false, 100, 5}));
    EXPECT_EQ(serviceButtonsLayout(false, true), (ServiceButtonsLayout{false, true, 100, -1}));
    EXPECT_EQ(serviceButtonsLayout(true, true), (ServiceButtonsLayout{true, true, 153, -1}));
    EXPECT_EQ(serviceButtonsLayout(false, false), (ServiceButtonsLayout{true, true, -1, -1}));
}

// Procedure indexes do not equal step numbers. Step 1 calls index 0, step 2 loads the rider board
// instead of calling a procedure, and from step 3 on the index is the step less two, so step 10
// calls index 8.
TEST_F(MasterDownloadTest, AStoreUserDownloadsEveryTableOfItsSteps) {
    RunDownloadSteps(kFullDownload, {});
    // The list is compared in order, so it also fixes the sequence of the calls. Index 6 is absent
    // because it belongs to step 8, which store level drops.
    EXPECT_EQ(server.calls(),
              (QStringList{kDownloadProcs[0], kDownloadProcs[1], kDownloadProcs[2], kDownloadProcs[3],
                           kDownloadProcs[4], kDownloadProcs[5], kDownloadProcs[7], kDownloadProcs[8]}));
    EXPECT_EQ(g_BranchList.count(), 2);
    EXPECT_EQ(g_BranchCodes, (QStringList{QStringLiteral("20001"), QStringLiteral("20002")}));
    // The group key is the store code directly followed by the group name, with no separator. The
    // group-goods table must hold the very same text for the two to be matched.
    EXPECT_EQ(g_StoreGroups, QStringList{QStringLiteral("3000001대표메뉴")});
    EXPECT_EQ(g_GroupGoodsKeys, QStringList{QStringLiteral("G000013000001")});
    EXPECT_EQ(g_GroupGoodsGroups, QStringList{QStringLiteral("3000001대표메뉴")});
    EXPECT_EQ(g_GoodsListB().count(), 2);
    EXPECT_EQ(g_GoodsListA().count(), 2);
    EXPECT_EQ(g_StoreSurchargeList.count(), 1);
    EXPECT_EQ(g_StoreSurchargeList[0].FixedAmount(), QStringLiteral("1000"));
    EXPECT_EQ(g_StoreSurchargeCodes, QStringList{QStringLiteral("3000001")});
    EXPECT_EQ(g_StoreList.count(), 2);
    EXPECT_EQ(g_StoreCardServiceFlag, QStringLiteral("Y"));
    EXPECT_EQ(g_BranchTelList.count(), 0);   // not a step of store users
    EXPECT_EQ(g_StoreTelList.count(), 1);
    EXPECT_EQ(g_BranchStoreTelList.count(), 1);
    EXPECT_EQ(g_BankCodes[1], QStringLiteral("088"));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The user's fields, in the order each procedure takes them.
    EXPECT_EQ(server.valuesOf(kDownloadProcs[0]),
              (QStringList{QStringLiteral("20"), QStringLiteral("10001"), QStringLiteral("20001"),
                           QStringLiteral("3000001"), QString(), QStringLiteral("store20")}));
    // The goods procedure takes the level after the codes, not before them as the first one does.
    // Swapping the two orders would still send six values, so only a comparison by position
    // notices it.
    EXPECT_EQ(server.valuesOf(kDownloadProcs[3]),
              (QStringList{QStringLiteral("10001"), QStringLiteral("20001"), QStringLiteral("3000001"), QString(),
                           QStringLiteral("20"), QStringLiteral("store20")}));
    // The bank request carries a fixed "BK" and two blanks, with nothing about the user in it.
    EXPECT_EQ(server.valuesOf(kDownloadProcs[8]), (QStringList{QStringLiteral("BK"), QString(), QString()}));
}

TEST_F(MasterDownloadTest, OtherUsersLoadTheRiderBoardAndTheBranchNumbers) {
    loginAs(QStringLiteral("counsel10"), QStringLiteral("10"), QString());
    // Has to exist before the download runs, because step 2 leaves no trace in server.calls() and
    // is seen only through this window's load counter.
    RecordingMainWindow main;
    RunDownloadSteps(kFullDownload, {});
    EXPECT_EQ(main.riderBoardLoads, 1);
    EXPECT_FALSE(server.calls().contains(kDownloadProcs[1]));
    EXPECT_FALSE(server.calls().contains(kDownloadProcs[2]));
    EXPECT_EQ(g_BranchTelList.count(), 1);
    EXPECT_EQ(g_BranchTelNumbers, QStringList{QStringLiteral("02-555-0101")});
    EXPECT_EQ(g_StoreCardServiceFlag, QStringLiteral("N"));
}

TEST_F(MasterDownloadTest, NothingIsAskedForAnEmptyStepText) {
    RunDownloadSteps(QStringLiteral("0000000000"), {});
    EXPECT_TRUE(server.calls().isEmpty());
}

TEST_F(MasterDownloadTest, TheGoodsWindowsStepTextRunsGroupsAndGoods) {
    RunDownloadSteps(kGoodsDownload, {});
    EXPECT_EQ(server.calls(), (QStringList{kDownloadProcs[1], kDownloadProcs[2], kDownloadProcs[3]}));
    loginAs(QStringLiteral("branch30"), QStringLiteral("30"), QString());
    RunDownloadSteps(kGoodsDownload, {});
    // The server keeps the calls of both runs. The store run made three, so the rest of the list,
    // from index 3, is what the branch user added: goods only, since steps 3 and 4 are for store
    // level.
    EXPECT_EQ(server.calls().mid(3), QStringList{kDownloadProcs[3]});
}

// Each row: the failing procedure, how it fails, the user level, the box (empty: none).
TEST_F(MasterDownloadTest, EachFailureIsToldAsItsStepSaysAndTheNextStepsStillRun) {
    const struct {
        // Index into kDownloadProcs, not a step number: 6 stands for the call of step 8.
        int proc;
        FakeReply::Kind kind;
        // The rows for procedure 6 need level "10", as a store-level download never calls it and
        // the failure set on it would go unnoticed.
        const char* level;
        // The same failure is told differently from step to step. A failed send is silent for
        // procedures 0, 1, 3 and 5 but gives a box for 4, 6 and 8, so a shared error handler would
        // break some of these rows.
        QString message;
        // Compared only when a message is expected; in the silent rows it is just a filler.
        const char* category;
    } cases[] = {
        {0, FakeReply::FailedSend, "20", {}, ""},
        {0, FakeReply::MalformedAfterRows, "20", {}, ""},
        {0, FakeReply::Refused, "20", FakeMasterServer::kRefusal, "E"},
        {1, FakeReply::FailedSend, "20", {}, ""},
        {1, FakeReply::NoPages, "20", QStringLiteral("그룹 정보를 불러오는데 실패하였습니다."), "E"},
        {1, FakeReply::MalformedAfterRows, "20", QStringLiteral("그룹 정보를 불러오는데 실패하였습니다."), "E"},
        {1, FakeReply::Refused, "20", FakeMasterServer::kRefusal, "E"},
        {2, FakeReply::MalformedAfterRows, "20", QStringLiteral("그룹상품 정보를 불러오는데 실패하였습니다."), "E"},
        {2, FakeReply::Refused, "20", FakeMasterServer::kRefusal, "E"},
        {3, FakeReply::FailedSend, "20", {}, ""},
        {3, FakeReply::Refused, "20", kRefused + FakeMasterServer::kRefusal, "E"},
        {4, FakeReply::FailedSend, "20", kRefused, "E"},
        {4, FakeReply::NoPages, "20", QStringLiteral("요금정보가 없거나 가져오는데 실패하였습니다.\r\n"), "E"},
        {4, FakeReply::MalformedAfterRows, "20", kMalformed, "I"},
        {4, FakeReply::Refused, "20", FakeMasterServer::kRefusal, "E"},
        {5, FakeReply::FailedSend, "20", {}, ""},
        {5, FakeReply::MalformedAfterRows, "20", {}, ""},
        {5, FakeReply::Refused, "20", FakeMasterServer::kRefusal, "E"},
        {6, FakeReply::FailedSend, "10", kRefused, "E"},
        {6, FakeReply::NoPages, "10", QStringLiteral("지사 대표번호 전문을 읽는데 실패하였습니다.\r\n"), "E"},
        {6, FakeReply::MalformedAfterRows, "10", kMalformed, "I"},
        {6, FakeReply::Refused, "10", FakeMasterServer::kRefusal, "E"},
        {7, FakeReply::NoPages, "20", QStringLiteral("지사 대표번호 전문을 읽는데 실패하였습니다.\r\n"), "E"},
        {7, FakeReply::Refused, "20", FakeMasterServer::kRefusal, "E"},
        {8, FakeReply::FailedSend, "20", kRefused, "E"},
        {8, FakeReply::NoPages, "20", QStringLiteral("은행정보를 불러오는데 실패하였습니다.\r\n"), "E"},
        {8, FakeReply::MalformedAfterRows, "20", kMalformed, "I"},
        {8, FakeReply::Refused, "20", kRefused + FakeMasterServer::kRefusal, "E"},
    };
    for (const auto& c : cases) {
        const QString proc = kDownloadProcs[c.proc];
        SCOPED_TRACE(proc.toStdString() + " kind " + std::to_string(c.kind) + " level " + c.level);
        // A new server for each row starts with no recorded calls and no failure left from the row
        // before. While it lives it receives the requests in place of the fixture's server.
        FakeMasterServer one;
        one.set(proc, FakeReply::failing(c.kind));
        loginAs(QStringLiteral("user"), QString::fromLatin1(c.level), QStringLiteral("3000001"));
        // Without this the bank codes of the previous row would still be there, and the check that
        // the last step ran would pass for nothing.
        ClearMasterData();
        boxes.clear();
        RunDownloadSteps(kFullDownload, {});
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).message.toStdString();
        } else {
            // Exactly one box, even where two texts are joined. The assertion also guards first()
            // on an empty list, and a failure here ends the whole test, not just this row.
            ASSERT_EQ(boxes.shown().size(), 1);
            EXPECT_EQ(boxes.shown().first().message, c.message);
            EXPECT_EQ(boxes.shown().first().kind, QString::fromLatin1(c.category));
        }
        // The last step ran whatever failed before it.
        if (c.proc != 8)
            EXPECT_EQ(g_BankCodes[0], QStringLiteral("004"));
        // Holds for the rows that fail procedure 8 as well, because a call is recorded even when
        // its send fails.
        EXPECT_EQ(one.calls().last(), kDownloadProcs[8]);
    }
}

TEST_F(MasterDownloadTest, AStoreRowShortOfColumnsEndsOnlyItsStep) {
    QStringList shortRow = fake_rows::store(QStringLiteral("3000003"), QStringLiteral("짧음"), true, true);
    shortRow.removeLast();
    shortRow.removeLast();
    // The complete row comes first, so a count of 1 shows both that it was kept and that the short
    // one was not.
    server.set(kDownloadProcs[5],
               FakeReply::of({fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, true),
                              shortRow}));
    RecordingMainWindow main;
    RunDownloadSteps(kFullDownload, {});
    EXPECT_EQ(g_StoreList.count(), 1);
    EXPECT_EQ(main.storeSwitchPanel, -1);   // the settings after the rows were not reached
    // Comes from step 9, after the store step, and so proves that the short row did not stop the
    // download.
    EXPECT_EQ(g_StoreTelList.count(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MasterDownloadTest, ASecondDownloadLeavesNoRowOfTheFirst) {
    server.set(kDownloadProcs[5],
               FakeReply::of({fake_rows::store(QStringLiteral("3000001"), QStringLiteral("가"), true, true),
                              fake_rows::store(QStringLiteral("3000002"), QStringLiteral("나"), true, true),
                              fake_rows::store(QStringLiteral("3000003"), QStringLiteral("다"), true, true)}));
    RunDownloadSteps(kFullDownload, {});
    // Makes sure that the first run really filled the tables. If they were empty already, the
    // checks after the second run would prove nothing.
    ASSERT_EQ(g_StoreListB().count(), 3);
    ASSERT_EQ(g_GoodsListA().count(), 2);

    // One row replaces three, so a table that was overwritten but not cleared would still show the
    // second and third. The flags are false and true: this row belongs in g_StoreListB and must be
    // absent from g_StoreListC.
    server.set(kDownloadProcs[5],
               FakeReply::of({fake_rows::store(QStringLiteral("3000009"), QStringLiteral("라"), false, true)}));
    server.set(kDownloadProcs[3], FakeReply::of({fake_rows::goods(QStringLiteral("G9"), QStringLiteral("3000009"),
                                                                  QStringLiteral("새"), false, true)}));
    // A reply without rows has to empty its tables too. Clearing only when the first row arrives
    // would leave the old branches in place.
    server.set(kDownloadProcs[0], FakeReply::of({}));
    server.set(kDownloadProcs[7], FakeReply::of({}));
    RunDownloadSteps(kFullDownload, {});
    for (const PackedTable<TST_NO_LIST>* table : {&g_StoreList, &g_StoreListB()}) {
        EXPECT_EQ(table->count(), 1);
        EXPECT_EQ(table->at(0).StName(), QStringLiteral("라"));
        // Index 1 lies past the count of 1. Reading it must give a blank record and not store
        // 3000002, which the first download put there.
        EXPECT_TRUE(table->at(1).StCode().isEmpty());
    }
    EXPECT_EQ(g_StoreListC().count(), 0);
    EXPECT_TRUE(g_StoreCodesC.isEmpty());
    EXPECT_EQ(g_StoreCodesB, QStringList{QStringLiteral("3000009")});
    EXPECT_EQ(g_GoodsListB().count(), 0);
    // The lookup keys are kept apart from the records, so they need a check of their own: a stale
    // key would point at a record that is gone or replaced.
    EXPECT_EQ(g_GoodsKeysB.indexOf(QStringLiteral("G000013000001")), -1);
    EXPECT_EQ(g_GoodsKeysA.count(), 1);
    EXPECT_EQ(g_GoodsListA()[0].GoodsName(), QStringLiteral("새"));
    EXPECT_EQ(g_BranchList.count(), 0);
    EXPECT_TRUE(g_BranchCodes.isEmpty());
    // Counts cannot be negative, so a sum of zero means that both tables are empty.
    EXPECT_EQ(g_StoreTelList.count() + g_BranchStoreTelList.count(), 0);
    EXPECT_TRUE(g_StoreTelNumbers.isEmpty());
    EXPECT_EQ(g_StoreCardServiceFlag, QStringLiteral("N"));
}

// Every record of both goods tables, in order.
std::pair<QList<std::string>, QList<std::string>> goodsTables() {
    // Holds copies of the record bytes, since the caller clears and refills the tables before it
    // compares. The first list is g_GoodsListB, the second g_GoodsListA.
    std::pair<QList<std::string>, QList<std::string>> tables;
    for (int i = 0; i < g_GoodsListB().count(); ++i)
        tables.first.append(g_GoodsListB().rowBytes(i));
    for (int i = 0; i < g_GoodsListA().count(); ++i)
        tables.second.append(g_GoodsListA().rowBytes(i));
    return tables;
}

// The goods step packs its pages on a thread of its own while the next ones come in: the tables
// and the boxes end as the writer taking the same pages one after another here leaves them.
TEST_F(MasterDownloadTest, TheGoodsStepEndsAsTheWriterTakingItsPagesInTurn) {
    DbRows rows;
    // Thirteen rows at two a page make seven pages, the last with a single row. The two flags run
    // at different rhythms, so the combinations all occur: row 0 has only the second, row 1 only
    // the first, row 2 both and row 3 neither. The two goods tables therefore differ in length and
    // content.
    for (int i = 0; i < 13; ++i)
        rows.append(fake_rows::goods(QStringLiteral("G%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("3000001"),
                                     QStringLiteral("상품%1").arg(i), i % 3 != 0, i % 2 == 0));
    // Row 7 is the second row of the fourth page, after rows 0 to 6. The cut thus falls inside a
    // page, with good rows before it and further pages behind it that must not be written.
    DbRows shortRow = rows;
    shortRow[7].removeLast();   // short of two columns: the writer ends at that row
    shortRow[7].removeLast();
    const struct {
        const char* what;
        FakeReply reply;
    } cases[] = {
        {"pages of two rows", FakeReply::of(rows, 2)},
        {"a malformed page after the rows", {FakeReply::MalformedAfterRows, rows, 2}},
        {"a short row on the fourth page", FakeReply::of(shortRow, 2)},
        {"a refused first page", {FakeReply::Refused, {}, 2}},
    };
    // Only the fifth character is set, so the download calls procedure 3 alone, and no other step
    // can add boxes or rows to the comparison.
    const QString goodsStepOnly = QStringLiteral("0000100000");
    ASSERT_EQ(DownloadStepsToRun(goodsStepOnly, true), Steps{5});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One reply serves both the hand-made request below and the download after it, so both
        // sides work from the same rows.
        server.set(kDownloadProcs[3], c.reply);
        QStringList pages;
        int error = 0;
        ProcCall request(kDownloadProcs[3]);
        for (const char16_t* field : {u"userType", u"hdCode", u"brCode", u"stCode", u"callCenterCode", u"userId"})
            request.set(field, QString());
        // Fetches the pages as the download would get them. A refusal arrives as a page and not as
        // a failed send, which is why that case passes both assertions; a failed send would have
        // no pages to compare.
        ASSERT_TRUE(server.SendRequest(request.pageSize(2).requestText(), pages, error, false, 0));
        ASSERT_GT(pages.size(), 0);
        ClearMasterData();
        boxes.clear();
        proc_GoodsDownloadParse(pages, {});
        const auto expected = goodsTables();
        const QString expectedBoxes = boxes.shownText();
        // Two empty results would be equal without proving anything. The refused case has no rows
        // but does leave a box, which is enough.
        EXPECT_FALSE(expected.first.isEmpty() && expected.second.isEmpty() && expectedBoxes.isEmpty());

        // The reference run has filled the same global tables. Left in place, its rows would make
        // the comparison succeed even if the download wrote nothing.
        ClearMasterData();
        boxes.clear();
        RunDownloadSteps(goodsStepOnly, {});
        // Compares inside EXPECT_TRUE so that a failure prints the row counts instead of long raw
        // record bytes.
        EXPECT_TRUE(goodsTables() == expected) << goodsTables().first.size() << " and " << goodsTables().second.size()
                                               << " rows against " << expected.first.size() << " and "
                                               << expected.second.size();
        EXPECT_EQ(boxes.shownText(), expectedBoxes);
    }
}

// What the download sets on the board, the main window and the order windows.
class StoreUserSettingsTest : public MasterDownloadTest {
protected:
    void SetUp() override {
        MasterDownloadTest::SetUp();
        // A known starting text, so that a test can tell a label left alone from one that was set.
        board.label = QStringLiteral("가맹점");
    }
    void setStores(const DbRows& rows) { server.set(kDownloadProcs[5], FakeReply::of(rows)); }

    RecordingBoard board;
    RecordingMainWindow main;
    // These references bind to members of board and main, so they must stay declared after them:
    // members are initialised in the order of declaration.
    QString& label = board.label;
    int& panel = main.storeSwitchPanel;
    std::pair<bool, bool>& services = board.services;
    QList<ServiceButtonsLayout>& layouts = board.layouts;
};

TEST_F(StoreUserSettingsTest, AMultiStoreUserSeesItsFirstStoreTheCardFirmAndMulti) {
    // The first store has only the order service and the second only the delivery service. The
    // expected pair of two trues is therefore the union over the rows, not the flags of either
    // one.
    setStores({fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, false,
                                QStringLiteral("01")),
               fake_rows::store(QStringLiteral("3000002"), QStringLiteral("역삼 중화반점"), false, true)});
    RunDownloadSteps(kFullDownload, {});
    EXPECT_EQ(label, QStringLiteral("강남 한식당[KSNET](멀티)"));
    EXPECT_EQ(panel, 1);
    EXPECT_EQ(services, std::make_pair(true, true));
    // One layout for two rows: the buttons are set once after the rows have been read, not once
    // for each row.
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_EQ(layouts.first(), serviceButtonsLayout(true, true));
}

// The card firm's suffix does not depend on whose store the row is, but the plain name does. Store
// 3000007 is not the user's 3000001, so without a known firm the label stays as it was, while "01"
// sets name and suffix together. An unknown code such as "99" adds no suffix.
TEST_F(StoreUserSettingsTest, TheLabelFollowsTheFirstRowOnly) {
    const struct {
        const char* firstStore;
        const char* van;
        const char* label;
    } cases[] = {
        {"3000001", "", "강남 한식당"},
        {"3000001", "02", "강남 한식당[NICE]"},
        {"3000001", "03", "강남 한식당[KOCES]"},
        {"3000001", "99", "강남 한식당"},
        {"3000007", "", "가맹점"},
        {"3000007", "01", "강남 한식당[KSNET]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstStore) + " " + c.van);
        // Put back for each row, or the name set by an earlier case would hide that 3000007 leaves
        // the label alone.
        label = QStringLiteral("가맹점");
        setStores({fake_rows::store(QString::fromLatin1(c.firstStore), QStringLiteral("강남 한식당"), false, true,
                                    QString::fromLatin1(c.van))});
        RunDownloadSteps(QStringLiteral("0000001000"), {});
        EXPECT_EQ(label, QString::fromUtf8(c.label));
    }
}

TEST_F(StoreUserSettingsTest, DeliveryAgencyStoresOnlyHideTheOrderAgencyButton) {
    setStores({fake_rows::store(QStringLiteral("3000001"), QStringLiteral("배달 전용"), false, true)});
    RunDownloadSteps(QStringLiteral("0000001000"), {});
    EXPECT_EQ(services, std::make_pair(false, true));
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_FALSE(layouts.first().showOrderAgency);
    EXPECT_TRUE(layouts.first().showDeliveryAgency);
    EXPECT_EQ(label, QStringLiteral("배달 전용"));
}

TEST_F(StoreUserSettingsTest, OtherUsersOnlyLoseTheOpenAndRestPanel) {
    loginAs(QStringLiteral("branch30"), QStringLiteral("30"), QString());
    RunDownloadSteps(QStringLiteral("0000001000"), {});
    // Zero, not the -1 of a window that was never told: for these users the panel is switched off
    // by an explicit call.
    EXPECT_EQ(panel, 0);
    EXPECT_TRUE(layouts.isEmpty());
    EXPECT_EQ(label, QStringLiteral("가맹점"));
}

TEST_F(StoreUserSettingsTest, AMalformedStorePageSkipsTheSettings) {
    server.set(kDownloadProcs[5],
               FakeReply::failing(FakeReply::MalformedAfterRows,
                                  {fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true,
                                                    true)}));
    RunDownloadSteps(QStringLiteral("0000001000"), {});
    EXPECT_EQ(g_StoreList.count(), 1);
    EXPECT_EQ(label, QStringLiteral("강남 한식당"));   // set by the first row, before the bad page
    // Still -1, so the switch was not called at all. The settings that need the complete list wait
    // for a clean end of the pages, unlike the label, which the first row sets.
    EXPECT_EQ(panel, -1);
    EXPECT_TRUE(layouts.isEmpty());
}

TEST_F(MasterDownloadTest, TheStepsTellTheWindowWhatTheyDownload) {
    QStringList texts;
    int waitCursors = 0;
    int defaultCursors = 0;
    int workWindowHidden = 0;
    // The other tests pass an empty DownloadUi, so the steps have to cope with callbacks that are
    // not set.
    DownloadUi ui;
    ui.statusText = [&](const QString& text) { texts.append(text); };
    ui.waitCursor = [&] { ++waitCursors; };
    ui.defaultCursor = [&] { ++defaultCursors; };
    ui.hideWorkWindow = [&] { ++workWindowHidden; };
    loginAs(QStringLiteral("counsel10"), QStringLiteral("10"), QString());
    RunDownloadSteps(kFullDownload, ui);
    // Six texts for eight steps: the rider board of step 2 and the bank codes of step 10 are
    // loaded without announcing themselves.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("지사 정보를 다운받는 중입니다."),
                                  QStringLiteral("상품 정보를 다운받는 중입니다."),
                                  QStringLiteral("상품 가격 정보를 다운받는 중입니다."),
                                  QStringLiteral("가맹점 정보를 다운받는 중입니다."),
                                  QStringLiteral("지사 대표번호 정보를 다운받는 중입니다."),
                                  QStringLiteral("가맹점 대표번호 정보를 다운받는 중입니다.")}));
    EXPECT_EQ(waitCursors, 1);
    EXPECT_EQ(workWindowHidden, 1);
    // Only a lower bound, as the cursor may be restored at several points. The wait cursor and the
    // hidden work window are exact, once for the whole run and not once a step.
    EXPECT_GE(defaultCursors, 2);
}

} // namespace
