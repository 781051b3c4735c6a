/*
 * Works out which entries the order popup offers as a set of bits, one for each entry, that is
 * looked up and then narrowed. popupRights has popupColumn turn service kind and user into a
 * column, takes the starting set for status, column and card from tableBits, clears bits by user
 * right and business day, and has flagsOf spread the rest into the flag array. The Excel, rating,
 * cash and branch or store message flags are worked out beside the table and do not pass through
 * those masks. No state is kept here between calls.
 */
#include "orders/board/popup_rights.h"

#include "core/text/date_text.h"

namespace {

using Bits = quint32;

constexpr Bits bit(PopupItem item) { return Bits(1) << item; }

constexpr Bits kCancelFour = bit(ItemCancel) | bit(ItemCancelAdd) | bit(ItemCancelReAccept) | bit(ItemCancelWait);
constexpr Bits kDispatchThree = bit(ItemForced) | bit(ItemImmediate) | bit(ItemRedispatch);
constexpr Bits kTail = bit(ItemCustomerSms) | bit(ItemRiderMessage) | bit(ItemHistory) | bit(ItemReceipt);
constexpr Bits kEditAdd = bit(ItemEdit) | bit(ItemAddInsert);
// What is left of the table for an order of an earlier business day.
constexpr Bits kOtherDayKept = kTail;

// A blank or non-numeric kind counts as 1, so such an order falls in column B, or in C for a store
// user.
int kindNumber(const QString& serviceKind) {
    bool isNumber = false;
    const int kind = serviceKind.trimmed().toInt(&isNumber);
    return isNumber ? kind : 1;
}

bool deliveryKind(int kind) { return kind >= 2 && kind <= 4; }

// A store user has column C whatever the service kind, so the kind is passed as well: status 1
// still needs it there.
Bits tableBits(int status, char column, bool card, int kind) {
    const bool a = column == 'A';
    const bool b = column == 'B';
    const bool c = column == 'C';
    switch (status) {
    case 1: {
        const Bits common = bit(ItemCancel) | bit(ItemCancelAdd) | kEditAdd | bit(ItemWait) |
                            bit(ItemCustomerSms) | bit(ItemHistory) | bit(ItemReceipt) | bit(ItemStartEndView);
        if (a)
            return common | kDispatchThree | bit(ItemRefuse);
        if (b)
            return common | bit(ItemPickup) | bit(ItemComplete) | bit(ItemRefuse);
        // Column C holds store users and the kinds outside 1 to 4. A store user's order of kind 3
        // gets the common set alone; one of kind 1 also gets pickup and complete.
        return common | (deliveryKind(kind) ? 0 : bit(ItemPickup) | bit(ItemComplete));
    }
    case 2:
    case 17: {
        const Bits base = kEditAdd | kTail | bit(ItemStartEndView);
        if (c)
            return base;
        // Tested before the column, so a card-approved order in column A or B gets neither the
        // four cancel entries nor the dispatch ones.
        if (card)
            return base | bit(ItemPickup);
        if (a)
            return base | kCancelFour | bit(ItemPenalty) | bit(ItemPickup) | kDispatchThree;
        return base | kCancelFour | bit(ItemPickup);
    }
    case 3: {
        const Bits base = kEditAdd | kTail | bit(ItemStartEndView);
        if (c || card)
            return base;
        return base | kCancelFour | (a ? bit(ItemPenalty) : 0);
    }
    case 4: {
        const Bits base = kEditAdd | kTail | bit(ItemStartEndView);
        if (a)
            return base | kCancelFour | bit(ItemPenalty) | bit(ItemPickup) | kDispatchThree;
        if (b)
            return base | kCancelFour;
        return base;
    }
    case 5: {
        const Bits base = kEditAdd | bit(ItemReAccept) | bit(ItemWait) | kTail;
        return a ? base | bit(ItemForced) | bit(ItemImmediate) : base;
    }
    case 6:
    case 14: {
        const Bits base = bit(ItemCancel) | bit(ItemCancelAdd) | kEditAdd | kTail | bit(ItemStartEndView) |
                          (status == 6 ? bit(ItemWaitRelease) : bit(ItemReserveRelease));
        return a ? base | bit(ItemForced) | bit(ItemImmediate) : base;
    }
    case 9:
        return bit(ItemAddInsert) | bit(ItemReAccept) | kTail;
    case 13: {
        const Bits base = kEditAdd | bit(ItemComplete) | kTail | bit(ItemStartEndView);
        if (c || card)
            return base;
        if (a)
            return base | kCancelFour | bit(ItemPenalty) | kDispatchThree;
        return base | kCancelFour;
    }
    case 18:
        return kCancelFour | kEditAdd | bit(ItemReAccept) | bit(ItemWait) | bit(ItemHistory) | bit(ItemReceipt) |
               bit(ItemStartEndView);
    case 19:
        return bit(ItemCancel) | bit(ItemCancelReAccept) | bit(ItemCancelWait) | bit(ItemAddInsert) |
               bit(ItemReAccept) | bit(ItemWait);
    default:
        // 7, 8, 10, 11, 12, 15, 16 and every code without a row.
        return bit(ItemReceipt);
    }
}

// Bit i becomes flag i, so the order of PopupItem fixes both; the 23 entries fit the 32 bits of
// Bits.
PopupFlags flagsOf(Bits bits) {
    PopupFlags flags{};
    for (int i = 0; i < kPopupItemCount; ++i)
        flags[size_t(i)] = (bits & (Bits(1) << i)) != 0;
    return flags;
}

bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

} // namespace

char popupColumn(const QString& serviceKind, bool storeUser) {
    if (storeUser)
        return 'C';
    const int kind = kindNumber(serviceKind);
    if (deliveryKind(kind))
        return 'A';
    return kind == 1 ? 'B' : 'C';
}

PopupVisibility popupRights(const PopupOrder& order, const PopupUser& user, const QDate& businessDay) {
    PopupVisibility v;
    const bool sameDay = IsBusinessDayOf(order.acceptTime, businessDay);
    v.cashMove = sameDay;
    v.excel = user.excelRight;
    v.rating = order.status.trimmed() == QLatin1String("3") && filled(order.riderCode) && user.ratingRight;

    const QString approval = order.cardApproval.trimmed();
    // An approval field of "0" means no card approval, the same as a blank one.
    const bool card = !approval.isEmpty() && approval != QLatin1String("0");
    const char column = popupColumn(order.serviceKind, user.storeUser);
    // A status that is not a number reads as 0, which has no case in the table and so leaves the
    // receipt entry alone.
    Bits bits = tableBits(order.status.trimmed().toInt(), column, card, kindNumber(order.serviceKind));
    // From here on bits are only cleared, so the masks can run in any order and none brings back
    // an entry the table left out.
    if (!user.messageRight)
        bits &= ~(bit(ItemCustomerSms) | bit(ItemRiderMessage));
    if (user.storeUser && kindNumber(order.serviceKind) == 1)
        bits &= ~(bit(ItemCancelAdd) | bit(ItemAddInsert));
    // An order of status 1 from an earlier day keeps at most customer SMS, history and receipt:
    // the rider message is in the mask but not in that status's set.
    if (!sameDay)
        bits &= kOtherDayKept;
    v.items = flagsOf(bits);

    v.ordBranchMessage = filled(order.ordStCode);
    v.perfBranchMessage = filled(order.perfBrCode);
    v.storeMessage = (filled(order.agencyCode) || filled(order.perfStCode)) && !user.storeUser;
    return v;
}
