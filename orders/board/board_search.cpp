// The board's search: the values its filter bar builds, the request, the merge of the reply
// pages and the fill of the visible view; its start-up and its colours.
#include "orders/board/tfrm_jon03.h"

#include "core/files/daily_log.h"
#include "core/files/log.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "core/settings/startup_settings.h"
#include "core/text/date_text.h"
#include "core/ui/tfrm_flash.h"
#include "orders/board/board_countdown.h"
#include "orders/board/board_legend.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_info.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <exception>

namespace {

// cb_Search's 접수번호.
constexpr int kOrderNoSearch = 1;

// The AcceptWin keys and their defaults.
const char* const kAcceptWinKeys[4][2] = {
    {"General", "$00ED7328"}, {"STORE", "$0077FF77"}, {"CompanyColor", "$00FFA4FF"}, {"WorkerColor", "$00FFFF8E"}};

} // namespace

bool Tfrm_JON03::timedRefresh() const { return cb_UpDate->currentIndex() > 0; }

// A timed refresh keeps the board on the business day and counts down; 수동 lets the dates
// be chosen.
void Tfrm_JON03::applyRefreshChoice() {
    const bool timed = timedRefresh();
    if (timed) {
        filterBar->setDateRange(CurrentBusinessDay());
        showRefreshCount(refreshRestartCount(cb_UpDate->currentText()));
    }
    // The count is seen while it runs, also when the choice was set without a click.
    cxCEdt->setVisible(timed);
    filterBar->setDatesEnabled(!timed);
    if (timed)
        tmr_dis->start();
    else
        tmr_dis->stop();
}

void Tfrm_JON03::setStatusText(const QString& text) {
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setStatusText(0, text);
}

void Tfrm_JON03::searchTodayByOrderNo(const QString& orderNo) {
    filterBar->pop_dateClick(0);
    filterBar->setConditionSearch(kOrderNoSearch, QString(orderNo).remove(QLatin1Char('-')));
    rb_SearchClick();
}

bool Tfrm_JON03::func_BoardHasRows() {
    if (boardModel->rowCount() == 0)
        return false;
    tmr_dis->stop();
    return true;
}

void Tfrm_JON03::rb_SearchClick() {
    try {
        rb_Search->setProperty("Tag", 0);
        proc_OrderSearch();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("Jon03[rb_SearchClick]:") + QString::fromUtf8(e.what()));
    }
}

// Both 검색 buttons search; a right click on either offers 초기화조회. Hidden while order tabs
// show, 검색 and 접수 keep their room, so the buttons beside them stay where the user expects.
void Tfrm_JON03::setupSearchButtons() {
    pop_search = new QMenu(this);
    pop_search->setObjectName(QStringLiteral("pop_search"));
    pmm_search = pop_search->addAction(QStringLiteral("초기화조회"));
    pmm_search->setObjectName(QStringLiteral("pmm_search"));
    connect(pmm_search, &QAction::triggered, this, &Tfrm_JON03::pmm_searchClick);
    connect(rb_Search, &QPushButton::clicked, this, &Tfrm_JON03::rb_SearchClick);
    rb_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rb_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pop_search->popup(rb_Search->mapToGlobal(pos)); });
    connect(filterBar, &BoardFilterBar::searchRequested, this, &Tfrm_JON03::rb_SearchClick);
    connect(filterBar, &BoardFilterBar::searchMenuRequested, pop_search,
            [this](const QPoint& globalPos) { pop_search->popup(globalPos); });
    for (QPushButton* button : {rb_Search, rb_Accept}) {
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
}

void Tfrm_JON03::pmm_searchClick() {
    if (g_UserInfo.UserType == QLatin1String("70"))
        return;
    boardState.keyA.clear();
    boardState.keyB.clear();
    rb_Search->setProperty("Tag", 0);
    proc_OrderSearch();
}

// The criteria of the search as the request sends them; false (after its message) when a
// criterion is missing or wrong.
bool Tfrm_JON03::readSearchValues(OrderSearchValues& v) {
    const BoardFilterBar::Search search = filterBar->searchValues(g_UserInfo, g_SelBrNo);
    if (!search.refusal.isEmpty()) {
        ShowMessageBox(search.refusal, kBoxInfo);
        return false;
    }
    v = search.values;
    return true;
}

void Tfrm_JON03::proc_OrderSearch() {
    bool waiting = false;
    try {
        const QString businessDate = boardBusinessDate(Clock::now());
        if (businessDate != boardState.businessDate) {
            filterBar->setDateRange(CurrentBusinessDay());
            boardState.businessDate = businessDate;
        }
        cxHintStyleController1.hideHint();
        applyRefreshChoice();
        OrderSearchValues v;
        if (!readSearchValues(v))
            return;
        const QString key = conditionKey(v);
        if (key != boardState.keyA) {
            boardState.keyA = key;
            boardModel->clearRaw();
            boardState.changeStamp.clear();
        }
        if (!boardState.changeStamp.isEmpty() && boardState.changeStamp.size() != 14) {
            boardState.changeStamp.clear();
            return;
        }
        if (key != boardState.keyB) {
            boardState.keyB = key;
            boardModel->clearVisible();
        }
        const QString proc = searchProcedure(v.startDate, Clock::now());
        // A past business day is loaded once, until the conditions change.
        if (proc == kPastSearchProc && !boardState.changeStamp.isEmpty())
            return;
        v.changeStamp = boardState.changeStamp;

        setStatusText(QStringLiteral("조회 처리 중..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        waiting = true;
        tmr_dis->stop();
        rb_Search->setEnabled(false);
        boardState.incremental = !boardState.changeStamp.isEmpty();
        const ProcResult result = RunProc(orderSearchCall(proc, v));
        bool merged = false;
        if (!result.sent) {
            if (MainWindowHost* main = host<MainWindowHost>())
                main->stopMessagePoll();
            cb_UpDate->setCurrentIndex(0);
        } else {
            merged = mergePages(result.pageBytes, v.statusSet);
        }
        if (merged) {
            if (MainWindowHost* main = host<MainWindowHost>())
                main->restartMessagePoll();
            fillGrid(v);
            proc_AlertSound();
            sg_counsel->proc_lap_time(boardState.previousStamp);
            if (MainWindowHost* main = host<MainWindowHost>())
                main->refreshStoreFeeStatus();
            tmr_search->start();
        } else {
            // Nothing re-enables 검색 after a failed search but the user's next choice.
            rb_Search->setEnabled(true);
        }
        QApplication::restoreOverrideCursor();
        waiting = false;
        if (frmFlash3)
            frmFlash3->proc_OverlayShow(false, frmFlash3->lblRltCnt->text().toInt());
        if (timedRefresh())
            tmr_dis->start();
    } catch (const std::exception&) {
        rb_Search->setEnabled(true);
        if (waiting)
            QApplication::restoreOverrideCursor();
    }
}

// Every page in order until one fails; true when the last one merged. Only then does the
// reply's stamp become the board's, so a search cut short asks for the same changes again.
bool Tfrm_JON03::mergePages(const QList<QByteArray>& pages, const QString& statusSet) {
    OrderMerge merge(*boardModel, boardState, g_UserInfo.UserType, g_UserInfo.HdCode, g_UserInfo.BrCode);
    bool merged = false;
    for (int i = 0; i < pages.size(); ++i) {
        setStatusText(QStringLiteral("처리중  [ %1 / %2 ]").arg(i + 1).arg(pages.size()));
        if (frmFlash3)
            frmFlash3->lblRltCnt->setText(QStringLiteral("%1/%2").arg(i + 1).arg(pages.size()));
        switch (merge.func_AcceptInsert(pages.at(i), QLatin1Char(',') + statusSet, i + 1)) {
        case OrderMerge::Outcome::Merged:
            setStatusText(merge.lastPage() ? QStringLiteral("정렬중...") : QStringLiteral("조회완료..."));
            merged = true;
            continue;
        case OrderMerge::Outcome::Unchanged:
            merged = true;
            continue;
        case OrderMerge::Outcome::Malformed: {
            QFile keep(g_ProgramPath + QStringLiteral("sList.xml"));
            if (keep.open(QIODevice::WriteOnly | QIODevice::Truncate))
                keep.write(pages.at(i));
            WriteDailyLog(QStringLiteral("XML PARSING ERROR"));
            return false;
        }
        case OrderMerge::Outcome::Refused:
            if (MainWindowHost* main = host<MainWindowHost>())
                main->stopMessagePoll();
            cb_UpDate->setCurrentIndex(0);
            ShowMessageBox(merge.failure(), kBoxError);
            return false;
        case OrderMerge::Outcome::Failed:
            return false;
        }
    }
    if (merged)
        merge.commit();
    return merged;
}

// The legend sits under the top buttons where the 색상 button shows it; its colours paint the
// rows.
void Tfrm_JON03::setupLegend() {
    pnlColorSet = new BoardLegend(this);
    pnlColorSet->move(68, 2);
    connect(cxBtnColorSet, &QPushButton::clicked, pnlColorSet, [this] {
        pnlColorSet->show();
        pnlColorSet->raise();
    });
    connect(pnlColorSet, &BoardLegend::coloursChanged, boardModel, &BoardModel::setLegendColours);
    boardModel->setLegendColours(pnlColorSet->legendColours);
}

void Tfrm_JON03::readBoardColours() {
    for (size_t i = 0; i < acceptWinColours.size(); ++i)
        acceptWinColours[i] = iniColourOr(QStringLiteral("AcceptWin"), QString::fromLatin1(kAcceptWinKeys[i][0]),
                                          QString::fromLatin1(kAcceptWinKeys[i][1]));
    pnlColorSet->readColours();
}

void Tfrm_JON03::Proc_Initialization() {
    try {
        boardState.keyA.clear();
        boardState.keyB.clear();
        boardState.changeStamp.clear();
        boardState.previousStamp.clear();
        cb_UpDate->setCurrentIndex(0);
        filterBar->resetFilters(g_UserInfo.storeUser());
        readBoardColours();
        proc_config();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("JON01[Proc_Initialization]:") + QString::fromUtf8(e.what()), kBoxInfo);
    }
    QApplication::restoreOverrideCursor();
}

void Tfrm_JON03::proc_config() {
    try {
        g_OrderInfo = TORDERINFO();
        boardState.counters.fill(0);
        filterBar->cb_Search->setCurrentIndex(0);
        // The countdown starts only with the first search.
        cb_UpDate->setCurrentIndex(1);
        sg_counsel->proc_Set_grid();
        filterBar->setDateRange(CurrentBusinessDay());
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("JON01[proc_config]:") + QString::fromUtf8(e.what()), kBoxInfo);
    }
}
