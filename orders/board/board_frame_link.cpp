/*
 * Passes the program shell's requests on to the order board and to the helpers it owns: its setup,
 * order tabs, popup, store panels and order link. No order data is kept here; the state lives in
 * the board, so a request acts on whatever the board shows at that moment. Edit and print first
 * check the focused grid row, and a call from the telephone is filled into the order window that
 * is current at the time.
 */
#include "orders/board/board_frame_link.h"

#include "orders/board/board_order_link.h"
#include "orders/board/board_popup.h"
#include "orders/board/board_setup.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/tfrm_jon01.h"
#include "platform/sound_player.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

QWidget* BoardFrameLink::boardWindow() { return &board_; }

// A negative freeSlot() means that no order window is free, so the result tells whether the shell
// can open an order, not merely that the creation was tried.
bool BoardFrameLink::createFirstOrderWindows() {
    board_.orderTabs().createOrderSlots(0, 1);
    return board_.orderTabs().freeSlot() >= 0;
}

void BoardFrameLink::setHintPause(int ms) { board_.cxHintStyleController1.hidePause = ms; }

void BoardFrameLink::hideHint() { board_.cxHintStyleController1.hideHint(); }

void BoardFrameLink::loadRegions() { board_.setup().btn_ToStringGridClick(); }

void BoardFrameLink::applyUserLayout() { board_.setup().proc_UserTypeLayout(); }

void BoardFrameLink::startForUser(bool exportAllowed) {
    // The setup has to run before the search below, which already works with the board's filters
    // and grid.
    board_.setup().Proc_Initialization();
    // The board shows the day at once; its timed refresh counts from this first search.
    board_.rb_SearchClick();
    board_.ButtonOrderListExcelSave->setVisible(exportAllowed);
}

void BoardFrameLink::buildGoodsMenu() {
    board_.storePanels().proc_GoodsMenuPanels();
    board_.storePanels().proc_GoodsMenuItems();
}

void BoardFrameLink::applyPermissions() { board_.setup().proc_BoardPermission(); }

void BoardFrameLink::fillBranchNames(const QStringList& names) {
    QComboBox* combo = board_.filterBar->cb_branch_Name2;
    combo->clear();
    combo->addItems(names);
    // An empty list leaves the combo without a choice (-1); otherwise the first branch is
    // preselected.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void BoardFrameLink::search() { board_.rb_SearchClick(); }

void BoardFrameLink::accept() { board_.rb_AcceptClick(); }

bool BoardFrameLink::focusedOrderSelected() const {
    const QTableView* grid = board_.sg_counsel;
    if (!grid || !grid->model())
        return false;
    // The current cell decides, not the selection: with several rows marked, only the row holding
    // the focus is looked at.
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return false;
    // The shared-call column is found by its header caption, so moving or adding columns does no
    // harm, but renaming the caption would. Only the exact text "Y" marks a shared call; an empty
    // cell or a grid without that column counts as an ordinary order.
    const QAbstractItemModel* model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("공유콜"))
            return model->index(current.row(), c).data().toString() != QLatin1String("Y");
    return true;
}

void BoardFrameLink::editFocusedOrder() {
    if (focusedOrderSelected())
        board_.pm_EditClick();
}

void BoardFrameLink::printFocusedOrder() {
    if (focusedOrderSelected())
        board_.popup().N17Click();
}

void BoardFrameLink::setGridFontSize(int pointSize, int rowHeight) {
    board_.sg_counsel->cxStyle15.font.setPointSize(pointSize);
    board_.sg_counsel->cxStyle1.font.setPointSize(pointSize);
    // Font and row height go to two different objects, and either may be null: the font to the
    // widget around the grid, the heights to the table view's headers.
    const auto apply = [pointSize, rowHeight](QWidget* grid, QTableView* view) {
        if (grid) {
            QFont f = grid->font();
            f.setPointSize(pointSize);
            grid->setFont(f);
        }
        if (view) {
            // Updates are held back so that the two header changes are painted once, not one after
            // the other.
            view->setUpdatesEnabled(false);
            view->verticalHeader()->setDefaultSectionSize(rowHeight);
            view->horizontalHeader()->setFixedHeight(rowHeight);
            view->setUpdatesEnabled(true);
        }
    };
    apply(board_.Grd2, board_.sg_counsel);
    // The second window may not exist; the null checks in the lambda come too late for it, since
    // its members are read to make the call.
    if (frm_COM01)
        apply(frm_COM01->cxGrid1, frm_COM01->stg_WkList_View);
}

void BoardFrameLink::playSound(const QString& file) {
    if (board_.MediaPlayer1)
        board_.MediaPlayer1->play(file);
}

bool BoardFrameLink::showCallingRider(const QString& telephone) {
    return board_.orderLink().showCallingRider(telephone);
}

bool BoardFrameLink::hasFreeOrderWindow() const { return board_.orderTabs().freeSlot() >= 0; }

bool BoardFrameLink::hasOpenOrderTab() const { return board_.cxTabControl1->count() > 0; }

void BoardFrameLink::fillOpenedOrderFromCall(int kind, const QString& calling, const QString& dialled) {
    OrderWindow* window = board_.orderTabs().current();
    if (!window)
        return;
    // Kinds other than 1 and 3, 4 included, open as delivery agency.
    window->selectServiceKind(kind == 1   ? OrderService::OrderAgency
                              : kind == 3 ? OrderService::Quick
                                          : OrderService::DeliveryAgency);
    // For kind 4 the two numbers change roles: the dialled one is looked up as the caller and the
    // calling one as the orderer. With kind 1 the calling number is the caller and the dialled one
    // is not used.
    window->lookUpCaller(kind == 4 ? dialled : calling);
    if (kind == 4)
        window->lookUpOrderer(calling);
}
