// The caller-ID history window: the call log decoded from the main window's list, the
// unanswered-calls tab's countdown and its one road (a message and a connect attempt), and
// the window and the dialog reached from the main window's menu code and CID연결's drop-down.
#include "devices/tfrm_jon02.h"

#include "app/tfrm_main.h"
#include "core/grid/grid_model.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "demo/cid_server/cid_server.h"
#include "devices/cid_history.h"
#include "devices/cid_link.h"
#include "devices/tfrm_cid01.h"
#include "tests/devices/cid_store_fixture.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_home.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One line of UU encoding written here from the definition: the length character, then four
// characters per three bytes, each 6 bits plus 32 ("`" for 0), "~" filling the last group.
QString uuLine(const QByteArray& bytes) {
    auto sixBits = [](int v) { return v == 0 ? QLatin1Char('`') : QLatin1Char(char(v + 32)); };
    // The length takes one such character too, so a text may have at most 63 bytes. The log lines
    // below have up to 52, written as "T" (52 + 32 = 84).
    QString line(sixBits(int(bytes.size())));
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype have = std::min<qsizetype>(3, bytes.size() - i);
        int group = 0;
        for (qsizetype k = 0; k < 3; ++k)
            group = group << 8 | (k < have ? quint8(bytes[i + k]) : 0);
        // A group of have bytes needs have + 1 characters, hence k <= have. "a" is 0x61, its bits
        // 011000 and 01 followed by zeros, so 24 and 16, written "8" and "0"; with the length "!"
        // and two fillers the line is "!80~~".
        for (qsizetype k = 0; k < 4; ++k)
            line += k <= have ? sixBits(group >> (18 - 6 * k) & 0x3F) : QLatin1Char('~');
    }
    return line;
}

// The window is built in SetUp but not shown, because showing it loads the call log; a test fills
// g_CidCallLogList first and then calls show(). The link is declared above the window that is
// given its address and so outlives it.
class CidHistoryTest : public CidStoreFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(useStoreUser());
        history = std::make_unique<Tfrm_JON02>(nullptr, &link);
    }
    // Reads the rows as they are displayed: recordOfRow turns a row into the index of its record,
    // so the result has the order of the view and not the order in which the records were added.
    QList<QStringList> logRows() const {
        QList<QStringList> rows;
        for (int row = 0; row < history->cidLogModel->rowCount(); ++row)
            rows.append(history->cidLogModel->record(history->cidLogModel->recordOfRow(row)));
        return rows;
    }

    BoxResponder boxes;
    CidLink link;
    std::unique_ptr<Tfrm_JON02> history;
};

TEST_F(CidHistoryTest, TheCallLogDecodesIntoRowsLatestFirst) {
    EXPECT_EQ(CID_Decode(uuLine("0215550001/01012345678/2026-12-15 09:10:11/counsel10")),
              QStringLiteral("0215550001/01012345678/2026-12-15 09:10:11/counsel10"));
    // Lengths 1 to 4 cover the ways a line can end: two fillers, one filler, a full group, and a
    // full group followed by one with two fillers.
    for (const QByteArray& text : {QByteArray("a"), QByteArray("ab"), QByteArray("abc"), QByteArray("abcd")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(CID_Decode(uuLine(text)), QString::fromLatin1(text)) << "filled with ~";
    }
    // The entries stand out of time order, and two cannot become rows: one is no UU line, and one
    // decodes to three fields where a row needs four. The second good entry has its time written
    // as "20261215 1130 05", which must come out as 2026-12-15 11:30:05 and sort above 09:10:11.
    g_CidCallLogList = {uuLine("0215550001/01012345678/2026-12-15 09:10:11/counsel10"),
                        QStringLiteral("not uuencoded {|}"),
                        uuLine("0215550002/0101112222/20261215 1130 05/store20"),
                        uuLine("only/three/fields"),
                        uuLine("0215550003/01099998888/2026-12-14 23:59:59/counsel11")};
    history->show();   // FormShow loads the call log
    EXPECT_EQ(history->cxPageControl1->currentIndex(), 0);
    const QList<QStringList> expected = {
        {QStringLiteral("02-1555-0002"), QStringLiteral("010-111-2222"), QStringLiteral("2026-12-15 11:30:05"),
         QStringLiteral("store20")},
        {QStringLiteral("02-1555-0001"), QStringLiteral("010-1234-5678"), QStringLiteral("2026-12-15 09:10:11"),
         QStringLiteral("counsel10")},
        {QStringLiteral("02-1555-0003"), QStringLiteral("010-9999-8888"), QStringLiteral("2026-12-14 23:59:59"),
         QStringLiteral("counsel11")}};
    EXPECT_EQ(logRows(), expected);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(CidHistoryTest, TheUnansweredTabCountsDownAndAsksForTheConnection) {
    cidserver::CidServer server;
    ASSERT_TRUE(server.listen(0));
    qputenv("VELMOR_CID_SERVER", "127.0.0.1:" + QByteArray::number(server.port()));
    g_CidExtension = QStringLiteral("7000");
    g_StartupSettings.cidIp = QStringLiteral("127.0.0.1");
    link.proc_CidConfigLoad();
    history->show();

    history->cxPageControl1->setCurrentIndex(1);
    EXPECT_EQ(history->lblCount->text(), QStringLiteral("10"));
    EXPECT_TRUE(history->Timer1->isActive());
    EXPECT_TRUE(history->cxCheckBox1->isChecked());
    EXPECT_TRUE(history->cxCheckBox1->isVisible());
    // The slot is called directly instead of waiting for real seconds. The loop runs from 1 to 9,
    // so the count falls from 10 to 1 and nothing is asked for yet; the tenth call below ends the
    // countdown.
    for (int tick = 1; tick < Tfrm_JON02::kCountdown; ++tick)
        history->Timer1Timer();
    EXPECT_EQ(history->lblCount->text(), QStringLiteral("1"));
    EXPECT_TRUE(boxes.shown().isEmpty());

    QSignalSpy done(&link, &CidLink::registrationDone);
    history->Timer1Timer();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("CID 연결을 먼저 하셔야 합니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    ASSERT_TRUE(done.wait(5000)) << "one connect attempt";
    EXPECT_EQ(server.registered(), QStringList{QStringLiteral("7000")});
    EXPECT_EQ(history->lblCount->text(), QStringLiteral("10"));
    EXPECT_TRUE(history->Timer1->isActive()) << "자동조회 still ticked";

    QTest::mouseClick(history->cxCheckBox1, Qt::LeftButton);
    EXPECT_FALSE(history->cxCheckBox1->isChecked());
    EXPECT_FALSE(history->Timer1->isActive());
    // The timer's tag carries the count, and ticking the box again leaves it at the full
    // countdown.
    QTest::mouseClick(history->cxCheckBox1, Qt::LeftButton);
    EXPECT_TRUE(history->Timer1->isActive());
    EXPECT_EQ(tagOf(history->Timer1), Tfrm_JON02::kCountdown);

    // Leaving the tab stops the timer and clears the box as well, so no countdown can run out
    // while the call log is shown.
    history->cxPageControl1->setCurrentIndex(0);
    EXPECT_FALSE(history->Timer1->isActive());
    EXPECT_FALSE(history->cxCheckBox1->isChecked());
    EXPECT_FALSE(history->cxCheckBox1->isVisible());
    EXPECT_FALSE(history->lblCount->isVisible());
    qunsetenv("VELMOR_CID_SERVER");
}

TEST_F(CidHistoryTest, ADoubleClickRemovesAnUnansweredRow) {
    history->show();
    history->cxPageControl1->setCurrentIndex(1);
    history->missingModel->appendRecord(
        {QStringLiteral("1"), QStringLiteral("010-1234-5678"), QStringLiteral("10:00:00"), QStringLiteral("00:05:00"), QStringLiteral("500")});
    history->missingModel->appendRecord(
        {QStringLiteral("2"), QStringLiteral("010-9999-8888"), QStringLiteral("10:01:00"), QStringLiteral("00:04:00"), QStringLiteral("400")});
    QTableView* grid = history->cxGridMissing;
    EXPECT_TRUE(grid->isColumnHidden(4)) << "초";
    // visualRect answers in viewport coordinates, so the clicks below go to grid->viewport() and
    // not to the grid itself.
    const QRect cell = grid->visualRect(history->missingModel->index(0, 1));
    // A double click is its first click, then the double click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(history->missingModel->recordCount(), 1);
    // The second record has moved up to index 0, which shows that the row under the mouse was
    // removed and not the last one.
    EXPECT_EQ(history->missingModel->record(0).at(1), QStringLiteral("010-9999-8888"));
}

// The main window's menu code 402 and the drop-down of CID연결, whose own click still connects.
class CidMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        g_FirstInstance = 1;
        actAs(UserKind::Store, {.cidHost = "10.0.0.5", .cidPort = "20010"});
        g_CidDeviceType = QStringLiteral("2");
        // A path inside the test's own folder where no device exists, so opening the port fails
        // without depending on the machine's real ports.
        g_CidComPort = home.filePath(QStringLiteral("no-such-tty"));
        dialog = std::make_unique<TfrmCID01>(nullptr, &link);
        main = new Tfrm_Main();
        main->StartedOnce = true;
        main->show();
    }
    // The main window goes here, while the link, its registration and the dialog still exist.
    // GoogleTest calls TearDown even after a fatal failure in SetUp; main may then still be null,
    // and deleting null does nothing.
    void TearDown() override { delete main; }
    // Returns null if the button has no menu or no item has exactly this caption, so callers
    // assert the result before they trigger it.
    QAction* dropDownItem(const QString& caption) const {
        QMenu* menu = main->btnMainCidConn->menu();
        if (!menu)
            return nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }

    ProgramHome home;
    BoxResponder boxes;
    CidLink link;
    HostRegistration<CallerIdHost> callerId{&link};
    std::unique_ptr<TfrmCID01> dialog;
    Tfrm_Main* main = nullptr;
};

TEST_F(CidMenuTest, TheCodeAndTheDropDownShowTheHistory) {
    ASSERT_TRUE(frm_JON02) << "made with the main window";
    EXPECT_FALSE(frm_JON02->isVisible());
    main->Proc_Menu_Click(QStringLiteral("402"));
    EXPECT_TRUE(frm_JON02->isVisible());
    // Hidden again so that the drop-down's item has to show it anew.
    frm_JON02->hide();

    EXPECT_EQ(main->btnMainCidConn->popupMode(), QToolButton::MenuButtonPopup);
    QAction* history = dropDownItem(QStringLiteral("CID 내역"));
    ASSERT_TRUE(history);
    history->trigger();
    EXPECT_TRUE(frm_JON02->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(CidMenuTest, TheDropDownShowsTheFilledDialogAndTheButtonConnects) {
    QAction* connectItem = dropDownItem(QStringLiteral("CID 연결"));
    ASSERT_TRUE(connectItem);
    connectItem->trigger();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->ed_CID_Ip->text(), QStringLiteral("10.0.0.5"));
    // For this store user the number field holds the port given to actAs in SetUp and not an
    // extension.
    EXPECT_EQ(dialog->ed_Number->text(), QStringLiteral("20010"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << "shown, not connected";

    // The button itself presses 서버연결 for the store user's serial box, whose port is missing.
    main->btnMainCidConn->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("CID 서버에 연결할 수 없습니다."));
    EXPECT_FALSE(dialog->devices.ComPortStCID.isOpen());
}

} // namespace
