// The rider record editor: the hand-over from the rider list, the save's checks and values,
// the picture, 신규 and closing over a replaced link; then registering and changing riders
// against the demo server, with the photo through the upload and web stand-ins.
#include "core/files/photo_uploader.h"
#include "core/files/pictures.h"
#include "core/link/envelope.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/clock.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"
#include "core/ui/list_grid.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "riders/rider_photo.h"
#include "riders/rider_record.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor01.h"
#include "tests/support/acting_user.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/program_home.h"
#include "tests/support/request_text.h"
#include "tests/riders/demo_branches.h"
#include "tests/core/demo_session.h"
#include "tests/core/picture_files.h"
#include "tests/support/box_responder.h"
#include "tests/support/dialog_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/picture_server.h"
#include "tests/support/upload_server.h"
#include "tests/support/reply_page_text.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Two known banks and empty entries for the rest. The editor's bank list has "선택없음" in front of
// them, so list position 1 is code 004 and position 2 is code 088. Both fixtures call this before
// they create the editor.
void loadBanks() {
    g_BankCodes.fill(QString());
    g_BankNames.fill(QString());
    g_BankCodes[0] = QStringLiteral("004");
    g_BankNames[0] = QStringLiteral("국민은행");
    g_BankCodes[1] = QStringLiteral("088");
    g_BankNames[1] = QStringLiteral("신한은행");
}

// The values of a request as they went out, by position.
// The link replaced: group lists of three groups per kind, every other call accepted with
// the code "W9001"; the requests as they went out.
class EditorSender : public RequestSender {
public:
    // The call itself succeeds each time. A refusal travels inside the reply page, as the code
    // "-4" in place of "1", so the tests see how the editor reads the reply and not how it treats
    // a broken link.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        const QString proc = procOf(request);
        QStringList rows;
        // Value 1 of the request is the group kind. A group number is the kind followed by 1 to 3,
        // so kind 2 gives 21, 22 and 23 with the names 그룹2-1 to 그룹2-3, and a number that lands in
        // the wrong list is noticed at once.
        if (proc == QLatin1String("SP_CSC_0409_GET_WK_GROUP_LIST")) {
            const QStringList v = requestValues(request);
            for (int n = 1; n <= 3; ++n)
                rows.append(v.value(1) + QString::number(n) + S + QStringLiteral("그룹%1-%2").arg(v.value(1)).arg(n) + S);
        } else {
            rows.append(QStringLiteral("W9001") + S);
        }
        pages = {replyPageText(refuseSaves ? QStringLiteral("-4") : QStringLiteral("1"), rows)};
        return true;
    }
    // Keeps the order of sending. Picking by procedure lets a test count its saves although the
    // editor sends group list requests in between.
    QStringList sent(const QString& proc) const {
        QStringList out;
        for (const QString& r : requests)
            if (procOf(r) == proc)
                out.append(r);
        return out;
    }
    QStringList requests;
    // Applies to every reply while it is set, the group lists included, so it is switched on just
    // around the save to be refused.
    bool refuseSaves = false;
};

// A record of the rider list with every field the editor reads.
QStringList fullRecord() {
    // Columns are filled by name, so the record follows the schema if columns move. The
    // distributor column stays empty here, and the save is still expected to send 10001.
    QStringList r(kRiderRecordColumns);
    r[riderRecordColumn(u"brCode")] = QStringLiteral("20002");
    r[riderRecordColumn(u"riderCode")] = QStringLiteral("W0207");
    r[riderRecordColumn(u"handset")] = QStringLiteral("010-3001-0207");
    r[riderRecordColumn(u"riderName")] = QStringLiteral("김기사");
    r[riderRecordColumn(u"mobile")] = QStringLiteral("02-555-0207");
    r[riderRecordColumn(u"joinDate")] = QStringLiteral("20131111");
    // Code 30 is one of three that select item 1 of the status list, and the edge cases below rely
    // on that item as the one shown before.
    r[riderRecordColumn(u"statusCode")] = QStringLiteral("30");
    r[riderRecordColumn(u"staffNo")] = QStringLiteral("S-07");
    r[riderRecordColumn(u"memo")] = QStringLiteral("메모 & <주의>");
    r[riderRecordColumn(u"grade")] = QStringLiteral("3");
    r[riderRecordColumn(u"lockMinutes")] = QStringLiteral("15");
    r[riderRecordColumn(u"simultaneousDispatches")] = QStringLiteral("2");
    // The four group numbers begin with their kind, 1 to 4, and each ends in a digit from 1 to 3,
    // so all of them exist in the lists EditorSender answers with.
    r[riderRecordColumn(u"penaltyGroupNo")] = QStringLiteral("12");
    r[riderRecordColumn(u"deliveryGroupNo")] = QStringLiteral("23");
    r[riderRecordColumn(u"serviceGroupNo")] = QStringLiteral("31");
    r[riderRecordColumn(u"deductionGroupNo")] = QStringLiteral("43");
    r[riderRecordColumn(u"cardTerminal")] = QStringLiteral("2");
    r[riderRecordColumn(u"carNo")] = QStringLiteral("서울12가3456");
    // Thirteen characters: the editor shows the first six in the front box and the remaining
    // seven, mostly masked, in the other.
    r[riderRecordColumn(u"residentNo")] = QStringLiteral("8501011******");
    r[riderRecordColumn(u"licenceNo")] = QStringLiteral("11-22-333333-44");
    r[riderRecordColumn(u"insuranceNo")] = QStringLiteral("INS-7");
    r[riderRecordColumn(u"address")] = QStringLiteral("서울 서초구 1");
    r[riderRecordColumn(u"workHours")] = QStringLiteral("09001800");
    r[riderRecordColumn(u"leaveDate")] = QStringLiteral("20140301");
    r[riderRecordColumn(u"ratingAverage")] = QStringLiteral("3.25");
    r[riderRecordColumn(u"cashLimit")] = QStringLiteral("200000");
    r[riderRecordColumn(u"outBankCode")] = QStringLiteral("088");
    r[riderRecordColumn(u"outAccount")] = QStringLiteral("110123456789");
    r[riderRecordColumn(u"outHolder")] = QStringLiteral("김기사");
    r[riderRecordColumn(u"deposit")] = QStringLiteral("12345");
    return r;
}

// Runs the editor alone, with EditorSender in place of the link. The tests set its boxes directly
// and read the recorded requests, the message boxes and the boxes of the dialog afterwards.
class RiderEditorTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The sender, branches, banks, user, rights and clock are global state, so they are all in
        // place before the editor is created at the end. The fixed day, 5 March 2014, is also what
        // the leaving date shows for a rider without one.
        setRequestSender(&sender);
        loadBranches();
        loadBanks();
        actAs(UserKind::Branch, {.id = "branch30"});
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        Clock::setFixed(QDateTime(QDate(2014, 3, 5), QTime(10, 0)));
        dialog = std::make_unique<Tfrm_WOR01>();
    }
    void TearDown() override {
        // The editor goes first, while the globals it works with are still set. The sender is a
        // member of this fixture, so its global pointer has to be cleared before the fixture is
        // destroyed.
        dialog.reset();
        setRequestSender(nullptr);
        Clock::setFixed(QDateTime());
        ClearBranchTable();
    }
    // menuPositionOf counts from 1 and the rights string from 0, hence the minus one. The change
    // stays in the global string until it is filled again.
    void denyRight(int menuCode) { g_MenuRights[menuPositionOf(menuCode) - 1] = QLatin1Char('0'); }
    // The least a new rider needs: handset and name. Distributor and branch come from what the
    // lists have selected, and the contact may stay empty. The dialog is shown so that a later
    // check of its visibility means something.
    void fillNew() {
        dialog->show();
        dialog->edtHP->setText(QStringLiteral("010-1111-2222"));
        dialog->edtWkName->setText(QStringLiteral("새기사"));
    }

    ProgramHome home;
    EditorSender sender;
    BoxResponder boxes;
    DialogResponder dialogs;
    std::unique_ptr<Tfrm_WOR01> dialog;
};

// One record goes in and each box is compared. The values differ from what an empty editor shows,
// so a field that was not carried over fails here.
TEST_F(RiderEditorTest, HandOverFillsEveryFieldFromTheRecord) {
    dialog->fillFromRecord(WireRow(riderRecordSchema(), fullRecord()));
    Tfrm_WOR01& d = *dialog;
    // The record holds just the branch code; the name comes from the branch table that
    // loadBranches filled.
    EXPECT_EQ(d.cboBrName->currentText(), QStringLiteral("서초지사"));
    EXPECT_EQ(d.cboBrCode->currentText(), QStringLiteral("20002"));
    EXPECT_EQ(d.edtBrNum->text(), QStringLiteral("S-07"));
    EXPECT_EQ(d.edtWkName->text(), QStringLiteral("김기사"));
    EXPECT_EQ(d.edtWkCode->text(), QStringLiteral("W0207"));
    EXPECT_EQ(d.edtHP->text(), QStringLiteral("010-3001-0207"));
    // "8501011******" is split after the sixth character, and the second part is hidden by the box
    // as well as masked by its stars.
    EXPECT_EQ(d.edtPersonFront->text(), QStringLiteral("850101"));
    EXPECT_EQ(d.edtPersonReal->text(), QStringLiteral("1******"));
    EXPECT_EQ(d.edtPersonReal->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.cxmmMemo->toPlainText(), QStringLiteral("메모 & <주의>"));
    EXPECT_EQ(d.cboWorkStatus->currentIndex(), 1);
    EXPECT_EQ(d.cboGrade->currentIndex(), 3);
    EXPECT_EQ(d.cboCardTm->currentText(), QStringLiteral("PAYNSHOP"));
    EXPECT_EQ(d.dtpRegDate->date(), QDate(2013, 11, 11));
    // A leaving date in the record ticks the box and unlocks the date field. Without one both stay
    // off, as the edge cases show.
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.dtpOutDate->isEnabled());
    EXPECT_EQ(d.dtpOutDate->date(), QDate(2014, 3, 1));
    // The record has group numbers and these lists show names: 12 must select 그룹1-2, 23 must
    // select 그룹2-3, and so on for the other two.
    EXPECT_EQ((QStringList{d.cboGroup1->currentText(), d.cboGroup2->currentText(), d.cboGroup3->currentText(),
                           d.cboGroup4->currentText()}),
              (QStringList{QStringLiteral("그룹1-2"), QStringLiteral("그룹2-3"), QStringLiteral("그룹3-1"),
                           QStringLiteral("그룹4-3")}));
    // The hour lists start at 00시, so a position is the hour itself: "09001800" gives 9 and 18.
    EXPECT_EQ(d.cboWorkFrom->currentIndex(), 9);
    EXPECT_EQ(d.cboWorkTo->currentIndex(), 18);
    // Distributor and branch are locked while an existing rider is changed. They are unlocked
    // again by 신규, not by closing.
    EXPECT_FALSE(d.cboHdName->isEnabled());
    EXPECT_FALSE(d.cboBrName->isEnabled());
    EXPECT_EQ(d.EditAssessAverage->text(), QStringLiteral("3.2"));
    EXPECT_EQ(d.EditLimitCash->value(), 200000);
    EXPECT_EQ(d.cboOutBankNM->currentText(), QStringLiteral("신한은행"));
    EXPECT_EQ(d.edtOutBankAccount->text(), QStringLiteral("110123456789"));
    EXPECT_EQ(d.EditDepositCash->text(), QStringLiteral("12,345"));
    EXPECT_EQ(d.edtLockMin->value(), 15);
    EXPECT_EQ(d.edtMultiBaecha->value(), 2);
    // The group lists were asked for the rider's branch, kinds 1 to 4 in order.
    const QStringList groups = sender.sent(QStringLiteral("SP_CSC_0409_GET_WK_GROUP_LIST"));
    // Other group requests may come before the hand-over's own, so the last four are looked at.
    // Their first two values are the branch and the kind.
    ASSERT_GE(groups.size(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(requestValues(groups.at(groups.size() - 4 + k)).mid(0, 2),
                  (QStringList{QStringLiteral("20002"), QString::number(k + 1)}));
}

// Each case replaces one column of the full record and hands it over on top of an unchanged one.
// Status codes without an item leave the list alone, whereas dates, hours, bank and groups fall
// back to a default.
TEST_F(RiderEditorTest, HandOverEdgesOfStatusDatesHoursBankAndGroups) {
    const struct {
        const char* name;
        int column;
        const char* value;
        std::function<void(Tfrm_WOR01&)> check;
    } cases[] = {
        {"status 0", riderRecordColumn(u"statusCode"), "0", [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboWorkStatus->currentIndex(), 0); }},
        {"status 10", riderRecordColumn(u"statusCode"), "10", [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboWorkStatus->currentIndex(), 1); }},
        {"status 40", riderRecordColumn(u"statusCode"), "40", [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboWorkStatus->currentIndex(), 1); }},
        {"status 50", riderRecordColumn(u"statusCode"), "50", [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboWorkStatus->currentIndex(), 2); }},
        // The status list keeps what it showed before (정지, from the full record).
        {"status 7", riderRecordColumn(u"statusCode"), "7", [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboWorkStatus->currentIndex(), 1); }},
        {"status empty", riderRecordColumn(u"statusCode"), "", [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboWorkStatus->currentIndex(), 1); }},
        {"status not a number", riderRecordColumn(u"statusCode"), "A",
         [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboWorkStatus->currentIndex(), 1); }},
        {"no leaving date", riderRecordColumn(u"leaveDate"), "",
         [](Tfrm_WOR01& d) {
             // The date field does not keep 1 March from the hand-over before; it returns to the
             // fixed current day.
             EXPECT_FALSE(d.CheckBox1->isChecked());
             EXPECT_FALSE(d.dtpOutDate->isEnabled());
             EXPECT_EQ(d.dtpOutDate->date(), QDate(2014, 3, 5));
         }},
        {"hours 0900", riderRecordColumn(u"workHours"), "0900",
         [](Tfrm_WOR01& d) {
             // The record stops after the start hour, so the end falls back to the last hour of
             // the day.
             EXPECT_EQ(d.cboWorkFrom->currentIndex(), 9);
             EXPECT_EQ(d.cboWorkTo->currentIndex(), 23);
         }},
        {"no hours", riderRecordColumn(u"workHours"), "",
         [](Tfrm_WOR01& d) {
             EXPECT_EQ(d.cboWorkFrom->currentIndex(), 0);
             EXPECT_EQ(d.cboWorkTo->currentIndex(), 23);
         }},
        {"bank not listed", riderRecordColumn(u"outBankCode"), "999",
         [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboOutBankNM->currentText(), QStringLiteral("선택없음")); }},
        // Groups not in their lists leave the first item the reload chose.
        {"group not listed", riderRecordColumn(u"penaltyGroupNo"), "99",
         [](Tfrm_WOR01& d) { EXPECT_EQ(d.cboGroupNo1->currentText(), QStringLiteral("11")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The full record goes in first on purpose. It gives every case the same starting point,
        // whatever the case before left behind, and it gives "keeps what it showed" something to
        // keep: status item 1 and group 12.
        dialog->fillFromRecord(WireRow(riderRecordSchema(), fullRecord()));
        QStringList record = fullRecord();
        record[c.column] = QString::fromUtf8(c.value);
        dialog->fillFromRecord(WireRow(riderRecordSchema(), record));
        c.check(*dialog);
    }
}

// The server reads the values by position, so the whole list is compared. Handset and contact lose
// their dashes, the memo goes out unescaped, and hours read as "09001800" go out as "09001859"
// because the end is built from the hour alone.
TEST_F(RiderEditorTest, SaveSendsTheValuesInOrderWithTheMoneyBlockLast) {
    dialog->fillFromRecord(WireRow(riderRecordSchema(), fullRecord()));
    // The comma must be gone from the money block, where commas divide the items; otherwise the
    // deposit behind the holder would move by one place.
    dialog->edtOutBankOwner->setText(QStringLiteral("김,기사"));
    dialog->cboWorkStatus->setCurrentIndex(2);
    // The argument 2 saves a change through SP_CSC_0405_V_20140324, while 1 registers through
    // SP_CSC_0404_V_20140324.
    ASSERT_TRUE(dialog->proc_WkInfoSave(2));
    const QStringList saves = sender.sent(QStringLiteral("SP_CSC_0405_V_20140324"));
    ASSERT_EQ(saves.size(), 1);
    const QStringList v = requestValues(saves.first());
    const QStringList expected{
        QStringLiteral("W0207"), QStringLiteral("01030010207"), QStringLiteral("10001"), QStringLiteral("20002"),
        QStringLiteral("김기사"), QStringLiteral("025550207"), QStringLiteral("branch30"), QStringLiteral("20131111"),
        QStringLiteral("S-07"), QStringLiteral("메모 & <주의>"), QStringLiteral("3"), QStringLiteral("15"),
        QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("23"), QStringLiteral("31"), QStringLiteral("43"),
        QStringLiteral("2"), QStringLiteral("서울12가3456"), QStringLiteral("8501011******"),
        QStringLiteral("11-22-333333-44"), QStringLiteral("INS-7"), QStringLiteral("서울 서초구 1"),
        QStringLiteral("09001859"), QStringLiteral("20140301"), QStringLiteral("3"),
        QStringLiteral("200000,088,110123456789,김기사,12345,")};
    EXPECT_EQ(v, expected);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다.")));
    EXPECT_FALSE(dialog->isVisible());

    // No bank: its three items go empty, limit and deposit still go; no leaving date.
    sender.requests.clear();
    // The same dialog is used again without 신규, so the limit of 200000 and the deposit of 12345
    // from the rider before are still in their boxes.
    fillNew();
    dialog->cboOutBankNM->setCurrentIndex(0);
    dialog->CheckBox1->setChecked(false);
    ASSERT_TRUE(dialog->proc_WkInfoSave(1));
    // value(0) yields an empty request if none was sent, and the size check below then fails
    // cleanly instead of an index running out of range.
    const QStringList added = requestValues(sender.sent(QStringLiteral("SP_CSC_0404_V_20140324")).value(0));
    // Two fewer than the 27 values of a change: no rider code in front, and one value less between
    // the leaving date and the money block. The leaving date is therefore at 23 and the money
    // block at 24.
    ASSERT_EQ(added.size(), 25);
    EXPECT_EQ(added.at(23), QString());
    // Amounts keep what the last rider showed.
    EXPECT_EQ(added.at(24), QStringLiteral("200000,,,,12345,"));
    EXPECT_EQ(dialog->edtWkCode->text(), QString());   // closing cleared what the reply put there
}

// Drives the button instead of the save itself, since the button decides between registering and
// changing: an empty rider code asks for the right 40102, a filled one for 40103. A missing right
// is told in an information box, a missing field in an error box.
TEST_F(RiderEditorTest, ChecksAndRightsStopTheSaveBeforeAnyRequest) {
    const struct {
        const char* name;
        std::function<void(RiderEditorTest&)> arrange;
        QString message;
        QString kind;
    } cases[] = {
        {"no register right", [](RiderEditorTest& t) { t.denyRight(40102); }, QStringLiteral("등록 권한이 없습니다."),
         kBoxInfo},
        {"no change right",
         [](RiderEditorTest& t) {
             // The rider code is what turns the click into a change, so only the change right is
             // denied and the register right stays.
             t.denyRight(40103);
             t.dialog->edtWkCode->setText(QStringLiteral("W0207"));
         },
         QStringLiteral("수정 권한이 없습니다."), kBoxInfo},
        {"no branch", [](RiderEditorTest& t) { t.dialog->cboBrCode->setCurrentIndex(-1); },
         QStringLiteral("지사는 반드시 선택해야 합니다.\r\n"), kBoxError},
        {"no name", [](RiderEditorTest& t) { t.dialog->edtWkName->clear(); },
         QStringLiteral("기사명은 반드시 입력해야 합니다.\r\n"), kBoxError},
        {"no distributor", [](RiderEditorTest& t) { t.dialog->cboHdCode->setCurrentIndex(-1); },
         QStringLiteral("총판은 반드시 선택해야 합니다.\r\n"), kBoxError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // denyRight alters the global string, so the rights are filled again for each case; a
        // right denied by one case would otherwise stop the next before its own check.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        fillNew();
        // Cleared after fillNew and before the case is arranged, so what is counted below stems
        // from the case and its click.
        sender.requests.clear();
        boxes.clear();
        c.arrange(*this);
        dialog->btnInsModClick();
        // Exactly one box: the first failed check ends the save and no second message follows.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown().first().message, c.message);
        // The responder keeps the kind without its "QMLX" prefix, which is put back here to
        // compare it with the constant.
        EXPECT_EQ(QStringLiteral("QMLX") + boxes.shown().first().kind, c.kind);
        EXPECT_TRUE(sender.sent(QStringLiteral("SP_CSC_0404_V_20140324")).isEmpty());
        EXPECT_TRUE(sender.sent(QStringLiteral("SP_CSC_0405_V_20140324")).isEmpty());
        EXPECT_TRUE(dialog->isVisible());
        // Closing empties the rider code and puts the lists back to their first item, so the code
        // or the empty selection of one case does not reach the next.
        dialog->close();
    }
}

TEST_F(RiderEditorTest, PictureUpToOneMegabyteIsShownAndUploadedOnlyAfterASave) {
    const QString exact = home.filePath(QStringLiteral("exact.jpg"));
    const QString over = home.filePath(QStringLiteral("over.jpg"));
    QImage image(50, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(exact, "JPG"));
    // The small JPEG is filled up with zero bytes to 1048576, that is 1024 * 1024, the largest
    // size accepted. The bytes come after the end of the image data, so the file still loads as a
    // picture. The second file is one byte longer and is refused.
    QByteArray bytes = fileBytes(exact);
    bytes.append(QByteArray(1048576 - bytes.size(), '\0'));
    ASSERT_TRUE(writeBytes(exact, bytes));
    ASSERT_TRUE(writeBytes(over, bytes + "x"));

    fillNew();
    // The responder answers the file dialog with this path. The refusal must leave the path box
    // empty, because a path kept there would stand for a chosen picture.
    dialogs.files = {over};
    dialog->cxbWkImageClick();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("파일 사이즈가 너무 큽니다.")));
    EXPECT_TRUE(dialog->edtOrigWorkPath->text().isEmpty());
    EXPECT_EQ(dialogs.askedFiles.value(0), QStringLiteral("|") + Tfrm_WOR01::pictureFilter());

    // At exactly the limit the picture is taken: its path is remembered and the preview shows it.
    dialogs.files = {exact};
    dialog->cxbWkImageClick();
    EXPECT_EQ(dialog->edtOrigWorkPath->text(), exact);
    EXPECT_FALSE(dialog->imgWk->pixmap().isNull());

    // A refused save uploads nothing and keeps the contents.
    sender.refuseSaves = true;
    // The save returns false on the "-4" reply. The dialog stays open with the picture still
    // chosen, so the user can correct the entry and save again without picking the file a second
    // time.
    EXPECT_FALSE(dialog->proc_WkInfoSave(1));
    EXPECT_FALSE(MainPhotoUploader().TimerUpload->isActive());
    EXPECT_EQ(dialog->edtOrigWorkPath->text(), exact);
    EXPECT_TRUE(dialog->isVisible());

    sender.refuseSaves = false;
    EXPECT_TRUE(dialog->proc_WkInfoSave(1));
    // A successful save hands the picture over and starts the uploader's timer; the upload itself
    // happens when the timer fires.
    EXPECT_TRUE(MainPhotoUploader().TimerUpload->isActive());
    // The uploader is shared by the whole program. Stopping its timer keeps it from firing during
    // this test and makes the inactive timer checked at the end meaningful.
    MainPhotoUploader().TimerUpload->stop();

    // Without a new picture since the clearing nothing is handed over.
    fillNew();
    EXPECT_TRUE(dialog->proc_WkInfoSave(1));
    EXPECT_FALSE(MainPhotoUploader().TimerUpload->isActive());
}

// The two ways of emptying differ: closing clears the texts and resets the lists but leaves the
// name lists locked, while 신규 clears the texts and unlocks the name lists but keeps what the lists
// and the cash limit show.
TEST_F(RiderEditorTest, NewEmptiesTheTextsAndClosingResetsTheLists) {
    dialog->show();
    dialog->fillFromRecord(WireRow(riderRecordSchema(), fullRecord()));
    dialog->close();
    EXPECT_TRUE(dialog->edtWkCode->text().isEmpty());
    EXPECT_EQ(dialog->cboBrCode->currentIndex(), 0);
    EXPECT_EQ(dialog->cboBrName->currentIndex(), 0);
    EXPECT_EQ(dialog->cboHdName->currentIndex(), 0);
    // Opened again for a new rider: the name lists stay as the change left them until 신규.
    dialog->show();
    EXPECT_FALSE(dialog->cboBrName->isEnabled());
    // Filled again so that 신규 has texts to clear and list values to keep.
    dialog->fillFromRecord(WireRow(riderRecordSchema(), fullRecord()));
    dialog->btnNewClick();
    EXPECT_TRUE(dialog->edtWkCode->text().isEmpty());
    EXPECT_TRUE(dialog->edtWkName->text().isEmpty());
    EXPECT_TRUE(dialog->cxmmMemo->toPlainText().isEmpty());
    // The number boxes go back to starting values and not to zero: one dispatch at a time and a
    // lock of ten minutes.
    EXPECT_EQ(dialog->edtMultiBaecha->value(), 1);
    EXPECT_EQ(dialog->edtLockMin->value(), 10);
    EXPECT_TRUE(dialog->cboBrName->isEnabled());
    EXPECT_TRUE(dialog->cboHdName->isEnabled());
    EXPECT_EQ(dialog->cboBrCode->currentText(), QStringLiteral("20002"));   // lists keep their values
    EXPECT_EQ(dialog->EditLimitCash->value(), 200000);
}

// Covers typing and pasting separately, because a filter on key presses alone would let a paste
// through. "01a0-1" typed leaves "0101", and "-2b3가" pasted leaves "23".
TEST_F(RiderEditorTest, DigitBoxesDropOtherKeysAndTheMemoTakesNoLineBreak) {
    dialog->show();
    QTest::keyClicks(dialog->edtHP, QStringLiteral("01a0-1"));
    EXPECT_EQ(dialog->edtHP->text(), QStringLiteral("0101"));
    // A paste is no key press: the box keeps its digits all the same.
    QApplication::clipboard()->setText(QStringLiteral("-2b3가"));
    for (QLineEdit* box : {dialog->edtTel, dialog->edtHP, dialog->edtPersonFront, dialog->edtPersonReal,
                           dialog->edtOutBankAccount}) {
        // Each box starts empty and has the focus, so the text found afterwards is the pasted one
        // alone.
        box->clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QStringLiteral("23")) << box->objectName().toStdString();
    }
    QTest::keyClicks(dialog->cxmmMemo, QStringLiteral("ab"));
    // Return is swallowed rather than turned into a blank, so the letters around it join to "abc".
    QTest::keyClick(dialog->cxmmMemo, Qt::Key_Return);
    QTest::keyClicks(dialog->cxmmMemo, QStringLiteral("c"));
    EXPECT_EQ(dialog->cxmmMemo->toPlainText(), QStringLiteral("abc"));
    // Text set by the program is cut as well, from 250 characters to 200, so the limit does not
    // depend on key presses.
    dialog->cxmmMemo->setPlainText(QString(250, QLatin1Char('x')));
    EXPECT_EQ(dialog->cxmmMemo->toPlainText().size(), 200);
    QTest::keyClicks(dialog->edtLockMin, QStringLiteral("-"));
    EXPECT_FALSE(dialog->edtLockMin->text().contains(QLatin1Char('-')));
}

// ---- Against the demo server ----

// The n-th seeded rider of the branch user's own branch.
QString demo_org_code(int n) { return demo_org::riderCode(demo_org::kBrGangnam, n); }

// Runs the editor beside the rider window with a real login as branch30. Saves go through the demo
// server into its database, and the tests compare three places: the editor, the list of the window
// and the stored row.
class RiderEditorDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure in the base only leaves the base's own function. The wrapper ends this
        // one too, so that nothing below works on a session that was not set up.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        loadBanks();
        g_SelBrNo = TSEL_BRNO{};
        logInAndDownload(QStringLiteral("branch30"), QStringLiteral("1000000000"));
        // Set again after the login and download, so the editor created below finds these two
        // banks.
        loadBanks();
        ASSERT_GT(g_BranchList.count(), 0);
        window.reset(new Tfrm_WOR());
        window->cboWkStatus->setCurrentIndex(0);
        // The list is searched before the editor exists, so the tests can hand over seeded riders
        // right away.
        window->btnWkSearchClick();
        editor.reset(new Tfrm_WOR01());
    }
    void TearDown() override {
        // Taken down in reverse order of creation: the editor, the window it was opened from, and
        // then the session.
        editor.reset();
        window.reset();
        DemoProgramTest::TearDown();
    }
    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }
    // A column name cannot be bound as a parameter, so it is put into the statement and must come
    // from the test itself; the code is bound. A rider that does not exist gives an empty string.
    QString riderValue(const QString& column, const QString& code) {
        return query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM riders WHERE rider_code = ?"), {code})
            .value(0)
            .value(0);
    }
    // The record of a rider in the list, after a search.
    QStringList listed(const QString& code) {
        // The record's columns start at kRiderRecordBase in the grid, so that offset is added to
        // search and taken off again by the order of the copy. An unlisted rider gives an empty
        // list, which callers notice by its size.
        ListGridModel* model = window->riderGrid()->model();
        const int rec = window->riderGrid()->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), code);
        QStringList out;
        if (rec < 0)
            return out;
        for (int c = 0; c < kRiderRecordColumns; ++c)
            out.append(model->value(rec, kRiderRecordBase + c));
        return out;
    }
    // Focuses the rider's row and hands it over, as the list's 기사정보 button does.
    void handOver(const QString& code) {
        const int rec = window->riderGrid()->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), code);
        ASSERT_GE(rec, 0);
        ASSERT_TRUE(window->riderGrid()->selectRecord(rec));
        window->btnWkInfoClick();
    }

    DialogResponder dialogs;
    std::unique_ptr<Tfrm_WOR> window;
    std::unique_ptr<Tfrm_WOR01> editor;
};

// Follows one rider through the editor, the server and the list. Several inputs are written in a
// form that must not survive, such as dashes in numbers and a comma in the holder, so the expected
// values are the cleaned ones.
TEST_F(RiderEditorDemoTest, ARegisteredRiderComesBackInTheListColumnForColumn) {
    editor->show();
    Tfrm_WOR01& d = *editor;
    ASSERT_EQ(d.cboBrCode->currentText(), QStringLiteral("20001"));
    // The next line selects the second delivery group, which needs at least two in the list.
    ASSERT_GT(d.cboGroupNo2->count(), 1);
    d.cboGroup2->setCurrentIndex(1);
    d.edtHP->setText(QStringLiteral("010-7777-0001"));
    d.edtWkName->setText(QStringLiteral("등록기사"));
    d.edtBrNum->setText(QStringLiteral("N-1"));
    d.edtTel->setText(QStringLiteral("02-777-0001"));
    d.cxmmMemo->setPlainText(QStringLiteral("야간 & <주의>"));
    d.cboGrade->setCurrentIndex(4);
    d.cboCardTm->setCurrentIndex(3);
    d.edtAddr->setText(QStringLiteral("서울 강남구 2"));
    d.cboWorkFrom->setCurrentIndex(8);
    d.cboWorkTo->setCurrentIndex(20);
    d.edtLockMin->setValue(20);
    d.edtMultiBaecha->setValue(3);
    d.dtpRegDate->setDate(QDate(2014, 2, 3));
    d.edtPersonFront->setText(QStringLiteral("900101"));
    d.edtPersonReal->setText(QStringLiteral("1000000"));
    d.edtCarNum->setText(QStringLiteral("서울99가0001"));
    d.edtInsure->setText(QStringLiteral("INS-1"));
    d.edtLicense->setText(QStringLiteral("11-00-000001-00"));
    d.EditLimitCash->setValue(300000);
    d.EditDepositCash->setValue(5000);
    // Position 1 is the first real bank, code 004, since position 0 means none.
    d.cboOutBankNM->setCurrentIndex(1);
    d.edtOutBankAccount->setText(QStringLiteral("123-456"));
    d.edtOutBankOwner->setText(QStringLiteral("등,록"));
    // The number list follows the name list selected above. Its text is read before the click,
    // because a successful save closes the dialog.
    const QString delivery = d.cboGroupNo2->currentText();
    d.btnInsModClick();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shown().value(0).message.toStdString();
    EXPECT_FALSE(d.isVisible());

    // The code is given by the server, so the rider is looked up by the name used in this test
    // alone.
    const QString code = query(QStringLiteral("SELECT rider_code FROM riders WHERE name = '등록기사'")).value(0).value(0);
    ASSERT_TRUE(code.startsWith(QLatin1Char('W')));
    // The rider window searched again and lists the new rider.
    const QStringList r = listed(code);
    ASSERT_EQ(r.size(), kRiderRecordColumns);
    // Hours 8 and 20 come back as "08002059", account "123-456" as "123456" and holder "등,록" as
    // "등록". A new rider has status 0 and no leaving date, and the list shows the resident number
    // masked after its seventh digit.
    const struct {
        int column;
        QString value;
    } expected[] = {{riderRecordColumn(u"brCode"), QStringLiteral("20001")},   {riderRecordColumn(u"handset"), QStringLiteral("01077770001")},
                    {riderRecordColumn(u"hdCode"), query(QStringLiteral("SELECT hd_code FROM branches WHERE br_code = '20001'")).value(0).value(0)},   {riderRecordColumn(u"riderName"), QStringLiteral("등록기사")},
                    {riderRecordColumn(u"mobile"), QStringLiteral("027770001")},  {riderRecordColumn(u"joinDate"), QStringLiteral("20140203")},
                    {riderRecordColumn(u"statusCode"), QStringLiteral("0")},   {riderRecordColumn(u"staffNo"), QStringLiteral("N-1")},
                    {riderRecordColumn(u"memo"), QStringLiteral("야간 & <주의>")}, {riderRecordColumn(u"grade"), QStringLiteral("4")},
                    {riderRecordColumn(u"lockMinutes"), QStringLiteral("20")},     {riderRecordColumn(u"simultaneousDispatches"), QStringLiteral("3")},
                    {riderRecordColumn(u"deliveryGroupNo"), delivery},           {riderRecordColumn(u"cardTerminal"), QStringLiteral("3")},
                    {riderRecordColumn(u"carNo"), QStringLiteral("서울99가0001")}, {riderRecordColumn(u"residentNo"), QStringLiteral("9001011******")},
                    {riderRecordColumn(u"licenceNo"), QStringLiteral("11-00-000001-00")}, {riderRecordColumn(u"insuranceNo"), QStringLiteral("INS-1")},
                    {riderRecordColumn(u"address"), QStringLiteral("서울 강남구 2")}, {riderRecordColumn(u"workHours"), QStringLiteral("08002059")},
                    {riderRecordColumn(u"leaveDate"), QString()},              {riderRecordColumn(u"cashLimit"), QStringLiteral("300000")},
                    {riderRecordColumn(u"outBankCode"), QStringLiteral("004")}, {riderRecordColumn(u"outAccount"), QStringLiteral("123456")},
                    {riderRecordColumn(u"outHolder"), QStringLiteral("등록")},  {riderRecordColumn(u"deposit"), QStringLiteral("5000")}};
    for (const auto& e : expected)
        EXPECT_EQ(r.at(e.column), e.value) << "column " << e.column;
    // The mask belongs to the list: the database holds the number in full, 900101 followed by
    // 1000000.
    EXPECT_EQ(riderValue(QStringLiteral("resident_no"), code), QStringLiteral("9001011000000"));
}

// The editor never gets the full resident number or a reason for a suspension: it holds stars and
// one item for three status codes. Saving these unchanged must not overwrite what the server has
// stored.
TEST_F(RiderEditorDemoTest, ChangesKeepTheMaskedResidentNumberAndTheSuspensionReason) {
    const QString suspended = demo_org_code(9);
    ASSERT_EQ(riderValue(QStringLiteral("status"), suspended), QStringLiteral("30"));
    // Remembered before the change, to compare with the row after a save that sent the masked
    // number.
    const QString resident = riderValue(QStringLiteral("resident_no"), suspended);
    handOver(suspended);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->edtPersonReal->text().contains(QLatin1Char('*')));
    // Item 1 stands for 10, 30 and 40 alike. Selecting it for a rider who already has 30 must
    // leave 30 in place.
    editor->cboWorkStatus->setCurrentIndex(1);
    editor->edtCarNum->setText(QStringLiteral("경기00하0000"));
    editor->btnInsModClick();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 수정되었습니다.")));
    EXPECT_EQ(riderValue(QStringLiteral("status"), suspended), QStringLiteral("30"));
    EXPECT_EQ(riderValue(QStringLiteral("car_no"), suspended), QStringLiteral("경기00하0000"));
    EXPECT_EQ(riderValue(QStringLiteral("resident_no"), suspended), resident);
    // The list searched again and focuses the changed rider.
    EXPECT_EQ(window->riderGrid()->currentRecord(),
              window->riderGrid()->findRecord(kRiderRecordBase + riderRecordColumn(u"riderCode"), suspended));

    // The first save closed and emptied the editor, so the rider is handed over again before the
    // second change.
    handOver(suspended);
    // Leaving the shared item does change the stored status: item 2 is code 50.
    editor->cboWorkStatus->setCurrentIndex(2);
    editor->btnInsModClick();
    EXPECT_EQ(riderValue(QStringLiteral("status"), suspended), QStringLiteral("50"));
}

// The numbers in use are taken from the first seeded rider. A free number is answered with a fixed
// text, one in use with the server's "-4" message.
TEST_F(RiderEditorDemoTest, DuplicateChecksAndTheSaveRefuseNumbersInUse) {
    const QString usedHandset = riderValue(QStringLiteral("handset"), demo_org_code(1));
    const QString usedStaff = riderValue(QStringLiteral("staff_no"), demo_org_code(1));
    // An empty staff number would not be a duplicate, so the cases below need a real one.
    ASSERT_FALSE(usedStaff.isEmpty());
    editor->show();
    const struct {
        const char* name;
        std::function<void(Tfrm_WOR01&)> run;
        bool free;
        QString freeText;
    } cases[] = {
        {"free staff number", [](Tfrm_WOR01& d) { d.edtBrNum->setText(QStringLiteral("FREE-1")); d.btnIdCheckClick(); },
         true, QStringLiteral("사용 가능한 사번 입니다.")},
        {"used staff number", [&](Tfrm_WOR01& d) { d.edtBrNum->setText(usedStaff); d.btnIdCheckClick(); }, false, {}},
        {"free handset", [](Tfrm_WOR01& d) { d.edtHP->setText(QStringLiteral("010-0000-9999")); d.edtHPCheckClick(); },
         true, QStringLiteral("사용 가능한 단말기번호 입니다.")},
        {"used handset", [&](Tfrm_WOR01& d) { d.edtHP->setText(usedHandset); d.edtHPCheckClick(); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        c.run(*editor);
        // One box per click, whether the number is free or taken; the cases then tell the two
        // apart by its text.
        ASSERT_EQ(boxes.shown().size(), 1);
        if (c.free)
            EXPECT_EQ(boxes.shown().first().message, c.freeText);
        else
            EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("-4"))) << boxes.shown().first().message.toStdString();
    }

    // The save refuses the used handset too and leaves the dialog open.
    boxes.clear();
    editor->edtWkName->setText(QStringLiteral("중복기사"));
    editor->edtHP->setText(usedHandset);
    editor->btnInsModClick();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM riders WHERE name = '중복기사'")).value(0).value(0),
              QStringLiteral("0"));
    ASSERT_EQ(boxes.shown().size(), 1);
    // A refusal by the server comes as an information box, unlike the editor's own checks of empty
    // fields, which use the error box.
    EXPECT_EQ(QStringLiteral("QMLX") + boxes.shown().first().kind, kBoxInfo);
}

// A staff number is its digits however it was typed: a number another rider of the branch goes
// by, written with blanks or dashes, is refused by the check and by both saves.
TEST_F(RiderEditorDemoTest, AStaffNumberIsComparedByItsDigitsAlone) {
    const QString usedStaff = riderValue(QStringLiteral("staff_no"), demo_org_code(1));
    // The spellings below are built from this number: "0 01", "00 1" and "0-0 1" all leave 001
    // once blanks and dashes are gone.
    ASSERT_EQ(usedStaff, QStringLiteral("001"));
    const QString otherStaff = riderValue(QStringLiteral("staff_no"), demo_org_code(2));
    editor->show();
    for (const char* spelling : {"0 01", "00 1", "0-0 1"}) {
        SCOPED_TRACE(spelling);
        boxes.clear();
        editor->edtBrNum->setText(QString::fromUtf8(spelling));
        editor->btnIdCheckClick();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("-4"))) << boxes.shown().first().message.toStdString();
    }

    // The save is tried without relying on the check button: name and handset are new, so the
    // staff number is what the message must name.
    boxes.clear();
    editor->edtWkName->setText(QStringLiteral("사번중복"));
    editor->edtHP->setText(QStringLiteral("010-7777-0031"));
    editor->edtBrNum->setText(QStringLiteral("0 01"));
    editor->btnInsModClick();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM riders WHERE name = '사번중복'")).value(0).value(0),
              QStringLiteral("0"));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-4 : 이미 사용중인 사번입니다."))) << boxes.shownText().toStdString();

    // The hand-over replaces the refused entry in the open editor with the second rider, whose own
    // staff number is another one.
    handOver(demo_org_code(2));
    // Cleared after the hand-over, so the message found below belongs to the change and not to the
    // refused registration.
    boxes.clear();
    editor->edtBrNum->setText(QStringLiteral("00 1"));
    editor->btnInsModClick();
    // The stored number is compared as well, since a message alone would not show that the row was
    // left as it was.
    EXPECT_EQ(riderValue(QStringLiteral("staff_no"), demo_org_code(2)), otherStaff);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-4 : 이미 사용중인 사번입니다."))) << boxes.shownText().toStdString();
}

TEST_F(RiderEditorDemoTest, TheServerRefusesASaveWithoutTheRightWhateverTheClientHolds) {
    // A connection of its own to the session's database changes the rights after the login. The
    // client's copy still has every right set, so the editor lets the click through and the
    // refusal must come from the server.
    Db db;
    db.open(session->dbPath());
    // A right is stored as its menu code followed by 1 or 0. The inner replace takes away 040102,
    // registering, and the outer one 040103, changing.
    db.run(QStringLiteral("UPDATE users SET rights = replace(replace(rights, '0401021', '0401020'), '0401031', "
                          "'0401030') WHERE user_id = 'branch30'"));
    editor->show();
    editor->edtHP->setText(QStringLiteral("010-7777-0002"));
    editor->edtWkName->setText(QStringLiteral("권한없음"));
    editor->btnInsModClick();
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM riders WHERE name = '권한없음'")).value(0).value(0),
              QStringLiteral("0"));
    // The second half tries the change on an existing rider; the first had no rider code and was a
    // registration.
    handOver(demo_org_code(2));
    editor->edtCarNum->setText(QStringLiteral("바뀌면안됨"));
    editor->btnInsModClick();
    EXPECT_NE(riderValue(QStringLiteral("car_no"), demo_org_code(2)), QStringLiteral("바뀌면안됨"));
    EXPECT_TRUE(editor->isVisible());
}

// The whole way of a picture: chosen as a bitmap, converted, uploaded after the save to the
// photo stand-in, and fetched back by the rider windows from the web stand-in as a JPEG.
TEST_F(RiderEditorDemoTest, APictureSavedWithTheRiderComesBackFromTheImageServer) {
    PictureServer web;
    // The upload goes into the folder the web server reads its images from, which closes the
    // circle: what the editor sends is what the rider windows fetch.
    UploadServer upload(web.imageFolder());
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    ASSERT_TRUE(upload.started()) << upload.errors().toStdString();

    const QString bitmap = home.filePath(QStringLiteral("rider.bmp"));
    // Width and height differ, so a turned or rescaled picture would show in the size compared at
    // the end.
    QImage image(90, 120, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(bitmap, "BMP"));

    editor->show();
    Tfrm_WOR01& d = *editor;
    d.cboGroup2->setCurrentIndex(1);
    d.edtHP->setText(QStringLiteral("010-7777-0099"));
    d.edtWkName->setText(QStringLiteral("사진기사"));
    dialogs.files = {bitmap};
    d.cxbWkImageClick();
    // The path stays that of the bitmap chosen, even though a JPEG is what arrives at the server.
    ASSERT_EQ(d.edtOrigWorkPath->text(), bitmap);
    d.btnInsModClick();
    ASSERT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 저장되었습니다."))) << boxes.shown().value(0).message.toStdString();
    const QString code = query(QStringLiteral("SELECT rider_code FROM riders WHERE name = '사진기사'")).value(0).value(0);
    ASSERT_FALSE(code.isEmpty());

    PhotoUploader& uploader = MainPhotoUploader();
    // The save has only scheduled the upload. The rider code had to exist first, as the photo is
    // fetched by it below.
    ASSERT_TRUE(uploader.TimerUpload->isActive());
    // The box of the successful save is removed, so a box found after the upload can only be a
    // complaint of the uploader.
    boxes.clear();
    // Called directly, so the test does not have to wait for the timer.
    uploader.TimerUploadTimer();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().value(0).message.toStdString();

    const QString local = DownloadRiderPhoto(code);
    ASSERT_FALSE(local.isEmpty());
    const QByteArray fetched = fileBytes(local);
    // FF D8 are the two bytes every JPEG begins with; a bitmap passed on unconverted would start
    // differently.
    EXPECT_TRUE(fetched.startsWith("\xFF\xD8")) << "not a JPEG";
    QImage back;
    ASSERT_TRUE(back.loadFromData(fetched, "JPG"));
    EXPECT_EQ(back.size(), QSize(90, 120));
    // The picture chosen, not one the stand-in draws: blue survives the JPEG round trip.
    const QColor middle = back.pixelColor(45, 60);
    // JPEG is lossy, so the middle pixel is held to limits and not to exact blue: blue above 200,
    // red and green together below 60.
    EXPECT_GT(middle.blue(), 200);
    EXPECT_LT(middle.red() + middle.green(), 60);
    // The download also leaves the picture's size in these two globals.
    EXPECT_EQ(QSize(g_PhotoWidth, g_PhotoHeight), QSize(90, 120));
}

TEST_F(RiderEditorDemoTest, ARiderOfAnotherBranchIsOutOfReach) {
    // A changed call naming a rider of another distributor's branch, sent as the editor would.
    editor->fillFromRecord(WireRow(riderRecordSchema(), QStringList(kRiderRecordColumns)));
    const QString other = demo_org::riderCode(demo_org::kBrBundang, 1);
    // The filled rider code makes the click a change, so the code of the other branch's rider
    // would go out in the request.
    editor->edtWkCode->setText(other);
    editor->edtHP->setText(QStringLiteral("010-7777-0003"));
    editor->edtWkName->setText(QStringLiteral("남의기사"));
    editor->btnInsModClick();
    // The stored name decides; no particular message is expected.
    EXPECT_NE(riderValue(QStringLiteral("name"), other), QStringLiteral("남의기사"));
}

} // namespace
