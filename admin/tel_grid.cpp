/*
 * Fills, reads and sorts the number grids and sends their saves. The cells follow the column order
 * of tel::Column from set-up through to reading a row back, so a row written by appendTelRow
 * returns from telGridRow with its texts in the same places. The sort keeps its state in the
 * header's indicator, which clearing the grid hides.
 */
#include "admin/tel_grid.h"

#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/message_box.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {
const QColor kUnusedColour(255, 221, 221);
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
} // namespace

// The labels are matched by position and must stay in the order of tel::Column. Hidden columns
// still hold their texts, so the key can be read from a row the user selects.
void setupTelGrid(QTableWidget* grid, tel::Owner owner, bool connectionTab) {
    grid->setColumnCount(tel::ColumnCount);
    grid->setHorizontalHeaderLabels({QStringLiteral("순번"), QStringLiteral("050번호"),
                                     tel::numberCaption(owner, connectionTab), tel::kindCaption(owner),
                                     QStringLiteral("메모"), QStringLiteral("등록일"), QStringLiteral("사용유무"),
                                     QStringLiteral("인덱스")});
    grid->setColumnHidden(tel::Tel050, !connectionTab);
    grid->setColumnHidden(tel::Index, true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionsClickable(true);
}

void clearTelGrid(QTableWidget* grid) {
    grid->setRowCount(0);
    grid->setCurrentCell(-1, -1);
    // sortListByHeader takes a hidden indicator as unsorted, so the first header click after
    // clearing sorts ascending.
    grid->horizontalHeader()->setSortIndicatorShown(false);
}

// The row may have no more cells than the grid has columns; tel::gridRow builds exactly
// tel::ColumnCount.
void appendTelRow(QTableWidget* grid, const QStringList& row) {
    const int at = grid->rowCount();
    grid->insertRow(at);
    const bool unused = tel::unusedRow(row);
    for (int c = 0; c < row.size(); ++c) {
        auto* item = new QTableWidgetItem;
        // The position sorts as a number.
        if (c == tel::Position)
            item->setData(Qt::DisplayRole, row.at(c).toInt());
        else
            item->setText(row.at(c));
        item->setBackground(unused ? kUnusedColour : QColor(Qt::white));
        // The grid takes ownership of the item here, so it is not deleted by this code.
        grid->setItem(at, c, item);
    }
}

// Includes hidden columns, and a cell without an item gives an empty text so that the later
// positions do not shift.
QStringList telGridRow(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->item(row, c);
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

int focusedRow(const QTableWidget* grid) {
    const int row = grid->currentRow();
    return row >= 0 && row < grid->rowCount() ? row : -1;
}

// Ascending order is reversed only when the indicator is visible on this same column. Clicking
// column 2 twice gives ascending then descending, and a click on column 4 after that starts
// ascending again.
void sortListByHeader(QTableWidget* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    const bool ascending = header->isSortIndicatorShown() && header->sortIndicatorSection() == column &&
                           header->sortIndicatorOrder() == Qt::AscendingOrder;
    const Qt::SortOrder order = ascending ? Qt::DescendingOrder : Qt::AscendingOrder;
    grid->sortItems(column, order);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, column);
}

// Returns false when the request was not sent or its reply was not accepted. The success message
// appears once for each reply row, so an accepted reply without rows returns true with no message.
bool RunTelSave(const tel::SaveRequest& request, const QString& dump, int mode, const QString& failurePrefix) {
    ProcCall call(request.proc);
    for (const auto& [name, value] : request.values)
        call.set(name, value);
    const ProcResult result = RunDeskProc(call.dump(dump)
                                          .malformedNotice(kMalformed, kBoxInfo)
                                          .stopAtBadPage()
                                          .refusalPrefix(failurePrefix)
                                          .refusalCategory(kBoxInfo));
    if (!result.sent)
        return false;
    if (!result.ok)
        return false;
    for (qsizetype i = 0; i < result.rows.size(); ++i)
        ShowMessageBox(tel::actionWord(mode) + QStringLiteral(" 하였습니다."), kBoxInfo);
    return true;
}
