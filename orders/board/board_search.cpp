// The board's search: the values its filter bar builds, the request, the merge of the reply
// pages and the fill of the visible view.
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
#include "orders/board/board_refresh.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"
#include "orders/board/order_info.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <exception>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A whole day's load freed much of what it took on the way (each page's parse, the link's
// buffers); the C library keeps such memory for the process unless told, so a big day's first
// load would hold it for the rest of the day.
void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The criteria of the search as the request sends them; false when a criterion is missing or
// wrong, after its message the first time for that choice of the filters.
bool readSearchValues(BoardFilterBar& filters, OrderSearchValues& v) {
    const BoardFilterBar::Search search = filters.searchValues(g_UserInfo, g_SelBrNo);
    if (filters.takeRefusalToTell(search.refusal))
        ShowMessageBox(search.refusal, kBoxInfo);
    if (!search.refusal.isEmpty())
        return false;
    v = search.values;
    return true;
}

} // namespace

void Tfrm_JON03::setStatusText(const QString& text) {
    if (MainWindowHost* main = host<MainWindowHost>())
        main->setStatusText(0, text);
}

bool Tfrm_JON03::func_BoardHasRows() {
    if (boardModel->rowCount() == 0)
        return false;
    refresh_->tmr_dis->stop();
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

void Tfrm_JON03::pmm_searchClick() {
    if (g_UserInfo.UserType == QLatin1String("70"))
        return;
    boardState.keyA.clear();
    boardState.keyB.clear();
    rb_Search->setProperty("Tag", 0);
    proc_OrderSearch();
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
        refresh_->applyRefreshChoice();
        OrderSearchValues v;
        if (!readSearchValues(*filterBar, v))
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
        refresh_->tmr_dis->stop();
        rb_Search->setEnabled(false);
        boardState.incremental = !boardState.changeStamp.isEmpty();
        const bool wholeLoad = !boardState.incremental;
        bool merged = false;
        {
            // Each page is merged as the link has parsed it, while the next ones come in: a whole
            // day's pages are neither kept nor parsed a second time.
            ReplyMerge reply(*boardModel, boardState, QLatin1Char(',') + v.statusSet);
            const ProcResult result =
                RunProc(orderSearchCall(proc, v).eachPage([&reply](const ParsedPage& page) { reply.take(page); }));
            // The rows of the pages taken are all in the raw view, whatever became of the reply.
            reply.pages.settle();
            if (result.lostWithLink()) {
                // The link reconnects by itself; the refresh and the poll go on and ask again.
                setStatusText(QString());
            } else if (!result.sent) {
                if (MainWindowHost* main = host<MainWindowHost>())
                    main->stopMessagePoll();
                cb_UpDate->setCurrentIndex(0);
            } else {
                merged = finishMerge(reply);
            }
        }
        if (merged && wholeLoad)
            releaseFreedMemory();
        if (merged) {
            if (MainWindowHost* main = host<MainWindowHost>())
                main->restartMessagePoll();
            fillGrid(v);
            proc_AlertSound();
            sg_counsel->proc_lap_time(boardState.previousStamp);
            if (MainWindowHost* main = host<MainWindowHost>())
                main->refreshStoreFeeStatus();
            refresh_->tmr_search->start();
        } else {
            // Nothing re-enables 검색 after a failed search but the user's next choice.
            rb_Search->setEnabled(true);
        }
        QApplication::restoreOverrideCursor();
        waiting = false;
        if (frmFlash3)
            frmFlash3->proc_OverlayShow(false, frmFlash3->lblRltCnt->text().toInt());
        refresh_->resume();
    } catch (const std::exception&) {
        rb_Search->setEnabled(true);
        if (waiting)
            QApplication::restoreOverrideCursor();
    }
}

Tfrm_JON03::ReplyMerge::ReplyMerge(BoardModel& model, BoardState& state, const QString& statusSet)
    : merge(model, state, g_UserInfo.UserType, g_UserInfo.HdCode, g_UserInfo.BrCode), pages(merge, statusSet) {}

// Every page in order until one fails: the pages after it are still taken from the link, unmerged.
void Tfrm_JON03::ReplyMerge::take(const ParsedPage& page) {
    ++received;
    if (stopped)
        return;
    attempted = received;
    outcome = pages.take(page, attempted);
    switch (outcome) {
    case OrderMerge::Outcome::Merged:
    case OrderMerge::Outcome::Unchanged:
        anyMerged = true;
        return;
    case OrderMerge::Outcome::Malformed:
        keptPage = page.bytes.toByteArray();
        break;
    case OrderMerge::Outcome::Refused:
    case OrderMerge::Outcome::Failed:
        break;
    }
    stopped = true;
}

// Once the link is free: the progress the last page attempted left, and what its failure shows.
// True when the last page merged. Only then does the reply's stamp become the board's, so a
// search cut short asks for the same changes again.
bool Tfrm_JON03::finishMerge(ReplyMerge& reply) {
    if (reply.attempted == 0)
        return false;
    setStatusText(QStringLiteral("처리중  [ %1 / %2 ]").arg(reply.attempted).arg(reply.received));
    if (frmFlash3)
        frmFlash3->lblRltCnt->setText(QStringLiteral("%1/%2").arg(reply.attempted).arg(reply.received));
    switch (reply.outcome) {
    case OrderMerge::Outcome::Merged:
        setStatusText(reply.merge.lastPage() ? QStringLiteral("정렬중...") : QStringLiteral("조회완료..."));
        break;
    case OrderMerge::Outcome::Unchanged:
        break;
    case OrderMerge::Outcome::Malformed: {
        QFile keep(g_ProgramPath + QStringLiteral("sList.xml"));
        if (keep.open(QIODevice::WriteOnly | QIODevice::Truncate))
            keep.write(reply.keptPage);
        WriteDailyLog(QStringLiteral("XML PARSING ERROR"));
        return false;
    }
    case OrderMerge::Outcome::Refused:
        if (MainWindowHost* main = host<MainWindowHost>())
            main->stopMessagePoll();
        cb_UpDate->setCurrentIndex(0);
        ShowMessageBox(reply.merge.failure(), kBoxError);
        return false;
    case OrderMerge::Outcome::Failed:
        return false;
    }
    if (reply.anyMerged)
        reply.merge.commit();
    return reply.anyMerged;
}
