#pragma once
// The state of the order that one order window is building, shared by the window's
// regions: each region reads and writes it here, and none reaches into another.
#include "core/master/master_data.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

struct OrderRecord {
    // The goods of one order never exceed this many lines.
    static constexpr int kGoodsCapacity = 20001;

    // The branches and stores the start point offers: its combos show these lists. Entry i
    // of the branch lists is cboBranch's item i; of the store lists, cboStore's and
    // cboStoreCode's item i.
    QStringList BranchNames;
    QStringList BranchCodes;
    QStringList StoreNames;
    QStringList StoreCodes;

    // Customer lookup.
    QString LastTelNo;
    QString CustNo;
    QString DialledNo;

    int ServiceKind = 0; // the kind laid out now, 0 to 5; 0 after every showing
    bool Creating = false;

    // Where the order comes from.
    QString HdCode;
    QString HdName;
    QString BrCode;
    QString BrName;

    // Address keys and the chosen area.
    QString AddrSigungu;
    QString AddrDong;
    QString AddrPlace;
    QString AreaSido;
    QString AreaSigungu;
    QString AreaDong;
    QString SearchEditName;
    QString LastSearchText; // what tmr_area searched last: the same text is not searched twice
    QString CloseAction;    // "CLOSE": tmFormClose ends the window after a save or a refused load
    QString StoredOrderNo;  // the order the last save stored (the first of several): the board's row after the exit
    QString DongStoreCode; // the store last loaded into the deliverable-dong window
    QString DelayMinutes = QStringLiteral("0"); // extra delay of the last delivery-agency fee reply

    std::vector<TGOODS_LIST> Goods;

    // The customer of a previous call must not leak into the next one; the branch name
    // stays because the branch combo still shows it.
    void clearCustomerState();
    // False, with the record unchanged, when the order is full.
    bool addGoods(const TGOODS_LIST& goods);
    void zeroGoods() { Goods.clear(); }
    // The branch code of a cboBranch item; empty for no item or an index out of the list.
    QString branchCodeAt(int index) const;
};

// cboBranch's Tag while its items are filled: its change handler does nothing meanwhile.
inline constexpr int kBranchComboFilling = 10;

// Windows virtual-key codes, which the window's key routines take (as the settings keep them).
inline constexpr int kVkBack = 8;
inline constexpr int kVkReturn = 13;
inline constexpr int kVkEscape = 27;
inline constexpr int kVkEnd = 35;
inline constexpr int kVkHome = 36;
inline constexpr int kVkLeft = 37;
inline constexpr int kVkUp = 38;
inline constexpr int kVkRight = 39;
inline constexpr int kVkDown = 40;
inline constexpr int kVkF3 = 114;
inline constexpr int kVkF4 = 115;
inline constexpr int kVkF7 = 118;
inline constexpr int kVkF12 = 123;
inline constexpr int kVkProcessKey = 229; // a key the input method takes for composing
// The virtual-key code of a Qt key; 0 for a key without one.
int virtualKeyOf(int qtKey);

// What a function key pressed in the order window asks for.
enum class OrderKeyAction { None, UpdateSave, Exit, Accept, Wait, Question };
OrderKeyAction orderKeyAction(int virtualKey);

// Settlement closes each business day at 09:00: an order accepted before the start of the
// current business day can be viewed but no longer changed. The acceptance time is
// "yyyy-mm-dd hh:nn:ss"; an empty one belongs to no saved order.
bool acceptedBeforeBusinessDay(const QString& acceptTime, const QDateTime& now);
