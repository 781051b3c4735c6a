/*
 * Shows the board model's orders in a table and keeps the user's column arrangement. Two column
 * orders run through the code: the logical one, which is the model's, and the visual one, which
 * the header holds after drags; the stored layout and the export translate between them. Moving or
 * resizing a column saves the layout at once, so proc_Set_grid and proc_StoreColumnsHide block the
 * header's signals while they change it. A refresh goes through fill, which notes the orders in
 * view, lets the grid fill change the model and then scrolls back to them.
 */
#include "orders/board/board_view.h"

#include "core/grid/grid_export.h"
#include "core/grid/grid_model_export.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_reading.h"
#include "core/settings/startup_settings.h"
#include "core/ui/grid_view.h"
#include "orders/board/board_lap_time.h"
#include "orders/board/board_layout.h"
#include "orders/board/board_model.h"
#include "orders/board/order_grid_fill.h"

#include <QCursor>
#include <QHeaderView>
#include <QScrollBar>
#include <QScopeGuard>
#include <exception>

namespace {

// The columns a store user's board never shows.
const char* const kStoreHiddenColumns[] = {"발주지사명", "발주가맹점명", "대행점코드", "상품상태",
                                           "수행지사명", "수행가맹점명", "접수번호", "상담원",
                                           "출발지",     "가맹점전화",   "복수콜수"};

// The board's grid as the user sees it: columns in the header's order, hidden ones hidden.
class BoardViewExport : public GridModelExport {
public:
    BoardViewExport(const BoardModel& model, const QHeaderView& header)
        : GridModelExport(model, GridViewKind::DBTable), header_(header) {}

    // The index is a position on the screen, while the base class wants the model's column. If the
    // user dragged column 5 to the front, index 0 becomes logical column 5. A hidden section
    // reports a size of 0, so its width is exported as 0 too.
    GridExportColumn column(int index) const override {
        const int logical = header_.logicalIndex(index);
        GridExportColumn c = GridModelExport::column(logical);
        c.visible = !header_.isSectionHidden(logical);
        c.width = header_.sectionSize(logical);
        return c;
    }
    // Needs the same translation as column(), or the cells would stand under other columns'
    // titles. The record number is passed on as it is.
    QString cellText(int record, int column) const override {
        return GridModelExport::cellText(record, header_.logicalIndex(column));
    }

private:
    // Held by reference, so the header must outlive the export; exportTo builds this object on the
    // stack for a single save.
    const QHeaderView& header_;
};

} // namespace

// One row height, never sized to contents; the header sorts through the board's own rule.
BoardView::BoardView(QWidget* parent) : QTableView(parent), model_(new BoardModel(this)) {
    cxStyle15.font = font();
    cxStyle1.font = font();
    setModel(model_);
    paintRowColours(this);
    // With Qt's own sorting on, a header click would sort through Qt as well as through
    // sg_counselColumnHeaderClick.
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->hide();
    QHeaderView* header = horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    const auto& columns = model_->columns();
    // The default widths are set before the signals are connected below; later, each resize would
    // save them over the stored layout before proc_Set_grid has read it.
    for (int c = 0; c < columns.size(); ++c) {
        header->resizeSection(c, columns.at(c).width);
        header->setSectionHidden(c, !columns.at(c).visible);
    }
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index, false, QCursor::pos()); });
    // A right click below the last row emits cellClicked with an invalid index, so receivers must
    // check it. The position arrives in viewport coordinates, hence the viewport's mapToGlobal.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit cellClicked(indexAt(pos), true, viewport()->mapToGlobal(pos)); });
    connect(header, &QHeaderView::sectionClicked, this, &BoardView::sg_counselColumnHeaderClick);
    connect(header, &QHeaderView::sectionMoved, this, [this] { proc_SaveGridLayout(); });
    connect(header, &QHeaderView::sectionResized, this, [this] { proc_SaveGridLayout(); });
}

void BoardView::proc_Set_grid() {
    if (!g_IniFile)
        return;
    try {
        const auto sections = layoutSections(g_UserInfo.storeUser());
        const IniReading reading(*g_IniFile);
        QStringList captions;
        for (const GridColumn& c : model_->columns())
            captions.append(c.caption);
        if (!layoutMatches(*g_IniFile, sections, captions)) {
            proc_SaveGridLayout();
            return;
        }
        QHeaderView* header = horizontalHeader();
        // Unblocked, each move and resize below would call proc_SaveGridLayout and write a
        // half-restored arrangement to the file.
        const QSignalBlocker quiet(header);
        const QList<BoardColumnPlace> places = readLayout(*g_IniFile, sections);
        for (int i = 0; i < places.size(); ++i) {
            const int column = BoardModel::field(places.at(i).field);
            // A stored field the model does not know is skipped, and position i keeps the column
            // that happens to be there.
            if (column < 0)
                continue;
            // Places are applied from left to right, so a move to position i leaves the columns
            // already placed before it alone. With A, B, C on screen and C, A, B stored, moving C
            // to 0 already gives the stored order.
            header->moveSection(header->visualIndex(column), i);
            header->resizeSection(column, places.at(i).width);
        }
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[proc_Set_grid]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

void BoardView::proc_SaveGridLayout() {
    if (!g_IniFile)
        return;
    const QHeaderView* header = horizontalHeader();
    QList<BoardColumnPlace> places;
    // Walks the screen positions, so the order of the list is the column order to be stored. A
    // hidden column is written with width 0.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        const GridColumn& c = model_->columns().at(column);
        places.append({c.caption, c.name, header->isSectionHidden(column) ? 0 : header->sectionSize(column)});
    }
    if (!writeLayout(*g_IniFile, layoutSections(g_UserInfo.storeUser()), places))
        ShowMessageBox(QStringLiteral("title setting fail"), kBoxInfo);
}

void BoardView::sg_counselColumnHeaderClick(int column) {
    try {
        // By time of day alone, 23:50 of yesterday would sort after 00:10 of today. The column is
        // swapped first, so the repeat-click test and the sort indicator also work on the order
        // number's column.
        if (column == BoardModel::field(QStringLiteral("접수시간")) && g_StartupSettings.mainViewTime == 1)
            column = BoardModel::field(QStringLiteral("접수번호"));
        const bool again = model_->sortedColumn() == column;
        const Qt::SortOrder order =
            again && model_->sortedOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        model_->sort(column, order);
        horizontalHeader()->setSortIndicator(column, order);
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[sg_counselColumnHeaderClick]:") + QString::fromUtf8(e.what()), kBoxInfo);
    }
}

void BoardView::proc_StoreColumnsHide() {
    if (!g_UserInfo.storeUser())
        return;
    QHeaderView* header = horizontalHeader();
    // Hiding a section also emits sectionResized, which would save the layout once for each column
    // hidden here.
    const QSignalBlocker quiet(header);
    for (const char* name : kStoreHiddenColumns)
        header->setSectionHidden(BoardModel::field(QString::fromUtf8(name)), true);
}

void BoardView::fill(BoardState& state, const GridFillContext& ctx, BoardFillSteps* steps) {
    // A refresh that brought nothing new moves no row and changes no text: the view is left
    // as it is drawn (resuming its updates would draw the whole grid again, every few seconds
    // on an idle desk).
    if (!model_->hasChanged()) {
        proc_OrderGridFill(*model_, state, ctx, steps);
        return;
    }
    setUpdatesEnabled(false);
    // The guard turns updates on again even if the fill throws. It runs after keepInView, so the
    // grid is drawn once, already at its final scroll position.
    const auto resume = qScopeGuard([this] { setUpdatesEnabled(true); });
    // Taken before the fill, while the rows still stand where the user sees them. Order numbers
    // are kept because row numbers shift when orders come in.
    const QStringList inView = ordersInView();
    proc_OrderGridFill(*model_, state, ctx, steps);
    keepInView(inView);
}

QStringList BoardView::ordersInView() const {
    QStringList orders;
    const int first = rowAt(0);
    if (!isVisible() || first < 0)
        return orders;
    // No row lies at the bottom edge when the rows end above it: 12 rows in a view with room for
    // 20 give -1, and the last row becomes 11.
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = model_->rowCount() - 1;
    const int orderNo = BoardModel::field(QStringLiteral("접수번호"));
    // Rows are positions on the screen after sorting; recordOfRow turns each into the model's
    // record before the value is read.
    for (int row = first; row <= last; ++row)
        orders.append(model_->value(model_->recordOfRow(row), orderNo));
    return orders;
}

// New orders sort in above the rows the user is looking at: the view follows those rows, so a
// desk reading or holding a row does not see it slide away with every refresh. The first of
// them still shown goes back to the top of the view.
void BoardView::keepInView(const QStringList& orders) {
    for (const QString& orderNo : orders) {
        const int row = model_->rowOfOrder(orderNo);
        if (row < 0)
            continue;
        // The scroll bar may still have the range of the old row count, and setValue would cut the
        // new position down to it.
        updateGeometries();
        // Scrolling by item, the bar counts rows. Scrolling by pixel, the row's position is
        // relative to the view, so the current offset is added: a row 100 pixels down with an
        // offset of 300 gives 400.
        verticalScrollBar()->setValue(verticalScrollMode() == QAbstractItemView::ScrollPerItem
                                          ? row
                                          : rowViewportPosition(row) + verticalOffset());
        return;
    }
}

// The leading :: picks the free function from board_lap_time.h; without it the name would find
// this member.
void BoardView::proc_lap_time(const QString& referenceStamp) {
    try {
        ::proc_lap_time(*model_, referenceStamp, Clock::now());
    } catch (const std::exception& e) {
        ShowMessageBox(QStringLiteral("Jon03[proc_lap_time]Error : ") + QString::fromUtf8(e.what()), kBoxError);
    }
}

int BoardView::focusedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void BoardView::exportTo(const QString& fileName) {
    const BoardViewExport view(*model_, *horizontalHeader());
    try {
        // Only GridExportError is turned into a message here; another exception would pass on to
        // the caller.
        SaveGridAsXls(fileName, view, reinterpret_cast<quintptr>(window()));
    } catch (const GridExportError& e) {
        ShowMessageBox(e.message(), kBoxError);
    }
}
