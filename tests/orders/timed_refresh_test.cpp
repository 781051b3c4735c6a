// The board's timed refresh alone, without a board: a combo, a count, a search button, a tab
// panel and a filter bar, the program's clock fixed and the timers' tick routines called by
// hand.
#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "orders/board/board_filter_bar.h"
#include "orders/board/board_refresh.h"
#include "tests/support/acting_user.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TimedRefreshAlone : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(QDateTime(QDate(2024, 3, 10), QTime(8, 30)));   // business day 03-09
        actAs(UserKind::Branch);
        choice.addItems({QStringLiteral("수동"), QStringLiteral(" 3 초"), QStringLiteral(" 5 초"),
                         QStringLiteral("10 초")});
        tabs.hide();
        filters.setDateRange(QDate(2024, 2, 1));
    }
    void TearDown() override { Clock::setFixed(QDateTime()); }

    void choose(int index) {
        choice.setCurrentIndex(index);
        refresh.cb_UpDateClick();
    }
    // The ticks of tmr_dis until a search is due, at most limit; the searches asked meanwhile.
    int tickUntilSearch(int limit) {
        for (int i = 1; i <= limit; ++i) {
            refresh.tmr_disTimer();
            if (searches.count() > 0)
                return i;
        }
        return -1;
    }

    QComboBox choice;
    QLineEdit count;
    QPushButton search;
    QWidget tabs;
    BoardFilterBar filters;
    TimedRefresh refresh{{choice, count, search, tabs, filters}, nullptr};
    QSignalSpy searches{&refresh, &TimedRefresh::searchDue};
};

TEST_F(TimedRefreshAlone, AChoiceHoldsTheBusinessDayCountsDownAndAsksForTheSearchAtZero) {
    choose(2);   // " 5 초"
    EXPECT_EQ(filters.de_stDate->date(), QDate(2024, 3, 9)) << "before 09:00 the business day is yesterday";
    EXPECT_EQ(filters.de_edDate->date(), QDate(2024, 3, 10));
    EXPECT_FALSE(filters.de_stDate->isEnabled());
    EXPECT_EQ(count.text(), QStringLiteral("5"));
    EXPECT_EQ(refresh.tmr_dis->interval(), 1500);
    EXPECT_TRUE(refresh.tmr_dis->isActive());
    EXPECT_TRUE(refresh.tmr_dis_check->isActive());

    EXPECT_EQ(tickUntilSearch(10), 5) << "4, 3, 2, 1, then the search";
    EXPECT_EQ(count.text(), QStringLiteral("0"));
    EXPECT_EQ(search.property("Tag").toInt(), 0);
    EXPECT_TRUE(refresh.tmr_dis->isActive());

    // The search's end gives 검색 back and counts from the choice again.
    search.setEnabled(false);
    refresh.tmr_searchTimer();
    EXPECT_TRUE(search.isEnabled());
    EXPECT_EQ(count.text(), QStringLiteral("5"));
    searches.clear();
    EXPECT_EQ(tickUntilSearch(10), 5);
}

TEST_F(TimedRefreshAlone, NothingCountsWhileSoundsPlayOrOrderTabsShowAndManualStopsEverything) {
    choose(1);   // " 3 초"
    refresh.alertSoundsPlaying = true;
    for (int i = 0; i < 5; ++i) {
        refresh.tmr_disTimer();
        refresh.tmr_dis_checkTimer();
    }
    EXPECT_EQ(count.text(), QStringLiteral("3"));
    EXPECT_TRUE(refresh.tmr_dis_check->isActive()) << "the check waits too";
    refresh.alertSoundsPlaying = false;

    tabs.show();
    refresh.tmr_disTimer();
    EXPECT_EQ(count.text(), QStringLiteral("3"));
    EXPECT_FALSE(refresh.tmr_dis->isActive());
    refresh.resume();
    EXPECT_TRUE(refresh.tmr_dis->isActive()) << "a timed refresh resumes";
    tabs.hide();
    EXPECT_EQ(tickUntilSearch(5), 3);

    choose(0);
    EXPECT_FALSE(refresh.tmr_dis->isActive());
    EXPECT_EQ(count.text(), QStringLiteral("0"));
    EXPECT_TRUE(filters.de_stDate->isEnabled());
    refresh.resume();
    EXPECT_FALSE(refresh.tmr_dis->isActive()) << "수동 does not resume";
    refresh.tmr_dis_check->start();
    refresh.tmr_disTimer();
    EXPECT_FALSE(refresh.tmr_dis_check->isActive()) << "a tick on 수동 stops both timers";
    EXPECT_EQ(searches.count(), 1);
}

TEST_F(TimedRefreshAlone, ADatePresetForAnotherDayTurnsItToManual) {
    choose(3);   // "10 초"
    filters.pop_dateClick(1);   // 어제
    EXPECT_EQ(choice.currentIndex(), 0);
    EXPECT_FALSE(refresh.tmr_dis->isActive());
    EXPECT_TRUE(filters.de_stDate->isEnabled());

    // Set without a click (the board's start), the choice shows its count at the next search.
    choice.setCurrentIndex(3);
    count.hide();
    refresh.applyRefreshChoice();
    EXPECT_FALSE(count.isHidden());
    EXPECT_EQ(count.text(), QStringLiteral("10"));
    EXPECT_TRUE(refresh.tmr_dis->isActive());
    refresh.stop();
    for (const QTimer* timer : {refresh.tmr_dis, refresh.tmr_dis_check, refresh.tmr_search})
        EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
}

} // namespace
