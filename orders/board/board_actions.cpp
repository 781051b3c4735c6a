// The board's actions on one order: cancel and dispatch, status changes, the customer's text,
// messages, cash transfers, history, rider rating and the slips.
#include "orders/board/board_actions.h"

#include "core/files/daily_log.h"
#include "core/link/desk_proc.h"
#include "core/text/order_status_names.h"
#include "orders/board/dispatch_requests.h"
#include "core/session/hosts.h"
#include "core/link/request.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/velmor_error.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/ui/cash_move_dialog.h"
#include "core/ui/message_send_dialog.h"
#include "core/ui/rider_rating.h"
#include "core/ui/sms_send_dialog.h"
#include "core/ui/window_registry.h"
#include "orders/board/order_action_rules.h"
#include "orders/board/order_info.h"
#include "core/ui/rider_panel_host.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon15.h"

#include <QWidget>
#include <exception>

namespace {

const QString kOtherCompanyCall = QStringLiteral("타사콜입니다.\r\n상태변경을 할 수 없습니다.");

// The dialog of another folder, made with the board on first use; null while its class is not
// registered.
template <class Interface>
Interface* boardDialog(const char* className, QWidget* board, QWidget** window) {
    // An existing window is reused before a new one is made, so callers must clear or overwrite
    // what an earlier order left in it.
    const QString name = QLatin1String(className);
    QWidget* dialog = featureWindow(name);
    if (!dialog)
        dialog = createFeatureWindow(name, board);
    *window = dialog;
    // Null when there is no window or it does not implement the interface. Callers test this
    // result before they show the dialog through the separate window pointer.
    return dynamic_cast<Interface*>(dialog);
}

// Text that is not a number converts to 0 and is looked up as status 0.
QString messageName(const QString& status) { return orderStatusName(status.trimmed().toInt(), StatusNames::Messages); }

} // namespace

void BoardActions::pm_CancelClick(const TORDERINFO& order, int tag) {
    try {
        if (!site_.hasRows()) {
            ShowMessageBox(kOtherCompanyCall, kBoxInfo);
            return;
        }
        if (site_.cancelDialogRefuses())
            return;
        // The cancel dialog below is given values of the focused row, so a row must be in focus
        // even though the order itself arrives as a copy.
        if (site_.focusedRow() < 0)
            return;
        site_.stopCountdown();
        if (order.OrderNo.isEmpty()) {
            ShowMessageBox(QStringLiteral("선택된 주문이 없습니다."), kBoxInfo);
            return;
        }
        switch (tag) {
        case 1: case 6: case 0: case 5: {
            if (!frm_JON15)
                createFeatureWindow(QStringLiteral("Tfrm_JON15"), site_.dialogOwner());
            // The destination and customer name are read from the grid at this moment, while
            // everything else about the order comes from the copy passed in.
            frm_JON15->openFor(tag, order, site_.focusedValue(QStringLiteral("도착지")),
                               site_.focusedValue(QStringLiteral("고객명")), &site_);
            break;
        }
        case 2: case 7: case 30: {
            // The result of new is not kept: the next line reads frm_COM01, so this relies on the
            // constructor setting that global.
            if (!frm_COM01)
                new Tfrm_COM01(site_.dialogOwner());
            Tfrm_COM01* pick = frm_COM01;
            pick->Tag = tag;
            // Tag 2 selects the forced mode and 7 the immediate one; the only other tag that gets
            // here is 30, for redispatch. A new case label above would also fall into redispatch
            // unless this choice is extended.
            pick->Mode = tag == 2 ? Tfrm_COM01::ModeForced
                                  : (tag == 7 ? Tfrm_COM01::ModeImmediate : Tfrm_COM01::ModeRedispatch);
            pick->setOrder(order);
            if (RiderPanelHost* riders = host<RiderPanelHost>())
                riders->reloadRiders();
            pick->show();
            // The search starts last, once the tag, mode and order are set on the dialog and the
            // riders have been asked to reload.
            pick->whbtn_wk_SearchClick();
            break;
        }
        default:
            site_.refresh();
        }
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[pm_CancelClick]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

void BoardActions::pm_CanReResClick(const TORDERINFO& order, int tag) {
    // The tag becomes the new status as text, and the copied order's status goes along as the
    // current one: tag 4 on an order in status "1" sends "4" and "1". The final 1 asks for a box
    // naming the new status on success.
    proc_ChangeStatus(order.OrderNo, QString::number(tag), order.Status, 1);
}

void BoardActions::pm_PaneltyClick(const TORDERINFO& order, int tag) { pm_CanReResClick(order, tag); }

void BoardActions::N14Click(const TORDERINFO& order) {
    // The numbers are settled before consent is asked, since the consent lookup needs the
    // receiver's number; an order that is refused here causes no server call.
    const CustomerSmsNumbers numbers = customerSmsNumbers(order);
    if (!numbers.refusal.isEmpty()) {
        ShowMessageBox(numbers.refusal, kBoxInfo);
        return;
    }
    QString consent;
    // The returned bool can be ignored because the answer is "N" on every failure, so a failed
    // lookup stops the text just as a real refusal does.
    proc_CustSmsConsent(numbers.receiver, consent);
    if (consent != QLatin1String("Y")) {
        ShowMessageBox(QStringLiteral("고객이 문자수신을 원하지 않습니다."), kBoxInfo);
        return;
    }
    QWidget* window = nullptr;
    SmsSendDialog* sms = boardDialog<SmsSendDialog>("Tfrm_SMS01", site_.dialogOwner(), &window);
    if (!sms)
        return;
    // Store users send under the agency code, or under PerfStCode when the agency code is empty;
    // other users send under the order's OrdStCode. With an empty agency code and PerfStCode "S2",
    // a store user sends under "S2".
    QString orgCode = order.OrdStCode;
    if (g_UserInfo.storeUser())
        orgCode = order.AgencyCode.isEmpty() ? order.PerfStCode : order.AgencyCode;
    sms->setSendFields(QStringLiteral("JON03_CUST"), g_UserInfo.StoreLevel, orgCode);
    sms->setReceiverVisible(true);
    sms->prepareMessage(numbers.sender, {});
    sms->setReceiver(numbers.receiver);
    window->show();
}

bool BoardActions::proc_CustSmsConsent(const QString& telephone, QString& answer) {
    // Set before anything can fail, so each early return below leaves the caller with a refusal
    // rather than an old value.
    answer = QStringLiteral("N");
    try {
        ProcCall call(QStringLiteral("SP_CSC_0602_V_20140205"));
        call.set(u"telephone", telephone)
            .set(u"hdCode", QString())
            .set(u"brCode", QString())
            .set(u"stCode", QString())
            .set(u"lookupKind", QString());
        call.pageSize(2).dump(QStringLiteral("cust_info_sms")).refusalPrefix(QString()).refusalCategory(kBoxInfo);
        const ProcResult result = RunDeskProc(call);
        // The three outcomes are tested in turn: a call that was not sent ends without a box from
        // here, a reply without pages gets the box below, and a result that is not ok ends without
        // a further box.
        if (!result.sent)
            return false;
        if (result.pages == 0) {
            ShowMessageBox(QStringLiteral("고객 SMS 수신여부 정보를 가져오는데 실패하였습니다.\r\n"), kBoxError);
            return false;
        }
        if (!result.ok)
            return false;
        // Rows with fewer than two fields are skipped and the last remaining row decides: "Y"
        // followed by an empty value gives "N". A good reply with no usable row returns true with
        // "N", so true means the lookup worked, not that the customer agreed.
        for (const WireRow row : result.named())
            if (row.size() > 1)
                answer = row[u"smsConsent"].isEmpty() ? QStringLiteral("N") : row[u"smsConsent"];
        return true;
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("Jon03[proc_CustSmsConsent]:") + QString::fromUtf8(e.what()));
        // A row read before the exception may already have put "Y" here, so the answer is set
        // back.
        answer = QStringLiteral("N");
        return false;
    }
}

namespace {

// Shared end of the rider, branch and store messages: their field builders either give a refusal
// text, which is shown instead of the dialog, or the complete target.
void showOrderMessage(const OrderMessageFields& fields, QWidget* board) {
    if (!fields.refusal.isEmpty()) {
        ShowMessageBox(fields.refusal, kBoxInfo);
        return;
    }
    QWidget* window = nullptr;
    MessageSendDialog* dialog = boardDialog<MessageSendDialog>("Tfrm_MSG02", board, &window);
    if (!dialog)
        return;
    // The dialog may have served another order before, so it is reset before the new target is
    // set; the other way round, the reset could wipe the target.
    dialog->proc_MessageReset();
    dialog->setOrderTarget(OrderMessageTarget{fields.mode, fields.orderNo, fields.riderCode, fields.orderSeq,
                                              fields.orderSerial, fields.targetKind, fields.hdCode, fields.brCode,
                                              fields.stCode, fields.senderCode});
    window->show();
}

} // namespace

void BoardActions::PopupWorkerMessageClick(const TORDERINFO& order) {
    showOrderMessage(riderMessageFields(order), site_.dialogOwner());
}

void BoardActions::PopupOrdBrMessageClick(const TORDERINFO& order, int tag) {
    showOrderMessage(branchMessageFields(order, tag, g_UserInfo.BrCode), site_.dialogOwner());
}

void BoardActions::PopupStoreMessageClick(const TORDERINFO& order) {
    showOrderMessage(storeMessageFields(order, g_UserInfo.BrCode), site_.dialogOwner());
}

void BoardActions::N44Click(const TORDERINFO& order) {
    // Level 10 ends the action before the dialog is created or cleared; any other level is passed
    // on to choose the candidates.
    const int level = g_UserInfo.level(10);
    if (level == 10)
        return;
    QWidget* window = nullptr;
    CashMoveDialog* dialog = boardDialog<CashMoveDialog>("Tfrm_JON10", site_.dialogOwner(), &window);
    if (!dialog)
        return;
    // Moves left from an earlier order would otherwise be offered again and counted in the test
    // below.
    dialog->clearCashMoves();
    for (const CashMoveRow& row : cashMoveCandidates(level, order))
        func_CashMoveRowAdd(row);
    dialog->setCashMoveOrder(order.OrderNo, order.ServiceKind, order.Status);
    // The count is taken after filtering, so two candidates that are both disallowed leave 0 and
    // bring up the box instead of an empty dialog.
    if (dialog->cashMoveCount() > 0)
        window->show();
    else
        ShowMessageBox(QStringLiteral("캐쉬이동할 대상이 없습니다."), kBoxInfo);
}

bool BoardActions::func_CashMoveRowAdd(const CashMoveRow& row) {
    // Menu right 20109 is looked up again for each row and judged together with the row itself.
    if (!cashMoveAllowed(row, hasMenuRightCode(20109)))
        return false;
    // Looks the dialog up by name and never creates it, so a row can be added only once the
    // transfer dialog exists, as N44Click ensures before its loop.
    auto* dialog = dynamic_cast<CashMoveDialog*>(featureWindow(QStringLiteral("Tfrm_JON10")));
    if (!dialog)
        return false;
    dialog->addCashMove(row.senderName, row.receiverName, QString::number(row.kind), row.senderCode,
                        row.receiverCode);
    return true;
}

void BoardActions::N12Click(const TORDERINFO& order) {
    if (site_.focusedRow() < 0)
        return;
    if (site_.cancelDialogRefuses())
        return;
    if (MainWindowHost* main = host<MainWindowHost>())
        main->orderHistoryLoad(order.OrderNo, order.FirstOrderTime);
}

void BoardActions::N9Click(const TORDERINFO& order) {
    // Without a rider there is nobody to rate, so the click does nothing.
    if (order.RiderCode.isEmpty())
        return;
    QWidget* window = nullptr;
    RiderRating* rating = boardDialog<RiderRating>("TfrmWOR19", site_.dialogOwner(), &window);
    if (!rating)
        return;
    rating->setRatedOrder(order.RiderCode, order.OrderNo);
    rating->proc_WorkerRateLoad();
    // Placed before it is shown, so the window does not appear elsewhere first and then jump.
    window->move(38, site_.ratingTop());
    window->show();
}

void BoardActions::proc_PrintReceipt(const QString& orderNo) {
    if (ReceiptPrintHost* printer = host<ReceiptPrintHost>())
        printer->printReceipt(orderNo);
}

void BoardActions::proc_ChangeStatus(const QString& orderNo, const QString& newStatus, const QString& currentStatus,
                                     int notify) {
    // The checks run before the call is built, so a blank order number, new status or current
    // status is never sent. The first check ends silently, while each of the other three explains
    // itself in a box.
    if (!site_.hasRows())
        return;
    if (orderNo.isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 주문번호가 없습니다."), kBoxInfo);
        return;
    }
    if (newStatus.isEmpty()) {
        ShowMessageBox(QStringLiteral("선택된 상태가 없습니다."), kBoxInfo);
        return;
    }
    if (currentStatus.isEmpty()) {
        ShowMessageBox(QStringLiteral("현재 상태를 가져오는데 실패하였습니다."), kBoxInfo);
        return;
    }
    try {
        ProcCall call = dispatchDeskCall(QStringLiteral("SP_CSC_0209_V_20130927"));
        call.set(u"orderNo", orderNo)
            .set(u"newStatus", newStatus)
            .set(u"userId", g_UserInfo.UserId)
            .set(u"currentStatus", currentStatus)
            .dump(QStringLiteral("change_status"))
            .refusalPrefix(QString())
            .refusalCategory(kBoxInfo);
        const ProcResult result = RunDeskProc(call);
        if (!result.sent)
            return;
        // A reply without pages counts as a failure: the box names the wanted status, and the
        // method returns without closing the tab or refreshing.
        if (result.pages == 0) {
            ShowMessageBox(messageName(newStatus) + QStringLiteral("을(를) 실패하였습니다.") + QStringLiteral("\r\n"),
                           kBoxError);
            return;
        }
        if (!result.ok)
            return;
        // Reached only after an ok result, so an edit window stays open with its contents when the
        // change fails. With notify 2 neither branch runs and just the refresh follows.
        if (notify == 1)
            ShowMessageBox(messageName(newStatus) + QStringLiteral(" 되었습니다."), kBoxInfo);
        else if (notify == 0)
            site_.closeActiveOrderTab();
        site_.refresh();
    } catch (const std::exception& e) {
        // Whether the server took the change is not known: nothing is closed, and the box says why.
        ShowMessageBox(QStringLiteral("Jon03[proc_ChangeStatus]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

void BoardActions::proc_DispatchWorker(int status) {
    if (!site_.clickDispatchOn() || DispatchRiderNo.isEmpty() || DispatchOrderNo.isEmpty())
        return;
    // The pending pair is copied and cleared before the call, so it is used once: a second call
    // arriving meanwhile finds both empty and returns. After a failure too, both must be set
    // again.
    const QString orderNo = DispatchOrderNo;
    const QString rider = DispatchRiderNo;
    DispatchOrderNo.clear();
    DispatchRiderNo.clear();
    QString error;
    // Done and Broken leave the switch and reach the reloads below; NotDone returns at once, so
    // riders and board stay as they were.
    switch (dispatchOrder(orderNo, rider, QStringLiteral("17"), QString::number(status), error)) {
    case DispatchResult::Done:
        break;
    case DispatchResult::NotDone:
        return;
    case DispatchResult::Broken:
        // Also a broken call may have gone out: the boards are read again.
        WriteDailyLog(QStringLiteral("Jon03[proc_DispatchWorker]:") + error);
        break;
    }
    // The rider panel is optional, but the board is refreshed with or without it.
    if (RiderPanelHost* riders = host<RiderPanelHost>())
        riders->reloadRiders();
    site_.refresh();
}
