/*
 * Lists the riders who can take one order and dispatches the order to the chosen one. A search
 * asks the server for the target list or the catch list, depending on Mode; both end in showRows,
 * which orders the riders by distance. The current row feeds the label and the dispatch button,
 * and a completed dispatch refreshes the board and closes the dialog. The order comes through
 * setOrder, and openFor clears the order number, so an openFor after setOrder leaves nothing to
 * dispatch. Window place and column widths are kept in the INI.
 */
#include "orders/board/tfrm_com01.h"

#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_reading.h"
#include "core/text/vcl_color.h"
#include "core/ui/list_grid.h"
#include "core/ui/tab_order.h"
#include "orders/board/order_info.h"
#include "orders/board/dispatch_requests.h"
#include "orders/board/rider_board.h"
#include "core/ui/order_board_host.h"
#include "orders/reception/tfrm_jon01.h"

#include <optional>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QLayout>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <exception>
#include <utility>

// A QPointer, so it turns null by itself when the dialog is destroyed.
QPointer<Tfrm_COM01> frm_COM01;

namespace {

const QString kAll = QStringLiteral("전체");
const QString kPlaceSection = QStringLiteral("FRMCOM01");
const QString kWidthSection = QStringLiteral("COM_WORK_SIZE");
// Indexed by list column, in the order of riderListSpec and with the same widths; a new column
// needs an entry in both and a higher kListColumns.
constexpr int kDefaultWidths[] = {50, 50, 65, 45, 50, 40, 36, 90, 90};
constexpr int kListColumns = 9;
constexpr int kHdNameColumn = 8;
constexpr qint32 kOutOfServiceRow = 0x00E0E0E0;   // VCL light grey
constexpr int kCellPadding = 12;                   // the cell's margins and a little air

ListGridSpec riderListSpec() {
    using C = ListColumn;
    ListGridSpec spec;
    spec.columns = {C::text(QStringLiteral("기사코드"), 50), C::text(QStringLiteral("기사사번"), 50),
                    C::text(QStringLiteral("기사명"), 65),   C::text(QStringLiteral("상태"), 45),
                    C::text(QStringLiteral("단말기"), 50),   C::text(QStringLiteral("연락처"), 40),
                    C::text(QStringLiteral("위치"), 36),     C::rate(QStringLiteral("고객과거리"), 90),
                    C::text(QStringLiteral("본사명"), 90)};
    // The target list offers every rider the server sends, in service or not: a rider out of
    // service shows on a grey row, so the user sees at once why not to pick him.
    spec.rowColor = [](const QStringList& record) {
        return riderOutOfService(record.value(PickState)) ? kOutOfServiceRow : kVclNone;
    };
    return spec;
}

// 상태 wide enough for every state name the list can show.
int stateColumnWidth(const QFontMetrics& metrics) {
    // Starting from the default keeps the column at 45 or more: a name 40 pixels wide needs 40 +
    // 12 = 52 and widens it, one of 30 needs 42 and does not.
    int width = kDefaultWidths[PickState];
    for (const QString& name : riderStateNames())
        width = qMax(width, metrics.horizontalAdvance(name) + kCellPadding);
    return width;
}

// Column widths come from the INI once per run.
bool g_WidthsRead = false;

} // namespace

Tfrm_COM01::Tfrm_COM01(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    frm_COM01 = this;
    dragBy(cxLabel1);
    keepPlace({kPlaceSection, QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
               QStringLiteral("Height")});
    // The code combo is the hidden twin of the name combo: item i of one belongs to item i of the
    // other, and the currentIndexChanged connection below moves it along.
    cboBrCode->setVisible(false);
    list_ = new ListGrid(stg_WkList_View, riderListSpec());
    // List column numbers go through the model's column() before they are used on the view or its
    // header.
    stg_WkList_View->setColumnHidden(list_->model()->column(kHdNameColumn), true);
    stg_WkList_View->horizontalHeader()->resizeSection(list_->model()->column(PickState),
                                                       stateColumnWidth(stg_WkList_View->fontMetrics()));
    LetTabLeaveAtTheEnds(stg_WkList_View);
    connect(whbtn_wk_Search, &QPushButton::clicked, this, &Tfrm_COM01::whbtn_wk_SearchClick);
    connect(ed_Wk_Search, &QLineEdit::returnPressed, this, &Tfrm_COM01::whbtn_wk_SearchClick);
    connect(cxButton1, &QPushButton::clicked, this, &Tfrm_COM01::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &Tfrm_COM01::cxButton2Click);
    connect(cboBrName, &QComboBox::activated, this, &Tfrm_COM01::cboBrNameClick);
    connect(cboBrName, &QComboBox::currentIndexChanged, cboBrCode, &QComboBox::setCurrentIndex);
    connect(list_, &ListGrid::activated, this, &Tfrm_COM01::cxButton1Click);
    connect(stg_WkList_View, &QTableView::clicked, this,
            [this](const QModelIndex& index) { stg_WkList_ViewCellClick(index.row()); });
    // The label names the rider 배차하기 dispatches to, the current row, however the desk got
    // there: the arrows too, not only a click.
    connect(stg_WkList_View->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    stg_WkList_ViewCellClick(current.row());
            });
    connect(stg_WkList_View->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { if (isVisible()) saveColumnWidths(); });
}

void Tfrm_COM01::reloadAfterResync() { proc_BrCombosReload(); }

void Tfrm_COM01::showEvent(QShowEvent* event) {
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored; it must not clear the search text or move the dialog.
    if (!event->spontaneous())
        proc_FormInit();
    ToolWindow<QDialog>::showEvent(event);
    // Focus is set from the event loop, once the showing is over; the edit as context object
    // cancels the call if it is destroyed first.
    QTimer::singleShot(0, ed_Wk_Search, [this] { ed_Wk_Search->setFocus(); });
}

void Tfrm_COM01::hideEvent(QHideEvent* event) {
    ToolWindow<QDialog>::hideEvent(event);
    // Saved here without the isVisible() test that the resize handler makes, since the dialog is
    // already hidden at this point.
    saveColumnWidths();
}

void Tfrm_COM01::proc_FormInit() {
    // One reading of the INI for the widths and the place below.
    std::optional<IniReading> reading;
    if (g_IniFile)
        reading.emplace(*g_IniFile);
    // The first showing places the widths: the user's from the INI, else widths that fit.
    const bool fitWidths = !std::exchange(widthsPlaced_, true) && !savedWidthsRead();
    ed_Wk_Search->clear();
    cxLabel1->clear();
    QPoint centre;
    // Centred on the window that owns it (the board) until the user places it.
    if (const QWidget* owner = parentWidget())
        centre = owner->mapToGlobal(owner->rect().center());
    const auto read = [](const QString& key, int fallback) {
        return g_IniFile ? g_IniFile->ReadInteger(kPlaceSection, key, fallback) : fallback;
    };
    const int width = read(QStringLiteral("Width"), 710);
    const int height = read(QStringLiteral("Height"), 310);
    resize(width, height);
    // Without a saved place the dialog is centred: with the owner's centre at (960, 540) and the
    // default 710 by 310, it goes to 960 - 355 = 605 and 540 - 155 = 385.
    move(read(QStringLiteral("Left"), centre.x() - width / 2), read(QStringLiteral("Top"), centre.y() - height / 2));
    // Fitting comes after the resize because it shares out the list's actual width.
    if (fitWidths)
        fitDefaultWidths();
}

// The widths the INI keeps, read once per run; false when it keeps none (or was read before).
bool Tfrm_COM01::savedWidthsRead() {
    if (g_WidthsRead || !g_IniFile)
        return false;
    // Set before the section is checked, so an unusable section also counts as read and is not
    // tried again in this run.
    g_WidthsRead = true;
    // Widths are stored under the keys 0 to 8; a section with another number of keys belongs to a
    // different column set and is ignored whole.
    if (g_IniFile->ReadSection(kWidthSection).size() != kListColumns)
        return false;
    QHeaderView* header = stg_WkList_View->horizontalHeader();
    for (int i = 0; i < kListColumns; ++i) {
        bool ok = false;
        const int width = g_IniFile->ReadString(kWidthSection, QString::number(i), QString()).trimmed().toInt(&ok);
        header->resizeSection(list_->model()->column(i), ok ? width : kDefaultWidths[i]);
    }
    return true;
}

// Until the user sets widths of his own, 연락처 holds a mobile number whole and 위치 takes the
// rest of the list's width: the narrow design widths cut both while half the list stood empty.
void Tfrm_COM01::fitDefaultWidths() {
    QHeaderView* header = stg_WkList_View->horizontalHeader();
    // The resize handler saves widths while the dialog is visible; blocking the header's signals
    // keeps half-fitted widths out of the INI.
    const QSignalBlocker quiet(header);
    const QFontMetrics metrics = stg_WkList_View->fontMetrics();
    const int tel = list_->model()->column(PickTel);
    header->resizeSection(tel, qMax(kDefaultWidths[PickTel],
                                    metrics.horizontalAdvance(QStringLiteral("010-0000-0000")) + kCellPadding));
    const int place = list_->model()->column(PickPlace);
    // Sums the visible columns except the place column, after the telephone column has its new
    // width, so that width is already taken off the room left.
    int others = 0;
    for (int c = 0; c < kListColumns; ++c)
        if (c != PickPlace && !stg_WkList_View->isColumnHidden(list_->model()->column(c)))
            others += header->sectionSize(list_->model()->column(c));
    // The list's width in the dialog as resized, less its frame, the row header and a scroll bar.
    if (layout())
        layout()->activate();
    // The layout was activated just above so that width() reflects the new dialog size. With a
    // list 690 wide, a frame of 1, a row header of 20, a scroll bar of 17 and 420 for the others,
    // 690 - 2 - 20 - 17 - 420 leaves 231.
    const int room = stg_WkList_View->width() - 2 * stg_WkList_View->frameWidth() -
                     stg_WkList_View->verticalHeader()->width() -
                     stg_WkList_View->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - others;
    // When the other columns leave little or negative room, the place column keeps its default 36
    // and the list scrolls sideways.
    header->resizeSection(place, qMax(kDefaultWidths[PickPlace], room));
}

void Tfrm_COM01::saveColumnWidths() const {
    if (!g_IniFile)
        return;
    const QHeaderView* header = stg_WkList_View->horizontalHeader();
    // Old keys are erased first, since savedWidthsRead accepts the section only with exactly nine
    // keys.
    g_IniFile->EraseSection(kWidthSection);
    for (int i = 0; i < kListColumns; ++i)
        g_IniFile->WriteInteger(kWidthSection, QString::number(i), header->sectionSize(list_->model()->column(i)));
}

// Forced and immediate dispatch choose from the target list; every other mode goes to
// proc_CatchList, which itself turns away all but redispatch.
void Tfrm_COM01::whbtn_wk_SearchClick() {
    if (Mode == ModeForced || Mode == ModeImmediate)
        proc_TargetList();
    else
        proc_CatchList();
}

void Tfrm_COM01::showRows(QList<QStringList> rows) {
    // Sorting works on the plain rows, before they are turned into model records.
    sortByDistance(rows);
    QList<QStringList> records;
    for (const QStringList& row : rows)
        records.append(list_->model()->makeRecord(row));
    list_->model()->setRecords(records);
}

// Both combos get their items in pairs, here and in addBranch; an item added to only one would
// shift every later name onto a wrong code.
void Tfrm_COM01::resetCombos() {
    cboBrName->clear();
    cboBrCode->clear();
    cboBrName->addItem(kAll);
    cboBrCode->addItem(kAll);
}

void Tfrm_COM01::setOrder(const TORDERINFO& order) {
    OrderNo = order.OrderNo;
    Status = order.Status;
    DestX = order.DestX;
    DestY = order.DestY;
    ServiceKind = order.ServiceKind;
    OrdStCode = order.OrdStCode;
    PerfBrCode = order.PerfBrCode;
}

void Tfrm_COM01::addBranch(const QString& code, const QString& name) {
    cboBrCode->addItem(code);
    cboBrName->addItem(name);
}

void Tfrm_COM01::proc_TargetList() {
    const QString shown = cboBrCode->currentText();
    // The chosen branch is remembered before the combos are rebuilt from the reply; an empty
    // BrCode stands for all branches.
    BrCode = cboBrCode->count() == 0 || shown == kAll ? QString() : shown;
    list_->model()->clear();
    ProcCall call = dispatchDeskCall(QStringLiteral("SP_CSC_0224_GET_TARGET_LIST"));
    call.set(u"orderNo", OrderNo)
        .set(u"serviceKind", ServiceKind)
        .set(u"stCode", OrdStCode)
        .set(u"perfBrCode", PerfBrCode)
        .set(u"spare05", QString())
        .dump(QStringLiteral("worker_list"))
        .refusalPrefix(QString())
        .refusalCategory(kBoxInfo);
    const ProcResult result = RunDeskProc(call);
    if (!result.sent)
        return;
    // Leaving before resetCombos keeps the previous branch choices when the reply has no pages or
    // is malformed; the rider list has already been cleared.
    if (result.pages == 0 || result.malformed)
        return;
    resetCombos();
    if (BrCode.isEmpty())
        cboBrName->setCurrentIndex(0);
    if (!result.ok)
        return;
    QList<QStringList> rows;
    for (const WireRow row : result.named()) {
        if (row.size() <= 1)
            continue;
        // The combos are filled from the reply itself, one item per branch code, including
        // branches whose riders the filter below leaves out.
        const QString code = row["brCode"];
        if (cboBrCode->findText(code) < 0) {
            addBranch(code, row["brName"]);
            // Selects the remembered branch again; the signal connection moves the code combo too,
            // and addBranch has already given it that item.
            if (code == BrCode)
                cboBrName->setCurrentIndex(cboBrName->count() - 1);
        }
        // The chosen branch is not part of the request, so its filter is applied here to the rows
        // received.
        if (BrCode.isEmpty() || code == BrCode)
            rows.append(targetListRow(row));
    }
    showRows(rows);
}

void Tfrm_COM01::proc_CatchList() {
    proc_BrCombosReload();
    list_->model()->clear();
    // Checked after the list is cleared, so an unsupported mode does not leave riders from an
    // earlier search on show.
    if (Mode != ModeRedispatch) {
        // No other mode has a list to ask for.
        ShowMessageBox(kReceiveError, kBoxError);
        return;
    }
    ProcCall call = dispatchDeskCall(QStringLiteral("SP_CSC_0214_GET_CATCH_LIST"));
    call.set(u"orderNo", OrderNo).refusalPrefix(QString()).refusalCategory(kBoxInfo);
    const ProcResult result = RunDeskProc(call);
    if (!result.sent)
        return;
    // The server is given only the order number; branch and name are matched here, and the
    // destination goes along in the filter.
    CatchFilter filter;
    filter.branch = cboBrName->currentText() == kAll ? QString() : cboBrCode->currentText();
    filter.name = ed_Wk_Search->text().trimmed();
    filter.destX = DestX;
    filter.destY = DestY;
    QList<QStringList> rows;
    for (const WireRow row : result.named()) {
        // An empty result means that the row is not to be listed.
        const QStringList listed = catchListRow(row, g_RiderCache, filter);
        if (!listed.isEmpty())
            rows.append(listed);
    }
    showRows(rows);
}

void Tfrm_COM01::cxButton1Click() {
    // The current record decides, not the label text; no current record and a blank rider code
    // both end in the same message.
    const int record = list_->currentRecord();
    const QString rider =
        record < 0 ? QString() : list_->model()->value(record, list_->model()->column(PickCode)).trimmed();
    if (rider.isEmpty()) {
        ShowMessageBox(QStringLiteral("기사를 클릭하세요"), kBoxInfo);
        return;
    }
    if (OrderNo.isEmpty()) {
        ShowMessageBox(QStringLiteral("주문번호를 가져오는데 실패하였습니다.\r\n기사조회배차 창을 닫은 후 다시 해주시기 바랍니다."),
                       kBoxInfo);
        return;
    }
    if (Status.isEmpty()) {
        ShowMessageBox(QStringLiteral("접수된 주문의 상태를 가져오는데 실패하였습니다.\r\n기사조회배차 창을 닫은 후 다시 "
                                      "해주시기 바랍니다."),
                       kBoxInfo);
        return;
    }
    // Forced dispatch sends 4, immediate dispatch and redispatch send 17, and another mode sends
    // an empty code.
    const QString code = Mode == ModeForced                                  ? QStringLiteral("4")
                         : Mode == ModeImmediate || Mode == ModeRedispatch ? QStringLiteral("17")
                                                                           : QString();
    QString error;
    // Status is the one setOrder stored, not one read again at the click. Only Done goes on to
    // refresh and close; the other two results leave the dialog open with its list.
    switch (dispatchOrder(OrderNo, rider, code, Status, error)) {
    case DispatchResult::Done:
        break;
    case DispatchResult::NotDone:
        return;
    case DispatchResult::Broken:
        // Whether the order went out is not known: the dialog stays for the user to look again.
        ShowMessageBox(QStringLiteral("COM01[cxButton1Click]Error : ") + error, kBoxError);
        return;
    }
    // The board is reached through its host registration, which may be absent, so the refresh is
    // skipped when there is none.
    if (OrderBoardHost* board = host<OrderBoardHost>())
        board->refreshBoard();
    close();
}

void Tfrm_COM01::cxButton2Click() {
    // Tag 0 is what openFor sets; leaving by this button then makes the order window drop its
    // forced rider.
    if (Tag == 0 && orderWindow_)
        orderWindow_->clearForcedRider();
    hide();
}

void Tfrm_COM01::openFor(TfrmJON01* window) {
    Tag = 0;
    orderWindow_ = window;
    // Until setOrder supplies a new number, the dispatch button stops at its order number message
    // instead of using the previous order.
    OrderNo.clear();
    BrCode.clear();
    show();
    // show() does nothing for a dialog already visible, so raise() is what brings it forward then;
    // proc_FormInit does not run again in that case.
    raise();
}

// Runs on the user's own choice only, as it is connected to activated; it records the branch but
// leaves the list alone until the next search.
void Tfrm_COM01::cboBrNameClick(int index) {
    cboBrCode->setCurrentIndex(index);
    BrCode = cboBrName->itemText(index) == kAll ? QString() : cboBrCode->itemText(index);
}

void Tfrm_COM01::stg_WkList_ViewCellClick(int row) {
    ListGridModel* model = list_->model();
    // The view row is mapped to its record, because the two numbers can differ; a row without a
    // record leaves the label unchanged.
    const int record = model->recordOfRow(row);
    if (record < 0)
        return;
    const auto at = [&](int column) { return model->value(record, model->column(column)); };
    cxLabel1->setText(QStringLiteral("기사명 : ") + at(PickName) + QStringLiteral("[") + at(PickNo) +
                      QStringLiteral("] 휴대폰 : ") + at(PickTel) + QStringLiteral(" 위치 : ") + at(PickPlace));
}

void Tfrm_COM01::proc_BrCombosReload() {
    cboBrName->clear();
    cboBrCode->clear();
    const int level = g_UserInfo.level(20);
    // Levels 30 to 32 get no item for all branches: at level 31 the first branch is preselected,
    // at level 20 the all item is.
    if (level < 30 || level > 32) {
        cboBrName->addItem(kAll);
        cboBrCode->addItem(kAll);
    }
    // The smaller of the two sizes bounds the loop, so a difference between the branch tables
    // cannot lead past the end of either.
    const int count = int(qMin<qsizetype>(g_BranchCodes.size(), g_BranchList.count()));
    for (int i = 0; i < count; ++i) {
        const QString code = g_BranchList.text(i, BranchSchema::BrCode);
        if (cboBrCode->findText(code) < 0)
            addBranch(code, g_BranchList.text(i, BranchSchema::BrName));
    }
    // The first item becomes current in both combos; with no items the index is -1, meaning no
    // selection.
    for (QComboBox* c : {cboBrName, cboBrCode})
        c->setCurrentIndex(c->count() ? 0 : -1);
}
