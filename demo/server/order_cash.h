#pragma once
// The cash ledger lines a completed order stands for. The store that pays for the order (the
// delivery-agency store of a delivery order, the performing store of an order-agency order;
// quick service has none) pays the order's delivery fee and its per-order membership fee from
// its cash; the store's branch collects both and pays the head office's and the distributor's
// shares of the delivery fee and the service charge. An order posts these lines when it is
// completed and takes them back when it leaves completion (a cancel, another status), so that
// the ledger's lines of an order always add up to what its present state implies.
#include "demo/server/db.h"
#include "demo/server/settlement_ledger.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The order's fields the lines are made of.
struct OrderForCash {
    QString orderNo;
    QString kind;          // service kind "1" to "4"
    QString agencyStore;   // the delivery-agency store
    QString perfStore;     // the performing store of order agency
    qint64 agencyFee = 0;
    qint64 serviceFee = 0;
};

// Memos of the lines, as the ledger detail shows them.
inline const QString kCompletedMemo = QStringLiteral("주문완료");
inline const QString kUncompletedMemo = QStringLiteral("완료취소");
inline const QString kAmendedMemo = QStringLiteral("주문수정");

// What a completion charges besides the order's own fees: the paying store's membership fee
// per order of the order's kind, and the head office's and the distributor's shares (percent)
// of the delivery fee and of the service charge. An order keeps the rates it was completed
// with: a later change of the store's or the branch's rates does not reach its lines.
struct OrderCashRates {
    qint64 membershipFee = 0;
    int deliveryFeePercent = 0;
    int serviceChargePercent = 0;
};

// Reads the stores' per-order fees and the branches' ratios once and makes the lines of many
// orders from them (the seed makes those of months of orders).
class OrderCashRules {
public:
    explicit OrderCashRules(Db& db) : db_(db) {}
    // The lines of the completed order, at that moment, memo and handler; none without a store.
    QList<CashMovement> completionLines(const OrderForCash& order, const QDateTime& at, const QString& memo,
                                        const QString& handler);
    // The same at the given rates.
    QList<CashMovement> completionLines(const OrderForCash& order, const OrderCashRates& rates, const QDateTime& at,
                                        const QString& memo, const QString& handler);
    // The rates the order's paying store and its branch charge now; none without such a store.
    std::optional<OrderCashRates> ratesNow(const OrderForCash& order);

private:
    struct Store {
        QString hd, br;
        qint64 deliveryFeePerOrder = 0, orderFeePerOrder = 0;
    };
    struct Shares {
        int deliveryFeePercent = 0, serviceChargePercent = 0;
    };
    // The store that pays for the order; empty for quick service.
    static QString payingStore(const OrderForCash& order);
    const Store& store(const QString& stCode);
    const Shares& shares(const QString& brCode);

    Db& db_;
    QHash<QString, Store> stores_;
    QHash<QString, Shares> shares_;
};

// The lines of the order's completion, from the orders table; none when it is not completed.
QList<CashMovement> impliedOrderLines(Db& db, const QString& orderNo, const QDateTime& at, const QString& memo,
                                      const QString& handler);

// Brings the order's lines in the ledger to what its present state implies: a completion posts
// them at the rates of that moment, which the order keeps; leaving completion takes them back;
// a changed fee of a completed order posts the difference at the rates it was completed with,
// and any other edit posts nothing. Inside the caller's transaction, after its write of the
// order.
void settleOrderCash(Db& db, const QString& orderNo, const QString& handler);
