// The board's order popup: its entries wired to the actions, and which of them the selected
// order offers.
#include "orders/board/board_popup.h"

#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/velmor_error.h"
#include "core/settings/ini_file.h"
#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "orders/board/board_actions.h"
#include "orders/board/board_model.h"
#include "orders/board/counsel_popup.h"
#include "orders/board/order_info.h"
#include "orders/board/tfrm_jon03.h"

#include <QAction>
#include <QTableView>

// The board's actions must exist before this object is made, because connectEntries takes their
// address at once and the entries keep it.
BoardPopup::BoardPopup(Tfrm_JON03& board) : pm_Counsel(new CounselPopup(&board)), board_(board) {
    connectEntries();
}

// The lambdas hold plain pointers to the entries, the actions, the board and this object, so all
// of these must live as long as an entry can be chosen. It is called once, from the constructor; a
// second call would make each entry act twice.
void BoardPopup::connectEntries() {
    CounselPopup* m = pm_Counsel;
    BoardActions* actions = &board_.actions();
    Tfrm_JON03* board = &board_;
    // Each entry acts on the order the selection copied, as it stands when the entry is chosen.
    const auto byTag = [m, actions](QAction* entry, void (BoardActions::*handler)(const TORDERINFO&, int)) {
        // The popup is the context object, so the connection ends with it. The tag is read when
        // the entry is chosen, not when it is wired, so a tag set later still counts.
        QObject::connect(entry, &QAction::triggered, m,
                         [actions, entry, handler] { (actions->*handler)(g_OrderInfo, CounselPopup::tagOf(entry)); });
    };
    const auto onOrder = [m, actions](QAction* entry, void (BoardActions::*handler)(const TORDERINFO&)) {
        QObject::connect(entry, &QAction::triggered, m, [actions, handler] { (actions->*handler)(g_OrderInfo); });
    };
    // Here the board itself is the receiver and its slot gets no order: it has to find the
    // selected one by itself.
    const auto plain = [board](QAction* entry, void (Tfrm_JON03::*handler)()) {
        QObject::connect(entry, &QAction::triggered, board, handler);
    };
    const auto own = [m, this](QAction* entry, void (BoardPopup::*handler)()) {
        QObject::connect(entry, &QAction::triggered, m, [this, handler] { (this->*handler)(); });
    };
    // These entries share one handler, which gets only the order and the tag, so the tag is what
    // tells it which entry was chosen.
    for (QAction* entry : {m->pm_Cancel, m->N19, m->pm_CanReAcc, m->pm_CanReRes, m->pm_Recon, m->pm_smsRecon, m->N42})
        byTag(entry, &BoardActions::pm_CancelClick);
    byTag(m->pm_Panelty, &BoardActions::pm_PaneltyClick);
    for (QAction* entry : {m->pm_ReAccept, m->pm_reservation, m->pm_cancellation, m->N18, m->pm_complete, m->N29,
                           m->pm_R_termination})
        byTag(entry, &BoardActions::pm_CanReResClick);
    // Both branch messages go to the same handler as well; again only the tag separates them.
    byTag(m->PopupOrdBrMessage, &BoardActions::PopupOrdBrMessageClick);
    byTag(m->PopupPerBrMessage, &BoardActions::PopupOrdBrMessageClick);
    plain(m->pm_Edit, &Tfrm_JON03::pm_EditClick);
    plain(m->pm_Add_Insert, &Tfrm_JON03::pm_Add_InsertClick);
    own(m->pm_StartEndView, &BoardPopup::pm_StartEndViewClick);
    onOrder(m->N14, &BoardActions::N14Click);
    onOrder(m->PopupStoreMessage, &BoardActions::PopupStoreMessageClick);
    onOrder(m->PopupWorkerMessage, &BoardActions::PopupWorkerMessageClick);
    onOrder(m->N9, &BoardActions::N9Click);
    own(m->N17, &BoardPopup::N17Click);
    onOrder(m->N44, &BoardActions::N44Click);
    // The rows are counted when the entry is chosen, since g_OrderInfo alone does not tell whether
    // the board shows any order.
    QObject::connect(m->N12, &QAction::triggered, m, [board, actions] {
        if (board->boardModel->rowCount() > 0)
            actions->N12Click(g_OrderInfo);
    });
    own(m->pm_Excel, &BoardPopup::pm_ExcelClick);
    own(m->pm_Reset, &BoardPopup::pm_ResetClick);
}

// Only the status and the service kind come as arguments; the rest is read from g_OrderInfo, so
// the selected order must have been copied there first. sg_counselCellClick keeps that order by
// calling proc_Order_Set before this. The rights are asked for anew on each call.
void BoardPopup::proc_PopupRights(const QString& status, const QString& serviceKind) {
    PopupOrder order;
    order.status = status;
    order.serviceKind = serviceKind;
    order.cardApproval = g_OrderInfo.CardApproval;
    order.acceptTime = g_OrderInfo.FirstOrderTime;
    order.riderCode = g_OrderInfo.RiderCode;
    order.ordStCode = g_OrderInfo.OrdStCode;
    order.perfBrCode = g_OrderInfo.PerfBrCode;
    order.agencyCode = g_OrderInfo.AgencyCode;
    order.perfStCode = g_OrderInfo.PerfStCode;
    PopupUser user;
    user.storeUser = g_UserInfo.storeUser();
    user.excelRight = hasMenuRightCode(20104);
    user.messageRight = hasMenuRightCode(20107);
    user.ratingRight = hasMenuRightCode(20111);
    const PopupVisibility v = popupRights(order, user, CurrentBusinessDay());

    // The entries listed by items() take their flags by position; those below each have a named
    // flag of their own.
    proc_SetPopupItems(v.items);
    pm_Counsel->N44->setVisible(v.cashMove);
    pm_Counsel->pm_Excel->setVisible(v.excel);
    pm_Counsel->N9->setVisible(v.rating);
    pm_Counsel->PopupOrdBrMessage->setVisible(v.ordBranchMessage);
    pm_Counsel->PopupPerBrMessage->setVisible(v.perfBranchMessage);
    pm_Counsel->PopupStoreMessage->setVisible(v.storeMessage);
    // These two show whatever the order and the rights. A submenu is shown or hidden through its
    // menuAction, which is its entry in the parent menu.
    pm_Counsel->N10->menuAction()->setVisible(true);
    pm_Counsel->pm_Reset->setVisible(true);
}

// Flags and entries are matched by index alone, so PopupFlags and items() must keep the same
// order, and the flags must reach at least as far as the entries.
void BoardPopup::proc_SetPopupItems(const PopupFlags& flags) {
    const bool messageRight = hasMenuRightCode(20107);
    const auto entries = pm_Counsel->items();
    for (size_t i = 0; i < entries.size(); ++i) {
        // An empty slot is passed over but still counts in the index, so the entries after it keep
        // their own flags.
        if (!entries[i])
            continue;
        // The two text entries need the message right on top of their flag: with flag true and no
        // right, ItemCustomerSms stays hidden, while another entry with flag true shows.
        const bool textEntry = i == ItemCustomerSms || i == ItemRiderMessage;
        entries[i]->setVisible(flags[i] && (!textEntry || messageRight));
    }
}

// Takes the order from the grid's current row, not from g_OrderInfo. Without a current row, or
// with an empty order number, nothing is printed and no message appears.
void BoardPopup::N17Click() {
    const QModelIndex current = board_.sg_counsel->currentIndex();
    if (!current.isValid())
        return;
    const QString orderNo = board_.boardModel->cell(current.row(), QStringLiteral("접수번호"));
    if (!orderNo.isEmpty())
        board_.actions().proc_PrintReceipt(orderNo);
}

void BoardPopup::pm_ExcelClick() { board_.sg_counsel->exportTo(QStringLiteral("접수현황.xls")); }

void BoardPopup::pm_ResetClick() {
    // Store users keep their column layout in sections of their own, so a reset erases only the
    // layout of the current user's kind and leaves the other in the settings.
    const bool storeUser = isStoreLevel(g_UserInfo.UserType);
    const QStringList sections = storeUser ? QStringList{QStringLiteral("Accept_TitleG"),
                                                         QStringLiteral("Accept_Title_NameG"),
                                                         QStringLiteral("Accept_Title_SizeG")}
                                           : QStringList{QStringLiteral("Accept_Title"),
                                                         QStringLiteral("Accept_Title_Name"),
                                                         QStringLiteral("Accept_Title_Size")};
    try {
        // Thrown so that a missing settings file ends in the same message as a failed erase.
        if (!g_IniFile)
            throw VelmorError(QStringLiteral("no settings file"));
        for (const QString& section : sections)
            g_IniFile->EraseSection(section);
    } catch (const std::exception&) {
        ShowMessageBox(QStringLiteral("title setting fail"), kBoxInfo);
    }
    // Stands outside the try, so the grid is set up again after a failure too. Sections erased
    // before the failure stay erased.
    board_.sg_counsel->proc_Set_grid();
}
