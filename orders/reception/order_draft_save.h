#pragma once
// The save of an order as a plan worked out from the draft alone, and the sender that runs
// it. planSave decides everything before the first request: the free goods line, the store
// groups, the parties, telephones, payment parts, addresses and messages of every order; the
// sender only sends, carries the link from one reply to the next order and sends the goods
// lines to the numbers the replies gave.
#include "orders/reception/order_draft.h"
#include "orders/reception/order_save_plan.h"
#include "orders/reception/order_wire.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct SaveUser {
    bool storeUser = false;
    QString userId;
    QString hdCode;
};

// The master tables a save reads: branches, the stores of each kind and the goods.
struct SaveMasters {
    const PackedTable<TBR_NO_LIST>& branches;
    const QStringList& branchCodes;
    const PackedTable<TST_NO_LIST>& orderAgencyStores; // by orderAgencyCodes
    const QStringList& orderAgencyCodes;
    const PackedTable<TST_NO_LIST>& deliveryStores; // by deliveryCodes
    const QStringList& deliveryCodes;
    const GoodsTable& deliveryGoods;    // delivery agency
    const GoodsTable& orderAgencyGoods; // order agency
    // The tables the session downloaded.
    static SaveMasters downloaded();
};

struct SaveMessage {
    QString text;
    QString box; // kBoxInfo or kBoxError
    bool operator==(const SaveMessage&) const = default;
};

// One goods line of the save: sent to the number its order's reply gave (the edited order's
// number in an update).
struct PlannedGoodsLine {
    int order = 0;
    QString storeCode;
    GoodsLineItem item;
    GoodsLineCells cells;
    bool orderAgency = false;
};

struct SavePlan {
    // Shown in order; with stops set the save ends after them and sends nothing.
    QList<SaveMessage> messages;
    bool stops = false;

    // The draft as the save leaves it whether or not anything is sent: the free goods line
    // and the store columns, the start at the store, the cook minutes, the kept fees, the
    // parties and the representative number.
    DraftGoods goods;
    DraftRoute route;
    DraftKind kind;
    DraftFees fees;
    QString hdCode, hdName, brCode, brName;
    QString dialledNo;

    QString mode;
    bool update = false;
    bool storeUser = false;
    QStringList loadedRow;
    QList<OrderSendRecord> orders; // link "0": the sender carries each reply's link on
    QList<PlannedGoodsLine> goodsLines;
    QString serviceKind;

    bool sendsNothing() const { return mode == kRefuseSmsMode; }
    // The request of order i, once the link of the reply before is known.
    ProcCall orderCall(int i, const QString& link) const;
};

SavePlan planSave(const OrderDraft& draft, const QString& mode, const SaveUser& user, const SaveMasters& masters,
                  const QDateTime& now);

// What the sender needs of the window: how one request went, and the end of the busy state
// when the save stops with the window left as it is.
struct SaveSendOutcome {
    bool stored = false; // the server took the order: the window closes or is copied
    bool ended = false;  // a request failed or its reply was unreadable: the window stays
    bool goneAgain = false; // orders stored again were said gone once more: the user is told
};
using SaveRequestSender = std::function<std::optional<SaveReplyPage>(const ProcCall&)>;

// What a save of new orders that ended half way left on the server: the numbers of the
// orders it stored and whose goods took effect. A retry of the same save continues from
// there, so an order is never stored twice.
struct SaveProgress {
    QString link = QStringLiteral("0");
    QStringList orderNos;     // by order of the plan; empty while not stored
    QList<bool> goodsTried;   // a goods line of the order was sent and the save ended
    QList<bool> goodsDone;    // every goods line of the order took effect
    // The link dropped while this save was under way: the server removes the new orders of a
    // connection that goes before their goods are whole.
    bool linkDropped = false;
    // The order whose own request went out last, -1 before the first.
    int lastOrderSent = -1;
    bool started() const;
};

// The answer to a goods call of a new order that names an order the server no longer has: a
// new order whose goods were cut off with the link goes with the link, and is sent again. Only
// after a drop: without one, the code is the server's word like any other.
bool newOrderGone(const ProcCall& call, const SaveReplyPage& page, const SaveProgress& progress);

// Sends the orders, then the goods lines of each; nothing when the plan stops.
SaveSendOutcome sendSavePlan(const SavePlan& plan, const SaveRequestSender& send);
// The same, continuing what progress says an earlier run of this plan stored: stored orders
// are not sent again, and the goods of an order whose lines were cut off are cleared and sent
// whole; an order the server answers is gone is sent again whole, once. Progress is kept up
// to date for the next try.
SaveSendOutcome sendSavePlan(const SavePlan& plan, const SaveRequestSender& send, SaveProgress& progress);
