/*
 * Runs the window's save actions. The button handlers set the copy mark, run their checks and hand
 * a mode to proc_OrderSave. That plans the save from the draft, writes the plan back into draft
 * and record, and sends the requests through send(), which judges each reply. When a new orders'
 * save loses a reply, readBack asks what was stored; an attempt that ends after it had started is
 * parked in unfinished_, and the next call continues it. A finished save goes to finishSave, which
 * starts the close timer or, for a copy, keeps the window and refreshes the board.
 */
#include "orders/reception/order_save_region.h"

#include "core/files/log.h"
#include "core/files/util_library.h"
#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/ui/order_board_host.h"
#include "orders/reception/order_record.h"
#include "orders/reception/order_save_readback.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/tfrm_jon01.h"

#include <QApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <exception>

namespace {

const QString kNoCustomerTel = QStringLiteral("고객번호는 필수 입력항목입니다");
const QString kTelNotNumeric = QStringLiteral("고객번호는 숫자만 입력하세요");
const QString kNoCallerInfo = QStringLiteral("발신정보없음");
const QString kEditModeCaption = QStringLiteral("[수정모드]");
constexpr int kCloseArmed = 99;
// Four waits of 50 ms give the event loop at least 200 ms at the end of a save.
constexpr int kFinalWaits = 4;
constexpr int kFinalWaitMs = 50;

QString editModeQuestion(const QString& action) {
    return QStringLiteral("현재 화면은 오더 수정모드 입니다.\r\n\r\n수정모드에서 해당 오더를 신규오더로 ") + action +
           QStringLiteral(" 하시겠습니까?");
}

} // namespace

bool OrderSaveRegion::copyInEditModeConfirmed(const QString& action) {
    // updateShown() is taken as the sign of edit mode; without it nothing is asked and the copy
    // goes on.
    if (!window_.pnlBtnBottom->updateShown())
        return true;
    return AskSystem(kEditModeCaption, editModeQuestion(action), false);
}

// The order check is not called here because proc_OrderAccept starts with it; the wait and
// question actions go straight to proc_OrderSave and must call it themselves.
void OrderSaveRegion::btnCmdJoinClick() {
    TfrmJON01& w = window_;
    w.setCopyMark(false);
    if (w.func_ServiceFeeCheck())
        proc_OrderAccept();
}

void OrderSaveRegion::btnCmdJoinCopyClick() {
    TfrmJON01& w = window_;
    if (!copyInEditModeConfirmed(QStringLiteral("[접수후복사]")))
        return;
    // Set only after the user agreed, so a declined question leaves the mark as it was.
    w.setCopyMark(true);
    if (w.func_ServiceFeeCheck())
        proc_OrderAccept();
}

void OrderSaveRegion::deliveryCopyClick() {
    TfrmJON01& w = window_;
    if (!w.func_ServiceFeeCheck())
        return;
    // Here the mark changes only once the fee check has passed, and no edit mode question is
    // asked.
    w.setCopyMark(true);
    proc_OrderAccept();
}

void OrderSaveRegion::btnCmdWaitClick() {
    TfrmJON01& w = window_;
    w.setCopyMark(false);
    if (w.func_ServiceFeeCheck() && func_OrderCheck())
        proc_OrderSave(kWaitMode);
}

void OrderSaveRegion::btnCmdWaitCopyClick() {
    TfrmJON01& w = window_;
    if (!copyInEditModeConfirmed(QStringLiteral("[대기후복사]")))
        return;
    w.setCopyMark(true);
    if (w.func_ServiceFeeCheck() && func_OrderCheck())
        proc_OrderSave(kWaitMode);
}

void OrderSaveRegion::btnCmdQuestionClick() {
    TfrmJON01& w = window_;
    w.setCopyMark(false);
    if (w.func_ServiceFeeCheck() && func_OrderCheck())
        proc_OrderSave(kQuestionMode);
}

// This action runs the order check but no service fee check.
void OrderSaveRegion::btnCmdNoSmsClick() {
    window_.setCopyMark(false);
    if (func_OrderCheck())
        proc_OrderSave(kRefuseSmsMode);
}

void OrderSaveRegion::btnOwnerDeliveClick() {
    TfrmJON01& w = window_;
    OrderButtonsRegion& buttons = *w.pnlBtnBottom;
    w.setCopyMark(false);
    // The accept button's state doubles as a lock: it is disabled while an accept or own delivery
    // save runs, so own delivery does not start inside one.
    if (!w.func_ServiceFeeCheck() || !func_OrderCheck() || !buttons.acceptEnabled())
        return;
    buttons.setAcceptEnabled(false);
    proc_OrderSave(kOwnDeliveryMode);
    buttons.setAcceptEnabled(true);
}

void OrderSaveRegion::proc_OrderAccept() {
    TfrmJON01& w = window_;
    if (!func_OrderCheck())
        return;
    // Disabled only after the order check, whose early return would otherwise leave the button
    // disabled.
    w.pnlBtnBottom->setAcceptEnabled(false);
    try {
        proc_OrderSave(kSaveMode);
    } catch (const std::exception&) {
        // The log is written only where the debug directory exists. A failed log write is dropped
        // so that the accept button is still enabled again below.
        if (QFileInfo(DebugDir()).isDir()) {
            try {
                WriteLog(QStringLiteral("Accept_Error1"), g_LogFolder + QStringLiteral("Accept_Err.log"), 1);
            } catch (const LogWriteError&) {
            }
        }
    }
    w.pnlBtnBottom->setAcceptEnabled(true);
}

bool OrderSaveRegion::func_OrderCheck() {
    TfrmJON01& w = window_;
    w.Panel1->chooseFirstBranch();
    // The branch choice and HdCode are set before any check, so they stay changed even when the
    // check fails.
    record_.HdCode = g_UserInfo.HdCode;
    // A store user's order of kind 5 needs no customer number.
    if (g_UserInfo.storeUser() && draft_.kind().radio == 5)
        return true;
    const QString tel = draft_.customer().tel;
    const QString callTel = draft_.customer().callTel;
    // A caller number can stand in for an empty customer number, but the "no caller information"
    // text counts as no number.
    if (tel.isEmpty() && (callTel.isEmpty() || callTel == kNoCallerInfo)) {
        ShowMessageBox(kNoCustomerTel, kBoxInfo);
        w.pnlCustomer->focusTel();
        return false;
    }
    // tel may be empty here when the caller number stands in for it; the digit check starts at two
    // characters.
    if (tel.size() >= 2 && !CallNumericCheck(g_UtilLibPath, kTelNotNumeric, tel)) {
        w.pnlCustomer->focusTel();
        return false;
    }
    return true;
}


OrderSaveRegion::OrderSaveRegion(TfrmJON01& window, OrderDraft& draft) : OrderRegion(window, draft) {
    // The window is the connection's context, so the counting stops when the window is destroyed.
    // This region must live at least that long, as the lambda uses it.
    QObject::connect(&session(), &Session::linkBack, &window, [this] { ++linkReturns_; });
}

std::optional<SaveReplyPage> OrderSaveRegion::send(const ProcCall& call, bool newOrders, Unfinished& attempt) {
    ProcCall raw = call;
    const ProcResult result = RunProc(raw.rawPages());
    SaveProgress& progress = attempt.progress;
    // The counter also catches a drop between two requests: with 2 returns at the start and 3 now,
    // the link was lost in between even if this request went well.
    if (result.lostWithLink() || linkReturns_ != attempt.linkReturnsAtStart)
        progress.linkDropped = true;
    if (!result.sent) {
        // The link refused the request (another one in flight, requests switched off).
        ShowMessageBox(kReceiveError, kBoxError);
        // An empty page, not nullopt: nothing was sent, so this is no lost reply.
        return SaveReplyPage{};
    }
    // value(0) gives an empty text when the result has no page.
    SaveReplyPage page = readSaveReplyPage(result.pageTexts.value(0));
    const auto lost = [&] {
        // The link has been made again; what the server stored is read back once the save ends.
        progress.linkDropped = true;
        attempt.replyLost = true;
        attempt.lostNewOrder = call.proc() == kNewOrderProc;
        return std::nullopt;
    };
    if (!page.xml) {
        if (newOrders)
            return lost();
        // Whether the server stored anything is unknown: the window stays as it is, usable,
        // so the user can look at the board before saving again.
        ShowMessageBox(kMalformedReply, kBoxInfo);
        return std::nullopt;
    }
    if (newOrders && call.proc() == kNewOrderProc && page.numbered()) {
        if (const std::optional<SaveReply> reply = readSaveReply(WireRows(*call.schema(), page.rows))) {
            // A number the server gave before answers an earlier call, not this one.
            if (orderNumberGivenBefore(reply->orderNo)) {
                // Replies on this link no longer match their requests, so it is dropped before
                // readBack asks for the orders.
                if (RequestSender* link = requestSender())
                    link->dropLink();
                return lost();
            }
            noteOrderNumberGiven(reply->orderNo);
        }
    }
    if (newOrders && newOrderGone(call, page, progress)) {
        goneCode_ = page.code; // stored again once; told only when the server says it again
        // The server may give the gone order's number to the next order it takes.
        forgetOrderNumber(call.value(u"orderNo"));
    }
    else if (page.code != QLatin1String("1"))
        ShowMessageBox(page.code, kBoxError);
    // A page with a code other than "1" is returned too; what it means for the rest of the plan is
    // left to sendSavePlan.
    return page;
}

SaveSendOutcome OrderSaveRegion::readBack(Unfinished& attempt) {
    // Only when an order's own request was lost is the last order sent passed as doubtful; -1
    // means there is none, as after a lost goods call.
    const SaveReadBack back =
        readBackSave(attempt.plan, attempt.progress, attempt.lostNewOrder ? attempt.progress.lastOrderSent : -1,
                     {g_UserInfo.UserId, attempt.triedAt, [](const ProcCall& call) { return RunProc(call); }});
    ShowMessageBox(readBackText(back), back == SaveReadBack::Stored ? kBoxInfo : kBoxError);
    SaveSendOutcome out;
    out.stored = back == SaveReadBack::Stored;
    // Any result but Stored counts as ended, so proc_OrderSave can park the attempt and does not
    // put the old dialled number back.
    out.ended = !out.stored;
    return out;
}

void OrderSaveRegion::applyPlan(const SavePlan& plan) {
    TfrmJON01& w = window_;
    {
        // The store is where the order starts; its point must not start a fee request.
        const auto quietPoints = w.pnlDelivery->holdPointSignals();
        // The block limits the hold to this call; goods, kind and fees are set after it is
        // released.
        draft_.setRoute(plan.route);
    }
    draft_.setGoods(plan.goods);
    draft_.setKind(plan.kind);
    draft_.setFees(plan.fees);
    record_.HdCode = plan.hdCode;
    record_.HdName = plan.hdName;
    record_.BrCode = plan.brCode;
    record_.BrName = plan.brName;
    record_.DialledNo = plan.dialledNo;
}

void OrderSaveRegion::proc_OrderSave(const QString& mode) {
    TfrmJON01& w = window_;
    w.bindCustomerPopup();
    // Taken before applyPlan overwrites it, so that a save that got nowhere can restore it.
    const QString dialledBefore = record_.DialledNo;
    // A retry after a save that stored its orders and failed on their goods continues that
    // save: another plan would store the orders once more.
    Unfinished attempt = unfinished_ ? std::move(*unfinished_) : Unfinished{};
    // Moving the value out leaves the optional engaged, so this test still tells a continued save
    // from a new one. A continued save keeps its old plan and ignores mode.
    if (!unfinished_) {
        attempt.plan = planSave(draft_, mode, {g_UserInfo.storeUser(), g_UserInfo.UserId, g_UserInfo.HdCode},
                                SaveMasters::downloaded(), Clock::now());
        attempt.linkReturnsAtStart = linkReturns_;
        applyPlan(attempt.plan);
        // Told before stops is tested, so a plan that ends the save here still shows its messages.
        for (const SaveMessage& message : attempt.plan.messages)
            ShowMessageBox(message.text, message.box);
        if (attempt.plan.stops)
            return;
    }
    unfinished_.reset();
    // These flags and the time belong to one try, while the plan, the progress and
    // linkReturnsAtStart carry over from the earlier one.
    attempt.replyLost = attempt.lostNewOrder = false;
    attempt.triedAt = Clock::now();
    SaveSendOutcome sent =
        sendSavePlan(attempt.plan, [this, newOrders = !attempt.plan.update, &attempt](const ProcCall& call) {
            return send(call, newOrders, attempt);
        }, attempt.progress);
    if (sent.goneAgain)
        ShowMessageBox(goneCode_, kBoxError);
    if (attempt.replyLost && !attempt.plan.update)
        sent = readBack(attempt);
    // attempt is moved from here only when ended is set, and that case returns below before
    // attempt is read again.
    if (sent.ended && attempt.progress.started())
        unfinished_ = std::move(attempt);
    if (sent.stored)
        record_.DialledNo.clear();
    else if (!sent.ended)
        record_.DialledNo = dialledBefore; // nothing reached the server: the order can be saved again
    // The window keeps its order in both cases; only a save that stored and did not end goes on to
    // finishSave.
    if (sent.ended || !sent.stored) {
        w.proc_BusyState(false, true);
        return;
    }
    // A save of several orders keeps just the first number.
    record_.StoredOrderNo = attempt.plan.update ? attempt.plan.loadedRow.value(loaded::kOrderNo)
                                                : attempt.progress.orderNos.value(0);
    finishSave();
}

void OrderSaveRegion::finishSave() {
    TfrmJON01& w = window_;
    record_.CloseAction = QStringLiteral("CLOSE");
    // Tagged before the timer can start, so its handler finds the tag when it fires.
    setTag(w.tmFormClose, kCloseArmed);
    w.proc_BusyState(false, true);
    if (!w.copyMark())
        w.tmFormClose->start();
    else if (OrderBoardHost* board = host<OrderBoardHost>())
        board->refreshBoard();
    // The close timer fires in these waits. Clicks and keys wait until the save is over, so no
    // second save starts inside this one.
    for (int wait = 0; wait < kFinalWaits; ++wait) {
        QThread::msleep(kFinalWaitMs);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Cleared after the waits, so handlers that run during them still find the loaded order.
    window_.orderSlot.clearLoadedOrder();
    draft_.setLoaded({});
}
