#pragma once
// What the user does to one order of the board from its popup and the rider board: the status
// changes, the cancel and its dialogs, the dispatch, the customer's text, the messages, the cash
// transfers, the history, the rider rating and the slips. Each action takes the order it works
// on as a value; the board hands it the order its selection copied from the row.
#include "orders/board/order_info.h"

#include <QString>

class QWidget;
struct CashMoveRow;

// What the actions ask of the board they serve: its rows, its refresh and its dialogs' owner.
// The board serves it; a test serves its own.
class BoardActionSite {
public:
    virtual ~BoardActionSite() = default;
    // False without visible orders; otherwise the board's countdown stops.
    virtual bool hasRows() = 0;
    // The focused row of the board's view, -1 without one.
    virtual int focusedRow() const = 0;
    // A value of the focused row by its column's name; empty without a focused row.
    virtual QString focusedValue(const QString& column) const = 0;
    virtual void stopCountdown() = 0;
    // The refresh every change of an order ends with.
    virtual void refresh() = 0;
    // The order window of the selected tab closes (the edit that changed the order is done).
    virtual void closeActiveOrderTab() = 0;
    // The main window's "클릭즉시배차사용".
    virtual bool clickDispatchOn() const = 0;
    // While the cancel dialog shows, the actions are refused and the dialog comes forward.
    virtual bool cancelDialogRefuses() = 0;
    // The owner of the dialogs the actions open; null without a board.
    virtual QWidget* dialogOwner() = 0;
    // The top of the rider rating window, under the board's header and first rows.
    virtual int ratingTop() const = 0;
    // After a cancel went out: the board takes a new order modelled on its selected order when
    // the cancel asked for one (취소후추가접수), and gives its grid back to the user.
    virtual void afterCancel(bool modelNewOrder) = 0;
};

class BoardActions {
public:
    explicit BoardActions(BoardActionSite& site) : site_(site) {}

    // Sets a new status on one order. Notify 1 names the new status in a box, 0 closes the
    // active order window's tab, anything else says nothing; then the board refreshes.
    void proc_ChangeStatus(const QString& orderNo, const QString& newStatus, const QString& currentStatus,
                           int notify);
    // The popup's status entries (재접수, 예약, 취소, 완료, ...): the entry's Tag is the new status.
    void pm_CanReResClick(const TORDERINFO& order, int tag);
    void pm_PaneltyClick(const TORDERINFO& order, int tag);
    // The cancel entries (Tag 1, 6, 0, 5) open the cancel dialog; the dispatch entries (2 강제배차,
    // 7 즉시배차, 30 재배차) the rider pick dialog; any other Tag refreshes.
    void pm_CancelClick(const TORDERINFO& order, int tag);

    // Hands the pending order to the pending rider, when the click dispatch is on and both are set.
    void proc_DispatchWorker(int status);
    QString DispatchOrderNo; // the order the click dispatch works on
    QString DispatchRiderNo; // the rider the click dispatch hands it to

    // The customer's text, with the customer's consent.
    void N14Click(const TORDERINFO& order);
    // The customer's consent to texts, "Y" or "N"; false when the answer could not be had.
    bool proc_CustSmsConsent(const QString& telephone, QString& answer);
    // Messages about the order to its rider, a branch (Tag) or its store.
    void PopupWorkerMessageClick(const TORDERINFO& order);
    void PopupOrdBrMessageClick(const TORDERINFO& order, int tag);
    void PopupStoreMessageClick(const TORDERINFO& order);
    // The cash transfers the order offers, in the transfer dialog.
    void N44Click(const TORDERINFO& order);
    // One offered cash transfer into the transfer dialog; false when skipped.
    bool func_CashMoveRowAdd(const CashMoveRow& row);
    // The order's history in the main window.
    void N12Click(const TORDERINFO& order);
    // The rating of the order's rider.
    void N9Click(const TORDERINFO& order);
    // The slips of one order, through the registered slip printer; nothing without one.
    void proc_PrintReceipt(const QString& orderNo);

private:
    BoardActionSite& site_;
};
