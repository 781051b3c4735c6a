// The SMS template pages of the settings window against the demo server: the pickers of a
// branch-level user and of a store user, the loads into one page at a time, and both pages
// saved and read back from the database value by value.
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/user_info.h"
#include "core/text/codepage.h"
#include "demo/server/demo_org.h"
#include "devices/sms_templates.h"
#include "tests/devices/settings_demo_fixture.h"
#include "tests/support/acting_user.h"
#include "tests/support/demo_login.h"
#include "tests/support/recording_sender.h"
#include "tests/support/scripted_sender.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Drives the SMS pages of the settings window as a user would and compares the controls with the
// rows stored by the demo server. Each test logs in and opens the window through the fixture,
// changes controls or calls a load, and then looks at the widgets, the message boxes and the
// database. Saves and loads pass through one request sender, which two tests swap for one that
// records requests or answers with scripted replies. The session must be logged in and its data
// downloaded before the window opens, and whatever a page should show from the start must be
// stored before that.
const QString kSaved = QStringLiteral("정상적으로 저장되었습니다.");

// Typed as the keyboard types, one key a character (Hangul included, which QTest's key clicks
// do not take).
void typeText(QWidget* box, const QString& text) {
    // sendEvent delivers each key at once, so the box has accepted or refused a character before
    // the next one is sent.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// Adds shortcuts to the settings fixture: a login that ends with an open window, a lookup of one
// stored row, and a snapshot of the customer page laid out like the stored columns.
class SmsTemplatesDemo : public SettingsDemo {
protected:
    void open(const QString& user) {
        logInAndDownload(session, user, boxes);
        openWindow();
    }
    // Gives the first row found for the code, or an empty list if there is none; compared with
    // expected values, a missing row therefore fails.
    QStringList row(const QString& sql, const QString& code) const {
        const DbRows rows = session.query(sql, {code});
        return rows.isEmpty() ? QStringList() : rows.first();
    }
    // Flag and text alternate for rows 01 to 07, so row 06 sits at indexes 10 and 11. The tests
    // insert or remove at those positions to match the table they read.
    QStringList customerControls() const {
        QStringList out;
        for (const char* n : {"01", "02", "03", "04", "05", "06", "07"})
            out << (window->findChild<QCheckBox*>(QStringLiteral("chkCusSM") + QLatin1String(n))->isChecked() ? "Y" : "N")
                << window->findChild<QPlainTextEdit*>(QStringLiteral("memMsg") + QLatin1String(n))->toPlainText();
        return out;
    }
};

TEST_F(SmsTemplatesDemo, ABranchUserSavesBothPagesOfItsBranch) {
    open(QStringLiteral("branch30"));
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // the panels can be checked one by one.
    EXPECT_FALSE(window->pnlCustSMSBR->isHidden());
    EXPECT_TRUE(window->pnlCustSMSST->isHidden());
    EXPECT_FALSE(window->gbCusSms06->isHidden());
    EXPECT_TRUE(window->chkStCardOk->isHidden());
    EXPECT_EQ(window->cboSetCustSMSBRCode->currentText(), demo_org::kBrGangnam);
    EXPECT_EQ(window->cboSetSenderSMSBRCode->currentText(), demo_org::kBrGangnam);
    EXPECT_TRUE(window->chkCusSM01->isChecked());
    EXPECT_TRUE(window->memMsg01->toPlainText().contains(QStringLiteral("%고객명%")));
    // The label counts bytes in code page 949, where a Hangul character takes two, and not
    // characters.
    EXPECT_EQ(window->lbCusSmsLen01->text(), QString::number(cp949::byteCount(window->memMsg01->toPlainText())));
    EXPECT_TRUE(window->chkSenderSM23->isChecked());

    window->memMsg03->setPlainText(QStringLiteral("픽업 "));
    // The button adds its placeholder after the text already in the memo. The result is 4 + 1 + 8
    // = 13 bytes, which the length label has to follow.
    window->btnCusSms0302->click(); // 기사명
    EXPECT_EQ(window->memMsg03->toPlainText(), QStringLiteral("픽업 %기사명%"));
    EXPECT_EQ(window->lbCusSmsLen03->text(), QStringLiteral("13"));
    window->chkCusSM03->click();
    // Row 01 was loaded as checked, so this click turns it off; the save is tested in both
    // directions.
    window->chkCusSM01->click();
    window->radCusSms0616->click();
    window->btnCusSMSSave->click();
    EXPECT_EQ(boxes.shown().last().message, kSaved);
    EXPECT_EQ(boxes.shown().last().kind, QStringLiteral("E"));

    window->memMsg26->setPlainText(QStringLiteral("취소 %당일순번%"));
    // The sender page has its own save button and is stored separately from the customer page.
    window->chkSenderSM26->click();
    window->btnSenderSMSSave->click();
    EXPECT_EQ(boxes.shown().last().message, kSaved);

    QStringList expected = customerControls();
    // The send time lies between the text of row 06 and the flag of row 07 in the column list,
    // hence position 12.
    expected.insert(12, QStringLiteral("16:00"));
    const QString columns = QStringLiteral("t01_yn, t01_msg, t02_yn, t02_msg, t03_yn, t03_msg, t04_yn, t04_msg, t05_yn, "
                                           "t05_msg, t06_yn, t06_msg, t06_time, t07_yn, t07_msg");
    EXPECT_EQ(row(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM branch_sms_templates WHERE br_code = ?"),
                  demo_org::kBrGangnam),
              expected);
    // Row 23 was not touched, so its flag must come through the save as it was loaded.
    EXPECT_EQ(row(QStringLiteral("SELECT t26_yn, t26_msg, t23_yn FROM branch_sms_templates WHERE br_code = ?"),
                  demo_org::kBrGangnam),
              (QStringList{"Y", "취소 %당일순번%", "Y"}));

    // Opened again, the window shows what was saved.
    delete window.data();
    openWindow();
    EXPECT_EQ(window->memMsg03->toPlainText(), QStringLiteral("픽업 %기사명%"));
    EXPECT_TRUE(window->radCusSms0616->isChecked());
}

TEST_F(SmsTemplatesDemo, AStoreUserSavesBothPagesOfItsStore) {
    // Stored before the window opens, because the two card boxes are checked right after loading:
    // N leaves the first off and Y sets the second.
    session.run(QStringLiteral("INSERT INTO store_card_alarms VALUES(?, 'N', 'Y')"), {demo_org::kStore1});
    open(QStringLiteral("store20"));
    EXPECT_TRUE(window->pnlCustSMSBR->isHidden());
    EXPECT_FALSE(window->pnlSenderSMSST->isHidden());
    EXPECT_TRUE(window->gbCusSms06->isHidden());
    EXPECT_FALSE(window->chkStCardOk->isHidden());
    EXPECT_EQ(window->cboSetCustSMSSTCode->currentIndex(), 0);
    ASSERT_EQ(window->cboSetCustSMSSTCode->currentText(), demo_org::kStore1);
    EXPECT_FALSE(window->chkStCardOk->isChecked());
    EXPECT_TRUE(window->chkStCardCancel->isChecked());
    EXPECT_TRUE(window->chkSenderSM21->isChecked());

    window->memMsg07->setPlainText(QStringLiteral("내일 취소 안내"));
    window->chkCusSM07->click();
    // Notes each request and passes it on to the demo sender, so the saves still reach the
    // database that is read below.
    RecordingSender recorder(dm);
    setRequestSender(&recorder);
    window->btnCusSMSSave->click();
    window->memMsg22->setPlainText(QStringLiteral("%당일순번% 취소 %결제금액%"));
    window->btnSenderSMSSave->click();
    // The recorder exists only in this test body, so the demo sender takes over again as soon as
    // both saves are done.
    setRequestSender(dm);
    ASSERT_EQ(recorder.procs, (QStringList{"SP_CSC_0901_PUT_ST_SMS_CFG", "SP_CSC_0905_PUT_ST_SMS_CFG_ST"}));
    // A store has no row 06, which leaves six rows of a flag and a text; with the store code that
    // makes 13 values, each with one separator.
    EXPECT_EQ(recorder.requests.first().count(QStringLiteral("│")), 13) << "the store code and twelve values";
    EXPECT_EQ(boxes.shown().last().message, kSaved);

    QStringList expected = customerControls();
    // Drops the flag and the text of row 06, which the snapshot always includes.
    expected.remove(10, 2); // no row 06
    EXPECT_EQ(row(QStringLiteral("SELECT t01_yn, t01_msg, t02_yn, t02_msg, t03_yn, t03_msg, t04_yn, t04_msg, t05_yn, "
                                 "t05_msg, t07_yn, t07_msg FROM store_sms_templates WHERE st_code = ?"),
                  demo_org::kStore1),
              expected);
    // The flag of row 21 was only loaded and the text of row 22 was edited; both have to be stored
    // by the same save.
    EXPECT_EQ(row(QStringLiteral("SELECT t21_yn, t22_msg FROM store_sms_templates WHERE st_code = ?"), demo_org::kStore1),
              (QStringList{"Y", "%당일순번% 취소 %결제금액%"}));
}

TEST_F(SmsTemplatesDemo, ANameChosenLoadsOnlyItsOwnPage) {
    open(QStringLiteral("dist40"));
    // The test moves between three branches, so the picker has to offer at least that many.
    ASSERT_GE(window->cboSetCustSMSBRName->count(), 3);
    const QString gangnamSender = window->memMsg23->toPlainText();
    // The name and code pickers list the branches in the same order, so an index found among the
    // codes also selects the right name.
    window->cboSetCustSMSBRName->setCurrentIndex(window->cboSetCustSMSBRCode->findText(demo_org::kBrSeocho));
    EXPECT_EQ(window->cboSetCustSMSBRCode->currentText(), demo_org::kBrSeocho);
    EXPECT_TRUE(window->memMsg01->toPlainText().contains(QStringLiteral("서초지사")));
    // The sender page still shows the text it had before the customer picker moved.
    EXPECT_EQ(window->memMsg23->toPlainText(), gangnamSender);

    // A branch without templates answers one column: the page is emptied.
    window->radCusSms0616->setChecked(true);
    window->cboSetCustSMSBRName->setCurrentIndex(window->cboSetCustSMSBRCode->findText(demo_org::kBrSongpa));
    // Joined into one string, seven flags and seven empty texts leave only the Ns; any text left
    // behind would show up.
    EXPECT_EQ(customerControls().join(QString()), QStringLiteral("NNNNNNN"));
    EXPECT_TRUE(window->radCusSms0614->isChecked());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    // A branch of the user's own missing from the table: the first branch.
    changeUser({.branch = "99999"});
    window->proc_SmsBranchPickersLoad();
    EXPECT_EQ(window->cboSetSenderSMSBRName->currentIndex(), 0);
}

TEST_F(SmsTemplatesDemo, TheServerChecksScopeAndLength) {
    open(QStringLiteral("branch30"));
    boxes.clear();
    // Calls the load directly, as the window of this user offers only its own branch.
    EXPECT_FALSE(loadSmsTemplates(SmsOwner::Branch, demo_org::kBrSeocho));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 관할 지사가 아닙니다."))) << boxes.shownText().toStdString();
    const QString stored = QStringLiteral("SELECT t21_msg, t22_yn FROM branch_sms_templates WHERE br_code = ?");
    const QStringList before = row(stored, demo_org::kBrGangnam);
    SenderSmsPage page;
    // rows[0] stands for template 21 and rows[1] for template 22, as the stored columns read here
    // show.
    page.rows[1].on = true;
    EXPECT_FALSE(saveSenderSms(SmsOwner::Branch, demo_org::kBrSeocho, page));
    EXPECT_TRUE(row(stored, demo_org::kBrSeocho).value(1) != QLatin1String("Y"));
    // Passes the text straight to the save, past the memo that stops typing at 90 bytes, so it is
    // the server that has to refuse it.
    page.rows[0].text = QString(46, QChar(0xAC00)); // 92 bytes
    EXPECT_FALSE(saveSenderSms(SmsOwner::Branch, demo_org::kBrGangnam, page));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("-1 : 문자 내용은 90바이트를 넘을 수 없습니다.")))
        << boxes.shownText().toStdString();
    // The refusal covers the whole page: the flag set in rows[1] must not be stored either.
    EXPECT_EQ(row(stored, demo_org::kBrGangnam), before);
}

TEST_F(SmsTemplatesDemo, TypedMemosStopAtNinetyBytesAndBrokenRepliesChangeNothing) {
    open(QStringLiteral("branch30"));
    window->memMsg02->clear();
    window->memMsg02->setFocus();
    // 44 Hangul characters take 88 bytes, so a and b fill the memo to exactly 90 and c is refused.
    typeText(window->memMsg02, QString(44, QChar(0xAC00)) + QStringLiteral("abc"));
    EXPECT_EQ(window->memMsg02->toPlainText(), QString(44, QChar(0xAC00)) + QStringLiteral("ab"));
    EXPECT_EQ(window->lbCusSmsLen02->text(), QStringLiteral("90"));

    const QString before = window->memMsg01->toPlainText();
    ScriptedSender broken;
    // The reply breaks off inside its first tag, so it cannot be read as an answer at all.
    broken.reply = {QStringLiteral("<Mirelo")};
    setRequestSender(&broken);
    boxes.clear();
    window->proc_BrSmsCfgLoad(demo_org::kBrGangnam, 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("전문 Error입니다. 다시조회하여주십시요."));
    // A failed load keeps the page as it was, unlike a proper answer without templates, which
    // empties it.
    EXPECT_EQ(window->memMsg01->toPlainText(), before);
    // No reply at all is a separate case from a broken one and has its own message.
    broken.reply.clear();
    boxes.clear();
    window->proc_StSmsCfgLoad(demo_org::kStore1, 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("가맹점 고객 문자 정보가 없거나 가져오는데 실패하였습니다.\r\n"));
    EXPECT_EQ(window->memMsg01->toPlainText(), before);
}

} // namespace
