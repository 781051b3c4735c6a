// The board's filters and refresh on the window, offscreen with a fixed clock: the date
// presets and the start-date rule, the countdown and its timers, the toggles and 전체, the
// refusal of the last service kind and the digit filter of the telephone edits.
#include "core/session/clock.h"
#include "core/session/user_info.h"
#include "orders/board/board_countdown.h"
#include "orders/board/board_dates.h"
#include "orders/board/board_filter_bar.h"
#include "orders/board/board_legend.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/board_refresh.h"
#include "orders/board/board_setup.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "tests/support/acting_user.h"
#include "tests/support/box_responder.h"
#include "tests/support/dialog_responder.h"
#include "tests/support/program_home.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Exercises the countdown, date and toggle rules twice: as plain functions fed from tables, and on
// a real Tfrm_JON03 whose timer handlers are called by hand, so that no test waits for a tick. A
// choice of interval starts the countdown, its ticks lead to a search, the end of the search sets
// the count again, and a second timer brings a stopped countdown back. The window works with the
// fixed clock and the acting user, so both are set before it is built. Message boxes and colour
// dialogs are answered and recorded by responders.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

class BoardRefresh : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setFixed(at("2024-03-10 14:00:00"));
        actAs(UserKind::Branch);
        board = std::make_unique<Tfrm_JON03>();
    }
    // The window is destroyed while the clock is still fixed, and only then is the clock given
    // back.
    void TearDown() override {
        board.reset();
        Clock::setFixed(QDateTime());
    }
    // Picks an entry and calls the click handler directly. Index 0 is manual refresh; 1, 2 and 4
    // stand for 3, 5 and 10 seconds.
    void choose(int index) {
        board->cb_UpDate->setCurrentIndex(index);
        board->refresh().cb_UpDateClick();
    }
    // Looks an entry up by the number in its data, or returns null. An action without data reads
    // as 0, so a search for tag 0 returns the first action that has 0 or nothing there.
    QAction* entry(QMenu* menu, int tag) const {
        for (QAction* a : menu->actions())
            if (a->data().toInt() == tag)
                return a;
        return nullptr;
    }

    // Declared before the window, so it is destroyed after it and can still take a box raised
    // while the window closes.
    BoxResponder boxes;
    std::unique_ptr<Tfrm_JON03> board;
};

// Business day 2024-03-10 (after 09:00); the month of today for 1일~말일.
TEST_F(BoardRefresh, DatePresetsSetTheRangeAndSwitchTheRefreshToManualWhereTheyShould) {
    // In pop_date the tags 0 to 7 select a single business day that many days back, ending on the
    // next date: 7 gives 03-03 to 03-04. In pop_date2 the tag moves only the start and the end
    // stays on today's date: 6 gives 03-04 to 03-10. Tag 9 goes back 31 days, across a February of
    // 29 days.
    const struct {
        const char* menu;
        int tag;
        const char *start, *end;
        bool manual;
        bool hidden;
    } cases[] = {
        {"pop_date", 0, "2024-03-10", "2024-03-11", false, false},
        {"pop_date", 1, "2024-03-09", "2024-03-10", true, false},
        {"pop_date", 2, "2024-03-08", "2024-03-09", false, false},
        {"pop_date", 7, "2024-03-03", "2024-03-04", false, false},
        {"pop_date", 8, "2024-03-03", "2024-03-10", true, true},
        {"pop_date", 9, "2024-02-08", "2024-03-10", true, true},
        {"pop_date", 10, "2024-03-01", "2024-03-31", true, true},
        {"pop_date2", 1, "2024-03-09", "2024-03-10", true, false},
        {"pop_date2", 6, "2024-03-04", "2024-03-10", true, false},
    };
    for (const auto& c : cases) {
        // The countdown is started anew for each case; after a preset that switches to manual, the
        // next case could not show that it leaves the timer running.
        choose(2);   // " 5 초"
        ASSERT_TRUE(board->refresh().tmr_dis->isActive());
        QMenu* menu =
            QLatin1String(c.menu) == QLatin1String("pop_date") ? board->filterBar->pop_date : board->filterBar->pop_date2;
        QAction* action = entry(menu, c.tag);
        ASSERT_NE(action, nullptr) << c.menu << c.tag;
        EXPECT_EQ(action->isVisible(), !c.hidden) << c.menu << c.tag;
        // Hidden entries are triggered as well, so their ranges stay fixed even though the menu
        // does not show them.
        action->trigger();
        EXPECT_EQ(board->filterBar->de_stDate->date(), d(c.start)) << c.menu << c.tag;
        EXPECT_EQ(board->filterBar->de_edDate->date(), d(c.end)) << c.menu << c.tag;
        EXPECT_EQ(board->cb_UpDate->currentIndex() == 0, c.manual) << c.menu << c.tag;
        EXPECT_EQ(board->refresh().tmr_dis->isActive(), !c.manual) << c.menu << c.tag;
    }
    EXPECT_EQ(entry(board->filterBar->pop_date, 0)->text(), QStringLiteral("오늘"));
    EXPECT_EQ(entry(board->filterBar->pop_date2, 6)->text(), QStringLiteral("6일전"));
}

TEST(BoardDates, StartDateChangeSetsTheEndByUserKind) {
    // The rows that are not for a store fit one rule: if 09:00 on the start date is earlier than
    // now less a day, the end is the business day, otherwise the day after it. At 14:00 on 03-10
    // the limit is 03-09 14:00, so a start of 03-09 ends on 03-10. At exactly 09:00 the two are
    // equal, and the end is 03-11. A store gets the day after its start.
    const struct {
        const char* now;
        const char* start;
        bool store;
        const char* end;
    } cases[] = {
        {"2024-03-10 14:00:00", "2024-03-10", false, "2024-03-11"},
        {"2024-03-10 14:00:00", "2024-03-09", false, "2024-03-10"},   // a day before now is 03-09 14:00
        {"2024-03-10 08:00:00", "2024-03-09", false, "2024-03-10"},
        {"2024-03-10 14:00:00", "2024-03-08", false, "2024-03-10"},
        {"2024-03-10 09:00:00", "2024-03-09", false, "2024-03-11"},   // exactly 09:00 is not later
        {"2024-03-10 14:00:00", "2024-03-01", true, "2024-03-02"},
    };
    for (const auto& c : cases) {
        const QDateTime now = at(c.now);
        // Before 09:00 the business day is still the previous date, so at 08:00 on 03-10 it is
        // 03-09.
        const QDate business = now.time().hour() < 9 ? now.date().addDays(-1) : now.date();
        EXPECT_EQ(endDateForStart(d(c.start), c.store, now, business), d(c.end)) << c.now << " " << c.start;
    }
}

TEST_F(BoardRefresh, StartDateEditFollowsTheRule) {
    board->filterBar->de_stDate->setDate(d("2024-03-05"));
    EXPECT_EQ(board->filterBar->de_edDate->date(), d("2024-03-10"));
    // The user changes while the window stays open, which shows that the rule asks for the kind of
    // user at each edit and does not keep the one from the start.
    changeUser(UserKind::Store);
    board->filterBar->de_stDate->setDate(d("2024-03-06"));
    EXPECT_EQ(board->filterBar->de_edDate->date(), d("2024-03-07"));
}

// Checks the countdown's rules without timers. The interval is in milliseconds per tick and longer
// than a second, so " 3 초" means three ticks of 1800 ms, about 5.4 seconds. A choice without a
// number, such as 수동, gives 0 seconds.
TEST(BoardCountdown, ChoicesTicksAndChecks) {
    EXPECT_EQ(countdownInterval(1), 1800);
    EXPECT_EQ(countdownInterval(2), 1500);
    for (int i : {3, 4, 8})
        EXPECT_EQ(countdownInterval(i), 1300);
    EXPECT_EQ(refreshSeconds(QStringLiteral(" 3 초")), 3);
    EXPECT_EQ(refreshSeconds(QStringLiteral("60 초")), 60);
    EXPECT_EQ(refreshSeconds(QStringLiteral("수동")), 0);

    using A = CountdownTick::Action;
    // Manual refresh stops everything and sets the count to 0, while open order tabs stop only the
    // countdown and keep the number. Otherwise a tick takes one off, and the tick that reaches 0
    // asks for the search.
    const struct {
        bool manual, tabs;
        const char *count, *choice;
        A action;
        const char* next;
    } ticks[] = {
        {true, false, "4", " 5 초", A::StopAll, "0"},
        {false, true, "4", " 5 초", A::StopCountdown, "4"},
        {false, false, "4", " 5 초", A::Count, "3"},
        {false, false, "1", " 5 초", A::Search, "0"},
        {false, false, "0", "10 초", A::Count, "10"},   // "-1" sorts before "0": back to N
        {false, false, "10", "10 초", A::Count, "9"},
    };
    for (const auto& t : ticks) {
        const CountdownTick tick = countdownTick(t.manual, t.tabs, QString::fromLatin1(t.count),
                                                 QString::fromUtf8(t.choice));
        EXPECT_EQ(tick.action, t.action) << t.count << t.choice;
        EXPECT_EQ(tick.countText, QString::fromLatin1(t.next)) << t.count << t.choice;
    }
    for (const char* level : {"20", "30", "21", "31", "40", "10"}) {
        const bool restarts = QLatin1String(level) == QLatin1String("20") || QLatin1String(level) == QLatin1String("30");
        int tag = 0;
        bool started = false;
        // The caller owns the tag, and it carries the number of checks from call to call. Only the
        // answer of the third call is looked at, the one on which levels 20 and 30 restart; the
        // other levels do not.
        for (int i = 0; i < 3; ++i)
            started = countdownCheck(QString::fromLatin1(level), true, false, tag);
        EXPECT_EQ(started, restarts) << level;
        EXPECT_EQ(countdownCheckRepeats(QString::fromLatin1(level)), restarts) << level;
    }
    int tag = 0;
    // When the conditions for a restart are not met, the check answers false and the tag stays 0,
    // so such calls do not count towards the three.
    EXPECT_FALSE(countdownCheck(QStringLiteral("20"), false, false, tag));
    EXPECT_FALSE(countdownCheck(QStringLiteral("20"), true, true, tag));
    EXPECT_EQ(tag, 0);
}

TEST_F(BoardRefresh, CountdownOnTheWindow) {
    const struct {
        int index;
        int interval;
        const char* shown;
    } choices[] = {{1, 1800, "3"}, {2, 1500, "5"}, {4, 1300, "10"}};
    for (const auto& c : choices) {
        choose(c.index);
        EXPECT_EQ(board->refresh().tmr_dis->interval(), c.interval);
        EXPECT_EQ(board->cxCEdt->text(), QString::fromLatin1(c.shown));
        // isVisibleTo is asked because the window itself is never shown in this test, and
        // isVisible would be false for all its children.
        EXPECT_TRUE(board->cxCEdt->isVisibleTo(board.get()));
        // While a countdown runs the start date is locked; choosing manual refresh at the end of
        // this test unlocks it.
        EXPECT_FALSE(board->filterBar->de_stDate->isEnabled());
        EXPECT_TRUE(board->refresh().tmr_dis_check->isActive());
    }
    board->refresh().tmr_disTimer();
    EXPECT_EQ(board->cxCEdt->text(), QStringLiteral("9"));

    // Order tabs stop the count where it is.
    board->pnlJon00->show();
    board->refresh().tmr_disTimer();
    EXPECT_FALSE(board->refresh().tmr_dis->isActive());
    EXPECT_EQ(board->cxCEdt->text(), QStringLiteral("9"));
    // The panel is hidden again because as long as it shows, a tick would stop the countdown once
    // more.
    board->pnlJon00->hide();

    // The end of a search shows N again and counts on.
    board->rb_Search->setEnabled(false);
    // Puts the window into the state of a running search, button disabled and count at 0, without
    // sending one.
    board->cxCEdt->setText(QStringLiteral("0"));
    board->refresh().tmr_searchTimer();
    EXPECT_TRUE(board->rb_Search->isEnabled());
    EXPECT_EQ(board->cxCEdt->text(), QStringLiteral("10"));
    EXPECT_TRUE(board->refresh().tmr_dis->isActive());

    // Level 30 gets a stopped countdown back on the third check, and keeps checking.
    board->refresh().tmr_dis->stop();
    for (int i = 0; i < 2; ++i) {
        board->refresh().tmr_dis_checkTimer();
        EXPECT_FALSE(board->refresh().tmr_dis->isActive());
    }
    board->refresh().tmr_dis_checkTimer();
    EXPECT_TRUE(board->refresh().tmr_dis->isActive());
    EXPECT_TRUE(board->refresh().tmr_dis_check->isActive());
    changeUser({.level = "31"});
    // For level 31 the check timer stops itself instead of restarting the countdown, in line with
    // countdownCheckRepeats.
    board->refresh().tmr_dis->stop();
    for (int i = 0; i < 3; ++i)
        board->refresh().tmr_dis_checkTimer();
    EXPECT_FALSE(board->refresh().tmr_dis->isActive());
    EXPECT_FALSE(board->refresh().tmr_dis_check->isActive());

    choose(0);
    EXPECT_FALSE(board->refresh().tmr_dis->isActive());
    EXPECT_EQ(board->cxCEdt->text(), QStringLiteral("0"));
    EXPECT_FALSE(board->cxCEdt->isVisibleTo(board.get()));
    EXPECT_TRUE(board->filterBar->de_stDate->isEnabled());
}

TEST_F(BoardRefresh, TogglesAndAll) {
    board->filterBar->cb_AA->setChecked(false);
    // setChecked does not send the clicked signal, so the handler is called by hand. The click
    // further on goes through the real connection.
    board->filterBar->cb_AAClick();
    EXPECT_FALSE(board->filterBar->cb_01->isChecked());
    EXPECT_FALSE(board->filterBar->cb_01->font().bold());
    board->filterBar->cb_AA->click();   // down again: everything down, bold, size 10
    for (QAbstractButton* t : {board->filterBar->cb_01, board->filterBar->cb_18, board->filterBar->cb_AA}) {
        EXPECT_TRUE(t->isChecked());
        EXPECT_TRUE(t->font().bold());
        EXPECT_EQ(t->font().pointSize(), 10);
    }
    // One toggle going up takes 전체 up with it, and when the last missing one goes down 전체 follows.
    // The font shows the state: bold at size 10 when down, plain at size 9 when up.
    board->filterBar->cb_07->click();
    EXPECT_FALSE(board->filterBar->cb_07->isChecked());
    EXPECT_FALSE(board->filterBar->cb_07->font().bold());
    EXPECT_EQ(board->filterBar->cb_07->font().pointSize(), 9);
    EXPECT_FALSE(board->filterBar->cb_AA->isChecked());
    board->filterBar->cb_07->click();
    EXPECT_TRUE(board->filterBar->cb_AA->isChecked());
}

// A board with no status toggled says so once for that choice, not at every refresh after it
// (the countdown's, or another window's); a new choice of the toggles is told again.
TEST_F(BoardRefresh, WithoutAStatusTheRefusalIsToldOncePerChoice) {
    const QString noStatus = QStringLiteral("하나 이상의 상태를 체크해야 합니다.");
    // Counts the boxes with exactly this text at the moment of the call, so other messages raised
    // meanwhile do not disturb the numbers.
    const auto told = [&] {
        return std::count_if(boxes.shown().begin(), boxes.shown().end(),
                             [&](const ShownBox& box) { return box.message == noStatus; });
    };
    BoardFilterBar* bar = board->filterBar;
    bar->cb_AA->click();   // every toggle up
    ASSERT_FALSE(bar->cb_01->isChecked());
    choose(1);
    for (int i = 0; i < 3; ++i)
        board->rb_SearchClick();
    // By the steps of countdownTick a count of 3 runs 2, 1, search, so eight ticks are enough to
    // reach a search by the countdown as well as those started by the button.
    for (int i = 0; i < 8; ++i)
        board->refresh().tmr_disTimer();
    EXPECT_EQ(told(), 1);

    bar->cb_07->click();   // down, and up again: the same set, chosen anew
    bar->cb_07->click();
    board->rb_SearchClick();
    board->rb_SearchClick();
    // The two searches after the new choice add a single box to the first one. That the set of
    // statuses is empty as before does not matter; touching the toggles makes it a new choice.
    EXPECT_EQ(told(), 2);
}

TEST_F(BoardRefresh, TheLastServiceKindCannotBeUnchecked) {
    // These boxes are cleared by setChecked, which does not go through the click handler, so
    // CheckBox1 is left as the last one ticked without any message so far.
    for (QCheckBox* b : {board->filterBar->CheckBox2, board->filterBar->CheckBox3, board->filterBar->CheckBox4})
        b->setChecked(false);
    // The click unticks the box first; the handler then finds no kind left, tells the user and
    // ticks it again.
    board->filterBar->CheckBox1->click();
    EXPECT_TRUE(board->filterBar->CheckBox1->isChecked());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("주문, 배달, 퀵, 주문->배달 중\r\n하나는 반드시 선택해야 합니다.")));

    changeUser(UserKind::Store);
    board->filterBar->chkOrderGamang->setChecked(true);
    board->filterBar->chkDeliveryGamang->setChecked(true);
    // Forgets the earlier message, so that the empty list below proves that unticking one of two
    // boxes raises none.
    boxes.clear();
    board->filterBar->chkOrderGamang->click();
    EXPECT_FALSE(board->filterBar->chkOrderGamang->isChecked());
    EXPECT_TRUE(boxes.shown().isEmpty());
    board->filterBar->chkDeliveryGamang->click();
    EXPECT_TRUE(board->filterBar->chkDeliveryGamang->isChecked());
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("주문대행, 배달대행 중\r\n하나는 반드시 선택해야 합니다.")));
}

TEST_F(BoardRefresh, TelephoneEditsTakeOnlyDigitsAndTheControlKeys) {
    board->show();
    board->activateWindow();
    // Focus and key presses reach the edits reliably only in an active window, so the test stops
    // here if it does not become one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    for (QLineEdit* edit : {board->filterBar->advEdtPart04, board->filterBar->advEdtPart06}) {
        edit->setFocus();
        edit->clear();
        // Letters, the hyphen and the blank are dropped one by one as typed, and the digits around
        // them stay, giving "0123".
        QTest::keyClicks(edit, QStringLiteral("01a2-3 b"));
        EXPECT_EQ(edit->text(), QStringLiteral("0123"));
        // Backspace arrives as a character too, so a filter that let only digits through would
        // make the edit impossible to correct.
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QStringLiteral("012"));
    }
    board->filterBar->advEdtPart05->setFocus();   // entering a search edit empties the others
    EXPECT_TRUE(board->filterBar->advEdtPart04->text().isEmpty());
    QTest::keyClicks(board->filterBar->advEdtPart05, QStringLiteral("kim-1"));
    EXPECT_EQ(board->filterBar->advEdtPart05->text(), QStringLiteral("kim-1"));

    board->filterBar->cb_Search->setCurrentIndex(1);   // 접수번호
    board->filterBar->ed_Condition->setFocus();
    QTest::keyClicks(board->filterBar->ed_Condition, QStringLiteral("12x3"));
    EXPECT_EQ(board->filterBar->ed_Condition->text(), QStringLiteral("123"));
    // The filter depends on the entry chosen when a key is pressed. Changing the entry neither
    // empties the condition nor checks what it already holds, so the letters are added after
    // "123".
    board->filterBar->cb_Search->setCurrentIndex(0);   // 상담원ID
    QTest::keyClicks(board->filterBar->ed_Condition, QStringLiteral("ab"));
    EXPECT_EQ(board->filterBar->ed_Condition->text(), QStringLiteral("123ab"));

    // Besides digits these are Ctrl+C, backspace, line feed, carriage return and Ctrl+V. Ctrl+A
    // (0x01) and Escape (0x1b) are among the characters held back.
    for (char c : {'\x03', '\x08', '\x0a', '\x0d', '\x16', '7'})
        EXPECT_TRUE(digitFilterPasses(QChar(c))) << int(c);
    for (char c : {'a', '-', ' ', '\x01', '\x1b'})
        EXPECT_FALSE(digitFilterPasses(QChar(c))) << int(c);
}

TEST_F(BoardRefresh, LegendDoubleClickAnsweredThroughTheColourSeamWritesTheStatusKey) {
    // Gives the program a home of its own for this test, so that g_IniPath does not lead to real
    // settings. It has to exist before the file is written and the window initialised.
    ProgramHome home;
    ASSERT_TRUE(home.isValid());
    {
        // The inner block closes the file before the window reads or writes it.
        QFile file(g_IniPath);   // the routines write only into an existing file
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[AcceptWin]\r\n");
    }
    DialogResponder dialogs;
    // One colour is queued for one dialog. The second double click finds no answer left and counts
    // as cancelled.
    dialogs.colors.append(QColor(0x12, 0x34, 0x56));
    board->setup().Proc_Initialization();
    QLabel* label = board->pnlColorSet->lb_Common[3];
    EXPECT_EQ(label->text(), QStringLiteral("강제"));
    QTest::mouseDClick(label, Qt::LeftButton);
    ASSERT_EQ(dialogs.askedColors.size(), 1);
    EXPECT_EQ(dialogs.askedColors[0], QColor(0xCE, 0xFF, 0xCE));   // $00CEFFCE: blue, green, red
    // The label's position gives the key, so label 3 writes CB_03. The value is written as blue,
    // green, red: the colour 12 34 56 becomes $00563412.
    EXPECT_EQ(IniFile(g_IniPath).ReadString(QStringLiteral("Status"), QStringLiteral("CB_03"), QString()),
              QStringLiteral("$00563412"));
    QTest::mouseDClick(board->pnlColorSet->lb_Common[0], Qt::LeftButton);   // cancelled: nothing written
    // The default "none" comes back only if the key is missing, which tells a cancelled choice
    // apart from an empty value written to the file.
    EXPECT_EQ(IniFile(g_IniPath).ReadString(QStringLiteral("Status"), QStringLiteral("CB_00"), QStringLiteral("none")),
              QStringLiteral("none"));
    board->cxBtnColorSet->click();
    EXPECT_TRUE(board->pnlColorSet->isVisibleTo(board.get()));
    board->pnlColorSet->SpeedButton11->click();
    EXPECT_FALSE(board->pnlColorSet->isVisibleTo(board.get()));
}

} // namespace
