// The card-sales day detail and the store loan window offscreen on a link whose replies the
// test writes: where a detail opens, its paging and checks, the loanable amount under
// ticking, the request's texts and checks, the history's period and the window's closing.
#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "core/grid/list_search.h"
#include "core/ui/list_grid.h"
#include "reports/card_sales_page.h"
#include "reports/loan_request_page.h"
#include "reports/store_picker.h"
#include "reports/tfrm_lon.h"
#include "reports/tfrm_lon01.h"
#include "reports/tfrm_lon02.h"
#include "reports/tfrm_sel.h"
#include "reports/tfrm_sel22.h"
#include "tests/core/fake_master_server.h"
#include "tests/reports/scripted_sender.h"
#include "tests/riders/demo_branches.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/field_sep.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/request_text.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Rows of several fields get a separator after the last field too, while a row of a single field
// stays bare. An empty list gives a reply without rows, which the tests use for "nothing more".
QString page(const QList<QStringList>& list) {
    QStringList lines;
    for (const QStringList& r : list)
        lines.append(r.size() > 1 ? r.join(S) + S : r.join(S));
    return replyPageText(QStringLiteral("1"), lines);
}

// n approval rows of the day detail.
QString approvals(int n) {
    // The log numbers A0, A1 and so on differ, and each row has the same amount of 1000, so a
    // footer sum can be told from the row count: 500 rows make 500,000.
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows.append({QString::number(i), "t", QString::number(i), "0", "2", "2014-03-01 10:00:00", "1000", "국민",
                     "A" + QString::number(i), "25", "975", "", "0", "0", "975"});
    return page(rows);
}

// Fee and loan are passed in as text because the request is expected to send them back exactly as
// they came, decimals included.
QStringList sale(const QString& logNo, const QString& fee, const QString& loan) {
    return {logNo, "2014-03-09 12:00:00", "7", "0", "2", "2014-03-09 12:01:00", "10000", "국민", "123", "3000001",
            fee, loan, "20.00"};
}

// There is no server here. A test puts the next reply into sender.replies before the click that
// sends, then reads the request from the end of sender.requests. Request counts taken before and
// after a click show when a check has stopped it on the client.
class LoansWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The branch user is set first and the id is put over it. The requests checked below carry
        // both: branch 20001 from the first call and store22 from the second.
        actAsBranchUser(QStringLiteral("20001"));
        changeUser({.id = "store22"});
        // Starting from empty tables makes the positions certain: choose(0) is 3000001 and
        // choose(1) is 3000002 throughout.
        ClearStoreTables();
        // The second store is no order agency: in the all-stores list, not open to loans.
        AddStoreRow(fake_rows::store(QStringLiteral("3000001"), QStringLiteral("강남 한식당"), true, true), false);
        AddStoreRow(fake_rows::store(QStringLiteral("3000002"), QStringLiteral("강남 분식"), false, true), false);
        setRequestSender(&sender);
    }
    // The windows go while the sender is still in place. The sender is then unhooked before it is
    // destroyed as a member, so the link is not left with a pointer to a dead object.
    void TearDown() override {
        settlement.reset();
        loans.reset();
        setRequestSender(nullptr);
    }
    int sent() const { return int(sender.requests.size()); }
    // Needs at least one request sent, since constLast on an empty list is not allowed.
    QStringList lastValues() const { return requestValues(sender.requests.constLast()); }

    ScriptedSender sender;
    BoxResponder boxes;
    // At 08:00 the business day is still the one before, 9 March. The default dates expected in
    // these tests follow from that.
    FixedClock clock{QDateTime(QDate(2014, 3, 10), QTime(8, 0))};
    std::unique_ptr<TfrmSEL> settlement;
    std::unique_ptr<TfrmLON> loans;
};

// Follows one dialog through its ways of opening and paging. The steps depend on each other:
// whether the next press asks from offset 500, starts again or is refused depends on the rows and
// dates left by the step before.
TEST_F(LoansWindowTest, TheDayDetailOpensOnTheShownStoreAndPagesByOffset) {
    settlement = std::make_unique<TfrmSEL>();
    settlement->show();
    CardSalesPage* card = settlement->cardSales();
    card->stores()->choose(0);
    card->dtpFrom->setDate(QDate(2014, 3, 1));
    card->dtpTo->setDate(QDate(2014, 3, 7));
    sender.replies = {page({{"2014-03-01", "1000", "25", "975", "0", "1", "975"}})};
    card->btnSearch->click();
    // The store shown is the one of the last search and is kept apart from the store chosen in the
    // list, which changes next.
    ASSERT_EQ(card->shownStoreCode(), QStringLiteral("3000001"));
    // Another store chosen afterwards: the row still opens on the store it belongs to.
    card->stores()->choose(1);

    sender.replies = {approvals(500)};
    card->pane()->grid()->selectRecord(0);
    card->btnDetail->click();
    TfrmSEL22* detail = settlement->dayDetailDialog();
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(procOf(sender.requests.constLast()), QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_DPST"));
    EXPECT_EQ(placeholdersOf(sender.requests.constLast()), 8);
    // The page covers 1 to 7 March, but the detail opens on the day of its row: 1 March, the day
    // after as the end, and offset 0.
    EXPECT_EQ(lastValues().mid(0, 4), (QStringList{"3000001", "20140301", "20140302", "0"}));
    EXPECT_EQ(detail->cboBrCode->currentText(), QStringLiteral("20001"));
    EXPECT_EQ(detail->edtStoreName->text(), QStringLiteral("강남 한식당"));
    const ListGridModel* rows = detail->detail()->model();
    ASSERT_EQ(rows->recordCount(), 500);
    EXPECT_EQ(rows->footerText(5), QStringLiteral("500,000"));

    // A full page asks for more from its end; an empty answer keeps the 500 rows.
    boxes.clear();
    sender.replies = {page({})};
    detail->btnMore->click();
    // The offset is the number of rows already held.
    EXPECT_EQ(lastValues().value(3), QStringLiteral("500"));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, kNoMoreRows);
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("E"));
    EXPECT_EQ(rows->recordCount(), 500);

    // New dates after a full page start again from the first row.
    sender.replies = {approvals(499)};
    detail->dtpTo->setDate(QDate(2014, 3, 3));
    detail->btnMore->click();
    // The changed date makes the press a fresh search, so the offset is back at 0 although 500
    // rows were held. The dialog's own end date goes out as it stands, without a day added.
    EXPECT_EQ(lastValues().mid(1, 3), (QStringList{"20140301", "20140303", "0"}));
    ASSERT_EQ(rows->recordCount(), 499);

    // 499 rows and no store: the row count's message wins and nothing goes out.
    const int before = sent();
    boxes.clear();
    detail->edtStoreCode->clear();
    detail->btnMore->click();
    EXPECT_EQ(sent(), before);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, kNoMoreRows);
    EXPECT_EQ(boxes.shown()[0].kind, QStringLiteral("I"));

    // A shown store that is not open to loans opens as without a row: the tab's choice, yesterday.
    card->stores()->choose(1);
    // The row is dated 2 March while the request expected below is for 8 March, which shows that
    // the row's day is not used for this store.
    sender.replies = {page({{"2014-03-02", "1000", "25", "975", "0", "1", "975"}})};
    card->btnSearch->click();
    ASSERT_EQ(card->shownStoreCode(), QStringLiteral("3000002"));
    card->pane()->grid()->selectRecord(0);
    sender.replies = {approvals(1)};
    // Activating the row is the other way into the detail, beside the button. It fills the dialog
    // already open, so the detail pointer is still good.
    emit card->pane()->grid()->activated(0);
    // At 08:00 on 10 March the business day is 9 March, so yesterday is 8 March, sent with the day
    // after as its end.
    EXPECT_EQ(lastValues().mid(0, 4), (QStringList{"3000002", "20140308", "20140309", "0"}));
    EXPECT_EQ(detail->edtStoreName->text(), QStringLiteral("강남 분식"));
}

TEST_F(LoansWindowTest, TheLoanableAmountIsTheSumOfTheTickedRows) {
    loans = std::make_unique<TfrmLON>();
    loans->show();
    LoanRequestPage* req = loans->requestPage();
    // The period: the date of 08:00 less 9 hours less 2 days, to today, fixed.
    EXPECT_EQ(req->dtpFrom->date(), QDate(2014, 3, 7));
    // 08:00 on 10 March less 9 hours is 23:00 on 9 March, and two days less gives 7 March. The end
    // is today's calendar date, without the shift.
    EXPECT_EQ(req->dtpTo->date(), QDate(2014, 3, 10));
    EXPECT_FALSE(req->dtpFrom->isEnabled());
    EXPECT_EQ(req->cboBrName->findText(QStringLiteral("전체")), -1);

    // With nothing ticked the check comes before the dialog is made, so its pointer is still null.
    req->btnDetail->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, QStringLiteral("대출신청 항목이 선택되지 않았습니다."));
    EXPECT_EQ(loans->requestDialog(), nullptr);

    req->stores()->choose(0);
    // The two small loans test the adding: 0.10 and 0.20 have no exact form as doubles, yet the
    // field has to read 0.30 after rows were ticked and unticked.
    sender.replies = {page({sale("L1", "250.00", "10000.00"), sale("L2", "125.00", "5000.00"),
                            sale("L3", "0", "0.10"), sale("L4", "0", "0.20")})};
    req->btnSearch->click();
    EXPECT_EQ(procOf(sender.requests.constLast()), QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_SALE"));
    EXPECT_EQ(placeholdersOf(sender.requests.constLast()), 7);
    // The dates go out as moments at 09:00, where the business day changes.
    EXPECT_EQ(lastValues().mid(0, 3), (QStringList{"3000001", "20140307090000", "20140310090000"}));
    QTableView* view = req->pane()->grdList;
    const ListGridModel* rows = req->pane()->model();
    ASSERT_EQ(rows->recordCount(), 4);
    EXPECT_EQ(rows->value(0, rows->column(1)), QStringLiteral("7"));

    // Clicks the middle of the first cell in the viewport's coordinates, so the tick takes the
    // same path as a user's mouse.
    const auto clickCheck = [view](int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    };
    clickCheck(0);
    clickCheck(1);
    EXPECT_EQ(req->edtLoanable->text(), QStringLiteral("15,000.00"));
    clickCheck(0);
    EXPECT_EQ(req->edtLoanable->text(), QStringLiteral("5,000.00"));
    // This unticks the last of the large loans. The row of 0.10 is then ticked, unticked and
    // ticked again, so a sum that forgets to subtract or adds twice would not end at 0.30.
    clickCheck(1);
    clickCheck(2);
    clickCheck(3);
    clickCheck(2);
    clickCheck(2);
    EXPECT_EQ(req->edtLoanable->text(), QStringLiteral("0.30"));
    QCheckBox* all = req->pane()->grid()->checkAllBox();
    all->click();
    EXPECT_EQ(req->edtLoanable->text(), QStringLiteral("15,000.30"));
    all->click();
    EXPECT_EQ(req->edtLoanable->text(), QStringLiteral("0.00"));

    // Two rows to the request dialog, with the balance of the store's last cash row.
    clickCheck(1);
    // Ticked in reverse on purpose of the check below: the request still lists L1 before L2, by
    // row and not by order of ticking.
    clickCheck(0);
    sender.replies = {page({{"x"}, {"3000001", "강남 한식당", "9,999"}, {"3000001", "강남 한식당", "12,345.6"}})};
    boxes.clear();
    req->btnDetail->click();
    EXPECT_EQ(procOf(sender.requests.constLast()), QStringLiteral("SP_CSC_0112_V_20131209"));
    EXPECT_EQ(lastValues().mid(0, 4), (QStringList{"30", "10001", "20001", "3000001"}));
    TfrmLON01* dialog = loans->requestDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The last row wins over the 9,999 before it. Its text 12,345.6 is read despite the thousands
    // comma and rounded to the whole won.
    EXPECT_EQ(dialog->edtCash->text(), QStringLiteral("12,346"));
    EXPECT_EQ(dialog->edtCount->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->edtAmount->text(), QStringLiteral("15,000"));

    sender.replies = {replyPageText("1", {})};
    dialog->btnRequest->click();
    EXPECT_EQ(procOf(sender.requests.constLast()), QStringLiteral("PKG_ZOD_03_LOAN.SP_MOD_CARD_LOAN"));
    // Three lists in step: the first fee and the first amount belong to the first log number. Each
    // entry ends in a comma, the last one too.
    EXPECT_EQ(lastValues().mid(0, 4),
              (QStringList{"store22", "L1,L2,", "250.00,125.00,", "10000.00,5000.00,"}));
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().constLast().message, QStringLiteral("정상적으로 대출이 신청되었습니다."));
    EXPECT_EQ(boxes.shown().constLast().kind, QStringLiteral("E"));
    EXPECT_FALSE(dialog->isVisible());

    // A new search starts from nothing ticked.
    sender.replies = {page({sale("L5", "1", "2")})};
    req->btnSearch->click();
    EXPECT_EQ(req->edtLoanable->text(), QStringLiteral("0.00"));

    // A store outside the stores open to loans is searched but not requested.
    req->stores()->choose(1);
    req->btnSearch->click();
    // A ticked row gets past the check for an empty choice, so the refusal below is about the
    // store.
    clickCheck(0);
    boxes.clear();
    const int before = sent();
    req->btnDetail->click();
    EXPECT_EQ(sent(), before);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].message, QStringLiteral("가맹점을 찾지 못했습니다."));
}

TEST_F(LoansWindowTest, TheHistorySendsTheDayAfterAndClosingOnlyMinimises) {
    QMdiArea area;
    auto* window = new TfrmLON();
    QMdiSubWindow* sub = area.addSubWindow(window);
    // With this attribute an accepted close would delete the window. Staying alive therefore shows
    // that the close was turned into something else.
    window->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    // A QPointer turns null when its object is destroyed, so it can be tested after the close
    // where a plain pointer could not.
    QPointer<TfrmLON> kept(window);

    CardSalesPage* history = window->historyPage();
    EXPECT_EQ(history->dtpTo->date().daysTo(QDate(2014, 3, 10)) >= 0, true);
    history->stores()->choose(0);
    history->dtpFrom->setDate(QDate(2014, 3, 5));
    history->dtpTo->setDate(QDate(2014, 3, 5));
    sender.replies = {page({{"2014-03-04", "2014-03-05", "", "", "10000", "9730", "20", "0"}})};
    history->btnSearch->click();
    EXPECT_EQ(procOf(sender.requests.constLast()), QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN_DAY"));
    // From and to are both 5 March, and the page sends 6 March as the end.
    EXPECT_EQ(lastValues().mid(0, 3), (QStringList{"3000001", "20140305", "20140306"}));
    const ListGridModel* rows = history->pane()->model();
    ASSERT_EQ(rows->recordCount(), 1);
    // The shown column is a sum of two fields of the reply: 9730 + 20 = 9750.
    EXPECT_EQ(rows->value(0, rows->column(4)), QStringLiteral("9750"));

    // The row's detail opens on its loan day.
    sender.replies = {page({})};
    history->pane()->grid()->selectRecord(0);
    history->btnDetail->click();
    ASSERT_NE(window->detailDialog(), nullptr);
    EXPECT_EQ(procOf(sender.requests.constLast()), QStringLiteral("PKG_ZOD_03_LOAN.SP_GET_CARD_LOAN"));
    EXPECT_EQ(lastValues().mid(0, 4), (QStringList{"3000001", "20140305", "20140306", "0"}));

    sub->close();
    // Lets events posted by the close run before the window's state is read.
    QCoreApplication::processEvents();
    ASSERT_TRUE(kept) << "closing keeps the window";
    EXPECT_TRUE(sub->isMinimized());
    EXPECT_EQ(area.subWindowList().size(), 1);
    sub->showNormal();
    EXPECT_FALSE(sub->isMinimized());
}

// The store list, the criteria and the grid of each page stand apart at any size the window
// takes: nothing lies over the grid's headers or rows.
TEST_F(LoansWindowTest, TheStoreListNeverLiesOverTheGrid) {
    QMdiArea area;
    auto* window = new TfrmLON();
    QMdiSubWindow* sub = area.addSubWindow(window);
    // Larger than the largest size tried, so the area does not limit the window.
    area.resize(1200, 800);
    area.show();
    sub->show();
    const QList<StoreDayPanel*> pages = {window->requestPage(), window->historyPage()};
    const QList<QSize> sizes = {sub->sizeHint(), QSize(700, 420), QSize(1100, 700)};
    for (StoreDayPanel* page : pages) {
        // The widgets of a tab that is not current are hidden, so the page has to be brought to
        // the front before visibility and positions mean anything.
        window->pages()->setCurrentWidget(page->pane());
        for (const QSize& size : sizes) {
            sub->resize(size);
            // Layouts are redone through posted events; without this the rectangles could be those
            // of the size before.
            QCoreApplication::processEvents();
            // The compared widgets may have different parents, so their rectangles are brought
            // into the window's coordinates first.
            const auto inWindow = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
            const QRect grid = inWindow(page->pane()->grdList);
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(page->pane()->objectName()).arg(size.width()).arg(size.height())
                             .toStdString());
            for (const QWidget* above : {static_cast<const QWidget*>(page->grdStores), static_cast<const QWidget*>(page)}) {
                // A hidden widget could keep an old rectangle that happens to lie clear of the
                // grid, so visibility is required first.
                ASSERT_TRUE(above->isVisible());
                EXPECT_FALSE(inWindow(above).intersects(grid)) << above->objectName().toStdString();
            }
            // A grid squeezed to no height could pass the overlap check without showing a row.
            EXPECT_GT(grid.height(), 0);
        }
    }
}

} // namespace
