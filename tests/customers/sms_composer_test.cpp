// The SMS composer offscreen: composing, the spreadsheet tab from a workbook written by xlwt to
// the preview, the refusal list tab, the detailed results' hours against the demo server's
// clock, and the menu commands that open it from the main window's 고객 button.
#include "app/tfrm_main.h"
#include "core/grid/list_grid_model.h"
#include "core/session/main_lists.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/text/codepage.h"
#include "core/ui/list_grid.h"
#include "core/ui/window_registry.h"
#include "customers/bulk_sms_wizard.h"
#include "customers/sms_palette.h"
#include "customers/sms_refusal_list.h"
#include "customers/sms_refusal_page.h"
#include "customers/sms_result_pages.h"
#include "customers/spreadsheet_reader.h"
#include "customers/tfrm_cut.h"
#include "goods/tfrm_gds.h"
#include "customers/tfrm_sms.h"
#include "customers/tfrm_sms01.h"
#include "demo/server/server_clock.h"
#include "tests/core/demo_session.h"
#include "tests/customers/xlwt_workbook.h"
#include "tests/support/box_responder.h"
#include "tests/support/dialog_responder.h"
#include "tests/support/program_home.h"

#include <QAction>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using sms::kRefusalFileName;

// Fixture of every test here: a program home of its own, the real workbook reader, and responders
// that answer the message boxes and file dialogs nobody is there to press. The members are built
// before SetUp and destroyed after TearDown in reverse order, so the window goes first and the
// home last. The derived fixtures add a server session or the main window.
class SmsComposerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The directory has to exist before a test writes its refusal file there, which some tests
        // do before the window is opened.
        QDir().mkpath(g_DatabasePath);
        // B01 stands in the list twice on purpose: the branch grid of the spreadsheet tab must
        // show it once, so three entries give two rows. Names and codes pair by index.
        g_MainBranchCodes = {QStringLiteral("B01"), QStringLiteral("B02"), QStringLiteral("B01")};
        g_MainBranchNames = {QStringLiteral("강남지사"), QStringLiteral("분당지사"), QStringLiteral("강남지사")};
        // The reader program is set outside the fixture and not on a window, so a test that swaps
        // it affects every later reading. TearDown replaces it again, which lets a test end with
        // its own reader still set.
        setSpreadsheetReaderProgram(QStringLiteral(VELMOR_XLS_ROWS_PATH));
    }
    void TearDown() override {
        // The window that open() handed out is released here through frmSMS. A test may already
        // have closed it; deleting a null pointer does nothing.
        delete frmSMS.data();
        setSpreadsheetReaderProgram(QString());
    }

    // Tests that need a refusal list in place write the file before calling this, so that the
    // window finds it on opening. The caller doesn't own the result; TearDown deletes it.
    TfrmSMS* open() {
        auto* window = new TfrmSMS;
        window->show();
        return window;
    }
    // Reads the workbook as 검색 does and waits for the reading to end.
    static void readWorkbook(TfrmSMS* w, const QString& path) {
        w->wizard()->readFile(path);
        // The 60 seconds are only a ceiling: the wait returns as soon as reading() turns false, at
        // once for a file that never started a reader. A failed ASSERT leaves just this helper,
        // not the calling test, and needs a function returning void.
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->wizard()->reading(); }, 60000));
    }
    QString databaseFile(const char* name) const { return g_DatabasePath + QLatin1String(name); }
    // A reader that says nothing until it is stopped.
    QString silentReader() const {
        const QString path = home.path() + QStringLiteral("/silent-reader");
        QFile script(path);
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\nexec sleep 120\n");
        script.close();
        // Without the execute bit the script could not be started at all, and the test would see a
        // reader that fails instead of one that stays silent.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The rows are a JSON array of arrays. A quoted value becomes a text cell and a bare number a
    // number cell, the difference that the leading zero tests depend on.
    QString workbook(const char* name, const char* rowsJson) const {
        const QString path = home.path() + QLatin1Char('/') + QLatin1String(name);
        writeXlwtWorkbook(path, rowsJson);
        return path;
    }
    // The work grid's receiving numbers (column 2), in the grid's order.
    static QStringList receivers(const BulkSmsWizard* wizard) {
        QStringList out;
        for (const QStringList& row : wizard->rows())
            out.append(row.value(1));
        return out;
    }
    // Takes the column by its declared position and lets the model translate it to its own index.
    // It reads the display text, so grouping and units such as 원 are part of what a test compares.
    static QStringList shownCells(const ListGrid* grid, int declared) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out.append(grid->model()->index(r, grid->model()->column(declared)).data().toString());
        return out;
    }

    ProgramHome home;
    BoxResponder boxes;
    DialogResponder dialogs;
};

TEST_F(SmsComposerTest, OpensWithItsPagesPeriodsSenderAndTheRefusalListCleaned) {
    // The middle entry goes in with hyphens and is expected back as 01011112222, while the short
    // entries around it are headers that keep their places.
    sms::writeRefusalFile(databaseFile(kRefusalFileName), {"0100", "010-1111-2222", "0101"});
    TfrmSMS* w = open();
    QStringList tabs;
    for (int i = 0; i < w->cxPageControl1->count(); ++i)
        tabs.append(w->cxPageControl1->tabText(i));
    EXPECT_EQ(tabs, (QStringList{"SMS발송", "대량파일SMS발송", "조회결과(상세)", "조회결과(일별)", "수신거부관리"}));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("SMS"));
    EXPECT_EQ(w->ed_send->text(), QStringLiteral("자동삽입"));
    EXPECT_FALSE(w->ed_send->isEnabled());
    EXPECT_FALSE(w->chk_reserve->isChecked());
    EXPECT_EQ(w->lblAdPrice->text(), QStringLiteral("(광고 SMS는 건당 16원 (VAT포함))"));
    EXPECT_EQ(w->ed_priceNormal->text(), QStringLiteral("15"));
    // daysTo is signed: from an end on the 15th to a start on the 8th it gives -7. The detailed
    // period thus starts seven days before its end, while the daily one below spans a single day.
    EXPECT_EQ(w->dt_detailTo->date().daysTo(w->dt_detailFrom->date()), -7);
    EXPECT_EQ(w->dt_dailyFrom->date().daysTo(w->dt_dailyTo->date()), 1);
    EXPECT_EQ(w->refusalPage()->entries(), (QStringList{"0100", "01011112222", "0101"}));
    EXPECT_EQ(w->lbl_refusalCount->text(), QStringLiteral("총  1명")) << "the headers are no numbers";
    // The cleaned list is expected on disk too, before any button is pressed, with CR LF after
    // each entry, the last one included.
    QFile file(databaseFile(kRefusalFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("0100\r\n01011112222\r\n0101\r\n"));
}

TEST_F(SmsComposerTest, TheOrganisationLabelsSayWhenNoBranchIsChosen) {
    TfrmSMS* w = open();
    // The chosen branch is global, so a selection left by another test in the same process would
    // show here. It is emptied first, and the labels follow only when proc_BranchRefresh is
    // called.
    g_SelBrNo = TSEL_BRNO{};
    w->proc_BranchRefresh();
    EXPECT_EQ(w->lblOrg1->text(), QStringLiteral("전체"));
    EXPECT_EQ(w->lblOrg2->text(), QStringLiteral("전체"));
    g_SelBrNo.HdCode = QStringLiteral("10001");
    g_SelBrNo.BrCode = QStringLiteral("20001");
    g_SelBrNo.BrName = QStringLiteral("강남지사");
    w->proc_BranchRefresh();
    EXPECT_EQ(w->lblOrg1->text(), QStringLiteral("[10001] - [20001]강남지사"));
}

TEST_F(SmsComposerTest, TagsTemplatesPaletteAndTheCounterFollowEveryChange) {
    TfrmSMS* w = open();
    w->mm_message->setFocus();
    QTest::keyClicks(w->mm_message, QStringLiteral("ab"));
    EXPECT_EQ(w->lb_byte->text(), QStringLiteral("2")) << "counted after the key, not before it";
    // Checking a tag box puts its tag behind the text. In CP949 a Hangul syllable takes two bytes,
    // so <$고객명$> counts 6 + 4 = 10 and the whole message 12.
    w->chk_name->click();
    EXPECT_EQ(w->mm_message->toPlainText(), QStringLiteral("ab<$고객명$>"));
    EXPECT_EQ(w->lb_byte->text(), QString::number(cp949::byteCount(QStringLiteral("ab<$고객명$>"))));
    w->chk_number->click();
    // The second click on the name box takes its tag out of the middle of the message; the typed
    // text before it and the number tag after it stay.
    w->chk_name->click();
    EXPECT_EQ(w->mm_message->toPlainText(), QStringLiteral("ab<$대표번호$>"));

    w->mm_memo3->setPlainText(QStringLiteral("세번째 안내"));
    // A template replaces the whole message instead of being added to it. The count then is 11:
    // five Hangul syllables at two bytes each and one space.
    w->btn_memo3->click();
    EXPECT_EQ(w->mm_message->toPlainText(), QStringLiteral("세번째 안내"));
    EXPECT_EQ(w->lb_byte->text(), QStringLiteral("11"));

    // The palette remembers which box asked for it. It must be bound to the template box that got
    // the key, not to the message box used before.
    QTest::keyClick(w->mm_memo11, Qt::Key_F5);
    EXPECT_TRUE(w->pnl_special->isVisible());
    EXPECT_EQ(w->pnl_special->boundBox(), w->mm_memo11);

    w->chk_direct->click();
    EXPECT_TRUE(w->ed_send->isEnabled());
    EXPECT_EQ(w->ed_send->text(), QString());
    w->chk_direct->click();
    EXPECT_EQ(w->ed_send->text(), QStringLiteral("자동삽입"));

    // An INI value has to fit on one line, so the line break is stored as the single character ㏆.
    // The file is CP949, hence the decoding before the comparison.
    w->mm_memo1->setPlainText(QStringLiteral("첫째\n둘째"));
    w->close();
    // Closing may either destroy the window or only hide it; both are accepted, and frmSMS turns
    // null by itself in the first case.
    EXPECT_TRUE(frmSMS.isNull() || !frmSMS->isVisible());
    QFile ini(g_DatabasePath + QStringLiteral("SMS.Ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cp949::decode(ini.readAll()).contains(QStringLiteral("Memo1=첫째㏆둘째")));
}

TEST_F(SmsComposerTest, OneColumnSheetShowsOneColumnAndAsksForTheChoices) {
    TfrmSMS* w = open();
    readWorkbook(w, workbook("one.xls", R"([["01012345678"], ["01087654321"]])"));
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const ListGridModel* model = w->wizard()->workGrid()->model();
    EXPECT_FALSE(w->grd_file->isColumnHidden(model->column(0)));
    EXPECT_TRUE(w->grd_file->isColumnHidden(model->column(1)));
    // The receiver choice holds one entry for a sheet of one column, so it has no blank entry
    // ahead of the columns.
    EXPECT_EQ(w->cb_receiver->count(), 1);
    EXPECT_EQ(w->lbl_fileCount->text(), QStringLiteral("총 2 건"));
    EXPECT_EQ(w->wizard()->step(), 2);
    // A typed sender does not cover the other choices: the run is refused with the message that
    // sender, receiving number and name must be chosen, and sending stays disabled.
    w->ed_fileSender->setText(QStringLiteral("0215880000"));
    w->btn_dedupe->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("발신, 수신번호, 고객명은 항상 선택을 해야 합니다.")));
    EXPECT_FALSE(w->btnSendFile->isEnabled());
}

TEST_F(SmsComposerTest, LandLinesAndRepeatedNumbersGoWithATypedSender) {
    TfrmSMS* w = open();
    readWorkbook(w, workbook("typed.xls", R"([["김", "02-123-4567"], ["이", "010 9876 5432"],
        ["박", 1012345678], ["최", "010-5555-0000"], ["정", "01055550000"], ["강", "010-5555-0000"]])"));
    EXPECT_TRUE(w->chk_fileDirect->isChecked());
    EXPECT_TRUE(w->chk_landLine->isChecked());
    // The sender box is still empty while direct entry is checked, so this first run must stop
    // with a message. The box list is cleared afterwards, so that the empty list checked below
    // speaks for the second run alone.
    w->btn_dedupe->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("발산(대표번호)는 직접입력 체크시 반드시 넣어야 합니다.")));
    boxes.clear();
    w->ed_fileSender->setText(QStringLiteral("02-1588-0000"));
    QStringList statuses;
    // Connected only after the refused run, so the list holds just the statuses of the run that
    // follows, in their order.
    QObject::connect(w, &TfrmSMS::statusShown, w, [&](const QString& text) { statuses.append(text); });
    w->btn_dedupe->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // The number cell 1012345678 is the mobile number 010-1234-5678 that lost its leading 0.
    EXPECT_EQ(statuses, (QStringList{"일반 전화번호를 지웁니다.", "고객번호와 대표번호를 비교합니다.",
                                     "같은고객번호와 대표번호를 지웁니다.", "일반전화번호 1 건 제외, 중복 2 건 제외"}));
    // Six rows go in. 02-123-4567 leaves as a land line, and 010-5555-0000 appears three times in
    // two spellings, which costs two more: 6 - 1 - 2 = 3. The rows come out in ascending order of
    // number, not in sheet order.
    EXPECT_EQ(receivers(w->wizard()), (QStringList{"01012345678", "01055550000", "01098765432"}));
    EXPECT_EQ(w->wizard()->rows().at(1).value(0), QStringLiteral("강")) << "the last of the run stays";
    EXPECT_EQ(w->lbl_expect->text(), QStringLiteral("전송 예상 건수는 3건 입니다."));
    EXPECT_TRUE(w->btnSendFile->isEnabled());
    EXPECT_EQ(w->wizard()->step(), 3);
}

// A spreadsheet program keeps 01012345678 typed into a cell as the number 1012345678: the
// wizard reads it back as the mobile number, not as a land line to drop; and every row a rule
// drops is counted in the status.
TEST_F(SmsComposerTest, NumberCellsAreTheTelephoneNumbersTypedAndDroppedRowsAreCounted) {
    TfrmSMS* w = open();
    readWorkbook(w, workbook("numbers.xls", R"([[1588, 1012345601, "가"], [1588, 1012345602, "나"],
        [1588, 1012345603, "다"], [1588, 1012345604, "라"], [1588, 1012345605, "마"],
        [1588, 1012345606, "바"], [1588, 1012345607, "사"], [1588, 1112345608, "아"],
        [1588, 255501000, "자"], [1588, 1012345601, "차"]])"));
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    w->ed_fileSender->setText(QStringLiteral("0215880000"));
    QStringList statuses;
    QObject::connect(w, &TfrmSMS::statusShown, w, [&](const QString& text) { statuses.append(text); });
    w->btn_dedupe->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // Of ten rows, 255501000 becomes 0255501000 and is dropped as a land line, and the second
    // 1012345601 is dropped as a repeat, leaving eight. 1112345608 becomes 01112345608 and stays,
    // so 011 numbers count as mobile too. The 1588 column plays no part, as the sender is typed.
    EXPECT_EQ(receivers(w->wizard()),
              (QStringList{"01012345601", "01012345602", "01012345603", "01012345604", "01012345605",
                           "01012345606", "01012345607", "01112345608"}));
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), QStringLiteral("일반전화번호 1 건 제외, 중복 1 건 제외"));
    EXPECT_EQ(w->sb_status->text(), statuses.last());
    EXPECT_EQ(w->lbl_expect->text(), QStringLiteral("전송 예상 건수는 8건 입니다."));
}

// Only the Excel 97-2003 workbook is read: a newer one is told so, not as a broken file.
TEST_F(SmsComposerTest, ANewerWorkbookIsToldThatOnlyXlsIsRead) {
    TfrmSMS* w = open();
    QFile zip(home.path() + QStringLiteral("/new.xlsx"));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    // These are the first bytes of a ZIP container, which is what an xlsx file is. The same bytes
    // under an .xls name get the general message about an unreadable file in a later test, so the
    // file name decides which message appears.
    zip.write(QByteArray("PK\x03\x04", 4) + QByteArray(600, 'x'));
    zip.close();
    // Nothing is waited for: the refusal must already be shown when readFile returns, before any
    // reader has to answer.
    w->wizard()->readFile(zip.fileName());
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().first().message.startsWith(QStringLiteral("xlsx 파일은 읽을 수 없습니다.")));
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("(*.xls)")));
    EXPECT_FALSE(w->btn_dedupe->isEnabled());
}

TEST_F(SmsComposerTest, WithASenderColumnTheSameNumberOfTwoSendersStays) {
    TfrmSMS* w = open();
    readWorkbook(w, workbook("senders.xls", R"([["1588-0000", "010-1111-2222", "가"],
        ["1577-0000", "010-1111-2222", "나"], ["1588-0000", "01011112222", "다"]])"));
    // Direct entry is on after a file is read, so this click turns it off and the sender comes
    // from a column. Entry 1 of the sender choice is the first column and entry 3 of the name
    // choice the third.
    w->chk_fileDirect->click();
    w->cb_sender->setCurrentIndex(1);
    w->cb_name->setCurrentIndex(3);
    w->chk_landLine->setChecked(false);
    QStringList statuses;
    QObject::connect(w, &TfrmSMS::statusShown, w, [&](const QString& text) { statuses.append(text); });
    w->btn_dedupe->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // With a sender column the key is sender and receiver together. 가 and 다 share 1588-0000 with
    // the same number, so 가 goes and 다 stays; 나 has another sender and stays. As the land line
    // rule is off, neither its status nor its count appears.
    EXPECT_EQ(statuses, (QStringList{"고객번호와 대표번호를 조합합니다.", "고객번호와 대표번호를 비교합니다.",
                                     "같은고객번호와 대표번호를 지웁니다.", "중복 1 건 제외"}));
    ASSERT_EQ(w->wizard()->rows().size(), 2);
    EXPECT_EQ(w->wizard()->rows().at(1).value(2), QStringLiteral("다"));
}

// The leading 0 a number cell lost is given back in the columns chosen as telephone numbers
// only: a name kept as the number 20141225 (a date typed as digits) stays as typed, whichever
// column holds it.
TEST_F(SmsComposerTest, OnlyTheTelephoneColumnsGetTheLeadingZeroOfANumberCellBack) {
    TfrmSMS* w = open();
    w->cxPageControl1->setCurrentWidget(w->tabFile);
    readWorkbook(w, workbook("names.xls", R"([[20141225, 1012345678, 25550100],
        [123456789, 1087654321, "02-555-0101"], [99999999, 1055556666, 25550100]])"));
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const ListGridModel* model = w->wizard()->workGrid()->model();
    EXPECT_EQ(model->index(0, model->column(0)).data().toString(), QStringLiteral("20141225"))
        << "the grid shows a cell as the sheet does before its column is chosen";
    w->chk_fileDirect->click();
    // The choices count differently: sender and name have an entry ahead of the columns, the
    // receiver has none. So sender 3 is the third column, receiver 1 the second and name 1 the
    // first.
    w->cb_sender->setCurrentIndex(3);
    w->cb_receiver->setCurrentIndex(1);
    w->cb_name->setCurrentIndex(1);
    w->chk_landLine->setChecked(false);
    w->btn_dedupe->click();
    w->btnSendFile->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    QStringList sent;
    for (const sms::Recipient& r : w->recipients())
        sent.append(r.representative + QLatin1Char('/') + r.customerNumber + QLatin1Char('/') + r.customerName);
    // Sorting makes the comparison independent of the order in which the wizard hands over the
    // rows. In the result only number cells gained a zero: 25550100 became 025550100, while the
    // text 02-555-0101 kept its hyphens.
    sent.sort();
    EXPECT_EQ(sent, (QStringList{"02-555-0101/01087654321/123456789", "025550100/01012345678/20141225",
                                 "025550100/01055556666/99999999"}));
}

TEST_F(SmsComposerTest, TransferHandsTheRowsToThePreviewWhichDropsARefusedNumber) {
    // Written before the window opens. The refused number still passes the wizard and is counted
    // among the three recipients; it is the preview that drops it.
    sms::writeRefusalFile(databaseFile(kRefusalFileName), sms::withEntriesAdded({}, {"01022223333"}));
    TfrmSMS* w = open();
    w->cxPageControl1->setCurrentWidget(w->tabFile);
    ASSERT_EQ(w->wizard()->cashGrid()->model()->rowCount(), 2) << "each branch once";
    readWorkbook(w, workbook("send.xls", R"([["02-555-0100", "010-2222-3333", "김민준"],
        ["02-555-0100", "010-4444-5555", ""], ["031-777-0200", "010-6666-7777", "박지호"]])"));
    w->chk_fileDirect->click();
    w->cb_sender->setCurrentIndex(1);
    w->cb_name->setCurrentIndex(3);
    w->btn_dedupe->click();
    w->btnSendFile->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(w->cxPageControl1->currentWidget(), w->tabSend);
    ASSERT_EQ(w->recipients().size(), 3);
    EXPECT_EQ(w->recipients().at(0).representative, QStringLiteral("02-555-0100"));
    EXPECT_EQ(w->ed_after->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->chk_direct->isEnabled());

    // The second customer has an empty name, for which the name tag yields 고객. The branch tag is
    // filled from the branch chosen in the wizard's cash grid, here 강남지사 for both messages.
    w->mm_message->setPlainText(QStringLiteral("<$고객명$>님, <$지사명$>입니다"));
    w->btn_preview->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ASSERT_EQ(w->sendRows().size(), 2);
    EXPECT_EQ(w->ed_before->text(), QStringLiteral("3"));
    EXPECT_EQ(w->ed_after->text(), QStringLiteral("2"));
    EXPECT_EQ(w->pg_list->currentWidget(), w->tabMessages);
    EXPECT_EQ(shownCells(w->messageGrid(), 2), (QStringList{"고객님, 강남지사입니다", "박지호님, 강남지사입니다"}));
    EXPECT_EQ(shownCells(w->branchGrid(), 0), QStringList{"강남지사"});
    // The cash shows grouped with the unit, the count without it.
    EXPECT_EQ(shownCells(w->branchGrid(), 1), QStringList{"2"});
    EXPECT_EQ(shownCells(w->branchGrid(), 2), QStringList{""}) << "nothing fills the cash: no unit alone";
    EXPECT_EQ(shownCells(w->branchGrid(), 3), QStringList{"-32원"});
    ASSERT_EQ(w->branchRows().size(), 1);
    EXPECT_EQ(w->branchRows().at(0).count, 2);
    // No cash was ever filled in, so the balance starts from nothing: two messages at 16원 give
    // -32. A balance below zero marks the branch 불가.
    EXPECT_EQ(w->branchRows().at(0).cashAfter, -32);
    EXPECT_EQ(w->branchRows().at(0).note, QStringLiteral("불가"));
    EXPECT_TRUE(w->btn_preview->isEnabled());

    // Without a chosen branch the transfer stops with its failure.
    w->cxPageControl1->setCurrentWidget(w->tabFile);
    w->grd_cashBranch->setCurrentIndex({});
    w->btnSendFile->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("TfrmSMS.btnSendFileClick")));
}

TEST_F(SmsComposerTest, AnEmptyMessageIsNotPreviewed) {
    TfrmSMS* w = open();
    // Blanks and line breaks alone count as no message. The preview button must be usable again
    // after the refusal.
    w->mm_message->setPlainText(QStringLiteral("  \n "));
    w->btn_preview->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("작성한 메세지가 없습니다.")));
    EXPECT_TRUE(w->btn_preview->isEnabled());
}

TEST_F(SmsComposerTest, MissingAndUnreadableWorkbooksAreReported) {
    TfrmSMS* w = open();
    readWorkbook(w, home.path() + QStringLiteral("/none.xls"));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("파일을 찾을 수 없습니다.")));
    // A ZIP file under an .xls name gets past the name check and fails while being read, so the
    // general message is expected here.
    QFile zip(home.path() + QStringLiteral("/new.xls"));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(QByteArray("PK\x03\x04", 4) + QByteArray(600, 'x'));
    zip.close();
    readWorkbook(w, zip.fileName());
    EXPECT_TRUE(boxes.sawMessage(
        QStringLiteral("엑셀파일을 불러오는데 실패했습니다. 엑셀파일을 확인하시고 다시 시도해 주세요.")));
    EXPECT_FALSE(w->btn_dedupe->isEnabled());
}

// The workbook is read by a program of its own: a file that breaks the reading library, or a
// reader that dies, ends that program; the wizard says the file could not be read and stays
// as it was, and a good file reads afterwards.
TEST_F(SmsComposerTest, AWorkbookThatBreaksItsReaderLeavesTheWizardStanding) {
    const QString unreadable =
        QStringLiteral("엑셀파일을 불러오는데 실패했습니다. 엑셀파일을 확인하시고 다시 시도해 주세요.");
    const QString good = workbook("good.xls", R"([["01012345678"], ["01087654321"]])");
    const struct {
        const char* name;
        QString reader;
        QString file;
    } cases[] = {
        {"crafted workbook", QStringLiteral(VELMOR_XLS_ROWS_PATH), QStringLiteral(VELMOR_CRAFTED_WORKBOOK)},
        {"reader that crashes", QStringLiteral(VELMOR_CRASHING_READER_PATH), good},
        {"reader that is not there", home.path() + QStringLiteral("/no-reader"), good},
    };
    TfrmSMS* w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must bring up the message itself; without clearing, the box of the case before
        // would satisfy the check.
        boxes.clear();
        setSpreadsheetReaderProgram(c.reader);
        readWorkbook(w, c.file);
        EXPECT_TRUE(boxes.sawMessage(unreadable)) << boxes.shownText().toStdString();
        EXPECT_TRUE(w->wizard()->rows().isEmpty());
        EXPECT_FALSE(w->btn_dedupe->isEnabled());
        // Every case ends with a good file read by the real reader, which shows that the failure
        // left the wizard usable and gives the next case a loaded wizard whose rows must vanish.
        setSpreadsheetReaderProgram(QStringLiteral(VELMOR_XLS_ROWS_PATH));
        readWorkbook(w, good);
        EXPECT_EQ(w->wizard()->rows().size(), 2);
        EXPECT_TRUE(w->btn_dedupe->isEnabled()) << "the wizard reads the next file as ever";
    }
}

// A reader that says nothing (stuck on a file, or a large one): the window goes on while it
// reads, with its gauge running and 취소 offered; 취소 ends the reading at once, and a reader
// silent past the limit ends as an unreadable file, long before the minute it used to get.
TEST_F(SmsComposerTest, AWorkbookIsReadWhileTheWindowGoesOnAndCanBeCancelled) {
    setSpreadsheetReaderProgram(silentReader());
    const QString good = workbook("good.xls", R"([["01012345678"], ["01087654321"]])");
    TfrmSMS* w = open();

    // readFile is called directly, since readWorkbook would wait for the end and the state during
    // the reading could not be examined.
    w->wizard()->readFile(good);
    ASSERT_TRUE(w->wizard()->reading()) << "the window waited for the reader";
    // A Qt progress bar whose minimum and maximum are both 0 shows a running busy mark instead of
    // a percentage.
    EXPECT_EQ(w->pb_file->maximum(), 0) << "the gauge shows no work under way";
    // isHidden asks about the button's own state. isVisible would also be false whenever the
    // spreadsheet tab is not the page in front, and this test never switches to it.
    EXPECT_FALSE(w->btn_fileCancel->isHidden());
    EXPECT_FALSE(w->btn_fileSearch->isEnabled());
    bool ticked = false;
    QTimer::singleShot(50, [&] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 2000)) << "the window's events stand still";
    QTest::mouseClick(w->btn_fileCancel, Qt::LeftButton);
    // No waiting between the click and this check: the cancelling has to be complete when the
    // click returns. It is the user's own wish, so no message box may follow.
    EXPECT_FALSE(w->wizard()->reading());
    EXPECT_TRUE(w->btn_fileCancel->isHidden());
    EXPECT_TRUE(w->btn_fileSearch->isEnabled());
    EXPECT_TRUE(w->wizard()->rows().isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    w->wizard()->readFile(good);
    // The silent reader is still set, and this time nobody cancels. The reading must end by its
    // own limit; the ten seconds on top are slack for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->wizard()->reading(); }, SpreadsheetRead::kQuietLimitMs + 10000))
        << "a silent reader holds the window past its limit";
    EXPECT_TRUE(boxes.sawMessage(
        QStringLiteral("엑셀파일을 불러오는데 실패했습니다. 엑셀파일을 확인하시고 다시 시도해 주세요.")))
        << boxes.shownText().toStdString();

    setSpreadsheetReaderProgram(QStringLiteral(VELMOR_XLS_ROWS_PATH));
    readWorkbook(w, good);
    EXPECT_EQ(w->wizard()->rows().size(), 2);
    EXPECT_EQ(w->pb_file->value(), w->pb_file->maximum());
}

// A file that is not read leaves nothing of the file before: no count, no expected sends,
// and the step marks back at the first step.
TEST_F(SmsComposerTest, AFileNotReadLeavesNoCountsOrStepsOfTheFileBefore) {
    const QString good = workbook("good.xls", R"([["김", "01012345678"], ["이", "01087654321"],
        ["박", "01012345678"]])");
    QFile zip(home.path() + QStringLiteral("/zip.xls"));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(QByteArray("PK\x03\x04", 4) + QByteArray(600, 'x'));
    zip.close();
    TfrmSMS* w = open();
    const QString missing = home.path() + QStringLiteral("/none.xls");
    const struct {
        const char* name;
        // Each way of ending without a file, with the path the wizard should show afterwards:
        // empty when no file was chosen, otherwise the path that was tried, even if its reading
        // was cancelled.
        std::function<void()> read;
        QString path; // the file the wizard names after it
    } cases[] = {
        {"the file choice cancelled", [w] { w->btn_fileSearch->click(); }, QString()},
        {"the reading cancelled",
         [&] {
             // The silent reader keeps the reading open long enough to cancel it. The real reader
             // is put back at once, because the next case begins by reading the good file.
             setSpreadsheetReaderProgram(silentReader());
             w->wizard()->readFile(good);
             QTest::mouseClick(w->btn_fileCancel, Qt::LeftButton);
             setSpreadsheetReaderProgram(QStringLiteral(VELMOR_XLS_ROWS_PATH));
         },
         good},
        {"a missing file", [&] { readWorkbook(w, missing); }, missing},
        {"an unreadable file", [&] { readWorkbook(w, zip.fileName()); }, zip.fileName()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a completed run, so there are counts and marks to clear: three
        // rows with one repeated number give two expected sends. The asserts below make sure of
        // that before the failing read.
        readWorkbook(w, good);
        w->ed_fileSender->setText(QStringLiteral("0215880000"));
        w->btn_dedupe->click();
        ASSERT_EQ(w->lbl_expect->text(), QStringLiteral("전송 예상 건수는 2건 입니다."));
        ASSERT_EQ(w->lbl_stepMark3->text(), QStringLiteral("완료"));

        c.read();
        ASSERT_FALSE(w->wizard()->reading());
        EXPECT_TRUE(w->wizard()->rows().isEmpty());
        EXPECT_EQ(w->ed_file->text(), c.path);
        EXPECT_EQ(w->pb_file->value(), 0);
        EXPECT_EQ(w->lbl_fileCount->text(), QString());
        EXPECT_EQ(w->lbl_expect->text(), QString());
        EXPECT_EQ(w->wizard()->step(), 0);
        // The first mark may carry some text as the step to do next, so it is only required not to
        // say 완료; the later marks must be empty.
        EXPECT_NE(w->lbl_stepMark1->text(), QStringLiteral("완료"));
        for (QLabel* later : {w->lbl_stepMark2, w->lbl_stepMark3, w->lbl_stepMark4})
            EXPECT_EQ(later->text(), QString()) << later->objectName().toStdString();
        EXPECT_FALSE(w->btnSendFile->isEnabled());
        boxes.clear();
    }
}

// The preview tells what it left out: recipients without a sender, numbers that are no mobile
// numbers, refused numbers and repeated ones; the branch counts only what is sent, and a
// count shows without the unit of the cash beside it.
TEST_F(SmsComposerTest, ThePreviewCountsTheRecipientsItLeavesOutAndTheBranchCountIsACount) {
    sms::writeRefusalFile(databaseFile(kRefusalFileName), sms::withEntriesAdded({}, {"01022223333"}));
    TfrmSMS* w = open();
    w->cxPageControl1->setCurrentWidget(w->tabFile);
    readWorkbook(w, workbook("drops.xls", R"([["02-555-0100", "010-2222-3333", "거부"],
        ["", "010-4444-5555", "발신없음"], ["02-555-0100", "010-6666-7777", "가"],
        ["031-777-0200", "010-6666-7777", "나"], ["02-555-0100", "015-0000-0000", "아님"],
        ["031-777-0200", "010-8888-9999", "다"]])"));
    w->chk_fileDirect->click();
    w->cb_sender->setCurrentIndex(1);
    w->cb_name->setCurrentIndex(3);
    // With the land line rule on, the wizard could drop the 015 number itself. Off, and with the
    // sender as part of the key, all six rows reach the preview, which then has to do the
    // dropping.
    w->chk_landLine->setChecked(false);
    w->btn_dedupe->click();
    ASSERT_EQ(w->wizard()->rows().size(), 6);
    w->btnSendFile->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    // One typed sender: the customer number alone is the key, so 010-6666-7777 is sent once.
    w->chk_direct->setChecked(true);
    w->ed_send->setText(QStringLiteral("1588-0000"));
    w->mm_message->setPlainText(QStringLiteral("안내"));
    w->btn_preview->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // One recipient falls to each rule, 6 - 4 = 2. The row without a sender in the sheet is left
    // out although a sender is typed for the whole message.
    EXPECT_EQ(w->sb_status->text(),
              QStringLiteral("발신번호 없음 1 건 제외, 휴대전화번호 아님 1 건 제외, 수신거부 1 건 제외, 중복 1 건 제외"));
    EXPECT_EQ(w->ed_before->text(), QStringLiteral("6"));
    EXPECT_EQ(w->ed_after->text(), QStringLiteral("2"));
    ASSERT_EQ(w->branchRows().size(), 1);
    EXPECT_EQ(w->branchRows().at(0).count, 2) << "the branch counts what is sent";
    EXPECT_EQ(shownCells(w->branchGrid(), 1), QStringList{"2"});
    EXPECT_EQ(shownCells(w->branchGrid(), 3), QStringList{"-32원"});
}

// A spreadsheet program keeps a Seoul number typed as 025550100 as the number 25550100: it is
// sent with its 0, as it was typed.
TEST_F(SmsComposerTest, AnEightDigitSenderCellIsTheSeoulNumberWithItsLeadingZero) {
    TfrmSMS* w = open();
    w->cxPageControl1->setCurrentWidget(w->tabFile);
    readWorkbook(w, workbook("seoul.xls", R"([[25550100, "01012345678", "가"], [15880000, "01087654321", "나"]])"));
    w->chk_fileDirect->click();
    w->cb_sender->setCurrentIndex(1);
    w->cb_name->setCurrentIndex(3);
    w->btn_dedupe->click();
    w->btnSendFile->click();
    w->mm_message->setPlainText(QStringLiteral("안내"));
    w->btn_preview->click();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    QStringList senders;
    for (const sms::SendRow& row : w->sendRows())
        senders.append(row.customerNumber + QLatin1Char(' ') + row.sender);
    senders.sort();
    // Both senders are number cells of eight digits, so the length alone does not decide: 25550100
    // gets its zero back and 15880000 stays as it is.
    EXPECT_EQ(senders, (QStringList{"01012345678 025550100", "01087654321 15880000"}));
    EXPECT_EQ(shownCells(w->messageGrid(), 0).size(), 2);
    EXPECT_TRUE(shownCells(w->messageGrid(), 0).contains(QStringLiteral("025550100")));
}

TEST_F(SmsComposerTest, RefusalTabAddsRemovesAndImportsNumbers) {
    TfrmSMS* w = open();
    w->cxPageControl1->setCurrentWidget(w->tabRefusal);
    // Two spellings of one number, which must end as a single entry without hyphens or blanks.
    w->mm_refusalAdd->setPlainText(QStringLiteral("010-1234-5678\n010 1234 5678"));
    w->btn_refusalAdd->click();
    QStringList expected = sms::refusalHeaders();
    // The new number belongs between the second and third header, not at the end of the list.
    expected.insert(2, QStringLiteral("01012345678"));
    EXPECT_EQ(sms::readRefusalFile(databaseFile(kRefusalFileName)), expected);
    EXPECT_EQ(w->lbl_refusalCount->text(), QStringLiteral("총  1명")) << "the sixteen headers are no numbers";

    QStringList many;
    // The index is padded to two digits, giving 01020000000 to 01020000019. Together with the
    // sixteen headers and the number added before, that makes 37 entries, of which 21 count as
    // numbers.
    for (int i = 0; i < 20; ++i)
        many.append(QStringLiteral("010200000%1").arg(i, 2, 10, QLatin1Char('0')));
    w->mm_refusalAdd->setPlainText(many.join(QLatin1Char('\n')));
    w->btn_refusalAdd->click();
    ASSERT_EQ(w->refusalPage()->entries().size(), 37);
    EXPECT_EQ(w->lbl_refusalCount->text(), QStringLiteral("총  21명"));
    // Ten digits of an eleven digit number: they match 01020000000 to 01020000009, ten of the
    // twenty.
    w->ed_refusalSearch->setText(QStringLiteral("0102000000"));
    w->btn_refusalSearch->click();
    EXPECT_EQ(w->lbl_refusalCount->text(), QStringLiteral("총  10명"));
    // The search is emptied and run again to bring back the full list, so that selecting all
    // covers more than the ten matches. The headers must survive the deletion although they are
    // selected as well.
    w->ed_refusalSearch->clear();
    w->btn_refusalSearch->click();
    w->lst_refusal->selectAll();
    w->btn_refusalDelete->click();
    EXPECT_EQ(w->refusalPage()->entries(), sms::refusalHeaders());
    EXPECT_EQ(sms::readRefusalFile(databaseFile(kRefusalFileName)), sms::refusalHeaders());

    w->btn_refusalImport->click();
    EXPECT_TRUE(w->pnl_import->isVisible());
    w->btn_importAdd->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("파일을 먼저 선택해 주세요.")));
    const QString text = home.path() + QStringLiteral("/refused.txt");
    // Three lines but two distinct numbers: the import panel already counts without the repeat,
    // before anything is added to the list.
    sms::writeRefusalFile(text, {"010-7777-8888", "010 7777 8888", "010-9999-0000"});
    dialogs.files.append(text);
    w->btn_importSearch->click();
    EXPECT_EQ(w->lbl_importCount->text(), QStringLiteral("총 2 명"));
    w->btn_importAdd->click();
    EXPECT_FALSE(w->pnl_import->isVisible());
    EXPECT_TRUE(w->refusalPage()->entries().contains(QStringLiteral("01077778888")));

    // The choice has to reach both the global flag and the INI file, the one for the running
    // program and the other for its next start.
    w->chk_adRefusal->click();
    EXPECT_EQ(g_AdRefusalFlag, 1);
    EXPECT_EQ(IniFile(g_IniPath).ReadString(QStringLiteral("TRANS_SMS"), QStringLiteral("DIALBROOK"), QString()),
              QStringLiteral("1"));
}

// The amounts show with the unit, the counts and every footer without it.
TEST_F(SmsComposerTest, ResultGridsShowTheirAmountsWithTheUnitAndTheirCountsAndFootersWithout) {
    TfrmSMS* w = open();
    ListGridModel* detail = w->resultPages()->detailGrid()->model();
    // The record is put straight into the model, so no server is needed. Its values follow the
    // declared columns, with the amounts at 8 to 11. A single record makes each footer equal its
    // cell, leaving the unit as the only difference.
    detail->setRecords({detail->makeRecord({"1", "강남지사", "20002", "2026-03-15 10:00", "일반", "025550100",
                                            "01011112222", "안내", "1200", "1199", "1", "19200"})});
    const struct {
        int column;
        const char* cell;
        const char* footer;
    } cases[] = {{8, "1,200", "1,200"}, {9, "1,199", "1,199"}, {10, "1", "1"}, {11, "19,200원", "19,200"}};
    for (const auto& c : cases) {
        EXPECT_EQ(shownCells(w->resultPages()->detailGrid(), c.column), QStringList{QString::fromUtf8(c.cell)});
        EXPECT_EQ(detail->footerText(c.column), QString::fromUtf8(c.footer));
    }
    // Nothing fills the summary here: its two rows are there from the start and show zeros, not
    // blanks.
    EXPECT_EQ(shownCells(w->resultPages()->summaryGrid(), 2), (QStringList{"0", "0"}));
    EXPECT_EQ(shownCells(w->resultPages()->summaryGrid(), 3), (QStringList{"0원", "0원"}));
}

// Adds a running demo server with a logged in user, for the checks that depend on the server's
// clock. The session is a member of the derived class, so it outlives the window deleted in
// TearDown and ends before the home it was started in.
class SmsResultsTest : public SmsComposerTest {
protected:
    void SetUp() override {
        SmsComposerTest::SetUp();
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        ASSERT_TRUE(session.login(QStringLiteral("branch30")));
        // Whatever starting and logging in may have shown must not count as a message of the
        // composer.
        boxes.clear();
    }
    // Fixes the clock in the server's settings table. The row is replaced, so a test can move the
    // time as often as it likes; the window sees it at its next question to the server.
    void setServerTime(const char* time) {
        session.run(QStringLiteral("INSERT OR REPLACE INTO server_settings VALUES('clock_fixed', ?)"),
                    {QString::fromLatin1(time)});
    }
    DemoSession session;
};

TEST_F(SmsResultsTest, DetailedResultsAreClosedFromNineInTheEveningToOneInTheMorning) {
    TfrmSMS* w = open();
    // Set before the tab is entered, because entering it already asks for the time and shows the
    // message.
    setServerTime("2026-03-15 21:01:00");
    w->cxPageControl1->setCurrentWidget(w->tabDetail);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("오후 9시부터 오전 1시 사이에는 SMS전송 결과를 사용할 수 없습니다.")));
    boxes.clear();
    // One o'clock sharp is open again, so the closed span excludes its end. The search then runs
    // without a message but finds no rows, which is why the export below reports that there is no
    // data.
    setServerTime("2026-03-16 01:00:00");
    w->btn_detailSearch->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    w->btn_detailExcel->click();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("자료가 없습니다.")));
}

// Runs the commands through the real main window instead of creating the composer directly, so
// windows open as children of its MDI area.
class SmsMenuTest : public SmsComposerTest {
protected:
    void SetUp() override {
        SmsComposerTest::SetUp();
        main = new Tfrm_Main();
        // Set before show, so that it already holds when the window handles its first showing.
        main->StartedOnce = true;
        main->show();
    }
    void TearDown() override {
        // The windows opened in the MDI area are deleted with the main window. The send dialog is
        // deleted separately, and is null in the tests that never opened it.
        delete main;
        delete frm_SMS01.data();
    }
    int children() const { return int(main->mdiArea->subWindowList().size()); }
    QWidget* activeWindow() const {
        // The area's active window is only the frame around a form; the form itself is its inner
        // widget. With no active window the result is null, which fails the comparison instead of
        // crashing.
        QMdiSubWindow* active = main->mdiArea->activeSubWindow();
        return active ? active->widget() : nullptr;
    }
    Tfrm_Main* main = nullptr;
};

TEST_F(SmsMenuTest, CustomerButtonDropsDownTheSmsCommandsAndStillOpensCustomers) {
    QToolButton* button = main->btnMainCustomer;
    ASSERT_TRUE(button->menu());
    // In this mode only the arrow part opens the menu, so a click on the button itself still runs
    // its own command. Both ways are tried below.
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    QStringList captions;
    for (const QAction* item : button->menu()->actions())
        captions.append(item->text());
    EXPECT_EQ(captions, (QStringList{"고객문자전송", "SMS발송", "조회결과(상세)", "수신거부관리", "조회결과(일별)"}));
    button->click();
    ASSERT_TRUE(frm_CUT);
    EXPECT_EQ(activeWindow(), frm_CUT.data());
    // Index 1 is SMS발송 in the order checked above.
    button->menu()->actions().at(1)->trigger();
    ASSERT_TRUE(frmSMS);
    EXPECT_EQ(activeWindow(), frmSMS.data());
}

TEST_F(SmsMenuTest, CodesOpenTheComposerAtTheirPagesAndRaiseTheSameWindow) {
    // Each menu code is paired with a pointer to the page member it must bring to the front, so
    // one loop can check all four.
    const std::pair<const char*, QWidget* TfrmSMS::*> pages[] = {
        {"802", &TfrmSMS::tabSend}, {"803", &TfrmSMS::tabDetail}, {"805", &TfrmSMS::tabDaily}, {"804", &TfrmSMS::tabRefusal}};
    TfrmSMS* first = nullptr;
    for (const auto& [code, page] : pages) {
        SCOPED_TRACE(code);
        main->Proc_Menu_Click(QString::fromLatin1(code));
        ASSERT_TRUE(frmSMS);
        if (!first)
            first = frmSMS.data();
        EXPECT_EQ(frmSMS.data(), first);
        // The pointer to member is applied to the raw pointer, as QPointer offers no ->* operator.
        EXPECT_EQ(frmSMS->cxPageControl1->currentWidget(), frmSMS.data()->*page);
        EXPECT_EQ(activeWindow(), first);
    }
    EXPECT_EQ(children(), 1);
    EXPECT_EQ(first->property("Tag").toInt(), 800);
    boxes.clear(); // the detail page asked the server time, which no server answers here

    // A code of another area must open its own window at its second page, untouched by the
    // composer being open.
    main->Proc_Menu_Click(QStringLiteral("1502"));
    ASSERT_TRUE(frmGDS);
    EXPECT_EQ(frmGDS->cxPageControl1->currentIndex(), 1);
}

TEST_F(SmsMenuTest, CustomerSmsCommandOpensTheSendDialogEmptied) {
    main->Proc_Menu_Click(QStringLiteral("801"));
    ASSERT_TRUE(frm_SMS01);
    frm_SMS01->ed_send->setText(QStringLiteral("0215880000"));
    frm_SMS01->ls_sms->addItem(QStringLiteral("01012345678"));
    frm_SMS01->ed_receiver->setText(QStringLiteral("01012345678"));
    // Hidden and not closed, so the filled fields are still there when the command comes again,
    // and emptying them has to be the work of the command.
    frm_SMS01->hide();
    main->Proc_Menu_Click(QStringLiteral("801"));
    EXPECT_TRUE(frm_SMS01->isVisible());
    EXPECT_EQ(frm_SMS01->ed_send->text(), QString());
    EXPECT_EQ(frm_SMS01->ed_receiver->text(), QString());
    EXPECT_EQ(frm_SMS01->ls_sms->count(), 0);
    EXPECT_EQ(frm_SMS01->mm_message->toPlainText(), QString());
}

} // namespace
