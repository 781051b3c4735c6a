/*
 * Looks after the order's shared customer and goods state and turns keys and times into decisions
 * for the window. A pressed Qt key passes through virtualKeyOf to a Windows code, and
 * orderKeyAction maps that code to the action. The business-day check compares text, so it relies
 * on the acceptance time being zero-padded.
 */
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
    // Checked before the append, so a refused line leaves the list as it was.
    if (int(Goods.size()) >= kGoodsCapacity)
        return false;
    Goods.push_back(goods);
    return true;
}

QString OrderRecord::branchCodeAt(int index) const {
    // QStringList::at needs an index in range, and a combo without a selection gives -1.
    return index >= 0 && index < BranchCodes.size() ? BranchCodes.at(index) : QString();
}

int virtualKeyOf(int qtKey) {
    // F9 gives 112 + 8 = 120, which orderKeyAction reads as Accept.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same codes as ASCII
    switch (qtKey) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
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
    // At 08:30 on 5 March the business day is still 4 March.
    const QDate day = now.time().hour() >= 9 ? now.date() : now.date().addDays(-1);
    const QString dayStart = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09");
    // The first 13 characters are date and hour. Against "2024-03-04 09", an order of 08:59 that
    // day sorts lower and is locked, while one of 09:00 compares equal and stays open.
    return acceptTime.left(13) < dayStart;
}
