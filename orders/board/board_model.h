#pragma once
// The order board's data. Every order the last searches brought (the raw view) is kept once,
// compactly: its reply row as the bytes it came in, with a table of where each field starts
// (OrderTexts), and the few keys the board sorts, counts and colours by, parsed once. The
// visible view of 117 columns by field name is the one grid model itself; its texts are made
// from the row when a view or a caller asks for them, so no order holds a text per column.
// The counts per status and the open orders' elapsed times are kept as orders come and go:
// a refresh with nothing changed does no work per order.
#include "core/grid/grid_model.h"
#include "core/text/status_colours.h"
#include "orders/board/board_orders.h"
#include "orders/board/order_info.h"
#include "orders/board/order_texts.h"
#include "orders/board/shown_keys.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// An order of the raw view as the merge left it (a copy, for reading).
struct ReceivedOrder {
    QString orderNo;        // 접수번호
    int status = 1;         // 상태
    QString sharedCall;     // 공유콜 "Y"/"N"
    QString read;           // "1" while changed and not yet carried into the visible view
    QStringList fields;     // the row as received, split into its fields
};

class BoardModel : public GridModel {
    Q_OBJECT
public:
    explicit BoardModel(QObject* parent = nullptr);

    // What the view, the frame and the actions read of the orders (with the Qt model calls:
    // the row count and the data of a cell by role). Rows are the view's rows, as sorted.
    // The order at a row as the selection copies it: fields 1 to 41 and the user id over
    // base; base itself for a row outside the view.
    TORDERINFO orderAt(int row, const QString& userId, TORDERINFO base = TORDERINFO()) const;
    // A field of the order at a row by field name; "" outside the view or for no such field.
    QString cell(int row, const QString& fieldName) const;
    // The row an order is shown at; -1 when it is not shown.
    int rowOfOrder(const QString& orderNo) const;
    // [1..19] orders per status, [20] completed orders paid by card, over the visible view.
    std::array<int, 21> counts() const { return counts_.perStatus(); }

    // The 117 field names of the visible view, in design order.
    static const QStringList& fieldNames();
    // The column bound to a field name; -1 when none.
    static int field(const QString& name);
    // Columns that hold numbers (sorted by value).
    static bool isNumberField(const QString& name);

    // Room for a day of that many orders, so that a first load neither moves nor rehashes what
    // it has entered.
    void reserve(int orders);
    // The raw view, as the merge fills it. A reply row for an order: false when the order
    // already held exactly these bytes; isShared is asked only of a row that changed.
    bool receiveRow(const QString& orderNo, QByteArrayView row, int status,
                    const std::function<bool(const OrderTexts&)>& isShared);
    // The same of a reply row whose texts and shared-call mark were made ahead.
    bool receiveRow(const QString& orderNo, OrderTexts&& row, int status, bool sharedCall);
    // An order's fields given as texts (a row that came some other way than a reply).
    void receiveFields(const QStringList& fields, int status, bool sharedCall);
    bool isReceived(const QString& orderNo) const;
    std::optional<ReceivedOrder> received(const QString& orderNo) const;
    int receivedCount() const { return int(raw_.size()); }
    // The raw view's order numbers, in the order they first came.
    QStringList receivedOrderNumbers() const;
    void removeRaw(const QString& orderNo);
    void clearRaw();

    // The fill's side. The orders changed since the last fill, in the order they first came;
    // they count as carried from here on.
    std::vector<int> takeChanged();
    // Whether an order may have changed since the last fill: false when a refresh brought
    // nothing new, so the fill has nothing to carry.
    bool hasChanged() const { return anyChanged_; }
    const OrderTexts& receivedTexts(int order) const { return orders_[order].received; }
    int receivedStatus(int order) const { return orders_[order].status; }
    bool receivedShared(int order) const { return orders_[order].sharedCall; }
    // The visible record of an order, -1 when not shown.
    int recordOfOrder(int order) const { return orders_[order].record; }
    // The order's visible row takes its received row, shown with `with`: at once when it is
    // shown; else it is held for appendHeld.
    void showReceived(int order, const ShownWith& with);
    // The held orders join the visible view in one insert, in the order they were held.
    void appendHeld();

    // Visible view: records found by order number.
    int visibleIndexOf(const QString& orderNo) const;   // -1 when absent
    // Records given as the texts of the 117 columns, after the others, in one insert.
    void appendVisible(const QList<QStringList>& records);
    void removeVisible(const QString& orderNo);
    void clearVisible();

    // The column the view is sorted by; -1 while unsorted.
    int sortedColumn() const { return sortedColumn_; }
    Qt::SortOrder sortedOrder() const { return sortedOrder_; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The footer of a money column: the sum over the rows shown.
    qint64 footerSum(int column) const;

    // The open orders' elapsed time against the reference (the last reply's server time, 14
    // digits) and their goods-ready time against now, shown from here on; the orders the fill
    // carried since with a new status or order time show none until the next call. Throws
    // std::runtime_error after that when an open order's order or cook time is no time.
    void setLapTimes(const QString& referenceStamp, const QDateTime& now);

    // The legend the rows are painted in (Qt::BackgroundRole hands the VCL colour).
    void setLegendColours(const LegendColours& legend);

    // The status column shows the status name of the board's table over its code; each row
    // takes its status colour.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    int storedCount() const override { return int(recordOrder_.size()); }
    QString storedValue(int recordIndex, int column) const override;
    double storedNumber(int recordIndex, int column) const override;
    void storeValue(int recordIndex, int column, const QString& value) override;

private:
    using Order = BoardOrder;

    Order& rawOrder(const QString& orderNo);
    QString baseText(const Order& o, int column) const;
    QString lapText(const Order& o, int column) const;
    bool lapTextsMoved(const Order& o, const std::optional<qint64>& oldReference, qint64 oldNow, int oldGeneration) const;
    void addRecords(const std::vector<int>& orders);
    void removeRecordOf(int order);

    BoardOrders orders_;              // by order number
    std::vector<int> raw_;            // orders of the raw view, in the order they first came
    std::vector<int> recordOrder_;    // order of each visible record
    std::vector<int> held_;
    BoardCounts counts_;              // over the visible view
    int lapGeneration_ = 1;
    bool anyChanged_ = false;         // some order was received since takeChanged
    bool lapSet_ = false;
    std::optional<qint64> lapReference_;
    qint64 lapNow_ = 0;
    LegendColours legend_ = defaultLegendColours();
    int sortedColumn_ = -1;
    Qt::SortOrder sortedOrder_ = Qt::AscendingOrder;
};
