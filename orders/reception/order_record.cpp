#include "orders/reception/order_record.h"

void OrderRecord::clearCustomerState() {
    LastTelNo.clear();
    CustNo.clear();
    DialledNo.clear();
    HdCode.clear();
    HdName.clear();
    BrCode.clear();
}

bool OrderRecord::addGoods(const TGOODS_LIST& goods) {
    if (int(Goods.size()) >= kGoodsCapacity)
        return false;
    Goods.push_back(goods);
    return true;
}

QString OrderRecord::branchCodeAt(int index) const {
    return index >= 0 && index < BranchCodes.size() ? BranchCodes.at(index) : QString();
}

OrderKeyAction orderKeyAction(int virtualKey) {
    switch (virtualKey) {
    case 118: return OrderKeyAction::UpdateSave; // F7
    case 119: return OrderKeyAction::Exit;       // F8
    case 120: return OrderKeyAction::Accept;     // F9
    case 121: return OrderKeyAction::Wait;       // F10
    case 123: return OrderKeyAction::Question;   // F12
    default: return OrderKeyAction::None;
    }
}

bool acceptedBeforeBusinessDay(const QString& acceptTime, const QDateTime& now) {
    if (acceptTime.isEmpty())
        return false;
    const QDate day = now.time().hour() >= 9 ? now.date() : now.date().addDays(-1);
    const QString dayStart = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09");
    return acceptTime.left(13) < dayStart;
}
