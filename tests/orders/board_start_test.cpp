// The order board as the program's start leaves it against the demo server: the business
// day on it at once and its timed refresh counting, without a first 검색 by hand.
#include "orders/board/board_model.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "tests/support/program_start_test.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class BoardStartTest : public ProgramStartTest {};

TEST_F(BoardStartTest, TheBoardShowsTheDayAtOnceAndCountsToItsNextRefresh) {
    for (const char* id : {"store20", "branch30"}) {
        SCOPED_TRACE(id);
        startAs(QString::fromLatin1(id));
        ASSERT_TRUE(frm_JON03);
        Tfrm_JON03& board = *frm_JON03;
        EXPECT_EQ(board.cb_UpDate->currentText(), QStringLiteral(" 3 초"));
        EXPECT_GT(board.boardModel->rowCount(), 0) << "the day is on the board before any 검색";
        // The count is shown and runs: the end of the search restarts it, or it ticks already.
        EXPECT_TRUE(board.cxCEdt->isVisibleTo(&board));
        const int count = board.cxCEdt->text().toInt();
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 3);
        EXPECT_TRUE(board.refresh().tmr_search->isActive() || board.refresh().tmr_dis->isActive());
        EXPECT_FALSE(board.filterBar->de_stDate->isEnabled()) << "a timed refresh keeps the board on the business day";
        for (const ShownBox& b : boxes.shown())
            ADD_FAILURE() << b.message.toStdString();
        TearDown();
        boxes.clear();
        setEndProgramHandler([this] { ++ended; });
    }
}

} // namespace
