#pragma once
// The order one order window is taking, without the window: the customer, the route, the
// fees, the goods lines, the payment, the reservation, the service kind, the order loaded
// for a change and the header's number and marks. The window's regions show it and edit it; the save plans its requests from
// it alone. Each part carries a version that moves on every change, and changed() names the
// part, so a control bound to a part shows it again and nothing keeps a copy of its own.
#include "orders/reception/order_record.h"
#include "orders/reception/order_save_plan.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/payment_split.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>

struct DraftCustomer {
    QString tel;         // cxtCuTel
    QString callTel;     // cxtCallTelNum
    QString secondTel;   // cxtCuTel2
    QString lookedUpTel; // the number last looked up
    // The customer popup's fields the order carries.
    QString name;            // edtCuName
    bool company = false;    // rdoCuGb2
    int gradeIndex = 0;      // cboCuLevel
    QString riderMemo;       // meoCuWorMemo
    QString customerMemo;    // meoCuCCMemo
    bool smsRefused = false; // chkCuSmsNo
    bool male = false;       // cxchM
    int ageIndex = 0;        // cxcbAge
    QString mileage;         // lblCuMile: the customer's mileage balance as the lookup gave it
    bool operator==(const DraftCustomer&) const = default;
};

// One row of the two address rows: its point and its detail.
struct DraftPoint {
    QString x;
    QString y;
    QString detail;
    bool operator==(const DraftPoint&) const = default;
};

// The route as the two address rows hold it. With the second row shown (quick service) the
// first row is the start and the second the destination; with one row, the first row is the
// destination and the second row's point, hidden, is the start.
struct DraftRoute {
    QString startFront, startReal; // lbStartAreaFront, lbStartAreaReal
    QString destFront, destReal;   // lbEndAreaFront, lbEndAreaReal
    DraftPoint row1;               // cxtEndXval, cxtEndYval, cxedEtc
    DraftPoint row2;               // cxtEndXval2, cxtEndYval2, cxedEtc2
    bool twoRows = false;          // pnlAddr2 shown
    QString startMemo;             // cxMemoStartAddr
    bool operator==(const DraftRoute&) const = default;

    OrderAddress start() const;
    OrderAddress dest() const;
    const DraftPoint& startPoint() const { return twoRows ? row1 : row2; }
    const DraftPoint& destPoint() const { return twoRows ? row2 : row1; }
    DraftPoint& startPoint() { return twoRows ? row1 : row2; }
};

struct DraftFees {
    double goodsPrice = 0;     // curRate
    double serviceFee = 0;     // cxService
    double deliveryTotal = 0;  // edtDeliveryTotal
    double goodsSurcharge = 0; // edtDeliveryAddGoods
    bool feeRed = false;       // cxDelivery shown red: the fee was changed by hand
    double total = 0;          // cxTotSum: goods price and service fee as last totalled
    double deliveryFee = 0;    // cxDelivery
    double storeFee = 0;       // cxOneOrJoin: the store's fee per order
    double distance = 0;       // curKm
    bool operator==(const DraftFees&) const = default;
};

struct DraftPayment {
    PaymentAmounts amounts; // cxCash, cxCard, cxPoint, EditCredit
    bool payFirst = false;  // RadioPayFirst
    bool workPayCash = false; // radWorkPayCash
    bool operator==(const DraftPayment&) const = default;
};

struct DraftReservation {
    bool reserved = false; // chkResv
    QDate date;            // dtpResvDate
    QTime time;            // dtpResvTime
    QString showMinutes;   // cboResrvMin
    bool forced = false;   // chkCompulWor: a rider is forced on the order
    QString forcedRider;   // cxtCompulWorBra
    bool operator==(const DraftReservation&) const = default;
};

struct DraftKind {
    int radio = 0;       // 1 to 5: the checked service-kind radio; 0 none
    int branchIndex = -1; // cboBranch
    QString branchName;  // cboBranch's text
    QString storeCode;   // cboStoreCode
    QString storeName;   // cboStore
    QString pickedStore; // 주문대행: the store picked in 가맹점조회, the one the goods are bought at
    QString autoCancel;  // cboDeliveryAutoCancleTm
    QString cook;        // cboCookTm
    QString orderCount;  // cboMultiRecv
    QString memo;        // meoBigo
    bool operator==(const DraftKind&) const = default;

    // The checked radios as the save's kind rule takes them.
    std::array<bool, 5> radios() const;
};

// One goods line as the goods grid holds it: every column's text (GoodsGridColumn).
struct DraftGoodsLine {
    QStringList cells;
    bool operator==(const DraftGoodsLine&) const = default;
    QString cell(int column) const { return cells.value(column); }
    SaveGoodsRow saveRow() const;
};
using DraftGoods = QList<DraftGoodsLine>;

// The order's number and the marks the window's parts pass to each other: the header shows
// the number and its own marks, the bottom buttons the copy mark and the opening state.
struct DraftHeader {
    QString orderNo;              // cxtJoinNum
    int dayMode = 0;              // cxtJoinNum's Tag: 1 the current business day, 2 an earlier one
    QString riderName;            // cxtWorkerNm
    bool callerId = false;        // cxLblCIDUseFlg: the call number came from caller ID
    bool keepOrderNumber = false; // cxLblConfSlipUseFlg: a reset keeps the order number
    bool copyMark = false;        // btnCmdJoinCopy's "JOINCOPY": a save keeps the window's content for the next order
    QString openingState;         // btnCmdUpdSave's hint: how the board opened the window (its state of the loaded order)
    bool operator==(const DraftHeader&) const = default;
};

// The order loaded for a change: the loaded row read by its column names, its number at
// loaded::kOrderNo after the row, and its goods rows as loaded.
struct DraftLoaded {
    QStringList row;
    QList<LoadedGoodsRow> goods;
    bool operator==(const DraftLoaded&) const = default;
    QString field(QAnyStringView column) const { return loadedField(row, column); }
    QString orderNo() const { return row.value(loaded::kOrderNo); }
    bool editing() const { return !orderNo().isEmpty(); }
};

// What the desk sees of an order: every part but the load behind it and the window's header.
struct OrderAsShown {
    DraftCustomer customer;
    DraftRoute route;
    DraftFees fees;
    DraftGoods goods;
    DraftPayment payment;
    DraftReservation reservation;
    DraftKind kind;
    bool operator==(const OrderAsShown&) const = default;
};

// The whole draft at one moment: the order as shown, the load behind it, the window's header and
// its record; restore puts it back.
struct DraftSnapshot : OrderAsShown {
    DraftLoaded loaded;
    DraftHeader header;
    OrderRecord record;
};

class OrderDraft : public QObject {
    Q_OBJECT
public:
    enum class Part { Customer, Route, Fees, Goods, Payment, Reservation, Kind, Loaded, Header };
    Q_ENUM(Part)
    static constexpr int kPartCount = 9;

    explicit OrderDraft(QObject* parent = nullptr) : QObject(parent) {}

    const DraftCustomer& customer() const { return customer_; }
    const DraftRoute& route() const { return route_; }
    const DraftFees& fees() const { return fees_; }
    const DraftGoods& goods() const { return goods_; }
    const DraftPayment& payment() const { return payment_; }
    const DraftReservation& reservation() const { return reservation_; }
    const DraftKind& kind() const { return kind_; }
    const DraftLoaded& loaded() const { return loaded_; }
    const DraftHeader& header() const { return header_; }

    // Each setter tells changed() only when the part differs from what it was.
    void setCustomer(const DraftCustomer& v) { assign(customer_, v, Part::Customer); }
    void setRoute(const DraftRoute& v) { assign(route_, v, Part::Route); }
    void setFees(const DraftFees& v) { assign(fees_, v, Part::Fees); }
    void setGoods(const DraftGoods& v) { assign(goods_, v, Part::Goods); }
    void setPayment(const DraftPayment& v) { assign(payment_, v, Part::Payment); }
    void setReservation(const DraftReservation& v) { assign(reservation_, v, Part::Reservation); }
    void setKind(const DraftKind& v) { assign(kind_, v, Part::Kind); }
    void setLoaded(const DraftLoaded& v) { assign(loaded_, v, Part::Loaded); }
    void setHeader(const DraftHeader& v) { assign(header_, v, Part::Header); }

    // One part changed in place by f, told as one change.
    template <class F> void editCustomer(F f) { DraftCustomer v = customer_; f(v); setCustomer(v); }
    template <class F> void editRoute(F f) { DraftRoute v = route_; f(v); setRoute(v); }
    template <class F> void editFees(F f) { DraftFees v = fees_; f(v); setFees(v); }
    template <class F> void editPayment(F f) { DraftPayment v = payment_; f(v); setPayment(v); }
    template <class F> void editReservation(F f) { DraftReservation v = reservation_; f(v); setReservation(v); }
    template <class F> void editKind(F f) { DraftKind v = kind_; f(v); setKind(v); }
    template <class F> void editHeader(F f) { DraftHeader v = header_; f(v); setHeader(v); }

    quint64 version(Part part) const { return versions_[std::size_t(part)]; }

    DraftSnapshot state() const;
    OrderAsShown orderParts() const;
    // The order becomes the one given, whole: every part is told as changed, so each control
    // bound to the draft shows it, whatever it showed before.
    void restore(const DraftSnapshot& state);

    // The window's working state beside the order (lookups, branch and store items, area keys).
    OrderRecord record;

signals:
    void changed(OrderDraft::Part part);

private:
    template <class T> void assign(T& member, const T& value, Part part) {
        if (member == value)
            return;
        member = value;
        ++versions_[std::size_t(part)];
        emit changed(part);
    }

    DraftCustomer customer_;
    DraftRoute route_;
    DraftFees fees_;
    DraftGoods goods_;
    DraftPayment payment_;
    DraftReservation reservation_;
    DraftKind kind_;
    DraftLoaded loaded_;
    DraftHeader header_;
    std::array<quint64, kPartCount> versions_{};
};

// The goods lines without a store take the store columns of the first line that has one,
// and lose their merge key, distance and delivery amount: a free row belongs to that store.
DraftGoods withStoreColumns(DraftGoods goods);
// The free line that takes the goods price no goods line covers.
DraftGoodsLine priceRestLine(int number, qint64 rest);

// A part of the draft by its type, for code that binds one field of a part.
template <class S> struct DraftPartOf;
#define VELMOR_DRAFT_PART(Type, getter, setter, id)                                                          \
    template <> struct DraftPartOf<Type> {                                                                   \
        static constexpr OrderDraft::Part part = OrderDraft::Part::id;                                       \
        static const Type& get(const OrderDraft& d) { return d.getter(); }                                   \
        static void set(OrderDraft& d, const Type& v) { d.setter(v); }                                       \
    };
VELMOR_DRAFT_PART(DraftCustomer, customer, setCustomer, Customer)
VELMOR_DRAFT_PART(DraftRoute, route, setRoute, Route)
VELMOR_DRAFT_PART(DraftFees, fees, setFees, Fees)
VELMOR_DRAFT_PART(DraftPayment, payment, setPayment, Payment)
VELMOR_DRAFT_PART(DraftReservation, reservation, setReservation, Reservation)
VELMOR_DRAFT_PART(DraftKind, kind, setKind, Kind)
VELMOR_DRAFT_PART(DraftHeader, header, setHeader, Header)
#undef VELMOR_DRAFT_PART
