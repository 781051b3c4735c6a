#include "core/grid/grid_model.h"

#include <QLocale>
#include <algorithm>

GridColumn GridColumn::text(const QString& caption, int width) {
    GridColumn c;
    c.name = caption;
    c.caption = caption;
    c.width = width;
    return c;
}

GridColumn GridColumn::hidden(const QString& name) {
    GridColumn c;
    c.name = name;
    c.caption = name;
    c.visible = false;
    return c;
}

GridColumn GridColumn::money(const QString& caption, int width) {
    GridColumn c = text(caption, width);
    c.format = Format::Money;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

GridModel::GridModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int GridModel::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).name == name)
            return i;
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).caption == name)
            return i;
    return -1;
}

void GridModel::clear() { setRecords({}); }

void GridModel::setRecords(QList<QStringList> records) {
    beginResetModel();
    records_ = std::move(records);
    rebuildView();
    endResetModel();
}

void GridModel::appendRecord(const QStringList& record) { appendRecords({record}); }

void GridModel::appendRecords(const QList<QStringList>& records) {
    if (records.isEmpty())
        return;
    beginResetModel();
    records_ += records;
    rebuildView();
    endResetModel();
}

QString GridModel::value(int recordIndex, int column) const {
    if (recordIndex < 0 || recordIndex >= records_.size())
        return QString();
    return records_.at(recordIndex).value(column);
}

void GridModel::setValue(int recordIndex, int column, const QString& value) {
    if (recordIndex < 0 || recordIndex >= records_.size() || column < 0 || column >= columns_.size())
        return;
    QStringList& rec = records_[recordIndex];
    while (rec.size() <= column)
        rec.append(QString());
    rec[column] = value;
    const int row = rowOfRecord(recordIndex);
    if (row >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int GridModel::recordOfRow(int viewRow) const {
    return viewRow >= 0 && size_t(viewRow) < view_.size() ? view_[size_t(viewRow)] : -1;
}

int GridModel::rowOfRecord(int recordIndex) const {
    const auto it = std::find(view_.begin(), view_.end(), recordIndex);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

void GridModel::setFilter(std::function<bool(const QStringList&)> keep) {
    beginResetModel();
    keep_ = std::move(keep);
    rebuildView();
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(view_.size()); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QString GridModel::formatValue(const GridColumn& column, const QString& value) {
    if (column.format != GridColumn::Format::Money || value.isEmpty())
        return value;
    bool ok = false;
    const qlonglong n = value.trimmed().toLongLong(&ok);
    if (!ok)
        return value;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(n);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const int rec = recordOfRow(index.row());
    if (rec < 0 || index.column() < 0 || index.column() >= columns_.size())
        return QVariant();
    const GridColumn& col = columns_.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return formatValue(col, records_.at(rec).value(index.column()));
    case Qt::EditRole:
        return records_.at(rec).value(index.column());
    case Qt::TextAlignmentRole:
        return QVariant(col.alignment);
    default:
        return QVariant();
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_.at(section).caption;
    return QVariant();
}

void GridModel::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    rebuildView();
    endResetModel();
}

void GridModel::rebuildView() {
    view_.clear();
    view_.reserve(size_t(records_.size()));
    for (int i = 0; i < records_.size(); ++i)
        if (!keep_ || keep_(records_.at(i)))
            view_.push_back(i);
    if (sortColumn_ < 0 || sortColumn_ >= columns_.size())
        return;
    const bool numeric = columns_.at(sortColumn_).format != GridColumn::Format::Text;
    const int col = sortColumn_;
    const auto less = [&](int a, int b) {
        const QString va = records_.at(a).value(col);
        const QString vb = records_.at(b).value(col);
        return numeric ? va.toDouble() < vb.toDouble() : QString::compare(va, vb) < 0;
    };
    const bool desc = sortOrder_ == Qt::DescendingOrder;
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) { return desc ? less(b, a) : less(a, b); });
}
