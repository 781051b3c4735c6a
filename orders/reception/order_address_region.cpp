/*
 * Fills the address rows of an order form from two searches that build on each other. The area
 * search lists matches in a grid, and choosing one writes the row, the draft's route and record,
 * and loads the map of that area; the detail search then works on that map and adds the place, its
 * coordinates and the distance charge. Both rows share one pair of result grids and one kind
 * field, cxTextGubun, so a detail search follows the area chosen last, whichever row chose it.
 * setParts and bindDraft have to run before the searches, moves and clears, which use their
 * pointers unchecked.
 */
#include "orders/reception/order_address_region.h"

#include "orders/reception/draft_binding.h"

#include "core/files/daily_log.h"
#include "core/master/region_data.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "orders/reception/address_search.h"
#include "core/master/map_files.h"
#include "orders/reception/lookup_rows.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QSignalBlocker>
#include <array>
#include <exception>

namespace {

const QString kDongKind = QStringLiteral("1");
const QString kRoadKind = QStringLiteral("2");
// Tag value on cxAddr that means the area panel is held; areaPanelHold reads any other value as
// not held.
constexpr int kHoldTag = 10;
constexpr int kGridRowHeight = 20;

// The order has to match the header labels in prepareGrids and the text list proc_DongSearch
// passes to setGridRow. kAreaColumns comes last and so works out to 6, the column count.
enum AreaColumn { kAreaProvince, kAreaDistrict, kAreaName, kAreaCode, kAreaRank, kAreaKind, kAreaColumns };

// The grids keep the record number (the order the search listed the row) with column 0.
constexpr int kRecordRole = Qt::UserRole + 1;

// Record numbers are looked up rather than used as row indexes, so callers must handle -1, which
// comes back once the grid has been emptied or refilled without that record.
int gridRowOfRecord(const QTableWidget* grid, int record) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid->item(r, 0); item && item->data(kRecordRole).toInt() == record)
            return r;
    return -1;
}

// A cell that was never filled has no item and reads as an empty string.
QString cellText(const QTableWidget* grid, int r, int column) {
    const QTableWidgetItem* item = grid->item(r, column);
    return item ? item->text() : QString();
}

// The row has to exist already, so callers set the row count first. The grid takes ownership of
// the items, and setting a new one replaces what the cell held.
void setGridRow(QTableWidget* grid, int r, const QStringList& texts, int record) {
    for (int column = 0; column < texts.size(); ++column) {
        auto* item = new QTableWidgetItem(texts.at(column));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(r, column, item);
    }
    // An empty text list creates no item in column 0, and the record number then has nowhere to
    // go.
    if (QTableWidgetItem* first = grid->item(r, 0))
        first->setData(kRecordRole, record);
}

void prepareGrid(QTableWidget* grid, int columns) {
    grid->setColumnCount(columns);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With sorting on, QTableWidget may move a row as soon as its sort column is set, and the
    // remaining cells of that row would land in another one.
    grid->setSortingEnabled(false);
    grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    grid->verticalHeader()->hide();
}

// The grid is refilled with its painting held back, so a long list draws once.
class GridUpdate {
public:
    explicit GridUpdate(QTableWidget* grid) : grid_(grid) { grid_->setUpdatesEnabled(false); }
    // Painting comes back on every way out of the scope, an exception included. It is switched on
    // without regard to its earlier state, so two of these on the same grid must not be nested:
    // the inner one would end the hold early.
    ~GridUpdate() { grid_->setUpdatesEnabled(true); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

private:
    QTableWidget* grid_;
};

} // namespace

OrderAreaSearchPanel::OrderAreaSearchPanel(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    // The panel lies over the form and fills its own background (the .ui), so the boxes
    // under it do not show through its title. The two result pages are switched by the
    // search, not by the user.
    cxPageControl2->tabBar()->hide();
}

OrderAddressRegion::OrderAddressRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
}

// Meant to be called once: each call connects the buttons again, and a second one would make a
// single click run the move twice. The parts are kept as plain pointers and have to stay alive as
// long as this frame uses them.
void OrderAddressRegion::setParts(const Parts& parts) {
    second_ = parts.secondRow;
    moves_ = parts.moves;
    results_ = parts.results;
    prepareGrids();
    connect(moves_->cxButton22, &QPushButton::clicked, this, [this] { cxButton22Click(); });
    connect(moves_->cxButton20, &QPushButton::clicked, this, [this] { cxButton20Click(); });
    connect(cxButton10, &QPushButton::clicked, cxedEtc, &QLineEdit::clear);
    connect(second_->cxButton14, &QPushButton::clicked, second_->cxedEtc2, &QLineEdit::clear);
    connect(results_->cxImgClose, &QToolButton::clicked, this, [this] { proc_AreaSearchClose(); });
}

void OrderAddressRegion::prepareGrids() {
    QTableWidget* area = results_->cxGViewArea;
    prepareGrid(area, kAreaColumns);
    area->setHorizontalHeaderLabels({QStringLiteral("시도"), QStringLiteral("시군구"), QStringLiteral("읍면동/도로"),
                                     QStringLiteral("지명코드"), QStringLiteral("순위"),
                                     QStringLiteral("동/도로 구분코드")});
    const int widths[] = {74, 106, 111};
    // Widths are set for the three visible columns; the other three are hidden just below.
    for (int column = 0; column < 3; ++column)
        area->setColumnWidth(column, widths[column]);
    // Hidden columns still carry data: proc_DongSelect reads the area code and the kind back from
    // their cells.
    for (int hidden : {kAreaCode, kAreaRank, kAreaKind})
        area->setColumnHidden(hidden, true);
    prepareGrid(results_->cxGridDetailSearch, kDetailGridColumns);
    proc_DetailGridCaptions(kDongKind);
}

// With no current cell currentRow() is -1, item() finds nothing and the result is 0, which both
// select methods take as an order to clear the row.
int OrderAddressRegion::focusedRecord(const QTableWidget* grid) {
    const QTableWidgetItem* item = grid->item(grid->currentRow(), 0);
    return item ? item->data(kRecordRole).toInt() : 0;
}

OrderAddressRegion::Row OrderAddressRegion::row(int target) const {
    // Any target but 2 gives the first row here, yet the searches also use target - 1 as an array
    // index, so callers have to pass exactly 1 or 2.
    if (target == 2) {
        const OrderSecondAddressRow& s = *second_;
        return {s.cxedDong2, s.cxedDeatil2, s.cxedEtc2, s.lblEndAreaName2, s.lblEndDetailName2,
                s.memArea2, s.cxtEndXval2, s.cxtEndYval2, s.lblDongUnknown2, s.lblDetailUnknown2};
    }
    return {cxedDong, cxedDeatil, cxedEtc, lblEndAreaName, lblEndDetailName, memArea1, cxtEndXval, cxtEndYval,
            lblDongUnknown, lblDetailUnknown};
}

// Row 1 is the start while the second address row shows (quick service), else the destination.
void OrderAddressRegion::bindDraft(OrderDraft& draft) {
    // Only the pointer is kept, so the draft has to outlive its use here.
    draft_ = &draft;
    using namespace draft_binding;
    label<DraftRoute>(lbStartAreaFront, draft, &DraftRoute::startFront);
    label<DraftRoute>(lbStartAreaReal, draft, &DraftRoute::startReal);
    label<DraftRoute>(lbEndAreaFront, draft, &DraftRoute::destFront);
    label<DraftRoute>(lbEndAreaReal, draft, &DraftRoute::destReal);
    text<DraftRoute>(cxtEndXval, draft, [](DraftRoute& r) -> QString& { return r.row1.x; });
    text<DraftRoute>(cxtEndYval, draft, [](DraftRoute& r) -> QString& { return r.row1.y; });
    text<DraftRoute>(cxedEtc, draft, [](DraftRoute& r) -> QString& { return r.row1.detail; });
    text<DraftRoute>(second_->cxtEndXval2, draft, [](DraftRoute& r) -> QString& { return r.row2.x; });
    text<DraftRoute>(second_->cxtEndYval2, draft, [](DraftRoute& r) -> QString& { return r.row2.y; });
    text<DraftRoute>(second_->cxedEtc2, draft, [](DraftRoute& r) -> QString& { return r.row2.detail; });
    // Ties the visibility of the second row to twoRows, which frontLabel and realLabel read to
    // decide whether row 1 stands for the start or the destination.
    shown(second_, draft, [](OrderDraft& d, bool on) { d.editRoute([on](DraftRoute& r) { r.twoRows = on; }); });
}

void OrderAddressRegion::showLabel(QLabel* shown, const QString& text) {
    // The label is matched by pointer to its field in the route. A label that is none of the four
    // changes on screen only, and the draft's text stays as it was.
    draft_->editRoute([&](DraftRoute& r) {
        QString* field = shown == lbStartAreaFront ? &r.startFront
                         : shown == lbStartAreaReal ? &r.startReal
                         : shown == lbEndAreaFront  ? &r.destFront
                         : shown == lbEndAreaReal   ? &r.destReal
                                                    : nullptr;
        if (field)
            *field = text;
    });
    // A label written past the draft shows what the draft holds again.
    shown->setText(text);
}

QLabel* OrderAddressRegion::frontLabel(int target) const {
    // Row 1 writes the start labels only while two rows show. With one row, target 1 gives the
    // destination label, and target 2 gives it in both cases.
    return target == 1 && draft_->route().twoRows ? lbStartAreaFront : lbEndAreaFront;
}

QLabel* OrderAddressRegion::realLabel(int target) const {
    return target == 1 && draft_->route().twoRows ? lbStartAreaReal : lbEndAreaReal;
}

void OrderAddressRegion::refreshMemo(const Row& r) const {
    // Built from the two labels, so it has to run after they are set. With both labels empty the
    // memo holds a single space, not an empty text.
    r.memo->setPlainText(r.area->text() + QLatin1Char(' ') + r.detailLabel->text());
}

// The target picks the row's widgets and the end picks the route labels, independently of each
// other and of twoRows. The record's address keys are not written here; putFoundAddress sets them
// through setDestinationKeys.
void OrderAddressRegion::putStoredAddress(int target, const StoredAddress& address, RouteEnd end) {
    const Row r = row(target);
    const bool start = end == RouteEnd::Start;
    QLabel* front = start ? lbStartAreaFront : lbEndAreaFront;
    QLabel* real = start ? lbStartAreaReal : lbEndAreaReal;
    r.area->setText(address.areaName());
    r.detailLabel->setText(address.detailName());
    refreshMemo(r);
    r.x->setText(address.x);
    r.y->setText(address.y);
    r.etc->setText(address.detail);
    showLabel(front, address.front());
    showLabel(real, address.real());
}

// takeBackFoundAddress compares the same parts 2, 3 and 8 before it empties these keys, so the two
// have to change together.
void OrderAddressRegion::setDestinationKeys(const StoredAddress& address) {
    draft_->record.AddrSigungu = address.part(2);
    draft_->record.AddrDong = address.part(3);
    draft_->record.AddrPlace = address.part(8);
}

bool OrderAddressRegion::areaPanelHold() const { return tagOf(cxAddr) == kHoldTag; }

void OrderAddressRegion::setAreaPanelHold(bool hold) { setTag(cxAddr, hold ? kHoldTag : 0); }

// The panel lies over the form just below the row that searched.
void OrderAddressRegion::showResultPanel(int rowTop) {
    // Without a window the panel keeps its last position but is still shown.
    if (window_)
        results_->move(window_->areaSearchOrigin() + QPoint(0, rowTop));
    results_->show();
    results_->raise();
}

// Lists the areas matching the text and at once chooses the one the search put in focus, so the
// row is filled while the user is still typing. The user can then pick another row of the same
// list.
void OrderAddressRegion::proc_DongSearch(const QString& text, int target) {
    try {
        const Row r = row(target);
        showResultPanel(r.detail->parentWidget()->y() + r.etc->y());
        const AreaSearchResult result = searchAreas(g_AreaTable, text);
        // Kept per row, index 0 for row 1 and 1 for row 2. A text counts as found only if the
        // search ran and listed at least one area.
        dongSearched_[std::size_t(target - 1)] = {text, result.searched && !result.rows.isEmpty()};
        // Returning here leaves both the grid's earlier rows and the address row untouched.
        if (!result.searched)
            return;
        // A text no area holds names no place: the row keeps nothing of the area the text's
        // beginning matched.
        if (result.rows.isEmpty())
            forgetPlace(target, true);
        QTableWidget* grid = results_->cxGViewArea;
        int focusedRow = -1;
        {
            const GridUpdate update(grid);
            // Going through zero rows drops the old items and the current cell before the new list
            // is sized.
            grid->setRowCount(0);
            grid->setRowCount(int(result.rows.size()));
            for (int i = 0; i < result.rows.size(); ++i) {
                const AreaSearchRow& area = result.rows.at(i);
                setGridRow(grid, i,
                           {area.province, area.district, area.dongOrRoad, area.areaCode,
                            QString::number(area.rank), area.kind},
                           area.record);
                if (area.record == result.focusedRecord)
                    focusedRow = i;
            }
        }
        // Reached with an empty list too, or when no listed record is the focused one; nothing is
        // chosen then.
        if (focusedRow < 0)
            return;
        grid->setCurrentCell(focusedRow, 0);
        results_->show();
        setAreaPanelHold(true);
        proc_DongSelect(result.focusedRecord, target);
    } catch (const std::exception&) {
        // A failed search leaves the row as it was; the user types on.
    }
}

// Takes the area from the grid cells, not from the search result, so the record must still be
// listed: after proc_AreaSearchClose a positive record finds no row and nothing changes. Needs
// window_ to be set.
void OrderAddressRegion::proc_DongSelect(int record, int target) {
    TfrmJON01& w = *window_;
    const Row r = row(target);
    // Zero or less means no choice and clears the row's own widgets; the route labels and the
    // record are left alone.
    if (record <= 0) {
        for (QLineEdit* edit : {r.detail, r.x, r.y})
            edit->clear();
        r.memo->clear();
        r.area->clear();
        r.area->setToolTip(QString());
        r.detailLabel->clear();
        return;
    }
    try {
        const int gridRow = gridRowOfRecord(results_->cxGViewArea, record);
        if (gridRow < 0)
            return;
        AreaSearchRow area;
        area.record = record;
        area.province = cellText(results_->cxGViewArea, gridRow, kAreaProvince);
        area.district = cellText(results_->cxGViewArea, gridRow, kAreaDistrict);
        area.dongOrRoad = cellText(results_->cxGViewArea, gridRow, kAreaName);
        area.areaCode = cellText(results_->cxGViewArea, gridRow, kAreaCode);
        area.kind = cellText(results_->cxGViewArea, gridRow, kAreaKind);

        // What the previous place left is emptied before the new area is worked out, so an area
        // never stands beside the detail of another place. The real label stays empty until a
        // detail is chosen.
        showLabel(frontLabel(target), QString());
        showLabel(realLabel(target), QString());
        r.area->clear();
        r.detailLabel->clear();
        refreshMemo(r);
        draft_->record.AreaSido = area.province;
        draft_->record.AreaSigungu = area.district;
        draft_->record.AreaDong = area.dongOrRoad;
        // proc_DetailSearch and proc_DetailSelect read the kind back from this field to know how
        // the detail grid's columns are laid out.
        cxTextGubun->setText(area.kind);
        // The address keys start out as the area itself; proc_DetailSelect overwrites them when a
        // detail choice applies.
        draft_->record.AddrSigungu = draft_->record.AreaSigungu;
        draft_->record.AddrDong = draft_->record.AreaDong;
        // The listed details belong to the area chosen before.
        results_->cxGridDetailSearch->setRowCount(0);

        const AreaChoice choice = areaChoice(area, target);
        r.area->setText(choice.areaLabel);
        // The area code travels as the label's tooltip, which is why forgetPlace clears the
        // tooltip along with the text.
        r.area->setToolTip(area.areaCode);
        showLabel(frontLabel(target), choice.frontLabel);
        refreshMemo(r);
        // The file is read once however many windows choose the area; a missing file
        // leaves the lists empty and the detail search then finds nothing.
        loadMapSlot(w.slot(), area.areaCode, area.kind);
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_DongSelect]:") + QString::fromLocal8Bit(e.what()));
    }
}

// Searches the map that proc_DongSelect loaded into this window's slot and chooses the first hit.
// Without an area chosen first there is no map to search.
void OrderAddressRegion::proc_DetailSearch(const QString& text, int target) {
    TfrmJON01& w = *window_;
    const int slot = w.slot();
    PlaceSearch& searched = detailSearched_[std::size_t(target - 1)];
    // Noted as not found up front, so each early return and a failure before the grid is counted
    // leave that answer in place.
    searched = {text, false};
    // The range is tested before the slot is used as an index. With no map lines the place is
    // forgotten but the chosen area stays.
    if (slot < 0 || slot >= kMapSlotCount || g_MapBunji[std::size_t(slot)].isEmpty()) {
        forgetPlace(target, false);
        return;
    }
    try {
        const Row r = row(target);
        showResultPanel(r.detailLabel->parentWidget()->y() + r.detailLabel->y());
        const QString kind = cxTextGubun->text();
        QTableWidget* grid = results_->cxGridDetailSearch;
        {
            const GridUpdate update(grid);
            grid->setRowCount(0);
            // Captions and visible columns depend on the kind, so they are set again before each
            // fill.
            proc_DetailGridCaptions(kind);
            const QList<int> lines = searchMapDetails(slot, kind, text);
            grid->setRowCount(int(lines.size()));
            // Records count from 1: the first hit, i = 0, becomes record 1 in grid row 0. Record 0
            // would read as a request to clear the row.
            for (int i = 0; i < lines.size(); ++i)
                setGridRow(grid, i, detailGridRow(kind, mapSlotAddress(slot, lines.at(i))), i + 1);
        }
        searched.found = grid->rowCount() > 0;
        // A place the map does not hold keeps nothing of the place its first letters found.
        if (grid->rowCount() == 0) {
            forgetPlace(target, false);
            return;
        }
        // Grid row 0 holds record 1, so the highlighted row and the chosen record are the same
        // place.
        grid->setCurrentCell(0, 0);
        proc_DetailSelect(1, target);
        // The cursor goes back to the detail edit so typing can continue with the panel open.
        r.detail->setFocus();
    } catch (const std::exception&) {
        // A failed search leaves the row as it was; the user types on.
    }
}

// Drops what a search derived and keeps what the user typed: the detail and etc edits are not
// touched. The area goes too when the area search found nothing; the detail search passes false
// and keeps it.
void OrderAddressRegion::forgetPlace(int target, bool withArea) {
    const Row r = row(target);
    for (QLineEdit* edit : {r.x, r.y})
        edit->clear();
    r.detailLabel->clear();
    showLabel(realLabel(target), QString());
    draft_->record.AddrPlace.clear();
    if (withArea) {
        r.area->clear();
        r.area->setToolTip(QString());
        showLabel(frontLabel(target), QString());
    }
    // Comes last because the memo is put together from the labels emptied above.
    refreshMemo(r);
}

// Turns the grid row back into an address and lets detailChoice decide which texts, keys and
// coordinates it gives. Needs window_ set and the record still listed in the grid.
void OrderAddressRegion::proc_DetailSelect(int record, int target) {
    TfrmJON01& w = *window_;
    const Row r = row(target);
    // Unlike the same case in proc_DongSelect, this keeps the area label and the memo.
    if (record <= 0) {
        for (QLineEdit* edit : {r.detail, r.x, r.y})
            edit->clear();
        r.detailLabel->clear();
        return;
    }
    try {
        const int gridRow = gridRowOfRecord(results_->cxGridDetailSearch, record);
        if (gridRow < 0)
            return;
        QStringList cells;
        // All columns are read, hidden ones too, since the coordinates sit in hidden columns 3 and
        // 4.
        for (int column = 0; column < kDetailGridColumns; ++column)
            cells.append(cellText(results_->cxGridDetailSearch, gridRow, column));
        const QString kind = cxTextGubun->text();
        const DetailChoice choice = detailChoice(kind, addressOfDetailGridRow(kind, cells));
        if (choice.applies) {
            draft_->record.AddrSigungu = choice.addrSigungu;
            draft_->record.AddrDong = choice.addrDong;
            draft_->record.AddrPlace = choice.addrPlace;
            // The area label changes only if the choice says so; otherwise the one proc_DongSelect
            // wrote stays.
            if (choice.setsAreaLabel)
                r.area->setText(choice.areaLabel);
            r.detailLabel->setText(choice.detailLabel);
            r.x->setText(choice.x);
            r.y->setText(choice.y);
            showLabel(realLabel(target), choice.realLabel);
            refreshMemo(r);
        }
        // Runs even when the choice did not apply, and after the coordinates have been written.
        w.proc_DistanceCharge();
        // The store's settings (its fee per order, start address, card and rider payment) come
        // with a new order's place; an order opened for a change keeps the ones it was taken with.
        if ((draft_->kind().radio == 2) && !g_UserInfo.storeUser() && !w.openedForChange())
            w.cboBranchClick();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_DetailSelect]:") + QString::fromLocal8Bit(e.what()));
    }
}

// Emptying the grids also ends the life of their record numbers, so a choice has to be made before
// closing. The hold tag on cxAddr is not changed here.
void OrderAddressRegion::proc_AreaSearchClose() {
    results_->hide();
    for (QTableWidget* grid : {results_->cxGViewArea, results_->cxGridDetailSearch}) {
        const GridUpdate update(grid);
        grid->setRowCount(0);
    }
}

void OrderAddressRegion::proc_DetailGridCaptions(const QString& kind) {
    struct Column {
        int index;
        const char16_t* caption;
        bool shown;
        int width; // 0 keeps the width
    };
    // Any kind other than "2" gets the dong layout.
    const bool road = kind == kRoadKind;
    // The two kinds trade places: for a road, columns 0 and 1 show road and building (80 and 60
    // wide) and column 8 shows the ri at 45. For a dong, columns 0 and 1 show ri and lot number
    // (45 and 57) and column 8 shows the road at 80. Column 7 is visible for roads only.
    const std::array<Column, 9> columns = {{
        {0, road ? u"도로" : u"리", true, road ? 80 : 45},
        {1, road ? u"건물" : u"번지", true, road ? 60 : 57},
        {2, u"세부지명", true, 0},
        {3, u"X", false, 0},
        {4, u"Y", false, 0},
        {6, u"구", false, 0},
        {7, u"동", road, 0},
        {8, road ? u"리" : u"도로", !road, road ? 45 : 80},
        {9, road ? u"번지" : u"건물", false, road ? 57 : 60},
    }};
    QTableWidget* grid = results_->cxGridDetailSearch;
    QStringList captions(kDetailGridColumns);
    // Column 5 has the same caption and stays hidden for both kinds, so it is handled outside the
    // table.
    captions[5] = QStringLiteral("순위");
    for (const Column& c : columns)
        captions[c.index] = QString::fromUtf16(c.caption);
    grid->setHorizontalHeaderLabels(captions);
    grid->setColumnHidden(5, true);
    // Visibility is set for each listed column in both directions, because the grid may still
    // carry the other kind's layout.
    for (const Column& c : columns) {
        grid->setColumnHidden(c.index, !c.shown);
        if (c.width > 0)
            grid->setColumnWidth(c.index, c.width);
    }
}

// Goes back to the area page and hides the panel, but leaves the rows in both grids.
void OrderAddressRegion::cxedDongEnter() {
    results_->cxPageControl2->setCurrentIndex(0);
    if (window_)
        window_->emptyGoodsHits();
    results_->hide();
}

// A one-way move, not a swap: what the target row held is overwritten. Source and target have to
// be different rows, or the clearing at the end would wipe what was just copied.
void OrderAddressRegion::moveRow(const Row& from, QLabel* fromFront, QLabel* fromReal, const Row& to,
                                 QLabel* toFront, QLabel* toReal) {
    to.area->setText(from.area->text());
    to.detailLabel->setText(from.detailLabel->text());
    to.memo->setPlainText(from.memo->toPlainText());
    to.x->setText(from.x->text());
    to.y->setText(from.y->text());
    to.etc->setText(from.etc->text());
    showLabel(toFront, fromFront->text());
    showLabel(toReal, fromReal->text());
    // The source labels are emptied only after both texts were copied; showLabel clears them in
    // the draft as well.
    showLabel(fromFront, QString());
    showLabel(fromReal, QString());
    for (QLabel* label : {from.area, from.detailLabel})
        label->clear();
    from.memo->clear();
    for (QLineEdit* edit : {from.x, from.y, from.etc})
        edit->clear();
}

// Row 1 to row 2, start to destination. The labels are named directly, so the result does not
// depend on twoRows.
void OrderAddressRegion::cxButton22Click() {
    moveRow(row(1), lbStartAreaFront, lbStartAreaReal, row(2), lbEndAreaFront, lbEndAreaReal);
}

// The reverse move, row 2 to row 1 and destination to start.
void OrderAddressRegion::cxButton20Click() {
    moveRow(row(2), lbEndAreaFront, lbEndAreaReal, row(1), lbStartAreaFront, lbStartAreaReal);
}

// Looks at row 1 only and returns true when it moved the focus. The area is judged by its label,
// so a typed but unchosen area still counts as missing, while the detail is judged by the typed
// text.
bool OrderAddressRegion::focusMissingAddress() {
    if (lblEndAreaName->text().isEmpty())
        cxedDong->setFocus();
    else if (cxedDeatil->text().isEmpty())
        cxedDeatil->setFocus();
    else
        return false;
    return true;
}

void OrderAddressRegion::focusDong() { cxedDong->setFocus(); }

void OrderAddressRegion::focusDetail() { cxedDeatil->setFocus(); }

void OrderAddressRegion::focusEtc() { cxedEtc->setFocus(); }

void OrderAddressRegion::restoreDong(const QString& dong) {
    cxedDongEnter();
    proc_AreaSearchClose();
    // The text stands in the edit only while the focus moves on; the edit ends up empty.
    cxedDong->setText(dong);
    cxedDeatil->setFocus();
    cxedDong->clear();
}

void OrderAddressRegion::clearRowDetail() {
    for (QLineEdit* edit : {cxtEndXval, cxtEndYval, cxedDeatil})
        edit->clear();
    lblEndDetailName->clear();
}

void OrderAddressRegion::clearRowArea() {
    lblEndAreaName->clear();
    memArea1->clear();
    cxedDong->clear();
}

// Runs the area search for row 1 as if the text had been typed. Closing has to follow the search,
// since the choice reads the grid that closing empties.
void OrderAddressRegion::searchDongAs(const QString& text) {
    cxedDongEnter();
    draft_->record.SearchEditName = QStringLiteral("cxedDong");
    proc_DongSearch(text, 1);
    proc_AreaSearchClose();
    cxedDong->setText(text);
}

void OrderAddressRegion::clearDongEdit() { cxedDong->clear(); }

// The memo is not rebuilt here; refreshRowMemo does that once the names are final.
void OrderAddressRegion::setRowNames(int target, const QString& area, const QString& detail) {
    const Row r = row(target);
    r.area->setText(area);
    r.detailLabel->setText(detail);
}

void OrderAddressRegion::setRowDetailName(int target, const QString& detail) { row(target).detailLabel->setText(detail); }

void OrderAddressRegion::refreshRowMemo(int target) { refreshMemo(row(target)); }

void OrderAddressRegion::clearPoints() {
    // Tag 1 keeps the coordinate edits' change handlers from computing a distance.
    for (QLineEdit* coordinate : {cxtEndXval, cxtEndYval}) {
        // clear() emits its change signal at once, so the tag has to be set before it.
        setTag(coordinate, 1);
        coordinate->clear();
    }
    for (QLineEdit* coordinate : {cxtEndXval, cxtEndYval, second_->cxtEndXval2, second_->cxtEndYval2})
        setTag(coordinate, 0);
    for (QLineEdit* field : {second_->cxtEndXval2, second_->cxtEndYval2, cxedEtc, second_->cxedEtc2})
        field->clear();
}

// Covers the names and memos of both rows, but only row 1's search edits. Coordinates and etc
// texts are the part of clearPoints.
void OrderAddressRegion::clearRowTexts() {
    for (QLabel* label : {lblEndAreaName, lblEndDetailName, second_->lblEndAreaName2, second_->lblEndDetailName2})
        label->clear();
    memArea1->clear();
    second_->memArea2->clear();
    clearSearchEdits();
}

void OrderAddressRegion::clearSearchEdits() {
    cxedDong->clear();
    cxedDeatil->clear();
}

// Empties the lists without hiding the panel, unlike proc_AreaSearchClose.
void OrderAddressRegion::emptyResults() {
    for (QTableWidget* grid : {results_->cxGViewArea, results_->cxGridDetailSearch})
        grid->setRowCount(0);
}

QList<QLineEdit*> OrderAddressRegion::pointEdits() const {
    return {cxTextGubun, cxtEndXval, cxtEndYval, second_->cxtEndXval2, second_->cxtEndYval2};
}

// Signals stay blocked for as long as the caller keeps the returned vector; a caller that drops
// the result unblocks them at once. cxTextGubun, which pointEdits also lists, is not held.
std::vector<QSignalBlocker> OrderAddressRegion::holdPointSignals() {
    std::vector<QSignalBlocker> held;
    for (QLineEdit* coordinate : {cxtEndXval, cxtEndYval, second_->cxtEndXval2, second_->cxtEndYval2})
        held.emplace_back(coordinate);
    return held;
}

// Fills row 1 for either end; atStart only decides which pair of route labels is written.
// takeBackFoundAddress undoes it and needs the same address and the same atStart.
void OrderAddressRegion::putFoundAddress(const StoredAddress& address, bool atStart) {
    setDestinationKeys(address);
    putStoredAddress(1, address, atStart ? RouteEnd::Start : RouteEnd::Destination);
}

void OrderAddressRegion::takeBackFoundAddress(const StoredAddress& address, bool atStart) {
    // Each part goes while it still reads as the address put it: the lookup that found nobody
    // has emptied the row's names and labels already, and keeps the point and the detail.
    const DraftRoute& route = draft_->route();
    const bool labelsAreTheAddress = (atStart ? route.startFront : route.destFront) == address.front() &&
                                     (atStart ? route.startReal : route.destReal) == address.real();
    // The point counts as a pair: if only y was changed since, x is kept as well. All three
    // comparisons are made before anything is emptied, because route refers to the draft changed
    // below.
    const bool pointIsTheAddress = route.row1.x == address.x && route.row1.y == address.y;
    const bool detailIsTheAddress = route.row1.detail == address.detail;
    if (labelsAreTheAddress) {
        const Row r = row(1);
        r.area->clear();
        r.detailLabel->clear();
        r.memo->clear();
    }
    OrderRecord& keys = draft_->record;
    // The three keys go together or not at all; one that was changed since keeps the other two.
    if (keys.AddrSigungu == address.part(2) && keys.AddrDong == address.part(3) && keys.AddrPlace == address.part(8)) {
        keys.AddrSigungu.clear();
        keys.AddrDong.clear();
        keys.AddrPlace.clear();
    }
    // Emptied in the draft, which the edits and labels show; taking the point away asks for
    // no fee.
    const auto quietPoints = holdPointSignals();
    draft_->editRoute([&](DraftRoute& r) {
        if (labelsAreTheAddress) {
            (atStart ? r.startFront : r.destFront).clear();
            (atStart ? r.startReal : r.destReal).clear();
        }
        if (pointIsTheAddress) {
            r.row1.x.clear();
            r.row1.y.clear();
        }
        if (detailIsTheAddress)
            r.row1.detail.clear();
    });
}

void OrderAddressRegion::showRowCaption(const QString& caption) { cxAddr->setText(caption); }

// Hides the three edits, not the row itself, whose visibility is what bindDraft ties to twoRows.
void OrderAddressRegion::showSecondRowEdits(bool shown) {
    for (QWidget* edit : std::initializer_list<QWidget*>{second_->cxedDong2, second_->cxedDeatil2, second_->cxedEtc2})
        edit->setVisible(shown);
}
