#pragma once
// The save of the order: the save actions (accept, wait, question, own delivery, refuse SMS,
// their copy forms and the update), the order check and the save itself: the plan worked out
// from the order draft, which the sender runs.
#include "orders/reception/order_region.h"
#include "orders/reception/order_draft_save.h"
#include "orders/reception/order_save_plan.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class OrderSaveRegion : public OrderRegion {
public:
    OrderSaveRegion(TfrmJON01& window, OrderDraft& draft);
    // The save actions the bottom buttons and the keys run.
    void btnCmdJoinClick();      // 접수(F9), 배달요청
    void btnCmdJoinCopyClick();  // 접수후복사
    void deliveryCopyClick();    // 배달요청후복사
    void btnCmdWaitClick();      // 대기(F10)
    void btnCmdWaitCopyClick();  // 대기후복사
    void btnCmdQuestionClick();  // 문의(F12), 문의등록
    void btnCmdNoSmsClick();     // 수신거부
    void btnOwnerDeliveClick();  // 자체배달
    // Saves the window's order as a new order (the accept buttons and 배달요청후복사).
    void proc_OrderAccept();
    bool func_OrderCheck();
    // mode: "SAVE", "QUESION", "DELAY", "OWNER", "UPDATE" or "S".
    void proc_OrderSave(const QString& mode);
    // The window is done with its order: a save left half way is not continued any more.
    void forgetUnfinished() { unfinished_.reset(); }

private:
    // A copy action while an order is edited stores a new order; the user confirms that first.
    bool copyInEditModeConfirmed(const QString& action);
    // The draft takes what the save changed before its requests: the free goods line, the
    // start at the store, the cook minutes, the kept fees, the parties.
    void applyPlan(const SavePlan& plan);
    // A save of new orders that stored them and then failed: the next save of the window
    // continues it (its orders are not stored again).
    struct Unfinished {
        SavePlan plan;
        SaveProgress progress;
        int linkReturnsAtStart = 0; // linkReturns_ when the save began
        // A request of this try got no answer of its own; the orders are read back after it.
        bool replyLost = false;
        bool lostNewOrder = false;  // it was an order's own request, not a goods call
        QDateTime triedAt;          // when this try began, server time
    };
    // Sends one save request; nothing when the save must end (the reply was no XML). A
    // refusal is told, but for the answer that a new order is gone after the link dropped,
    // which the save answers itself by sending the order again. A request the link lost, or a
    // link that came back since the save began, marks the save's progress.
    std::optional<SaveReplyPage> send(const ProcCall& call, bool newOrders, Unfinished& attempt);
    // After a request of a new orders' save got no answer of its own: what the server holds of
    // the orders, read back and told; the outcome the save then ends with.
    SaveSendOutcome readBack(Unfinished& attempt);
    void finishSave();

    std::optional<Unfinished> unfinished_;
    // How often the link came back after a drop: the server then removed what it held of the
    // connection's unfinished orders. A drop inside a request is mended by the request itself,
    // whose login after the reconnect leaves no failure to read.
    int linkReturns_ = 0;
    // The server's words when it said a new order of the save is gone.
    QString goneCode_;
};
