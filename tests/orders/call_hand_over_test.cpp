// A ringing call handed to the real board: the tab it opens, what the order window is preset
// with, the board's search, the rider card instead of a tab, the log line, and the road from
// the caller-ID stand-in through the link.
#include "orders/board/call_hand_over.h"

#include "app/tfrm_main.h"
#include "core/grid/grid_model.h"
#include "core/settings/ini_file.h"

#include "core/master/master_data.h"
#include "core/link/request_sender.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/paths.h"
#include "core/files/log.h"
#include "core/text/codepage.h"
#include "core/settings/startup_settings.h"
#include "core/session/object_tag.h"
#include "demo/cid_server/cid_server.h"
#include "core/session/session.h"
#include "demo/cid_box/cid_box_simulator.h"
#include "devices/cid_link.h"
#include "devices/tfrm_cid01.h"
#include "platform/cid_control.h"
#include "orders/board/order_slots.h"
#include "orders/board/rider_board.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/order_board.h"
#include "tests/support/program_home.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/reply_page_text.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// lookedUp searches for this name as a plain substring, so the tests need only the procedure and
// the telephone in one request, not its whole layout.
const QString kLookupProc = QStringLiteral("SP_CSC_0602_V_20140205");

// Every request noted whole and answered with an empty page.
class NotingSender : public RequestSender {
public:
    // The error code is 0 and the result is true, so whoever asks takes the success path and finds
    // no rows; no test here depends on returned data.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        requests.append(request);
        errorCode = 0;
        pages = {replyPageText(QStringLiteral("1"), {})};
        return true;
    }
    // Both strings must stand in the same request. A telephone that appears in some other request
    // does not count, and clearing requests starts a new period to look at.
    bool lookedUp(const QString& telephone) const {
        for (const QString& r : requests)
            if (r.contains(kLookupProc) && r.contains(telephone))
                return true;
        return false;
    }
    QStringList requests;
};

// Builds a counsellor's session with one branch, one store, the reception window and an open
// board, then lets each test ring through the host interface or a link. The tables, the log path
// and the request sender are process-wide, so SetUp sets them before any window exists and
// TearDown undoes the sender and the tables.
class CallHandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT leaves only SetUp; GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(home.isValid());
        g_CidMonthLogPath = home.filePath(QStringLiteral("CIDLOG_Store202612.log"));
        useCounsellor();
        fillTables();
        // Set before the windows are made, so that a request sent while they are being built is
        // noted as well.
        setRequestSender(&sender);
        jon30 = std::make_unique<Tfrm_JON30>();
        board = openOrderBoard();
        handOver = host<CallerIdBoardHost>();
        ASSERT_NE(handOver, nullptr);
    }
    void TearDown() override {
        // The sender is a member of the fixture and dies with it, so the global pointer has to be
        // dropped here, before the members are destroyed.
        setRequestSender(nullptr);
        ClearBranchTable();
        ClearBranchTelTable();
        ClearStoreTables();
        ClearStoreTelTables();
    }
    // Clears first, so rows left by an earlier test cannot match. The number dialled then picks
    // the case: 0215550001 belongs to branch 20001 with kind 01, 025001111 to store S01 with kind
    // 02, and 05051112222 stands only in the store's own row.
    static void fillTables() {
        ClearBranchTable();
        ClearBranchTelTable();
        ClearStoreTables();
        ClearStoreTelTables();
        ASSERT_TRUE(AddBranchRow(fake_rows::branch(QStringLiteral("20001"), QStringLiteral("강남지사"), "01")));
        ASSERT_TRUE(AddBranchTelRow({QStringLiteral("20001"), QStringLiteral("0215550001"), QStringLiteral("01")}));
        AddStoreRow(fake_rows::store(QStringLiteral("S01"), QStringLiteral("행복치킨"), true, true, QString(),
                                     QStringLiteral("05051112222")),
                    false);
        ASSERT_TRUE(AddStoreTelRow({QStringLiteral("20001"), QStringLiteral("S01"), QStringLiteral("025001111"),
                                    QStringLiteral("02")}));
    }
    // Captions in tab order, so that one comparison checks the number of tabs, their order and
    // their text.
    QStringList tabs() const {
        QStringList texts;
        for (int i = 0; i < board->cxTabControl1->count(); ++i)
            texts.append(board->cxTabControl1->tabText(i));
        return texts;
    }
    // Call it only when a tab is open: the current index goes into OrderWin without a range check.
    // The window stays owned by the board.
    TfrmJON01* current() const { return board->orderTabs().OrderWin[size_t(board->orderTabs().g_CurOrderWin)]; }
    // A log file that cannot be opened gives an empty list, which a test sees as no call logged.
    QStringList logLines() const {
        QFile file(g_CidMonthLogPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        // Splitting the raw bytes before decoding is sound, because a CP949 double-byte character
        // never contains a line-feed byte. Trimming also drops a carriage return, and the cut at
        // 20 is counted in decoded characters, not bytes.
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                lines.append(cp949::decode(line.trimmed()).mid(20));   // after the time stamp
        return lines;
    }
    // Returns the whole list rather than the selected entry, so a comparison also fails when the
    // preset leaves extra entries behind.
    static QStringList items(const QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

    // Members are destroyed from the last to the first: the board and the reception window go
    // before the sender, the recording hosts and this folder, which they may still use.
    ProgramHome home;   // the caller-ID control's socket is named for the program folder
    BoxResponder boxes;
    RecordingMainWindow main;
    NotingSender sender;
    std::unique_ptr<Tfrm_JON30> jon30;
    std::unique_ptr<Tfrm_JON03> board;
    // Borrowed, not owned; SetUp asks for it after the board is open.
    CallerIdBoardHost* handOver = nullptr;
};

TEST_F(CallHandOverTest, ABranchNumberOfOrderAgencyPresetsTheBranchAndSearchesTheCaller) {
    // Filled beforehand so that the empty field checked below proves the ring cleared it.
    jon30->AdvEdit1->setText(QStringLiteral("12"));
    // The number dialled comes first, the caller second. The result tells whether a tab took the
    // call: true here, false for a rider, a full board or a missing right.
    EXPECT_TRUE(handOver->ringFromServer(QStringLiteral("0215550001"), QStringLiteral("01012345678")));
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("C0-01012345678")});
    TfrmJON01* window = current();
    EXPECT_TRUE(window->pnlServiceKind->cxRadioButton1->isChecked()) << "order agency";
    EXPECT_EQ(items(window->Panel1->cboBranch), QStringList{QStringLiteral("강남지사")});
    EXPECT_EQ(window->record.BranchCodes, QStringList{QStringLiteral("20001")});
    // The caller lands in the call number field, in a customer lookup and in the board's filter;
    // the dialled number only selects the branch and goes into the log.
    EXPECT_EQ(window->pnlCustomer->cxtCallTelNum->text(), QStringLiteral("01012345678"));
    EXPECT_TRUE(sender.lookedUp(QStringLiteral("01012345678")));
    EXPECT_EQ(board->filterBar->advEdtPart06->text(), QStringLiteral("01012345678"));
    EXPECT_TRUE(jon30->AdvEdit1->text().isEmpty());
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("0215550001 01012345678 주문")});
}

TEST_F(CallHandOverTest, ARidersCallSearchesTheBoardAndOpensNoTab) {
    // A blank row of full width, with only the two columns this test needs filled in.
    QStringList row(RiderCache::kLists);
    row[4] = QStringLiteral("W0001");
    // Stored with dashes while the call arrives as bare digits, so the rider is found only if the
    // comparison ignores the dashes.
    row[6] = QStringLiteral("010-5555-6666");
    g_RiderCache.clear();
    g_RiderCache.append(WireRow(riderBoardSchema(), row));
    // The number dialled is the same branch number that opens a tab in the test above. Only the
    // caller differs, which shows that a rider is recognised ahead of the branch preset.
    EXPECT_FALSE(handOver->ringFromServer(QStringLiteral("0215550001"), QStringLiteral("01055556666")));
    EXPECT_TRUE(tabs().isEmpty());
    EXPECT_EQ(board->filterBar->cb_Search->currentIndex(), 2);
    EXPECT_EQ(board->filterBar->ed_Condition->text(), QStringLiteral("01055556666"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("0215550001 01055556666 기사")});
}

TEST_F(CallHandOverTest, AStoresNumberPresetsTheStoreWithBothNumbers) {
    EXPECT_TRUE(handOver->ringFromServer(QStringLiteral("025001111"), QStringLiteral("01012345678")));
    TfrmJON01* window = current();
    EXPECT_TRUE(window->pnlServiceKind->cxRadioButton2->isChecked()) << "delivery agency";
    EXPECT_EQ(items(window->Panel1->cboBranch), QStringList{QStringLiteral("강남지사")});
    EXPECT_EQ(items(window->Panel1->cboStoreCode), QStringList{QStringLiteral("S01")});
    EXPECT_EQ(items(window->Panel1->cboStore), QStringList{QStringLiteral("행복치킨")});
    // Unlike a call to a branch, the dialled store number goes into the first customer telephone
    // and the caller into the second.
    EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(), QStringLiteral("025001111"));
    EXPECT_EQ(window->pnlCustomer->cxtCuTel2->text(), QStringLiteral("01012345678"));
    EXPECT_EQ(jon30->Edit5->text(), QStringLiteral("S01"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("025001111 01012345678 배달가맹점고객")});
}

TEST_F(CallHandOverTest, AStoreUsersCallOnA050NumberPresetsItsDeliveryAgencyStore) {
    // SetUp opened the board as a counsellor; the switch comes afterwards and still has to decide
    // how the next ring is handled.
    changeUser(UserKind::Store);
    // This number is not in the store telephone table, so S01 can be found only through the 050
    // number in its own row. The log word differs from that of the 025001111 call accordingly.
    EXPECT_TRUE(handOver->ringFromServer(QStringLiteral("05051112222"), QStringLiteral("01012345678")));
    TfrmJON01* window = current();
    EXPECT_EQ(items(window->Panel1->cboStoreCode), QStringList{QStringLiteral("S01")});
    EXPECT_EQ(items(window->Panel1->cboBranch), QStringList{QStringLiteral("강남지사")});
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("05051112222 01012345678 배달고객")});
}

TEST_F(CallHandOverTest, WithEveryWindowBusyTheCallIsOnlyLogged) {
    // Occupies each slot with an order opened by hand; the check for -1 below confirms that the
    // board is really full before the ring.
    for (int slot = 0; slot < kOrderSlotCount; ++slot)
        board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    ASSERT_EQ(board->orderTabs().freeSlot(), -1);
    TfrmJON01* active = current();
    // A marker in the active window: if the ring wrote its preset to the current window without
    // getting a new one, this number would be overwritten.
    active->pnlCustomer->cxtCuTel->setText(QStringLiteral("0299998888"));
    // Forgets boxes shown while the slots were filled, so the message found below belongs to the
    // ring.
    boxes.clear();
    EXPECT_FALSE(handOver->ringFromServer(QStringLiteral("025001111"), QStringLiteral("01012345678")));
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("접수창 최대 생성수를 초과하였습니다. 접수창을 닫고 사용하세요~ @_@")));
    EXPECT_EQ(tabs().size(), kOrderSlotCount);
    EXPECT_EQ(active->pnlCustomer->cxtCuTel->text(), QStringLiteral("0299998888"));
    EXPECT_TRUE(active->pnlCustomer->cxtCuTel2->text().isEmpty());
    // The line carries the same kind word as a store call that got its tab, so the missing tab
    // does not change how the call is classified.
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("025001111 01012345678 배달가맹점고객")});
}

// A user whose right to open order windows was taken away: the board opens no tab and says
// nothing, and the window of the active tab keeps what it holds.
TEST_F(CallHandOverTest, WithoutTheRightToOpenATabNoWindowTakesTheCall) {
    // Opened while the right is still there; once it is gone no tab could be made, and there would
    // be no active window to protect.
    board->orderTabs().Proc_JoinFromView(1, QString(), QString());
    TfrmJON01* active = current();
    active->pnlCustomer->cxtCuTel->setText(QStringLiteral("0299998888"));
    g_MenuRights[7] = QLatin1Char('0');
    // Opening the first tab may have sent requests of its own; from here on only the two calls
    // count.
    sender.requests.clear();
    boxes.clear();
    EXPECT_FALSE(handOver->ringFromServer(QStringLiteral("025001111"), QStringLiteral("01012345678")));
    // The second road to the board, the serial link, must respect the same right as the server
    // ring.
    CidLink link;
    link.CidNumberBuffer = QStringLiteral("01087654321");
    link.proc_CidIncomingCall();
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("신규-0")});
    // Neither call may move the current index, or later input would go to another window.
    EXPECT_EQ(current(), active);
    EXPECT_EQ(active->pnlCustomer->cxtCuTel->text(), QStringLiteral("0299998888"));
    EXPECT_TRUE(active->pnlCustomer->cxtCuTel2->text().isEmpty());
    EXPECT_TRUE(active->pnlCustomer->cxtCallTelNum->text().isEmpty());
    EXPECT_TRUE(active->Panel1->cboStoreCode->findText(QStringLiteral("S01")) < 0) << "the store preset went nowhere";
    EXPECT_FALSE(sender.lookedUp(QStringLiteral("01012345678")));
    EXPECT_FALSE(sender.lookedUp(QStringLiteral("01087654321")));
    EXPECT_TRUE(boxes.shownText().isEmpty()) << boxes.shownText().toStdString();
    // Both calls are logged although neither opened a tab. The serial one has no dialled number,
    // so twelve zeros stand in its place.
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("025001111 01012345678 배달가맹점고객"),
                                       QStringLiteral("000000000000 01087654321 가맹점고객")}));
}

TEST_F(CallHandOverTest, ASerialCallOpensADeliveryAgencyTab) {
    CidLink link;
    // The number is put straight into the buffer, so no port is needed. Its trailing blank must be
    // gone from the caption, the call field and the log.
    link.CidNumberBuffer = QStringLiteral("01012345678 ");
    EXPECT_EQ(link.proc_CidIncomingCall(), 1);
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("C0-01012345678")});
    EXPECT_TRUE(current()->pnlServiceKind->cxRadioButton2->isChecked()) << "delivery agency";
    EXPECT_EQ(current()->pnlCustomer->cxtCallTelNum->text(), QStringLiteral("01012345678"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("000000000000 01012345678 가맹점고객")});
}

TEST_F(CallHandOverTest, ARingFromTheStandInOpensTheCallersTab) {
    cidserver::CidServer server;
    // Port 0 lets the system choose a free one; the real number is read back with port() for the
    // address below.
    ASSERT_TRUE(server.listen(0));
    // Must be set before the link connects, as it points the link to the local server; it is
    // removed again once registration is done.
    qputenv("VELMOR_CID_SERVER", "127.0.0.1:" + QByteArray::number(server.port()));
    g_FirstInstance = 1;
    g_CidExtension = QStringLiteral("7000");
    g_StartupSettings.cidIp = QStringLiteral("127.0.0.1");
    CidLink link;
    // The spy is in place before connecting, so a quick registration cannot slip past the wait.
    QSignalSpy done(&link, &CidLink::registrationDone);
    link.proc_CidConfigLoad();
    ASSERT_TRUE(link.proc_CidConnect());
    ASSERT_TRUE(done.wait(5000));
    qunsetenv("VELMOR_CID_SERVER");
    EXPECT_EQ(CidIcon(tagOf(board->imgCID)), CidLink::kIconRegistered);
    EXPECT_TRUE(board->imgCID->isVisibleTo(board.get()));

    QSignalSpy handled(&link, &CidLink::packetHandled);
    // Here the extension comes first, then the caller, then the number dialled, the reverse of the
    // order ringFromServer takes. The extension has to equal g_CidExtension set above.
    ASSERT_TRUE(server.ring(QStringLiteral("7000"), QStringLiteral("01012345678"), QStringLiteral("0215550001")));
    ASSERT_TRUE(handled.wait(3000));
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("C0-01012345678")});
    // The caption shows only the caller, so the number dialled is checked in the packet fields.
    EXPECT_EQ(g_CidPacketFields.dialled, QStringLiteral("0215550001"));
}

// The received-calls panel's double click opens a new order for the call's number by its kind.
TEST_F(CallHandOverTest, ADoubleClickOnAReceivedCallOpensItAgain) {
    // The list of recent calls outlives a single test; without this the count of two rows below
    // could include older calls.
    ClearRecentLog();
    writeCallLog(QStringLiteral("0215550001 01012345678 주문"));
    writeCallLog(QStringLiteral("025001111 01087654321 배달가맹점고객"));
    // This local hides the fixture's recording main window of the same name: the received-calls
    // panel needs the real form.
    auto main = std::make_unique<Tfrm_Main>();
    main->AdvTPTabTabLeftClick(Tfrm_Main::kPanelReceivedCalls);
    GridModel* calls = main->cidUseModel;
    ASSERT_EQ(calls->rowCount(), 2);
    // Finds a row by the kind word in column 3, so the test does not depend on how the panel sorts
    // its calls. Returns -1 when the word is absent.
    auto rowOf = [&](const QString& word) {
        for (int row = 0; row < calls->rowCount(); ++row)
            if (calls->data(calls->index(row, 3)).toString() == word)
                return row;
        return -1;
    };

    main->cxGridCidUseListCellDblClick(rowOf(QStringLiteral("주문")));
    ASSERT_EQ(tabs().size(), 1);
    TfrmJON01* order = current();
    EXPECT_TRUE(order->pnlServiceKind->cxRadioButton1->isChecked());
    // When reopened from the list, the caller of an order-agency call goes into the customer
    // telephone; a live ring puts it into the call number field.
    EXPECT_EQ(order->pnlCustomer->cxtCuTel->text(), QStringLiteral("01012345678"));

    main->cxGridCidUseListCellDblClick(rowOf(QStringLiteral("배달가맹점고객")));
    ASSERT_EQ(tabs().size(), 2);
    TfrmJON01* store = current();
    // The second double click has to take a new slot and leave the first order alone.
    EXPECT_NE(store, order);
    EXPECT_TRUE(store->pnlServiceKind->cxRadioButton2->isChecked());
    EXPECT_EQ(store->pnlCustomer->cxtCuTel2->text(), QStringLiteral("01087654321"));
    // The main window took the board into its frame; the fixture frees it.
    board->setParent(nullptr);
    // Qt deletes children together with their parent, so destroying the form before the board is
    // detached would free the board here and again in the fixture.
    main.reset();
}

// A store user's serial caller-ID box on a pseudo-terminal and the caller-ID control, connected
// by the toolbar's CID연결 through the dialog.
class CidDeviceCallTest : public CallHandOverTest {
protected:
    // The base SetUp comes first because it makes the user a counsellor; the change to a store
    // user has to follow it.
    void SetUp() override {
        CallHandOverTest::SetUp();
        changeUser(UserKind::Store);
        // Only the first instance opens the device; with 0 the connect button does nothing, as a
        // later test shows.
        g_FirstInstance = 1;
        g_CidDayLogPath = home.filePath(QStringLiteral("CID_20261215.log"));
        g_CidComPort = box.devicePath();
        dialog = std::make_unique<TfrmCID01>(nullptr, &link);
    }
    // Left undecoded, because the test looks for the exact bytes of a frame. A missing file gives
    // an empty array.
    QByteArray dayLog() const {
        QFile file(g_CidDayLogPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    cidbox::CidBoxSimulator box{2};
    // Declared before the dialog, which holds a pointer to it, so the dialog is destroyed first.
    CidLink link;
    std::unique_ptr<TfrmCID01> dialog;
};

TEST_F(CidDeviceCallTest, ASerialBoxRingOpensTheCallersTab) {
    ASSERT_TRUE(box.isReady());
    // Matches the type 2 the simulated box is built with and the frame format looked for in the
    // day log.
    g_CidDeviceType = QStringLiteral("2");
    dialog->show();
    dialog->btnMainCidConnClick();
    ASSERT_TRUE(dialog->devices.ComPortStCID.isOpen()) << boxes.shownText().toStdString();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(CidIcon(tagOf(board->imgCID)), CidLink::kIconRegistered);

    box.ring("01012345678");
    // Runs the event loop until the bytes have come through the port and opened a tab, for three
    // seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tabs().isEmpty(); }, 3000));
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("C0-01012345678")});
    EXPECT_EQ(current()->pnlCustomer->cxtCallTelNum->text(), QStringLiteral("01012345678"));
    EXPECT_TRUE(dayLog().contains(cidbox::frameOf(2, "01012345678"))) << "the raw block, byte for byte";
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("000000000000 01012345678 가맹점고객")});

    // A frame in several writes, and one past the buffer, which is dropped.
    box.ringOverLong();
    // Sent right after the over-long frame, so it also shows that dropping that one leaves the
    // reader able to assemble the next frame from pieces.
    box.ringSplit("01099998888");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tabs().size() == 2; }, 3000));
    // The prefix counts on from C0 to C1 because the first caller's tab is still open.
    EXPECT_EQ(tabs().last(), QStringLiteral("C1-01099998888"));
    // The over-long frame came down the line before the split one: a tab of its own would be
    // there already.
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs().size(), 2);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    // Closing the program must release the port even though the dialog object still exists.
    emit session().programClosing();
    EXPECT_FALSE(dialog->devices.ComPortStCID.isOpen());
}

TEST_F(CidDeviceCallTest, APortThatDoesNotOpenKeepsTheDialogAndASecondInstanceOpensNothing) {
    g_CidDeviceType = QStringLiteral("3");
    // A path inside the temporary folder that nobody created, so opening it is bound to fail.
    g_CidComPort = home.filePath(QStringLiteral("no-such-tty"));
    dialog->show();
    dialog->btnSvrConn->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("CID 서버에 연결할 수 없습니다."));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->devices.ComPortStCID.isOpen());

    boxes.clear();
    g_FirstInstance = 0;
    // The port is a working one now, so the instance flag alone explains why it stays closed. No
    // box may appear, unlike after a failed open.
    g_CidComPort = box.devicePath();
    dialog->btnSvrConn->click();
    EXPECT_FALSE(dialog->devices.ComPortStCID.isOpen());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(CidDeviceCallTest, TheControlsMessageOpensTheCallersTab) {
    // With this type the call comes through a control placed on the board instead of the serial
    // port.
    g_CidDeviceType = QStringLiteral("5");
    dialog->btnMainCidConnClick();
    TMulticid* control = dialog->devices.Multicid1;
    ASSERT_TRUE(control);
    EXPECT_EQ(control->parentWidget(), board.get());
    EXPECT_TRUE(control->isVisibleTo(board.get()));
    EXPECT_EQ(control->y(), 200);

    // A message whose first character is not "0" is ignored.
    ASSERT_EQ(sendCidControlMessage(g_ProgramPath, QByteArray("10\x02\x0a" "0101234567", 14), 1), LocalSendResult::Sent);
    // The literal is split after \x0a because a hex escape would swallow the digits that follow.
    // The length is given explicitly: two digits, two control bytes and ten digits of the number
    // make 14.
    ASSERT_EQ(sendCidControlMessage(g_ProgramPath, QByteArray("00\x02\x0a" "0101234567", 14), 2), LocalSendResult::Sent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tabs().isEmpty(); }, 3000));
    QCoreApplication::processEvents(); // the ignored message was sent first
    // Both messages carry the same number, so it is the single tab that proves the first one was
    // ignored; otherwise a second caption would follow C0.
    EXPECT_EQ(tabs(), QStringList{QStringLiteral("C0-0101234567")});
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("000000000000 0101234567 가맹점고객")});
}

} // namespace
