// The board's filter controls and its refresh: the toggles and 전체, the service-kind
// refusals, the search edits' keys, the date popups and rules, the refresh choice and the
// countdown with its timers.
#include "orders/board/tfrm_jon03.h"

#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "orders/board/board_countdown.h"
#include "orders/board/board_dates.h"

#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <exception>

namespace {

const QString kNoStoreKind = QStringLiteral("주문대행, 배달대행 중\r\n하나는 반드시 선택해야 합니다.");
const QString kNoKind = QStringLiteral("주문, 배달, 퀵, 주문->배달 중\r\n하나는 반드시 선택해야 합니다.");

// The 상담원ID entry of cb_Search lets every key through.
constexpr int kCounsellorIdSearch = 0;

} // namespace

void Tfrm_JON03::setupFilters() {
    const auto toggles = statusToggleButtons();
    for (QAbstractButton* toggle : toggles) {
        if (toggle == cb_AA)
            connect(toggle, &QAbstractButton::clicked, this, &Tfrm_JON03::cb_AAClick);
        else
            connect(toggle, &QAbstractButton::clicked, this, [this, toggle] { statusToggleClick(toggle); });
    }
    for (QCheckBox* box : {chkOrderGamang, chkDeliveryGamang, CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(box, &QCheckBox::clicked, this, [this, box] { kindBoxClick(box); });
    for (QLineEdit* edit : searchEdits())
        edit->installEventFilter(this);
    ed_Condition->installEventFilter(this);
}

void Tfrm_JON03::setupRefresh() {
    connect(cb_UpDate, &QComboBox::activated, this, &Tfrm_JON03::cb_UpDateClick);
    connect(tmr_dis, &QTimer::timeout, this, &Tfrm_JON03::tmr_disTimer);
    connect(tmr_dis_check, &QTimer::timeout, this, &Tfrm_JON03::tmr_dis_checkTimer);
    connect(tmr_search, &QTimer::timeout, this, &Tfrm_JON03::tmr_searchTimer);
    pop_date = makeDateMenu({{QStringLiteral("오늘"), 0}, {QStringLiteral("어제"), 1}, {QStringLiteral("2일전"), 2},
                             {QStringLiteral("3일전"), 3}, {QStringLiteral("4일전"), 4}, {QStringLiteral("5일전"), 5},
                             {QStringLiteral("6일전"), 6}, {QStringLiteral("7일전"), 7},
                             {QStringLiteral("최근일주일"), 8}, {QStringLiteral("최근한달"), 9},
                             {QStringLiteral("1일~말일"), 10}},
                            &Tfrm_JON03::pop_dateClick);
    pop_date->setObjectName(QStringLiteral("pop_date"));
    for (QAction* hidden : pop_date->actions().mid(8))
        hidden->setVisible(false);
    pop_date2 = makeDateMenu({{QStringLiteral("어제"), 1}, {QStringLiteral("2일전"), 2}, {QStringLiteral("3일전"), 3},
                              {QStringLiteral("4일전"), 4}, {QStringLiteral("5일전"), 5}, {QStringLiteral("6일전"), 6}},
                             &Tfrm_JON03::pop_date2Click);
    pop_date2->setObjectName(QStringLiteral("pop_date2"));
    RbButton1->setProperty("popup", QVariant::fromValue<QObject*>(pop_date));
    connect(RbButton1, &QToolButton::pressed, this, [this] {
        if (auto* menu = qobject_cast<QMenu*>(RbButton1->property("popup").value<QObject*>()))
            menu->popup(QCursor::pos());
    });
    for (QDateEdit* edit : {de_stDate, de_edDate}) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint& pos) { pop_date2->popup(edit->mapToGlobal(pos)); });
    }
    connect(de_stDate, &QDateEdit::dateChanged, this, &Tfrm_JON03::de_stDateChange);
}

QMenu* Tfrm_JON03::makeDateMenu(const QList<std::pair<QString, int>>& entries, void (Tfrm_JON03::*click)(int)) {
    auto* menu = new QMenu(this);
    for (const auto& [caption, tag] : entries) {
        QAction* action = menu->addAction(caption);
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, click, tag] { (this->*click)(tag); });
    }
    return menu;
}

void Tfrm_JON03::statusToggleClick(QAbstractButton* toggle) {
    setToggleDown(toggle, toggle->isChecked());
    bool all = true;
    for (QAbstractButton* t : statusToggleButtons())
        if (t != cb_AA)
            all = all && t->isChecked();
    setToggleDown(cb_AA, all);
}

void Tfrm_JON03::cb_AAClick() {
    const bool down = cb_AA->isChecked();
    for (QAbstractButton* toggle : statusToggleButtons())
        setToggleDown(toggle, down);
}

void Tfrm_JON03::kindBoxClick(QCheckBox* box) {
    const bool store = g_UserInfo.storeUser();
    const QList<QCheckBox*> boxes = store ? QList<QCheckBox*>{chkOrderGamang, chkDeliveryGamang}
                                          : QList<QCheckBox*>{CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    if (!boxes.contains(box))
        return;
    for (QCheckBox* b : boxes)
        if (b->isChecked())
            return;
    ShowMessageBox(store ? kNoStoreKind : kNoKind, kBoxInfo);
    box->setChecked(true);
}

bool Tfrm_JON03::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched == sg_counsel->viewport())
        cxHintStyleController1.hideHint();
    if (event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == sg_counsel->viewport() && mouse->button() != Qt::RightButton) {
            sg_counselCellDblClick(sg_counsel->indexAt(mouse->position().toPoint()));
            return true;
        }
        for (QLabel* label : lb_Common)
            if (watched == label) {
                lb_CommonDblClick(label);
                return true;
            }
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        advEdtPart01Enter();
    } else if (event->type() == QEvent::KeyPress) {
        const bool digitsOnly = edit == advEdtPart04 || edit == advEdtPart06 ||
                                (edit == ed_Condition && cb_Search->currentIndex() != kCounsellorIdSearch);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type no character (arrows, Home) never reach a character filter.
        if (digitsOnly && !key->text().isEmpty() && !digitFilterPasses(key->text().at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_JON03::showRefreshCount(int count) { cxCEdt->setText(QString::number(count)); }

void Tfrm_JON03::applyDateRange(const BoardDateRange& range) {
    if (!range.start.isValid())
        return;
    if (range.manualRefresh && timedRefresh()) {
        cb_UpDate->setCurrentIndex(0);
        cb_UpDateClick();
    }
    de_stDate->setDate(range.start);
    de_edDate->setDate(range.end);
}

void Tfrm_JON03::pop_dateClick(int tag) { applyDateRange(popDateRange(tag, businessDay(), Clock::now().date())); }

void Tfrm_JON03::pop_date2Click(int tag) { applyDateRange(popDate2Range(tag, businessDay())); }

void Tfrm_JON03::de_stDateChange() {
    de_edDate->setDate(endDateForStart(de_stDate->date(), g_UserInfo.storeUser(), Clock::now(), businessDay()));
}

void Tfrm_JON03::cb_UpDateClick() {
    const int seconds = refreshSeconds(cb_UpDate->currentText());
    if (cb_UpDate->currentIndex() > 0 && seconds < 1)
        cb_UpDate->setCurrentIndex(0);
    if (cb_UpDate->currentIndex() == 0) {
        showRefreshCount(0);
        cxCEdt->hide();
        rb_Search->setEnabled(true);
        de_stDate->setEnabled(true);
        de_edDate->setEnabled(true);
        tmr_dis->stop();
        return;
    }
    setDateRange(businessDay());
    showRefreshCount(seconds);
    cxCEdt->show();
    cxCEdt->setFocus();
    de_stDate->setEnabled(false);
    de_edDate->setEnabled(false);
    tmr_dis->setInterval(countdownInterval(cb_UpDate->currentIndex()));
    tmr_dis->start();
    tmr_dis_check->start();
}

void Tfrm_JON03::tmr_disTimer() {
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
    tmr_dis_check->stop();
    if (countdownCheck(g_UserInfo.UserType, timedRefresh(), tmr_dis->isActive(), disCheckTag))
        tmr_dis->start();
    if (countdownCheckRepeats(g_UserInfo.UserType))
        tmr_dis_check->start();
}
