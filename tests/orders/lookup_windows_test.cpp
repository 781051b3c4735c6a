// The lookup windows beside the order window: the shared search-and-fill over replies the
// test writes, then the past orders and the customer list against the demo server, handing
// addresses back into a real order window.
#include "core/grid/grid_model.h"
#include "core/link/envelope.h"
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/branch_selector.h"
#include "core/session/main_lists.h"
#include "core/session/menu_rights.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/window_registry.h"
#include "customers/tfrm_cut10.h"
#include "customers/tfrm_sms01.h"
#include "demo/server/demo_org.h"
#include "orders/reception/lookup_rows.h"
#include "orders/reception/lookup_search.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon32.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/field_sep.h"
#include "tests/support/recording_hosts.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/scripted_sender.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A procedure of the tests' own without values: only the reading of its pages is under test.
const ProcSchema kNoValues{QStringLiteral("SP_T"), 1, {}, {}, {}};

// Writes one reply page as text. In these tests code 1 comes with rows, and a negative code with a
// message stands for a refusal.
QString page(const QString& code, const QStringList& rows, const QString& message = QString()) {
    return replyPageText(code, rows, message);
}

// ---- The search-and-fill over written replies ----

class LookupSearchTest : public ::testing::Test {
protected:
    // The program keeps a pointer to this member, so TearDown has to take it back before the
    // fixture and its sender are destroyed.
    void SetUp() override { setRequestSender(&sender); }
    void TearDown() override { setRequestSender(nullptr); }
    int run(LookupSearch::Failures failures) {
        LookupSearch search{ProcCall(kNoValues)};
        search.failures = failures;
        search.noPagesText = QStringLiteral("없음");
        // Only the stopping search gets a text for a failed request. The collecting one leaves it
        // empty, and the table below expects no box for it.
        search.requestFailedText = failures == LookupSearch::Failures::Stopping ? QStringLiteral("실패") : QString();
        search.afterPages = [this](int pages) { pagesSeen = pages; };
        return runLookupSearch(model, std::move(search));
    }
    ScriptedSender sender;
    BoxResponder boxes;
    GridModel model{{GridColumn::text(QStringLiteral("a")), GridColumn::text(QStringLiteral("b"))}};
    int pagesSeen = 0;
};

// Collected reads on past bad pages and keeps only the last failure text: with pages -5, good,
// malformed, good, -7 both good rows stay and the one box says "-7 : 시간초과". Stopping ends at the
// first refusal, so a good page after it adds no row, but rows read before it stay.
TEST_F(LookupSearchTest, FailuresAreToldOnceAtTheEndAndGoodRowsStay) {
    const QString malformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
    const struct {
        const char* name;
        LookupSearch::Failures failures;
        QStringList pages;
        // Whether the request itself succeeded. An empty page list with true is an answer without
        // pages and shows 없음; with false it is a failed request, which each mode treats in its own
        // way.
        bool sent;
        int records;
        QStringList shown;   // every box, in order
    } cases[] = {
        {"clean reply: nothing shown", LookupSearch::Failures::Collected,
         {page("1", {"a" + S + "1" + S}), page("1", {"b" + S + "2" + S})}, true, 2, {}},
        {"single-column rows are skipped", LookupSearch::Failures::Collected, {page("1", {"a", "b" + S + "2" + S})},
         true, 1, {}},
        {"several failing pages: the last text once", LookupSearch::Failures::Collected,
         {page("-5", {}, "권한"), page("1", {"a" + S + "1" + S}), "<Mirelo", page("1", {"b" + S + "2" + S}),
          page("-7", {}, "시간초과")},
         true, 2, {"-7 : 시간초과"}},
        {"a malformed last page", LookupSearch::Failures::Collected, {page("1", {"a" + S + "1" + S}), "<Mirelo"},
         true, 1, {malformed}},
        {"no page at all", LookupSearch::Failures::Collected, {}, true, 0, {"없음"}},
        {"collected: a failed request shows nothing", LookupSearch::Failures::Collected, {}, false, 0, {}},
        {"stopping: the first refusal ends the reading", LookupSearch::Failures::Stopping,
         {page("1", {"a" + S + "1" + S}), page("-5", {}, "권한"), page("1", {"b" + S + "2" + S})}, true, 1,
         {"-5 : 권한"}},
        {"stopping: a failed request", LookupSearch::Failures::Stopping, {}, false, 0, {"실패"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The responder gathers boxes across the whole test, so each case has to start from none.
        boxes.clear();
        // The seeded row gives every case something to clear. Without it a case expecting 0
        // records could pass after another that left the grid empty, even if the search never
        // touched the model.
        model.appendRecord({QStringLiteral("old"), QStringLiteral("row")});
        sender.reply = c.pages;
        sender.result = c.sent;
        // The returned count and the grid's own count are checked against the same number, so a
        // row counted but not appended, or the reverse, fails.
        EXPECT_EQ(run(c.failures), c.records);
        EXPECT_EQ(model.recordCount(), c.records) << "the grid is emptied first";
        QStringList shown;
        for (const ShownBox& box : boxes.shown()) {
            shown.append(box.message);
            EXPECT_EQ(box.kind, QStringLiteral("E"));
        }
        EXPECT_EQ(shown, c.shown);
        // Override cursors stack in Qt, so one left behind by a failing path would remain for the
        // rest of the program. The check runs after each case, the failed requests included.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the default cursor again";
    }
}

// ---- Against the demo server ----

constexpr int kSlot = 2;
const QString kCaption = QStringLiteral("신규-2");

// Runs a real order window and the two lookup windows against the demo server, logged in as a
// branch user. The tests compare what the windows show with what they read from the server's
// database through query().
class LookupDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure in the base only returns from the base's own SetUp; this macro stops
        // here too, before a login without a server.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        // The login comes before the windows are built, so the session, the menu rights and the
        // branch list are in place when their constructors run.
        login(QStringLiteral("branch30"));
        window = std::make_unique<TfrmJON01>();
        // The lookup windows are built without a reference to the order window. Its tag, its title
        // and its entry on the board are therefore set before a test hands anything back.
        setTag(window.get(), kSlot);
        window->setWindowTitle(kCaption);
        board.tabs = {kCaption};
        board.activeWindow = window.get();
        pastOrders = std::make_unique<TfrmJON012>();
        customers = std::make_unique<Tfrm_Jon32>();
    }
    void TearDown() override {
        // The lookup windows go before the order window they write into, and all three before the
        // base ends the session.
        customers.reset();
        pastOrders.reset();
        window.reset();
        DemoProgramTest::TearDown();
    }
    void login(const QString& id) {
        logInAndDownload(id, QStringLiteral("1000000000"));
        // Every menu right is granted, so a test about a missing right has to take away just that
        // one character.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
        ASSERT_GT(g_BranchList.count(), 0);
    }
    DbRows query(const QString& sql, const QStringList& params = {}) { return session->query(sql, params); }

    // The past orders of a customer, loaded as the customer lookup loads them.
    void loadHistory(const QString& custNo) { window->proc_PastOrdersLoad(custNo); }
    // Finds an order by the number in its reply, which is kept as field 1 behind the shown
    // columns. The result is a record number, or -1 if the order is not listed; the view needs
    // rowOfRecord() to turn it into a row.
    int recordOfOrder(const QString& orderNo) {
        for (int r = 0; r < pastOrders->orderList()->recordCount(); ++r)
            if (pastOrders->orderList()->value(r, kPastOrderShown + 1) == orderNo)
                return r;
        return -1;
    }
    void doubleClickRecord(int record) {
        QTableView* view = pastOrders->cxGVeOrderList;
        const QModelIndex index = view->model()->index(pastOrders->orderList()->rowOfRecord(record), 2);
        // Making the cell current also lets the view scroll to it, so that the rectangle asked for
        // next lies where a click can reach it. The click goes to the viewport because that is the
        // widget an item view takes its mouse events from.
        view->setCurrentIndex(index);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    // Both radio buttons are set each time, so the kind searched for does not depend on what an
    // earlier search left checked. Empty texts are written too, which clears the edits.
    void searchCustomers(const QString& name, const QString& telephone, bool individual) {
        customers->advEdtPart01->setText(name);
        customers->advEdtPart02->setText(telephone);
        customers->RadioIndividual->setChecked(individual);
        customers->RadioBusiness->setChecked(!individual);
        customers->ButtonCustomSearchClick();
    }
    // The numbers come in record order, not in the order of the view's rows, so a position in this
    // list can be passed to rowOfRecord().
    QStringList customerNumbers() {
        QStringList out;
        for (int r = 0; r < customers->customers()->recordCount(); ++r)
            out.append(customers->customers()->value(r, customer_list::CustomerNo));
        return out;
    }
    void focusCustomer(const QString& custNo) {
        // indexOf() gives -1 for a customer not found, and the check below stops before that could
        // be used as a record.
        const int record = customerNumbers().indexOf(custNo);
        ASSERT_GE(record, 0) << custNo.toStdString();
        const int row = customers->customers()->rowOfRecord(record);
        customers->cxGridCustom->setCurrentIndex(customers->cxGridCustom->model()->index(row, 2));
    }

    // Stands in for the board of order tabs: it names the active window for the lookups and counts
    // the refresh resumes that the SMS test checks.
    RecordingOrderBoard board;
    std::unique_ptr<TfrmJON01> window;
    std::unique_ptr<TfrmJON012> pastOrders;
    std::unique_ptr<Tfrm_Jon32> customers;
};

TEST_F(LookupDemoTest, PastOrdersOfASeededCustomerAreColouredByTheBusinessDate) {
    const QString custNo = demo_org::customerNo(demo_org::kBrGangnam, 1);
    const DbRows orders = query(QStringLiteral("SELECT order_no FROM orders WHERE cust_serial = ? ORDER BY order_no"),
                                {custNo});
    // Two orders are the least that can show both colours: one is moved past the business day and
    // at least one other stays behind.
    ASSERT_GE(orders.size(), 2);
    // One order dated after the business day: the only light-blue row.
    const QString later = orders.first().at(0);
    session->run(QStringLiteral("UPDATE orders SET accept_at = datetime(accept_at, '+3 days') WHERE order_no = ?"),
                 {later});
    loadHistory(custNo);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_TRUE(pastOrders->isVisible());
    GridModel* model = pastOrders->orderList();
    ASSERT_EQ(model->recordCount(), orders.size());
    for (int r = 0; r < model->recordCount(); ++r) {
        const QString orderNo = model->value(r, kPastOrderShown + 1);
        // The colour is read through the model as the view would read it. A row without a colour
        // would turn into 0 here and match neither expected number.
        const QVariant colour = model->data(model->index(model->rowOfRecord(r), 0), Qt::BackgroundRole);
        EXPECT_EQ(colour.toInt(), orderNo == later ? 16686752 : 16777215) << orderNo.toStdString();
        EXPECT_FALSE(model->value(r, 2).isEmpty()) << "the status by name";
    }
}

TEST_F(LookupDemoTest, ADoubleClickHandsTheOrdersAddressesBackIntoOneOrTwoRows) {
    const QString custNo = demo_org::customerNo(demo_org::kBrGangnam, 2);
    const QString orderNo = query(QStringLiteral("SELECT order_no FROM orders WHERE cust_serial = ? LIMIT 1"), {custNo})
                                .first()
                                .at(0);
    // The two details differ, so departure and arrival written the wrong way round would be
    // noticed.
    session->run(QStringLiteral("UPDATE orders SET start9 = '정문 앞', dest9 = '경비실' WHERE order_no = ?"), {orderNo});
    const QStringList o =
        query(QStringLiteral("SELECT start1, start2, start3, start4, start5, start6, start7, start8, start_x, start_y, "
                             "dest1, dest2, dest3, dest4, dest5, dest6, dest7, dest8, dest_x, dest_y FROM orders "
                             "WHERE order_no = ?"),
              {orderNo})
            .first();
    // The expected addresses come straight from the table, not through the reply: columns 0 to 7
    // are the departure's parts and 8 and 9 its x and y, then 10 to 19 hold the arrival in the
    // same order.
    const StoredAddress start{o.mid(0, 8), o.at(8), o.at(9), QStringLiteral("정문 앞")};
    const StoredAddress dest{o.mid(10, 8), o.at(18), o.at(19), QStringLiteral("경비실")};
    loadHistory(custNo);
    const int record = recordOfOrder(orderNo);
    ASSERT_GE(record, 0);

    // With the second address panel hidden the order has one address row. It takes the arrival,
    // and the departure is not written, as the empty start label at the end of this part shows.
    window->pnlAddr2->hide();
    doubleClickRecord(record);
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), dest.front());
    EXPECT_EQ(window->pnlDelivery->lbEndAreaReal->text(), dest.real());
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), dest.areaName());
    EXPECT_EQ(window->pnlDelivery->lblEndDetailName->text(), dest.detailName());
    EXPECT_EQ(window->pnlDelivery->memArea1->toPlainText(), dest.areaName() + QLatin1Char(' ') + dest.detailName());
    EXPECT_EQ(window->pnlDelivery->cxtEndXval->text(), dest.x);
    EXPECT_EQ(window->pnlDelivery->cxtEndYval->text(), dest.y);
    EXPECT_EQ(window->pnlDelivery->cxedEtc->text(), QStringLiteral("경비실"));
    // The window's record takes single parts as well: part 2, part 3 and part 8 of the arrival.
    EXPECT_EQ(window->record.AddrSigungu, dest.part(2));
    EXPECT_EQ(window->record.AddrDong, dest.part(3));
    EXPECT_EQ(window->record.AddrPlace, dest.part(8));
    EXPECT_TRUE(window->pnlDelivery->lbStartAreaFront->text().isEmpty());

    // Clearing first matters because the arrival's front and real texts are the same in both
    // passes; values left from the first would satisfy the second.
    window->proc_ScreenClear(false, false);
    window->pnlAddr2->show();
    doubleClickRecord(record);
    EXPECT_EQ(window->pnlDelivery->lbStartAreaFront->text(), start.front());
    EXPECT_EQ(window->pnlDelivery->lbStartAreaReal->text(), start.real());
    // With two rows shown, the first row holds the departure although its labels are named End,
    // and the arrival moves to the second panel. The front and real texts keep their sides:
    // lbStart has the departure, lbEnd the arrival.
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), start.areaName());
    EXPECT_EQ(window->pnlDelivery->cxtEndXval->text(), start.x);
    EXPECT_EQ(window->pnlDelivery->cxedEtc->text(), QStringLiteral("정문 앞"));
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), dest.front());
    EXPECT_EQ(window->pnlDelivery->lbEndAreaReal->text(), dest.real());
    EXPECT_EQ(window->pnlAddr2->lblEndAreaName2->text(), dest.areaName());
    EXPECT_EQ(window->pnlAddr2->lblEndDetailName2->text(), dest.detailName());
    EXPECT_EQ(window->pnlAddr2->memArea2->toPlainText(), dest.areaName() + QLatin1Char(' ') + dest.detailName());
    EXPECT_EQ(window->pnlAddr2->cxtEndXval2->text(), dest.x);
    EXPECT_EQ(window->pnlAddr2->cxtEndYval2->text(), dest.y);
    EXPECT_EQ(window->pnlAddr2->cxedEtc2->text(), QStringLiteral("경비실"));

    // The right button acts on nothing.
    window->proc_ScreenClear(false, false);
    // The screen has just been cleared, and a left double click fills the arrival's front text
    // with one row or two, so that label staying empty shows that nothing was handed back.
    QTableView* view = pastOrders->cxGVeOrderList;
    const QModelIndex index = view->model()->index(pastOrders->orderList()->rowOfRecord(record), 2);
    QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, view->visualRect(index).center());
    EXPECT_TRUE(window->pnlDelivery->lbEndAreaFront->text().isEmpty());
}

TEST_F(LookupDemoTest, AnEditedOrdersHistoryLoadsWithoutShowingAndOtherOrganisationsGiveNothing) {
    // The title is what marks the order as an edited one: the same load fills the list but leaves
    // the window hidden.
    window->setWindowTitle(QStringLiteral("수정"));
    loadHistory(demo_org::customerNo(demo_org::kBrGangnam, 3));
    EXPECT_FALSE(pastOrders->isVisible());
    EXPECT_GT(pastOrders->orderList()->recordCount(), 0);

    // A customer of another branch, whatever branch code goes with it.
    for (const QString& branch : {QString(), demo_org::kBrSeocho, demo_org::kBrGangnam}) {
        // The customer number is set directly and the search called without the order window. The
        // branch code is tried empty, as the customer's own and as the user's own; none of them
        // brings a row, and the rows loaded before are gone.
        pastOrders->HistCustNo = demo_org::customerNo(demo_org::kBrSeocho, 3);
        pastOrders->proc_HistorySearch(branch, QString());
        EXPECT_EQ(pastOrders->orderList()->recordCount(), 0) << branch.toStdString();
    }
    // An empty customer number sends nothing and leaves the grid.
    loadHistory(demo_org::customerNo(demo_org::kBrGangnam, 3));
    // The history was loaded again because the loop left the grid empty; an unchanged count of 0
    // would say nothing about whether the grid was left alone.
    const int before = pastOrders->orderList()->recordCount();
    pastOrders->HistCustNo.clear();
    pastOrders->proc_HistorySearch(QString(), QString());
    EXPECT_EQ(pastOrders->orderList()->recordCount(), before);
    // This covers the searches above as well: finding no rows for another branch's customer is not
    // reported as an error.
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(LookupDemoTest, TheCustomerSmsGoesOnlyToAMobileNumber) {
    // The two lists run in parallel, the text at a position belonging to the code at the same
    // position. The order's branch code is the one listed here, and the SMS window's sender number
    // is expected to be this text without its dashes.
    g_MainBranchCodes = {demo_org::kBrGangnam};
    g_MainBranchCol10Texts = {QStringLiteral("02-555-0101")};
    window->record.BranchCodes = {demo_org::kBrGangnam};
    window->Panel1->cboBranch->addItem(QStringLiteral("강남지사"));
    // The past orders window gets the order window's own slot, as its menu reads the customer's
    // number from that order.
    setTag(pastOrders.get(), kSlot);
    loadHistory(demo_org::customerNo(demo_org::kBrGangnam, 1));
    pastOrders->cxGVeOrderList->setCurrentIndex(pastOrders->cxGVeOrderList->model()->index(0, 0));

    for (const char* refused : {"02-555-1234", "A1012345678", ""}) {
        boxes.clear();
        window->pnlCustomer->cxtCallTelNum->setText(QString::fromLatin1(refused));
        pastOrders->N4->trigger();
        ASSERT_EQ(boxes.shown().size(), 1) << refused;
        EXPECT_EQ(boxes.shown().first().message,
                  QStringLiteral("고객번호가 핸드폰이 아닙니다.\r\n문자메세지를 보낼수 없습니다."));
        EXPECT_EQ(boxes.shown().first().kind, QStringLiteral("I"));
    }
    // The pointer is tested first because the SMS window may not exist at all. A refused number
    // also leaves the board's refresh alone; the accepted one below resumes it once.
    EXPECT_FALSE(frm_SMS01 && frm_SMS01->isVisible());
    EXPECT_EQ(board.refreshResumes, 0);

    boxes.clear();
    window->pnlCustomer->cxtCallTelNum->setText(QStringLiteral("010-3010-0001"));
    pastOrders->N4->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty());
    ASSERT_TRUE(frm_SMS01);
    EXPECT_TRUE(frm_SMS01->isVisible());
    EXPECT_EQ(frm_SMS01->ed_send->text(), QStringLiteral("025550101"));
    ASSERT_EQ(frm_SMS01->ls_sms->count(), 1);
    // The recipient is entered without the dashes that the order window shows, like the sender
    // above.
    EXPECT_EQ(frm_SMS01->ls_sms->item(0)->text(), QStringLiteral("01030100001"));
    EXPECT_TRUE(frm_SMS01->mm_message->toPlainText().isEmpty());
    EXPECT_EQ(board.refreshResumes, 1);
    // The SMS window was opened by the program and is no member of the fixture, so the test
    // removes it itself.
    delete frm_SMS01;
}

TEST_F(LookupDemoTest, TheCustomerListFindsByNameAndNumberWithinTheUsersOrganisation) {
    const QString kimGangnam = demo_org::customerNo(demo_org::kBrGangnam, 1);
    customers->show();
    EXPECT_EQ(customers->ComboCustomBrName->itemText(0), QStringLiteral("전체"));
    // The beginning of a name is enough to find 김민준. The distributor's search below finds a 김민준 in
    // three branches, so a single hit here shows that the list is limited to the user's own
    // branch.
    searchCustomers(QStringLiteral("김민"), QString(), true);
    EXPECT_EQ(customerNumbers(), QStringList{kimGangnam}) << "a branch user sees its own branch's customers";
    // Entering the telephone edit empties the name; Enter there searches by the number alone.
    QFocusEvent entering(QEvent::FocusIn);
    // The focus event is sent straight to the edit, so the test does not depend on the window
    // being active. The name has to go, since a name left in place would win over the telephone in
    // the query.
    QApplication::sendEvent(customers->advEdtPart02, &entering);
    EXPECT_TRUE(customers->advEdtPart01->text().isEmpty());
    customers->advEdtPart02->setText(QStringLiteral("010-3010-0002"));
    QTest::keyClick(customers->advEdtPart02, Qt::Key_Return);
    EXPECT_EQ(customerNumbers(), QStringList{demo_org::customerNo(demo_org::kBrGangnam, 2)});
    EXPECT_TRUE(customers->isVisible()) << "Enter presses no button of the window";
    searchCustomers(QString(), QString(), false);
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(customerNumbers().isEmpty());
    for (int r = 0; r < customers->customers()->recordCount(); ++r)
        EXPECT_EQ(customers->customers()->value(r, customer_list::Kind), QStringLiteral("업소"));
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    // A distributor user with "전체" sends its own distributor and finds each of its branches.
    login(QStringLiteral("dist40"));
    // A new window is built after the second login, because the fixture's own was built for the
    // branch user.
    Tfrm_Jon32 distributorList;
    distributorList.advEdtPart01->setText(QStringLiteral("김민준"));
    distributorList.RadioIndividual->setChecked(true);
    distributorList.ButtonCustomSearchClick();
    QStringList found;
    for (int r = 0; r < distributorList.customers()->recordCount(); ++r)
        found.append(distributorList.customers()->value(r, customer_list::CustomerNo));
    // Sorting takes the reply's row order out of the comparison, so the expected numbers have to
    // stand in ascending order.
    found.sort();
    EXPECT_EQ(found, (QStringList{kimGangnam, demo_org::customerNo(demo_org::kBrSeocho, 1),
                                  demo_org::customerNo(demo_org::kBrSongpa, 1)}));

    // Another distributor's branch, asked for by its codes, gives no row.
    login(QStringLiteral("branch30"));
    // The query is built by hand because it names branches the user does not belong to: first one
    // under another distributor, then a neighbouring one.
    CustomerListQuery other;
    other.hdCode = demo_org::kHd2;
    other.brCode = demo_org::kBrBundang;
    other.individual = true;
    EXPECT_TRUE(RunProc(customerListCall(other)).rows.isEmpty());
    other.hdCode = demo_org::kHd1;
    // The distributor's search above found an individual customer in this branch, so the empty
    // reply is not for want of data.
    other.brCode = demo_org::kBrSeocho;
    EXPECT_TRUE(RunProc(customerListCall(other)).rows.isEmpty());
}

TEST_F(LookupDemoTest, TheButtonColumnsAndTheDoubleClickWriteIntoTheOrderWindow) {
    const QString custNo = demo_org::customerNo(demo_org::kBrGangnam, 4);
    const QStringList c = query(QStringLiteral("SELECT addr1, addr2, addr3, addr4, addr5, addr6, addr7, addr8, map_x, "
                                               "map_y, addr_detail, tel1 FROM customers WHERE cust_no = ?"),
                                {custNo})
                              .first();
    // Columns 0 to 7 are the address parts, 8 and 9 x and y, 10 the detail; column 11, the
    // telephone, is compared after the double click.
    const StoredAddress a{c.mid(0, 8), c.at(8), c.at(9), c.at(10)};
    window->ButtonBusinessUser->click();
    searchCustomers(demo_org::customerName(4), QString(), true);
    focusCustomer(custNo);
    QTableView* view = customers->cxGridCustom;
    // The row is read once after the customer has been made current, and every later click goes to
    // that row.
    const int row = view->currentIndex().row();
    const auto press = [&](int column) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(row, column)).center());
    };

    // The departure button fills the first row and the lbStart texts; the arrival button then
    // fills the second panel and the lbEnd texts. This is the same layout as a past order handed
    // back into two rows.
    press(customer_list::DepartureButton);
    EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), a.areaName());
    EXPECT_EQ(window->pnlDelivery->lblEndDetailName->text(), a.detailName());
    EXPECT_EQ(window->pnlDelivery->cxtEndXval->text(), a.x);
    EXPECT_EQ(window->pnlDelivery->cxedEtc->text(), a.detail);
    EXPECT_EQ(window->pnlDelivery->lbStartAreaFront->text(), a.front());
    EXPECT_EQ(window->pnlDelivery->lbStartAreaReal->text(), a.real());

    press(customer_list::ArrivalButton);
    EXPECT_EQ(window->pnlAddr2->lblEndAreaName2->text(), a.areaName());
    EXPECT_EQ(window->pnlAddr2->memArea2->toPlainText(), a.areaName() + QLatin1Char(' ') + a.detailName());
    EXPECT_EQ(window->pnlAddr2->cxtEndYval2->text(), a.y);
    EXPECT_EQ(window->pnlAddr2->cxedEtc2->text(), a.detail);
    EXPECT_EQ(window->pnlDelivery->lbEndAreaFront->text(), a.front());
    EXPECT_EQ(window->pnlDelivery->lbEndAreaReal->text(), a.real());

    window->Panel12->meoBigo->setPlainText(QStringLiteral("메모"));
    // The note is added behind the text already there, with a blank between: first the telephone
    // with dashes, then the address. The address here is the area name and detail name, without
    // the separate detail.
    press(customer_list::NoteButton);
    EXPECT_EQ(window->Panel12->meoBigo->toPlainText(), QStringLiteral("메모 [고객연락처 : 010-3010-0004] [고객주소 : ") +
                                                  a.areaName() + QLatin1Char(' ') + a.detailName() +
                                                  QLatin1Char(']'));

    // The double click looks the number up in the order window, keeping an earlier number.
    window->pnlCustomer->cxtCuTel->setText(QStringLiteral("0255501234"));
    window->pnlCustomer->cxtCuTel2->clear();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 2)).center());
    EXPECT_EQ(window->pnlCustomer->cxtCuTel->text(), c.at(11));
    // The number that stood in the first field moves to the second because that one was empty.
    EXPECT_EQ(window->pnlCustomer->cxtCuTel2->text(), QStringLiteral("0255501234"));
    window->pnlCustomer->cxtCuTel2->setText(QStringLiteral("0311112222"));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 2)).center());
    // On the second double click the second field is already filled, so it keeps its number and
    // nothing moves into it.
    EXPECT_EQ(window->pnlCustomer->cxtCuTel2->text(), QStringLiteral("0311112222"));
}

TEST_F(LookupDemoTest, CustomerRegistrationOpensANewCustomerAndHidesForGoodWithoutTheRight) {
    customers->show();
    ASSERT_TRUE(customers->ButtonCustomInsert->isVisible());
    customers->ButtonCustomInsert->click();
    ASSERT_TRUE(frm_CUT10);
    EXPECT_TRUE(frm_CUT10->isVisible());
    // The zeros in both number fields mark a customer that has not been registered yet.
    EXPECT_EQ(frm_CUT10->edtCusGrpNo->text(), QStringLiteral("0"));
    EXPECT_EQ(frm_CUT10->edtCusNo->text(), QStringLiteral("0"));

    customers->hide();
    // The right is looked at when the window is shown, so the window is hidden and shown again
    // after each change.
    g_MenuRights[61] = QLatin1Char('0');
    customers->show();
    EXPECT_FALSE(customers->ButtonCustomInsert->isVisible());
    customers->hide();
    // Hiding works in one direction only: giving the right back and showing the window again does
    // not bring the button back. The next test starts with all rights again through login() and
    // with a new window.
    g_MenuRights[61] = QLatin1Char('1');
    customers->show();
    EXPECT_FALSE(customers->ButtonCustomInsert->isVisible()) << "hidden until the program ends";
}

} // namespace
