#pragma once
// The cash transfer dialog of an order as the order board fills it. The dialog belongs to
// riders/, which implements this; the board opens it through the window registry
// ("Tfrm_JON10") and fills it through this interface, never through its header.
#include <QString>

class CashMoveDialog {
public:
    virtual ~CashMoveDialog() = default;
    // Empties the order's fields and the offered rows.
    virtual void clearCashMoves() = 0;
    // One offered transfer: the paying and receiving parties' names and codes and the
    // transfer kind ("1" to "10"). Which rows to offer is the caller's rule.
    virtual void addCashMove(const QString& senderName, const QString& receiverName, const QString& typeIndex,
                             const QString& senderCode, const QString& receiverCode) = 0;
    virtual int cashMoveCount() const = 0;
    // The order the transfers belong to.
    virtual void setCashMoveOrder(const QString& orderNo, const QString& serviceKind, const QString& orderStatus) = 0;
};
