/*
 * Turns typed goods and store names into a search, lets the desk pick hits into the order's grid
 * and keeps the draft's goods price equal to the sum of the lines. Keys arrive through the event
 * filter, which emits searchDue; proc_GoodsSearchTyped decides whether the text is worth a search,
 * and the hits fill a list that floats over the form. A picked hit goes through proc_GoodsAdd into
 * the grid, and proc_GoodsTotal writes the sum to the draft and emits goodsTotalled. bindDraft has
 * to run before any search, key or total, because draft_ is used without a check. searching_,
 * searchCancel_ and typedKey_ keep overlapping events apart.
 */
#include "orders/reception/order_goods_region.h"

#include "core/link/desk_proc.h"
#include "orders/reception/draft_binding.h"

#include "core/files/daily_log.h"
#include "core/files/pictures.h"
#include "core/link/request.h"
#include "core/session/hosts.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_copies.h"
#include "core/settings/paths.h"
#include "core/settings/web_settings.h"
#include "core/ui/number_column.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/tab_order.h"
#include "core/ui/widget_routines.h"
#include "orders/reception/goods_search.h"
#include "orders/reception/order_draft.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon017.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <exception>
#include <utility>

namespace {

const QString kNoRow = QStringLiteral("선택하신 상품이 없습니다.");
const QString kSellStopped = QStringLiteral("판매가 중지되었습니다. 다시 검색하시기 바랍니다.");
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
const QString kFreeGoodsName = QStringLiteral("임의");
// Shared by the line cxButton5Click adds and the test in isPriceRestLine; the name alone tells the
// two kinds of line apart.
const QString kFreeGoodsCategory = QStringLiteral("미등록");
const QString kAlwaysNewRow = QStringLiteral("1"); // this goods code never merges
// isPriceRestLine compares the name cell with this text exactly, so whatever writes such a line
// has to use the same characters.
const QString kPriceRestName = QStringLiteral("임의상품");
constexpr int kSearchPause = 20;                    // ms after the last key
// Longer distance texts are cut, not rounded: "12.3456" goes into the line as "12.345".
constexpr int kDistanceChars = 6;
constexpr int kBoxCancelled = 1;

// Captions are matched to columns by position, so this order has to follow the grid's column
// numbers and the cell arrays in proc_GoodsAdd and cxButton5Click.
const QStringList kGridCaptions{
    QStringLiteral("No"),     QStringLiteral("상품명"),   QStringLiteral("구분"),       QStringLiteral("결재"),
    QStringLiteral("단가"),   QStringLiteral("갯수"),     QStringLiteral("판매가"),     QStringLiteral("대기"),
    QStringLiteral("가맹점"), QStringLiteral("상품코드"), QStringLiteral("제휴코드"),   QStringLiteral("상품+제휴"),
    QStringLiteral("구매가"), QStringLiteral("지사"),     QStringLiteral("거리"),       QStringLiteral("배달가능금액"),
    QStringLiteral("마진율 퍼센트"), QStringLiteral("이미지")};
// Matched by position as well: the order here has to agree with the cell array in fillSearchList.
const QStringList kSearchCaptions{
    QStringLiteral("상품명"), QStringLiteral("결재"),   QStringLiteral("단가"),     QStringLiteral("대기"),
    QStringLiteral("가맹점명"), QStringLiteral("상품코드"), QStringLiteral("제휴코드"), QStringLiteral("Order"),
    QStringLiteral("재고"),   QStringLiteral("구매가"), QStringLiteral("거리"),     QStringLiteral("구분"),
    QStringLiteral("지사"),   QStringLiteral("X좌표"),  QStringLiteral("Y좌표"),    QStringLiteral("배달가능금액")};

// A double click on these cells deletes the row; the others are the cells the user edits.
bool deletesRow(int column) {
    switch (column) {
    case kGoodsNo:
    case kGoodsCategory:
    case kGoodsPayment:
    case kGoodsSale:
    case kGoodsWait:
    case kGoodsStore:
        return true;
    default:
        return false;
    }
}

// setCell takes the editable flag from cells in the columns that answer false. No column is in
// both this list and deletesRow's, so a double click cannot both delete a line and edit it.
bool editableGridColumn(int column) {
    switch (column) {
    case kGoodsName:
    case kGoodsUnitPrice:
    case kGoodsQuantity:
    case kGoodsBuyPrice:
    case kGoodsBranch:
    case kGoodsDistance:
        return true;
    default:
        return false;
    }
}

// The event must be a key event or an input method event; anything else would be cast to the wrong
// type.
int keyOf(const QEvent* event) {
    // An input method composing Hangul sends no key; it counts as one key of text.
    if (event->type() == QEvent::InputMethod)
        return kVkProcessKey;
    return virtualKeyOf(static_cast<const QKeyEvent*>(event)->key());
}

// A missing cell reads as empty text, so callers can compare without a null check.
QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->data(Qt::EditRole).toString() : QString();
}

// A number as the grids hold it: a cell with thousands separators typed into it counts too.
double cellNumber(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return 0;
    const QVariant value = item->data(Qt::EditRole);
    bool ok = false;
    // With the commas gone "1,200" reads as 1200; text that is still no number counts as 0, so a
    // half-typed cell cannot break a total.
    const double number = value.toString().remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? number : 0;
}

// The table takes ownership of the new item and deletes the one it replaces, so no caller may keep
// a pointer to a cell across this call.
void setCell(QTableWidget* grid, int row, int column, const QVariant& value, bool editable) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, value);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    grid->setItem(row, column, item);
}

// The fixed locale writes 35000 as "35,000" whatever the desk's system settings are.
QString grouped(qint64 value) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(value); }

// What a new line takes from the store tables instead of from the search hit. Both texts are empty
// when the store code is not found.
struct StoreFacts {
    QString brCode;
    QString deliveryAmount;
};

// The row found in the code list is used as the row in the store list, so the two have to stay in
// the same order. Price kind 1 reads the C pair, any other kind the B pair.
StoreFacts storeFacts(const QString& stCode, int priceKind) {
    const QStringList& codes = priceKind == 1 ? g_StoreCodesC : g_StoreCodesB;
    const qsizetype row = codes.indexOf(stCode);
    if (row < 0)
        return {};
    const TST_NO_LIST store = (priceKind == 1 ? g_StoreListC() : g_StoreListB()).at(int(row));
    bool ok = false;
    const double amount = store.DeliveryAmount().trimmed().toDouble(&ok);
    // A fraction is dropped, so "35000.75" shows as "35,000". An unreadable amount shows "0",
    // which differs from the empty text of an unknown store.
    return {store.BrCode(), grouped(ok ? qint64(amount) : 0)};
}

} // namespace

OrderGoodsRegion::OrderGoodsRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    // The list is drawn over the panels below the grid: it sits on the window's form (its
    // place in the form is the form's), after the panels made so far, and is placed and
    // raised each time a search shows it.
    if (parent)
        pnl_Goods->setParent(parent);
    prepareGrids();
    connectControls();
}

// The address is kept, so the draft has to outlive its use by the region.
void OrderGoodsRegion::bindDraft(OrderDraft& draft) {
    draft_ = &draft;
    draft_binding::goodsGrid(cxGrid2, draft);
}

void OrderGoodsRegion::connectControls() {
    // Qt sends a table's mouse events to its viewport and its keys to the table itself, so both
    // are watched for each of the two tables.
    for (QObject* watched : std::initializer_list<QObject*>{cxedGoodsName, cxedStoreName, cxVelmorGoods,
                                                            cxVelmorGoods->viewport(), cxGrid2, cxGrid2->viewport(),
                                                            cxCurrencyEdit3})
        watched->installEventFilter(this);
    // The box clamps whatever is put in it, so clearEntryBoxes(0) leaves 1 there, and a line
    // cannot be added from the box with quantity 0.
    cxCurrencyEdit3->setMinimum(1);
    const QLocale separators(QLocale::English, QLocale::UnitedStates);
    cxCurrencyEdit4->setLocale(separators);
    cxCurrencyEdit4->setGroupSeparatorShown(true);
    // The signal comes only when the value changes: setting 1 over 1 does not run quantityChanged,
    // so code that picks a row also sets the amount itself.
    connect(cxCurrencyEdit3, &QDoubleSpinBox::valueChanged, this, [this] { quantityChanged(); });
    connect(cxButton4, &QPushButton::clicked, this, [this] { cxButton4Click(); });
    connect(cxButton5, &QPushButton::clicked, this, [this] { cxButton5Click(); });
    connect(cxButton3, &QPushButton::clicked, this, &OrderGoodsRegion::storeSummaryAsked);
    connect(btnSellStop, &QPushButton::clicked, this, [this] { btnSellStopClick(); });
    connect(cxImage1, &QToolButton::clicked, this, [this] {
        proc_GoodsPanelHide();
        cxedGoodsName->setFocus();
    });
    connect(cxGrid2, &QTableWidget::currentCellChanged, this, [this] { proc_GoodsTotal(); });
    // Text that comes without a key of its own (pasted, dropped) is searched as a key's is.
    for (QLineEdit* edit : {cxedGoodsName, cxedStoreName})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            // The flag is spent by the one edit it announces. A printable key has already passed
            // through searchEditKeyPress, so its textEdited is ignored; a paste finds the flag
            // false and is handled here.
            if (!std::exchange(typedKey_, false))
                searchEditKeyPress(edit, kVkProcessKey);
        });
}

void OrderGoodsRegion::leadIntoSearch(const QList<QWidget*>& memos) {
    // A later call replaces the list. Memos from an earlier call keep the filter, but eventFilter
    // no longer finds them and lets their events through.
    memos_ = memos;
    for (QWidget* memo : memos)
        memo->installEventFilter(this);
}

void OrderGoodsRegion::watchNameBox(QObject* watcher) { cxTextEdit2->installEventFilter(watcher); }
void OrderGoodsRegion::watchAmountBox(QObject* watcher) { cxCurrencyEdit4->installEventFilter(watcher); }

// Runs once, from the constructor, before the signals are connected. Hidden columns still carry
// data that the code reads back, such as the store code and the merge key.
void OrderGoodsRegion::prepareGrids() {
    QTableWidget* grid = cxGrid2;
    grid->setColumnCount(kGoodsGridColumns);
    grid->setHorizontalHeaderLabels(kGridCaptions);
    for (int hidden : {kGoodsPayment, kGoodsWait, kGoodsCode, kGoodsStoreCode, kGoodsMergeKey, kGoodsBuyPrice,
                       kGoodsBranch, kGoodsMargin, kGoodsImage})
        grid->setColumnHidden(hidden, true);
    // One delegate serves all four number columns, so the single commitData connection below hears
    // a value handed over in any of them.
    auto* whole = new NumberColumnDelegate(0, grid);
    for (int number : {kGoodsNo, kGoodsUnitPrice, kGoodsQuantity, kGoodsSale})
        grid->setItemDelegateForColumn(number, whole);
    // A price or quantity typed into a cell reaches the line only when its editor hands it over,
    // which for Enter is after the key (its release may come first, or go to the editor that
    // closed), and for a click into another field without any key or focus of the grid's: the
    // total follows each value handed over. The grid took the value first, being connected first.
    connect(whole, &QAbstractItemDelegate::commitData, this, [this] { proc_GoodsTotal(); });
    // The distance shows after the deliverable amount.
    grid->horizontalHeader()->swapSections(kGoodsDistance, kGoodsDeliveryAmount);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A selected cell opens on a click, and the current cell on the edit key or a typed key; cells
    // that setCell made read-only do not open.
    grid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    grid->verticalHeader()->hide();
    grid->setFocusPolicy(Qt::StrongFocus);
    LetTabLeaveAtTheEnds(grid);

    QTableWidget* list = cxVelmorGoods;
    list->setColumnCount(kGoodsSearchColumns);
    list->setHorizontalHeaderLabels(kSearchCaptions);
    for (int hidden : {kHitBarcode, kHitWait, kHitStoreCode, kHitOrder, kHitStock, kHitBuyPrice, kHitBranch,
                       kHitMapX, kHitMapY})
        list->setColumnHidden(hidden, true);
    list->setItemDelegateForColumn(kHitPrice, new NumberColumnDelegate(0, list));
    list->setItemDelegateForColumn(kHitDeliveryAmount, new NumberColumnDelegate(0, list));
    list->setItemDelegateForColumn(kHitDistance, new NumberColumnDelegate(1, list));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A hit is used as a whole row: the pick and the add read its other cells, hidden ones
    // included, by row number.
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    list->setFocusPolicy(Qt::StrongFocus);
    list->setColumnWidth(kHitName, 150);
}

// The radio counts only for the matching user. A store user with radio 1 is neither kind of
// agency: the search then runs as Quick, and proc_GoodsAddFromSearch adds no line.
bool OrderGoodsRegion::orderAgency() const {
    const bool storeUser = g_UserInfo.storeUser();
    const int radio = draft_->kind().radio;
    return (radio == 1 && !storeUser) || (radio == 4 && storeUser);
}

// Cannot be true together with orderAgency, since the two accept different radio numbers.
bool OrderGoodsRegion::deliveryAgency() const {
    const bool storeUser = g_UserInfo.storeUser();
    const int radio = draft_->kind().radio;
    return (radio == 2 && !storeUser) || (radio == 5 && storeUser);
}

// The loaded order's service kind: a window holding an order for a change.
bool OrderGoodsRegion::isEditing() const {
    return !draft_->loaded().field(u"serviceKind").isEmpty();
}

// ---- What each service kind shows ----

void OrderGoodsRegion::showParts(bool search, bool grid) {
    // Visibility is set before the layout, which stacks the parts and decides from them whether
    // the region itself shows.
    pnlGoodsSearch->setVisible(search);
    cxGrid2->setVisible(grid);
    layoutParts();
}

void OrderGoodsRegion::setGridHeight(int height) {
    // A height asked for while the grid is hidden is dropped, not remembered, so the grid has to
    // be shown first.
    if (cxGrid2->isHidden())
        return;
    cxGrid2->resize(cxGrid2->width(), height);
    layoutParts();
}

// The shown parts one under the other; with neither the region takes no room.
void OrderGoodsRegion::layoutParts() {
    // Each part's return value is the next part's top. If it is still 0 at the end, no part took
    // room; the resize is then skipped and the region keeps its last size while hidden.
    int top = 0;
    for (QWidget* part : std::initializer_list<QWidget*>{pnlGoodsSearch, cxGrid2})
        top = StackPanel(part, top);
    if (top > 0)
        resize(width(), top);
    // Alone, the region is a window of its own: it is not shown by its parts.
    if (parentWidget())
        setVisible(top > 0);
}

void OrderGoodsRegion::showGoodsName(bool shown) { cxedGoodsName->setVisible(shown); }

// ---- The window's resets ----

void OrderGoodsRegion::clearSearchEdits() {
    // clear() does not emit textEdited, so emptying the edits here starts no search.
    cxedGoodsName->clear();
    cxedStoreName->clear();
}

void OrderGoodsRegion::clearEntryBoxes(double quantity) {
    cxTextEdit2->clear();
    cxTextEdit2->setToolTip(QString());
    // The quantity goes before the amount. With a hit priced 1200 current, changing 3 to 1 makes
    // quantityChanged write 1200 into the amount, and the next line then sets it to 0; in the
    // other order 1200 would remain.
    cxCurrencyEdit3->setValue(quantity);
    cxCurrencyEdit4->setValue(0);
}

void OrderGoodsRegion::clearLines() {
    cxVelmorGoods->setRowCount(0);
    cxGrid2->setRowCount(0);
    // The next order's lines start at the grid's left edge, not where the last order's were read.
    cxGrid2->horizontalScrollBar()->setValue(0);
}

void OrderGoodsRegion::clearSearchList() { cxVelmorGoods->setRowCount(0); }

void OrderGoodsRegion::focusSearch() { cxedGoodsName->setFocus(); }

void OrderGoodsRegion::proc_GoodsPanelHide() {
    if (frmJON017)
        frmJON017->hide();
    pnl_Goods->hide();
    // The closed list is searched again when the desk types its word again; kept, that word
    // would never open it.
    draft_->record.LastSearchText.clear();
    // Without rows the current row is -1, so a later quantity change leaves the amount alone and
    // the add button adds nothing.
    cxVelmorGoods->setRowCount(0);
    // Switching the sort off and on drops the sort order the user clicked.
    cxVelmorGoods->setSortingEnabled(false);
    cxVelmorGoods->setSortingEnabled(true);
}

// ---- The search ----

void OrderGoodsRegion::proc_GoodsSearchTyped() {
    OrderRecord& record = draft_->record;
    const QString goods = cxedGoodsName->text();
    const QString store = cxedStoreName->text();
    const QString both = goods + QLatin1Char(' ') + store;
    // Keys that leave the text as it was, such as Shift, end here and cost no new search.
    if (both == record.LastSearchText)
        return;
    // Remembered before the test below, so text that is refused also counts as seen and is not
    // examined again until it changes.
    record.LastSearchText = both;
    const QLatin1Char blank(' ');
    // A blank in either edit stops the search: "red" is searched, "red " and "red apple" are not.
    // Two empty edits are not searched either.
    if (!goods.contains(blank) && !store.contains(blank) && !(goods.isEmpty() && store.isEmpty()))
        proc_GoodsSearch(goods, store);
}

void OrderGoodsRegion::proc_GoodsSearch(const QString& goods, const QString& store) {
    OrderRecord& record = draft_->record;
    if (searching_) {
        // Called from inside a running search (its events run): that one stops, and this
        // text is searched once it has unwound.
        searchCancel_ = true;
        // Without this, proc_GoodsSearchTyped would find the text unchanged when searchDue brings
        // it back and would skip it.
        record.LastSearchText.clear();
        emit searchDue(kSearchPause);
        return;
    }
    // Key presses set this flag even when no search is running; left set, it would stop the new
    // search at its first callback.
    searchCancel_ = false;
    // The branch index is the branch combo's: -1 while it has no items.
    const DraftKind& kind = draft_->kind();
    // Leaves before searching_ is set, so nothing has to be undone, and branchCodeAt below gets no
    // negative index.
    if (kind.branchIndex < 0)
        return;
    searching_ = true;
    try {
        GoodsSearchRequest request;
        request.editing = isEditing();
        clearEntryBoxes(1);
        const QWidget* form = pnl_Goods->parentWidget();
        // The list covers the grid's rows but not its header: a grid 140 down the form with a
        // header 24 high puts the list at 164. mapTo needs the form to be an ancestor of the grid,
        // which the constructor arranges by giving the list the region's own parent.
        pnl_Goods->move(0, cxGrid2->mapTo(form, QPoint()).y() + cxGrid2->horizontalHeader()->height());
        pnl_Goods->raise();
        request.keys = parseGoodsSearchKeys(goods, store);
        // Gathers each store already in the order once, in line order: lines of stores A, A and B
        // give A, B. Lines without a store code are skipped.
        for (int row = 0; row < cxGrid2->rowCount(); ++row) {
            const QString code = cellText(cxGrid2, row, kGoodsStoreCode);
            if (!code.isEmpty() && !request.orderStores.contains(code))
                request.orderStores.append(code);
        }
        // Emptied before the search starts, because events run during it and a key or click must
        // not pick a hit of the previous search.
        cxVelmorGoods->setRowCount(0);
        request.kind = orderAgency()      ? GoodsSearchKind::OrderAgency
                       : deliveryAgency() ? GoodsSearchKind::DeliveryAgency
                                          : GoodsSearchKind::Quick;
        request.endX = draft_->route().row1.x;
        request.endY = draft_->route().row1.y;
        // The store combo's text: empty while it has no items.
        request.deliveryStore = kind.storeCode;
        request.deliveryBranch = record.branchCodeAt(kind.branchIndex);
        request.pickedStore = kind.pickedStore;
        QList<GoodsHit> hits;
        // The callback lets keys and clicks through while the search runs. One of them may set
        // searchCancel_, or call this method again and land in the branch at the top.
        const bool whole = runGoodsSearch(request, hits, [this] {
            QApplication::processEvents();
            return searchCancel_;
        });
        // When the search did not run whole, its hits go into the list unsorted and the panel
        // stays shown or hidden as it was.
        if (whole)
            sortGoodsHits(hits);
        fillSearchList(hits);
        if (whole)
            pnl_Goods->setVisible(!hits.isEmpty());
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_GoodsSearch]:") + QString::fromLocal8Bit(e.what()));
    }
    // Reached after a caught exception too. Left true, it would make each later call look like one
    // made from inside a running search.
    searching_ = false;
}

void OrderGoodsRegion::fillSearchList(const QList<GoodsHit>& hits) {
    QTableWidget* list = cxVelmorGoods;
    list->setUpdatesEnabled(false);
    // The list shows the search's order; a column the user clicked sorts it again later.
    list->setSortingEnabled(false);
    // Switching sorting on sorts at once by the indicator's column. With no column set, the hits
    // keep the order they were given.
    list->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    list->setRowCount(int(hits.size()));
    for (int row = 0; row < hits.size(); ++row) {
        const GoodsHit& h = hits.at(row);
        // Prices and deliverable amounts go in as numbers, so a click on the header puts 900
        // before 1200, which a comparison as text would not.
        const QVariant cells[kGoodsSearchColumns] = {
            h.goodsName, h.barcode, double(h.price), QString(), h.stName, h.goodsCode, h.stCode, h.order,
            QString(), QString(), h.distance, h.category, h.brCode, h.mapX, h.mapY, double(h.deliveryAmount)};
        // An order text beginning with 1 paints the row yellow and any other text white; a hit
        // with an empty order keeps the list's own background.
        const QColor colour = h.order.startsWith(QLatin1Char('1')) ? QColor(Qt::yellow) : QColor(Qt::white);
        for (int column = 0; column < kGoodsSearchColumns; ++column) {
            auto* item = new QTableWidgetItem;
            item->setData(Qt::EditRole, cells[column]);
            if (!h.order.isEmpty())
                item->setBackground(colour);
            list->setItem(row, column, item);
        }
    }
    list->setSortingEnabled(true);
    list->setUpdatesEnabled(true);
}

// Handles real key presses, and also composed and pasted text, which arrive as kVkProcessKey. True
// keeps the key from the edit.
bool OrderGoodsRegion::searchEditKeyPress(QObject* edit, int key) {
    // Moving the cursor changes no text, so these keys leave before the edit's name is recorded
    // and before a running search is cancelled.
    switch (key) {
    case kVkLeft:
    case kVkRight:
    case kVkHome:
    case kVkEnd:
        return false;
    default:
        break;
    }
    draft_->record.SearchEditName = edit->objectName();
    // The press only stops the search and is swallowed; the move to the next field happens on the
    // release, in searchEditKeyRelease.
    if (key == kVkReturn) {
        emit searchStopped();
        return true;
    }
    if (key == kVkUp || key == kVkDown)
        return false;
    if (key < kVkF7 || key > kVkF12) {
        // A key is seen here before the edit takes it, so this is the text without the new
        // character. The first character typed into two empty edits finds them blank and asks for
        // no search; the second one does. Pasted and composed text is already in the edit at this
        // point.
        if (!cxedGoodsName->text().trimmed().isEmpty() || !cxedStoreName->text().trimmed().isEmpty()) {
            // Makes a running search stop at its next callback, since its hits would be for text
            // that is about to change.
            searchCancel_ = true;
            emit searchDue(kSearchPause);
        } else {
            pnl_Goods->hide();
            cxVelmorGoods->setRowCount(0);
        }
    }
    return false;
}

bool OrderGoodsRegion::searchEditKeyRelease(QObject* edit, int key) {
    draft_->record.SearchEditName = edit->objectName();
    // Shown, whether or not the window is on screen yet.
    if ((key == kVkUp || key == kVkDown) && pnl_Goods->isVisibleTo(window())) {
        emit searchListEntered();
        QTableWidget* list = cxVelmorGoods;
        list->setFocus();
        if (list->rowCount() == 0)
            return false;
        // A freshly filled list has no current row, so the first arrow lands on row 0; coming back
        // to the list later resumes at the row it was left on.
        if (list->currentRow() < 0)
            list->setCurrentCell(0, 0);
        const int row = list->currentRow();
        cxTextEdit2->setText(cellText(list, row, kHitName));
        cxCurrencyEdit3->setValue(1);
        cxCurrencyEdit4->setValue(cellNumber(list, row, kHitPrice));
        return false;
    }
    // Enter in the store edit leads to the goods name, and Enter there reports the name as done.
    if (key == kVkReturn) {
        if (edit == cxedGoodsName)
            emit goodsNameDone();
        else
            cxedGoodsName->setFocus();
        return true;
    }
    if (key == kVkEscape) {
        proc_GoodsPanelHide();
        cxedGoodsName->setFocus();
    }
    return false;
}

bool OrderGoodsRegion::searchListKeyRelease(int key) {
    // The table moves its current row on the press, so by the release currentRow is already the
    // row the user sees selected.
    switch (key) {
    case kVkUp:
    case kVkDown: {
        QTableWidget* list = cxVelmorGoods;
        if (list->rowCount() == 0)
            return false;
        if (list->currentRow() < 0)
            list->setCurrentCell(0, 0);
        cxVelmorGoodsCellClick(list->currentRow(), true);
        return false;
    }
    case kVkReturn:
        // The box shows the 1 the pick put there; the desk's next digits are the quantity.
        cxCurrencyEdit3->setFocus();
        cxCurrencyEdit3->selectAll();
        return true;
    case kVkEscape:
        proc_GoodsPanelHide();
        cxedGoodsName->setFocus();
        return true;
    default:
        return false;
    }
}

// Copies a hit into the entry boxes and shows its picture; nothing joins the order yet. The
// barcode goes to the picture trimmed for the arrow keys and as it stands for a mouse click.
void OrderGoodsRegion::cxVelmorGoodsCellClick(int row, bool trimKey) {
    QTableWidget* list = cxVelmorGoods;
    if (row < 0 || row >= list->rowCount())
        return;
    const QString key = cellText(list, row, kHitBarcode);
    cxTextEdit2->setText(cellText(list, row, kHitName));
    cxTextEdit2->setToolTip(key);
    // If the box held another number, this runs quantityChanged, which fills in the amount of the
    // current row. The next line writes the clicked row's own price over it, and also covers the
    // case where the box already held 1 and no signal came.
    cxCurrencyEdit3->setValue(1);
    cxCurrencyEdit4->setValue(cellNumber(list, row, kHitPrice));
    proc_GoodsImageShow(trimKey ? key.trimmed() : key, list);
}

void OrderGoodsRegion::quantityChanged() {
    const int row = cxVelmorGoods->currentRow();
    if (row < 0)
        return;
    // Multiplies the list's price rather than the amount shown, so going from 2 to 3 at 1200 gives
    // 3600 and not a multiple of 2400. With no hit current, the amount stays as it is.
    cxCurrencyEdit4->setValue(cellNumber(cxVelmorGoods, row, kHitPrice) * cxCurrencyEdit3->value());
}

void OrderGoodsRegion::cxButton4Click() {
    // Only the quantity comes from the boxes; the price is read from the list again, so an amount
    // typed over does not reach the line this way. A current row of -1 is refused by the called
    // method.
    proc_GoodsAddFromSearch(cxVelmorGoods->currentRow(), int(cxCurrencyEdit3->value()));
}

// ---- Adding and totalling ----

void OrderGoodsRegion::proc_GoodsAddFromSearch(int row, int quantity) {
    const QTableWidget* list = cxVelmorGoods;
    if (row < 0 || row >= list->rowCount())
        return;
    using F = GoodsSchema;
    // The hit is copied out completely before anything else, because proc_GoodsPanelHide empties
    // the list it is read from.
    TGOODS_LIST goods;
    goods.setText(F::GoodsName, cellText(list, row, kHitName));
    goods.setText(F::Category, cellText(list, row, kHitCategory));
    const qint32 price = qint32(cellNumber(list, row, kHitPrice));
    goods.setInteger(F::Price, price);
    // Both price fields get the list's price, so proc_GoodsAdd finds the same unit price under
    // either price kind.
    goods.setInteger(F::Price2, price);
    goods.setText(F::StName, cellText(list, row, kHitStoreName));
    // The three codes are cut to 20, 7 and 5 characters here, before proc_GoodsAdd joins them into
    // the merge key. Different cuts for the same goods would give them two lines.
    goods.setText(F::GoodsCode, cellText(list, row, kHitGoodsCode).left(20));
    goods.setText(F::StCode, cellText(list, row, kHitStoreCode).left(7));
    goods.setText(F::BrCode, cellText(list, row, kHitBranch).left(5));
    // A hit without a goods code adds nothing and leaves the list open.
    if (!goods.GoodsCode().isEmpty()) {
        const QString distance = cellText(list, row, kHitDistance).left(kDistanceChars);
        if (orderAgency())
            proc_GoodsAdd(goods, quantity, 1, distance);
        else if (deliveryAgency())
            proc_GoodsAdd(goods, quantity, 2, distance);
        proc_GoodsPanelHide();
    }
    storeSumsAfterZeroPrice(price);
}

// The goods price did not change, so its own trigger does not run: the store sums still must.
void OrderGoodsRegion::storeSumsAfterZeroPrice(qint64 price) {
    if (price == 0 && orderAgency())
        emit storeSumsDue();
}

// Adds the quantity to the line that has the same goods, store and branch, or appends a new line
// when there is none.
void OrderGoodsRegion::proc_GoodsAdd(const TGOODS_LIST& goods, int quantity, int priceKind, const QString& distance) {
    QTableWidget* grid = cxGrid2;
    try {
        cxedGoodsName->clear();
        cxedStoreName->clear();
        // A store's goods take the place of a line that held only the goods price: the goods
        // price becomes the goods', counted once.
        if (!goods.StCode().trimmed().isEmpty() && goods.GoodsCode() != kAlwaysNewRow)
            removeLines([this](int r) { return isPriceRestLine(r); });
        // The codes are joined without a separator: goods G1, store S1 and branch B1 give G1S1B1.
        // The key stays in a hidden column so that later additions can find the line.
        const QString key = goods.GoodsCode() + goods.StCode() + goods.BrCode();
        // -1 stands for no match. The loop ends at the first match from the top, and goods that
        // always take a new row skip it.
        int row = -1;
        if (goods.GoodsCode() != kAlwaysNewRow)
            for (int r = 0; r < grid->rowCount() && row < 0; ++r)
                if (cellText(grid, r, kGoodsMergeKey) == key)
                    row = r;
        const qint32 unitPrice = priceKind == 2 ? goods.Price2() : goods.Price();
        grid->setUpdatesEnabled(false);
        if (row < 0) {
            row = grid->rowCount();
            grid->insertRow(row);
            const StoreFacts store = storeFacts(goods.StCode(), priceKind);
            // Quantity and sale start at 0 so that the addition below serves new and merged lines
            // alike. The branch shown is the store table's, while the merge key holds the one from
            // the hit.
            const QVariant cells[kGoodsGridColumns] = {
                double(row + 1), goods.GoodsName(), goods.Category(), QString(), double(unitPrice), 0.0, 0.0,
                QString(), goods.StName(), goods.GoodsCode(), goods.StCode(), key, QString(), store.brCode,
                distance, store.deliveryAmount, QString(), QString()};
            for (int column = 0; column < kGoodsGridColumns; ++column)
                setCell(grid, row, column, cells[column], editableGridColumn(column));
        }
        // A line of 2 that gets 1 more at 1200 becomes 3 and 3600. proc_GoodsTotal then works the
        // sale out again from the unit price cell, so on a merged line the price already standing
        // there decides.
        const double count = cellNumber(grid, row, kGoodsQuantity) + quantity;
        // The item is used without a check, so a line found by its merge key must have items in
        // its quantity and sale cells.
        grid->item(row, kGoodsQuantity)->setData(Qt::EditRole, count);
        grid->item(row, kGoodsSale)->setData(Qt::EditRole, count * unitPrice);
        grid->setUpdatesEnabled(true);
        cxedGoodsName->setFocus();
        proc_GoodsTotal();
    } catch (const std::exception& e) {
        // Painting has to come back on after a failure too, or the grid would stay frozen on
        // screen.
        grid->setUpdatesEnabled(true);
        WriteDailyLog(QStringLiteral("JON01[proc_GoodsAdd]:") + QString::fromLocal8Bit(e.what()));
    }
}

bool OrderGoodsRegion::isPriceRestLine(int row) const {
    const QTableWidget* grid = cxGrid2;
    // All four conditions must hold. The free line from cxButton5Click also has this category and
    // no codes, but its name differs, so adding a store's goods leaves it in place.
    return cellText(grid, row, kGoodsName) == kPriceRestName && cellText(grid, row, kGoodsCategory) == kFreeGoodsCategory &&
           cellText(grid, row, kGoodsStoreCode).trimmed().isEmpty() && cellText(grid, row, kGoodsCode).trimmed().isEmpty();
}

void OrderGoodsRegion::removeLines(const std::function<bool(int row)>& gone) {
    QTableWidget* grid = cxGrid2;
    bool removed = false;
    // Goes from the bottom up, so a removal does not shift the rows still to be tested.
    for (int row = grid->rowCount() - 1; row >= 0; --row)
        if (gone(row)) {
            grid->removeRow(row);
            removed = true;
        }
    // With nothing removed, the numbers and the total still stand, and goodsTotalled is not
    // emitted.
    if (!removed)
        return;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem* item = grid->item(r, kGoodsNo))
            item->setData(Qt::EditRole, double(r + 1));
    proc_GoodsTotal();
}

// storeCode is compared with trimmed cell texts, so it has to come without blanks around it. A
// store without a name is listed by its code, and stores with equal names appear once.
QStringList OrderGoodsRegion::otherStoresOf(const QString& storeCode) const {
    QStringList names;
    const QTableWidget* grid = cxGrid2;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QString code = cellText(grid, row, kGoodsStoreCode).trimmed();
        const QString name = cellText(grid, row, kGoodsStore).trimmed();
        if (!code.isEmpty() && code != storeCode && !names.contains(name.isEmpty() ? code : name))
            names.append(name.isEmpty() ? code : name);
    }
    return names;
}

// Lines without a store code belong to no other store and stay.
void OrderGoodsRegion::dropOtherStoresGoods(const QString& storeCode) {
    removeLines([this, &storeCode](int row) {
        const QString code = cellText(cxGrid2, row, kGoodsStoreCode).trimmed();
        return !code.isEmpty() && code != storeCode;
    });
}

// Text in an open editor is not in the cell yet, and the totals read the cells; this hands it over
// without waiting for the focus to leave.
void OrderGoodsRegion::handOverOpenCell() {
    QTableWidget* grid = cxGrid2;
    // The keys open the editor of the current cell; the grid holds no other widgets in cells.
    const QModelIndex cell = grid->currentIndex();
    QWidget* editor = cell.isValid() ? grid->indexWidget(cell) : nullptr;
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(cell);
    if (!editor || !delegate)
        return;
    // What a focus leaving the editor makes its delegate tell the grid; the price and quantity
    // columns' delegate totals the lines on the commit.
    emit delegate->commitData(editor);
    // Comes after the commit because closing releases the editor together with its text. NoHint
    // keeps the grid from opening a neighbouring cell.
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void OrderGoodsRegion::proc_GoodsTotal() {
    QTableWidget* grid = cxGrid2;
    qint64 total = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // The sale is worked out from quantity and unit price each time, so a sale figure already
        // in the cell has no influence.
        const double sale = cellNumber(grid, row, kGoodsQuantity) * cellNumber(grid, row, kGoodsUnitPrice);
        if (QTableWidgetItem* item = grid->item(row, kGoodsSale))
            item->setData(Qt::EditRole, sale);
        // Fractions are dropped line by line: 1.5 at 333 shows 499.5 in its cell and adds 499 to
        // the total.
        total += qint64(sale);
    }
    // The draft is written before the signal, so whoever hears goodsTotalled reads the new price.
    // The signal comes on each call, even when the sum is the same.
    draft_->editFees([total](DraftFees& f) { f.goodsPrice = double(total); });
    emit goodsTotalled();
}

// For callers that cannot deal with an exception: a standard one ends in the log, any other type
// still passes through.
void OrderGoodsRegion::proc_GoodsTotalQuiet() {
    try {
        proc_GoodsTotal();
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_GoodsTotalQuiet]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderGoodsRegion::cxGridGoodsCellDblClick(int row, int column) {
    QTableWidget* grid = cxGrid2;
    if (row < 0 || row >= grid->rowCount())
        return;
    // Read before the row can go. A sale of 0 leaves the total as it was when its line is deleted,
    // and storeSumsAfterZeroPrice needs to know that.
    const qint64 saleBefore = qint64(cellNumber(grid, row, kGoodsSale));
    if (deletesRow(column)) {
        grid->removeRow(row);
        for (int r = 0; r < grid->rowCount(); ++r)
            if (QTableWidgetItem* item = grid->item(r, kGoodsNo))
                item->setData(Qt::EditRole, double(r + 1));
        proc_GoodsTotal();
    }
    storeSumsAfterZeroPrice(saleBefore);
}

void OrderGoodsRegion::cxButton5Click() {
    proc_GoodsPanelHide();
    QTableWidget* grid = cxGrid2;
    const int row = grid->rowCount();
    grid->insertRow(row);
    // One piece at price 0 adds nothing to the sum, so no total is made here; it follows when a
    // price is typed. The empty merge key keeps goods picked from a search from joining this line,
    // since those always have a goods code.
    const QVariant cells[kGoodsGridColumns] = {
        double(row + 1), kFreeGoodsName, kFreeGoodsCategory, QString(), 0.0, 1.0, 0.0, QString(), QString(),
        QString(), QString(), QString(), QStringLiteral("1"), QString(), QString(), QString(), QString(), QString()};
    for (int column = 0; column < kGoodsGridColumns; ++column)
        setCell(grid, row, column, cells[column], editableGridColumn(column));
}

// ---- Picture ----

void OrderGoodsRegion::proc_GoodsImageShow(const QString& key, QWidget* refocus) {
    TfrmJON017* picture = frmJON017;
    if (picture) {
        try {
            QPoint place(0, 380);
            if (const OrderPanelHost* board = host<OrderPanelHost>()) {
                const QPoint beside = board->besideOrderPanel();
                // Without a panel host the picture goes to (0, 380). With the host's point at
                // (900, 40) and a picture 300 wide it goes to (618, 420), overlapping that point
                // by 18.
                place = QPoint(beside.x() - picture->width() + 18, beside.y() + 380);
            }
            picture->showPicture(DownloadGoodsPicture(key, g_GoodsImageSize), place);
        } catch (const std::exception& e) {
            WriteDailyLog(QStringLiteral("JON01[proc_GoodsImageShow]:") + QString::fromLocal8Bit(e.what()));
        }
    }
    // Runs even when there is no picture window or the download failed, so the arrow keys go on
    // working in the table they came from.
    if (refocus) {
        refocus->activateWindow();
        refocus->setFocus();
    }
}

// ---- Sell stop ----

void OrderGoodsRegion::btnSellStopClick() {
    const QTableWidget* list = cxVelmorGoods;
    const int row = list->currentRow();
    if (row < 0 || row >= list->rowCount()) {
        ShowMessageBox(kNoRow, kBoxInfo);
        return;
    }
    // Name and codes are copied before the question is asked, so the call and the messages do not
    // depend on which row is current afterwards.
    const QString name = cellText(list, row, kHitName);
    const QString storeCode = cellText(list, row, kHitStoreCode);
    const QString goodsCode = cellText(list, row, kHitGoodsCode);
    if (ShowMessageBox(QStringLiteral("선택하신 ") + name + QStringLiteral(" 상품을 ") + QStringLiteral("\r\n") +
                           QStringLiteral("판매중지 시키시겠습니까?"),
                       kBoxQuestion) == kBoxCancelled)
        return;
    try {
        ProcCall call(QStringLiteral("SP_CSC_0360_MOD_ST_GOOD_SELL"));
        call.set(u"stCode", storeCode)
            .set(u"goodsCode", goodsCode)
            .set(u"changeKind", QStringLiteral("1"))
            .set(u"sellYn", QStringLiteral("N"))
            .set(u"spare04", QString())
            .dump(QStringLiteral("store_good_sell_update"))
            .malformedNotice(kMalformed, kBoxError)
            .stopAtBadPage()
            .refusalPrefix(QString())
            .refusalCategory(kBoxInfo);
        const ProcResult result = RunDeskProc(call);
        // Three outcomes end the method before the local tables are touched: not sent, no pages
        // and not ok. This method itself shows a message only for the second.
        if (!result.sent)
            return;
        if (result.pages == 0) {
            ShowMessageBox(QStringLiteral("선택하신 ") + name +
                               QStringLiteral(" 상품을 판매중지시키는데 실패하였습니다.") + QStringLiteral("\r\n"),
                           kBoxError);
            return;
        }
        if (!result.ok)
            return;
        ShowMessageBox(kSellStopped, kBoxInfo);
        // Off sale in both tables, so that no later search of either kind lists it.
        const QString key = goodsCode + storeCode;
        const std::pair<GoodsTable*, const GoodsKeyList*> tables[] = {{&g_GoodsListB(), &g_GoodsKeysB},
                                                                      {&g_GoodsListA(), &g_GoodsKeysA}};
        for (const auto& [table, keys] : tables) {
            // The key list and its table share row numbers, so both have to stay in the same
            // order. A table that does not hold the goods is skipped.
            const int at = int(keys->indexOf(key));
            if (at < 0)
                continue;
            // This is a copy, so the change counts only once replace has put it back. The hit
            // itself stays in the list on screen.
            TGOODS_LIST goods = table->at(at);
            goods.setText(GoodsSchema::SellYn, QStringLiteral("N"));
            table->replace(at, goods);
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[btnSellStopClick]:") + QString::fromLocal8Bit(e.what()));
    }
}

// ---- Keys and clicks ----

bool OrderGoodsRegion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxedGoodsName || watched == cxedStoreName)
        return searchEditEvent(watched, event);
    if (watched == cxVelmorGoods || watched == cxVelmorGoods->viewport())
        return searchListEvent(event);
    if (watched == cxGrid2 || watched == cxGrid2->viewport())
        return goodsGridEvent(watched, event);
    if (watched == cxCurrencyEdit3)
        return amountBoxEvent(event);
    // The cast serves only to compare pointers. The memo list is empty until leadIntoSearch has
    // run.
    if (memos_.contains(static_cast<QWidget*>(watched)))
        return memoEvent(event);
    return false;
}

bool OrderGoodsRegion::searchEditEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // True for a plain "a", whose textEdited is then ignored. False for Ctrl+V, so that the
        // pasted text is searched, and for Backspace, whose text is a control character.
        typedKey_ = !key->text().isEmpty() && key->text().front().isPrint() &&
                    !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        return searchEditKeyPress(watched, keyOf(event));
    }
    if (type == QEvent::KeyRelease) {
        // A key that changed nothing, as in a full edit, leaves its flag unspent; kept, it would
        // swallow the next paste.
        typedKey_ = false;
        return searchEditKeyRelease(watched, keyOf(event));
    }
    if (type == QEvent::InputMethod) {
        // Composed text comes without key presses: it counts as one key typed, after the
        // edit has taken it (a key's character is there before its search starts too).
        typedKey_ = true;
        // Called directly, the event does not pass this filter again; the true returned below
        // keeps Qt from delivering it a second time.
        watched->event(event);
        typedKey_ = false;
        searchEditKeyPress(watched, kVkProcessKey);
        searchEditKeyRelease(watched, kVkProcessKey);
        return true;
    }
    return false;
}

bool OrderGoodsRegion::searchListEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyRelease)
        return searchListKeyRelease(keyOf(event));
    if (type == QEvent::KeyPress) {
        const int key = keyOf(event);
        // The press is swallowed because the work is done on the release, in searchListKeyRelease;
        // the table would otherwise act on the key itself.
        return key == kVkReturn || key == kVkEscape;
    }
    // The cast is made for any event, so the pointer may be read only after the type has been
    // checked, as the order of the conditions does.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonRelease && mouse->button() != Qt::RightButton) {
        const int row = cxVelmorGoods->rowAt(mouse->position().toPoint().y());
        if (row >= 0)
            cxVelmorGoodsCellClick(row, false);
    } else if (type == QEvent::MouseButtonDblClick && mouse->button() != Qt::RightButton) {
        const int row = cxVelmorGoods->rowAt(mouse->position().toPoint().y());
        // A double click adds one piece whatever the quantity box holds. Once the goods are added
        // the list is empty, so the release that ends the double click finds no row and picks
        // nothing.
        if (row >= 0)
            proc_GoodsAddFromSearch(row, 1);
        return true;
    }
    return false;
}

bool OrderGoodsRegion::goodsGridEvent(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    QTableWidget* grid = cxGrid2;
    if (type == QEvent::KeyRelease) {
        proc_GoodsTotal();
        const int key = keyOf(event);
        if ((key == kVkUp || key == kVkDown) && grid->currentRow() >= 0)
            proc_GoodsImageShow(cellText(grid, grid->currentRow(), kGoodsCode).trimmed(), grid);
        return false;
    }
    // The focus belongs to the table and not to its viewport, so only the table's own event
    // counts.
    if (type == QEvent::FocusOut && watched == grid) {
        proc_GoodsTotal();
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        proc_GoodsTotal();
    } else if (type == QEvent::MouseButtonRelease && mouse->button() != Qt::RightButton) {
        const int row = grid->rowAt(mouse->position().toPoint().y());
        // The grid looks its picture up by goods code, while the search list uses the barcode.
        if (row >= 0)
            proc_GoodsImageShow(cellText(grid, row, kGoodsCode).trimmed(), grid);
    } else if (type == QEvent::MouseButtonDblClick && mouse->button() != Qt::RightButton) {
        const QPoint at = mouse->position().toPoint();
        const int row = grid->rowAt(at.y());
        const int column = grid->columnAt(at.x());
        // Deleting needs the double click to fall on the current row. Swallowing the event for
        // deleting columns keeps the grid from handling a double click on a line that is already
        // gone.
        if (row >= 0 && row == grid->currentRow()) {
            cxGridGoodsCellDblClick(row, column);
            // The cells the user edits open their editor.
            return deletesRow(column);
        }
    }
    return false;
}

bool OrderGoodsRegion::amountBoxEvent(QEvent* event) {
    // Enter in the search list moves the focus to this box with 1 selected, so a second Enter adds
    // one piece and a typed digit replaces the 1 first.
    if (event->type() == QEvent::KeyPress && keyOf(event) == kVkReturn) {
        cxButton4Click();
        return true;
    }
    return false;
}

// The memos: Enter goes on into the goods search (Ctrl+Enter stays a new line).
bool OrderGoodsRegion::memoEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    // The modifiers are compared as a whole, so Shift+Enter and Ctrl+Shift+Enter lead into the
    // search as well.
    if (type == QEvent::KeyPress && keyOf(event) == kVkReturn &&
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::ControlModifier) {
        cxedGoodsName->setFocus();
        return true;
    }
    return false;
}
