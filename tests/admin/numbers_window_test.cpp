// The branch and store number dialogs and the 050 picker over a replaced link: what a row
// click puts into the fields, what each save sends or refuses, where reply rows go, and what
// the picker writes back into the store editor.
#include "admin/tel_numbers.h"
#include "admin/tfrm_cmpn04.h"
#include "admin/tfrm_cmpn13.h"
#include "admin/tfrm_cmpn14.h"
#include "admin/tfrm_cmpn15.h"
#include "core/session/user_info.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/proc_sender.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// These names key both the sender's queued replies and its record of sent values, so a test sets a
// reply and asks for the request by the same constant.
const QString kBrList = QStringLiteral("SP_CSC_0309_GET_BR_TEL_LIST");
const QString kBrAdd = QStringLiteral("SP_CSC_0307_PUT_BR_TEL_INFO");
const QString kBrMod = QStringLiteral("SP_CSC_0308_MOD_BR_TEL_INFO");
const QString kStList = QStringLiteral("SP_CSC_0318_GET_ST_TEL_LIST");
const QString kStAdd = QStringLiteral("SP_CSC_0316_PUT_ST_TEL_INFO");
const QString kStMod = QStringLiteral("SP_CSC_0317_MOD_ST_TEL_INFO");
const QString kFree050 = QStringLiteral("SP_CSC_0336_GET_050_LIST");

// Number, kind, date, unused, use flag, 050, memo, key.
QStringList numberRow(const char* number, const char* kind, const char* use, const char* tel050, const char* key) {
    // The memo is built from the key, so key "5" gives memo 메모5; an expected memo therefore also
    // tells which row filled the fields.
    return {QString::fromLatin1(number), QString::fromLatin1(kind), QStringLiteral("2014-03-05 10:00:00"), QString(),
            QString::fromLatin1(use), QString::fromLatin1(tel050), QStringLiteral("메모") + QString::fromLatin1(key),
            QString::fromLatin1(key)};
}

// A cell without an item reads as empty text, so expecting an empty string passes both for a blank
// item and for none at all.
QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Makes the row current and then sends a real left click to the middle of its number cell.
// visualItemRect gives viewport coordinates, which is why the viewport and not the grid receives
// the click. The row must exist and have an item in the number column.
void clickRow(QTableWidget* grid, int row) {
    grid->setCurrentCell(row, tel::Number);
    const QRect r = grid->visualItemRect(grid->item(row, tel::Number));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

class NumberDialogTest : public ::testing::Test {
protected:
    // The sender goes in before a test body builds its dialog, because showing a dialog already
    // sends the list request. The id op7 comes back later as one of the values of the branch add
    // request.
    void SetUp() override {
        setRequestSender(&sender);
        changeUser({.id = "op7"});
    }
    // Takes the sender out while it still exists, since it is a member of the fixture and is
    // destroyed right after this.
    void TearDown() override { setRequestSender(nullptr); }
    ProcSender sender;
    BoxResponder boxes;
};

TEST_F(NumberDialogTest, BranchRowsShowTheirKindsAndAClickFillsTheFields) {
    // Two full rows and one with a single column: the first is in use with kind 01, the second is
    // out of use with kind 03 and has a 050 number, so the two differ in everything the test reads
    // back.
    sender.replies[kBrList] = {acceptedPage({numberRow("0212345678", "01", "Y", "", "5"),
                                             numberRow("027777979", "03", "N", "05053010002", "6"),
                                             {QStringLiteral("x")}})};
    Tfrm_CMPN14 dialog;
    dialog.setBranchKeys(QStringLiteral("1001"), QStringLiteral("10"), QStringLiteral("강남지사"));
    dialog.show();
    EXPECT_EQ(sender.lastValues(kBrList).first(), QStringLiteral("1001"));
    ASSERT_EQ(dialog.cxViewBrTel->rowCount(), 2) << "a row of fewer than two columns is passed over";
    EXPECT_EQ(cell(dialog.cxViewBrTel, 0, tel::Position), QStringLiteral("0"));
    EXPECT_EQ(cell(dialog.cxViewBrTel, 1, tel::Kind), QStringLiteral("퀵"));
    // Use flag N tints the row, checked here on the memo cell, and flag Y leaves it white.
    EXPECT_EQ(dialog.cxViewBrTel->item(1, tel::Memo)->background().color(), QColor(255, 221, 221));
    EXPECT_EQ(dialog.cxViewBrTel->item(0, tel::Memo)->background().color(), QColor(Qt::white));
    EXPECT_TRUE(dialog.cxViewBrTel->isColumnHidden(tel::Tel050));

    // The row with kind 03 and flag N is clicked first, so the quick button and the no-use box
    // must both be switched on. Clicking row 0 afterwards proves that kind 01 and flag Y switch
    // them back rather than leaving the earlier state.
    clickRow(dialog.cxViewBrTel, 1);
    EXPECT_EQ(dialog.edtBrTel->text(), QStringLiteral("027777979"));
    EXPECT_EQ(dialog.edt050->text(), QStringLiteral("05053010002"));
    EXPECT_EQ(dialog.edtMemo->text(), QStringLiteral("메모6"));
    EXPECT_TRUE(dialog.rdoQuick->isChecked());
    EXPECT_TRUE(dialog.chkNoUse->isChecked());
    clickRow(dialog.cxViewBrTel, 0);
    EXPECT_TRUE(dialog.rdoOrder->isChecked());
    EXPECT_FALSE(dialog.chkNoUse->isChecked());
}

// Deleting goes through the modify proc with the use flag set to N; there is no proc of its own
// for it. Adding has no use flag among the values compared, so a ticked no-use box does not show
// in it.
TEST_F(NumberDialogTest, BranchDeleteSendsNAndAddSendsNoUseFlag) {
    sender.replies[kBrList] = {acceptedPage({numberRow("0212345678", "02", "Y", "", "5")})};
    sender.replies[kBrAdd] = sender.replies[kBrMod] = {acceptedPage({{QStringLiteral("5")}})};
    Tfrm_CMPN14 dialog;
    dialog.setBranchKeys(QStringLiteral("1001"), QString(), QStringLiteral("강남지사"));
    dialog.show();
    clickRow(dialog.cxViewBrTel, 0);
    // A clear box stands for a row in use, so the N in the request below can only come from the
    // delete itself.
    dialog.chkNoUse->setChecked(false);
    dialog.btnDelete->click();
    // In order: branch code, number, kind, use flag, 050 number, memo, key and the empty second
    // branch key.
    EXPECT_EQ(sender.lastValues(kBrMod).mid(0, 8),
              (QStringList{QStringLiteral("1001"), QStringLiteral("0212345678"), QStringLiteral("02"),
                           QStringLiteral("N"), QString(), QStringLiteral("메모5"), QStringLiteral("5"), QString()}));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("삭제 하였습니다.")));

    // Number and memo are not typed again: the add below still sends 0212345678 and 메모5, so the
    // fields must survive the delete and the reload after it. Only the kind changes, from 02 to
    // 03.
    dialog.chkNoUse->setChecked(true);
    dialog.rdoQuick->setChecked(true);
    dialog.btnInsert->click();
    EXPECT_EQ(sender.lastValues(kBrAdd).mid(0, 7),
              (QStringList{QStringLiteral("1001"), QStringLiteral("0212345678"), QStringLiteral("03"),
                           QStringLiteral("op7"), QString(), QStringLiteral("메모5"), QString()}));
    EXPECT_EQ(sender.procs().count(kBrList), 3) << "the list loads on showing and after each save";
}

TEST_F(NumberDialogTest, FailedChecksSendNothingAndRefusalsKeepTheList) {
    sender.replies[kBrList] = {acceptedPage({numberRow("0212345678", "02", "Y", "", "5")})};
    Tfrm_CMPN14 dialog;
    dialog.setBranchKeys(QStringLiteral("1001"), QString(), QStringLiteral("강남지사"));
    dialog.show();
    // Without a current row there is no number to modify, so the update has to stop before
    // sending.
    dialog.cxViewBrTel->setCurrentCell(-1, -1);
    dialog.btnUpdate->click();
    // A space and a dash hold no digit, so this counts as no number although the field is not
    // empty.
    dialog.edtBrTel->setText(QStringLiteral(" - "));
    dialog.btnInsert->click();
    // value() gives a default entry when a box is missing, so a check that stays silent fails the
    // comparison below instead of reading past the end of the list.
    const QStringList shown{boxes.shown().value(0).message, boxes.shown().value(1).message};
    EXPECT_EQ(shown, (QStringList{QStringLiteral("선택된 전화정보가 없습니다."), QStringLiteral("대표번호 정보가 없습니다.")}));
    EXPECT_EQ(sender.procs(), QStringList{kBrList});

    boxes.clear();
    // Here the call itself works and the server refuses: result -1 with a text, which must reach
    // the user in a single box.
    sender.replies[kBrAdd] = {replyPageText(QStringLiteral("-1"), {}, QStringLiteral("이미 등록되어 있는 번호입니다."))};
    dialog.edtBrTel->setText(QStringLiteral("0212345678"));
    dialog.btnInsert->click();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("이미 등록되어 있는 번호입니다."))) << boxes.shownText().toStdString();
    EXPECT_EQ(sender.procs().count(kBrList), 1) << "a refused save keeps the list";

    // Now the call itself fails. The user gets the fixed receive-error text in a box of kind E,
    // and the list is again not loaded anew.
    sender.failing = {kBrAdd};
    boxes.clear();
    dialog.btnInsert->click();
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("수신데이타의 오류가 발생 하였습니다\r\n"));
    EXPECT_EQ(boxes.shown().value(0).kind, QStringLiteral("E"));
    EXPECT_EQ(sender.procs().count(kBrList), 1);
}

TEST_F(NumberDialogTest, SaveWithoutReplyRowsShowsNothingAndReloads) {
    // Both replies are accepted but hold no row. Such a save counts neither as done nor as failed,
    // so no box appears, yet the list is still asked for again.
    sender.replies[kBrList] = {acceptedPage({})};
    sender.replies[kBrAdd] = {acceptedPage({})};
    Tfrm_CMPN14 dialog;
    dialog.show();
    dialog.edtBrTel->setText(QStringLiteral("0311112222"));
    dialog.btnInsert->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(sender.procs(), (QStringList{kBrList, kBrAdd, kBrList}));
}

TEST_F(NumberDialogTest, StoreRowsGoByTheir050NumberAndTheTabFollowsTheField) {
    // Only the second row has a 050 number, so it goes to the second grid while the first and
    // third stay in the first one.
    sender.replies[kStList] = {acceptedPage({numberRow("021234567", "01", "Y", "", "1"),
                                             numberRow("0311112222", "02", "Y", "05053010001", "2"),
                                             numberRow("0312223333", "03", "N", "", "3")})};
    Tfrm_CMPN13 dialog;
    dialog.setStoreKeys(QStringLiteral("1001"), QStringLiteral("3000001"), QStringLiteral("강남 한식당"), QString());
    dialog.show();
    EXPECT_EQ(dialog.cxTabControl3->count(), 1) << "without a 050 number only the first tab";
    ASSERT_EQ(dialog.cxViewStTel->rowCount(), 2);
    ASSERT_EQ(dialog.cxViewStTel2->rowCount(), 1) << "the 050 row still goes to the hidden grid";
    EXPECT_TRUE(dialog.cxViewStTel2->isHidden());
    EXPECT_EQ(cell(dialog.cxViewStTel, 1, tel::Kind), QString()) << "a store row never shows 퀵";
    // Positions are counted within a grid and not over the reply: the third reply row is 1 in the
    // first grid, and the second reply row is 0 in the other.
    EXPECT_EQ(cell(dialog.cxViewStTel, 1, tel::Position), QStringLiteral("1"));
    EXPECT_EQ(cell(dialog.cxViewStTel2, 0, tel::Position), QStringLiteral("0"));
    EXPECT_EQ(dialog.cxViewStTel->horizontalHeaderItem(tel::Number)->text(), QStringLiteral("대표번호"));

    // Closing empties the store fields, as the next test checks on StCode, so the keys for the
    // second showing are set after the close. This time a 050 number is given, which brings the
    // second tab.
    dialog.close();
    dialog.setStoreKeys(QStringLiteral("1001"), QStringLiteral("3000001"), QStringLiteral("강남 한식당"),
                        QStringLiteral("05053010001"));
    dialog.show();
    ASSERT_EQ(dialog.cxTabControl3->count(), 2);
    // Changing the tab swaps which grid is visible and with it the caption and the 050 field.
    dialog.cxTabControl3->setCurrentIndex(1);
    EXPECT_FALSE(dialog.cxViewStTel2->isHidden());
    EXPECT_TRUE(dialog.cxViewStTel->isHidden());
    EXPECT_FALSE(dialog.cxViewStTel2->isColumnHidden(tel::Tel050));
    EXPECT_EQ(dialog.lblTel->text(), QStringLiteral("050연결번호"));
    EXPECT_FALSE(dialog.edt050->isHidden());
}

TEST_F(NumberDialogTest, AStoreRowKeepsItsDashesAndSavingSendsTheDigits) {
    sender.replies[kStList] = {acceptedPage({numberRow("021234567", "01", "N", "", "11")})};
    sender.replies[kStMod] = {acceptedPage({{QStringLiteral("11")}})};
    Tfrm_CMPN13 dialog;
    dialog.setStoreKeys(QStringLiteral("1001"), QStringLiteral("3000001"), QStringLiteral("강남 한식당"), QString());
    dialog.show();
    // The nine digits 021234567 appear in the field as 02-123-4567, while the request further down
    // carries the bare digits. The branch dialog differs, as its field shows the number without
    // dashes.
    clickRow(dialog.cxViewStTel, 0);
    EXPECT_EQ(dialog.edtStTel->text(), QStringLiteral("02-123-4567"));
    EXPECT_TRUE(dialog.rdoOrder->isChecked());
    EXPECT_TRUE(dialog.chkNoUse->isChecked());
    // The row came with flag N; clearing the box is what turns the fourth value sent into Y.
    dialog.chkNoUse->setChecked(false);
    dialog.btnUpdate->click();
    EXPECT_EQ(sender.lastValues(kStMod).mid(0, 7),
              (QStringList{QStringLiteral("3000001"), QStringLiteral("021234567"), QStringLiteral("01"),
                           QStringLiteral("Y"), QString(), QStringLiteral("메모11"), QStringLiteral("11")}));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("수정 하였습니다.")));

    sender.replies[kStAdd] = {replyPageText(QStringLiteral("-1"), {}, QStringLiteral("중복"))};
    boxes.clear();
    dialog.btnInsert->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("추가하는데 실패하였습니다.\r\n")));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));

    // Closing resets the dialog for its next use: the kind returns to delivery although the
    // clicked row had set order.
    dialog.close();
    EXPECT_TRUE(dialog.edtStTel->text().isEmpty());
    EXPECT_TRUE(dialog.rdoDelivery->isChecked());
    EXPECT_TRUE(dialog.StCode->text().isEmpty());
}

TEST_F(NumberDialogTest, HeaderClicksSortAscendingThenDescending) {
    // The reply starts with neither the lowest nor the highest number, so both sort directions
    // must move another row to the top: 02 ascending, 041 descending.
    sender.replies[kStList] = {acceptedPage({numberRow("0311112222", "02", "Y", "", "1"),
                                             numberRow("021234567", "01", "Y", "", "2"),
                                             numberRow("0411112222", "02", "Y", "", "3")})};
    Tfrm_CMPN13 dialog;
    dialog.setStoreKeys(QString(), QStringLiteral("3000001"), QString(), QString());
    dialog.show();
    dialog.cxViewStTelColumnHeaderClick(dialog.cxViewStTel, tel::Number);
    EXPECT_EQ(cell(dialog.cxViewStTel, 0, tel::Number), QStringLiteral("02-123-4567"));
    EXPECT_EQ(dialog.cxViewStTel->currentRow(), 0);
    dialog.cxViewStTelColumnHeaderClick(dialog.cxViewStTel, tel::Number);
    EXPECT_EQ(cell(dialog.cxViewStTel, 0, tel::Number), QStringLiteral("041-111-2222"));
    // A different column starts ascending again even though the last sort was descending; a
    // direction carried over would put position 2 on top.
    dialog.cxViewStTelColumnHeaderClick(dialog.cxViewStTel, tel::Position);
    EXPECT_EQ(cell(dialog.cxViewStTel, 0, tel::Position), QStringLiteral("0"));
}

TEST_F(NumberDialogTest, PickerSearchesWithoutDashesAndWritesTheEditor) {
    sender.replies[kFree050] = {acceptedPage({{QStringLiteral("05053010001")}, {QStringLiteral("05053010002")}})};
    Tfrm_CMPN04 editor;
    // The editor already holds part of a number. The picker must not take it as its first search,
    // and must leave it alone until a number is picked.
    editor.edt050->setText(QStringLiteral("0505300"));
    Tfrm_CMPN15 picker(&editor);
    picker.show();
    EXPECT_EQ(sender.lastValues(kFree050).first(), QString()) << "showing lists every free number";
    ASSERT_EQ(picker.cxView050Tel->rowCount(), 2);
    EXPECT_EQ(cell(picker.cxView050Tel, 1, 0), QStringLiteral("050-5301-0002"));

    picker.cxButton1Click();
    EXPECT_EQ(editor.edt050->text(), QStringLiteral("0505300")) << "nothing picked leaves the editor";
    EXPECT_TRUE(picker.isVisible());

    // Return in the field starts the search, and the dash is removed on the way: 301-00 is sent as
    // 30100.
    picker.edt050Tel->setText(QStringLiteral("301-00"));
    QTest::keyClick(picker.edt050Tel, Qt::Key_Return);
    EXPECT_EQ(sender.lastValues(kFree050).first(), QStringLiteral("30100"));

    const QRect r = picker.cxView050Tel->visualItemRect(picker.cxView050Tel->item(1, 0));
    QTest::mouseClick(picker.cxView050Tel->viewport(), Qt::LeftButton, {}, r.center());
    // The grid shows 050-5301-0002, but the picked field and then the editor get the number
    // without dashes.
    EXPECT_EQ(picker.edtSelTel->text(), QStringLiteral("05053010002"));
    picker.cxButton1->click();
    EXPECT_EQ(editor.edt050->text(), QStringLiteral("05053010002"));
    EXPECT_FALSE(picker.isVisible());
}

} // namespace
