/*
 * Joins a table view, a ListGridModel and the widgets laid over or under the view's columns.
 * Changes in the model are gathered into one signal, rowsChanged, which brings the footer texts
 * and the check-all box up to date; changes in the header only move those widgets. Event filters
 * on the view and its viewport turn Enter and double clicks into activated, and the view's hiding
 * into a save of its columns. Two numberings meet here: footers go by declared column, the view
 * and header by grid column, and model_->column() leads from the first to the second.
 */
#include "core/ui/list_grid.h"

#include "core/grid/grid_export.h"
#include "core/grid/list_grid_export.h"
#include "core/settings/ini_file.h"
#include "core/ui/banded_header.h"
#include "core/ui/column_fit.h"
#include "core/ui/grid_view.h"
#include "core/ui/vcl_color_qt.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>

ListGrid::ListGrid(QTableView* view, ListGridSpec spec, QWidget* footerHost)
    : QObject(view), view_(view), model_(new ListGridModel(std::move(spec), this)), footerHost_(footerHost) {
    // The banded header goes in before anything takes hold of the header: the check-all box and
    // the connections below belong to the header that stays.
    if (model_->hasBands())
        view_->setHorizontalHeader(new BandedHeader(view_));
    setupGridView(view_, model_);
    paintRowColours(view_);
    fit_ = new ColumnFit(view_, [model = model_](int column) {
        return model->formatOf(column) == ListColumn::Format::Text;
    });
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    QHeaderView* header = view_->horizontalHeader();
    if (model_->spec().checkColumn) {
        checkAll_ = new QCheckBox(header);
        checkAll_->setObjectName(view_->objectName() + QStringLiteral("_chkAll"));
        connect(checkAll_, &QCheckBox::toggled, model_, &ListGridModel::setAllChecked);
    }
    // A column without a footer still gets a null entry, so that a position in footers_ is the
    // number of the declared column.
    for (const ListColumn& c : model_->spec().columns) {
        QLabel* label = nullptr;
        if (footerHost_ && c.footer != ListColumn::Footer::None) {
            label = new QLabel(footerHost_);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        footers_.append(label);
    }
    if (footerHost_)
        footerHost_->setMinimumHeight(view_->fontMetrics().height() + 8);
    connect(model_, &QAbstractItemModel::modelReset, this, &ListGrid::rowsChanged);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &ListGrid::rowsChanged);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &ListGrid::rowsChanged);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &ListGrid::rowsChanged);
    connect(model_, &QAbstractItemModel::dataChanged, this, &ListGrid::rowsChanged);
    // Qt calls slots in the order they were connected. These come before any the owner can add, so
    // an owner's slot on rowsChanged finds the footers and the check-all box already up to date.
    connect(this, &ListGrid::rowsChanged, this, &ListGrid::updateFooters);
    connect(this, &ListGrid::rowsChanged, this, &ListGrid::updateCheckAll);
    connect(model_, &ListGridModel::checksChanged, this, &ListGrid::updateCheckAll);
    connect(header, &QHeaderView::sectionResized, this, &ListGrid::placeOverlays);
    connect(header, &QHeaderView::sectionMoved, this, &ListGrid::placeOverlays);
    connect(header, &QHeaderView::geometriesChanged, this, &ListGrid::placeOverlays);
    // The check-all box and the footers stay over their columns when the grid scrolls sideways.
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ListGrid::placeOverlays);
    // Places the widgets once by hand, as the header may have no change to report after this.
    placeOverlays();
    updateFooters();
}

int ListGrid::currentRecord() const { return model_->recordOfRow(view_->currentIndex().row()); }

bool ListGrid::selectRecord(int recordIndex) {
    const int row = model_->rowOfRecord(recordIndex);
    // A filtered record has no row, and the current row then stays as it was.
    if (row < 0)
        return false;
    view_->setCurrentIndex(model_->index(row, model_->firstColumn()));
    view_->scrollTo(view_->currentIndex());
    return true;
}

// Goes through the records, not the rows shown, so it can find one that a filter hides;
// selectRecord then returns false for it. Of several records with the same key the first is
// returned.
int ListGrid::findRecord(int gridColumn, const QString& key) const {
    for (int r = 0; r < model_->recordCount(); ++r)
        if (model_->value(r, gridColumn) == key)
            return r;
    return -1;
}

void ListGrid::restoreColumns(const IniFile& ini, const QString& section) {
    restoreGridColumns(view_, ini, section);
    // A width kept from narrower figures still shows the figures there are now.
    fit_->fitAll();
    // The footers go first because a long sum can widen its column; the overlays are then placed
    // by the final widths.
    updateFooters();
    placeOverlays();
}

void ListGrid::saveColumns(IniFile& ini, const QString& section) const { saveGridColumns(view_, ini, section); }

void ListGrid::keepColumns(const QString& section) {
    // The section is remembered even when there is no INI file yet: the save on hiding looks for
    // the file again.
    keptSection_ = section;
    if (g_IniFile)
        restoreColumns(*g_IniFile, section);
}

bool ListGrid::exportXls(const QString& defaultName, GridViewKind kind) const {
    // The export source reads the model by reference and lives only as long as this call.
    const ListGridExport source(*model_, kind);
    const quintptr owner = reinterpret_cast<quintptr>(view_->window());
    switch (kind) {
    case GridViewKind::DBBandedTable:
        return SaveBandedGridAsXls(defaultName, source, owner);
    case GridViewKind::Table:
        return SaveTableGridAsXls(defaultName, source, owner);
    case GridViewKind::DBTable:
        break;
    }
    return SaveGridAsXls(defaultName, source, owner);
}

namespace {
// An export source that also asks the view, so a column goes out only when both its declaration
// and the view show it.
class ShownColumnsExport : public ListGridExport {
public:
    ShownColumnsExport(const ListGrid& grid, GridViewKind kind) : ListGridExport(*grid.model(), kind), view_(*grid.view()) {}
    GridExportColumn column(int index) const override {
        GridExportColumn c = ListGridExport::column(index);
        c.visible = c.visible && !view_.isColumnHidden(index);
        return c;
    }

private:
    const QTableView& view_;
};
} // namespace

bool ListGrid::exportShownXls(const QString& defaultName, GridViewKind kind) const {
    const ShownColumnsExport source(*this, kind);
    const quintptr owner = reinterpret_cast<quintptr>(view_->window());
    return kind == GridViewKind::DBBandedTable ? SaveBandedGridAsXls(defaultName, source, owner)
                                               : SaveGridAsXls(defaultName, source, owner);
}

QCheckBox* ListGrid::checkAllBox() const { return checkAll_; }

// value() gives null for a number out of range, the same answer as for a column without a footer.
QLabel* ListGrid::footerLabel(int declared) const { return footers_.value(declared); }

void ListGrid::updateFooters() {
    for (int i = 0; i < footers_.size(); ++i) {
        QLabel* label = footers_.at(i);
        if (!label)
            continue;
        label->setText(model_->footerText(i));
        // A sum over a year is wider than any of its days: the column makes room for it.
        fit_->fitFooter(model_->column(i), label->text(), label->font(), kFooterInset);
    }
}

// The header box shows whether every row shown is checked, also when the rows were checked
// one by one or a filter changed what is shown; setting it must not check or clear rows.
void ListGrid::updateCheckAll() {
    if (!checkAll_)
        return;
    const QSignalBlocker quiet(checkAll_.data());
    checkAll_->setChecked(model_->allShownChecked());
}

void ListGrid::placeOverlays() {
    const QHeaderView* header = view_->horizontalHeader();
    if (checkAll_) {
        const QSize hint = checkAll_->sizeHint();
        // Centres the box in the first section, which is where the check column is taken to be: a
        // section at 0 that is 40 wide and a box 16 wide give 12. Scrolled sideways, the position
        // goes below 0 and the box moves out with its column.
        const int x = header->sectionViewportPosition(0) + (header->sectionSize(0) - hint.width()) / 2;
        checkAll_->setGeometry(x, (header->height() - hint.height()) / 2, hint.width(), hint.height());
        checkAll_->setVisible(!view_->isColumnHidden(0));
    }
    if (!footerHost_)
        return;
    // Footers stand under their columns, wherever the user moved or sized them.
    const int left = view_->viewport()->mapToGlobal(QPoint()).x() - footerHost_->mapToGlobal(QPoint()).x();
    // The strip and the viewport need not start at the same x, so left carries the difference
    // between them. With left at 1, a column at 100 that is 80 wide gets a label at 101, 76 wide
    // after the inset of 4.
    for (int i = 0; i < footers_.size(); ++i) {
        QLabel* label = footers_.at(i);
        if (!label)
            continue;
        const int col = model_->column(i);
        label->setGeometry(left + header->sectionViewportPosition(col), 0, header->sectionSize(col) - kFooterInset,
                           footerHost_->height());
        label->setVisible(!view_->isColumnHidden(col));
    }
}

// Hiding and keys are caught on the view, mouse events on its viewport, because that is where Qt
// delivers them in a scrolling view.
bool ListGrid::eventFilter(QObject* watched, QEvent* event) {
    // A dialog's closing hides its children with it, so the view's own hide covers every way out.
    if (watched == view_ && event->type() == QEvent::Hide && !keptSection_.isEmpty() && g_IniFile)
        saveColumns(*g_IniFile, keptSection_);
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The record comes from the current row, not from the pointer's position. Every double
        // click is consumed, a right one too, so the view does not act on it in its own way.
        if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton && currentRecord() >= 0)
            emit activated(currentRecord());
        return true;
    }
    if (watched == view_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Enter keys count, the main one and the one on the number pad. The action waits for
        // the release, so it relies on GuardKeyReleases to drop a release whose press went to
        // another widget.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The press is the list's too: passed on, it would press the default button of a
            // dialog holding the list (검색 of the rider pick, which empties the list).
            if (event->type() == QEvent::KeyRelease && currentRecord() >= 0)
                emit activated(currentRecord());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
