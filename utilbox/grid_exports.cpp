// Grid routines of the utility library; grids are QTableWidgets whose row 0 holds the captions.
#include "utilbox/utilbox.h"

#include "core/text/codepage.h"
#include "utilbox/exported_text.h"

#include <QApplication>
#include <QTableWidget>
#include <vector>

using namespace utilbox;

namespace {

QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Entry i of keys_ belongs to grid row first_ + i. swapRows moves key and row together, so the
// cells are read just once, in the constructor.
class RowSorter {
public:
    RowSorter(QTableWidget* grid, int column, int firstRow) : grid_(grid), first_(firstRow) {
        // Keys are CP949 bytes compared as bytes, so numbers sort as text: "10" comes before "9".
        for (int row = firstRow; row < grid->rowCount(); ++row)
            keys_.push_back(cp949::encode(cellText(grid, row, column)));
    }

    void sort() {
        if (keys_.size() > 1)
            quickSort(0, int(keys_.size()) - 1);
    }

    void reverse() {
        for (int i = 0, j = int(keys_.size()) - 1; i < j; ++i, --j)
            swapRows(i, j);
    }

private:
    // Middle pivot, indices moving in from both ends, rows swapped whole.
    void quickSort(int low, int high) {
        int i = low;
        int j = high;
        // The pivot is a copy, since a swap can move the element it was taken from.
        const QByteArray pivot = keys_[size_t(low + (high - low) / 2)];
        do {
            while (keys_[size_t(i)] < pivot)
                ++i;
            while (pivot < keys_[size_t(j)])
                --j;
            // Equal indices also step past each other here; without that the loop would never end
            // on a single element equal to the pivot.
            if (i <= j) {
                swapRows(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (low < j)
            quickSort(low, j);
        if (i < high)
            quickSort(i, high);
    }

    void swapRows(int a, int b) {
        if (a == b)
            return;
        std::swap(keys_[size_t(a)], keys_[size_t(b)]);
        const int rowA = first_ + a;
        const int rowB = first_ + b;
        for (int column = 0; column < grid_->columnCount(); ++column) {
            // Both items are taken out before either is set, because setItem deletes an item still
            // in the cell. An empty cell yields null, which leaves the other cell empty.
            QTableWidgetItem* itemA = grid_->takeItem(rowA, column);
            QTableWidgetItem* itemB = grid_->takeItem(rowB, column);
            grid_->setItem(rowA, column, itemB);
            grid_->setItem(rowB, column, itemA);
        }
    }

    QTableWidget* grid_;
    int first_;
    std::vector<QByteArray> keys_;
};

} // namespace

extern "C" {

int32_t GetColNum(QWidget* grid, const char* caption) {
    const auto* table = qobject_cast<QTableWidget*>(grid);
    if (!table || table->rowCount() == 0)
        return -1;
    const QString wanted = argText(caption);
    for (int column = 0; column < table->columnCount(); ++column) {
        QString header = cellText(table, 0, column);
        // Sort arrows are dropped from the header only, so "Name▲" matches the caption "Name".
        header.remove(QChar(u'▲')).remove(QChar(u'▼'));
        if (header == wanted)
            return column;
    }
    return -1;
}

// Rows above firstRow stay put, so 1 keeps the captions in place. Descending order is the
// ascending result turned round.
void SortGrid(QWidget* grid, int32_t column, int32_t firstRow, bool descending) {
    auto* table = qobject_cast<QTableWidget*>(grid);
    if (!table || column < 0 || column >= table->columnCount() || firstRow < 0)
        return;
    // Override cursors need a QApplication; a host may run with none or with a plain
    // QCoreApplication.
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sortingWasOn = table->isSortingEnabled();
    // With sorting on, the table could reorder itself during setItem and part the rows from their
    // keys.
    table->setSortingEnabled(false);
    RowSorter sorter(table, column, firstRow);
    sorter.sort();
    if (descending)
        sorter.reverse();
    table->setSortingEnabled(sortingWasOn);
    if (gui)
        QApplication::restoreOverrideCursor();
}

} // extern "C"
