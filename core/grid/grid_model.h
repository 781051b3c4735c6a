#pragma once
// The one table model behind every list: rows are columns by position, the columns are
// declared once (caption, width, visibility, format, alignment). Records keep the order
// they came in, which exports use; the view order is an index of its own that sorting and
// filtering rebuild, so 200,000 rows never move.
//
// The view is always what a full rebuild would give: the records the filter keeps, ordered
// by the sort column (numbers by value, text by UTF-16 code units), equal values in the
// order the records came in. Appended pages and changed values keep it so with inserts,
// moves and removals, so views keep their selection and scroll position while a list
// downloads.
#include "core/grid/record_chunks.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

struct GridColumn {
    enum class Format { Text, Integer, Number, Money };

    QString name;          // how code finds the column
    QString caption;       // header text
    int width = 80;
    bool visible = true;
    Format format = Format::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;

    static GridColumn text(const QString& caption, int width = 80);
    static GridColumn hidden(const QString& name);
    static GridColumn money(const QString& caption, int width = 80);
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QList<GridColumn> columns, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return columns_; }
    int columnIndex(const QString& name) const;   // by name, then by caption; -1 when none

    void clear();
    void setRecords(QList<QStringList> records);
    void appendRecord(const QStringList& record);
    void appendRecords(const QList<QStringList>& records);
    // Drops one record; the records after it move up one index.
    void removeRecord(int recordIndex);

    int recordCount() const { return storedCount(); }
    // The record's list; only for a model that keeps its records in the grid's own list.
    const QStringList& record(int recordIndex) const { return records_.at(recordIndex); }
    QString value(int recordIndex, int column) const;
    void setValue(int recordIndex, int column, const QString& value);
    int recordOfRow(int viewRow) const;   // -1 outside the view
    int rowOfRecord(int recordIndex) const;   // -1 when filtered out

    // Rows for which the predicate is false leave the view (the records stay). A value
    // changed by setValue is judged again.
    void setFilter(std::function<bool(const QStringList&)> keep);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Display text of a value in a column's format (thousands grouped for money).
    static QString formatValue(const GridColumn& column, const QString& value);

    // While one lives, values set reach the views as one change of the whole table when it
    // ends, not a signal a cell: a refresh sets thousands of cells, and a view works out
    // each cell's place on every signal. Rows still move, appear and leave at once.
    class ChangeBatch {
    public:
        explicit ChangeBatch(GridModel& model) : model_(model) { ++model_.batchDepth_; }
        ~ChangeBatch() { model_.endBatch(); }
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        GridModel& model_;
    };

protected:
    // A model that keeps its records in a store of its own (a compact one, whose texts are
    // made when asked) answers these three and tells the grid what its store did through the
    // calls below; the grid's own list then stays empty.
    virtual int storedCount() const { return int(records_.size()); }
    virtual QString storedValue(int recordIndex, int column) const { return records_.at(recordIndex).value(column); }
    // A numeric column's sort key of a record: its value read as a number. A store that can
    // read it without making the text answers it itself.
    virtual double storedNumber(int recordIndex, int column) const;
    virtual void storeValue(int recordIndex, int column, const QString& value);
    // The store added the records [first, recordCount()): they join the view in order.
    void storedRecordsAdded(int first);
    // The store changed a record (any of its values): its sort keys, its place, a repaint.
    void storedRecordChanged(int recordIndex);
    // The store is about to drop a record; the records after it then move up one index.
    void storedRecordRemoving(int recordIndex);
    // The store dropped or replaced all its records.
    void storedRecordsReset();
    // The values of a column changed in many records at once (texts worked out from a time):
    // sort keys made again, the rows moved when the view is sorted by it, one repaint.
    void storedColumnChanged(int column);
    // The same for the columns given, where only the records that changed says changed:
    // outside a batch, and unless the view is sorted by one of them, the views repaint those
    // records' rows alone.
    void storedColumnsChangedIn(std::initializer_list<int> columns, const std::function<bool(int)>& changed);

private:
    void endBatch();
    struct TextKey {
        quint64 head;   // its first four code units, so that most comparisons stay in the key array
        QString text;
    };
    // Sort keys of one column, parsed once per record: numbers for the numeric formats,
    // the text otherwise. They cover the records [0, size) and grow when used.
    struct SortKeys {
        std::vector<double> numbers;
        std::vector<TextKey> texts;
    };
    // The view order over record indices, with and without a sort.
    struct NumberOrder;
    struct TextOrder;
    struct ArrivalOrder;

    bool isSorted() const { return sortColumn_ >= 0 && sortColumn_ < columns_.size(); }
    bool isNumeric(int column) const { return columns_.at(column).format != GridColumn::Format::Text; }
    bool passes(int recordIndex) const { return !keep_ || keep_(records_.at(recordIndex)); }
    const SortKeys& sortKeys(int column);
    void refreshKey(int recordIndex, int column);
    void placeChanged(int recordIndex, bool sortValueChanged, int column);
    template <class F> void withViewOrder(F&& f);
    template <class Order> void insertInOrder(const std::vector<int>& fresh, Order order);
    template <class Order> void insertAsOneBlock(const std::vector<int>& fresh, size_t first, Order order);
    template <class Order> void moveIntoPlace(int row, Order order);
    void hideRow(int row);
    void rebuildView();
    void rebuildRowIndex() const;
    // A record's place in view_ changed; nothing to keep while the index waits for a rebuild.
    void notePlace(int recordIndex, int physical) {
        if (!rowOfStale_)
            rowOf_[size_t(recordIndex)] = physical;
    }
    int physicalRow(int viewRow) const { return viewRow < gapRow_ ? viewRow : viewRow + gapSize_; }

    QList<GridColumn> columns_;
    RecordChunks records_;
    // Record index of each visible row. While a page is being inserted, the rows not yet
    // reached sit gapSize_ places further down, after a gap at gapRow_ that the page fills.
    std::vector<int> view_;
    int gapRow_ = 0;
    int gapSize_ = 0;
    // Place in view_ of each record, -1 when filtered out. A page that moves many rows leaves
    // it stale instead of writing a place a row moved; the first question after rebuilds it.
    mutable std::vector<int> rowOf_;
    mutable bool rowOfStale_ = false;
    std::vector<SortKeys> keys_;   // per column, filled by the first sort on it
    std::function<bool(const QStringList&)> keep_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    int batchDepth_ = 0;
    bool batchChanged_ = false;
};
