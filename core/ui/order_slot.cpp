/*
 * Reads and writes one order's loaded row (s1) and its receipt (s2) through loaded_. While that
 * pointer is null the readers answer empty strings and the writers do nothing, so a caller gets no
 * sign that a value was dropped.
 */
#include "core/ui/order_slot.h"

namespace {

// Places in the loaded order row.
constexpr std::size_t kKind = 0, kStatus = 3, kOwnDelivery = 4, kCustNo = 6, kAcceptTime = 23, kMileage = 62, kOrderNo = 200;
// Places of the receipt.
constexpr std::size_t kIdNo = 0, kCustType = 1, kAmount = 2;

} // namespace

QString OrderSlot::loadedField(std::size_t field) const { return loaded_ ? loaded_->s1[field] : QString(); }

QString OrderSlot::orderNo() const { return loadedField(kOrderNo); }

void OrderSlot::setOrderNo(const QString& orderNo) {
    if (loaded_)
        loaded_->s1[kOrderNo] = orderNo;
}

QString OrderSlot::kind() const { return loadedField(kKind); }

QString OrderSlot::status() const { return loadedField(kStatus); }

QString OrderSlot::ownDelivery() const { return loadedField(kOwnDelivery); }

QString OrderSlot::customerNo() const { return loadedField(kCustNo); }

QString OrderSlot::acceptTime() const { return loadedField(kAcceptTime); }

QString OrderSlot::mileage() const { return loadedField(kMileage); }

// Gives 201 entries, places 0 to 200 with the order number last; without a loaded order they are
// all empty, so the size tells nothing.
QStringList OrderSlot::loadedRow() const {
    QStringList row;
    for (std::size_t field = 0; field <= kOrderNo; ++field)
        row.append(loadedField(field));
    return row;
}

void OrderSlot::setLoadedRow(const QStringList& fields) {
    if (!loaded_)
        return;
    // Stops before place 200: a row taken from loadedRow() and put back leaves the order number
    // alone, which setOrderNo() sets. A shorter row leaves the later places as they were.
    for (qsizetype i = 0; i < fields.size() && i < qsizetype(kOrderNo); ++i)
        loaded_->s1[std::size_t(i)] = fields.at(i);
}

QString OrderSlot::receiptIdNo() const { return loaded_ ? loaded_->s2[kIdNo] : QString(); }

QString OrderSlot::receiptCustType() const { return loaded_ ? loaded_->s2[kCustType] : QString(); }

QString OrderSlot::receiptAmount() const { return loaded_ ? loaded_->s2[kAmount] : QString(); }

void OrderSlot::keepReceipt(const QString& idNo, const QString& custType, const QString& amount) {
    if (!loaded_)
        return;
    loaded_->s2[kIdNo] = idNo;
    loaded_->s2[kCustType] = custType;
    loaded_->s2[kAmount] = amount;
}

void OrderSlot::clearLoadedOrder() {
    if (loaded_)
        loaded_->clear();
}

// Also empties the chosen dong, which clearLoadedOrder() alone keeps.
void OrderSlot::clear() {
    clearLoadedOrder();
    if (chosenDong_)
        chosenDong_->clear();
}
