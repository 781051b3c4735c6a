#pragma once
// The order board's data: the raw view (one record per order as the server last sent it)
// and the visible view of 117 columns by field name that the grid shows. The visible view is
// the one grid model itself, so it filters and sorts in place however many orders come.
#include "core/grid/grid_model.h"
#include "core/text/status_colours.h"
#include "orders/board/order_info.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <bitset>
#include <vector>

// Fields of a raw order changed since its row was last carried into the visible view; a
// field past the mask's end counts as changed.
using FieldMask = std::bitset<128>;

// What the columns of a visible row that read more than the row's fields were last worked
// out with.
struct ShownWith {
    bool valid = false;
    bool customerNumberWhole = false;
    bool sharedCall = false;
    int timeView = 0;
    bool operator==(const ShownWith&) const = default;
};

// One order of the raw view (sg_counsel_orig).
struct RawOrder {
    QString orderNo;        // 접수번호
    int status = 1;         // 상태
    QString cardApproval;   // 카드승인번호
    QString sharedCall;     // 공유콜 "Y"/"N"
    QString read;           // "1" while changed and not yet carried into the visible view
    QStringList fields;     // 전체값: the row as received, split into its fields
    // The same row as its UTF-8 bytes: the next refresh compares its row with these field by
    // field and decodes only the fields that differ. Empty for a row not taken from a reply.
    QByteArray wire;
    FieldMask changed = FieldMask().set();   // all, until a fill carried the row
    ShownWith shownWith;
};

class BoardModel : public GridModel {
    Q_OBJECT
public:
    explicit BoardModel(QObject* parent = nullptr);

    // What the view, the frame and the actions read of the orders, whatever store holds them
    // (with the Qt model calls: the row count and the data of a cell by role; a reply comes
    // in through OrderMerge). Rows are the view's rows, as sorted.
    // The order at a row as the selection copies it: fields 1 to 41 and the user id over
    // base; base itself for a row outside the view.
    TORDERINFO orderAt(int row, const QString& userId, TORDERINFO base = TORDERINFO()) const;
    // A field of the order at a row by field name; "" outside the view or for no such field.
    QString cell(int row, const QString& fieldName) const;
    // The row an order is shown at; -1 when it is not shown.
    int rowOfOrder(const QString& orderNo) const;
    // [1..19] orders per status, [20] completed orders paid by card.
    std::array<int, 21> counts() const;

    // The 117 field names of the visible view, in design order.
    static const QStringList& fieldNames();
    // The column bound to a field name; -1 when none.
    static int field(const QString& name);
    // Columns that hold numbers (sorted by value).
    static bool isNumberField(const QString& name);

    // Raw view.
    std::vector<RawOrder>& rawOrders() { return raw_; }
    const std::vector<RawOrder>& rawOrders() const { return raw_; }
    int rawIndexOf(const QString& orderNo) const;   // -1 when absent
    RawOrder& appendRaw(const QString& orderNo);
    void removeRaw(const QString& orderNo);
    void clearRaw();

    // Visible view: records found by order number.
    int visibleIndexOf(const QString& orderNo) const;   // -1 when absent
    // New records after the others, in one insert.
    void appendVisible(const QList<QStringList>& records);
    void replaceVisible(int recordIndex, const QStringList& record);
    void removeVisible(const QString& orderNo);
    void clearVisible();

    // The column the view is sorted by; -1 while unsorted.
    int sortedColumn() const { return sortedColumn_; }
    Qt::SortOrder sortedOrder() const { return sortedOrder_; }
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The footer of a money column: the sum over the rows shown.
    qint64 footerSum(int column) const;

    // The legend the rows are painted in (Qt::BackgroundRole hands the VCL colour).
    void setLegendColours(const LegendColours& legend);

    // The status column shows the status name of the board's table over its code; each row
    // takes its status colour.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void reindexVisible() const;

    std::vector<RawOrder> raw_;
    QHash<QString, int> rawIndex_;
    mutable QHash<QString, int> visibleIndex_;
    mutable bool visibleIndexStale_ = false;
    LegendColours legend_ = defaultLegendColours();
    int sortedColumn_ = -1;
    Qt::SortOrder sortedOrder_ = Qt::AscendingOrder;
};
