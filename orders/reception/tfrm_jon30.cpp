/*
 * Runs the window that stands beside an order window: one tab shows the areas a store delivers to,
 * the other its goods as tiles under a group menu. A click looks up the active order window at
 * that moment and changes its draft or panels, while detail searches and goods by kind are asked
 * of the board, which is reached through host interfaces. Edit5 carries the store code between the
 * steps, so it has to be filled before a consonant button or a menu group is used, and both ways
 * of dismissing the window empty it. Mouse and key handling for the grids and the two search edits
 * runs through one event filter.
 */
#include "orders/reception/tfrm_jon30.h"

#include "core/files/daily_log.h"
#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/settings/startup_settings.h"
#include "core/ui/grid_view.h"
#include "core/master/master_data.h"
#include "core/ui/ok_dong_host.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/store_goods_host.h"
#include "core/ui/window_place.h"
#include "orders/reception/dong_tiles.h"
#include "orders/reception/goods_tiles.h"
#include "orders/reception/tfrm_jon01.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <algorithm>
#include <exception>
#include <utility>

// Set by the constructor and null again once the window is destroyed, so users have to test it
// before each use.
QPointer<Tfrm_JON30> frm_JON30;

namespace {

// Ends with a line break because the failure text of the request is appended to it.
const QString kNoAreas = QStringLiteral("배달가능동 정보가 없거나 가져오는데 실패하였습니다.\r\n");
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
constexpr int kTileRowHeight = 45;
// Pixels taken off the window width before the rest is shared out among the tile columns.
constexpr int kResizeMargin = 27;
// The position of the first tab added in the constructor; the order of the addTab calls has to
// agree with it.
constexpr int kOkDongTab = 0;
constexpr int kPauseMs = 50;
// The two tags go to the board with the typed text and tell it which of the two edits the search
// came from.
constexpr int kLotTag = 2;
constexpr int kPlaceTag = 1;
constexpr int kWheelStep = 10;
constexpr int kMenuFontSize = 13;
const QString kStoreUserMenu = QStringLiteral("사용자메뉴");
constexpr int kMenuCodeRole = Qt::UserRole;

QList<GridColumn> detailColumns() {
    QList<GridColumn> columns;
    for (const char* caption : {"읍면동", "번지", "세부지명", "mapX", "mapY", "리", "시군구", "도로명", "건물번호"})
        columns.append(GridColumn::text(QString::fromUtf8(caption)));
    return columns;
}

} // namespace

Tfrm_JON30::Tfrm_JON30(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      detail_(new GridModel(detailColumns(), this)) {
    setupUi(this);
    // Published once the widgets exist, since code that finds the pointer set goes straight to
    // members such as Edit5 and cxButton10.
    frm_JON30 = this;
    // A new download first closes the goods menu built from the goods it replaces.
    connect(&session(), &Session::downloadStarting, this, &QWidget::close);

    // The tabs are added before currentChanged is connected: the first tab added becomes current
    // and emits that signal, which would run the tab change, with its pause, in a half-built
    // window.
    cxTabControl3->addTab(QStringLiteral("배달가능동"));
    cxTabControl3->addTab(QStringLiteral("상품메뉴"));
    connect(cxTabControl3, &QTabBar::currentChanged, this, &Tfrm_JON30::cxTabControl3Change);
    for (QWidget* strip : std::initializer_list<QWidget*>{cxTabControl2, cxTabControl1})
        installWindowDrag(strip, this);
    connect(cxButton18, &QPushButton::clicked, this, &Tfrm_JON30::cxButton18Click);

    const QList<QPushButton*> consonants{cxButton10, cxButton11, cxButton12, cxButton13,
                                         cxButton14, cxButton15, cxButton16, cxButton17};
    for (int i = 0; i < consonants.size(); ++i) {
        QPushButton* button = consonants.at(i);
        // The tag is the consonant range the button asks for, counted from 1: cxButton10 gets 1
        // and cxButton17 gets 8.
        setTag(button, i + 1);
        connect(button, &QPushButton::clicked, this, [this, button] { cxButton10Click(tagOf(button)); });
    }

    grd_dongView->setColumnCount(kDongTilesPerRow);
    grd_dongView->horizontalHeader()->hide();
    grd_dongView->verticalHeader()->hide();
    grd_dongView->verticalHeader()->setDefaultSectionSize(kTileRowHeight);
    grd_dongView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_dongView->setRowCount(0);
    // An item view receives mouse events on its viewport and key events on itself, so the filter
    // goes on the viewport for clicks; the detail grid, which needs both, gets it twice.
    grd_dongView->viewport()->installEventFilter(this);
    // The upper pane takes the saved height and the lower one the rest of the window; the splitter
    // scales the pair to the room it really has.
    cxSplitter1->setSizes({g_StartupSettings.jon30Sp1, height() - g_StartupSettings.jon30Sp1});

    setupGridView(grd_dongdetail, detail_);
    grd_dongdetail->setSortingEnabled(false);
    grd_dongdetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_dongdetail->viewport()->installEventFilter(this);
    grd_dongdetail->installEventFilter(this);
    // Connected after setupGridView because the selection model belongs to the model given to the
    // view; setting another model later would leave this connection behind.
    connect(grd_dongdetail->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current index turns invalid when the grid is emptied, and then there is no
                // record to select.
                if (current.isValid())
                    grd_dongdetailFocusedRecordChanged(current.row());
            });

    // Tag 1 is the same request that a tile click makes when there is no automatic search text.
    setTag(cxButton8, 1);
    connect(cxButton8, &QPushButton::clicked, this, [this] { cxButton8Click(tagOf(cxButton8)); });
    const QList<QPushButton*> keys{btnKey0, btnKey1, btnKey2, btnKey3, btnKey4, btnKey5,
                                   btnKey6, btnKey7, btnKey8, btnKey9, btnKeyDash};
    for (int i = 0; i < keys.size(); ++i) {
        QPushButton* key = keys.at(i);
        // The digit keys get 20 to 29 and the dash 30, clear of the 1 of cxButton8: btnKey7 is 20
        // + 7 = 27.
        setTag(key, 20 + i);
        connect(key, &QPushButton::clicked, this, [this, key] { cxButton8Click(tagOf(key)); });
    }
    connect(cxButton30, &QPushButton::clicked, this, &Tfrm_JON30::cxButton30Click);

    setTag(AdvEdit1, kLotTag);
    setTag(AdvEdit2, kPlaceTag);
    for (QLineEdit* edit : {AdvEdit1, AdvEdit2})
        edit->installEventFilter(this);
    // textChanged also fires when the program changes the text, so clearing this edit from code
    // empties the detail in the order's draft too.
    connect(AdvEdit3, &QLineEdit::textChanged, this, &Tfrm_JON30::AdvEdit3Change);

    PopupMenu1 = new QMenu(this);
    for (const char* caption : {"아파트", "모텔", "호텔", "오피스텔", "학교", "", "병원", "빌라", "노래방", "당구장"}) {
        // An empty caption stands for a separator line.
        if (!*caption) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction* item = PopupMenu1->addAction(QString::fromUtf8(caption));
        connect(item, &QAction::triggered, this, [this, item] { btnPop05Click(item->text()); });
    }
    connect(btnBunjiClear, &QPushButton::clicked, this, &Tfrm_JON30::btnBunjiClearClick);
    // The panels start out as the first tab wants them: areas visible, goods and keypad hidden.
    pnlGiBun->hide();
    setupGoodsMenu();
    pnlStoreGoods->hide();
}

void Tfrm_JON30::setupGoodsMenu() {
    InspectorBar1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolling per pixel makes the scroll bar count in pixels, which is the unit of kWheelStep in
    // the event filter.
    InspectorBar1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    InspectorBar1->viewport()->installEventFilter(this);
    connect(InspectorBar1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { InspectorBar1ItemClick(item); });

    cxGridSTGoods->setColumnCount(kGoodsTileColumns);
    // The columns after the visible tiles hold the goods codes. They stay hidden, but a click
    // reads the code of its tile from there.
    for (int column = kGoodsTilesPerRow; column < kGoodsTileColumns; ++column)
        cxGridSTGoods->setColumnHidden(column, true);
    cxGridSTGoods->horizontalHeader()->hide();
    cxGridSTGoods->verticalHeader()->hide();
    cxGridSTGoods->verticalHeader()->setDefaultSectionSize(kTileRowHeight);
    cxGridSTGoods->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridSTGoods->setRowCount(0);
    cxGridSTGoods->viewport()->installEventFilter(this);
}

// Gives null when there is no board or when the active window is not a TfrmJON01, so callers have
// to test the result.
TfrmJON01* Tfrm_JON30::orderWindow() const {
    OrderLookupHost* board = host<OrderLookupHost>();
    return board ? qobject_cast<TfrmJON01*>(board->activeOrderWindow()) : nullptr;
}

// Downloads the areas of the store and shows those of the chosen consonant range. An empty store
// code returns at once and leaves the tiles already shown.
void Tfrm_JON30::proc_StoreAreaLoad(int consonantRange, const QString& storeCode) {
    if (storeCode.isEmpty())
        return;
    try {
        // Painting is held back while the grid is rebuilt. It has to be switched on again on the
        // error path as well, or the grid would stay frozen.
        grd_dongView->setUpdatesEnabled(false);
        detail_->clear();
        grd_dongView->setRowCount(1);
        grd_dongView->clearContents();
        const ProcResult result = RunProc(ProcCall(QStringLiteral("SP_CSC_0322_GET_ST_AREA_LIST"))
                                              .set(u"stCode", storeCode)
                                              .dump(QStringLiteral("ST_AREA_LIST"))
                                              .malformedNotice(kMalformed, QStringLiteral("QMLXI"))
                                              .stopAtBadPage()
                                              .refusalPrefix(QString())
                                              .refusalCategory(QStringLiteral("QMLXI")));
        // The request names just the store; the range is applied here to the answer, so another
        // consonant button downloads the list again.
        const QList<QStringList> tiles = dongTileRows(result.named(), consonantRange);
        grd_dongView->setRowCount(int(tiles.size()));
        for (int row = 0; row < tiles.size(); ++row)
            for (int column = 0; column < kDongTilesPerRow; ++column)
                grd_dongView->setItem(row, column, new QTableWidgetItem(tiles.at(row).at(column)));
        // Painting resumes before a message can open, so the grid behind the message is already up
        // to date.
        grd_dongView->setUpdatesEnabled(true);
        // A request that was not sent and an answer without pages get different messages. A
        // malformed answer is left out here because the call already carries its own notice; pages
        // that yield no tile for the range show an empty grid without a message.
        if (!result.sent)
            ShowMessageBox(kReceiveError, QStringLiteral("QMLXE"));
        else if (result.pages == 0 && !result.malformed)
            ShowMessageBox(kNoAreas + result.failure, QStringLiteral("QMLXE"));
    } catch (const std::exception& e) {
        grd_dongView->setUpdatesEnabled(true);
        WriteDailyLog(QStringLiteral("JON30[proc_StoreAreaLoad]:") + QString::fromLocal8Bit(e.what()));
    }
}

// ---- Goods menu ----

void Tfrm_JON30::showGoodsTiles(const QList<int>& goodsRows) {
    // The numbers passed in are row positions in g_GoodsListA, so they hold only as long as that
    // list is not replaced.
    const QList<QStringList> tiles = goodsTileRows(g_GoodsListA(), goodsRows);
    cxGridSTGoods->setUpdatesEnabled(false);
    cxGridSTGoods->clearContents();
    cxGridSTGoods->setRowCount(int(tiles.size()));
    for (int row = 0; row < tiles.size(); ++row)
        for (int column = 0; column < kGoodsTileColumns; ++column)
            cxGridSTGoods->setItem(row, column, new QTableWidgetItem(tiles.at(row).at(column)));
    cxGridSTGoods->setUpdatesEnabled(true);
}

void Tfrm_JON30::clearGoodsMenu() { InspectorBar1->clear(); }

void Tfrm_JON30::addGoodsMenuPanel(const QString& caption, const QString& code) {
    auto* panel = new QTreeWidgetItem(InspectorBar1, {caption});
    // The code is kept with the item, out of sight, and InspectorBar1ItemClick hands it to the
    // board together with the code of the clicked child.
    panel->setData(0, kMenuCodeRole, code);
    QFont font = panel->font(0);
    font.setPointSize(kMenuFontSize);
    font.setBold(true);
    panel->setFont(0, font);
    // A panel is a header that is always open, never a choice of its own.
    panel->setFlags(Qt::ItemIsEnabled);
    panel->setExpanded(true);
}

void Tfrm_JON30::addGoodsMenuItem(int panel, const QString& caption, const QString& code) {
    // The panel is named by its position from the top, starting at 0. A position without a panel
    // gives null and the item is dropped.
    QTreeWidgetItem* parent = InspectorBar1->topLevelItem(panel);
    if (!parent)
        return;
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, kMenuCodeRole, code);
    parent->setExpanded(true);
}

// The codes come in display order, so a position in this list is also the panel number that
// addGoodsMenuItem takes.
QStringList Tfrm_JON30::goodsMenuPanelCodes() const {
    QStringList codes;
    for (int i = 0; i < InspectorBar1->topLevelItemCount(); ++i)
        codes.append(InspectorBar1->topLevelItem(i)->data(0, kMenuCodeRole).toString());
    return codes;
}

// Builds the menu of one store as a single panel with its groups under it, and then empties the
// goods tiles, which belonged to the previous menu.
void Tfrm_JON30::proc_StoreMenuBuild(const QString& storeCode) {
    clearGoodsMenu();
    addGoodsMenuPanel(kStoreUserMenu, QString());
    for (const QString& line : std::as_const(g_StoreGroups))
        if (line.left(7) == storeCode)
            addGoodsMenuItem(0, line.mid(7), QString());
    showGoodsTiles({});
}

void Tfrm_JON30::proc_StoreMenuGoods(const QString& group, const QString& storeCode) {
    try {
        showGoodsTiles(storeMenuGoodsRows(group, storeCode));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON30[proc_StoreMenuGoods]:") + QString::fromLocal8Bit(e.what()));
    }
}

// The first group of a store user's menu, for the store the window works for.
void Tfrm_JON30::showFirstMenuGroup() {
    const QTreeWidgetItem* panel = InspectorBar1->topLevelItem(0);
    // A store without groups leaves the tiles as they are.
    if (panel && panel->childCount() > 0)
        proc_StoreMenuGoods(panel->child(0)->text(0), Edit5->text());
}

void Tfrm_JON30::storeMenuForSlot(int slot, const QString& storeCode) {
    // Each slot remembers the store it last built the menu for, so the same store in the same slot
    // causes no rebuild. A slot outside the range is ignored.
    if (slot < 0 || slot >= kMenuSlots || menuStores_[std::size_t(slot)] == storeCode)
        return;
    menuStores_[std::size_t(slot)] = storeCode;
    proc_StoreMenuBuild(storeCode);
    // Edit5 has to hold the new store before the first group is shown, because showFirstMenuGroup
    // reads the store from there.
    Edit5->setText(storeCode);
    showFirstMenuGroup();
}

void Tfrm_JON30::InspectorBar1ItemClick(QTreeWidgetItem* item) {
    // Panels have no parent item, so a click on a header does nothing.
    if (!item || !item->parent())
        return;
    // A store user's groups are looked up by name and store; for other users the panel and item
    // codes go to the board, which supplies the goods.
    if (g_UserInfo.storeUser()) {
        proc_StoreMenuGoods(item->text(0), Edit5->text());
        return;
    }
    const QString panelCode = item->parent()->data(0, kMenuCodeRole).toString();
    const QString itemCode = item->data(0, kMenuCodeRole).toString();
    InspectorBar1->clearSelection();
    item->setSelected(true);
    if (itemCode.isEmpty())
        return;
    if (StoreGoodsHost* board = host<StoreGoodsHost>())
        board->proc_StoreGoodsByKind(panelCode, itemCode);
}

void Tfrm_JON30::cxGridSTGoodsCellClick(int row, int column) {
    // Just the visible tile columns count as a click; the code is then read from the hidden
    // partner column of the same row.
    if (row < 0 || column < 0 || column >= kGoodsTilesPerRow)
        return;
    TfrmJON01* window = orderWindow();
    const QTableWidgetItem* code = cxGridSTGoods->item(row, goodsTileCodeColumn(column));
    if (!window || !code || code->text().isEmpty())
        return;
    // Goods keys are the goods code joined with the store code of the order: code "A12" and store
    // "1234567" are looked up as "A121234567". The position found is used in g_GoodsListA as well,
    // so both lists must keep the same order. Goods not found add nothing.
    const qsizetype index = g_GoodsKeysA.indexOf(code->text() + window->draft.kind().storeCode);
    if (index >= 0)
        window->pnlGoods->proc_GoodsAdd(g_GoodsListA()[int(index)], 1, 2, QStringLiteral("9999"));
}

// Lets the panels repaint before the next step, as the original's pause with the queue run.
void Tfrm_JON30::pause(int ms) {
    // The loop handles events until the time is up, user input included, so other handlers can run
    // before it returns. Callers have to be ready for that, as cxTabControl3Change is with
    // changingTab_.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, ms);
}

void Tfrm_JON30::cxTabControl3Change() {
    // The pause below processes events, so another tab change can arrive while this one is still
    // running; the flag turns it away.
    if (changingTab_)
        return;
    changingTab_ = true;
    if (cxTabControl3->currentIndex() == kOkDongTab) {
        pnlStoreOkDong->show();
        pnlStoreGoods->hide();
    } else {
        // The keypad belongs to the lot edit on the area tab and lies above the panels, so it has
        // to be hidden separately.
        pnlGiBun->hide();
        pnlStoreOkDong->hide();
        pnlStoreGoods->show();
    }
    pause(kPauseMs);
    if (cxTabControl3->currentIndex() != kOkDongTab) {
        if (!g_UserInfo.storeUser()) {
            // Users other than store users start with all goods, asked for with the same code as
            // panel and as item; a store user starts with the first group of the store's menu.
            if (StoreGoodsHost* board = host<StoreGoodsHost>())
                board->proc_StoreGoodsByKind(kAllGoodsCode, kAllGoodsCode);
        } else {
            showFirstMenuGroup();
        }
    }
    changingTab_ = false;
}

void Tfrm_JON30::cxButton10Click(int tag) {
    // A tag outside 1 to 8 falls back to the first range: 0 and 9 both become 1.
    const int range = tag >= 1 && tag <= 8 ? tag : 1;
    if (!g_UserInfo.storeUser()) {
        proc_StoreAreaLoad(range, Edit5->text().trimmed());
    } else if (TfrmJON01* window = orderWindow()) {
        // For a store user the store comes from the open order and not from Edit5; without an
        // order window nothing is loaded.
        proc_StoreAreaLoad(range, window->draft.kind().storeCode);
    }
}

// Takes the clicked area into the delivery address, lets the board fill the detail list for it,
// and selects the first detail found. The search state of the previous area is cleared first, even
// when there is no order window to receive the new one.
void Tfrm_JON30::grd_dongViewCellClick(int row, int column) {
    AdvEdit1->clear();
    AdvEdit3->clear();
    // Setting text raises no key release, so the preset word starts no search by itself; the
    // search is made further down, once the area is chosen.
    AdvEdit2->setText(g_StartupSettings.jon30AutoSearch);
    detail_->clear();
    TfrmJON01* window = orderWindow();
    if (!window)
        return;
    OrderAddressRegion& address = *window->pnlDelivery;
    address.clearRowDetail();
    const QTableWidgetItem* tile = grd_dongView->item(row, column);
    // A tile may break its name over two lines, while the address search wants one: "A\r\nB"
    // becomes "A B". A missing or empty tile clears the area of the row.
    const QString text = tile ? tile->text().replace(QStringLiteral("\r\n"), QStringLiteral(" ")) : QString();
    if (text.isEmpty()) {
        address.clearRowArea();
        return;
    }
    OkDongHost* board = host<OkDongHost>();
    if (board)
        board->chooseOkDong(text);
    address.searchDongAs(text);
    if (!board)
        return;
    // A preset word searches as if it had been typed in AdvEdit2; otherwise the list behind
    // cxButton8 is fetched.
    if (!AdvEdit2->text().trimmed().isEmpty())
        board->proc_OkDongDetailSearch(AdvEdit2->text(), kPlaceTag);
    else
        board->proc_OkDongDetailList(1);
    address.focusDetail();
    // The count is read right after the board's call, so the board has to have filled the list by
    // the time it returns.
    if (detail_->recordCount() == 0)
        return;
    {
        // Making the first row current would otherwise run grd_dongdetailFocusedRecordChanged and
        // select the record once there and once more below.
        const QSignalBlocker quiet(grd_dongdetail->selectionModel());
        grd_dongdetail->setCurrentIndex(detail_->index(0, 0));
    }
    board->proc_OkDongDetailSelect(detail_->record(0));
    address.clearDongEdit();
}

void Tfrm_JON30::cxButton8Click(int tag) {
    if (OkDongHost* board = host<OkDongHost>())
        board->proc_OkDongDetailList(tag);
}

void Tfrm_JON30::cxButton30Click() { pnlGiBun->hide(); }

void Tfrm_JON30::AdvEdit1Enter(QLineEdit* edit) {
    // Entering either edit empties both, so a lot search and a place search are never mixed.
    // Clearing raises no key release and so starts no search.
    AdvEdit1->clear();
    AdvEdit2->clear();
    if (edit != AdvEdit1)
        return;
    // Puts the lower edge of the keypad 2 pixels above the splitter's lower pane. With a tab bar
    // of 30, a splitter at 0, a handle of 5, an upper pane of 300 and a keypad of 120, top is 30 +
    // 0 + 5 + 300 - 120 - 2 = 213. A short upper pane could make this negative, hence the floor of
    // 0.
    const int top = cxTabControl3->height() + cxSplitter1->y() + cxSplitter1->handleWidth() +
                    cxSplitter1->sizes().value(0) - pnlGiBun->height() - 2;
    pnlGiBun->move(width() - pnlGiBun->width() - 4, qMax(0, top));
    pnlGiBun->show();
    pnlGiBun->raise();
}

void Tfrm_JON30::AdvEdit1KeyUp(QLineEdit* edit) {
    // Runs on each key release in either edit, so the list follows the typing; the tag says which
    // edit it was.
    if (OkDongHost* board = host<OkDongHost>())
        board->proc_OkDongDetailSearch(edit->text(), tagOf(edit));
}

void Tfrm_JON30::AdvEdit3Change() {
    if (TfrmJON01* window = orderWindow())
        window->draft.editRoute([this](DraftRoute& r) { r.row1.detail = AdvEdit3->text(); });
}

void Tfrm_JON30::btnBunjiClearClick() { PopupMenu1->popup(QCursor::pos()); }

void Tfrm_JON30::btnPop05Click(const QString& caption) {
    AdvEdit2->setText(caption);
    // The place word replaces a lot number, as the two edits are used one at a time. The search is
    // called directly because text set from code causes no key release.
    AdvEdit1->clear();
    if (OkDongHost* board = host<OkDongHost>())
        board->proc_OkDongDetailSearch(caption, kPlaceTag);
}

void Tfrm_JON30::grd_dongdetailFocusedRecordChanged(int row) {
    // The grid counts in visible rows and the board wants the record, so the row is translated
    // first; a row without a record is ignored.
    const int record = detail_->recordOfRow(row);
    if (OkDongHost* board = host<OkDongHost>(); board && record >= 0 && record < detail_->recordCount())
        board->proc_OkDongDetailSelect(detail_->record(record));
}

void Tfrm_JON30::grd_dongdetailCellClick(int row) {
    // Clicking the row that is already current raises no row change, so the record is selected
    // here explicitly before the focus moves on.
    grd_dongdetailFocusedRecordChanged(row);
    if (TfrmJON01* window = orderWindow())
        window->pnlDelivery->focusEtc();
}

void Tfrm_JON30::grd_dongdetailKeyUp(int key) {
    // The main Enter key and the one on the number pad have different codes, and both end the
    // choice. The arrow keys have already selected the record through the row change.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (TfrmJON01* window = orderWindow())
        window->parkFocus();
}

void Tfrm_JON30::cxButton18Click() {
    // Hiding does not pass through closeEvent, so the store code has to be cleared here as well.
    Edit5->clear();
    pnlGiBun->hide();
    hide();
}

void Tfrm_JON30::closeEvent(QCloseEvent* event) {
    Edit5->clear();
    QDialog::closeEvent(event);
}

void Tfrm_JON30::proc_ColumnWidths() {
    // Whole-number division leaves a few pixels over: at a width of 830 and, say, 8 tiles, (830 -
    // 27) / 8 gives 100 and 3 pixels stay unused.
    const int tile = (width() - kResizeMargin) / kDongTilesPerRow;
    for (int column = 0; column < kDongTilesPerRow; ++column)
        grd_dongView->setColumnWidth(column, tile);
    // The goods tiles share the window with the menu on their tab, so its width comes off first.
    const int goodsTile = (width() - InspectorBar1->width() - kResizeMargin) / kGoodsTilesPerRow;
    for (int column = 0; column < kGoodsTilesPerRow; ++column)
        cxGridSTGoods->setColumnWidth(column, goodsTile);
}

void Tfrm_JON30::keepGridHeight(int height) {
    // Kept until the window is shown, since a hidden splitter may not have its final height yet. A
    // visible window takes the height at once through showEvent.
    pendingGridHeight_ = height;
    if (isVisible())
        showEvent(nullptr);
}

void Tfrm_JON30::showEvent(QShowEvent* event) {
    // keepGridHeight calls this with null, and the base class must be given real events only.
    if (event)
        QDialog::showEvent(event);
    if (pendingGridHeight_ < 0)
        return;
    // The handle takes part of the splitter's height: 505 with a handle of 5 leaves 500, so a wish
    // of 300 gives 300 and 200. A wish above the room gives the lower pane 0 instead of a negative
    // size.
    const int room = cxSplitter1->height() - cxSplitter1->handleWidth();
    cxSplitter1->setSizes({pendingGridHeight_, std::max(room - pendingGridHeight_, 0)});
    // Back to "nothing pending", so that a later show keeps the division the user has made since.
    pendingGridHeight_ = -1;
}

void Tfrm_JON30::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    proc_ColumnWidths();
}

bool Tfrm_JON30::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Apart from the wheel, events are acted on here and then passed on, so the widgets still do
    // their own work with them.
    if ((watched == AdvEdit1 || watched == AdvEdit2) && type == QEvent::FocusIn) {
        AdvEdit1Enter(static_cast<QLineEdit*>(watched));
    } else if ((watched == AdvEdit1 || watched == AdvEdit2) && type == QEvent::KeyRelease) {
        // Hangul being composed arrives as input-method events, never as key releases.
        AdvEdit1KeyUp(static_cast<QLineEdit*>(watched));
    } else if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
        // The position is relative to the widget that got the event. For the three viewports this
        // is what indexAt expects, and a click outside the cells gives an invalid index.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == grd_dongView->viewport()) {
            const QModelIndex index = grd_dongView->indexAt(at);
            if (index.isValid())
                grd_dongViewCellClick(index.row(), index.column());
        } else if (watched == grd_dongdetail->viewport()) {
            const QModelIndex index = grd_dongdetail->indexAt(at);
            if (index.isValid())
                grd_dongdetailCellClick(index.row());
        } else if (watched == cxGridSTGoods->viewport()) {
            const QModelIndex index = cxGridSTGoods->indexAt(at);
            if (index.isValid())
                cxGridSTGoodsCellClick(index.row(), index.column());
        }
    } else if (watched == InspectorBar1->viewport() && type == QEvent::Wheel) {
        QScrollBar* bar = InspectorBar1->verticalScrollBar();
        // Moves the menu by a fixed 10 pixels per wheel event, down for a negative delta: 40
        // becomes 50. The bar limits the value to its range, and returning true keeps the tree
        // from scrolling a second time.
        bar->setValue(bar->value() + (static_cast<QWheelEvent*>(event)->angleDelta().y() < 0 ? kWheelStep : -kWheelStep));
        return true;
    } else if (watched == grd_dongdetail && type == QEvent::KeyRelease) {
        grd_dongdetailKeyUp(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}
