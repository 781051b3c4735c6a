#pragma once
// How a saved order opened for editing is loaded and shown: the procedures by business day,
// the lock release on exit, the window layout (display code) of the loaded row, its
// telephones and address texts, and the goods records of its goods rows.
#include "core/master/master_data.h"
#include "orders/reception/order_draft.h"
#include "orders/reception/order_wire.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The opening states of an order window loaded from the board.
inline const QString kEditState = QStringLiteral("수정");
inline const QString kModelState = QStringLiteral("추가접수");

// "1" when the order's acceptance time lies in the current business day, else "2".
QString editDayMode(const QString& acceptTime);
// The load of the order selected on the board: the earlier-day procedure for an order accepted
// before the current business day; nothing for an empty acceptance time.
QString orderLoadProcFor(const QString& acceptTime, const QDateTime& now);
// The goods list of an order of the current business day (or without an acceptance time),
// else the earlier-day procedure.
QString goodsListProcFor(const QString& acceptTime);
// The window's exit releases the lock of its own order, and only one of the current
// business day: an earlier day's order was loaded without it.
bool releasesLockOnExit(const QString& orderNo, const QString& acceptTime, const QDateTime& now);
// The load reply fills the window for "1" and for codes beginning "2 ", "3 " or "4 ".
bool loadReplyShown(const QString& code);
// The parts of an order, as the desk names them, whose fields differ between two loads of
// its row; what every write stamps on it (the change time and its writer) is not a change.
QStringList movedOrderParts(const QStringList& before, const QStringList& after);

// The window layout of a loaded order and the service-kind radio it selects (1 to 5; 0 none).
struct DisplayChoice {
    QString code; // "001" .. "004", "101", "102", "104"; empty for any other combination
    int radio = 0;
};
DisplayChoice displayChoiceOf(bool storeUser, const QString& kind);

// The telephones a display code puts into the window; an empty optional leaves a control as it is.
struct LoadedTelephones {
    QString customerTel;                  // cxtCuTel
    std::optional<QString> secondTel;     // cxtCuTel2
    std::optional<QString> callTel;       // cxtCallTelNum
    std::optional<QString> dialledNo;     // the window's DialledNo
    bool callerIdMark = false;
    bool lookUpSecondTel = false;         // the customer is looked up by cxtCuTel2
};
LoadedTelephones loadedTelephones(const QString& displayCode, const LoadedOrder& order);

// The customer as the order stored it: its name, kind, grade, memos, SMS consent, sex and age
// band. The customer lookup of the display shows the customer's own record, which may name the
// customer otherwise or not know the number at all; the order keeps what it holds until the
// user changes it. A kind, grade, consent, sex or age band the order does not hold leaves the
// control as the lookup left it.
void keepLoadedCustomer(DraftCustomer& customer, const LoadedOrder& order);

// Which of 배달대행요청 and 주문대행변경 a loaded order offers.
struct KindChangeButtons {
    bool delivery = false;
    bool order = false;
};
KindChangeButtons kindChangeButtonsOf(const LoadedOrder& order);

// The minutes of cboDeliveryAutoCancleTm and cboCookTm: "0" is "사용안함", an empty field the
// given default.
QString minutesChoice(const QString& field, const QString& emptyDefault);

// The address texts of one end ("start" or "dest") of the loaded order (three fields of the
// area, five of the place).
struct LoadedAddressTexts {
    QString front;      // "a│b│c│"
    QString real;       // the five place fields joined by "│"
    QString areaName;   // fields 2 and 3 of the area
    QString detailName; // place fields 1, 2, 5 and "(3,4)"
};
LoadedAddressTexts loadedAddressTexts(const LoadedOrder& order, const QString& end);

// The goods record a loaded goods row is added as: the record of the goods table with the
// row's name and price, or a record of kind "99"/"Z9" for goods the table does not hold, which
// stays with the row's store (named storeName) so that it is saved in that store's order.
TGOODS_LIST loadedGoodsRecord(const LoadedGoodsRow& row, const GoodsTable* table, const QString& storeName = {});
// The quantity of a loaded goods row; 1 when it is not a number.
int loadedGoodsQuantity(const LoadedGoodsRow& row);
