// The rider card, the rating window and the rating history over a replaced link: what each
// sends, what it shows of a reply, and how it meets a failed or refused request.
#include "core/link/request.h"
#include "core/link/request_sender.h"
#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "core/ui/list_grid.h"
#include "riders/rider_record.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_wor17.h"
#include "riders/tfrm_wor19.h"
#include "riders/tfrm_wor20.h"
#include "tests/riders/demo_branches.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/proc_sender.h"
#include "tests/support/reply_page_text.h"
#include "tests/support/request_text.h"

#include <QHash>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the rider card, the rating window and the rating history with a replaced sender, so no
// server is needed. A test puts reply pages under a procedure name, or lists the procedure as
// failing, then calls the window's handlers directly and checks the recorded requests, the boxes
// and the fields. RatingWindowTest installs the sender and the acting user, and RatingHistoryTest
// adds a rider window with one rider in its list. The helper here builds an accepted page: result
// code "1", one line per row, cells joined by "│", so a cell must not contain that character.
QString ok(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows)
        lines.append(row.join(QStringLiteral("│")));
    return replyPageText(QStringLiteral("1"), lines);
}

const QString kInfo = QStringLiteral("SP_CSC_0406_GET_WK_INFO");
const QString kOrders = QStringLiteral("SP_CSC_0222_GET_WK_CTH_LIST");
const QString kHistory = QStringLiteral("SP_CSC_0215_GET_ORDER_HIS_LIST");
const QString kState = QStringLiteral("SP_CSC_0435_GET_WK_ASSESS_INFO");
const QString kPut = QStringLiteral("SP_CSC_0434_PUT_WK_ASSESS");
const QString kList = QStringLiteral("SP_CSC_0436_GET_WK_ASSESS_LIST");
// The box kinds as the responder records them: QMLXE and QMLXI.
const QString kError = QStringLiteral("E");
const QString kInfoBox = QStringLiteral("I");

// A reply row of 34 cells with only the first and the fourth filled; the rest stay empty.
QStringList orderRow(const QString& orderNo) {
    QStringList row(34);
    row[0] = orderNo;
    row[3] = QStringLiteral("3");
    return row;
}

class RatingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setRequestSender(&sender);
        actAsBranchUser(QStringLiteral("20001"));
        // This id is what the rating request is expected to carry as its sixth value.
        changeUser({.id = "branch30"});
    }
    // The sender is a member of the fixture, so the global pointer to it has to go before the
    // fixture is destroyed. The clock and the branch table are shared by the whole process too,
    // and would otherwise carry over into the next test.
    void TearDown() override {
        setRequestSender(nullptr);
        Clock::setFixed(QDateTime());
        ClearBranchTable();
    }
    ProcSender sender;
    BoxResponder boxes;
};

TEST_F(RatingWindowTest, TheCardLoadsNothingWithoutARider) {
    Tfrm_WOR17 card;
    // Puts one blank row into the history first, so the count of 0 below proves that loading
    // without a rider also clears what an earlier rider left.
    card.historyGrid()->model()->setRecords({card.historyGrid()->model()->makeRecord(QStringList(11))});
    card.proc_WorkerInfoLoad();
    card.proc_WorkerOrderLoad();
    EXPECT_TRUE(sender.requests.isEmpty());
    EXPECT_EQ(card.historyGrid()->model()->rowCount(), 0);
    EXPECT_FALSE(card.TimerWorkImage->isActive());
}

TEST_F(RatingWindowTest, CardFailures) {
    Tfrm_WOR17 card;
    card.setRiderCode(QStringLiteral("W0101"));
    // The cell click needs an order in row 0 to ask the history for.
    sender.replies[kOrders] = {ok({orderRow(QStringLiteral("9001001"))})};
    card.proc_WorkerOrderLoad();
    ASSERT_EQ(card.orderGrid()->model()->rowCount(), 1);
    // This one row is the earlier history that each failure below has to leave alone.
    sender.replies[kHistory] = {ok({{"2014-05-29 15:31:12", "9001001", "1", "정지사"}})};
    card.cxGridWorkOrderTodayCellClick(0);
    ASSERT_EQ(card.historyGrid()->model()->rowCount(), 1);

    struct Case {
        const char* name;
        bool fails;
        QString page;
        QString message;
        QString kind;
    };
    // An empty message marks the refused case, where the server's own text has to appear somewhere
    // in the box. The other two are compared word for word.
    const Case cases[] = {
        {"request fails", true, QString(), kReceiveError, kError},
        {"not XML", false, QStringLiteral("<Mirelo"), QStringLiteral("전문 Error입니다. 다시조회하여주십시요."), kInfoBox},
        {"refused", false, replyPageText(QStringLiteral("-9"), {}, QStringLiteral("조회 불가")), QString(), kError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // The history and the rider query get the same treatment in each case, either both failing
        // or both answered with the same page.
        sender.failing = c.fails ? QStringList{kHistory, kInfo} : QStringList{};
        sender.replies[kHistory] = {c.page};
        sender.replies[kInfo] = {c.page};
        card.cxGridWorkOrderTodayCellClick(0);
        ASSERT_EQ(boxes.shown().size(), 1);
        if (!c.message.isEmpty())
            EXPECT_EQ(boxes.shown().first().message, c.message);
        else
            EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("조회 불가")));
        EXPECT_EQ(boxes.shown().first().kind, c.kind);
        // The previous history stays.
        EXPECT_EQ(card.historyGrid()->model()->rowCount(), 1);
        // Cleared between the two requests, so that each count of one box belongs to a single
        // request.
        boxes.clear();
        card.proc_WorkerInfoLoad();
        EXPECT_EQ(boxes.shown().size(), 1);
        // No photo after a failed rider query.
        EXPECT_FALSE(card.TimerWorkImage->isActive());
    }
}

TEST_F(RatingWindowTest, RatingWithoutAStarSendsNothingAndTheThirdStarTwiceSendsThree) {
    TfrmWOR19 rating;
    rating.WorkerCode = QStringLiteral("W0101");
    rating.OrderNo = QStringLiteral("9001003");
    // No star has been chosen yet, so the window asks for a score and stops before sending.
    rating.ButtonWorkAssessClick();
    EXPECT_TRUE(sender.requests.isEmpty());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("평가하실 점수를 선택해주세요."));
    EXPECT_EQ(boxes.shown().first().kind, kInfoBox);

    boxes.clear();
    rating.ImageStar1Click(3);
    // A second click on the same star does not take it back: the score stays 3.
    rating.ImageStar1Click(3);
    EXPECT_EQ(rating.starsShown(), 3);
    rating.EditAssessMemo->setText(QStringLiteral("빨라요 & <친절>"));
    // An accepted page without rows is enough, as the result code alone decides success.
    sender.replies[kPut] = {ok({})};
    rating.ButtonWorkAssessClick();
    ASSERT_EQ(sender.procs(), QStringList{kPut});
    EXPECT_EQ(placeholdersOf(sender.requests.first()), 10);
    // In order: order number, assessor kind "3" for a branch desk, rider, score, memo and user id.
    // The memo is expected with its & and < > unchanged. Ten values go out in all, and the last
    // four are not compared here.
    EXPECT_EQ(requestValues(sender.requests.first()).mid(0, 6),
              (QStringList{"9001003", "3", "W0101", "3", "빨라요 & <친절>", "branch30"}));
    EXPECT_FALSE(rating.ButtonWorkAssess->isEnabled());
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().first().message, QStringLiteral("정상적으로 반영되었습니다."));
    // The success message is shown with kind E as well, so the kind of a box does not tell success
    // from failure.
    EXPECT_EQ(boxes.shown().first().kind, kError);
}

TEST_F(RatingWindowTest, RatingFailuresLeaveOnePendingMessage) {
    TfrmWOR19 rating;
    rating.WorkerCode = QStringLiteral("W0101");
    rating.OrderNo = QStringLiteral("9001003");
    // Chosen once for all the cases. A failed rating has to keep the score, or the next case would
    // end in the request to choose one.
    rating.ImageStar1Click(2);
    struct Case {
        const char* name;
        bool fails;
        QStringList pages;
        QString message;   // empty: no box at all
    };
    const QString noInfo = QStringLiteral("기사 정보가 없거나 가져오는데 실패하였습니다.");
    // The message is compared by its beginning, so "-6" means that the box opens with the result
    // code. In the last case the refusal on the first page is not shown; the single box is about
    // the second page, which cannot be read.
    const Case cases[] = {
        {"the link refuses", true, {}, QString()},
        {"no page", false, {}, noInfo},
        {"refused page", false, {replyPageText(QStringLiteral("-6"), {}, QStringLiteral("이미 평가한 주문입니다."))}, "-6"},
        {"refused, then a page not XML", false,
         {replyPageText(QStringLiteral("-6"), {}, QStringLiteral("x")), QStringLiteral("<bad")},
         QStringLiteral("전문 Error입니다. 다시조회하여주십시요.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Switched on again for each case, so one that wrongly leaves it disabled does not drag
        // the next one down.
        rating.ButtonWorkAssess->setEnabled(true);
        sender.failing = c.fails ? QStringList{kPut} : QStringList{};
        sender.replies[kPut] = c.pages;
        rating.ButtonWorkAssessClick();
        EXPECT_TRUE(rating.ButtonWorkAssess->isEnabled());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.shown().first().message.startsWith(c.message)) << boxes.shownText().toStdString();
        EXPECT_EQ(boxes.shown().first().kind, kError);
    }
}

TEST_F(RatingWindowTest, LoadingShowsTheRiderAndTheStoredRatingOfTheDesksKind) {
    // A store desk has assessor kind "4", which the state request below has to name.
    changeUser(UserKind::Store);
    TfrmWOR19 rating;
    rating.WorkerCode = QStringLiteral("W0101");
    rating.OrderNo = QStringLiteral("9001003");
    // Cell 3 is the name, cell 4 the telephone and cell 14 the staff number. The title puts them
    // together, with 01012345678 split as 010-1234-5678.
    sender.replies[kInfo] = {ok({{"벨모르총판", "강남지사", "0255500100", "김기사", "01012345678", "", "", "", "", "",
                                  "", "", "", "", "R017"}})};
    // Cell 3 holds the score and cell 6 the comment. A stored rating turns the label to "평가완료" and
    // disables the button.
    sender.replies[kState] = {ok({{"9001003", "4", "W0101", "4", "store20", "", "친절해요"}})};
    rating.proc_WorkerRateLoad();
    // The rider is asked first and the state only after a good answer, as the failing load further
    // down shows.
    EXPECT_EQ(sender.procs(), (QStringList{kInfo, kState}));
    EXPECT_EQ(requestValues(sender.requests.at(1)).mid(0, 2), (QStringList{"9001003", "4"}));
    EXPECT_EQ(rating.GradientLabel1->text(), QStringLiteral("기사 : 김기사(R017) [010-1234-5678]"));
    EXPECT_EQ(rating.EditOrderNo->text(), QStringLiteral("9001003"));
    EXPECT_EQ(rating.LabelCheck->text(), QStringLiteral("평가완료"));
    EXPECT_EQ(rating.starsShown(), 4);
    EXPECT_EQ(rating.EditAssessMemo->text(), QStringLiteral("친절해요"));
    EXPECT_FALSE(rating.ButtonWorkAssess->isEnabled());
    EXPECT_TRUE(rating.TimerWorkImage->isActive());

    // The rider query failing still fetches the photo, and the state is not asked.
    sender.requests.clear();
    // Stopped by hand, so that finding it active below can only be the work of the second load.
    rating.TimerWorkImage->stop();
    sender.replies[kInfo] = {};
    boxes.clear();
    rating.proc_WorkerRateLoad();
    EXPECT_EQ(sender.procs(), QStringList{kInfo});
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("기사 정보가 없거나 가져오는데 실패하였습니다.")));
    EXPECT_TRUE(rating.TimerWorkImage->isActive());

    // Closing empties both codes and sets the score back to "0", so whoever opens the window again
    // has to set the codes before loading.
    rating.ButtonCloseClick();
    EXPECT_TRUE(rating.WorkerCode.isEmpty());
    EXPECT_TRUE(rating.OrderNo.isEmpty());
    EXPECT_EQ(rating.AssessScore, QStringLiteral("0"));
    EXPECT_TRUE(rating.GradientLabel1->text().isEmpty());
    EXPECT_EQ(rating.starsShown(), 4);   // the stars keep their look until the next load
}

class RatingHistoryTest : public RatingWindowTest {
protected:
    // The base set-up comes first, so the sender and the user are in place when the window is
    // built. The clock is fixed to 31 March because the month before has no such day.
    void SetUp() override {
        RatingWindowTest::SetUp();
        Clock::setFixed(QDateTime(QDate(2014, 3, 31), QTime(9, 30)));
        window = std::make_unique<Tfrm_WOR>();
        ListGridModel* model = window->riderGrid()->model();
        QStringList record(kRiderRecordColumns);
        record[riderRecordColumn(u"riderCode")] = QStringLiteral("W0107");
        record[riderRecordColumn(u"riderName")] = QStringLiteral("박기사");
        // The record keeps the values shown in the list together with the raw rider record they
        // were made from.
        model->setRecords({model->makeRecord(*riderListValues(WireRow(riderRecordSchema(), record), 1), record)});
    }
    // The window goes first, while the sender it may still use is installed.
    void TearDown() override {
        window.reset();
        RatingWindowTest::TearDown();
    }
    std::unique_ptr<Tfrm_WOR> window;
};

TEST_F(RatingHistoryTest, NothingWithoutAFocusedRow) {
    // Filling the list does not focus a row, so the click must neither create the history window
    // nor send anything.
    window->ButtonWorkAssessListClick();
    EXPECT_EQ(window->ratingHistory(), nullptr);
    EXPECT_TRUE(sender.requests.isEmpty());
}

TEST_F(RatingHistoryTest, TheFocusedRidersLastMonthInOneRequest) {
    window->riderGrid()->selectRecord(0);
    // Cell 1 is the assessor kind, 3 the score, 6 the running average and 10 the time. The
    // averages 3.25, blank and 4 are there for the formatting check below.
    sender.replies[kList] = {ok({{"9001003", "2", "W0107", "5", "", "", "3.25", "좋아요", "김민준", "", "2014-03-30 10:00:00"},
                                 {"9001004", "3", "W0107", "3", "", "", "", "", "김상담", "", "2014-03-29 10:00:00"},
                                 {"9001005", "4", "W0107", "4", "", "", "4", "", "이가맹", "", "2014-03-28 10:00:00"}})};
    window->ButtonWorkAssessListClick();
    TfrmWOR20* history = window->ratingHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    // As a child of the rider window, the history window is deleted along with it.
    EXPECT_EQ(history->parentWidget(), window.get());
    EXPECT_EQ(history->EditWorkName->text(), QStringLiteral("박기사"));
    ASSERT_EQ(sender.procs(), QStringList{kList});
    // The kinds go out as one list with a comma after the last as well. One month back from 31
    // March 2014 is cut to 28 February, and the range ends on the day after today, 1 April.
    EXPECT_EQ(requestValues(sender.requests.first()).mid(0, 4),
              (QStringList{"W0107", "2,3,4,", "2014-02-28", "2014-04-01"}));
    ListGridModel* grid = history->assessGrid()->model();
    ASSERT_EQ(grid->rowCount(), 3);
    const auto cell = [grid](int row, int column) { return grid->index(row, column).data().toString(); };
    // Kind 2 is a customer, 3 a counsellor and 4 a store.
    EXPECT_EQ((QStringList{cell(0, 1), cell(1, 1), cell(2, 1)}), (QStringList{"고객", "상담원", "가맹점"}));
    // One decimal is always shown: 3.25 comes out as 3.2 and not 3.3, a blank average as 0.0 and 4
    // as 4.0.
    EXPECT_EQ((QStringList{cell(0, 4), cell(1, 4), cell(2, 4)}), (QStringList{"3.2", "0.0", "4.0"}));
    EXPECT_TRUE(boxes.shown().isEmpty());

    // The second hand-over reuses the window; an empty reply says so once.
    history->close();
    // Closing must only hide the window: the pointer is the same afterwards, and the grid model
    // taken at the first opening is read again below. An accepted page without rows also has to
    // clear the three old ones.
    sender.replies[kList] = {ok({})};
    window->ButtonWorkAssessListClick();
    EXPECT_EQ(window->ratingHistory(), history);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("평가정보가 없거나 가져오는데 실패하였습니다.")));
}

} // namespace
