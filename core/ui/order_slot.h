#pragma once
// What the board keeps for one of its order windows: the order loaded into the window for
// editing, the cash receipt kept with that order, and the dong chosen for the window in the
// store panels. The board owns the storage, one per window; it hands each window an OrderSlot
// over its own, through which the window reads and writes it by name.
#include <QString>
#include <QStringList>
#include <array>

struct TORDER_MOD {
    std::array<QString, 201> s1; // field i of the order row loaded for editing; s1[200] its order number
    std::array<QString, 10> s2;  // s2[0..2]: the cash receipt's number, customer type and amount

    // A new order, and every slot whose window opens for an edit or closes, starts empty.
    void clear() {
        s1.fill(QString());
        s2.fill(QString());
    }
};

class OrderSlot {
public:
    // A window without a board keeps nothing: it reads empty and its writes go nowhere.
    OrderSlot() = default;
    OrderSlot(TORDER_MOD& loaded, QString& chosenDong) : loaded_(&loaded), chosenDong_(&chosenDong) {}

    // The loaded order: empty fields for a new order.
    QString orderNo() const;    // the number being edited
    void setOrderNo(const QString& orderNo);
    QString kind() const;       // the service kind it was saved with
    QString status() const;
    QString ownDelivery() const; // the own-delivery status
    QString customerNo() const;
    QString acceptTime() const; // "yyyy-mm-dd hh:nn:ss"
    QString mileage() const;    // the mileage it spent
    bool editing() const { return !orderNo().isEmpty(); }
    // The row as the server gave it, the order number last (the save compares against it).
    QStringList loadedRow() const;
    // A row read from the server: its fields up to the order number's place.
    void setLoadedRow(const QStringList& fields);

    // The cash receipt kept with the loaded order (no number: none).
    QString receiptIdNo() const;
    QString receiptCustType() const;
    QString receiptAmount() const;
    void keepReceipt(const QString& idNo, const QString& custType, const QString& amount);

    // The window's dong chosen in the store panels.
    QString chosenDong() const { return chosenDong_ ? *chosenDong_ : QString(); }

    // The loaded order and its receipt go; the chosen dong stays (a window kept open after a save).
    void clearLoadedOrder();
    // Everything the slot keeps goes: the window closes.
    void clear();

private:
    QString loadedField(std::size_t field) const;

    TORDER_MOD* loaded_ = nullptr;
    QString* chosenDong_ = nullptr;
};
