#pragma once
// One order on the wire between the order window and the dispatch server: the value lists of
// the new-order and update requests, the goods lines and the goods clear, the load, the lock
// release, the service-kind change and the goods-list load, and the readers of the save reply,
// the loaded order row and the loaded goods rows. Every list is built from a plain record of
// one order of a save, so nothing here needs a window.
#include "core/link/request.h"
#include "core/master/master_data.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

inline const QString kNewOrderProc = QStringLiteral("SP_CSC_0203_V_20140124");
inline const QString kUpdateOrderProc = QStringLiteral("SP_CSC_0206_V_20140124");
inline const QString kGoodsClearProc = QStringLiteral("SP_CSC_0212_MOD_ORDER_GOODS");
inline const QString kGoodsLineProc = QStringLiteral("SP_CSC_0205_PUT_ORDER_GOODS");
inline const QString kOrderLoadProc = QStringLiteral("SP_CSC_0207_V_20140123");
inline const QString kPastOrderLoadProc = QStringLiteral("SP_CSC_0207_V_20140123_2");
inline const QString kOrderLockProc = QStringLiteral("SP_CSC_0202_PUT_ORDER_LOCK");
inline const QString kServiceKindChangeProc = QStringLiteral("SP_CSC_0217_V_20130927");
inline const QString kGoodsListProc = QStringLiteral("SP_CSC_0211_V_20140321");
inline const QString kPastGoodsListProc = QStringLiteral("SP_CSC_0211_V_20140321_2");

// The load modes: "1" takes the edit lock, "3" loads a model for an additional order; the
// lock release sends "2".
inline const QString kLoadForEdit = QStringLiteral("1");
inline const QString kLoadAsModel = QStringLiteral("3");
inline const QString kReleaseLock = QStringLiteral("2");

// The barcode of a goods line that no goods record stands behind.
inline const QString kUnregisteredBarcode = QStringLiteral("J000000000001");

// An address as the window keeps it: eight fields (three of the area, five of the place) and
// the point. Sent as one value of ten fields, however few the window holds.
struct OrderAddress {
    QStringList fields;
    QString x;
    QString y;

    // From the two address labels ("a│b│c│" and "d│e│f│g│h") and the point.
    static OrderAddress fromLabels(const QString& front, const QString& real, const QString& x,
                                   const QString& y);
    // The eight fields padded or cut to eight, then X and Y.
    QStringList wireFields() const;
    // The names of the ten fields on the wire, for the end ("start" or "dest") they describe.
    static QStringList wireNames(const QString& end);
};

// The parties that carry out an order-agency order: the group's branch and store.
struct GroupParties {
    QString hdCode, hdName, brCode, brName, stCode, stName;
};

// One order of a save: what the window shows and what the save has worked out for this order.
struct OrderSendRecord {
    QString serviceKind; // "1" order agency, "2" delivery agency, "3" quick service
    QString link = QStringLiteral("0");
    int multiStoreSeq = 0;
    QString status; // by the save's mode

    QString custNo;      // of the customer lookup
    QString customerTel; // as the telephone rule left them
    QString secondTel;
    QString custName;
    bool companyCustomer = false; // rdoCuGb2
    int gradeIndex = 0;           // cboCuLevel
    QString riderMemo;
    QString customerMemo;
    bool smsRefused = false;
    bool male = false;
    int ageIndex = 0;

    QString hdCode, hdName, brCode, brName;
    QString storeCode, storeName; // delivery agency only
    QString dialledNo;
    QString callCenterCode;
    QString userId;
    QString memo;
    OrderAddress start;
    OrderAddress dest;

    bool reserved = false;
    QDate resvDate;
    QTime resvTime;
    QString resvMinutes; // cboResrvMin: minutes the order shows before its time

    bool payFirst = false; // RadioPayFirst
    QString credit;        // EditCredit as shown
    QString goodsAmount;   // amounts as shown, "," allowed
    QString serviceFee;
    QString deliveryTotal;
    qint64 cash = 0;
    qint64 card = 0;
    qint64 mileage = 0;

    QString startDetail, destDetail;
    GroupParties group;
    QString firstGoodsName; // of the group's first goods row
    int furtherGoods = 0;
    bool hasStoreGoods = false;
    QString autoCancel; // the box's text for delivery agency, the store's field for order agency
    QString cook;
    QString orderCount;
    QString storeNumber;
    QString storeField;
    QString startMemo;
    bool workPayCash = false;
    bool feeRed = false;
    QString goodsSurcharge;
    double distanceKm = 0;
};

// "yyyymmddhhmm00" of the reservation; empty when there is none or its date is not valid.
QString reservationTime(const OrderSendRecord& r);
// The reservation time less cboResrvMin minutes (15 when that is not a number); empty
// without a reservation.
QString reservationShowTime(const OrderSendRecord& r);
// A fourteen-digit stamp that names a real date and time.
bool isValidStamp(const QString& stamp);

// The first goods name up to 47 characters; with further rows cut to 40 and " 외 n개" added.
QString goodsSummary(const QString& firstName, int furtherRows);
// The floating-point text the server takes for distances and weights.
QString floatText(double value);

// One value of a request list by its name: a plain value, or an address whose ten fields go
// as the inputs the address's end names (OrderAddress::wireNames).
struct WireValue {
    QString name;
    QString text;
    std::optional<OrderAddress> address;
};
using WireValues = QList<WireValue>;
// The named value of a list; WireNameError when the list has none of that name.
const WireValue& valueNamed(const WireValues& values, QAnyStringView name);

// The 63 values of the new order (81 fields on the wire).
WireValues newOrderValues(const OrderSendRecord& r);
// The 48 values of the update (66 fields): s1 is the loaded order row, s1[200] its number.
WireValues updateOrderValues(const OrderSendRecord& r, const QStringList& s1, bool storeUser);
// The call of the procedure with every value set by its name.
ProcCall wireCall(const QString& proc, const WireValues& values);
ProcCall newOrderCall(const OrderSendRecord& r);
ProcCall updateOrderCall(const OrderSendRecord& r, const QStringList& s1, bool storeUser);

// The goods record a goods line is sent from.
struct GoodsLineItem {
    QString goodsCode;
    QString barcode;
    QString goodsName;
    qint32 column16 = 0;
    double sortWeight = 0;
    QString column18;
    QString column21 = QStringLiteral("N");
};
GoodsLineItem goodsLineItemOf(const TGOODS_LIST& goods);
// The stand-in for a goods row whose record is not in the goods tables.
GoodsLineItem unregisteredGoodsItem(const QString& nameCell);
// The goods grid's cells a goods line reads.
struct GoodsLineCells {
    QString unitPrice;
    QString quantity;
    QString name;
};
ProcCall goodsLineCall(const QString& orderNo, const QString& storeCode, const GoodsLineItem& item,
                       const GoodsLineCells& cells, bool orderAgency);
ProcCall goodsClearCall(const QString& orderNo);

ProcCall orderLoadCall(const QString& proc, const QString& orderNo, const QString& status,
                       const QString& userId, const QString& mode);
ProcCall lockReleaseCall(const QString& orderNo, const QString& status, const QString& userId);
ProcCall serviceKindChangeCall(const QString& orderNo, const QString& newKind, const QString& userId,
                               const QString& currentStatus);
ProcCall goodsListLoadCall(const QString& proc, const QString& orderNo, const QString& userId);

// The order number and the link value the next order of the same save sends.
struct SaveReply {
    QString orderNo;
    QString link;
};
// From the first row of a save's reply; nothing for a row that stops before the link (the
// update's reply carries no link at all).
std::optional<SaveReply> readSaveReply(const WireRows& rows);

// The loaded order row as the window keeps it: the load's reply row, with the number being
// edited after it at kOrderNo (the slot's record, not the wire).
namespace loaded {
inline constexpr int kOrderNo = 200;
} // namespace loaded

// A field of the loaded order row by the load's column name; WireNameError for a name the
// load's reply does not carry.
QString loadedField(const QStringList& row, QAnyStringView column);

// The loaded order row by meaning.
struct LoadedOrder {
    QStringList fields; // the row as read, the number being edited at loaded::kOrderNo
    QString field(QAnyStringView column) const { return loadedField(fields, column); }
    OrderAddress start() const;
    OrderAddress dest() const;
    bool reserved() const { return field(u"reservation") == QLatin1String("Y"); }
    // A card approval stands: the card amount can no longer change.
    bool cardApproved() const;
    // A store user's order already on its way (status 3 or 13) keeps the fees it was taken
    // with: its update sends them as loaded, whatever goods or route the edit gives it.
    bool keepsFeesFor(bool storeUser) const;
};
LoadedOrder readLoadedOrder(const QStringList& row);

// One goods row of the goods-list reply.
struct LoadedGoodsRow {
    QString storeCode, goodsCode, barcode, unitPrice, quantity, goodsName, column16, sortWeight, column18;
    QString taxed; // the goods' one-character field of goods download column 21
    bool operator==(const LoadedGoodsRow&) const = default;
};
// Nothing for a row of fewer than two fields.
std::optional<LoadedGoodsRow> readLoadedGoodsRow(const WireRow& row);
