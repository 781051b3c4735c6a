// The rider card and the rider rating against the demo server: a seeded rider's card with his
// orders of the day, their history and the board search of a double click; the photo from the
// web stand-in; an order rated from a store desk once and read back from the database.
#include "core/files/pictures.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"
#include "core/ui/list_grid.h"
#include "demo/server/demo_org.h"
#include "orders/board/board_model.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_setup.h"
#include "riders/rider_rating.h"
#include "riders/tfrm_wor17.h"
#include "riders/tfrm_wor19.h"
#include "riders/tfrm_wor20.h"
#include "tests/core/demo_session.h"
#include "tests/core/picture_files.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_program_test.h"
#include "tests/support/picture_server.h"

#include <QHeaderView>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace demo_org;

// Plays the rider card, the photo, the rating window and the rating history against the demo
// server's seeded database. Each test starts logged in as branch30, and the rating test logs in
// again to change desks. Expected values are largely read by SQL from the same database the
// windows are served from, so the column and sort order of a query here has to match what the
// window shows. The boxes object gathers the message boxes, so it is cleared before a step whose
// own boxes are counted.
class RatingDemoTest : public DemoProgramTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up only leaves that function, so this macro passes it on
        // and stops before login uses the session.
        ASSERT_NO_FATAL_FAILURE(DemoProgramTest::SetUp());
        login(QStringLiteral("branch30"));
    }
    void login(const QString& id) {
        ASSERT_TRUE(session->login(id));
        // Set after the login, with every position at '1', so the program's own copy of the rights
        // forbids nothing. The rights column of the users table is separate and stays as seeded
        // until a test edits it.
        g_MenuRights = QString(kMenuRightCount, QLatin1Char('1'));
    }
    DbRows query(const QString& sql, const QStringList& params = {}) const { return session->query(sql, params); }
    // No row and an empty first column both come back as an empty string, so a caller that needs a
    // hit has to check for it.
    QString scalar(const QString& sql, const QStringList& params = {}) const {
        return query(sql, params).value(0).value(0);
    }
    // A 강남 rider with orders of the day on the card, the most of them.
    QString busyRider() const {
        // The order number pattern and the status list must stay the same as in the order query of
        // the card test, or the row counts there drift apart. Equal counts are settled by the
        // lower rider code, which keeps the choice the same from run to run.
        return scalar(QStringLiteral("SELECT rider_code FROM orders WHERE order_no LIKE '90%' AND rider_code LIKE 'W01%' "
                                     "AND status IN ('2', '3', '4', '13', '17') GROUP BY rider_code "
                                     "ORDER BY COUNT(*) DESC, rider_code LIMIT 1"));
    }
};

// Reads the default display role, that is the text as the user sees it and not the raw record.
QString cell(const QTableView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

// visualRect answers in viewport coordinates, so the point is only right for events sent to
// view->viewport(). The view has to be shown and the row scrolled into sight before it is asked.
QPoint rowPoint(const QTableView* view, int row) {
    return view->visualRect(view->model()->index(row, 2)).center();
}

TEST_F(RatingDemoTest, TheCardShowsTheRiderHisOrdersAndTheirHistoryAndFindsAnOrderOnTheBoard) {
    const QString rider = busyRider();
    ASSERT_FALSE(rider.isEmpty());
    // Read below by position: 0 name, 1 staff number, 2 distributor, 3 branch.
    const QStringList record = query(QStringLiteral("SELECT r.name, r.staff_no, h.name, b.name FROM riders r JOIN "
                                                    "branches b ON b.br_code = r.br_code JOIN distributors h ON "
                                                    "h.hd_code = r.hd_code WHERE r.rider_code = ?"),
                                     {rider})
                                   .value(0);
    // Position 0 is the order number, 1 to 3 the distributor, branch and store names, 4 to 8 the
    // start, 9 to 13 the destination and 14 the time of acceptance. The sort has to equal the
    // card's, since first() is compared with grid row 0.
    const DbRows orders = query(
        QStringLiteral("SELECT order_no, ord_hd_name, ord_br_name, CASE WHEN agency_st_code <> '' THEN agency_st_name "
                       "ELSE perf_st_name END, start8, start7, start3, start4, start2, dest8, dest7, dest3, dest4, "
                       "dest2, accept_at FROM orders WHERE rider_code = ? AND order_no LIKE '90%' AND status IN "
                       "('2', '3', '4', '13', '17') ORDER BY accept_at, order_no"),
        {rider});
    ASSERT_FALSE(orders.isEmpty());

    // The card is never handed this board, yet the double click at the end has to find it, so it
    // must be set up and alive by then.
    Tfrm_JON03 board;
    board.setup().Proc_Initialization();
    board.cb_UpDate->setCurrentIndex(0);
    Tfrm_WOR17 card;
    card.resize(1000, 600);
    // Both loads work from this code and send nothing without it, so it comes first.
    card.setRiderCode(rider);
    card.proc_WorkerInfoLoad();
    card.proc_WorkerOrderLoad();
    card.show();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    EXPECT_EQ(card.edtWorkName->text(), record.at(0));
    // Only the start is compared, up to the bracket that opens the telephone number.
    EXPECT_TRUE(card.GradientLabel1->text().startsWith(QStringLiteral("기사 : ") + record.at(0) + QLatin1Char('(') +
                                                        record.at(1) + QStringLiteral(") [")));
    EXPECT_EQ(card.edtHDName->text(), record.at(2));
    EXPECT_EQ(card.edtBrName->text(), record.at(3));
    EXPECT_TRUE(card.edtOrderCanclePercent->text().endsWith(QStringLiteral(" (%)")));

    QTableView* view = card.cxGridWorkOrderToday;
    ASSERT_EQ(view->model()->rowCount(), orders.size());
    const QStringList& o = orders.first();
    EXPECT_EQ(cell(view, 0, 2), o.at(1) + QLatin1Char('/') + o.at(2) + QLatin1Char('/') + o.at(3));
    // The address reads start8, start7, then in brackets start3, start4, a comma and start2. The
    // destination column below follows the same pattern.
    EXPECT_EQ(cell(view, 0, 3), o.at(4) + QLatin1Char(' ') + o.at(5) + QStringLiteral(" (") + o.at(6) +
                                    QLatin1Char(' ') + o.at(7) + QStringLiteral(", ") + o.at(8) + QLatin1Char(')'));
    EXPECT_EQ(cell(view, 0, 4), o.at(9) + QLatin1Char(' ') + o.at(10) + QStringLiteral(" (") + o.at(11) +
                                    QLatin1Char(' ') + o.at(12) + QStringLiteral(", ") + o.at(13) + QLatin1Char(')'));
    // Drops the year and the seconds: "2014-05-29 15:31:12" becomes "05-29 15:31".
    EXPECT_EQ(cell(view, 0, 5), o.at(14).mid(5, 11));

    // A right click and a click below the rows leave the history empty.
    QTableView* history = card.cxGridWorkOrderTodayHistory;
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, rowPoint(view, 0));
    // Three pixels above the lower edge is below the rows only while they do not fill the view.
    // Both stray clicks must come before the real one, because a filled history would hide whether
    // they did anything.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
    EXPECT_EQ(history->model()->rowCount(), 0);

    const QString historyRows =
        scalar(QStringLiteral("SELECT COUNT(*) FROM order_history WHERE order_no = ?"), {o.at(0)});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowPoint(view, 0));
    // scalar returns text, so the row count is turned into text for the comparison.
    EXPECT_EQ(QString::number(history->model()->rowCount()), historyRows);
    // Keeps the equality above from passing on an empty history on both sides.
    EXPECT_GE(history->model()->rowCount(), 2);

    // The double click must fill the board's own filter bar: entry 1 of the search choice, with
    // the order number as its condition. A negative visibleIndexOf would mean that the search did
    // not bring the order into view.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowPoint(view, 0));
    EXPECT_EQ(board.filterBar->cb_Search->currentIndex(), 1);
    EXPECT_EQ(board.filterBar->ed_Condition->text(), o.at(0));
    EXPECT_GE(board.boardModel->visibleIndexOf(o.at(0)), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(RatingDemoTest, ThePhotoArrivesAfterTheTimerAndTheDefaultStandsInForNone) {
    PictureServer web;
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    ASSERT_FALSE(writeJpeg(g_ImagePath + QStringLiteral("NO_IMAGE.JPG"), {64, 48}).isEmpty());

    Tfrm_WOR17 card;
    // Rider 1 has a photo and rider 4 has none. The same card serves both in this order, so for
    // rider 4 the default has to replace a photo already on show.
    for (const int n : {1, 4}) {
        SCOPED_TRACE(n);
        card.setRiderCode(riderCode(kBrGangnam, n));
        card.proc_WorkerInfoLoad();
        ASSERT_TRUE(card.TimerWorkImage->isActive());
        // Called directly instead of waiting for the interval. The handler has to stop the timer
        // itself, or it would fetch the photo again at each tick.
        card.TimerWorkImageTimer();
        EXPECT_FALSE(card.TimerWorkImage->isActive());
        EXPECT_EQ(card.imgWk->pixmap().size(), riderHasPhoto(n) ? QSize(90, 120) : QSize(64, 48));
    }
    card.cxButton1Click();
    EXPECT_EQ(card.imgWk->pixmap().size(), QSize(64, 48));
    EXPECT_FALSE(card.isVisible());
}


// An order of the demo store completed by its rider, rated from the store's desk once.
TEST_F(RatingDemoTest, AStoreRatesTheRiderOfACompletedOrderOnce) {
    // Needs an order that has a rider and is not completed yet; the update below completes it.
    const DbRows picked = query(QStringLiteral("SELECT order_no, rider_code FROM orders WHERE order_no LIKE '90%' AND "
                                               "ord_br_code = ? AND rider_code <> '' AND status <> '3' ORDER BY "
                                               "order_no LIMIT 1"),
                                {kBrGangnam});
    ASSERT_EQ(picked.size(), 1);
    const struct {
        QString orderNo, rider;
    } order{picked.first().at(0), picked.first().at(1)};
    // The server takes ratings of completed orders only, which is status '3'. The same update
    // gives the order to kStore1, ahead of the login from the store desk.
    session->run(QStringLiteral("UPDATE orders SET status = '3', agency_st_code = ? WHERE order_no = ?"),
                 {kStore1, order.orderNo});
    // Runs the query anew at each call, so it shows the table as it is at that moment. The kind
    // keeps the store's rating, "4", apart from the counsellor's, "3".
    const auto ratings = [&](const QString& kind) {
        return query(QStringLiteral("SELECT score, comment, assessor FROM rider_ratings WHERE order_no = ? AND "
                                    "assessor_kind = ?"),
                     {order.orderNo, kind});
    };

    login(QStringLiteral("store20"));
    ASSERT_TRUE(g_UserInfo.storeUser());
    TfrmWOR19 rating;
    // Closing the window clears both codes, so they are set again before every load.
    const auto open = [&] {
        rating.WorkerCode = order.rider;
        rating.OrderNo = order.orderNo;
        rating.proc_WorkerRateLoad();
    };
    open();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(rating.LabelCheck->text(), QStringLiteral("평가가능"));
    EXPECT_TRUE(rating.ButtonWorkAssess->isEnabled());
    EXPECT_EQ(rating.edtWorkName->text(), scalar(QStringLiteral("SELECT name FROM riders WHERE rider_code = ?"), {order.rider}));

    rating.ButtonWorkAssessClick();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("평가하실 점수를 선택해주세요.")));
    EXPECT_TRUE(ratings(QStringLiteral("4")).isEmpty());

    boxes.clear();
    // Ampersand, angle brackets and quotes have to come back from the database exactly as typed,
    // neither escaped nor cut.
    const QString comment = QStringLiteral("빨라요 & <친절> \"최고\"");
    rating.ImageStar1Click(4);
    rating.EditAssessMemo->setText(comment);
    rating.ButtonWorkAssessClick();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("정상적으로 반영되었습니다."))) << boxes.shownText().toStdString();
    EXPECT_FALSE(rating.ButtonWorkAssess->isEnabled());
    EXPECT_EQ(ratings(QStringLiteral("4")), (DbRows{{"4", comment, "store20"}}));
    // The average covers all the rider's ratings, seeded ones included. The comparison is made
    // inside the database and gives 1 when equal, so no rounding to text comes between the two
    // values.
    EXPECT_EQ(scalar(QStringLiteral("SELECT rating_avg = (SELECT AVG(score) FROM rider_ratings WHERE rider_code = ?) "
                                    "FROM riders WHERE rider_code = ?"),
                     {order.rider, order.rider}),
              QStringLiteral("1"));

    // Opened again from the store desk: the stored rating, and no second one.
    rating.ButtonCloseClick();
    // Closing leaves the stars as they were, so they are put out here; the four seen below can
    // then only come from the stored rating.
    rating.proc_StarsSet(0);
    open();
    EXPECT_EQ(rating.LabelCheck->text(), QStringLiteral("평가완료"));
    EXPECT_EQ(rating.starsShown(), 4);
    EXPECT_EQ(rating.EditAssessMemo->text(), comment);
    EXPECT_FALSE(rating.ButtonWorkAssess->isEnabled());
    boxes.clear();
    // Goes past the window, whose button is disabled, to show that the server itself refuses a
    // second rating of the same order and kind. It sends score 1, so an overwritten row would show
    // against the stored 4.
    const ProcResult again = RunProc(riderRatingPutCall(
        {order.orderNo, QStringLiteral("4"), order.rider, QStringLiteral("1"), QString(), QStringLiteral("store20")}));
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("이미 평가한 주문입니다."))) << boxes.shownText().toStdString();
    EXPECT_EQ(ratings(QStringLiteral("4")).value(0).value(0), QStringLiteral("4"));

    // From a counsellor's desk the order is still open to rate; without 20111 the server refuses.
    login(QStringLiteral("counsel10"));
    // Ratings are kept per kind of assessor, so the store's does not count for this desk, and the
    // load has to put the four stars out.
    open();
    EXPECT_EQ(rating.LabelCheck->text(), QStringLiteral("평가가능"));
    EXPECT_TRUE(rating.ButtonWorkAssess->isEnabled());
    EXPECT_EQ(rating.starsShown(), 0);
    // Changes only the server's table. g_MenuRights still holds '1' everywhere, so the window
    // sends the request and the refusal comes from the server.
    session->run(QStringLiteral("UPDATE users SET rights = replace(rights, '0201111', '0201110') WHERE user_id = ?"),
                 {QStringLiteral("counsel10")});
    boxes.clear();
    rating.ImageStar1Click(2);
    rating.ButtonWorkAssessClick();
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(rating.ButtonWorkAssess->isEnabled());
    EXPECT_TRUE(ratings(QStringLiteral("3")).isEmpty());
}

TEST_F(RatingDemoTest, TheServerChecksWhatARatingNames) {
    // value(0) gives an empty list when nothing matches, which the size check below catches.
    const QStringList done = query(QStringLiteral("SELECT order_no, rider_code FROM orders WHERE order_no LIKE '90%' "
                                                  "AND ord_br_code = ? AND status = '3'"),
                                   {kBrGangnam})
                                 .value(0);
    ASSERT_EQ(done.size(), 2);
    const QString open = scalar(QStringLiteral("SELECT order_no FROM orders WHERE order_no LIKE '90%' AND ord_br_code = ? "
                                               "AND status = '2'"),
                                {kBrGangnam});
    struct Case {
        const char* name;
        QString orderNo, kind, rider, score;
    };
    // A branch desk rates with kind "3"; "4" belongs to a store and "2" to a customer.
    const Case cases[] = {
        {"kind of a store from a branch desk", done.at(0), "4", done.at(1), "3"},
        {"a customer's kind", done.at(0), "2", done.at(1), "3"},
        {"another rider", done.at(0), "3", riderCode(kBrGangnam, 20), "3"},
        {"a score of six", done.at(0), "3", done.at(1), "6"},
        {"an order not completed", open, "3", done.at(1), "3"},
        {"an order of another distributor", QStringLiteral("9004003"), "3", done.at(1), "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const ProcResult r = RunProc(riderRatingPutCall({c.orderNo, c.kind, c.rider, c.score, QString(), QString()}));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(boxes.shown().size(), 1);
    }
    // Has to stand before the accepted call below, which does store a rating of this kind for this
    // order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM rider_ratings WHERE order_no = ? AND assessor_kind = '3'"),
                     {done.at(0)}),
              QStringLiteral("0"));
    boxes.clear();
    // The same order, kind and rider pass once the score is valid, so the refusals above were not
    // due to those three. Score 5 is accepted where 6 was not.
    EXPECT_TRUE(RunProc(riderRatingPutCall({done.at(0), "3", done.at(1), "5", QString(), QString()})).ok);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(RatingDemoTest, TheHistoryListsTheSeededRatingsOfEveryKindWithTheRunningAverage) {
    const QString rider = scalar(QStringLiteral("SELECT rider_code FROM rider_ratings WHERE assessor_kind = '3' "
                                                "AND rider_code LIKE 'W01%' LIMIT 1"));
    ASSERT_FALSE(rider.isEmpty());
    // Newest first, as the grid lists them, so rows can be compared one by one.
    const DbRows stored = query(
        QStringLiteral("SELECT assessor_kind, score FROM rider_ratings WHERE rider_code = ? ORDER BY rated_at DESC"),
        {rider});
    // Declared before its child window and therefore destroyed after it, so the owner never
    // deletes an object that lives on the stack.
    QWidget owner;
    TfrmWOR20 history(&owner);
    history.WorkerCode = rider;
    history.proc_WorkerAssessListLoad();
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ListGridModel* grid = history.assessGrid()->model();
    ASSERT_EQ(grid->rowCount(), stored.size());
    QStringList kinds;
    for (int row = 0; row < grid->rowCount(); ++row) {
        kinds.append(grid->index(row, 1).data().toString());
        EXPECT_EQ(grid->index(row, 1).data().toString(), riderAssessorKindName(stored.at(row).at(0)));
        EXPECT_EQ(grid->index(row, 3).data().toString(), stored.at(row).at(1));
    }
    EXPECT_TRUE(kinds.contains(QStringLiteral("고객")) && kinds.contains(QStringLiteral("상담원")));
    // The oldest rating's running average is its own score.
    EXPECT_EQ(grid->index(grid->rowCount() - 1, 4).data().toString(), stored.last().at(1) + QStringLiteral(".0"));
}

} // namespace
