// The status change, the click dispatch between the board and the rider board, and the rider
// pick dialog, against a stand-in link that answers by procedure and records what went out.
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/ui/list_grid.h"
#include "core/ui/rider_panel_host.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_model.h"
#include "orders/board/order_info.h"
#include "orders/board/order_slots.h"
#include "orders/board/rider_status_panel.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "core/ui/order_board_host.h"
#include "orders/reception/tfrm_jon01.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/program_home.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/reply_page_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

const QString kBoardProc = QStringLiteral("SP_CSC_0106_V_20131205");
const QString kDispatchProc = QStringLiteral("SP_CSC_0213_V_20130927");
const QString kStatusProc = QStringLiteral("SP_CSC_0209_V_20130927");
const QString kTargetProc = QStringLiteral("SP_CSC_0224_GET_TARGET_LIST");
const QString kCatchProc = QStringLiteral("SP_CSC_0214_GET_CATCH_LIST");

// Answers by procedure: rows, a refusal, no page at all, or a throw; records every request.
class Sender : public RequestSender {
public:
    // Link-level success is reported in all cases but a throw; a refusal by the server is
    // expressed through the code inside the reply page instead.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        // Recorded before the throw below, so a request that fails still counts. Tests rely on
        // this when they expect exactly one request after a failure.
        requests.append(request);
        for (const QString& proc : throwing)
            if (request.contains(proc))
                throw std::runtime_error("link broke");
        // The default is a success page without rows. A procedure with no prepared answer
        // therefore succeeds, and a board refresh comes back empty.
        pages = {replyPageText(QStringLiteral("1"), {})};
        // A prepared answer replaces the default. An empty list is a valid answer too and stands
        // for a reply without any page.
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            if (request.contains(it.key()))
                pages = it.value();
        return true;
    }
    // Prepares a success page with these rows and replaces an earlier answer for the same
    // procedure. Refusals and pageless replies are written into answers directly.
    void rows(const QString& proc, const QStringList& rows) { answers[proc] = {replyPageText(QStringLiteral("1"), rows)}; }
    // The values of every request of a procedure, as sent.
    QStringList sent(const QString& proc) const {
        QStringList values;
        for (const QString& r : requests)
            if (r.contains(proc))
                values.append(r);
        return values;
    }
    // Compares by substring, so the expected text may be just the leading values. Ending it with
    // the separator keeps a value such as 1 from matching 17.
    bool sentWith(const QString& proc, const QString& valueText) const {
        for (const QString& r : sent(proc))
            if (r.contains(valueText))
                return true;
        return false;
    }

    QMap<QString, QStringList> answers;
    QStringList throwing;
    QStringList requests;
};

// A rider board reply row: branch, code, state.
QString riderRow(const QString& branch, const QString& code, const QString& state) {
    // Fields not set below stay empty. For W0101 the number is 101, the handset 01012340101 and
    // the telephone 0212340101.
    QStringList r(19);
    r[0] = QStringLiteral("00");
    r[1] = branch;
    r[2] = branch == QLatin1String("20001") ? QStringLiteral("강남지사") : QStringLiteral("서초지사");
    r[3] = code.right(3);
    r[4] = code;
    r[5] = QStringLiteral("기사") + code;
    r[6] = QStringLiteral("0101234") + code.right(4);
    r[7] = QStringLiteral("021234") + code.right(4);
    r[8] = state;
    r[10] = QStringLiteral("역삼동");
    // All riders stand at the same point, so the distance to an order depends only on the order's
    // destination.
    r[16] = QStringLiteral("127.03");
    r[17] = QStringLiteral("37.50");
    return r.join(S) + S;
}

// Fills the record by field name, not by position, so a change in the board's field order does not
// break it. The remaining fields stay empty.
QStringList boardRecord(const QString& orderNo, const QString& status, const QString& kind, const QString& card) {
    QStringList r(BoardModel::fieldNames().size());
    const std::pair<const char*, QString> fields[] = {
        {"접수번호", orderNo}, {"상태코드", status}, {"접수구분코드", kind}, {"카드승인번호", card},
        {"공유콜", QStringLiteral("N")}, {"도착지X", QStringLiteral("127.04")}, {"도착지Y", QStringLiteral("37.49")}};
    for (const auto& [name, value] : fields)
        r[BoardModel::field(QString::fromUtf8(name))] = value;
    return r;
}

// Sets up a distributor's board and rider panel over the recording link: six orders, and five
// riders in two branches. Helpers act as the user does, by selecting an order, clicking a rider or
// changing a status, and the tests then look at the requests sent, the boxes shown and the state
// of both boards. An order click and a rider click can come in either order, so the board's
// actions keep a pending half of each, which lasts from one step to the next.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Must come before the panel loads, because loading already sends a request.
        setRequestSender(&sender);
        actAs(UserKind::Distributor, {.id = "desk1"});
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        g_OrderInfo = TORDERINFO{};
        g_SelBrNo = TSEL_BRNO{};
        board = std::make_unique<Tfrm_JON03>();
        panel = std::make_unique<RiderStatusPanel>();
        // The states cover the rules of the click dispatch: 1, 4 and 2 can be dispatched to, 0 is
        // off duty, and 7 is a state the panel does not know.
        sender.rows(kBoardProc, {riderRow("20001", "W0101", "1"), riderRow("20001", "W0102", "4"),
                                 riderRow("20001", "W0103", "0"), riderRow("20002", "W0201", "2"),
                                 riderRow("20002", "W0202", "7")});
        panel->proc_RiderBoardLoad();
        fillBoard();
        // Drops the requests of the setup, so each test counts only its own.
        sender.requests.clear();
    }
    // The board's orders, again after a refresh that the stand-in answered with none.
    void fillBoard() {
        // Order 9001 stands for the whole set: while it is there nothing is added, which keeps the
        // six orders from appearing twice.
        if (board->boardModel->visibleIndexOf(QStringLiteral("9001")) >= 0)
            return;
        // The arguments are order number, status, kind and card approval. 9004 and 9005 differ
        // only in the approval, 777 against 0.
        board->boardModel->appendVisible({boardRecord("9001", "1", "2", ""), boardRecord("9002", "6", "3", ""),
                                          boardRecord("9003", "1", "1", ""), boardRecord("9004", "2", "2", "777"),
                                          boardRecord("9005", "2", "2", "0"), boardRecord("9006", "3", "2", "")});
    }
    void TearDown() override {
        // Both windows go while the link is still in place. The global pointer is then cleared,
        // because the sender is a member of this fixture and dies with it.
        board.reset();
        panel.reset();
        setRequestSender(nullptr);
    }
    int rowOfOrder(const QString& orderNo) const {
        const int record = board->boardModel->visibleIndexOf(orderNo);
        return board->boardModel->rowOfRecord(record);
    }
    // Returns -1 for a rider the grid does not show, for instance one removed by a filter.
    int rowOfRider(const QString& code) const {
        for (int row = 0; row < panel->riderModel->rowCount(); ++row)
            if (panel->riderCodeOfRow(row) == code)
                return row;
        return -1;
    }
    void selectOrder(const char* orderNo) {
        fillBoard();
        board->proc_Order_Set(rowOfOrder(QString::fromLatin1(orderNo)));
    }
    // Hands the texts on as they are and selects nothing, so tests can pass an empty value or a
    // current status that differs from the board's.
    void changeStatus(const char* orderNo, const char* status, const char* current, int notify) {
        fillBoard();
        board->actions().proc_ChangeStatus(QString::fromLatin1(orderNo), QString::fromLatin1(status),
                                 QString::fromLatin1(current), notify);
    }
    void clickRider(const char* code) { panel->tvWkConnectCellClick(rowOfRider(QString::fromLatin1(code))); }

    ProgramStateGuard guard;
    ProgramHome home;
    // Declared before the board and the panel, so it outlives them even when a test ends early.
    Sender sender;
    BoxResponder boxes;
    std::unique_ptr<Tfrm_JON03> board;
    std::unique_ptr<RiderStatusPanel> panel;
};

// Runs each step list on the same board and panel and compares the dispatches sent. The expected
// text reads order, rider, user, dispatch code and current status: in "order first", order 9001
// with status 1 goes to W0101 with code 17.
TEST_F(DispatchTest, ClickDispatchInEitherOrderAndOnlyWhenEveryRuleAllows) {
    enum Step { BoxOn, BoxOff, Order, Rider };
    // Rider-first cases select 9002 while the box is still off. That gives the rider click a
    // selected order of status 6 but leaves no order pending, so nothing is sent until the next
    // order click supplies the missing half.
    struct Case {
        const char* what;
        QList<std::pair<Step, const char*>> steps;
        QStringList dispatched;   // the value texts of the dispatches sent
    } cases[] = {
        {"order first", {{BoxOn, ""}, {Order, "9001"}, {Rider, "W0101"}}, {"9001│W0101│desk1│17│1│"}},
        {"rider first", {{Order, "9002"}, {BoxOn, ""}, {Rider, "W0102"}, {Order, "9001"}}, {"9001│W0102│desk1│17│1│"}},
        {"a second rider replaces the first",
         {{Order, "9002"}, {BoxOn, ""}, {Rider, "W0101"}, {Rider, "W0102"}, {Order, "9002"}},
         {"9002│W0102│desk1│17│6│"}},
        {"box off", {{Order, "9001"}, {Rider, "W0101"}}, {}},
        {"box ticked off again", {{BoxOn, ""}, {Order, "9001"}, {BoxOff, ""}, {Rider, "W0101"}}, {}},
        {"an off-duty rider", {{BoxOn, ""}, {Order, "9001"}, {Rider, "W0103"}}, {}},
        {"a rider of no known state", {{BoxOn, ""}, {Order, "9001"}, {Rider, "W0202"}}, {}},
        {"order agency", {{BoxOn, ""}, {Order, "9003"}, {Rider, "W0101"}}, {}},
        {"a rider click needs status 1 or 6", {{BoxOn, ""}, {Order, "9005"}, {Rider, "W0101"}}, {}},
        {"dispatched with a card approval", {{Order, "9002"}, {BoxOn, ""}, {Rider, "W0101"}, {Order, "9004"}}, {}},
        {"dispatched with approval 0",
         {{Order, "9002"}, {BoxOn, ""}, {Rider, "W0101"}, {Order, "9005"}},
         {"9005│W0101│desk1│17│2│"}},
        {"a completed order", {{Order, "9002"}, {BoxOn, ""}, {Rider, "W0101"}, {Order, "9006"}}, {}},
    };
    for (const Case& c : cases) {
        // The cases share one board, so a half left over from a case that sent nothing would
        // complete a dispatch in the next one.
        board->actions().DispatchOrderNo.clear();
        board->actions().DispatchRiderNo.clear();
        g_OrderInfo = TORDERINFO{};
        panel->chkDeliveryUse->setChecked(false);
        sender.requests.clear();
        for (const auto& [step, arg] : c.steps) {
            switch (step) {
            case BoxOn: panel->chkDeliveryUse->setChecked(true); break;
            case BoxOff: panel->chkDeliveryUse->setChecked(false); break;
            case Order: selectOrder(arg); break;
            case Rider: clickRider(arg); break;
            }
        }
        const QStringList sent = sender.sent(kDispatchProc);
        // Fatal, because the loop below indexes the expected texts by the number of requests sent.
        ASSERT_EQ(sent.size(), c.dispatched.size()) << c.what << sent.join(QStringLiteral("\n")).toStdString();
        for (int i = 0; i < sent.size(); ++i)
            EXPECT_TRUE(sent.at(i).contains(c.dispatched.at(i))) << c.what << ": " << sent.at(i).toStdString();
        if (!sent.isEmpty()) {
            // Both pending halves are spent, and both boards refresh.
            EXPECT_TRUE(board->actions().DispatchOrderNo.isEmpty() && board->actions().DispatchRiderNo.isEmpty()) << c.what;
            EXPECT_EQ(sender.sent(kBoardProc).size(), 1) << c.what;
        }
    }
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

// What the rider panel hands to whichever board serves it, recorded instead of acted on.
class RecordingRiderBoard : public RiderPanelBoardHost {
public:
    void dispatchSelectedOrderTo(const QString& riderCode) override { dispatched.append(riderCode); }
    void showRiderCard(const QString& riderCode, const QString& telephone) override {
        cards.append({riderCode, telephone});
    }
    QStringList dispatched;
    QList<std::pair<QString, QString>> cards;
};

TEST_F(DispatchTest, RiderPanelHandsItsRidersToTheBoardThroughItsHostAlone) {
    // Removes the real board, so that the recording one is the only host the panel can reach.
    board.reset();
    {
        RecordingRiderBoard stand;
        // Declared after the stand and therefore destroyed before it, so the registration does not
        // outlive the object it points to. The end of the block leaves the panel without a board.
        HostRegistration<RiderPanelBoardHost> registration{&stand};
        // With the box on, states 1, 4 and 2 are handed over, while off-duty W0103 and W0202 with
        // its unknown state are not. W0101 appears with the box on and off to show that the box
        // alone makes the difference.
        const struct {
            bool box;
            const char* rider;
            bool handed;
        } cases[] = {{true, "W0101", true},  {true, "W0102", true},  {false, "W0101", false},
                     {true, "W0103", false}, {true, "W0202", false}, {true, "W0201", true}};
        for (const auto& c : cases) {
            stand.dispatched.clear();
            panel->chkDeliveryUse->setChecked(c.box);
            EXPECT_EQ(panel->clickDispatchOn(), c.box);
            clickRider(c.rider);
            EXPECT_EQ(stand.dispatched, c.handed ? QStringList{QString::fromLatin1(c.rider)} : QStringList{})
                << c.rider << " box " << c.box;
        }
        // A double click asks for the card whatever the box, with the handset's digits.
        panel->chkDeliveryUse->setChecked(false);
        for (const char* rider : {"W0102", "W0201"}) {
            stand.cards.clear();
            const QString code = QString::fromLatin1(rider);
            panel->tvWkConnectCellDblClick(rowOfRider(code));
            ASSERT_EQ(stand.cards.size(), 1) << rider;
            EXPECT_EQ(stand.cards.first().first, code);
            // The telephone is the handset from the rider's row: W0102 gives 01012340102.
            EXPECT_EQ(stand.cards.first().second, QStringLiteral("0101234") + code.right(4));
        }
    }
    // Without a board the panel's clicks go nowhere.
    panel->chkDeliveryUse->setChecked(true);
    clickRider("W0101");
    panel->tvWkConnectCellDblClick(rowOfRider(QStringLiteral("W0101")));
    EXPECT_TRUE(sender.sent(kDispatchProc).isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(DispatchTest, RefusedDispatchRefreshesNothingAndAPagelessReplyCounts) {
    panel->chkDeliveryUse->setChecked(true);
    // The link itself succeeds here; code -2 inside the page is what makes it a refusal, and its
    // text must reach the box.
    sender.answers[kDispatchProc] = {replyPageText(QStringLiteral("-2"), {}, QStringLiteral("이미 배차된 주문"))};
    selectOrder("9001");
    clickRider("W0101");
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.startsWith(kReceiveError));
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("이미 배차된 주문")));
    EXPECT_TRUE(sender.sent(kBoardProc).isEmpty());

    // A reply without a page is taken as success: one refresh follows, and the box count stays at
    // the one from the refusal.
    sender.answers[kDispatchProc] = {};
    selectOrder("9001");
    clickRider("W0101");
    EXPECT_EQ(sender.sent(kBoardProc).size(), 1);
    EXPECT_EQ(boxes.shown().size(), 1);
}

TEST_F(DispatchTest, RiderBoardShowsCountsAndColoursAndReloadsWithTheFilters) {
    EXPECT_EQ(panel->riderModel->rowCount(), 5);
    // The total of 4 leaves out W0202, whose state 7 is unknown, although the grid shows all five
    // riders. The total splits into 3 on duty and 1 off, and the 3 into 2 waiting and 1
    // delivering.
    EXPECT_EQ(panel->lbWorkTot->text(), QStringLiteral("4"));
    EXPECT_EQ(panel->lbWorkAttend->text(), QStringLiteral("3"));
    EXPECT_EQ(panel->lbWorkWait->text(), QStringLiteral("2"));
    EXPECT_EQ(panel->lbWorkDelive->text(), QStringLiteral("1"));
    EXPECT_EQ(panel->lbWorkOut->text(), QStringLiteral("1"));
    EXPECT_EQ(g_RiderCache.count(), 5);
    EXPECT_EQ(panel->tvWkConnect->verticalHeader()->defaultSectionSize(), 22);

    // 대기 up, a branch selected: riders are counted but the grid and cache keep the rest.
    panel->btnWorkWait->click();
    EXPECT_FALSE(panel->btnWorkWait->isChecked());
    EXPECT_TRUE(panel->btnWorkAttend->isChecked());
    // The selected branch has two riders, neither of them waiting, so both stay in the grid and
    // the cache. The counters are taken over the whole reply and still say 4.
    g_SelBrNo.BrCode = QStringLiteral("20002");
    panel->advEdtPart01->setText(QStringLiteral("  김 "));
    panel->advEdtPart04->setText(QStringLiteral("010-12a34"));   // typing keeps the digits only
    panel->btnWorkStatusSearch->click();
    // The name filter goes out without the blanks typed around it.
    EXPECT_TRUE(sender.sent(kBoardProc).last().contains(QStringLiteral("││김│") ) ||
                sender.sent(kBoardProc).last().contains(QStringLiteral("│김│")));
    EXPECT_EQ(panel->riderModel->rowCount(), 2);
    EXPECT_EQ(g_RiderCache.count(), 2);
    EXPECT_EQ(panel->lbWorkTot->text(), QStringLiteral("4"));

    // Without menu right 40301: an empty grid and zero counters, every rider in the cache.
    g_MenuRights[menuPositionOf(40301) - 1] = QLatin1Char('0');
    panel->proc_RiderBoardLoad();
    EXPECT_EQ(panel->riderModel->rowCount(), 0);
    EXPECT_EQ(panel->lbWorkTot->text(), QStringLiteral("0"));
    // Branch 20002 is still selected, yet the cache holds all five riders: without the right the
    // filters do not narrow it.
    EXPECT_EQ(g_RiderCache.count(), 5);
}

TEST_F(DispatchTest, StatusChangeNotifiesClosesOrRefusesInTheServersWords) {
    // The board holds 9001 with status 1, but the caller says 2, and 2 is what goes out: the
    // change trusts its argument, leaving the comparison to the server.
    changeStatus("9001", "8", "2", 1);
    EXPECT_TRUE(sender.sentWith(kStatusProc, QStringLiteral("9001│8│desk1│2│")));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("배차취소 되었습니다."));
    const qsizetype afterFirst = sender.requests.size();
    EXPECT_GT(afterFirst, 1);   // the board refreshed

    // Notify 0 closes the active order window instead of a box.
    board->orderTabs().createOrderSlots(0, 0);
    TfrmJON01* window = board->orderTabs().OrderWin[0];
    window->setWindowTitle(QStringLiteral("접수1"));
    board->orderTabs().g_CurOrderWin = 0;
    boxes.clear();
    changeStatus("9001", "11", "1", 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(window->windowTitle().isEmpty());

    boxes.clear();
    sender.answers[kStatusProc] = {
        replyPageText(QStringLiteral("-2"), {}, QStringLiteral("주문의 상태가 이미 바뀌었습니다"))};
    changeStatus("9001", "3", "1", 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("주문의 상태가 이미 바뀌었습니다")));
    // A refusal is shown as information, kind I; an unexpected failure inside the change is shown
    // with kind E.
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));

    // Each row leaves out one argument. The check comes before the link is used, so no request may
    // be recorded.
    const struct {
        const char *order, *status, *current, *message;
    } missing[] = {{"", "3", "1", "선택된 주문번호가 없습니다."},
                   {"9001", "", "1", "선택된 상태가 없습니다."},
                   {"9001", "3", "", "현재 상태를 가져오는데 실패하였습니다."}};
    for (const auto& m : missing) {
        boxes.clear();
        sender.requests.clear();
        changeStatus(m.order, m.status, m.current, 1);
        EXPECT_EQ(boxes.shown().value(0).message, QString::fromUtf8(m.message));
        EXPECT_TRUE(sender.requests.isEmpty());
    }
}

// A failure inside the change shows its text and stops: no box of success, no closing, no refresh.
TEST_F(DispatchTest, StatusChangeStopsAfterAnUnexpectedFailure) {
    board->orderTabs().createOrderSlots(0, 0);
    board->orderTabs().OrderWin[0]->setWindowTitle(QStringLiteral("접수1"));
    board->orderTabs().g_CurOrderWin = 0;
    sender.throwing = {kStatusProc};
    changeStatus("9001", "11", "1", 0);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("Jon03[proc_ChangeStatus]Error : link broke"));
    EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("E"));
    EXPECT_EQ(board->orderTabs().OrderWin[0]->windowTitle(), QStringLiteral("접수1"));
    EXPECT_EQ(sender.requests.size(), 1);
}

// Adds the pick dialog to the board and rider panel of the base fixture. A test prepares the
// answer for the target or catch list, calls open to select an order and search, and then reads
// the list in view order or presses the dialog's buttons.
class PickDialogTest : public DispatchTest {
protected:
    void SetUp() override {
        // The base setup must run first, because the dialog is built with the board it creates.
        DispatchTest::SetUp();
        dialog = new Tfrm_COM01(board.get());
    }
    // What the board's dispatch entries do before the dialog shows.
    void open(int tag, int mode, const char* orderNo, const char* status) {
        // The selection fills g_OrderInfo, which is handed over next. Order number and status are
        // set afterwards, so the values given by the test are the ones that count.
        selectOrder(orderNo);
        // The dialog is handed the selected order, as the board's dispatch action hands it.
        dialog->setOrder(g_OrderInfo);
        dialog->Tag = tag;
        dialog->Mode = mode;
        dialog->OrderNo = QString::fromLatin1(orderNo);
        dialog->Status = QString::fromLatin1(status);
        // Fills the rider cache before the search, because the redispatch list drops riders who
        // are not in it.
        panel->proc_RiderBoardLoad();
        dialog->show();
        dialog->whbtn_wk_SearchClick();
    }
    // Reads the rows as the view shows them, so the result also tells how the list is sorted.
    QStringList listed(int column) const {
        QStringList values;
        ListGridModel* model = dialog->riderList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->value(model->recordOfRow(row), model->column(column)));
        return values;
    }
    void focusRow(int row) {
        QTableView* view = dialog->stg_WkList_View;
        view->setCurrentIndex(view->model()->index(row, 0));
    }

    Tfrm_COM01* dialog = nullptr;
};

// A target list row: state, branch, name, number, code, distance.
QString targetRow(const char* state, const char* branch, const char* branchName, const char* code,
                  const char* distance) {
    // Field 18 is the distance as text and field 7 the telephone; fields not set here stay empty.
    QStringList r(19);
    r[0] = QString::fromLatin1(state);
    r[1] = QString::fromLatin1(branch);
    r[2] = QString::fromUtf8(branchName);
    r[3] = QString::fromLatin1(code).right(3);
    r[4] = QString::fromLatin1(code);
    r[5] = QStringLiteral("기사") + QString::fromLatin1(code);
    r[7] = QStringLiteral("0212345678");
    r[10] = QStringLiteral("역삼동");
    r[18] = QString::fromLatin1(distance);
    return r.join(S) + S;
}

TEST_F(PickDialogTest, TargetListOverThreeBranchesKeepsTheChosenBranchAndSortsByNumber) {
    sender.rows(kTargetProc, {targetRow("00", "20001", "강남지사", "W0101", "10.0"),
                              targetRow("10", "20002", "서초지사", "W0201", "3.1"),
                              targetRow("00", "20001", "강남지사", "W0102", "2.5"),
                              targetRow("00", "20003", "송파지사", "W0301", "0.4")});
    open(2, Tfrm_COM01::ModeForced, "9001", "1");
    EXPECT_TRUE(sender.sentWith(kTargetProc, QStringLiteral("9001│2│")));
    // Sorted by value: 0.4, 2.5, 3.1, 10.0. Sorted as text, 10.0 would come second and W0101 with
    // it.
    EXPECT_EQ(listed(PickCode), (QStringList{"W0301", "W0102", "W0201", "W0101"}));
    EXPECT_EQ(listed(PickState).at(2), QStringLiteral("수수료미납"));
    QStringList names;
    for (int i = 0; i < dialog->cboBrName->count(); ++i)
        names.append(dialog->cboBrName->itemText(i));
    EXPECT_EQ(names, (QStringList{"전체", "강남지사", "서초지사", "송파지사"}));
    EXPECT_EQ(dialog->cboBrName->currentIndex(), 0);

    dialog->cboBrName->setCurrentIndex(1);
    // The handler is called directly, as a user's choice in the combo box would call it; it puts
    // the branch code into BrCode.
    dialog->cboBrNameClick(1);
    EXPECT_EQ(dialog->BrCode, QStringLiteral("20001"));
    dialog->whbtn_wk_SearchClick();
    EXPECT_EQ(listed(PickCode), (QStringList{"W0102", "W0101"}));
    EXPECT_EQ(dialog->cboBrName->currentText(), QStringLiteral("강남지사"));
    EXPECT_EQ(dialog->cboBrCode->currentText(), QStringLiteral("20001"));

    dialog->stg_WkList_ViewCellClick(0);
    EXPECT_EQ(dialog->cxLabel1->text(), QStringLiteral("기사명 : 기사W0102[102] 휴대폰 : 02-1234-5678 위치 : 역삼동"));
}

TEST_F(PickDialogTest, RedispatchListsOnlyCachedNormalRidersByRoadDistance) {
    // Builds a catch list row of 17 fields, with the rider code in field 2 and the rider's status
    // in field 15. It carries no distance.
    const auto asked = [](const char* code, const char* status) {
        QStringList r(17);
        r[0] = QStringLiteral("대기");
        r[2] = QString::fromLatin1(code);
        r[15] = QString::fromLatin1(status);
        r[16] = QStringLiteral("1");
        return r.join(S) + S;
    };
    // W0999 is missing from the rider cache and W0102 has status 40 instead of 00, so two of the
    // four remain.
    sender.rows(kCatchProc, {asked("W0101", "00"), asked("W0999", "00"), asked("W0102", "40"), asked("W0201", "00")});
    open(30, Tfrm_COM01::ModeRedispatch, "9002", "6");
    EXPECT_TRUE(sender.sentWith(kCatchProc, QStringLiteral("9002│")));
    EXPECT_EQ(listed(PickCode), (QStringList{"W0101", "W0201"}));
    // Worked out in the program, as the reply has no distance: from the cached rider at 127.03,
    // 37.50 to the order's destination at 127.04, 37.49. The straight line is about 1.4 km, the
    // road distance shown is 1.8.
    EXPECT_EQ(listed(PickDistance).first(), QStringLiteral("1.8"));

    // Without a mode there is nothing to ask for.
    boxes.clear();
    dialog->Mode = Tfrm_COM01::ModeNone;
    dialog->whbtn_wk_SearchClick();
    EXPECT_EQ(boxes.shown().value(0).message, kReceiveError);
}

TEST_F(PickDialogTest, DispatchSendsTheModesCodeThenRefreshesAndCloses) {
    sender.rows(kTargetProc, {targetRow("00", "20001", "강남지사", "W0101", "1.0")});
    open(7, Tfrm_COM01::ModeImmediate, "9001", "1");
    // No row is chosen yet, so the dialog asks for a rider and stays open.
    dialog->cxButton1Click();
    EXPECT_EQ(boxes.shown().value(0).message, QStringLiteral("기사를 클릭하세요"));
    focusRow(0);
    // Leaves only what the dispatch causes; more than one request afterwards means that a refresh
    // followed it.
    sender.requests.clear();
    sender.answers[kDispatchProc] = {};   // no reply page still counts as sent
    dialog->cxButton1Click();
    EXPECT_TRUE(sender.sentWith(kDispatchProc, QStringLiteral("9001│W0101│desk1│17│1│")));
    EXPECT_GT(sender.requests.size(), 1);
    EXPECT_FALSE(dialog->isVisible());

    // A failure inside keeps the dialog open and the board as it was.
    open(2, Tfrm_COM01::ModeForced, "9001", "1");
    focusRow(0);
    boxes.clear();
    sender.requests.clear();
    sender.throwing = {kDispatchProc};
    dialog->cxButton1Click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("COM01[cxButton1Click]Error : link broke"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(sender.requests.size(), 1);
    // Forced mode sends code 4 where the immediate mode above sent 17, for the same order and
    // rider.
    EXPECT_TRUE(sender.requests.first().contains(QStringLiteral("9001│W0101│desk1│4│1│")));

    // The order window's opener empties the order number: 배차하기 is refused.
    dialog->OrderNo.clear();
    boxes.clear();
    dialog->cxButton1Click();
    EXPECT_TRUE(boxes.shown().value(0).message.startsWith(QStringLiteral("주문번호를 가져오는데 실패하였습니다.")));
}

// Two order windows are ticked and one of them is tied to the dialog, to show that closing resets
// that window and leaves the other alone.
TEST_F(PickDialogTest, CloseFromAnOrderWindowUnticksItsForcedDispatch) {
    board->orderTabs().createOrderSlots(0, 1);
    TfrmJON01* window = board->orderTabs().OrderWin[1];
    window->Panel19->chkCompulWor->setChecked(true);
    window->Panel19->chkCompulWor->setToolTip(QStringLiteral("W0101"));
    window->Panel19->cxtCompulWorBra->setText(QStringLiteral("기사W0101"));
    TfrmJON01* other = board->orderTabs().OrderWin[0];
    other->Panel19->chkCompulWor->setChecked(true);
    open(0, Tfrm_COM01::ModeForced, "9001", "1");
    // Comes after open, so the dialog is already showing when it is tied to this window.
    host<OrderBoardHost>()->showRiderPickFor(window); // as the window's 강제배차 설정 opens it
    dialog->cxButton2Click();
    EXPECT_FALSE(window->Panel19->chkCompulWor->isChecked());
    EXPECT_TRUE(window->Panel19->chkCompulWor->toolTip().isEmpty());
    EXPECT_TRUE(window->Panel19->cxtCompulWorBra->text().isEmpty());
    EXPECT_TRUE(other->Panel19->chkCompulWor->isChecked());
    EXPECT_FALSE(dialog->isVisible());

    // From the board's entries 닫기 only hides.
    window->Panel19->chkCompulWor->setChecked(true);
    // Opened again without naming a window, so the earlier tie must not carry over: the tick set
    // again above has to survive the close.
    open(2, Tfrm_COM01::ModeForced, "9001", "1");
    dialog->cxButton2Click();
    EXPECT_TRUE(window->Panel19->chkCompulWor->isChecked());
}

} // namespace
