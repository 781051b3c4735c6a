// The order popup's actions on the selected order: cancel and dispatch, status changes, the
// customer's text, messages, cash transfers, history, rider rating and the column reset.
#include "orders/board/tfrm_jon03.h"

#include "core/files/daily_log.h"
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
#include "orders/board/board_model.h"
#include "orders/board/order_action_rules.h"
#include "orders/board/order_info.h"
#include "orders/board/rider_status_panel.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon15.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <exception>

namespace {

const QString kOtherCompanyCall = QStringLiteral("타사콜입니다.\r\n상태변경을 할 수 없습니다.");

// The dialog of another folder, made with the board on first use; null while its class is not
// registered.
template <class Interface>
Interface* boardDialog(const char* className, QWidget* board, QWidget** window) {
    // A caller gets two pointers to one dialog: the returned interface to fill it, and *window to
    // show or place it. *window is written before the cast, so it can be set while the result is
    // null. The result is therefore the one to test; when it is not null, *window is not null
    // either.
    const QString name = QLatin1String(className);
    QWidget* dialog = featureWindow(name);
    // A window that exists is taken again, with whatever an earlier order left in it, so callers
    // must reset or overwrite its fields before showing it.
    if (!dialog)
        dialog = createFeatureWindow(name, board);
    *window = dialog;
    return dynamic_cast<Interface*>(dialog);
}

QString boardRowValue(const BoardModel& model, int row, const char* column) {
    // The row is a place in the view and goes through recordOfRow before the value is read; a row
    // outside the view gives an empty text.
    if (row < 0 || row >= model.rowCount())
        return QString();
    return model.value(model.recordOfRow(row), BoardModel::field(QString::fromUtf8(column)));
}

} // namespace

// The tag picks the action: 0, 1, 5 and 6 open the Tfrm_JON15 window, 2, 7 and 30 the Tfrm_COM01
// window, and other tags run the board's search. The checks come first, so a refused click makes
// no window.
void Tfrm_JON03::pm_CancelClick(int tag) {
    try {
        if (!func_BoardHasRows()) {
            ShowMessageBox(kOtherCompanyCall, kBoxInfo);
            return;
        }
        if (cancelDialogRefuses())
            return;
        const int row = focusedRow();
        if (row < 0)
            return;
        // The returns above leave the timer running; from here on it is stopped, also when the
        // order number then turns out to be empty.
        tmr_dis->stop();
        if (g_OrderInfo.OrderNo.isEmpty()) {
            ShowMessageBox(QStringLiteral("선택된 주문이 없습니다."), kBoxInfo);
            return;
        }
        switch (tag) {
        case 1: case 6: case 0: case 5: {
            // The result of the creation is not kept: the call below goes through frm_JON15, so
            // making the window has to set that pointer.
            if (!frm_JON15)
                createFeatureWindow(QStringLiteral("Tfrm_JON15"), this);
            // The destination and the customer name are taken from the focused board row as it is
            // shown, the rest from g_OrderInfo.
            frm_JON15->openFor(tag, g_OrderInfo, boardRowValue(*boardModel, row, "도착지"),
                               boardRowValue(*boardModel, row, "고객명"), this);
            break;
        }
        case 2: case 7: case 30: {
            // Here too the new window is reached through frm_COM01, which its construction has to
            // set before the next line reads it.
            if (!frm_COM01)
                new Tfrm_COM01(this);
            Tfrm_COM01* pick = frm_COM01;
            pick->Tag = tag;
            // 2 gives forced, 7 immediate, and what is left, 30, redispatch. A tag added to this
            // case would become a redispatch too unless it is told apart here.
            pick->Mode = tag == 2 ? Tfrm_COM01::ModeForced
                                  : (tag == 7 ? Tfrm_COM01::ModeImmediate : Tfrm_COM01::ModeRedispatch);
            // The window may still hold an earlier order, so the order's fields are overwritten
            // before it is shown and its search is started.
            pick->OrderNo = g_OrderInfo.OrderNo;
            pick->Status = g_OrderInfo.Status;
            pick->DestX = g_OrderInfo.DestX;
            pick->DestY = g_OrderInfo.DestY;
            if (RiderStatusPanel* panel = RiderStatusPanel::current())
                panel->proc_RiderBoardLoad();
            pick->show();
            pick->whbtn_wk_SearchClick();
            break;
        }
        default:
            rb_SearchClick();
        }
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[pm_CancelClick]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

// The tag is the status asked for and goes along as text beside the status the order has now;
// pm_PaneltyClick takes the same way.
void Tfrm_JON03::pm_CanReResClick(int tag) {
    proc_ChangeStatus(g_OrderInfo.OrderNo, QString::number(tag), g_OrderInfo.Status, 1);
}

void Tfrm_JON03::pm_PaneltyClick(int tag) { pm_CanReResClick(tag); }

// Three gates in order: usable numbers, the customer's consent, and a dialog that can be made. The
// consent is asked of the server, so the numbers are tested first and a refused one costs no
// request.
void Tfrm_JON03::N14Click() {
    const CustomerSmsNumbers numbers = customerSmsNumbers(g_OrderInfo);
    if (!numbers.refusal.isEmpty()) {
        ShowMessageBox(numbers.refusal, kBoxInfo);
        return;
    }
    QString consent;
    // The returned bool can be ignored, as the answer is "N" after every failure and the test
    // below then stops the text.
    proc_CustSmsConsent(numbers.receiver, consent);
    if (consent != QLatin1String("Y")) {
        ShowMessageBox(QStringLiteral("고객이 문자수신을 원하지 않습니다."), kBoxInfo);
        return;
    }
    QWidget* window = nullptr;
    SmsSendDialog* sms = boardDialog<SmsSendDialog>("Tfrm_SMS01", this, &window);
    if (!sms)
        return;
    // The text is sent under the ordering store's code, except for a store user: there it is the
    // agency's code or, when that is empty, the performing store's.
    QString orgCode = g_OrderInfo.OrdStCode;
    if (g_UserInfo.storeUser())
        orgCode = g_OrderInfo.AgencyCode.isEmpty() ? g_OrderInfo.PerfStCode : g_OrderInfo.AgencyCode;
    sms->setSendFields(QStringLiteral("JON03_CUST"), g_UserInfo.StoreLevel, orgCode);
    sms->setReceiverVisible(true);
    sms->prepareMessage(numbers.sender, {});
    sms->setReceiver(numbers.receiver);
    window->show();
}

bool Tfrm_JON03::proc_CustSmsConsent(const QString& telephone, QString& answer) {
    // Set before anything can fail, so a lost reply, a refusal or a reply without rows counts as
    // no consent.
    answer = QStringLiteral("N");
    try {
        ProcCall call(QStringLiteral("SP_CSC_0602_V_20140205"), 9);
        call.add(telephone).add(QString()).add(QString()).add(QString()).add(QString());
        call.pageSize(2).dump(QStringLiteral("cust_info_sms")).refusalPrefix(QString()).refusalCategory(kBoxInfo);
        const ProcResult result = RunProc(call);
        if (!result.sent) {
            ShowMessageBox(kReceiveError, kBoxError);
            return false;
        }
        if (result.pages == 0) {
            ShowMessageBox(QStringLiteral("고객 SMS 수신여부 정보를 가져오는데 실패하였습니다.\r\n"), kBoxError);
            return false;
        }
        if (!result.ok)
            return false;
        // Rows of fewer than two columns are passed over, and of several rows the last one
        // decides. An empty answer field counts as "N".
        for (const Row& row : result.rows)
            if (row.size() > 1)
                answer = row.value(10).isEmpty() ? QStringLiteral("N") : row.value(10);
        return true;
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("Jon03[proc_CustSmsConsent]:") + QString::fromUtf8(e.what()));
        answer = QStringLiteral("N");
        return false;
    }
}

namespace {

void showOrderMessage(const OrderMessageFields& fields, QWidget* board) {
    if (!fields.refusal.isEmpty()) {
        ShowMessageBox(fields.refusal, kBoxInfo);
        return;
    }
    QWidget* window = nullptr;
    MessageSendDialog* dialog = boardDialog<MessageSendDialog>("Tfrm_MSG02", board, &window);
    if (!dialog)
        return;
    // The dialog is shared by the rider, branch and store messages, so it is reset before the new
    // target goes in.
    dialog->proc_MessageReset();
    dialog->setOrderTarget(OrderMessageTarget{fields.mode, fields.orderNo, fields.riderCode, fields.orderSeq,
                                              fields.orderSerial, fields.targetKind, fields.hdCode, fields.brCode,
                                              fields.stCode, fields.senderCode});
    window->show();
}

} // namespace

void Tfrm_JON03::PopupWorkerMessageClick() { showOrderMessage(riderMessageFields(g_OrderInfo), this); }

void Tfrm_JON03::PopupOrdBrMessageClick(int tag) {
    showOrderMessage(branchMessageFields(g_OrderInfo, tag, g_UserInfo.BrCode), this);
}

void Tfrm_JON03::PopupStoreMessageClick() {
    showOrderMessage(storeMessageFields(g_OrderInfo, g_UserInfo.BrCode), this);
}

// The dialog is filled while still hidden and shown when at least one transfer passed the checks;
// otherwise the user gets a message instead.
void Tfrm_JON03::N44Click() {
    const int level = g_UserInfo.level(10);
    if (level == 10)
        return;
    QWidget* window = nullptr;
    CashMoveDialog* dialog = boardDialog<CashMoveDialog>("Tfrm_JON10", this, &window);
    if (!dialog)
        return;
    // Without this the rows of the order opened before would still be offered, and the count below
    // would include them.
    dialog->clearCashMoves();
    for (const CashMoveRow& row : cashMoveCandidates(level, g_OrderInfo))
        func_CashMoveRowAdd(row);
    dialog->setCashMoveOrder(g_OrderInfo.OrderNo, g_OrderInfo.ServiceKind, g_OrderInfo.Status);
    if (dialog->cashMoveCount() > 0)
        window->show();
    else
        ShowMessageBox(QStringLiteral("캐쉬이동할 대상이 없습니다."), kBoxInfo);
}

// Looks the dialog up by name and does not make it, so N44Click has to open it first. False means
// the row was refused or there is no dialog.
bool Tfrm_JON03::func_CashMoveRowAdd(const CashMoveRow& row) {
    if (!cashMoveAllowed(row, hasMenuRightCode(20109)))
        return false;
    auto* dialog = dynamic_cast<CashMoveDialog*>(featureWindow(QStringLiteral("Tfrm_JON10")));
    if (!dialog)
        return false;
    dialog->addCashMove(row.senderName, row.receiverName, QString::number(row.kind), row.senderCode,
                        row.receiverCode);
    return true;
}

void Tfrm_JON03::N12Click() {
    if (boardModel->rowCount() == 0 || focusedRow() < 0)
        return;
    if (cancelDialogRefuses())
        return;
    if (MainWindowHost* main = host<MainWindowHost>())
        main->orderHistoryLoad(g_OrderInfo.OrderNo, g_OrderInfo.FirstOrderTime);
}

void Tfrm_JON03::N9Click() {
    if (g_OrderInfo.RiderCode.isEmpty())
        return;
    QWidget* window = nullptr;
    RiderRating* rating = boardDialog<RiderRating>("TfrmWOR19", this, &window);
    if (!rating)
        return;
    rating->setRatedOrder(g_OrderInfo.RiderCode, g_OrderInfo.OrderNo);
    rating->proc_WorkerRateLoad();
    const MainWindowHost* main = host<MainWindowHost>();
    // Places the window below the top bars and about two rows into the grid. With a header of 30,
    // a tool bar of 40, a panel of 50 and rows of 20 this gives 30 + 40 + 50 + 40 + 25 = 185.
    // Without a main window the tool bar counts as 0.
    const int top = sg_counsel->horizontalHeader()->height() + (main ? main->toolBarHeight() : 0) +
                    pnlTop1->height() + 2 * sg_counsel->verticalHeader()->defaultSectionSize() + 25;
    window->move(38, top);
    window->show();
}

void Tfrm_JON03::pm_ResetClick() {
    // Store users keep their column layout in sections of their own ending in "G", so a reset
    // leaves the other kind's layout alone.
    const bool storeUser = isStoreLevel(g_UserInfo.UserType);
    const QStringList sections = storeUser ? QStringList{QStringLiteral("Accept_TitleG"),
                                                         QStringLiteral("Accept_Title_NameG"),
                                                         QStringLiteral("Accept_Title_SizeG")}
                                           : QStringList{QStringLiteral("Accept_Title"),
                                                         QStringLiteral("Accept_Title_Name"),
                                                         QStringLiteral("Accept_Title_Size")};
    try {
        // Thrown to reach the handler below, so a missing settings file and a failed erase give
        // the same message.
        if (!g_IniFile)
            throw VelmorError(QStringLiteral("no settings file"));
        for (const QString& section : sections)
            g_IniFile->EraseSection(section);
    } catch (const std::exception&) {
        ShowMessageBox(QStringLiteral("title setting fail"), kBoxInfo);
    }
    // Runs after a failure as well, so the grid is set up again in either case.
    proc_Set_grid();
}
