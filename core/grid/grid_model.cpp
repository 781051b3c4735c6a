#include "core/grid/grid_model.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

GridColumn GridColumn::text(const QString& caption, int width) {
    GridColumn c;
    c.name = caption;
    c.caption = caption;
    c.width = width;
    return c;
}

GridColumn GridColumn::hidden(const QString& name) {
    // No caption: a form that shows a kept column shows it without a header of its own.
    GridColumn c;
    c.name = name;
    c.visible = false;
    return c;
}

GridColumn GridColumn::money(const QString& caption, int width) {
    GridColumn c = text(caption, width);
    c.format = Format::Money;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

namespace {

// Money and counts come as plain integers, distances and rates as short decimals: those are
// read here with one correctly rounded division of exact values, which is what toDouble
// gives for them, at a fraction of its cost. Anything else goes through toDouble. Unreadable
// values sort as zero, as they always have; "nan" joins them so that the order stays strict.
double numericKey(const QString& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const QChar* p = value.constData();
    const QChar* const end = p + value.size();
    const bool negative = p != end && *p == u'-';
    if (negative)
        ++p;
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = -1;
    for (; p != end; ++p) {
        const char16_t c = p->unicode();
        if (c >= u'0' && c <= u'9') {
            mantissa = mantissa * 10 + quint64(c - u'0');
            ++digits;
            if (decimals >= 0)
                ++decimals;
        } else if (c == u'.' && decimals < 0 && digits > 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (p == end && digits > 0 && digits <= 15 && decimals != 0) {
        const double n = double(mantissa) / kPowersOfTen[std::max(decimals, 0)];
        return negative ? -n : n;
    }
    const double n = value.toDouble();
    return std::isnan(n) ? 0.0 : n;
}

// Four UTF-16 code units of a text from a place on, in an integer that orders as the texts
// do (missing units count as zero, the lowest).
quint64 textChunk(const QString& text, qsizetype from) {
    quint64 chunk = 0;
    for (qsizetype i = from; i < from + 4; ++i)
        chunk = (chunk << 16) | (i < text.size() ? text.at(i).unicode() : 0u);
    return chunk;
}

// Room for the pages still to come in the arrays kept per record or row, so that a page does
// not move the whole array to a larger block (memory not yet touched costs far more than the
// page's own work); the room is only reserved, not touched.
size_t withRoom(size_t count) { return count + count / 2 + 1024; }

template <class Head> using Keyed = std::vector<std::pair<Head, int>>;

template <class Head, class Order>
Keyed<Head> keyedRecords(const std::vector<int>& records, const Order& order) {
    Keyed<Head> keyed;
    keyed.reserve(records.size());
    for (const int r : records)
        keyed.emplace_back(order.head(r), r);
    return keyed;
}

template <class Head> void takeRecords(std::vector<int>& records, const Keyed<Head>& keyed) {
    for (size_t i = 0; i < keyed.size(); ++i)
        records[i] = keyed[i].second;
}

// Sorting (key, record) pairs keeps the comparisons in one array.
template <class Order> void sortRecords(std::vector<int>& records, const Order& order) {
    using Head = decltype(order.head(0));
    Keyed<Head> keyed = keyedRecords<Head>(records, order);
    std::sort(keyed.begin(), keyed.end(),
              [&order](const std::pair<Head, int>& x, const std::pair<Head, int>& y) {
                  if (x.first != y.first)
                      return order.descending ? y.first < x.first : x.first < y.first;
                  return x.second < y.second;
              });
    takeRecords(records, keyed);
}

// A number's bits as an unsigned integer that orders as the numbers do: a negative one's bits
// turned over, a positive one's with the sign bit set; -0 is 0, which it equals.
quint64 orderedBits(double n) {
    if (n == 0)
        n = 0.0;
    quint64 bits;
    std::memcpy(&bits, &n, sizeof bits);
    return bits >> 63 ? ~bits : bits | (quint64(1) << 63);
}

// The records in ascending record order sorted by their number keys, equal keys keeping that
// order: a stable sort on the keys' bits sixteen at a time from the lowest, a step skipped
// where every key has the same sixteen bits (whole numbers leave their low bits empty). A day's
// board sorts a hundred thousand rows so on every fill, where comparing them cost three times
// as much. False, the records untouched, for records out of order or a key that is not a number.
bool sortByKeyBits(std::vector<int>& records, const double* keys, bool descending) {
    if (!std::is_sorted(records.begin(), records.end()))
        return false;
    constexpr int kDigitBits = 16;
    constexpr int kDigits = 64 / kDigitBits;
    constexpr size_t kBuckets = size_t(1) << kDigitBits;
    const size_t n = records.size();
    std::vector<std::pair<quint64, int>> from(n), to(n);
    std::vector<quint32> counts(kDigits * kBuckets, 0);
    for (size_t i = 0; i < n; ++i) {
        const double key = keys[records[i]];
        if (std::isnan(key))
            return false;
        const quint64 bits = descending ? ~orderedBits(key) : orderedBits(key);
        from[i] = {bits, records[i]};
        for (int d = 0; d < kDigits; ++d)
            ++counts[size_t(d) * kBuckets + ((bits >> (d * kDigitBits)) & (kBuckets - 1))];
    }
    for (int d = 0; d < kDigits; ++d) {
        quint32* count = counts.data() + size_t(d) * kBuckets;
        const int shift = d * kDigitBits;
        if (count[(from.front().first >> shift) & (kBuckets - 1)] == n)
            continue;
        quint32 start = 0;
        for (size_t b = 0; b < kBuckets; ++b)
            start += std::exchange(count[b], start);
        for (const auto& keyed : from)
            to[count[(keyed.first >> shift) & (kBuckets - 1)]++] = keyed;
        from.swap(to);
    }
    for (size_t i = 0; i < n; ++i)
        records[i] = from[i].second;
    return true;
}

} // namespace

// The view order under a sort: by key in the chosen direction, equal keys in the order the
// records came in (a stable sort of the records would give the same, in both directions).
struct GridModel::NumberOrder {
    const double* keys;
    bool descending;
    double head(int record) const { return keys[record]; }
    bool operator()(int a, int b) const {
        const double x = keys[a];
        const double y = keys[b];
        if (x != y)
            return descending ? y < x : x < y;
        return a < b;
    }
    void sort(std::vector<int>& records) const {
        // Below some thousands of records comparing them is as cheap.
        constexpr size_t kSortedByBitsFrom = 4096;
        if (records.size() < kSortedByBitsFrom || !sortByKeyBits(records, keys, descending))
            sortRecords(records, *this);
    }
};

struct GridModel::TextOrder {
    using Run = std::vector<std::pair<quint64, int>>::iterator;
    const TextKey* keys;
    bool descending;
    quint64 head(int record) const { return keys[record].head; }
    // Records whose first four code units are equal.
    bool tied(int a, int b) const {
        const int c = QString::compare(keys[a].text, keys[b].text, Qt::CaseSensitive);
        if (c != 0)
            return descending ? c > 0 : c < 0;
        return a < b;
    }
    bool operator()(int a, int b) const {
        const quint64 x = keys[a].head;
        const quint64 y = keys[b].head;
        if (x != y)
            return descending ? y < x : x < y;
        return tied(a, b);
    }
    void sort(std::vector<int>& records) const;
    void sortRun(Run first, Run last, qsizetype from) const;
};

// Texts sort by their first four code units, then each run of equal ones by the next four,
// and so on: the strings are read once per step instead of once per comparison, which
// matters where many texts start alike (goods names after a brand). Texts still equal when
// the shortest of them ends, or after many steps, are compared whole.
void GridModel::TextOrder::sort(std::vector<int>& records) const {
    Keyed<quint64> keyed = keyedRecords<quint64>(records, *this);
    sortRun(keyed.begin(), keyed.end(), 0);
    takeRecords(records, keyed);
}

void GridModel::TextOrder::sortRun(Run first, Run last, qsizetype from) const {
    const bool desc = descending;
    std::sort(first, last, [desc](const std::pair<quint64, int>& x, const std::pair<quint64, int>& y) {
        if (x.first != y.first)
            return desc ? y.first < x.first : x.first < y.first;
        return x.second < y.second;
    });
    constexpr qsizetype kDeepest = 64;
    for (Run end; first != last; first = end) {
        end = std::find_if(first + 1, last, [&](const auto& e) { return e.first != first->first; });
        if (end - first == 1)
            continue;
        const bool longer =
            std::any_of(first, end, [&](const auto& e) { return keys[e.second].text.size() > from + 4; });
        if (!longer || from + 4 >= kDeepest) {
            std::sort(first, end, [this](const auto& x, const auto& y) { return tied(x.second, y.second); });
            continue;
        }
        for (Run e = first; e != end; ++e)
            e->first = textChunk(keys[e->second].text, from + 4);
        sortRun(first, end, from + 4);
    }
}

// Unsorted, the view keeps the order the records came in, which is the order they are
// gathered in.
struct GridModel::ArrivalOrder {
    bool operator()(int a, int b) const { return a < b; }
    void sort(std::vector<int>&) const {}
};

GridModel::GridModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), keys_(size_t(columns_.size())) {}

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
    records_.reset(std::move(records));
    storedRecordsReset();
}

void GridModel::storedRecordsReset() {
    beginResetModel();
    for (SortKeys& k : keys_)
        k = SortKeys();
    rebuildView();
    endResetModel();
}

void GridModel::appendRecord(const QStringList& record) { appendRecords({record}); }

void GridModel::appendRecords(const QList<QStringList>& records) {
    if (records.isEmpty())
        return;
    const int first = int(records_.size());
    records_.append(records);
    storedRecordsAdded(first);
}

void GridModel::storedRecordsAdded(int first) {
    const int count = storedCount();
    if (!rowOfStale_)
        rowOf_.resize(size_t(count), -1);
    std::vector<int> fresh;
    fresh.reserve(size_t(std::max(count - first, 0)));
    for (int i = first; i < count; ++i)
        if (passes(i))
            fresh.push_back(i);
    if (fresh.empty())
        return;
    withViewOrder([&](auto order) {
        order.sort(fresh);
        // Unsorted, a page goes below every row in one insert. Sorted, a page larger than the
        // rows shown lands in up to as many places as there are rows, and each insert costs a
        // view a pass over its rows: one reset costs it less. Smaller pages (the paged
        // downloads) are inserted, so the selection and scroll stay put.
        if (!isSorted() || fresh.size() <= view_.size() || view_.empty()) {
            insertInOrder(fresh, order);
            return;
        }
        beginResetModel();
        std::vector<int> merged;
        merged.reserve(withRoom(view_.size() + fresh.size()));
        std::merge(view_.begin(), view_.end(), fresh.begin(), fresh.end(), std::back_inserter(merged), order);
        view_ = std::move(merged);
        rebuildRowIndex();
        endResetModel();
    });
}

void GridModel::removeRecord(int recordIndex) {
    if (recordIndex < 0 || recordIndex >= records_.size())
        return;
    storedRecordRemoving(recordIndex);
    records_.removeAt(recordIndex);
}

void GridModel::storedRecordRemoving(int recordIndex) {
    if (const int row = rowOfRecord(recordIndex); row >= 0)
        hideRow(row);
    for (SortKeys& k : keys_) {
        if (size_t(recordIndex) < k.numbers.size())
            k.numbers.erase(k.numbers.begin() + recordIndex);
        if (size_t(recordIndex) < k.texts.size())
            k.texts.erase(k.texts.begin() + recordIndex);
    }
    for (int& r : view_)
        if (r > recordIndex)
            --r;
    if (!rowOfStale_)
        rowOf_.erase(rowOf_.begin() + recordIndex);
}

QString GridModel::value(int recordIndex, int column) const {
    if (recordIndex < 0 || recordIndex >= recordCount() || column < 0 || column >= columns_.size())
        return QString();
    return storedValue(recordIndex, column);
}

void GridModel::storeValue(int recordIndex, int column, const QString& value) {
    QStringList& rec = records_[recordIndex];
    while (rec.size() <= column)
        rec.append(QString());
    rec[column] = value;
}

void GridModel::setValue(int recordIndex, int column, const QString& value) {
    if (recordIndex < 0 || recordIndex >= recordCount() || column < 0 || column >= columns_.size())
        return;
    storeValue(recordIndex, column, value);
    refreshKey(recordIndex, column);
    placeChanged(recordIndex, column == sortColumn_, column);
}

void GridModel::storedRecordChanged(int recordIndex) {
    for (int column = 0; column < columns_.size(); ++column)
        refreshKey(recordIndex, column);
    placeChanged(recordIndex, true, -1);
}

void GridModel::storedColumnChanged(int column) {
    keys_[size_t(column)] = SortKeys();
    if (column == sortColumn_) {
        sort(sortColumn_, sortOrder_);
        return;
    }
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void GridModel::storedColumnsChangedIn(std::initializer_list<int> columns, const std::function<bool(int)>& changed) {
    bool sortedByOne = false;
    for (const int column : columns) {
        keys_[size_t(column)] = SortKeys();
        sortedByOne = sortedByOne || column == sortColumn_;
    }
    if (sortedByOne) {
        sort(sortColumn_, sortOrder_);
        return;
    }
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    // One signal a run of changed rows.
    const int rows = rowCount();
    for (int row = 0; row < rows;) {
        if (!changed(recordOfRow(row))) {
            ++row;
            continue;
        }
        const int first = row;
        while (row < rows && changed(recordOfRow(row)))
            ++row;
        emit dataChanged(index(first, 0), index(row - 1, columnCount() - 1));
    }
}

// After a record's value changed: the row shows, hides or moves as a rebuild would have it,
// and the views repaint the cell (the row when column is -1) or, in a batch, all at its end.
void GridModel::placeChanged(int recordIndex, bool sortValueChanged, int column) {
    const int row = rowOfRecord(recordIndex);
    const bool shown = passes(recordIndex);
    if (row < 0) {
        if (shown)
            withViewOrder([&](auto order) { insertInOrder({recordIndex}, order); });
        return;
    }
    if (!shown) {
        hideRow(row);
        return;
    }
    if (sortValueChanged && isSorted())
        withViewOrder([&](auto order) { moveIntoPlace(row, order); });
    if (batchDepth_ > 0) {
        batchChanged_ = true;
        return;
    }
    const int at = rowOfRecord(recordIndex);
    emit dataChanged(index(at, column < 0 ? 0 : column), index(at, column < 0 ? columnCount() - 1 : column));
}

void GridModel::endBatch() {
    if (--batchDepth_ > 0 || !batchChanged_)
        return;
    batchChanged_ = false;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int GridModel::recordOfRow(int viewRow) const {
    return viewRow >= 0 && viewRow < rowCount() ? view_[size_t(physicalRow(viewRow))] : -1;
}

int GridModel::rowOfRecord(int recordIndex) const {
    if (rowOfStale_)
        rebuildRowIndex();
    if (recordIndex < 0 || size_t(recordIndex) >= rowOf_.size())
        return -1;
    const int at = rowOf_[size_t(recordIndex)];
    if (at < gapRow_)
        return at;
    return at - gapSize_;
}

void GridModel::setFilter(std::function<bool(const QStringList&)> keep) {
    beginResetModel();
    keep_ = std::move(keep);
    rebuildView();
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(view_.size()) - gapSize_;
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QString GridModel::formatValue(const GridColumn& column, const QString& value) {
    if (column.format != GridColumn::Format::Money || value.isEmpty())
        return value;
    bool ok = false;
    const qlonglong n = value.trimmed().toLongLong(&ok);
    if (!ok)
        return value;
    return groupedNumber(qint64(n));
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    const int rec = recordOfRow(index.row());
    if (rec < 0 || index.column() < 0 || index.column() >= columns_.size())
        return QVariant();
    const GridColumn& col = columns_.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return formatValue(col, storedValue(rec, index.column()));
    case Qt::EditRole:
        return storedValue(rec, index.column());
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

double GridModel::storedNumber(int recordIndex, int column) const {
    return numericKey(storedValue(recordIndex, column));
}

const GridModel::SortKeys& GridModel::sortKeys(int column) {
    SortKeys& k = keys_[size_t(column)];
    const size_t count = size_t(recordCount());
    if (isNumeric(column)) {
        if (k.numbers.empty())
            k.numbers.reserve(withRoom(count));
        for (size_t i = k.numbers.size(); i < count; ++i)
            k.numbers.push_back(storedNumber(int(i), column));
    } else {
        if (k.texts.empty())
            k.texts.reserve(withRoom(count));
        for (size_t i = k.texts.size(); i < count; ++i) {
            QString text = storedValue(int(i), column);
            const quint64 head = textChunk(text, 0);
            k.texts.push_back({head, std::move(text)});
        }
    }
    return k;
}

void GridModel::refreshKey(int recordIndex, int column) {
    SortKeys& k = keys_[size_t(column)];
    if (size_t(recordIndex) >= k.numbers.size() && size_t(recordIndex) >= k.texts.size())
        return;
    const QString v = storedValue(recordIndex, column);
    if (size_t(recordIndex) < k.numbers.size())
        k.numbers[size_t(recordIndex)] = numericKey(v);
    if (size_t(recordIndex) < k.texts.size())
        k.texts[size_t(recordIndex)] = {textChunk(v, 0), v};
}

template <class F> void GridModel::withViewOrder(F&& f) {
    if (!isSorted()) {
        f(ArrivalOrder());
        return;
    }
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    const SortKeys& k = sortKeys(sortColumn_);
    if (isNumeric(sortColumn_))
        f(NumberOrder{k.numbers.data(), descending});
    else
        f(TextOrder{k.texts.data(), descending});
}

// The rows shown from the first new one down move to the end of the buffer, leaving a gap
// the size of the page; each run of new rows fills the top of the gap after the rows above
// it have moved up. A page costs one pass over the view however many places it lands in,
// and between the runs the model answers for exactly the rows inserted so far.
template <class Order> void GridModel::insertInOrder(const std::vector<int>& fresh, Order order) {
    const size_t shown = view_.size();
    const size_t first =
        size_t(std::lower_bound(view_.begin(), view_.end(), fresh.front(), order) - view_.begin());
    // A view pays for each insert with a pass over all its rows (its row header's sections):
    // a page that lands in many places goes in as one block, then every row moves to its
    // place in one layout change.
    constexpr int kPlacesInserted = 2;
    int places = 1;
    for (size_t i = 1, at = first; i < fresh.size() && places <= kPlacesInserted; ++i) {
        const size_t next = size_t(std::lower_bound(view_.begin() + ptrdiff_t(at), view_.end(), fresh[i], order) -
                                   view_.begin());
        places += next != at;
        at = next;
    }
    if (places > kPlacesInserted) {
        insertAsOneBlock(fresh, first, order);
        return;
    }
    view_.resize(shown + fresh.size());
    std::move_backward(view_.begin() + ptrdiff_t(first), view_.begin() + ptrdiff_t(shown), view_.end());
    gapRow_ = int(first);
    gapSize_ = int(fresh.size());
    // Every row below the first new one moved down: the index is made again when next asked
    // rather than written for each of them now.
    if (first < shown)
        rowOfStale_ = true;
    size_t next = 0;
    while (next < fresh.size()) {
        size_t below = size_t(gapRow_ + gapSize_);
        while (below < view_.size() && order(view_[below], fresh[next])) {
            view_[size_t(gapRow_)] = view_[below++];
            notePlace(view_[size_t(gapRow_)], gapRow_);
            ++gapRow_;
        }
        size_t end = next + 1;
        while (end < fresh.size() && (below == view_.size() || order(fresh[end], view_[below])))
            ++end;
        beginInsertRows(QModelIndex(), gapRow_, gapRow_ + int(end - next) - 1);
        for (; next < end; ++next) {
            view_[size_t(gapRow_)] = fresh[next];
            notePlace(fresh[next], gapRow_++);
            --gapSize_;
        }
        endInsertRows();
    }
    gapRow_ = 0;
}

// The page goes in where its first row belongs, all of it below that row's place: one insert.
// Then, in one layout change, the rows from there down are merged in place, the page's rows
// (kept aside, a page's size) with the rows below them, so no view-sized buffer is made.
template <class Order> void GridModel::insertAsOneBlock(const std::vector<int>& fresh, size_t first, Order order) {
    beginInsertRows(QModelIndex(), int(first), int(first + fresh.size()) - 1);
    view_.insert(view_.begin() + ptrdiff_t(first), fresh.begin(), fresh.end());
    rowOfStale_ = true;
    endInsertRows();

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> held;
    held.reserve(size_t(before.size()));
    for (const QModelIndex& i : before)
        held.push_back(recordOfRow(i.row()));
    // Each page row in turn: the rows below that come before it move up in one block (found
    // by halves, so a page costs one move of the rows, not a comparison a row), then the page
    // row. Writing never overtakes the rows still to be read: it is behind them by the page's
    // rows not yet written.
    size_t write = first;
    size_t below = first + fresh.size();
    for (const int record : fresh) {
        const auto end = std::lower_bound(view_.begin() + ptrdiff_t(below), view_.end(), record, order);
        write = size_t(std::copy(view_.begin() + ptrdiff_t(below), end, view_.begin() + ptrdiff_t(write)) -
                       view_.begin());
        below = size_t(end - view_.begin());
        view_[write++] = record;
    }
    rowOfStale_ = true;
    // The view is in order again, so a held record's row is found by halves.
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const auto place = std::lower_bound(view_.begin(), view_.end(), held[size_t(i)], order);
        after.append(index(int(place - view_.begin()), before.at(i).column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// A changed sort value moves its row to where a rebuild would put it; the other rows keep
// their order, so the new place is found among them by halves.
template <class Order> void GridModel::moveIntoPlace(int row, Order order) {
    const auto at = [&](int r) { return view_.begin() + r; };
    const int record = view_[size_t(row)];
    int place = int(std::lower_bound(at(0), at(row), record, order) - at(0));
    if (place == row)
        place = int(std::lower_bound(at(row + 1), view_.end(), record, order) - at(0)) - 1;
    if (place == row)
        return;
    const int low = std::min(row, place);
    const int high = std::max(row, place);
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), place > row ? place + 1 : place);
    if (place > row)
        std::rotate(at(row), at(row + 1), at(place + 1));
    else
        std::rotate(at(place), at(row), at(row + 1));
    for (int r = low; r <= high; ++r)
        notePlace(view_[size_t(r)], r);
    endMoveRows();
}

void GridModel::hideRow(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    notePlace(view_[size_t(row)], -1);
    view_.erase(view_.begin() + row);
    if (!rowOfStale_)
        for (size_t r = size_t(row); r < view_.size(); ++r)
            rowOf_[size_t(view_[r])] = int(r);
    endRemoveRows();
}

void GridModel::rebuildView() {
    view_.clear();
    view_.reserve(withRoom(size_t(recordCount())));
    for (int i = 0; i < recordCount(); ++i)
        if (passes(i))
            view_.push_back(i);
    withViewOrder([&](auto order) { order.sort(view_); });
    rebuildRowIndex();
}

// Places in view_, so that rows below a page's gap keep theirs while the gap fills.
void GridModel::rebuildRowIndex() const {
    rowOf_.reserve(withRoom(size_t(recordCount())));
    rowOf_.assign(size_t(recordCount()), -1);
    const size_t gapEnd = size_t(gapRow_ + gapSize_);
    for (size_t r = 0; r < view_.size(); ++r)
        if (r < size_t(gapRow_) || r >= gapEnd)
            rowOf_[size_t(view_[r])] = int(r);
    rowOfStale_ = false;
}
