// The fee panel of the order window against a link that answers from a script: what each
// fee request carries, how the replies and failures land in the fee edits, the triggers
// that ask (and those that must not), and the errand menu adding to the order.
#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon33.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/request_text.h"

#include <QTest>
#include <gtest/gtest.h>
#include <deque>
#include <memory>

namespace {

// Runs a real order window between a scripted request sender and a recording board and message
// box, so that a test sees both ends of a fee look-up. A test picks the service kind through a
// helper, queues its answers, then changes a field or calls the window, and reads the recorded
// request and the edits straight afterwards. Answers have to be queued before the change that
// asks, because the look-up finishes inside that call. Master data, acting user and request sender
// are program-wide, so the fixture sets them up before it builds the window.
const QString kStore = QStringLiteral("3000001");
const QString kOtherStore = QStringLiteral("3000002");
const QString kBranch = QStringLiteral("20001");

// Answers each request with the next scripted pages (a failed request for a null entry) and
// keeps what went out.
class FeeSender : public RequestSender {
public:
    // The request is recorded before the queue is looked at, so one that no test scripted still
    // counts in requests and then fails. A null entry fails too and leaves pages untouched; an
    // empty page list is a success without pages, which the window has to tell apart.
    bool SendRequest(const QString& request, QStringList& pages, int& errorCode, bool, int) override {
        errorCode = 0;
        requests.append(request);
        if (answers.empty())
            return false;
        const std::optional<QStringList> next = answers.front();
        answers.pop_front();
        if (next)
            pages = *next;
        return next.has_value();
    }
    // Wraps the rows in a single page with result code 1. A refusal, a broken page or a failed
    // request is pushed onto answers directly instead.
    void answer(const QStringList& rows) { answers.push_back(QStringList{replyPageText(QStringLiteral("1"), rows)}); }
    QStringList requests;
    std::deque<std::optional<QStringList>> answers;
};

class OrderFees : public ::testing::Test {
protected:
    // The order matters: store and branch rows, their code lists and the sender are in place
    // before the window is built. The tag 3, the slot taken from the board and board.loaded[3] in
    // the payment test have to name the same slot.
    void SetUp() override {
        actAs(UserKind::Counsellor);
        ClearMasterData();
        QStringList store = fake_rows::store(kStore, QStringLiteral("강남 한식당"), true, true);
        // Store fields 15 and 16 hold longitude and latitude; a branch row holds the same pair one
        // place earlier, in 14 and 15. Store and branch share the point 127.0 / 37.5, from which
        // the destinations lie about a kilometre away.
        store[15] = QStringLiteral("127.0");
        store[16] = QStringLiteral("37.5");
        store[37] = QString();
        g_StoreListB().appendColumns(store);
        g_StoreCodesB.append(kStore);
        QStringList branch = fake_rows::branch(kBranch, QStringLiteral("강남지사"), QStringLiteral("01"));
        branch[14] = QStringLiteral("127.0");
        branch[15] = QStringLiteral("37.5");
        g_BranchList.appendColumns(branch);
        g_BranchCodes.append(kBranch);
        setRequestSender(&sender);
        window = std::make_unique<TfrmJON01>();
        setTag(window.get(), 3);
        window->orderSlot = board.orderSlot(3);
        board.activeWindow = window.get();
    }
    // The window goes first, while a sender is still installed; the pointer is then cleared
    // because sender is a member that dies with the fixture.
    void TearDown() override {
        window.reset();
        setRequestSender(nullptr);
    }
    // Sets what the tariff request needs besides the distance: the store code and the two address
    // parts, which are written straight into the record and so bypass the address search.
    void deliveryAgencyOf(const QString& store) {
        window->pnlServiceKind->cxRadioButton2->setChecked(true);
        window->Panel1->cboStoreCode->addItem(store);
        window->Panel1->cboStoreCode->setCurrentIndex(0);
        window->record.AddrDong = QStringLiteral("역삼동");
        window->record.AddrPlace = QStringLiteral("역삼프라자");
    }
    // BranchCodes and the entries of cboBranch run in parallel: the combo's index picks the code,
    // so both have to be filled in the same order.
    void quickServiceOf(const QString& branch) {
        window->pnlServiceKind->cxRadioButton3->setChecked(true);
        window->record.BranchCodes = {branch};
        window->Panel1->cboBranch->addItem(QStringLiteral("강남지사"));
        window->Panel1->cboBranch->setCurrentIndex(0);
    }
    // Longitude goes in first, and each edit reacts to its own change. From empty edits that gives
    // one look-up, at the latitude; when both already hold a value, each change asks, which makes
    // two.
    void destination(const QString& x, const QString& y) {
        window->pnlDelivery->cxtEndXval->setText(x);
        window->pnlDelivery->cxtEndYval->setText(y);
    }
    // Goods lines of the order goods grid: store code and sale amount as the user may have typed it.
    void orderAgencyGoods(const QList<QPair<QString, QString>>& lines) {
        QTableWidget* grid = window->pnlGoods->cxGrid2;
        // The rows have to exist before the items are set, since a table widget does not take an
        // item for a row outside its range. Once set, the items belong to the grid.
        grid->setRowCount(int(lines.size()));
        for (int r = 0; r < lines.size(); ++r) {
            grid->setItem(r, kGoodsStoreCode, new QTableWidgetItem(lines[r].first));
            grid->setItem(r, kGoodsSale, new QTableWidgetItem(lines[r].second));
        }
    }

    // Declared first and therefore destroyed last, after the window and the recorders that the
    // tests work with.
    ProgramStateGuard guard;
    BoxResponder boxes;
    FeeSender sender;
    RecordingOrderBoard board;
    std::unique_ptr<TfrmJON01> window;
};

TEST_F(OrderFees, DeliveryAgencyAsksTheStoresTariffForTheShownDistanceAndAppliesTheRow) {
    deliveryAgencyOf(kStore);
    // A fee left over from before, so that the 0 expected below shows the look-up clearing it and
    // not merely an edit that was empty all along.
    window->Panel16->cxService->setValue(3000);
    // The row's values end up as fee 3500, Y for the red fee, then 15 and 5, and 30 for the
    // automatic cancel time. The delay is recorded as 5 and the cook time reads 20, which is 15
    // plus 5.
    sender.answer({QStringLiteral("3500│Y│15│5│30")});
    destination(QStringLiteral("127.01"), QStringLiteral("37.5"));

    ASSERT_EQ(sender.requests.size(), 1) << "the longitude alone asks nothing";
    const QString request = sender.requests.first();
    EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0220_V_20131205"));
    EXPECT_EQ(placeholdersOf(request), 8);
    EXPECT_TRUE(request.contains(QStringLiteral("Paging=\"100\"")));
    EXPECT_EQ(requestValues(request).mid(0, 4),
              (QStringList{kStore, QStringLiteral("1.1"), QStringLiteral("역삼동"), QStringLiteral("역삼프라자")}));
    EXPECT_EQ(window->Panel16->curKm->text(), QStringLiteral("1.1"));
    EXPECT_EQ(window->Panel16->cxService->value(), 0) << "delivery agency charges no service fee";
    EXPECT_EQ(window->Panel16->cxDelivery->value(), 3500);
    EXPECT_TRUE(window->Panel16->cxDelivery->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(window->Panel16->cboCookTm->currentText(), QStringLiteral("20"));
    EXPECT_EQ(window->Panel16->cboDeliveryAutoCancleTm->currentText(), QStringLiteral("30"));
    EXPECT_EQ(window->record.DelayMinutes, QStringLiteral("5"));
    EXPECT_EQ(window->Panel16->edtDeliveryTotal->value(), 3500) << "fee plus goods surcharge";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(OrderFees, AnAppliedAddressAsksThreeTimesAndTheLastAnswerStands) {
    deliveryAgencyOf(kStore);
    // This first answer serves the look-up that fills the empty edits. It leaves both coordinates
    // set, so that the next pair of changes asks twice, and its requests are cleared to keep them
    // out of the count.
    sender.answer({QStringLiteral("3000│N│0│10│0")});
    destination(QStringLiteral("127.01"), QStringLiteral("37.5"));
    sender.requests.clear();
    for (const char* fee : {"4000", "4500", "5000"})
        sender.answer({QString::fromLatin1(fee) + QStringLiteral("│N│0│0│0")});
    // As the address search applies a detail row: longitude, latitude, then its own look-up.
    destination(QStringLiteral("127.02"), QStringLiteral("37.51"));
    // The third look-up. The new longitude takes 4000, the new latitude 4500 and this call 5000,
    // so the fee shows that a later reply replaces an earlier one. The N removes the red, and zero
    // minutes read as not used.
    window->proc_DistanceCharge();
    EXPECT_EQ(sender.requests.size(), 3);
    EXPECT_EQ(window->Panel16->cxDelivery->value(), 5000);
    EXPECT_TRUE(window->Panel16->cxDelivery->styleSheet().isEmpty());
    EXPECT_EQ(window->Panel16->cboCookTm->currentText(), QStringLiteral("사용안함"));
}

TEST_F(OrderFees, ResetsAndTaggedCoordinateEditsAskNothing) {
    deliveryAgencyOf(kStore);
    // A tag of 1 on a coordinate edit tells the window that the program is changing it, so the
    // change does not ask. The tag has to go back to 0 afterwards, or the user's own changes would
    // stay silent as well.
    for (QLineEdit* edit : {window->pnlDelivery->cxtEndXval, window->pnlDelivery->cxtEndYval})
        setTag(edit, 1);
    destination(QStringLiteral("127.01"), QStringLiteral("37.5"));
    for (QLineEdit* edit : {window->pnlDelivery->cxtEndXval, window->pnlDelivery->cxtEndYval})
        setTag(edit, 0);
    EXPECT_TRUE(sender.requests.isEmpty()) << "both edits marked while they changed";
    window->proc_ScreenClear(false, false);
    EXPECT_TRUE(sender.requests.isEmpty()) << "the reset empties them marked";
    window->Panel1->cboStoreCode->clear();
    window->Panel1->cboStoreCode->addItem(QStringLiteral("3999999"));
    // The same coordinates as before, but the reset has emptied the edits, so setting them is a
    // real change. What stops the request now is the store code, which is not in the master data.
    destination(QStringLiteral("127.01"), QStringLiteral("37.5"));
    EXPECT_TRUE(sender.requests.isEmpty()) << "a store that takes no delivery-agency orders";
    EXPECT_EQ(window->Panel16->curKm->value(), 0);
}

TEST_F(OrderFees, FailedFeeRequestsTellWhyAndKeepTheFee) {
    struct Case {
        const char* what;
        std::optional<QStringList> pages;
        QString message;
        QString kind;
    };
    const Case cases[] = {
        {"failed request", std::nullopt, kReceiveError, QStringLiteral("E")},
        {"no page", QStringList{}, QStringLiteral("요금정보가 없거나 가져오는데 실패하였습니다.\r\n"),
         QStringLiteral("E")},
        {"not XML", QStringList{QStringLiteral("<Mirelo")}, QStringLiteral("전문 Error입니다. 다시조회하여주십시요."),
         QStringLiteral("I")},
        {"refused", QStringList{replyPageText(QStringLiteral("-1"), {}, QStringLiteral("요금표가 없습니다."))},
         QStringLiteral("-1 : 요금표가 없습니다."), QStringLiteral("I")},
    };
    deliveryAgencyOf(kStore);
    window->Panel16->cxDelivery->setValue(2500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // One answer per look-up: proc_DistanceCharge takes it at once, so nothing is left in the
        // queue to shift the cases that follow.
        sender.answers.push_back(c.pages);
        window->proc_DistanceCharge();
        ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().message, c.message);
        EXPECT_EQ(boxes.shown().first().kind, c.kind);
        EXPECT_EQ(window->Panel16->cxDelivery->value(), 2500);
    }
}

TEST_F(OrderFees, QuickServiceMeasuresFromTheDestinationAndChargesTheNearestBranch) {
    QStringList far = fake_rows::branch(QStringLiteral("20002"), QStringLiteral("서초지사"), QStringLiteral("01"));
    far[14] = QStringLiteral("127.2");
    far[15] = QStringLiteral("37.5");
    g_BranchList.appendColumns(far);
    g_BranchCodes.append(QStringLiteral("20002"));
    window->pnlServiceKind->cxRadioButton3->setChecked(true);
    // The farther branch stands first and is the one chosen when the destination changes. The
    // destination at 127.01 is 0.01 degrees from kBranch and 0.19 from 20002, so the nearest is
    // entry 1.
    window->record.BranchCodes = {QStringLiteral("20002"), kBranch};
    window->Panel1->cboBranch->addItems({QStringLiteral("서초지사"), QStringLiteral("강남지사")});
    window->Panel1->cboBranch->setCurrentIndex(0);
    window->pnlAddr2->cxtEndXval2->setText(QStringLiteral("127.0"));
    window->pnlAddr2->cxtEndYval2->setText(QStringLiteral("37.51"));
    sender.answer({QStringLiteral("8000│N")});
    // A spare answer that must stay in the queue: if the switch to the nearest branch asked again,
    // the fee would become 9000 and the request count 2.
    sender.answer({QStringLiteral("9000│Y")});
    destination(QStringLiteral("127.01"), QStringLiteral("37.5"));
    ASSERT_EQ(sender.requests.size(), 1);
    const QString request = sender.requests.first();
    EXPECT_EQ(procOf(request), QStringLiteral("SP_CSC_0221_GET_BR_CHARGE_INFO"));
    EXPECT_EQ(placeholdersOf(request), 7);
    // The request carries 20002, the branch chosen at the time of asking, although the combo shows
    // the nearer one by the time the call returns.
    EXPECT_EQ(requestValues(request).mid(0, 3), (QStringList{QStringLiteral("20002"), window->Panel16->curKm->text(), ""}));
    EXPECT_EQ(window->Panel16->cxService->value(), 8000);
    EXPECT_EQ(window->Panel1->cboBranch->currentIndex(), 1) << "the nearest branch is chosen after the fee";
    EXPECT_EQ(window->Panel16->cxTotSum->value(), 8000);
}

TEST_F(OrderFees, OrderAgencyGoodsAskTheServiceChargeOnlyAfterCreation) {
    window->pnlServiceKind->cxRadioButton1->setChecked(true);
    // Covers three kinds of line: an amount typed with a thousands comma, a second store, and a
    // line without a store code.
    orderAgencyGoods({{kStore, QStringLiteral("8,000")}, {kOtherStore, QStringLiteral("5000")}, {QString(), "1"}});
    window->record.Creating = true;
    window->Panel16->curRate->setValue(13000);
    EXPECT_TRUE(sender.requests.isEmpty());
    window->record.Creating = false;
    sender.answer({QStringLiteral("2000")});
    // One more than before, so that the edit really changes and sets off the look-up that was held
    // back while Creating was true.
    window->Panel16->curRate->setValue(13001);
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(procOf(sender.requests.first()), QStringLiteral("SP_CSC_0357_V_20140127"));
    // Each line becomes its amount, a comma, its store code and a comma. The comma inside 8,000
    // has to go because commas separate the values, and the line without a store code is left out.
    EXPECT_EQ(requestValues(sender.requests.first()).first(), QStringLiteral("8000,3000001,5000,3000002,"));
    EXPECT_EQ(window->Panel16->cxService->value(), 2000);
    EXPECT_FALSE(window->Panel16->cxService->isEnabled()) << "goods of two stores";

    // Takes out the second store's line. The one without a store code stays and does not count as
    // another store, so the fee can be edited again after the next look-up.
    window->pnlGoods->cxGrid2->removeRow(1);
    sender.answer({QStringLiteral("0")});
    window->Panel16->curRate->setValue(8000);
    EXPECT_TRUE(window->Panel16->cxService->isEnabled()) << "one store again";
}

TEST_F(OrderFees, CashAndCardPayTheWholeTotal) {
    window->Panel16->cxService->setValue(0);
    window->Panel16->curRate->setValue(12000);
    window->pnlPayment->proc_TotalsRefresh();
    window->pnlPayment->cxPoint->setValue(1000);
    QTest::mouseClick(window->pnlPayment->btnCard, Qt::LeftButton);
    // In a new order the card takes the full 12000 and the 1000 points are dropped.
    EXPECT_EQ(window->pnlPayment->cxCard->value(), 12000);
    EXPECT_EQ(window->pnlPayment->cxCash->value(), 0);
    EXPECT_EQ(window->pnlPayment->cxPoint->value(), 0);
    // An order number in the loaded data of slot 3, the window's own tag, turns it into an edited
    // order. The points then stay, and cash takes the rest: 12000 - 1000 = 11000.
    board.loaded[3].s1[200] = QStringLiteral("2026121400001");
    window->pnlPayment->cxPoint->setValue(1000);
    QTest::mouseClick(window->pnlPayment->cxButton21, Qt::LeftButton);
    EXPECT_EQ(window->pnlPayment->cxCash->value(), 11000) << "an edited order keeps its mileage";
    EXPECT_EQ(window->pnlPayment->cxCard->value(), 0);
    EXPECT_EQ(window->pnlPayment->cxPoint->value(), 1000);
}

TEST_F(OrderFees, TheErrandMenuListsTheBranchsErrandsAndAddsThemToTheOrder) {
    // The menu is never handed to the order window, yet the button shows this very instance, so it
    // has to exist before the click.
    TfrmJON33 menu;
    quickServiceOf(kBranch);
    sender.answer({QStringLiteral("장보기│마트 장보기│5000│E02"), QStringLiteral("약국│약 구매│x│E03")});
    window->ButtonBrServiceClick();
    ASSERT_EQ(sender.requests.size(), 1);
    EXPECT_EQ(procOf(sender.requests.first()), QStringLiteral("SP_CSC_0369_GET_BR_SRV_CHARGE"));
    EXPECT_EQ(placeholdersOf(sender.requests.first()), 5);
    EXPECT_EQ(requestValues(sender.requests.first()).first(), kBranch);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.LabelBrName->text(), QStringLiteral("강남지사"));
    ASSERT_EQ(menu.errands()->recordCount(), 2);
    EXPECT_EQ(menu.errands()->value(1, 2), QStringLiteral("0")) << "a charge that is no number";

    window->Panel16->cxService->setValue(1000);
    menu.cxGridBrService->setCurrentIndex(menu.errands()->index(0, 0));
    menu.cxGridBrServiceCellDblClick();
    menu.cxGridBrServiceCellDblClick();
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("장보기/장보기/"));
    // The 1000 already there plus 5000 for each of the two double clicks; the same errand may be
    // added more than once.
    EXPECT_EQ(window->Panel16->cxService->value(), 11000);
    EXPECT_EQ(window->Panel16->cxTotSum->value(), 11000);

    window->Panel12->meoBigo->setPlainText(QString(194, QLatin1Char('a')));
    menu.cxGridBrServiceCellDblClick();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("200자 이상 특이사항이 추가될 수 없습니다.")));
    // A refused errand is refused as a whole: its charge is not added when its note does not fit.
    EXPECT_EQ(window->Panel16->cxService->value(), 11000);

    menu.cxButton1Click();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.errands()->recordCount(), 0);
    window->record.BranchCodes = {QString()};
    window->ButtonBrServiceClick();
    EXPECT_EQ(sender.requests.size(), 1) << "without a branch code the button does nothing";
}

} // namespace
