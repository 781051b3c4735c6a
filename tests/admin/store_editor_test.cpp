// The store editor offscreen: loading a store-list row, then registering and changing stores
// against the demo server, with the picture through the web and photo-upload stand-ins and
// the card-terminal request read back by the head office.
#include "admin/org_cells.h"
#include "admin/tfrm_cmp.h"
#include "admin/tfrm_cmpn04.h"
#include "core/files/photo_uploader.h"
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/link/server_link.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/code_lists.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"
#include "core/ui/list_window.h"
#include "core/ui/picture_choice.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "demo/server/password_hash.h"
#include "tests/core/demo_session.h"
#include "tests/core/picture_files.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_sender.h"
#include "tests/support/stored_row.h"
#include "tests/support/dialog_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/picture_server.h"
#include "tests/support/upload_server.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A store-list reply row with the columns loading reads.
QStringList listRow(std::initializer_list<std::pair<int, QString>> columns) {
    // The row starts as 76 empty strings, so a test names just the columns it cares about and the
    // rest read as empty. Column numbers must stay within 0 to 75, because row[c] does not grow
    // the list.
    QStringList row(76);
    for (const auto& [c, v] : columns)
        row[c] = v;
    return row;
}

// Holds an editor with no parent window and no demo server behind it. Members are destroyed in
// reverse order, so the editor goes first, while the message responder and the home folder still
// exist.
class StoreEditorLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Port 1 of the loopback address keeps web requests made through this host on the machine
        // running the test.
        g_WebHost = QStringLiteral("127.0.0.1:1");
        // The list is global and outlives a test, so it is emptied before being filled. Filling
        // comes before the editor is made, because its category boxes follow this list.
        g_GoodsKindList = {};
        // Five kinds give three boxes: 04, 05 and 12 have one, while 00 and 01 do not. That
        // difference is what the category tests rest on.
        const char* kinds[][2] = {{"00", "전체"}, {"01", "마트"}, {"04", "치킨"}, {"05", "피자"}, {"12", "야식"}};
        int i = 0;
        for (const auto& k : kinds)
            g_GoodsKindList[size_t(i++)] = {QString::fromLatin1(k[0]), QString::fromUtf8(k[1])};
        editor = std::make_unique<Tfrm_CMPN04>();
    }
    ProgramHome home;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_CMPN04> editor;
};

// Checks the boxes straight after construction, before a row is loaded, so what it sees comes from
// the goods kinds alone.
TEST_F(StoreEditorLoadTest, CategoryBoxesFollowTheGoodsKinds) {
    ASSERT_EQ(editor->categoryBoxes().size(), 3);
    const QCheckBox* third = editor->categoryBox(QStringLiteral("12"));
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(), QStringLiteral("야식"));
    EXPECT_EQ(third->toolTip(), QStringLiteral("12"));
    // Boxes are 110 pixels apart starting at 130, so the third one, index 2, sits at x = 2 * 110 +
    // 130 = 350. With a width of 100 this leaves 10 pixels between neighbours.
    EXPECT_EQ(third->geometry(), QRect(2 * 110 + 130, 3, 100, 17));
    EXPECT_EQ(editor->categoryBox(QStringLiteral("01")), nullptr);
}

// "선택없음" sends no account, whatever is typed; any other bank sends it.
TEST_F(StoreEditorLoadTest, OnlyAChosenBankSendsTheAccount) {
    // The combo gets its own two entries, so the result does not depend on a downloaded bank list.
    // Index 0 is then 선택없음 and index 1 a real bank.
    editor->cboOutBankNM->clear();
    editor->cboOutBankNM->addItems({QStringLiteral("선택없음"), QStringLiteral("국민은행")});
    for (const int index : {0, 1}) {
        editor->cboOutBankNM->setCurrentIndex(index);
        EXPECT_EQ(editor->form().bankChosen, index == 1) << index;
    }
}

TEST_F(StoreEditorLoadTest, LoadingReadsTheRowAsItsRulesSay) {
    // Both combos are moved off their first entry beforehand. Otherwise a combo left alone could
    // not be told from one that loading had reset to index 0.
    editor->cboOrdResult->setCurrentIndex(3);
    editor->cboUseStatus->setCurrentIndex(1);
    editor->proc_StoreEditorLoad(listRow({{2, QStringLiteral("3000077")},
                                          {13, QStringLiteral("Y")},
                                          {14, QStringLiteral("N")},
                                          {15, QStringLiteral("0111110")},
                                          {16, QStringLiteral("0900")},
                                          {17, QStringLiteral("X")},
                                          {31, QStringLiteral("0")},
                                          {46, QStringLiteral("7")},
                                          {47, QStringLiteral("35")},
                                          {62, QStringLiteral("8001011******")},
                                          {63, QStringLiteral("0412")},
                                          {71, QStringLiteral("50000")}}));
    EXPECT_TRUE(editor->isVisible());
    // Stored hours are eight digits, opening hour with 00 and closing hour with 59. The row gives
    // just the opening half, 0900, so the first combo shows 09시 and the closing one is expected to
    // show 23시.
    EXPECT_EQ(editor->cboTimeFrom->currentText(), QStringLiteral("09시"));
    EXPECT_EQ(editor->cboTimeTo->currentText(), QStringLiteral("23시"));
    EXPECT_EQ(editor->cboOrdResult->currentIndex(), 3) << "a code outside the list leaves the combo";
    EXPECT_EQ(editor->cboDelResult->currentText(), QStringLiteral("매월말일"));
    EXPECT_EQ(editor->cboUseStatus->currentIndex(), 1) << "an unknown status leaves the combo";
    EXPECT_TRUE(editor->rdoTasty->isChecked());
    // The kinds column is a run of two-digit codes: 0412 is read as 04 and 12, so those two boxes
    // are checked and 05 is not.
    EXPECT_TRUE(editor->categoryBox(QStringLiteral("04"))->isChecked());
    EXPECT_TRUE(editor->categoryBox(QStringLiteral("12"))->isChecked());
    EXPECT_FALSE(editor->categoryBox(QStringLiteral("05"))->isChecked());
    // In the days value 0111110 a 0 marks a day off: the first digit checks the first box, and the
    // 1 after it leaves the second unchecked.
    EXPECT_TRUE(editor->chkDayOff1->isChecked());
    EXPECT_FALSE(editor->chkDayOff2->isChecked());
    EXPECT_EQ(editor->cboDeliveryCancel->currentText(), QStringLiteral("사용안함"));
    EXPECT_EQ(editor->EditLimitCash->text(), QStringLiteral("50,000"));
    EXPECT_EQ(editor->edtCeoSocialReal->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->edtMasterPass->echoMode(), QLineEdit::Password) << "the password is never shown";
    EXPECT_TRUE(editor->edtMasterPass->text().isEmpty());
    // A stored order store: its order rows, the stored-store rows, no 중복.
    EXPECT_FALSE(editor->pnlOrderFee->isHidden());
    // isHidden() tells whether the panel itself was hidden, whatever the state of its window. The
    // same question can therefore be asked again below, after the editor has been closed.
    EXPECT_TRUE(editor->pnlDeliveryFee->isHidden());
    EXPECT_FALSE(editor->pnlSubsidy->isHidden());
    EXPECT_FALSE(editor->pnlVanRequest->isHidden());
    EXPECT_TRUE(editor->btnIdCheck->isHidden());
    EXPECT_TRUE(editor->edtMasterID->isReadOnly());
    // The editor floats above other windows without being modal, so it does not block input to
    // them.
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(editor->isModal());
    // Rows stack without gaps.
    EXPECT_EQ(editor->pnlOrderFee->y(), editor->pnlCategory->y() + editor->pnlCategory->height());
    // A row's y is the y of the one above plus its height, so hidden rows must not leave a hole
    // between the visible ones.
    EXPECT_EQ(editor->pnlDaysOff->y(), editor->pnlSubsidy->y() + editor->pnlSubsidy->height());

    // A changed 050 number hides the representative-number row until the store is shown again.
    EXPECT_FALSE(editor->pnlRepTel->isHidden());
    // setText() emits textChanged but not textEdited, so the row has to react to a change made by
    // code as well as to typing.
    editor->edt050->setText(QStringLiteral("05011112222"));
    EXPECT_TRUE(editor->pnlRepTel->isHidden());

    // Closing empties the texts, zeroes the amounts and clears the kinds; 신규 starts a delivery store.
    editor->close();
    EXPECT_TRUE(editor->edtSTCode->text().isEmpty());
    // An emptied amount box holds 0 rather than an empty text, unlike the plain text fields such
    // as the store code.
    EXPECT_EQ(editor->EditLimitCash->text(), QStringLiteral("0"));
    EXPECT_FALSE(editor->categoryBox(QStringLiteral("04"))->isChecked());
    editor->btnNewClick();
    EXPECT_TRUE(editor->chkDelivery->isChecked());
    EXPECT_FALSE(editor->chkOrder->isChecked());
    EXPECT_TRUE(editor->pnlOrderFee->isHidden());
    EXPECT_TRUE(editor->pnlVanRequest->isHidden());
    EXPECT_TRUE(editor->btnIdCheck->isEnabled());
    // The 매월말일 loaded above must not carry over into the new store.
    EXPECT_EQ(editor->cboDelResult->currentText(), QStringLiteral("사용안함"));
}

TEST_F(StoreEditorLoadTest, KeysAmountsAndPictureFile) {
    editor->show();
    // The dash and the letter are dropped key by key, so 02-12a3 arrives as 02123.
    QTest::keyClicks(editor->edtTel, QStringLiteral("02-12a3"));
    EXPECT_EQ(editor->edtTel->text(), QStringLiteral("02123"));
    editor->EditDepositCash->clear();
    // The minus sign is refused while typing, which leaves 1234567; Return then groups the digits
    // into 1,234,567.
    QTest::keyClicks(editor->EditDepositCash, QStringLiteral("-1234567"));
    QTest::keyClick(editor->EditDepositCash, Qt::Key_Return);
    EXPECT_EQ(editor->EditDepositCash->text(), QStringLiteral("1,234,567"));
    // setText() goes round the key handling, so a negative amount can reach the box this way. It
    // does not emit editingFinished either, hence the explicit emit on the next line, which brings
    // the message and puts the amount back to 0.
    editor->EditLimitCash->setText(QStringLiteral("-5"));   // pasted
    emit editor->EditLimitCash->editingFinished();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("0 원보다 작은값은 입력할 수 없습니다.")));
    EXPECT_EQ(editor->EditLimitCash->text(), QStringLiteral("0"));

    const QString exact = home.filePath(QStringLiteral("exact.jpg"));
    const QString over = home.filePath(QStringLiteral("over.jpg"));
    ASSERT_FALSE(writeJpeg(exact, {50, 40}).isEmpty());
    QByteArray bytes = fileBytes(exact);
    // Zero bytes after the picture data bring the file to exactly kMaxPictureBytes, and the
    // picture still decodes. The small 50 by 40 picture must start out below the limit for the
    // padding to work.
    bytes.append(QByteArray(int(kMaxPictureBytes) - bytes.size(), '\0'));
    ASSERT_TRUE(writeBytes(exact, bytes));
    // One byte more makes the second file the smallest one that is too large, so the two files
    // together pin the limit as inclusive.
    ASSERT_TRUE(writeBytes(over, bytes + "x"));
    DialogResponder dialogs;
    // The file dialogs are answered in this order: the first click gets the oversized file, the
    // second the one that fits.
    dialogs.files = {over, exact};
    editor->btnPhotoFind->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("파일 사이즈가 너무 큽니다.")));
    // A refused file must leave no path behind, or a later save could take it for a chosen
    // picture.
    EXPECT_TRUE(editor->edtPhotoPath->text().isEmpty());
    EXPECT_EQ(dialogs.askedFiles.value(0),
              QStringLiteral("|All (*.jpg *.bmp);;JPEG Image File (*.jpg);;Bitmaps (*.bmp)"));
    editor->btnPhotoFind->click();
    EXPECT_EQ(editor->edtPhotoPath->text(), exact);
    EXPECT_FALSE(editor->imgStore->pixmap().isNull());
}

// ---- against the demo server

class StoreEditorServerTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp() returns from that function alone. The wrapper
        // makes it end this one too, so the web server check does not run on a half-built session.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        ASSERT_TRUE(web.started()) << web.errors().toStdString();
    }
    void TearDown() override {
        // Some tests install a RecordingSender that lives on their own stack and is gone by now.
        // The normal sender is put back first, so that whatever the window does while being
        // destroyed meets a live one; the window in turn goes before the base class takes down the
        // session.
        setRequestSender(dm);
        cmp.reset();
        DemoProgramTest::TearDown();
    }

    // Logs in, downloads, loads the goods kinds and builds a new window, in that order, because
    // the editor takes its category boxes from the loaded kinds. An earlier window is dropped
    // first, so it does not live through the change of user.
    void startAs(const QString& id) {
        cmp.reset();
        logInAndDownload(id);
        proc_GoodsKindLoad();   // as the start-up does after the download
        cmp = std::make_unique<TfrmCMP>();
        cmp->show();
        cmp->cxPageControl1->setCurrentIndex(org::PageStore);
        // The editor is a child of the window and is not owned here. The pointer dangles once cmp
        // is reset and has to be fetched again from the new window.
        editor = StoreEditor(cmp.get());
    }
    QString dbValue(const QString& sql, const QStringList& params = {}) {
        // Each call opens the session's database file by itself, so the value comes from what the
        // server stored and not from anything the window holds.
        Db db;
        db.open(session->dbPath());
        return db.scalar(sql, params);
    }
    void dbRun(const QString& sql, const QStringList& params = {}) {
        Db db;
        db.open(session->dbPath());
        db.run(sql, params);
    }
    int storeRecord(const QString& code) {
        // The search is run anew each time, so the row reflects earlier saves and includes stores
        // registered meanwhile.
        cmp->btnStSearchClick();
        ListPane* list = cmp->storeList();
        // Column 2 of the reply row is the store code. rawColumn() turns that reply position into
        // the model's column, which is what the grid searches.
        return list->grid()->findRecord(list->model()->rawColumn(2), code);
    }
    void loadStore(const QString& code) {
        const int record = storeRecord(code);
        // A negative record means the store is not in the list; the helper then stops before
        // asking for a row that does not exist.
        ASSERT_GE(record, 0) << code.toStdString();
        editor->proc_StoreEditorLoad(cmp->storeRow(record));
    }
    // A new order store of 강남지사, typed as a user types it; the address as the dialog sets it.
    void typeNewStore(const QString& masterId) {
        // Starting a new store comes before the typing, since it sets the fields to their defaults
        // and would undo values entered earlier.
        editor->btnNewClick();
        editor->show();
        // findText() gives -1 for a branch the user did not download, and the combo would then
        // have nothing selected.
        editor->cboBrName->setCurrentIndex(editor->cboBrName->findText(QStringLiteral("강남지사")));
        editor->edtSTName->setText(QStringLiteral("행복치킨"));
        QTest::keyClicks(editor->edtSNum, QStringLiteral("123-45-67890"));
        editor->edtStCeo->setText(QStringLiteral("김행복"));
        editor->edtEMail->setText(QStringLiteral("happy@chicken.kr"));
        QTest::keyClicks(editor->edtHP, QStringLiteral("01055556666"));
        QTest::keyClicks(editor->edtTel, QStringLiteral("0255556666"));
        // The address travels as eight parts joined by S. Parts without a value, here the fourth
        // and the eighth, stay as empty strings so that the others keep their positions.
        editor->edtAddrAllParam->setText(QStringList{QStringLiteral("서울특별시"), QStringLiteral("강남구"),
                                                     QStringLiteral("역삼동"), QString(), QStringLiteral("737"),
                                                     QStringLiteral("테헤란로"), QStringLiteral("152"), QString()}
                                             .join(S));
        editor->edtMapX->setText(QStringLiteral("127.036"));
        editor->edtMapY->setText(QStringLiteral("37.500"));
        editor->edtAddr->setText(QStringLiteral("서울특별시 강남구 테헤란로 152 (역삼동 737, ) "));
        editor->edtAddrDetail->setText(QStringLiteral("2층"));
        editor->chkOrder->setChecked(true);
        editor->rdoTasty->setChecked(true);
        editor->categoryBox(QStringLiteral("04"))->setChecked(true);
        editor->cboBansa->setCurrentIndex(1);
        editor->edtTerminalID->setText(QStringLiteral("T7788"));
        editor->edtOrderOneMoney->setText(QStringLiteral("300"));
        editor->edtOrderOnePercent->setText(QStringLiteral("1.5"));
        editor->edtDeliveryOneMoney->setText(QStringLiteral("200"));
        editor->chkDayOff7->setChecked(true);
        // Combo indexes are the hours themselves: 9 and 22 stand for opening at 09 and closing at
        // 22, which in the stored form is 09002259.
        editor->cboTimeFrom->setCurrentIndex(9);
        editor->cboTimeTo->setCurrentIndex(22);
        editor->edtBizCon->setText(QStringLiteral("음식점"));
        editor->memBizType->setText(QStringLiteral("치킨"));
        // The resident number is split over two boxes, six digits and seven: 800101 and 1234567
        // are stored together as 8001011234567.
        editor->edtCeoSocialFront->setText(QStringLiteral("800101"));
        editor->edtCeoSocialReal->setText(QStringLiteral("1234567"));
        // The ampersand here and the comma in the business name below are there to show that such
        // characters come back unchanged from the server.
        editor->cxmmMemo->setPlainText(QStringLiteral("문 앞 & 벨"));
        editor->EditBizName->setText(QStringLiteral("행복,치킨"));
        editor->EditLimitCash->setText(QStringLiteral("50,000"));
        editor->cboOutBankNM->setCurrentIndex(1);
        editor->edtOutBankAccount->setText(QStringLiteral("1002333444"));
        editor->edtOutBankOwner->setText(QStringLiteral("김행복"));
        editor->edtMasterID->setText(masterId);
        editor->edtMasterPass->setText(QStringLiteral("pw5678"));
    }

    PictureServer web;
    std::unique_ptr<TfrmCMP> cmp;
    Tfrm_CMPN04* editor = nullptr;
};

// What the register request would carry, the resident number left out: the list gives it masked.
QStringList typedValues(store::StoreForm form) {
    // An empty code makes the form count as a new store. The typed form has none and the loaded
    // one does, so clearing it lets both be compared through the same request. The form is passed
    // by value, so the caller's copy keeps its code.
    form.stCode.clear();
    QStringList out;
    // A secret value becomes an empty string instead of being skipped, which keeps the positions
    // of the two lists in step.
    for (const store::RequestValue& v : store::storeSaveValues(form))
        out.append(v.kind == store::RequestValue::Secret ? QString() : v.text);
    return out;
}

TEST_F(StoreEditorServerTest, RegisteredStoreReadsBackAsTypedAndItsMasterLogsIn) {
    startAs(QStringLiteral("dist42"));
    EXPECT_EQ(editor->parentWidget(), cmp.get());
    typeNewStore(QStringLiteral("happy22"));
    editor->btnIdCheck->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("사용 가능한 ID 입니다.")));
    EXPECT_FALSE(editor->btnIdCheck->isEnabled());
    // The form is copied before saving, because a successful save closes the window and closing
    // empties its fields.
    const store::StoreForm typed = editor->form();
    EXPECT_EQ(store::withoutDashes(typed.bizNo), QStringLiteral("1234567890"));
    editor->btnSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_FALSE(editor->isVisible());

    // The server gives out the code, so the store is found by its name; no other store in the demo
    // data may be called 행복치킨.
    const QString code = dbValue(QStringLiteral("SELECT st_code FROM stores WHERE name = '행복치킨'"));
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(dbValue(QStringLiteral("SELECT memo FROM stores WHERE st_code = ?"), {code}), QStringLiteral("문 앞 & 벨"));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT resident_no FROM stores WHERE st_code = ?"), {code}),
              QStringLiteral("8001011234567"));
    loadStore(code);
    EXPECT_EQ(editor->edtMasterID->text(), QStringLiteral("happy22"));
    EXPECT_EQ(editor->cxmmMemo->toPlainText(), QStringLiteral("문 앞 & 벨"));
    EXPECT_EQ(typedValues(editor->form()), typedValues(typed));
    // The list sends the number as 8001011******. The first six digits belong to the front box,
    // which leaves 1****** for this one.
    EXPECT_EQ(editor->edtCeoSocialReal->text(), QStringLiteral("1******"));
    editor->close();
    // The next 동기화 brings the new store into the start-up tables.
    RunDownloadSteps(kFullDownload, {});
    bool downloaded = false;
    for (int i = 0; i < g_StoreList.count(); ++i)
        downloaded = downloaded || g_StoreList.at(i).StCode() == code;
    EXPECT_TRUE(downloaded);

    // The master logs in and changes its own store.
    ASSERT_TRUE(session->login(QStringLiteral("happy22"), QStringLiteral("pw5678")));
    // The login has to tie the master to the store registered above, which shows that the save
    // created the user with the right store code.
    EXPECT_EQ(g_UserInfo.StCode, code);
    // The window was built for the distributor, so it is replaced after the new login. startAs()
    // is not used here because it takes no password, and this master has its own.
    cmp.reset();
    cmp = std::make_unique<TfrmCMP>();
    cmp->show();
    editor = StoreEditor(cmp.get());
    loadStore(code);
    editor->cxmmMemo->setPlainText(QStringLiteral("사장님이 고쳤음"));
    editor->btnSave->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다.")));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT memo FROM stores WHERE st_code = ?"), {code}), QStringLiteral("사장님이 고쳤음"));
    // The editor still holds 1****** when it saves, and those asterisks must not replace the
    // stored digits.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT resident_no FROM stores WHERE st_code = ?"), {code}),
              QStringLiteral("8001011234567"))
        << "the masked number keeps the stored one";
}

TEST_F(StoreEditorServerTest, AnEmptyPasswordKeepsTheMastersAndATypedOneChangesIt) {
    startAs(QStringLiteral("dist42"));
    // The recorder notes the procedure names and hands the calls on to dm, so the saves below
    // still reach the demo server.
    RecordingSender recorder(dm);
    setRequestSender(&recorder);
    loadStore(QStringLiteral("3000001"));
    editor->cboTimeFrom->setCurrentIndex(10);
    editor->btnSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
    // Loading never fills the password box, so an untouched one is empty and the password
    // procedure must not be called.
    EXPECT_FALSE(recorder.procs.contains(QStringLiteral("SP_CSC_0506_MOD_USR_PASS")));
    EXPECT_TRUE(recorder.procs.contains(QStringLiteral("SP_CSC_0315_V_20140306")));
    // Index 10 of the opening combo is stored as 1000, the first half of the hours value.
    EXPECT_TRUE(dbValue(QStringLiteral("SELECT hours FROM stores WHERE st_code = '3000001'")).startsWith(QStringLiteral("1000")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("demo1234"),
                               dbValue(QStringLiteral("SELECT pw_hash FROM users WHERE user_id = 'store22'"))));
    // The list row of the saved store is focused again.
    ListPane* list = cmp->storeList();
    EXPECT_EQ(list->model()->value(list->grid()->currentRecord(), list->model()->rawColumn(2)), QStringLiteral("3000001"));

    loadStore(QStringLiteral("3000001"));
    editor->edtMasterPass->setText(QStringLiteral("newpw99"));
    editor->btnSave->click();
    // The list of procedures was not cleared in between. Since the name was absent after the first
    // save, its presence now comes from the second.
    EXPECT_TRUE(recorder.procs.contains(QStringLiteral("SP_CSC_0506_MOD_USR_PASS")));
    EXPECT_TRUE(verifyPassword(QStringLiteral("newpw99"),
                               dbValue(QStringLiteral("SELECT pw_hash FROM users WHERE user_id = 'store22'"))));
}

// A save stores what the window shows and what the user changed: a store saved after only its
// 주문 배달 가능 금액 changed reads back the same in every other column, its hours, its address
// line and its numbers as they were (the seeds hold the whole hours the window holds).
TEST_F(StoreEditorServerTest, ASaveChangesOnlyWhatTheUserChanged) {
    startAs(QStringLiteral("dist42"));
    // A precondition of the comparison: stored hours that do not fit the HH00HH59 pattern could
    // not be held by the two combos, so saving would rewrite them and show up as an unwanted
    // change.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM stores WHERE hours <> '' AND "
                                     "hours NOT GLOB '[0-2][0-9]00[0-2][0-9]59'")),
              QStringLiteral("0"));
    // 역삼 중화반점, of the other seeded hours, gets a master to be saved with.
    dbRun(QStringLiteral("INSERT INTO users(user_id, pw_hash, name, level, hd_code, br_code, st_code, menu_ver, rights) "
                         "SELECT 'store22b', pw_hash, '중화반점', 22, hd_code, br_code, '3000002', menu_ver, rights "
                         "FROM users WHERE user_id = 'store22'"));
    // Selecting all columns means that a column added to the table later is compared too, without
    // a change here.
    const QString columns = QStringLiteral("SELECT * FROM stores WHERE st_code = ?");
    Db db;
    db.open(session->dbPath());
    for (const QString& code : {QStringLiteral("3000001"), QStringLiteral("3000002")}) {
        SCOPED_TRACE(code.toStdString());
        const StoredRow before = storedRow(db, columns, {code});
        ASSERT_FALSE(before.isEmpty());
        loadStore(code);
        editor->edtMinMoney->clear();
        QTest::keyClicks(editor->edtMinMoney, QStringLiteral("17000"));
        // Without this, the second store could pass on the success message left by the first.
        boxes.clear();
        editor->btnSave->click();
        ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
        // Names the one column allowed to differ and its new value. An empty result from the
        // comparison means nothing else changed.
        const StoredRow typed{{QStringLiteral("min_amount"), QStringLiteral("17000")}};
        EXPECT_EQ(changedBesidesTyped(before, storedRow(db, columns, {code}), typed).toStdString(), "");
    }
}

// 주문 배달 가능 금액 takes nine digits: twenty pasted are refused whole and the box keeps its
// amount; nine pasted are saved and read back as shown.
TEST_F(StoreEditorServerTest, AnAmountPastedPastItsDigitsIsRefusedAndTheShownOneIsSaved) {
    startAs(QStringLiteral("dist42"));
    loadStore(QStringLiteral("3000001"));
    const QString shown = editor->edtMinMoney->text();
    editor->edtMinMoney->setFocus();
    // A null stored value marks the refused case, which is not saved. It has to come first,
    // because its expected text is the amount loaded from the database, and the second case
    // replaces that amount.
    const struct {
        const char* pasted;
        QString kept;
        const char* stored;
    } cases[] = {{"12345678901234567890", shown, nullptr}, {"123456789", QStringLiteral("123,456,789"), "123456789"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Selecting the old amount makes the paste replace it; otherwise the digits would be
        // inserted into the text already there.
        editor->edtMinMoney->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(editor->edtMinMoney, Qt::Key_V, Qt::ControlModifier);
        // Return completes the entry, as in the amount test above, and groups 123456789 into
        // 123,456,789.
        QTest::keyClick(editor->edtMinMoney, Qt::Key_Return);
        EXPECT_EQ(editor->edtMinMoney->text().toStdString(), c.kept.toStdString());
        if (!c.stored)
            continue;
        boxes.clear();
        editor->btnSave->click();
        ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
        EXPECT_EQ(dbValue(QStringLiteral("SELECT min_amount FROM stores WHERE st_code = '3000001'")),
                  QString::fromLatin1(c.stored));
        loadStore(QStringLiteral("3000001"));
        EXPECT_EQ(editor->edtMinMoney->text().toStdString(), c.kept.toStdString());
    }
}

TEST_F(StoreEditorServerTest, WithoutTheVanRightTheComboIsLockedAndTheServerKeepsTheVan) {
    // In the rights text the menu number 030308 is followed by its flag, so the replacement turns
    // that 1 into a 0. It must happen before the login, which is when the rights reach the
    // program.
    dbRun(QStringLiteral("UPDATE users SET rights = replace(rights, '0303081', '0303080') WHERE user_id = 'dist42'"));
    startAs(QStringLiteral("dist42"));
    // Confirms that the replacement found its text; without this the test could run with the right
    // still granted.
    ASSERT_FALSE(menuRight(menuPositionOf(30308)));
    const QString code = dbValue(QStringLiteral("SELECT st_code FROM stores WHERE van_code = '01' AND br_code = '20001' "
                                                "ORDER BY st_code LIMIT 1"));
    ASSERT_FALSE(code.isEmpty());
    loadStore(code);
    EXPECT_FALSE(editor->cboBansa->isEnabled());
    EXPECT_TRUE(editor->edtTerminalID->isEnabled());
    // The lock is lifted by hand so that a different choice is sent after all. This tests the
    // server's own rule separately from the disabled combo: the stored value must remain 01.
    editor->cboBansa->setEnabled(true);
    editor->cboBansa->setCurrentIndex(2);
    editor->btnSave->click();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_EQ(dbValue(QStringLiteral("SELECT van_code FROM stores WHERE st_code = ?"), {code}), QStringLiteral("01"));
}

TEST_F(StoreEditorServerTest, RefusedMasterLeavesTheCodeAndTheNextSaveCreatesIt) {
    startAs(QStringLiteral("dist42"));
    typeNewStore(QStringLiteral("late22"));
    editor->btnIdCheck->click();
    // Someone takes the id between the check and the save.
    dbRun(QStringLiteral("INSERT INTO users(user_id, pw_hash, name, level, menu_ver, rights) "
                         "VALUES('late22', 'x', '선점', 20, '1', '')"));
    RecordingSender recorder(dm);
    setRequestSender(&recorder);
    boxes.clear();
    // The store is registered and gets its code, then creating the master fails. The window stays
    // open with the code filled in, so the next save changes this store instead of registering a
    // second one.
    editor->btnSave->click();
    EXPECT_TRUE(editor->isVisible());
    const QString code = editor->edtSTCode->text();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("저장하는데 실패하였습니다.\r\n-1 : 이미 사용중인 ID 입니다.")))
        << boxes.shownText().toStdString();

    dbRun(QStringLiteral("DELETE FROM users WHERE user_id = 'late22'"));
    // Clearing the names leaves just the calls of the second save to be compared.
    recorder.procs.clear();
    editor->btnSave->click();
    // With a code present the save is a change, followed by the password procedure, which creates
    // the missing master. Only the first two calls are compared, so requests after them do not
    // matter.
    EXPECT_EQ(recorder.procs.mid(0, 2),
              (QStringList{QStringLiteral("SP_CSC_0315_V_20140306"), QStringLiteral("SP_CSC_0506_MOD_USR_PASS")}));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다.")));
    // The level is part of the condition because the row that took the id had level 20 and no
    // store; a hit here must be the new master at level 22.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT st_code FROM users WHERE user_id = 'late22' AND level = 22")), code);
    EXPECT_TRUE(verifyPassword(QStringLiteral("pw5678"),
                               dbValue(QStringLiteral("SELECT pw_hash FROM users WHERE user_id = 'late22'"))));
}

TEST_F(StoreEditorServerTest, AnotherStoresNumbersAreRefusedWithTheServersWordAndNothingIsStored) {
    startAs(QStringLiteral("dist42"));
    // The order of the two values matches the number field of the cases below, which is used as
    // the index into this list.
    const QStringList taken = {dbValue(QStringLiteral("SELECT biz_no FROM stores WHERE st_code = ?"), {demo_org::kStore1}),
                               dbValue(QStringLiteral("SELECT tel FROM stores WHERE st_code = ?"), {demo_org::kStore1})};
    const QString stores = QStringLiteral("SELECT COUNT(*) FROM stores");
    const QString count = dbValue(stores);
    const struct {
        int number;   // 0 the business number, 1 the telephone
        const char* refusal;
    } cases[] = {{0, "다른 가맹점이 사용하는 사업자등록번호입니다."}, {1, "다른 가맹점이나 지사가 사용하는 전화번호입니다."}};
    for (const auto& c : cases) {
        // Typing the whole store again each round resets the other fields, so in the second round
        // the business number is free once more and the telephone is the sole clash.
        typeNewStore(QStringLiteral("dup22"));
        QLineEdit* edit = c.number == 0 ? editor->edtSNum : editor->edtTel;
        edit->clear();
        // Typed bare where the store's is stored with dashes.
        QTest::keyClicks(edit, QString(taken.at(c.number)).remove(QLatin1Char('-')));
        editor->btnIdCheck->click();
        boxes.clear();
        editor->btnSave->click();
        EXPECT_TRUE(boxes.sawMessage(QStringLiteral("저장하는데 실패하였습니다.\r\n-1 : ") + QString::fromUtf8(c.refusal)))
            << boxes.shownText().toStdString();
        EXPECT_TRUE(editor->isVisible());
        // Unlike a refused master, a refused store gets no code, so the next attempt is still a
        // registration.
        EXPECT_TRUE(editor->edtSTCode->text().isEmpty());
        EXPECT_EQ(dbValue(stores), count);
        editor->close();
    }
}

TEST_F(StoreEditorServerTest, PictureIsFetchedAndUploadedOnlyWhenChosen) {
    // The upload server writes into the folder the picture server reads from, so an uploaded
    // picture replaces the one that was served.
    UploadServer upload(web.imageFolder());
    ASSERT_TRUE(upload.started()) << upload.errors().toStdString();
    const QString served = QDir(web.imageFolder()).filePath(QStringLiteral("store/001/3000001_A.JPG"));
    QDir().mkpath(QFileInfo(served).path());
    ASSERT_FALSE(writeJpeg(served, {500, 394}).isEmpty());

    startAs(QStringLiteral("dist42"));
    loadStore(QStringLiteral("3000001"));
    // Loading a store keeps a local copy of its picture under the store code, beside showing it in
    // the window.
    EXPECT_TRUE(QFile::exists(g_ImagePath + QStringLiteral("STORE/3000001.JPG")));
    EXPECT_EQ(editor->imgStore->pixmap().size(), QSize(500, 394));

    // A running upload timer is the sign of a waiting upload. Showing the fetched picture must not
    // count as choosing one.
    editor->btnSave->click();
    EXPECT_FALSE(MainPhotoUploader().TimerUpload->isActive()) << "nothing chosen, nothing uploaded";

    const QString chosen = writeJpeg(home.filePath(QStringLiteral("new.jpg")), {500, 394}, true);
    ASSERT_FALSE(chosen.isEmpty());
    loadStore(QStringLiteral("3000001"));
    DialogResponder dialogs;
    dialogs.files = {chosen};
    editor->btnPhotoFind->click();
    editor->btnSave->click();
    ASSERT_TRUE(MainPhotoUploader().TimerUpload->isActive());
    // The timer is stopped and its handler called directly, so the upload runs at this point
    // without an event loop and is not started a second time.
    MainPhotoUploader().TimerUpload->stop();
    MainPhotoUploader().TimerUploadTimer();
    EXPECT_EQ(fileBytes(served), fileBytes(chosen));
}

TEST_F(StoreEditorServerTest, CardTerminalRequestReachesTheHeadOffice) {
    startAs(QStringLiteral("dist42"));
    typeNewStore(QStringLiteral("van22"));
    editor->btnIdCheck->click();
    editor->btnSave->click();
    const QString code = dbValue(QStringLiteral("SELECT st_code FROM stores WHERE name = '행복치킨'"));
    ASSERT_FALSE(code.isEmpty());
    loadStore(code);
    EXPECT_FALSE(editor->pnlVanRequest->isHidden());
    boxes.clear();
    // The loaded number is masked: 8001011****** has thirteen characters but just seven digits, so
    // the request is refused and no article is written.
    EXPECT_FALSE(editor->proc_VanAutoRequest());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("대표자주민번호는 13자리를 입력해야 합니다.")));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT COUNT(*) FROM articles")), QStringLiteral("0"));

    // Typing the last seven digits again completes the thirteen the request needs.
    editor->edtCeoSocialReal->setText(QStringLiteral("1234567"));
    EXPECT_TRUE(editor->proc_VanAutoRequest());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 등록 되었습니다.")));
    // The table was empty a moment ago, so this query and the next two need no condition to find
    // the article. Its title is made of the branch name, the store name and fixed words.
    EXPECT_EQ(dbValue(QStringLiteral("SELECT title FROM articles")), QStringLiteral("강남지사 행복치킨 카드등록요청"));
    EXPECT_TRUE(dbValue(QStringLiteral("SELECT body FROM articles")).startsWith(QStringLiteral("지사명 : 강남지사<br><br>")));
    EXPECT_EQ(dbValue(QStringLiteral("SELECT writer FROM articles")), QStringLiteral("dist42"));

    // From here on the session belongs to a head-office user, so the request is read back through
    // the server's procedure rather than from the table.
    ASSERT_TRUE(session->login(QStringLiteral("sys71")));
    const ProcResult poll =
        RunProc(ProcCall(QStringLiteral("SP_SYS_0207_V_20131219")).set(u"userId", QStringLiteral("sys71")));
    bool found = false;
    // Column 1 of a reply row holds the title. The whole reply is scanned, so the article's place
    // in it does not matter.
    for (const Row& row : poll.rows)
        found = found || row.value(1) == QStringLiteral("강남지사 행복치킨 카드등록요청");
    EXPECT_TRUE(found);
}

} // namespace
