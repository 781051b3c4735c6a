// The branch editor and the address search dialog offscreen: loading a branch-list row, the
// dialog over fixture area and map files handing its address to each caller, then registering
// and changing branches against the demo server with an address picked from the demo map files.
#include "admin/org_cells.h"
#include "admin/tfrm_cmp.h"
#include "admin/tfrm_cmp011.h"
#include "admin/tfrm_cmpn02.h"
#include "admin/tfrm_cmpn04.h"
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "core/master/map_files.h"
#include "core/master/map_updater.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/master/region_data.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/ui/list_window.h"
#include "customers/tfrm_cut10.h"
#include "demo/map_updater/map_files.h"
#include "demo/server/db.h"
#include "demo/server/password_hash.h"
#include "tests/core/demo_session.h"
#include "tests/support/schema_order_call.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/field_sep.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_sender.h"
#include "tests/support/stored_row.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a reply row of full width in which the columns not named stay empty. A column number must
// be below org::kBranchReplyColumns, as the index is not checked here.
QStringList listRow(std::initializer_list<std::pair<int, QString>> columns) {
    QStringList row(org::kBranchReplyColumns);
    for (const auto& [c, v] : columns)
        row[c] = v;
    return row;
}

// Types into a field as the user does, each key pressed and released; Hangul as the input
// method commits it, a syllable a key.
void typeInto(QLineEdit* edit, const QString& text) {
    // Clearing first makes the typed text the whole content, so a search run on a key release sees
    // only what this call typed.
    edit->clear();
    for (const QChar c : text) {
        // The key code is left unknown because the character travels in the event's text, which
        // also works for a Hangul syllable that has no key of its own.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once, so whatever the field does on a key has happened before the
        // next character follows.
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

// Moves the focus into a field of an active window, as a click or Tab does.
void enter(QWidget* window, QWidget* field) {
    // Focus events reach a widget only in the active window, and offscreen no user activates one.
    QApplication::setActiveWindow(window);
    // Dropping the focus first makes setFocus a real change even when the field already had it;
    // otherwise no focus-in event would come.
    field->clearFocus();
    field->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// Runs the editor without a server: the rows are made by listRow and the messages are caught by
// the box responder. The members are destroyed in reverse order, so the editor goes before the
// responder and the program home.
class BranchEditorLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The rights are in place before the editor is built, so that it starts with each of them
        // granted.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        editor = std::make_unique<Tfrm_CMPN02>();
    }
    void TearDown() override {
        // The address dialog is reached through a global pointer and not owned by the fixture.
        // Deleting it here lets the next test start with a new one.
        if (frm_CMP011)
            delete frm_CMP011.data();
    }
    ProgramHome home;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_CMPN02> editor;
};

// "선택없음" sends no account, whatever is typed; any other bank sends it.
TEST_F(BranchEditorLoadTest, OnlyAChosenBankSendsTheAccount) {
    // The list is replaced by two known entries, so index 0 is 선택없음 and index 1 is a bank.
    editor->cboOutBankNM->clear();
    editor->cboOutBankNM->addItems({QStringLiteral("선택없음"), QStringLiteral("국민은행")});
    for (const int index : {0, 1}) {
        editor->cboOutBankNM->setCurrentIndex(index);
        EXPECT_EQ(editor->form().bankChosen, index == 1) << index;
    }
}

TEST_F(BranchEditorLoadTest, LoadingReadsTheRowAsItsRulesSay) {
    // The operator's level 42 differs from the level 32 that cell 70 gives for the branch's
    // master.
    changeUser({.id = "dist42", .level = "42"});
    // The numbers are the cell positions of the branch list's reply. Cells that are not set stay
    // empty, so the row shows how the editor reads missing values too.
    editor->proc_BranchEditorLoad(listRow({{2, QStringLiteral("20001")},
                                           {3, QStringLiteral("강남지사")},
                                           {7, QStringLiteral("Y")},
                                           {18, QStringLiteral("20001")},
                                           {19, QStringLiteral("02")},
                                           {22, QStringLiteral("gangnam32")},
                                           {36, QStringLiteral("20")},
                                           {41, QStringLiteral("서울특별시")},
                                           {42, QStringLiteral("강남구")},
                                           {43, QStringLiteral("역삼동")},
                                           {45, QStringLiteral("737")},
                                           {48, QStringLiteral("빌딩")},
                                           {40, QStringLiteral("N")},
                                           {61, QStringLiteral("1")},
                                           {64, QStringLiteral("Y")},
                                           {65, QStringLiteral("700")},
                                           {66, QStringLiteral("90")},
                                           {67, QStringLiteral("300000")},
                                           {70, QStringLiteral("32")}}));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->rdoDirectYes->isChecked());
    EXPECT_TRUE(editor->pnlDirect->isHidden()) << "the direct-branch row never shows";
    EXPECT_EQ(editor->cboBansa->currentText(), QStringLiteral("NICE"));
    EXPECT_TRUE(editor->rdoDvrySurNo->isChecked());
    EXPECT_EQ(editor->edtBr3->text(), QStringLiteral("20"));
    // The two blanks before 737 belong to the expected text; the line is compared as it is built,
    // without tidying.
    EXPECT_EQ(editor->edtAddr->text(), QStringLiteral("서울특별시 강남구 역삼동  737 빌딩"));
    // Stored numbers are mapped to list entries: 1 is shown as 1.0, 700 as 700M and 90 as 1분, the
    // entry below it and not a value of its own.
    EXPECT_EQ(editor->cboDisProduct->currentText(), QStringLiteral("1.0"));
    EXPECT_EQ(editor->ComboMatchDis->currentText(), QStringLiteral("700M"));
    EXPECT_EQ(editor->ComboMatchTime->currentText(), QStringLiteral("1분"));
    EXPECT_FALSE(editor->pnlNearRange->isHidden());
    EXPECT_EQ(editor->edtLimitCash->text(), QStringLiteral("300,000"));
    // The form takes the entry shown, so 90 from the row is 1분 here as well.
    EXPECT_EQ(editor->form().nearTime, QStringLiteral("1분"));
    EXPECT_TRUE(editor->form().roadFactor == QStringLiteral("1.0"));
    // A stored branch: its rows, no 중복, the master id locked; rows stack without gaps.
    EXPECT_TRUE(editor->btnIdCheck->isHidden());
    EXPECT_TRUE(editor->edtMasterID->isReadOnly());
    EXPECT_FALSE(editor->pnlRepTel->isHidden());
    EXPECT_FALSE(editor->pnlQuickFee->isHidden());
    // The master panel begins exactly where the basic panel ends, whatever rows are hidden.
    EXPECT_EQ(editor->pnlMaster->y(), editor->pnlBasic->y() + editor->pnlBasic->height());
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(editor->isModal());

    // The direct branch may not be stopped.
    editor->cboHdName->addItem(QStringLiteral("벨모르총판"));
    // The name box and the code box run in parallel, so both get an entry.
    editor->cboHdCode->addItem(QStringLiteral("10001"));
    // Fills the texts of a complete branch, so that the save gets as far as the rule about the
    // status.
    for (QLineEdit* e : {editor->edtMasterID, editor->edtBrCeo, editor->edtSNum, editor->edtBizCon, editor->memBizType,
                         editor->edtEmail})
        e->setText(QStringLiteral("1"));
    // Index 1 is the 사용외 state that the message below refuses for a direct branch.
    editor->cboBrStatus->setCurrentIndex(1);
    editor->btnSave->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("대표지사는 상태를 사용외로 변경할 수 없습니다.")))
        << boxes.shownText().toStdString();
    // A refused save leaves the window open with its data.
    EXPECT_TRUE(editor->isVisible());

    // Closing empties the texts; 신규 starts a new branch with the defaults.
    editor->close();
    EXPECT_TRUE(editor->edtBRCode->text().isEmpty());
    // The cash limit goes back to 0 and not to an empty text.
    EXPECT_EQ(editor->edtLimitCash->text(), QStringLiteral("0"));
    EXPECT_TRUE(editor->rdoDirectNo->isChecked());
    editor->btnNewClick();
    EXPECT_TRUE(editor->rdoNearNo->isChecked());
    EXPECT_TRUE(editor->pnlNearRange->isHidden());
    EXPECT_TRUE(editor->pnlQuickFee->isHidden());
    // The defaults of a new branch differ from the loaded row's 1.0 and 1분, so values left over
    // from it would show here.
    EXPECT_EQ(editor->cboDisProduct->currentText(), QStringLiteral("1.3"));
    EXPECT_EQ(editor->ComboMatchTime->currentText(), QStringLiteral("30초"));
    // Without a stored master the id can still be checked for duplicates and the password typed.
    EXPECT_FALSE(editor->btnIdCheck->isHidden());
    EXPECT_FALSE(editor->edtMasterPass->isReadOnly());
}

// The lock depends on who is logged in. An operator of level 32 may not touch another master of
// level 32, but an operator of level 42 may, and a master may change his own password although the
// levels are equal.
TEST_F(BranchEditorLoadTest, PasswordLockFollowsTheOperator) {
    const struct {
        const char* level;
        const char* id;
        bool locked;
    } cases[] = {{"32", "branch32", true}, {"42", "dist42", false}, {"32", "gangnam32", false}};
    for (const auto& c : cases) {
        changeUser({.id = QString::fromLatin1(c.id), .level = QString::fromLatin1(c.level)});
        // Cell 22 is the master's id, 23 the password and 70 the master's level. The password is
        // filled so that the form check below can tell a withheld value from one that was missing.
        editor->proc_BranchEditorLoad(listRow({{2, QStringLiteral("20001")},
                                               {22, QStringLiteral("gangnam32")},
                                               {23, QStringLiteral("secret")},
                                               {70, QStringLiteral("32")}}));
        // One rule drives three effects: read-only, masked, and left out of the form.
        EXPECT_EQ(editor->edtMasterPass->isReadOnly(), c.locked) << c.id;
        EXPECT_EQ(editor->edtMasterPass->echoMode() == QLineEdit::Password, c.locked) << c.id;
        EXPECT_EQ(editor->form().masterPassword.isEmpty(), c.locked) << "a locked password is never sent back";
        // Closing empties the fields, so the next operator's load does not start from this one's
        // state.
        editor->close();
    }
}

// ---- the address search dialog over fixture files

class AddressDialogTest : public BranchEditorLoadTest {
protected:
    // Adds to the base fixture a map file for 역삼동 and an area table of two places. The base runs
    // first because the file goes into the program home it sets up.
    void SetUp() override {
        BranchEditorLoadTest::SetUp();
        QDir(home.path()).mkpath(QStringLiteral("map"));
        QFile f(g_ProgramPath + QStringLiteral("map/1168010100.dong"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One line per address with nine fields: district, dong, 리, parcel, building, road, road
        // number, x and y. Empty fields keep their separators, and the text is stored in code page
        // 949.
        f.write(cp949::encode(QStringLiteral("강남구│역삼동│리│12-3││테헤란로│152│127.03│37.50\r\n"
                                             "강남구│역삼동││45│역삼빌딩│언주로│10│127.04│37.51\r\n")));
        // Closing writes out the buffered bytes before the dialog reads the file.
        f.close();
        // 서초동 is listed without a map file on purpose; the test of the missing file chooses it.
        const char* rows[][5] = {{"서울특별시", "강남구", "역삼동", "1", "1168010100"},
                                 {"서울특별시", "서초구", "서초동", "1", "1165010800"}};
        // The table is global, so rows left by an earlier test have to go before these are added.
        g_AreaTable.clear();
        for (const auto& r : rows) {
            g_AreaTable.province.append(QString::fromUtf8(r[0]));
            g_AreaTable.district.append(QString::fromUtf8(r[1]));
            g_AreaTable.dongOrRoad.append(QString::fromUtf8(r[2]));
            g_AreaTable.kind.append(QString::fromUtf8(r[3]));
            g_AreaTable.areaCode.append(QString::fromUtf8(r[4]));
            // The search runs only as far as this list reaches, so it needs an entry for each
            // place even though it repeats the province.
            g_AreaTable.searchKey.append(QString::fromUtf8(r[0]));
        }
    }
    // The key names the window that gets the address. Later calls bring back the same dialog, so a
    // pointer from an earlier call stays good within a test.
    Tfrm_CMP011* open(const QString& key) {
        OpenAddressSearch(key);
        return frm_CMP011.data();
    }
    // Picks 역삼동 and the line of parcel 12-3.
    void pick(Tfrm_CMP011* d) {
        // The order matters: the chosen dong decides which map lines the detail field searches,
        // and entering that field brings up the second list. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        typeInto(d->edtDong, QStringLiteral("역삼"));
        ASSERT_EQ(d->cxViewAddr->rowCount(), 1);
        d->chooseDong(0);
        enter(d, d->edtPosName);
        // The key of 산12 is 12, which fits parcel 12-3 but not parcel 45.
        typeInto(d->edtPosName, QStringLiteral("산12"));
        ASSERT_EQ(d->cxViewAddr2->rowCount(), 1);
        d->chooseDetail(0);
    }
};

TEST_F(AddressDialogTest, DongAndDetailSearchThenTheBranchEditorGetsTheAddress) {
    Tfrm_CMP011* d = open(QStringLiteral("CMPN02"));
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(d->size(), QSize(594, 398));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("주소검색"));
    typeInto(d->edtDong, QStringLiteral("역"));
    EXPECT_EQ(d->cxViewAddr->rowCount(), 0) << "one syllable is not searched";
    // The bracketed province is cut off, and the search runs for 역삼.
    typeInto(d->edtDong, QStringLiteral("[서울]역삼"));
    ASSERT_EQ(d->cxViewAddr->rowCount(), 1);
    // The first hit becomes the current row by itself.
    EXPECT_EQ(d->cxViewAddr->currentRow(), 0);

    // 입력 after choosing only the dong is refused.
    d->chooseDong(0);
    // The dong gives just the front half of the address; without a detail line the input returns
    // false and the dialog stays.
    EXPECT_FALSE(d->btnInputClick());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("동/도로 및 번지/건물/명칭을 모두 입력해야 합니다.")));
    EXPECT_TRUE(d->isVisible());

    // Getting the focus is what swaps the two lists, so the field has to be entered and not merely
    // filled.
    enter(d, d->edtPosName);
    EXPECT_TRUE(d->cxViewAddr->isHidden());
    EXPECT_FALSE(d->cxViewAddr2->isHidden());
    // Only the part after the comma counts: 45 finds the second line and 12 is ignored.
    typeInto(d->edtPosName, QStringLiteral("12,45"));
    ASSERT_EQ(d->cxViewAddr2->rowCount(), 1);
    EXPECT_EQ(d->cxViewAddr2->item(0, 2)->text(), QStringLiteral("역삼빌딩"));
    typeInto(d->edtPosName, QStringLiteral("산12"));
    ASSERT_EQ(d->cxViewAddr2->rowCount(), 1);
    d->chooseDetail(0);
    EXPECT_EQ(d->lblEndDetailName->text(), QStringLiteral("12-3"));
    EXPECT_TRUE(d->btnInputClick());
    EXPECT_FALSE(d->isVisible()) << "closing only hides it";
    // The front half of the dong and the rear half of the line joined. The closing separator
    // stands for the empty building name.
    EXPECT_EQ(editor->edtAddrAllParam->text(), QStringLiteral("서울특별시│강남구│역삼동│리│12-3│테헤란로│152│"));
    EXPECT_EQ(editor->edtMapX->text(), QStringLiteral("127.03"));
    EXPECT_EQ(editor->edtMapY->text(), QStringLiteral("37.50"));
    // The text shown leaves out the province and the 리 that the full parameter carries.
    EXPECT_EQ(editor->edtAddr->text(), QStringLiteral("강남구 역삼동 12-3"));

    // The next showing starts empty; the lists keep their rows.
    EXPECT_EQ(open(QStringLiteral("CMPN02")), d);
    EXPECT_TRUE(d->edtDong->text().isEmpty());
    EXPECT_TRUE(d->lbAddrReal->text().isEmpty());
    EXPECT_EQ(d->cxViewAddr->rowCount(), 1);
}

TEST_F(AddressDialogTest, EachCallerKeyFillsItsEditorAndOthersNothing) {
    // These editors are local and the cases hold pointers to their fields, so both must live until
    // the last check.
    Tfrm_CMPN04 store;
    Tfrm_CUT10 customer;
    const struct {
        const char* key;
        AddressFields fields;
    } cases[] = {
        {"CMPN02", editor->addressFields()},
        {"CMPN04", store.addressFields()},
        {"CUT10", customer.addressFields()},
    };
    for (const auto& c : cases) {
        // One dialog serves the three callers in turn; only the key of the latest opening decides
        // where the address goes.
        Tfrm_CMP011* d = open(QString::fromLatin1(c.key));
        pick(d);
        ASSERT_TRUE(d->btnInputClick());
        // Compares the end only, which comes from the chosen map line.
        EXPECT_TRUE(c.fields.allParam->text().endsWith(QStringLiteral("테헤란로│152│"))) << c.key;
        EXPECT_EQ(c.fields.mapX->text(), QStringLiteral("127.03")) << c.key;
        EXPECT_EQ(c.fields.mapY->text(), QStringLiteral("37.50")) << c.key;
        EXPECT_EQ(c.fields.shown->text(), QStringLiteral("강남구 역삼동 12-3")) << c.key;
    }
    EXPECT_TRUE(customer.edtAddrAllParam->isHidden());
    EXPECT_FALSE(customer.edtAddr->isHidden());
    // Emptied so that an address written by the next, unrelated key would be noticed.
    for (const auto& c : cases)
        c.fields.shown->clear();
    Tfrm_CMP011* d = open(QStringLiteral("JON01"));
    pick(d);
    // A key without an editor is no error: the input succeeds and the dialog closes, but no field
    // is filled.
    ASSERT_TRUE(d->btnInputClick());
    EXPECT_FALSE(d->isVisible());
    for (const auto& c : cases)
        EXPECT_TRUE(c.fields.shown->text().isEmpty()) << c.key;
}

TEST_F(AddressDialogTest, AMissingMapFileKeepsTheLinesLoadedBefore) {
    // A marker in another window's map set; the dialog works in set 15.
    g_MapLines[3] = QStringList{QStringLiteral("order window")};
    Tfrm_CMP011* d = open(QStringLiteral("CMPN02"));
    pick(d);
    ASSERT_EQ(g_MapLines[15].size(), 2);
    // 서초동 has no file: the detail search still runs over 역삼동's lines.
    typeInto(d->edtDong, QStringLiteral("서초"));
    d->chooseDong(0);
    // The code follows the new choice although no file of that name exists.
    EXPECT_EQ(d->edtCodeFileName->text(), QStringLiteral("1165010800"));
    enter(d, d->edtPosName);
    // The building lies in 역삼동, so a hit proves that the older lines are still the ones searched.
    typeInto(d->edtPosName, QStringLiteral("역삼빌딩"));
    EXPECT_EQ(d->cxViewAddr2->rowCount(), 1);
    EXPECT_EQ(g_MapLines[15].size(), 2);
    EXPECT_EQ(g_MapLines[3], QStringList{QStringLiteral("order window")});
}

// ---- against the demo server

class BranchEditorServerTest : public DemoProgramTest {
protected:
    void TearDown() override {
        // A test may have set a recording sender that lived on its stack and is gone by now, so
        // the usual sender is put back before anything else is torn down.
        setRequestSender(dm);
        if (frm_CMP011)
            delete frm_CMP011.data();
        // The window goes before the base class ends the session it was working with.
        cmp.reset();
        DemoProgramTest::TearDown();
    }
    // The login and the download come before the window is built, so it opens with the rights and
    // master data of this user. A window of an earlier user is dropped first.
    void startAs(const QString& id) {
        cmp.reset();
        logInAndDownload(id);
        cmp = std::make_unique<TfrmCMP>();
        cmp->show();
        cmp->cxPageControl1->setCurrentIndex(org::PageBranch);
        editor = BranchEditor(cmp.get());
    }
    // The demo map-data updater's files of Seoul, read as the start-up reads them.
    void writeDemoMaps() {
        QString error;
        // The files must be written before proc_RegionDataLoad reads them.
        ASSERT_TRUE(writeAreaFiles(g_ProgramPath + QStringLiteral("map/"), 1,
                                   buildAreaFiles(*demo_city::area(1), 1), &error))
            << error.toStdString();
        // Only the first area is switched on, the one whose files were just written, so no other
        // area's files are needed.
        g_MapAreaUse.fill(QStringLiteral("N"));
        g_MapAreaUse[0] = QStringLiteral("Y");
        proc_RegionDataLoad();
    }
    QString dbValue(const QString& sql, const QStringList& params = {}) {
        // Gives the first column of the first row. No row gives an empty text and no failure, so
        // callers must check for that themselves.
        return session->query(sql, params).value(0).value(0);
    }
    void loadBranch(const QString& code) {
        // Searches again first, so the row comes from the server as it is now stored and not from
        // an older list.
        cmp->btnBrSearchClick();
        ListPane* list = cmp->branchList();
        // Raw column 2 is the branch code, the same cell that listRow fills in the tests above. A
        // negative record means the code is not in the list.
        const int record = list->grid()->findRecord(list->model()->rawColumn(2), code);
        ASSERT_GE(record, 0) << code.toStdString();
        editor->proc_BranchEditorLoad(cmp->branchRow(record));
    }
    // Picks the first parcel line of 역삼동 in the dialog that 검색 opens.
    void pickAddress() {
        editor->btnAddrSearch->click();
        Tfrm_CMP011* d = frm_CMP011.data();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->isVisible());
        typeInto(d->edtDong, QStringLiteral("역삼동"));
        ASSERT_GE(d->cxViewAddr->rowCount(), 1);
        // The search also returns places that merely contain the text, so the row is taken by its
        // exact name.
        const int row = int(d->cxViewAddr->findItems(QStringLiteral("역삼동"), Qt::MatchExactly).value(0)->row());
        d->chooseDong(row);
        // Kind 1 is a dong; with a road the halves of the address would be split differently.
        ASSERT_EQ(d->edtDongDoloType->text(), QStringLiteral("1"));
        enter(d, d->edtPosName);
        ASSERT_FALSE(g_MapLines[15].isEmpty());
        // The parcel is taken from the loaded lines themselves, so there is a hit whatever the
        // demo data holds. The check before it makes sure that the list has a first entry.
        typeInto(d->edtPosName, g_MapBunji[15].first());
        ASSERT_GE(d->cxViewAddr2->rowCount(), 1);
        d->chooseDetail(0);
        ASSERT_TRUE(d->btnInputClick());
    }
    // Fills the editor with a whole branch except its address, which pickAddress adds. The values
    // chosen differ from the defaults of a new branch, so reading them back shows that they were
    // stored.
    void typeNewBranch(const QString& masterId) {
        // Comes first, because it resets the fields to the defaults and would wipe what was typed.
        editor->btnNewClick();
        editor->show();
        editor->edtBRName->setText(QStringLiteral("역삼지사"));
        editor->edtMasterID->setText(masterId);
        editor->edtMasterPass->setText(QStringLiteral("pw5678"));
        // Sent as keys, so the number boxes handle it as they handle a user's typing; setText
        // would pass by their key handling.
        QTest::keyClicks(editor->edtSNum, QStringLiteral("123-45-67890"));
        editor->edtBrCeo->setText(QStringLiteral("김역삼"));
        // The comma is there on purpose: the read-back expects the name without it.
        editor->EditBizName->setText(QStringLiteral("역삼,배달"));
        editor->edtBizCon->setText(QStringLiteral("서비스"));
        editor->memBizType->setText(QStringLiteral("배달대행"));
        editor->edtEmail->setText(QStringLiteral("ys@velmor.kr"));
        QTest::keyClicks(editor->edtHP1, QStringLiteral("01077778888"));
        QTest::keyClicks(editor->edtOfficeTel, QStringLiteral("0277778888"));
        QTest::keyClicks(editor->edtFax, QStringLiteral("0277778889"));
        editor->cboBansa->setCurrentIndex(0);
        editor->edtTerminalID->setText(QStringLiteral("T9900"));
        editor->edtAddrDetail->setText(QStringLiteral("5층"));
        // With the first entry the account would not be sent, so a bank is chosen before the
        // account is checked.
        editor->cboOutBankNM->setCurrentIndex(1);
        editor->edtOutBankAccount->setText(QStringLiteral("3021234"));
        editor->edtOutBankOwner->setText(QStringLiteral("김역삼"));
        editor->edtAddDvryCharge->setText(QStringLiteral("700"));
        editor->cboDisProduct->setCurrentIndex(editor->cboDisProduct->findText(QStringLiteral("1.2")));
        // The distance and the time below belong to this choice; it is off in a new branch.
        editor->rdoNearYes->setChecked(true);
        editor->ComboMatchDis->setCurrentIndex(editor->ComboMatchDis->findText(QStringLiteral("800M")));
        editor->ComboMatchTime->setCurrentIndex(editor->ComboMatchTime->findText(QStringLiteral("3분")));
    }

    std::unique_ptr<TfrmCMP> cmp;
    Tfrm_CMPN02* editor = nullptr;
};

// What the modify request would carry for the form, the operator aside.
QStringList sentValues(branch::BranchForm form, const QString& code) {
    form.brCode = code;
    form.operatorId.clear();
    QStringList out;
    for (const store::RequestValue& v : branch::branchSaveValues(form))
        out.append(v.text);
    return out;
}

TEST_F(BranchEditorServerTest, RegisteredBranchReadsBackAsTypedAndItsMasterLogsIn) {
    startAs(QStringLiteral("dist42"));
    writeDemoMaps();
    typeNewBranch(QStringLiteral("yeoksam32"));
    pickAddress();
    EXPECT_EQ(editor->edtAddrAllParam->text().split(S).size(), 8);
    EXPECT_FALSE(editor->edtMapX->text().isEmpty());
    // Taken before the save, because a good save closes the window and closing empties its fields.
    branch::BranchForm typed = editor->form();
    editor->btnSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_FALSE(editor->isVisible());

    // The server gives out the code, so the new branch is looked up by its name.
    const QString code = dbValue(QStringLiteral("SELECT br_code FROM branches WHERE name = '역삼지사'"));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(dbValue(QStringLiteral("SELECT use_yn FROM branches WHERE br_code = ?"), {code}), QStringLiteral("Y"));
    loadBranch(code);
    EXPECT_EQ(editor->edtMasterID->text(), QStringLiteral("yeoksam32"));
    // Typed as 역삼,배달 and stored without the comma.
    EXPECT_EQ(editor->EditBizName->text(), QStringLiteral("역삼배달"));
    // The loaded line begins with the province, so the dong is its third word.
    EXPECT_EQ(editor->edtAddr->text().split(QLatin1Char(' ')).value(2), QStringLiteral("역삼동"));
    EXPECT_FALSE(editor->edtMasterPass->isReadOnly()) << "a distributor above the master";
    branch::BranchForm back = editor->form();
    // The list brings no password, so the typed one is copied over to keep it out of the
    // comparison.
    back.masterPassword = typed.masterPassword;
    // A new branch sends its empty ratio boxes; the server starts its ratios at 0.
    EXPECT_EQ(back.ratios[0], QStringLiteral("0"));
    // The ratios are levelled too, since the server fills in what the form sent empty; the other
    // values have to match on their own.
    typed.ratios = back.ratios;
    EXPECT_EQ(sentValues(back, code), sentValues(typed, code));
    editor->close();

    // The master logs in with level 32 and its own branch.
    ASSERT_TRUE(session->login(QStringLiteral("yeoksam32"), QStringLiteral("pw5678")));
    // Shows that saving the branch also made a working account: the login gets the level and the
    // new branch's code from the server.
    EXPECT_EQ(g_UserInfo.UserType, QStringLiteral("32"));
    EXPECT_EQ(g_UserInfo.BrCode, code);
}

TEST_F(BranchEditorServerTest, AnEmptyPasswordKeepsTheMastersAndACutReplyLeavesTheWindowAsItWas) {
    startAs(QStringLiteral("dist42"));
    // Passes the calls on through dm while noting their names, so the test can check which
    // procedures a save used.
    RecordingSender recorder(dm);
    setRequestSender(&recorder);
    loadBranch(QStringLiteral("20002"));
    ASSERT_TRUE(editor->edtMasterPass->text().isEmpty()) << "the list brings no password";
    editor->edtEmail->setText(QStringLiteral("seocho@velmor.kr"));
    editor->btnSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
    // The branch data goes out, but with an empty password box the password procedure is not
    // called, so the master keeps his password.
    EXPECT_TRUE(recorder.procs.contains(QStringLiteral("SP_CSC_0306_V_20140306")));
    EXPECT_FALSE(recorder.procs.contains(QStringLiteral("SP_CSC_0506_MOD_USR_PASS")));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT email FROM branches WHERE br_code = '20002'")),
              QStringLiteral("seocho@velmor.kr"));
    ListPane* list = cmp->branchList();
    // After the save the list still stands on the branch that was changed.
    EXPECT_EQ(list->model()->value(list->grid()->currentRecord(), list->model()->rawColumn(2)), QStringLiteral("20002"));

    // A reply page that is not XML ends the save quietly, the window open with its data.
    loadBranch(QStringLiteral("20002"));
    editor->edtEmail->setText(QStringLiteral("cut@velmor.kr"));
    // Written straight into the demo server's settings, so that its next reply to the change
    // procedure is spoilt.
    session->run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('one_shot_fault', "
                                "'SP_CSC_0306_V_20140306 malformed-page 1')"));
    boxes.clear();
    // Both records are emptied so that the checks below see only the second save.
    recorder.procs.clear();
    // Called directly because a click on the button would not hand back the result.
    EXPECT_FALSE(editor->InsertNUpdateBRInfo(2));
    EXPECT_TRUE(boxes.shownText().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->edtEmail->text(), QStringLiteral("cut@velmor.kr"));
    // Nothing more of the save goes out; the link is made again after the unreadable page, and
    // only its login follows.
    ASSERT_FALSE(recorder.procs.isEmpty());
    EXPECT_EQ(recorder.procs.first(), QStringLiteral("SP_CSC_0306_V_20140306"));
    // A count of one means that the change was not sent again after the new login.
    EXPECT_EQ(recorder.procs.count(QStringLiteral("SP_CSC_0306_V_20140306")), 1) << recorder.procs.join(u' ').toStdString();
    EXPECT_FALSE(recorder.procs.contains(QStringLiteral("SP_CSC_0506_MOD_USR_PASS")));
    EXPECT_TRUE(recorder.procs.contains(QStringLiteral("SP_CSC_0101_V_20140602"))) << recorder.procs.join(u' ').toStdString();
}

// A save stores what the window shows and what the user changed: a branch saved after only its
// e-mail changed reads back the same in every other column, its address line and its numbers with
// their dashes as they were.
TEST_F(BranchEditorServerTest, ASaveChangesOnlyWhatTheUserChanged) {
    // Compares the whole stored row before and after a save, so a column that the editor drops or
    // reshapes is found without being named here.
    startAs(QStringLiteral("dist42"));
    const QString columns = QStringLiteral("SELECT * FROM branches WHERE br_code = ?");
    Db db;
    // Opens the server's database file directly and so sees the stored columns, not what the list
    // makes of them.
    db.open(session->dbPath());
    for (const QString& code : {QStringLiteral("20001"), QStringLiteral("20002")}) {
        SCOPED_TRACE(code.toStdString());
        // Has to be read before the editor is loaded and saved, as the starting point of the
        // comparison.
        const StoredRow before = storedRow(db, columns, {code});
        ASSERT_FALSE(before.isEmpty());
        loadBranch(code);
        editor->edtEmail->clear();
        QTest::keyClicks(editor->edtEmail, QStringLiteral("walk@velmor.kr"));
        // Without this the message of the first branch would still satisfy the check for the
        // second.
        boxes.clear();
        editor->btnSave->click();
        ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
        // The one column that may differ; an empty text from changedBesidesTyped means that no
        // other did.
        const StoredRow typed{{QStringLiteral("email"), QStringLiteral("walk@velmor.kr")}};
        EXPECT_EQ(changedBesidesTyped(before, storedRow(db, columns, {code}), typed).toStdString(), "");
    }
}

TEST_F(BranchEditorServerTest, TheServerLocksMastersAtTheUsersLevel) {
    // Copies branch32 into a second master of the same branch and level, with the same password
    // hash.
    session->run(QStringLiteral("INSERT INTO users(user_id, pw_hash, name, level, hd_code, br_code, menu_ver, rights) "
                                "SELECT 'gangnam32', pw_hash, '강남마스터', 32, hd_code, br_code, menu_ver, rights "
                                "FROM users WHERE user_id = 'branch32'"));
    ASSERT_TRUE(session->login(QStringLiteral("branch32")));
    // Calls the procedure itself and so passes by the editor's lock: what is refused here is
    // refused by the server.
    const auto rewrite = [](const QString& id) {
        return RunProc(ProcCall(QStringLiteral("SP_CSC_0506_MOD_USR_PASS"))
                           .set(u"userId", id)
                           .setSecret(u"password", QStringLiteral("newpw1"))
                           .set(u"level", QStringLiteral("32"))
                           .set(u"operatorId", QStringLiteral("branch32")));
    };
    EXPECT_FALSE(rewrite(QStringLiteral("gangnam32")).ok);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("비밀번호를 변경할 수 없는 사용자입니다.")))
        << boxes.shownText().toStdString();
    // The old password still fits the stored hash, so the refused call changed nothing.
    EXPECT_TRUE(verifyPassword(QStringLiteral("demo1234"),
                               dbValue(QStringLiteral("SELECT pw_hash FROM users WHERE user_id = 'gangnam32'"))));
    EXPECT_TRUE(rewrite(QStringLiteral("branch32")).ok) << "the user's own account";
    // A branch user registers no branch and changes only its own.
    EXPECT_FALSE(RunProc(callWithEmptyValues(QStringLiteral("SP_CSC_0306_V_20140306"))
                             .set(u"brCode", QStringLiteral("20002"))
                             .set(u"brName", QStringLiteral("바뀐이름"))
                             .quiet())
                     .ok);
    // The refusal has to show in the data too: the name is still the old one.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT name FROM branches WHERE br_code = '20002'")), QStringLiteral("서초지사"));
}

} // namespace
