// The number dialogs, the 050 picker and the neighbourhood picker against the demo server:
// saves that the list shows again at once and the start-up download after 동기화, the server's
// refusals, a picked 050 number leaving the free list once its store is saved, and the add and
// delete runs of the neighbourhoods.
#include "admin/org_cells.h"
#include "admin/tel_numbers.h"
#include "admin/tfrm_cmp.h"
#include "admin/tfrm_cmpn04.h"
#include "admin/tfrm_cmpn12.h"
#include "admin/tfrm_cmpn13.h"
#include "admin/tfrm_cmpn14.h"
#include "admin/tfrm_cmpn15.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/master/region_data.h"
#include "core/session/code_lists.h"
#include "core/settings/paths.h"
#include "core/text/phone_text.h"
#include "core/ui/list_window.h"
#include "demo/server/demo_org.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_sender.h"
#include "tests/support/request_text.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kBranch = demo_org::kBrGangnam;
const QString kStore = demo_org::kStore1;

// A cell without an item reads as empty text. QTableWidget returns no item for row -1 either, so a
// failed rowOf can be passed on and ends in a failed comparison instead of a crash.
QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Compares the shown text, so numbers must be given with their dashes, as 02-1588-1234. Returns
// the first match, or -1 if there is none.
int rowOf(const QTableWidget* grid, int column, const QString& text) {
    for (int row = 0; row < grid->rowCount(); ++row)
        if (cell(grid, row, column) == text)
            return row;
    return -1;
}

// Runs each test in a logged-in demo session of its own. The recorder stands between the dialogs
// and the session's request sender, so a test can count and read the requests while the server
// still answers them.
class NumbersServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(session.login(QStringLiteral("dist40"))) << boxes.shownText().toStdString();
        // Taken after the login, so the recorder holds none of the login's requests. The former
        // sender is kept because the recorder passes the requests on to it and TearDown puts it
        // back.
        link = requestSender();
        recorder = std::make_unique<RecordingSender>(link);
        setRequestSender(recorder.get());
    }
    void TearDown() override {
        // The recorder is destroyed with the fixture, so the global sender must stop pointing to
        // it first. The downloaded tables are global too and would otherwise reach the next test.
        setRequestSender(link);
        ClearMasterData();
        g_AreaTable.clear();
    }
    // Empties the master data before the full download, so a number found afterwards must have
    // come from the server and not from an earlier download.
    void resync() {
        ClearMasterData();
        RunDownloadSteps(kFullDownload, {});
    }
    // Gives the first column of the first row, or an empty string when the query finds nothing.
    // The checks use it to read the stored value apart from what a dialog shows.
    QString scalar(const QString& sql, const QStringList& params = {}) const {
        return session.query(sql, params).value(0).value(0);
    }

    // Members are destroyed in reverse order, so the folders outlive the session and the recorder
    // that come after them.
    ProgramHome home;   // the store editor's picture and map files go there
    DemoSession session;
    BoxResponder boxes;
    RequestSender* link = nullptr;
    std::unique_ptr<RecordingSender> recorder;
};

TEST_F(NumbersServerTest, BranchNumbersAreAddedChangedAndDeletedAndTheDownloadFollows) {
    Tfrm_CMPN14 dialog;
    dialog.setBranchKeys(kBranch, demo_org::kHd1, QStringLiteral("강남지사"));
    dialog.show();
    const int seeded = dialog.cxViewBrTel->rowCount();
    ASSERT_EQ(seeded, 3) << "order, delivery and quick-service numbers";
    EXPECT_EQ(cell(dialog.cxViewBrTel, rowOf(dialog.cxViewBrTel, tel::Kind, QStringLiteral("퀵")), tel::Use),
              QStringLiteral("사용"));

    // Typed without dashes and found below as 02-1588-1234. The blanks around the memo must be
    // gone in the list as well.
    dialog.edtBrTel->setText(QStringLiteral("0215881234"));
    dialog.rdoOrder->setChecked(true);
    dialog.edtMemo->setText(QStringLiteral(" 야간 "));
    dialog.btnInsert->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("추가 하였습니다."))) << boxes.shownText().toStdString();
    const int added = rowOf(dialog.cxViewBrTel, tel::Number, QStringLiteral("02-1588-1234"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(cell(dialog.cxViewBrTel, added, tel::Kind), QStringLiteral("주문"));
    EXPECT_EQ(cell(dialog.cxViewBrTel, added, tel::Memo), QStringLiteral("야간"));
    resync();
    EXPECT_TRUE(g_BranchTelNumbers.contains(QStringLiteral("02-1588-1234")));

    // The form still holds the number just added, so a second click sends it again. The boxes are
    // cleared first, so the refusal cannot be confused with messages of the first save.
    boxes.clear();
    dialog.btnInsert->click();
    EXPECT_EQ(dialog.cxViewBrTel->rowCount(), seeded + 1);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 이미 등록되어 있는 번호입니다."))) << boxes.shownText().toStdString();

    // setCurrentCell moves the current cell but sends no click, so the click handler is called by
    // hand before the kind is changed.
    dialog.cxViewBrTel->setCurrentCell(added, tel::Number);
    dialog.cxViewBrTelCellClick(added);
    dialog.rdoQuick->setChecked(true);
    dialog.btnUpdate->click();
    // An accepted save loads the list again, so the row is looked up by its number and the earlier
    // index is not reused.
    const int changed = rowOf(dialog.cxViewBrTel, tel::Number, QStringLiteral("02-1588-1234"));
    EXPECT_EQ(cell(dialog.cxViewBrTel, changed, tel::Kind), QStringLiteral("퀵"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT kind FROM branch_tels WHERE tel = '02-1588-1234'")), QStringLiteral("03"));

    // A deleted number keeps its row and turns to 미사용. It disappears from the downloaded numbers
    // instead, as the next download shows.
    dialog.cxViewBrTel->setCurrentCell(changed, tel::Number);
    dialog.btnDelete->click();
    EXPECT_EQ(cell(dialog.cxViewBrTel, rowOf(dialog.cxViewBrTel, tel::Number, QStringLiteral("02-1588-1234")), tel::Use),
              QStringLiteral("미사용"));
    // One load on showing, then one each for the add, the change and the deletion make 4. The
    // refused duplicate and the two downloads add none.
    EXPECT_EQ(recorder->procs.count(QStringLiteral("SP_CSC_0309_GET_BR_TEL_LIST")), 4)
        << "loaded on showing and after each accepted save";
    resync();
    EXPECT_FALSE(g_BranchTelNumbers.contains(QStringLiteral("02-1588-1234")));
    // The download covers the numbers in use of all branches under the head office, not just those
    // of this branch, so the expected size is counted in the database.
    EXPECT_EQ(g_BranchTelNumbers.size(), 0 + [&] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM branch_tels WHERE use_yn = 'Y' AND br_code IN "
                                     "(SELECT br_code FROM branches WHERE hd_code = ?)"),
                      {demo_org::kHd1})
            .toInt();
    }());
}

TEST_F(NumbersServerTest, StoreNumbersNeedTheirRightAndOnlyRepresentativeOnesAreDownloaded) {
    // The dialog is given the store's 050 number without dashes; the check on the second tab
    // formats it again.
    const QString tel050 = scalar(QStringLiteral("SELECT REPLACE(tel050, '-', '') FROM stores WHERE st_code = ?"), {kStore});
    Tfrm_CMPN13 dialog;
    dialog.setStoreKeys(kBranch, kStore, QStringLiteral("강남 한식당"), tel050);
    dialog.show();
    ASSERT_EQ(dialog.cxTabControl3->count(), 2);
    const int seeded = dialog.cxViewStTel->rowCount();
    EXPECT_GT(seeded, 0);
    // The first tab is still open, so this number is saved without a 050 number and counts as a
    // representative one.
    dialog.edtStTel->setText(QStringLiteral("0234561111"));
    dialog.btnInsert->click();
    EXPECT_EQ(dialog.cxViewStTel->rowCount(), seeded + 1);

    // The tab must be chosen before the insert, because it decides whether the 050 number is sent.
    // The new row then appears in the second grid.
    dialog.cxTabControl3->setCurrentIndex(1);
    dialog.edtStTel->setText(QStringLiteral("01099998888"));
    dialog.btnInsert->click();
    ASSERT_EQ(dialog.cxViewStTel2->rowCount(), 1);
    EXPECT_EQ(cell(dialog.cxViewStTel2, 0, tel::Tel050), FormatPhoneNumber(tel050));
    // Of the two numbers just saved, the download brings the one from the first tab. The connected
    // one must be in neither the store table nor the table that joins branches and stores.
    resync();
    EXPECT_TRUE(g_StoreTelNumbers.contains(QStringLiteral("02-3456-1111")));
    EXPECT_FALSE(g_StoreTelNumbers.contains(QStringLiteral("010-9999-8888")));
    EXPECT_FALSE(g_BranchStoreTelNumbers.contains(QStringLiteral("010-9999-8888")));

    // The server refuses what the dialog cannot send: a quick-service kind for a store.
    const auto addStoreNumber = [](const QString& number, const QString& kind) {
        // Calls the procedure directly and so passes by the dialog's own checks; a refusal here
        // comes from the server.
        return RunProc(ProcCall(QStringLiteral("SP_CSC_0316_PUT_ST_TEL_INFO"))
                           .set(u"stCode", kStore)
                           .set(u"tel", number)
                           .set(u"telKind", kind)
                           .set(u"userId", QStringLiteral("dist40"))
                           .set(u"tel050", QString())
                           .set(u"memo", QString()));
    };
    const ProcResult quick = addStoreNumber(QStringLiteral("0234562222"), QStringLiteral("03"));
    EXPECT_FALSE(quick.ok);
    EXPECT_TRUE(quick.failure.contains(QStringLiteral("전화구분"))) << quick.failure.toStdString();
    // 16 digits, one more than the limit of 15 that the dialog checks too.
    const ProcResult longNumber = addStoreNumber(QStringLiteral("1234567890123456"), QStringLiteral("02"));
    EXPECT_FALSE(longNumber.ok);
    EXPECT_TRUE(longNumber.failure.contains(QStringLiteral("15자리"))) << longNumber.failure.toStdString();

    // Changes the right in the database while the user stays logged in and the dialog stays open,
    // so the next insert has to meet the new state.
    session.run(QStringLiteral("UPDATE users SET rights = REPLACE(rights, '0303041', '0303040') WHERE user_id = ?"),
                {QStringLiteral("dist40")});
    boxes.clear();
    // Back to the first tab, where an insert succeeded earlier in this test. What differs now is
    // the right, so the missing row and the shown box come from that.
    dialog.cxTabControl3->setCurrentIndex(0);
    dialog.edtStTel->setText(QStringLiteral("0234563333"));
    dialog.btnInsert->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM store_tels WHERE tel = '02-3456-3333'")), QStringLiteral("0"));
    EXPECT_FALSE(boxes.shown().isEmpty());
}

TEST_F(NumbersServerTest, APicked050NumberSavedWithItsStoreLeavesTheFreeList) {
    resync();
    proc_GoodsKindLoad();   // as the start-up does after the download
    TfrmCMP cmp;
    cmp.show();
    // The page is chosen and searched first, because the editor below is loaded from a row of this
    // list.
    cmp.cxPageControl1->setCurrentIndex(org::PageStore);
    cmp.btnStSearchClick();
    ListPane* list = cmp.storeList();
    // The store code is looked up in the model's raw column 2 and not by its place on the screen.
    // The record found is what storeRow expects.
    const int record = list->grid()->findRecord(list->model()->rawColumn(2), kStore);
    ASSERT_GE(record, 0);
    Tfrm_CMPN04* editor = StoreEditor(&cmp);
    // The picker writes into this editor, so the store has to be loaded before a number is picked;
    // loading it later would replace the pick.
    editor->proc_StoreEditorLoad(cmp.storeRow(record));

    Tfrm_CMPN15 picker(editor);
    picker.show();
    const int free = picker.cxView050Tel->rowCount();
    ASSERT_EQ(free, 40);
    // Index 3 is the fourth number of the list. The double click puts it into the editor without
    // dashes and closes the picker, but nothing is stored until the editor saves.
    picker.cxView050TelCellDblClick(3);
    const QString picked = editor->edt050->text();
    EXPECT_EQ(picked, QStringLiteral("05053010003"));
    EXPECT_FALSE(picker.isVisible());
    editor->btnSaveClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT REPLACE(tel050, '-', '') FROM stores WHERE st_code = ?"), {kStore}), picked)
        << boxes.shownText().toStdString();
    // Showing the picker again loads the list anew. The count falls from 40 to 39, and the
    // negative row says that the missing number is the picked one.
    picker.show();
    EXPECT_EQ(picker.cxView050Tel->rowCount(), free - 1);
    EXPECT_LT(rowOf(picker.cxView050Tel, 0, FormatPhoneNumber(picked)), 0);

    // The dash is dropped, and 301001 is looked for inside the numbers: 05053010010 contains it,
    // 05053010001 does not. The number picked above lies outside this range, so all ten are still
    // free.
    picker.edt050Tel->setText(QStringLiteral("301-001"));
    picker.btnInsertClick();
    EXPECT_EQ(requestValues(recorder->requests.last()).first(), QStringLiteral("301001"));
    EXPECT_EQ(picker.cxView050Tel->rowCount(), 10) << "05053010010 to 05053010019";

    // A number another store holds may not be taken.
    session.run(QStringLiteral("UPDATE stores SET tel050 = '050-5301-0010' WHERE st_code = '3000002'"));
    // Searches again so that the list, and the editor loaded from it, start from the number saved
    // above.
    cmp.btnStSearchClick();
    editor->proc_StoreEditorLoad(cmp.storeRow(list->grid()->findRecord(list->model()->rawColumn(2), kStore)));
    editor->edt050->setText(QStringLiteral("05053010010"));
    boxes.clear();
    editor->btnSaveClick();
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("다른 가맹점이 사용하는 050번호입니다."))) << boxes.shownText().toStdString();
    // The refused save must leave the store with the number picked earlier.
    EXPECT_EQ(scalar(QStringLiteral("SELECT REPLACE(tel050, '-', '') FROM stores WHERE st_code = ?"), {kStore}), picked);
}

// Adds a small region table and three stored neighbourhoods to the logged-in session, then opens
// the picker on them. The dialog belongs to this class, so it is destroyed before the session and
// the recorder of the base class.
class NeighbourhoodServerTest : public NumbersServerTest {
protected:
    void SetUp() override {
        NumbersServerTest::SetUp();
        // The table is filled by hand, not downloaded, and before the dialog is shown, so that its
        // list has exactly these five rows in this order.
        g_AreaTable.clear();
        for (const char* const* e : {kAreas[0], kAreas[1], kAreas[2], kAreas[3], kAreas[4]}) {
            g_AreaTable.province.append(QStringLiteral("서울특별시"));
            g_AreaTable.district.append(QString::fromUtf8(e[0]));
            g_AreaTable.dongOrRoad.append(QString::fromUtf8(e[1]));
            g_AreaTable.kind.append(QStringLiteral("1"));
            g_AreaTable.areaCode.append(QString());
            g_AreaTable.searchKey.append(QString::fromUtf8(e[1]));
        }
        // Replaces whatever the demo data gives the store with three known rows. Their sort
        // numbers fix the order that the duplicate and deletion checks rely on.
        session.run(QStringLiteral("DELETE FROM store_areas WHERE st_code = ?"), {kStore});
        session.run(QStringLiteral("INSERT INTO store_areas VALUES(?, 1, '역삼동', '강남구', '서울특별시'), "
                                   "(?, 2, '대치동', '강남구', '서울특별시'), (?, 3, '도곡동', '강남구', '서울특별시')"),
                    {kStore, kStore, kStore});
            dialog = std::make_unique<Tfrm_CMPN12>();
        dialog->setStoreKeys(kBranch, kStore, QStringLiteral("강남 한식당"), QString());
        dialog->show();
        // Loading the dialog has already sent requests. They are dropped here, so the tests count
        // just what their own clicks send.
        recorder->procs.clear();
        recorder->requests.clear();
    }
    // Puts the district before each name, since the name alone cannot tell 서초구 역삼동 from 강남구 역삼동.
    // New rows come last by their sort number.
    QStringList storedDongs() const {
        QStringList out;
        for (const QStringList& r : session.query(
                 QStringLiteral("SELECT sigungu || ' ' || dong FROM store_areas WHERE st_code = ? ORDER BY sort_no"),
                 {kStore}))
            out.append(r.value(0));
        return out;
    }
    // Sends a real mouse click to the middle of column 2. The rectangle is in viewport
    // coordinates, so the viewport has to receive the click, and the dialog must be showing for
    // the cell to have a place.
    void tick(QTableWidget* list, int row) {
        const QRect r = list->visualItemRect(list->item(row, 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // 역삼동 stands under two districts on purpose: one pair is new to the store, the other is
    // already stored.
    static constexpr const char* kAreas[5][2] = {
        {"서초구", "역삼동"}, {"강남구", "개포동"}, {"강남구", "역삼동"}, {"강남구", "논현동"}, {"송파구", "가락동"}};
    std::unique_ptr<Tfrm_CMPN12> dialog;
};

TEST_F(NeighbourhoodServerTest, ADuplicateStopsTheRunAndTheSameDongElsewhereIsNone) {
    ASSERT_EQ(dialog->cxViewArea->rowCount(), 5);
    ASSERT_EQ(dialog->cxViewStArea->rowCount(), 3);
    tick(dialog->cxViewArea, 0);   // 서초구 역삼동: not the stored 강남구 역삼동
    tick(dialog->cxViewArea, 2);   // 강남구 역삼동: stored already
    // 논현동 comes after the duplicate and is new to the store. It must still not be sent, because
    // the run has stopped by then.
    tick(dialog->cxViewArea, 3);
    EXPECT_TRUE(dialog->btnAdd->isEnabled());
    EXPECT_FALSE(dialog->btnDelete->isEnabled());
    dialog->btnAdd->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("이미 등록되어 있습니다."))) << boxes.shownText().toStdString();
    // The one request is 서초구 역삼동. The dialog finds the duplicate in the next ticked row by itself
    // and sends nothing for it.
    EXPECT_EQ(recorder->procs, QStringList{QStringLiteral("SP_CSC_0323_V_20131030")}) << "no reload after a stopped run";
    EXPECT_EQ(requestValues(recorder->requests.first()).mid(0, 4),
              (QStringList{kStore, QStringLiteral("역삼동"), QStringLiteral("서초구"), QStringLiteral("서울특별시")}));
    // What was added before the stop stays: 서초구 역삼동 follows the three rows from the set-up.
    EXPECT_EQ(storedDongs(), (QStringList{QStringLiteral("강남구 역삼동"), QStringLiteral("강남구 대치동"),
                                          QStringLiteral("강남구 도곡동"), QStringLiteral("서초구 역삼동")}));
    for (int row = 0; row < dialog->cxViewArea->rowCount(); ++row)
        EXPECT_NE(dialog->cxViewArea->item(row, 0)->checkState(), Qt::Checked) << "the marks are cleared";

    // A double click (its first click, then the double click) adds its row and reloads.
    boxes.clear();
    const QPoint at = dialog->cxViewArea->visualItemRect(dialog->cxViewArea->item(1, 2)).center();
    QTest::mouseClick(dialog->cxViewArea->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dialog->cxViewArea->viewport(), Qt::LeftButton, {}, at);
    // Three rows from the set-up, 서초구 역삼동 from the stopped run and now 개포동 make 5. The reload also
    // brings in the row that the stopped run had not shown.
    EXPECT_EQ(dialog->cxViewStArea->rowCount(), 5) << boxes.shownText().toStdString();
    EXPECT_TRUE(storedDongs().contains(QStringLiteral("강남구 개포동")));
    // The server refuses a neighbourhood the store holds whatever the dialog knows.
    const ProcResult again = RunProc(ProcCall(QStringLiteral("SP_CSC_0323_V_20131030"))
                                         .set(u"stCode", kStore)
                                         .set(u"dong", QStringLiteral("개포동"))
                                         .set(u"district", QStringLiteral("강남구"))
                                         .set(u"province", QStringLiteral("서울특별시")));
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.failure.contains(QStringLiteral("이미 등록된"))) << again.failure.toStdString();
}

TEST_F(NeighbourhoodServerTest, TickedRowsAreDeletedFromTheBottomWithOneReload) {
    dialog->chkAllStArea->click();
    // Deleting needs a clicked row besides the ticks, as the next test shows. The first click
    // takes the tick off row 0 and the second puts it back, so all three rows are ticked again.
    dialog->cxViewStArea->setCurrentCell(0, 2);
    dialog->cxViewStAreaCellClick(0);   // the click marks the row it remembers: unticked again
    dialog->cxViewStAreaCellClick(0);
    EXPECT_TRUE(dialog->btnDelete->isEnabled());
    EXPECT_FALSE(dialog->btnAdd->isEnabled());
    dialog->btnDelete->click();
    // Picks the deletions out of all recorded requests; value 1 of such a request is the name of
    // the neighbourhood.
    QStringList dongs;
    for (const QString& request : recorder->requests)
        if (procOf(request) == QLatin1String("SP_CSC_0330_V_20131030"))
            dongs.append(requestValues(request).value(1));
    EXPECT_EQ(dongs, (QStringList{QStringLiteral("도곡동"), QStringLiteral("대치동"), QStringLiteral("역삼동")}));
    // Three deletions lead to one reload, after the last of them. The list is then empty, which
    // brings up the message checked below.
    EXPECT_EQ(recorder->procs.count(QStringLiteral("SP_CSC_0322_GET_ST_AREA_LIST")), 1);
    EXPECT_TRUE(storedDongs().isEmpty());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("배달가능동 정보가 없거나 가져오는데 실패하였습니다.\r\n")));
}

TEST_F(NeighbourhoodServerTest, DeleteWithoutAClickedRowAndTheDistrictSearch) {
    // Ticks all three rows but clicks none of them, so the run is refused before a request goes
    // out.
    dialog->chkAllStArea->click();
    dialog->btnDelete->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("선택된 동정보가 없습니다.")));
    EXPECT_TRUE(recorder->procs.isEmpty());

    dialog->btnCons08->click();   // ㅇ
    // Both are 역삼동, one in 서초구 and one in 강남구, which lets the district search below narrow them to
    // one.
    EXPECT_EQ(dialog->cxViewArea->rowCount(), 2);
    dialog->edtDistrict->setText(QStringLiteral("강남"));
    QTest::keyClick(dialog->edtDistrict, Qt::Key_Return);
    ASSERT_EQ(dialog->cxViewArea->rowCount(), 1) << "the search keeps the consonant";
    EXPECT_EQ(cell(dialog->cxViewArea, 0, 1), QStringLiteral("강남구"));
    // 전체 lifts the consonant but keeps the typed district: 강남구 has 개포동, 역삼동 and 논현동, so 3 of the 5
    // rows remain.
    dialog->btnAll->click();
    EXPECT_EQ(dialog->cxViewArea->rowCount(), 3);
}

} // namespace
