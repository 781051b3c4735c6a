/*
 * Brings the board to its starting state and fits its panels to the kind of user. The constructor
 * makes the colour legend and ties it to the model, and the other methods rely on that legend.
 * Proc_Initialization empties the search state, resets the filters and reads the colours, then
 * ends in proc_config, which drops the selected order and sets up the grid and the dates.
 */
#include "orders/board/board_setup.h"

#include "core/ui/tfrm_progress.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "orders/board/board_legend.h"
#include "orders/board/board_model.h"
#include "orders/board/board_refresh.h"
#include "orders/board/order_info.h"
#include "orders/board/tfrm_jon03.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <exception>

namespace {

// The AcceptWin keys and their defaults.
const char* const kAcceptWinKeys[4][2] = {
    {"General", "$00ED7328"}, {"STORE", "$0077FF77"}, {"CompanyColor", "$00FFA4FF"}, {"WorkerColor", "$00FFFF8E"}};

} // namespace

// The legend sits under the top buttons where the 색상 button shows it; its colours paint the
// rows.
BoardSetup::BoardSetup(Tfrm_JON03& board) : board_(board) {
    // The board's colour button and model must exist by now, as both are used here. pnlColorSet is
    // later used without a null check, so it is set before anything else can call on it.
    BoardLegend* legend = new BoardLegend(&board);
    board.pnlColorSet = legend;
    legend->move(68, 2);
    QObject::connect(board.cxBtnColorSet, &QPushButton::clicked, legend, [legend] {
        legend->show();
        // Widgets under the same parent can overlap, so the legend is lifted above its neighbours.
        legend->raise();
    });
    QObject::connect(legend, &BoardLegend::coloursChanged, board.boardModel, &BoardModel::setLegendColours);
    // The signal tells of later changes only, so the colours the legend has now are handed over
    // once by hand.
    board.boardModel->setLegendColours(legend->legendColours);
}

void BoardSetup::readBoardColours() {
    // The loop runs over the colours but also indexes the key table, so acceptWinColours must not
    // have more entries than the table has rows.
    for (size_t i = 0; i < acceptWinColours.size(); ++i)
        acceptWinColours[i] = iniColourOr(QStringLiteral("AcceptWin"), QString::fromLatin1(kAcceptWinKeys[i][0]),
                                          QString::fromLatin1(kAcceptWinKeys[i][1]));
    board_.pnlColorSet->readColours();
}

void BoardSetup::Proc_Initialization() {
    try {
        BoardState& state = board_.boardState;
        // With the change stamp empty the next proc_OrderSearch loads everything instead of
        // changes only. With the keys empty, any condition key that is not empty differs from
        // them, and both views are cleared first.
        state.keyA.clear();
        state.keyB.clear();
        state.changeStamp.clear();
        state.previousStamp.clear();
        // proc_config moves the choice on to index 1. If a step in between fails, the board stays
        // at the manual choice.
        board_.cb_UpDate->setCurrentIndex(0);
        board_.filterBar->resetFilters(g_UserInfo.storeUser());
        readBoardColours();
        proc_config();
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("JON01[Proc_Initialization]:") + QString::fromUtf8(e.what()), kBoxInfo);
    }
    // Outside the try, so a wait cursor set before the call goes away after a failure too; with
    // none set Qt does nothing.
    QApplication::restoreOverrideCursor();
}

void BoardSetup::proc_config() {
    // Failures are caught here and do not reach Proc_Initialization; the steps after the failing
    // one are left out.
    try {
        clearSelectedOrder();
        board_.boardState.counters.fill(0);
        board_.filterBar->cb_Search->setCurrentIndex(0);
        // The countdown starts only with the first search.
        board_.cb_UpDate->setCurrentIndex(1);
        board_.sg_counsel->proc_Set_grid();
        board_.filterBar->setDateRange(CurrentBusinessDay());
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("JON01[proc_config]:") + QString::fromUtf8(e.what()), kBoxInfo);
    }
}

void BoardSetup::proc_UserTypeLayout() {
    board_.sg_counsel->proc_StoreColumnsHide();
    proc_BoardPanelsLayout();
}

void BoardSetup::proc_BoardPanelsLayout() {
    const bool store = g_UserInfo.storeUser();
    board_.filterBar->layoutForUser(store);
    // Replaces the constructor's fixed place: the legend lines up with the left edge of its
    // button, 2 pixels below the top panel. With the panel at y 0 and 40 high, that is y 42. It
    // comes after layoutForUser, so any shift made there is taken in.
    board_.pnlColorSet->move(board_.cxBtnColorSet->mapTo(&board_, QPoint(0, 0)).x(),
                             board_.pnlTop1->y() + board_.pnlTop1->height() + 2);
}

void BoardSetup::proc_BoardPermission() {
    // The accept button is disabled whatever the user's rights. The font size is left to the main
    // window and skipped when there is none.
    board_.rb_Accept->setEnabled(false);
    if (MainWindowHost* main = host<MainWindowHost>())
        main->gridFontSize();
}

void BoardSetup::btn_ToStringGridClick() { runRegionLoader(&board_); }
