/*
 * Repeats the board's search by counting down in the text of the count field, as long as the
 * choice stands above index 0. Each tick of tmr_dis hands that text to countdownTick, which gives
 * back the next text and what to do, and searchDue goes out when a search is due. Once a search
 * has succeeded the board starts tmr_search, which frees the search button, writes a fresh count
 * and sets the countdown going. The ticks and the checks of tmr_dis_check share disCheckTag, and
 * both stand back while alertSoundsPlaying is set.
 */
#include "orders/board/board_refresh.h"

#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "orders/board/board_countdown.h"
#include "orders/board/board_filter_bar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <exception>

namespace {

// The timer is only prepared, not started; its owner deletes it.
QTimer* makeTimer(QObject* owner, const char* name, int intervalMs, bool singleShot) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

TimedRefresh::TimedRefresh(const Controls& controls, QObject* parent) : QObject(parent), c_(controls) {
    // The 1300 ms hold until cb_UpDateClick sets the interval of the choice. The other starts of
    // this timer use whatever interval it has by then.
    tmr_dis = makeTimer(this, "tmr_dis", 1300, false);
    tmr_dis_check = makeTimer(this, "tmr_dis_check", 1000, false);
    tmr_search = makeTimer(this, "tmr_search", 300, true);
    // activated comes from the user's choice only. Code that calls setCurrentIndex must call
    // cb_UpDateClick itself when the timers and the dates are to follow.
    connect(&c_.choice, &QComboBox::activated, this, &TimedRefresh::cb_UpDateClick);
    connect(tmr_dis, &QTimer::timeout, this, &TimedRefresh::tmr_disTimer);
    connect(tmr_dis_check, &QTimer::timeout, this, &TimedRefresh::tmr_dis_checkTimer);
    connect(tmr_search, &QTimer::timeout, this, &TimedRefresh::tmr_searchTimer);
    // A date preset for another day takes the board off its timed refresh.
    connect(&c_.filters, &BoardFilterBar::manualRefreshNeeded, this, [this] {
        if (!timedRefresh())
            return;
        c_.choice.setCurrentIndex(0);
        cb_UpDateClick();
    });
}

bool TimedRefresh::timedRefresh() const { return c_.choice.currentIndex() > 0; }

void TimedRefresh::showRefreshCount(int count) { c_.count.setText(QString::number(count)); }

void TimedRefresh::cb_UpDateClick() {
    const int seconds = refreshSeconds(c_.choice.currentText());
    // A choice whose text gives no whole second falls back to index 0. The index is read again
    // below, so it is then handled as the manual choice.
    if (c_.choice.currentIndex() > 0 && seconds < 1)
        c_.choice.setCurrentIndex(0);
    if (c_.choice.currentIndex() == 0) {
        showRefreshCount(0);
        c_.count.hide();
        c_.search.setEnabled(true);
        c_.filters.setDatesEnabled(true);
        tmr_dis->stop();
        return;
    }
    c_.filters.setDateRange(CurrentBusinessDay());
    showRefreshCount(seconds);
    c_.count.show();
    c_.count.setFocus();
    c_.filters.setDatesEnabled(false);
    tmr_dis->setInterval(countdownInterval(c_.choice.currentIndex()));
    tmr_dis->start();
    tmr_dis_check->start();
}

void TimedRefresh::tmr_disTimer() {
    // The timer goes on but the tick is dropped: the count keeps its number and goes on from there
    // once the sounds end.
    if (alertSoundsPlaying)
        return;
    try {
        // A tick that gets this far shows the countdown is alive, so the count of checks starts
        // over.
        disCheckTag = 0;
        const CountdownTick tick =
            countdownTick(!timedRefresh(), !c_.orderTabs.isHidden(), c_.count.text(), c_.choice.currentText());
        switch (tick.action) {
        case CountdownTick::Action::StopAll:
            tmr_dis->stop();
            tmr_dis_check->stop();
            break;
        case CountdownTick::Action::StopCountdown:
            tmr_dis->stop();
            break;
        case CountdownTick::Action::Count:
            break;
        case CountdownTick::Action::Search:
            c_.search.setProperty("Tag", 0);
            emit searchDue();
            // Started after the signal, so the countdown goes on even if a slot run by the emit
            // stopped it.
            tmr_dis->start();
            break;
        }
        // Written last, so this text replaces a count that a search run during the emit has put
        // there.
        c_.count.setText(tick.countText);
    } catch (const std::exception&) {
        // A bad tick must not stop the board.
    }
}

void TimedRefresh::tmr_searchTimer() {
    // The timer is single-shot, so this matters only when the method is called directly.
    tmr_search->stop();
    c_.search.setEnabled(true);
    if (!timedRefresh())
        return;
    showRefreshCount(refreshRestartCount(c_.choice.currentText()));
    tmr_dis->start();
}

void TimedRefresh::resume() {
    if (timedRefresh())
        tmr_dis->start();
}

void TimedRefresh::tmr_dis_checkTimer() {
    if (alertSoundsPlaying)
        return;
    // Each start gives one check, repeated only for the user types countdownCheckRepeats accepts.
    // While sounds play, the return above comes before this stop, so the check is put off to the
    // next second instead of lost.
    tmr_dis_check->stop();
    if (countdownCheck(g_UserInfo.UserType, timedRefresh(), tmr_dis->isActive(), disCheckTag))
        tmr_dis->start();
    if (countdownCheckRepeats(g_UserInfo.UserType))
        tmr_dis_check->start();
}

// Unlike cb_UpDateClick it leaves the interval, the focus and the search button alone, and takes
// its count from refreshRestartCount.
void TimedRefresh::applyRefreshChoice() {
    const bool timed = timedRefresh();
    if (timed) {
        c_.filters.setDateRange(CurrentBusinessDay());
        showRefreshCount(refreshRestartCount(c_.choice.currentText()));
    }
    // The count is seen while it runs, also when the choice was set without a click.
    c_.count.setVisible(timed);
    c_.filters.setDatesEnabled(!timed);
    if (timed)
        tmr_dis->start();
    else
        tmr_dis->stop();
}

// The choice is left as it stands, so resume() can start the countdown again later.
void TimedRefresh::stop() {
    tmr_search->stop();
    tmr_dis->stop();
    tmr_dis_check->stop();
}
