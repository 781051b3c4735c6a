// The board's refresh: the refresh choice, the countdown with its timers, and the date
// presets that take the board off its timed refresh.
#include "orders/board/tfrm_jon03.h"

#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "orders/board/board_countdown.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <exception>

void Tfrm_JON03::setupRefresh() {
    connect(cb_UpDate, &QComboBox::activated, this, &Tfrm_JON03::cb_UpDateClick);
    connect(tmr_dis, &QTimer::timeout, this, &Tfrm_JON03::tmr_disTimer);
    connect(tmr_dis_check, &QTimer::timeout, this, &Tfrm_JON03::tmr_dis_checkTimer);
    connect(tmr_search, &QTimer::timeout, this, &Tfrm_JON03::tmr_searchTimer);
    // A date preset for another day takes the board off its timed refresh.
    connect(filterBar, &BoardFilterBar::manualRefreshNeeded, this, [this] {
        if (!timedRefresh())
            return;
        cb_UpDate->setCurrentIndex(0);
        cb_UpDateClick();
    });
}

bool Tfrm_JON03::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched == sg_counsel->viewport())
        cxHintStyleController1.hideHint();
    if (event->type() == QEvent::MouseButtonDblClick && watched == sg_counsel->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton) {
            sg_counselCellDblClick(sg_counsel->indexAt(mouse->position().toPoint()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_JON03::showRefreshCount(int count) { cxCEdt->setText(QString::number(count)); }

void Tfrm_JON03::cb_UpDateClick() {
    const int seconds = refreshSeconds(cb_UpDate->currentText());
    if (cb_UpDate->currentIndex() > 0 && seconds < 1)
        cb_UpDate->setCurrentIndex(0);
    if (cb_UpDate->currentIndex() == 0) {
        showRefreshCount(0);
        cxCEdt->hide();
        rb_Search->setEnabled(true);
        filterBar->setDatesEnabled(true);
        tmr_dis->stop();
        return;
    }
    filterBar->setDateRange(CurrentBusinessDay());
    showRefreshCount(seconds);
    cxCEdt->show();
    cxCEdt->setFocus();
    filterBar->setDatesEnabled(false);
    tmr_dis->setInterval(countdownInterval(cb_UpDate->currentIndex()));
    tmr_dis->start();
    tmr_dis_check->start();
}

void Tfrm_JON03::tmr_disTimer() {
    if (alertSoundsPlaying)
        return;
    try {
        disCheckTag = 0;
        const CountdownTick tick =
            countdownTick(!timedRefresh(), !pnlJon00->isHidden(), cxCEdt->text(), cb_UpDate->currentText());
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
            rb_Search->setProperty("Tag", 0);
            proc_OrderSearch();
            tmr_dis->start();
            break;
        }
        cxCEdt->setText(tick.countText);
    } catch (const std::exception&) {
        // A bad tick must not stop the board.
    }
}

void Tfrm_JON03::tmr_searchTimer() {
    tmr_search->stop();
    rb_Search->setEnabled(true);
    if (!timedRefresh())
        return;
    showRefreshCount(refreshRestartCount(cb_UpDate->currentText()));
    tmr_dis->start();
}

void Tfrm_JON03::resumeTimedRefresh() {
    if (timedRefresh())
        tmr_dis->start();
}

void Tfrm_JON03::tmr_dis_checkTimer() {
    if (alertSoundsPlaying)
        return;
    tmr_dis_check->stop();
    if (countdownCheck(g_UserInfo.UserType, timedRefresh(), tmr_dis->isActive(), disCheckTag))
        tmr_dis->start();
    if (countdownCheckRepeats(g_UserInfo.UserType))
        tmr_dis_check->start();
}
