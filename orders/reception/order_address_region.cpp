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
#include "orders/reception/tfrm_jon017.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>
#include <array>
#include <exception>

namespace {

const QString kDongKind = QStringLiteral("1");
const QString kRoadKind = QStringLiteral("2");
constexpr int kHoldTag = 10;
constexpr int kGridRowHeight = 20;

enum AreaColumn { kAreaProvince, kAreaDistrict, kAreaName, kAreaCode, kAreaRank, kAreaKind, kAreaColumns };

// The grids keep the record number (the order the search listed the row) with column 0.
constexpr int kRecordRole = Qt::UserRole + 1;

int gridRowOfRecord(const QTableWidget* grid, int record) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid->item(r, 0); item && item->data(kRecordRole).toInt() == record)
            return r;
    return -1;
}

QString cellText(const QTableWidget* grid, int r, int column) {
    const QTableWidgetItem* item = grid->item(r, column);
    return item ? item->text() : QString();
}

void setGridRow(QTableWidget* grid, int r, const QStringList& texts, int record) {
    for (int column = 0; column < texts.size(); ++column) {
        auto* item = new QTableWidgetItem(texts.at(column));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        grid->setItem(r, column, item);
    }
    if (QTableWidgetItem* first = grid->item(r, 0))
        first->setData(kRecordRole, record);
}

void prepareGrid(QTableWidget* grid, int columns) {
    grid->setColumnCount(columns);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSortingEnabled(false);
    grid->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    grid->verticalHeader()->hide();
}

// The grid is refilled with its painting held back, so a long list draws once.
class GridUpdate {
public:
    explicit GridUpdate(QTableWidget* grid) : grid_(grid) { grid_->setUpdatesEnabled(false); }
    ~GridUpdate() { grid_->setUpdatesEnabled(true); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

private:
    QTableWidget* grid_;
};

} // namespace

OrderAddressRegion::OrderAddressRegion(TfrmJON01& window, OrderDraft& draft) : OrderRegion(window, draft) {}

void OrderAddressRegion::prepareGrids() {
    QTableWidget* area = window_.cxGViewArea;
    prepareGrid(area, kAreaColumns);
    area->setHorizontalHeaderLabels({QStringLiteral("시도"), QStringLiteral("시군구"), QStringLiteral("읍면동/도로"),
                                     QStringLiteral("지명코드"), QStringLiteral("순위"),
                                     QStringLiteral("동/도로 구분코드")});
    const int widths[] = {74, 106, 111};
    for (int column = 0; column < 3; ++column)
        area->setColumnWidth(column, widths[column]);
    for (int hidden : {kAreaCode, kAreaRank, kAreaKind})
        area->setColumnHidden(hidden, true);
    prepareGrid(window_.cxGridDetailSearch, kDetailGridColumns);
    proc_DetailGridCaptions(kDongKind);
}

int OrderAddressRegion::focusedRecord(const QTableWidget* grid) {
    const QTableWidgetItem* item = grid->item(grid->currentRow(), 0);
    return item ? item->data(kRecordRole).toInt() : 0;
}

OrderAddressRegion::Row OrderAddressRegion::row(int target) const {
    TfrmJON01& w = window_;
    if (target == 2)
        return {w.cxedDong2, w.cxedDeatil2, w.cxedEtc2, w.lblEndAreaName2, w.lblEndDetailName2,
                w.memArea2, w.cxtEndXval2, w.cxtEndYval2};
    return {w.cxedDong, w.cxedDeatil, w.cxedEtc, w.lblEndAreaName, w.lblEndDetailName,
            w.memArea1, w.cxtEndXval, w.cxtEndYval};
}

// Row 1 is the start while the second address row shows (quick service), else the destination.
void OrderAddressRegion::bindDraft() {
    TfrmJON01& w = window_;
    using namespace draft_binding;
    label<DraftRoute>(w.lbStartAreaFront, draft_, &DraftRoute::startFront);
    label<DraftRoute>(w.lbStartAreaReal, draft_, &DraftRoute::startReal);
    label<DraftRoute>(w.lbEndAreaFront, draft_, &DraftRoute::destFront);
    label<DraftRoute>(w.lbEndAreaReal, draft_, &DraftRoute::destReal);
    text<DraftRoute>(w.cxtEndXval, draft_, [](DraftRoute& r) -> QString& { return r.row1.x; });
    text<DraftRoute>(w.cxtEndYval, draft_, [](DraftRoute& r) -> QString& { return r.row1.y; });
    text<DraftRoute>(w.cxedEtc, draft_, [](DraftRoute& r) -> QString& { return r.row1.detail; });
    text<DraftRoute>(w.cxtEndXval2, draft_, [](DraftRoute& r) -> QString& { return r.row2.x; });
    text<DraftRoute>(w.cxtEndYval2, draft_, [](DraftRoute& r) -> QString& { return r.row2.y; });
    text<DraftRoute>(w.cxedEtc2, draft_, [](DraftRoute& r) -> QString& { return r.row2.detail; });
    text<DraftRoute>(w.cxMemoStartAddr, draft_, &DraftRoute::startMemo);
    shown(w.pnlAddr2, draft_, [](OrderDraft& d, bool on) { d.editRoute([on](DraftRoute& r) { r.twoRows = on; }); });
}

void OrderAddressRegion::showLabel(QLabel* shown, const QString& text) {
    TfrmJON01& w = window_;
    draft_.editRoute([&](DraftRoute& r) {
        QString* field = shown == w.lbStartAreaFront ? &r.startFront
                         : shown == w.lbStartAreaReal ? &r.startReal
                         : shown == w.lbEndAreaFront  ? &r.destFront
                         : shown == w.lbEndAreaReal   ? &r.destReal
                                                      : nullptr;
        if (field)
            *field = text;
    });
    // A label written past the draft shows what the draft holds again.
    shown->setText(text);
}

QLabel* OrderAddressRegion::frontLabel(int target) const {
    return target == 1 && draft_.route().twoRows ? window_.lbStartAreaFront : window_.lbEndAreaFront;
}

QLabel* OrderAddressRegion::realLabel(int target) const {
    return target == 1 && draft_.route().twoRows ? window_.lbStartAreaReal : window_.lbEndAreaReal;
}

void OrderAddressRegion::refreshMemo(const Row& r) const {
    r.memo->setPlainText(r.area->text() + QLatin1Char(' ') + r.detailLabel->text());
}

void OrderAddressRegion::putStoredAddress(int target, const StoredAddress& address, QLabel* front, QLabel* real) {
    const Row r = row(target);
    r.area->setText(address.areaName());
    r.detailLabel->setText(address.detailName());
    refreshMemo(r);
    r.x->setText(address.x);
    r.y->setText(address.y);
    r.etc->setText(address.detail);
    showLabel(front, address.front());
    showLabel(real, address.real());
}

void OrderAddressRegion::setDestinationKeys(const StoredAddress& address) {
    record_.AddrSigungu = address.part(2);
    record_.AddrDong = address.part(3);
    record_.AddrPlace = address.part(8);
}

bool OrderAddressRegion::areaPanelHold() const { return tagOf(window_.cxAddr) == kHoldTag; }

void OrderAddressRegion::setAreaPanelHold(bool hold) { setTag(window_.cxAddr, hold ? kHoldTag : 0); }

// The panel lies over the form just below the row that searched.
void OrderAddressRegion::showResultPanel(int rowTop) {
    TfrmJON01& w = window_;
    w.pnlAreaSearch->move(w.pnlForm->x() + 2, w.pnlOrderInfoView->height() + rowTop);
    w.pnlAreaSearch->show();
    w.pnlAreaSearch->raise();
}

void OrderAddressRegion::proc_DongSearch(const QString& text, int target) {
    TfrmJON01& w = window_;
    try {
        const Row r = row(target);
        showResultPanel(r.detail->parentWidget()->y() + r.etc->y());
        const AreaSearchResult result = searchAreas(g_AreaTable, text);
        if (!result.searched)
            return;
        QTableWidget* grid = w.cxGViewArea;
        int focusedRow = -1;
        {
            const GridUpdate update(grid);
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
        if (focusedRow < 0)
            return;
        grid->setCurrentCell(focusedRow, 0);
        w.pnlAreaSearch->show();
        setAreaPanelHold(true);
        proc_DongSelect(result.focusedRecord, target);
    } catch (const std::exception&) {
        // A failed search leaves the row as it was; the user types on.
    }
}

void OrderAddressRegion::proc_DongSelect(int record, int target) {
    TfrmJON01& w = window_;
    const Row r = row(target);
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
        const int gridRow = gridRowOfRecord(w.cxGViewArea, record);
        if (gridRow < 0)
            return;
        AreaSearchRow area;
        area.record = record;
        area.province = cellText(w.cxGViewArea, gridRow, kAreaProvince);
        area.district = cellText(w.cxGViewArea, gridRow, kAreaDistrict);
        area.dongOrRoad = cellText(w.cxGViewArea, gridRow, kAreaName);
        area.areaCode = cellText(w.cxGViewArea, gridRow, kAreaCode);
        area.kind = cellText(w.cxGViewArea, gridRow, kAreaKind);

        showLabel(frontLabel(target), QString());
        showLabel(realLabel(target), QString());
        r.area->clear();
        r.detailLabel->clear();
        refreshMemo(r);
        record_.AreaSido = area.province;
        record_.AreaSigungu = area.district;
        record_.AreaDong = area.dongOrRoad;
        w.cxTextGubun->setText(area.kind);
        record_.AddrSigungu = record_.AreaSigungu;
        record_.AddrDong = record_.AreaDong;
        w.cxGridDetailSearch->setRowCount(0);

        const AreaChoice choice = areaChoice(area, target);
        r.area->setText(choice.areaLabel);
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

void OrderAddressRegion::proc_DetailSearch(const QString& text, int target) {
    TfrmJON01& w = window_;
    const int slot = w.slot();
    if (slot < 0 || slot >= kMapSlotCount || g_MapBunji[std::size_t(slot)].isEmpty())
        return;
    try {
        const Row r = row(target);
        showResultPanel(r.detailLabel->parentWidget()->y() + r.detailLabel->y());
        const QString kind = w.cxTextGubun->text();
        QTableWidget* grid = w.cxGridDetailSearch;
        {
            const GridUpdate update(grid);
            grid->setRowCount(0);
            proc_DetailGridCaptions(kind);
            const QList<int> lines = searchMapDetails(slot, kind, text);
            grid->setRowCount(int(lines.size()));
            for (int i = 0; i < lines.size(); ++i)
                setGridRow(grid, i, detailGridRow(kind, mapSlotAddress(slot, lines.at(i))), i + 1);
        }
        if (grid->rowCount() == 0)
            return;
        grid->setCurrentCell(0, 0);
        proc_DetailSelect(1, target);
        r.detail->setFocus();
    } catch (const std::exception&) {
        // A failed search leaves the row as it was; the user types on.
    }
}

void OrderAddressRegion::proc_DetailSelect(int record, int target) {
    TfrmJON01& w = window_;
    const Row r = row(target);
    if (record <= 0) {
        for (QLineEdit* edit : {r.detail, r.x, r.y})
            edit->clear();
        r.detailLabel->clear();
        return;
    }
    try {
        const int gridRow = gridRowOfRecord(w.cxGridDetailSearch, record);
        if (gridRow < 0)
            return;
        QStringList cells;
        for (int column = 0; column < kDetailGridColumns; ++column)
            cells.append(cellText(w.cxGridDetailSearch, gridRow, column));
        const QString kind = w.cxTextGubun->text();
        const DetailChoice choice = detailChoice(kind, addressOfDetailGridRow(kind, cells));
        if (choice.applies) {
            record_.AddrSigungu = choice.addrSigungu;
            record_.AddrDong = choice.addrDong;
            record_.AddrPlace = choice.addrPlace;
            if (choice.setsAreaLabel)
                r.area->setText(choice.areaLabel);
            r.detailLabel->setText(choice.detailLabel);
            r.x->setText(choice.x);
            r.y->setText(choice.y);
            showLabel(realLabel(target), choice.realLabel);
            refreshMemo(r);
        }
        w.proc_DistanceCharge();
        if ((draft_.kind().radio == 2) && !g_UserInfo.storeUser())
            w.cboBranchClick();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_DetailSelect]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderAddressRegion::proc_AreaSearchClose() {
    TfrmJON01& w = window_;
    w.pnlAreaSearch->hide();
    for (QTableWidget* grid : {w.cxGViewArea, w.cxGridDetailSearch}) {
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
    const bool road = kind == kRoadKind;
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
    QTableWidget* grid = window_.cxGridDetailSearch;
    QStringList captions(kDetailGridColumns);
    captions[5] = QStringLiteral("순위");
    for (const Column& c : columns)
        captions[c.index] = QString::fromUtf16(c.caption);
    grid->setHorizontalHeaderLabels(captions);
    grid->setColumnHidden(5, true);
    for (const Column& c : columns) {
        grid->setColumnHidden(c.index, !c.shown);
        if (c.width > 0)
            grid->setColumnWidth(c.index, c.width);
    }
}

void OrderAddressRegion::cxedDongEnter() {
    TfrmJON01& w = window_;
    w.cxPageControl2->setCurrentIndex(0);
    w.pnlGoods->clearSearchList();
    w.pnlAreaSearch->hide();
}

void OrderAddressRegion::proc_PanelColor(int index) {
    static const QList<QPair<int, QColor>> colours = {
        {0, QColor(255, 0, 0)},       {1, QColor(255, 128, 64)}, {2, QColor(226, 237, 250)},
        {3, QColor(207, 170, 20)},    {4, QColor(192, 192, 192)}, {5, QColor(255, 200, 0)},
        {10, QColor(216, 233, 254)},
    };
    for (const auto& [at, colour] : colours) {
        if (at != index)
            continue;
        QPalette palette = window_.pnlJonMain->palette();
        palette.setColor(QPalette::Window, colour);
        window_.pnlJonMain->setPalette(palette);
        window_.pnlJonMain->setAutoFillBackground(true);
        return;
    }
}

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
    showLabel(fromFront, QString());
    showLabel(fromReal, QString());
    for (QLabel* label : {from.area, from.detailLabel})
        label->clear();
    from.memo->clear();
    for (QLineEdit* edit : {from.x, from.y, from.etc})
        edit->clear();
}

void OrderAddressRegion::cxButton22Click() {
    TfrmJON01& w = window_;
    moveRow(row(1), w.lbStartAreaFront, w.lbStartAreaReal, row(2), w.lbEndAreaFront, w.lbEndAreaReal);
}

void OrderAddressRegion::cxButton20Click() {
    TfrmJON01& w = window_;
    moveRow(row(2), w.lbEndAreaFront, w.lbEndAreaReal, row(1), w.lbStartAreaFront, w.lbStartAreaReal);
}
