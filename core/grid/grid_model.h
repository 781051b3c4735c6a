#pragma once
// The one table model behind every list: rows are columns by position, the columns are
// declared once (caption, width, visibility, format, alignment). Records keep the order
// they came in, which exports use; the view order is an index of its own that sorting and
// filtering rebuild, so 200,000 rows never move.
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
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

    int recordCount() const { return int(records_.size()); }
    const QStringList& record(int recordIndex) const { return records_.at(recordIndex); }
    QString value(int recordIndex, int column) const;
    void setValue(int recordIndex, int column, const QString& value);
    int recordOfRow(int viewRow) const;   // -1 outside the view
    int rowOfRecord(int recordIndex) const;

    // Rows for which the predicate is false leave the view (the records stay).
    void setFilter(std::function<bool(const QStringList&)> keep);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Display text of a value in a column's format (thousands grouped for money).
    static QString formatValue(const GridColumn& column, const QString& value);

private:
    void rebuildView();

    QList<GridColumn> columns_;
    QList<QStringList> records_;
    std::vector<int> view_;   // record index of each visible row
    std::function<bool(const QStringList&)> keep_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
