/*
 * Fills a list with a customer's past orders and lets the user act on a row. proc_HistorySearch
 * sends HistCustNo to the stored procedure and puts the replies into model_, whose row colours
 * follow the order date. A double click writes the row's addresses into the order window that is
 * active once the owner's tab has been selected, while the SMS action uses the window given to
 * belongTo. HistCustNo must therefore be set before a search, and belongTo called before an SMS.
 */
#include "orders/reception/tfrm_jon012.h"

#include "core/grid/grid_model.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "core/text/date_text.h"
#include "core/text/text_routines.h"
#include "core/ui/grid_view.h"
#include "core/ui/order_board_host.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/sms_send_dialog.h"
#include "core/ui/window_registry.h"
#include "orders/reception/lookup_rows.h"
#include "orders/reception/lookup_search.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QToolTip>

// Points at the window constructed last and turns null by itself when that window is destroyed.
QPointer<TfrmJON012> frmJON012;

namespace {

const QString kNotMobile = QStringLiteral("고객번호가 핸드폰이 아닙니다.\r\n문자메세지를 보낼수 없습니다.");

struct ShownColumn {
    const char* caption;
    int width;   // 0: the grid's default
    Qt::Alignment alignment;
    bool money;
};

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr int kDefaultWidth = 80;

// The position here is the column index in the model, so 접수일자 must stay first: the row colour
// reads value(rec, 0). A width of 0 is replaced by kDefaultWidth, so 봉사료 starts at 80. An entry
// left out at the end would still exist, with a null caption.
const ShownColumn kShown[kPastOrderShown] = {
    {"접수일자", 78, kCentre, false}, {"순번", 45, kRight, false},     {"상태", 48, kCentre, false},
    {"출발지", 162, kLeft, false},    {"도착지", 162, kLeft, false},  {"가맹점명", 101, kLeft, false},
    {"상품명", 98, kLeft, false},     {"상품가격", 69, kRight, true}, {"봉사료", 0, kRight, true},
    {"대행료", 0, kRight, true},      {"접수자", 0, kLeft, false},    {"기사명", 0, kLeft, false},
    {"기사사번", 0, kLeft, false},    {"취소사유", 88, kLeft, false}, {"특이사항", 82, kLeft, false},
    {"접수번호", 0, kRight, false}};

QList<GridColumn> pastOrderColumns() {
    QList<GridColumn> columns;
    for (const ShownColumn& s : kShown) {
        GridColumn c = s.money ? GridColumn::money(QString::fromUtf8(s.caption), s.width ? s.width : kDefaultWidth)
                               : GridColumn::text(QString::fromUtf8(s.caption), s.width ? s.width : kDefaultWidth);
        c.name = c.caption;
        c.alignment = s.alignment;
        columns.append(c);
    }
    // The record goes on past the shown columns, and these hidden ones hold the rest. Their names
    // count from the first hidden column: index kPastOrderShown is #reply0, the next #reply1.
    for (int i = kPastOrderShown; i < kPastOrderColumns; ++i) {
        GridColumn c = GridColumn::hidden(QStringLiteral("#reply%1").arg(i - kPastOrderShown));
        c.caption.clear();
        columns.append(c);
    }
    return columns;
}

// Rows take their background from their 접수일자 against the business date-time, read
// once per paint of the row.
class PastOrdersModel : public GridModel {
public:
    explicit PastOrdersModel(QObject* parent) : GridModel(pastOrderColumns(), parent) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::BackgroundRole)
            return GridModel::data(index, role);
        // A view row need not be the record's index, so it is mapped first; a negative result gets
        // no colour.
        const int rec = recordOfRow(index.row());
        if (rec < 0)
            return QVariant();
        const std::optional<int> colour =
            pastOrderColour(value(rec, 0), BusinessDate(QStringLiteral("yyyy-mm-dd hh:nn:ss")));
        return colour ? QVariant(*colour) : QVariant();
    }
};

// The recipient must be a mobile number: its first two characters read as the number 1.
bool isMobile(const QString& number) {
    // "01012345678" gives the head "01", which reads as 1 and passes; "0212345678" gives 2 and
    // fails. An empty or non-numeric head fails through ok. The caller strips hyphens first.
    bool ok = false;
    const int head = number.left(2).toInt(&ok);
    return ok && head == 1;
}

} // namespace

TfrmJON012::TfrmJON012(QWidget* owner) : ToolWindow<QDialog>(owner) {
    setupUi(this);
    frmJON012 = this;
    for (QWidget* title : std::initializer_list<QWidget*>{GradientLabel1, lblTitle, lblHint})
        dragBy(title);
    model_ = new PastOrdersModel(this);
    setupGridView(cxGVeOrderList, model_);
    paintRowColours(cxGVeOrderList);
    cxGVeOrderList->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGVeOrderList->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGVeOrderList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tool tip and double click events go to the viewport, not to the view itself, so the filter
    // has to sit there.
    cxGVeOrderList->viewport()->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    N4 = PopupMenu1->addAction(QStringLiteral("고 객  문 자"));
    N2 = PopupMenu1->addAction(QStringLiteral("타이틀초기화"));
    connect(N4, &QAction::triggered, this, &TfrmJON012::N4Click);
    connect(N2, &QAction::triggered, this, &TfrmJON012::N2Click);
    // For a scroll area the signal's position is relative to the viewport, hence the mapping from
    // the viewport and not from the grid.
    connect(cxGVeOrderList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(cxGVeOrderList->viewport()->mapToGlobal(at)); });
    btnClose->setAutoDefault(false);   // Enter in the grid closes nothing
    connect(btnClose, &QPushButton::clicked, this, &TfrmJON012::btnCloseClick);
}

void TfrmJON012::showEvent(QShowEvent* event) {
    ToolWindow<QDialog>::showEvent(event);
    raise();
}

void TfrmJON012::hideEvent(QHideEvent* event) {
    QToolTip::hideText();
    ToolWindow<QDialog>::hideEvent(event);
}

bool TfrmJON012::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGVeOrderList->viewport()) {
        // The event is consumed in every hint mode, so the view does not show a tip of its own;
        // mode 1 also takes down a tip already on screen.
        if (event->type() == QEvent::ToolTip) {
            // Hint mode 1 keeps the cells without hints of their own.
            if (g_StartupSettings.mouseOver == 1)
                QToolTip::hideText();
            return true;
        }
        // Consumed too, so the view's own double click handling does not run. The row is the one
        // under the mouse, not the current one; the right button and the empty area below the rows
        // do nothing.
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton)
                return true;
            const QModelIndex index = cxGVeOrderList->indexAt(mouse->position().toPoint());
            if (index.isValid())
                cxGVeOrderListCellDblClick(model_->recordOfRow(index.row()));
            return true;
        }
    }
    return ToolWindow<QDialog>::eventFilter(watched, event);
}

// Without a customer number it returns before touching model_, so rows already listed stay.
void TfrmJON012::proc_HistorySearch(const QString& brCode, const QString& stCode) {
    if (HistCustNo.isEmpty())
        return;
    LookupSearch search{ProcCall(QStringLiteral("SP_CSC_0607_V_20130829"))};
    search.call.set(u"custNo", HistCustNo)
        .set(u"brCode", brCode)
        .set(u"stCode", stCode)
        .pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("cus_a01_history"));
    search.failures = LookupSearch::Failures::Stopping;
    search.malformedCategory = kBoxInfo;
    search.noPagesText = QStringLiteral("고객 이용정보를 가져오는데 실패하였습니다.\r\n");
    search.requestFailedText = kReceiveError;
    // The lambda refers to the schema object, not to search, which is moved away below. The schema
    // must exist and outlive the search.
    search.record = [&schema = *search.call.schema()](const Row& reply) {
        return pastOrderRecord(WireRow(schema, reply));
    };
    search.logTag = QStringLiteral("JON012[proc_HistorySearch]:");
    search.afterPages = [](int) {
        // Timers and clicks of other windows may act between the search and what follows.
        QCoreApplication::processEvents();
        // Tested only after the events have run, so that it sees the state they left behind.
        if (g_UserInfo.storeUser() && frm_JON30 && frm_JON30->isHidden())
            frm_JON30->show();
    };
    runLookupSearch(*model_, std::move(search));
}

// With the number emptied, proc_HistorySearch does nothing until a customer is set again.
// hideEvent does not empty it, so hiding by another route keeps the customer.
void TfrmJON012::btnCloseClick() {
    HistCustNo.clear();
    hide();
}

int TfrmJON012::focusedRecord() const {
    const QModelIndex current = cxGVeOrderList->currentIndex();
    return current.isValid() ? model_->recordOfRow(current.row()) : -1;
}

void TfrmJON012::selectOwnerTab() {
    // The tool tip serves as the key of the tab, so changing its text changes which tab is
    // selected.
    if (OrderTabsHost* board = host<OrderTabsHost>())
        board->selectOrderTab(toolTip());
}

TfrmJON01* TfrmJON012::slotWindow() const { return orderWindow_; }

// A null window empties the pointer but leaves the tag at the previous slot.
void TfrmJON012::belongTo(TfrmJON01* window) {
    orderWindow_ = window;
    if (window)
        setTag(this, window->slot());
}

void TfrmJON012::cxGVeOrderListCellDblClick(int recordIndex) {
    // Comes first because activeOrderWindow below depends on the selected tab. It happens even
    // when the record index turns out to be invalid.
    selectOwnerTab();
    if (recordIndex < 0 || recordIndex >= model_->recordCount())
        return;
    OrderLookupHost* board = host<OrderLookupHost>();
    auto* window = board ? qobject_cast<TfrmJON01*>(board->activeOrderWindow()) : nullptr;
    if (!window)
        return;
    const QStringList& record = model_->record(recordIndex);
    const StoredAddress arrival = pastOrderArrival(record);
    OrderAddressRegion& address = *window->pnlDelivery;
    // With pnlAddr2 hidden there is one place for an address, so the arrival goes into 1 and the
    // departure is not used. Otherwise the departure goes into 1 and the arrival into 2. isHidden
    // asks about the panel's own state, so a parent that is off screen does not count as hidden.
    if (window->pnlAddr2->isHidden()) {
        address.setDestinationKeys(arrival);
        address.putStoredAddress(1, arrival, RouteEnd::Destination);
        return;
    }
    address.putStoredAddress(1, pastOrderDeparture(record), RouteEnd::Start);
    address.setDestinationKeys(arrival);
    address.putStoredAddress(2, arrival, RouteEnd::Destination);
}

void TfrmJON012::N4Click() {
    // The focused row only permits the action; the recipient comes from the order window's draft,
    // not from the past order.
    if (focusedRecord() < 0)
        return;
    TfrmJON01* window = slotWindow();
    if (!window)
        return;
    const QString sender = RemoveChar(QStringLiteral("-"), window->func_SelBranchTelNo());
    // "010-1234-5678" becomes "01012345678", the form isMobile expects.
    const QString recipient = RemoveChar(QStringLiteral("-"), window->draft.customer().callTel);
    if (!isMobile(recipient)) {
        ShowMessageBox(kNotMobile, kBoxInfo);
        return;
    }
    const QString className = QStringLiteral("Tfrm_SMS01");
    // A window already registered under this name is reused; otherwise one is created with this
    // window as owner.
    QWidget* dialog = featureWindow(className);
    if (!dialog)
        dialog = createFeatureWindow(className, this);
    if (auto* sms = dynamic_cast<SmsSendDialog*>(dialog)) {
        sms->prepareMessage(sender, {recipient});
        dialog->show();
    }
    // Reached even if no SMS window could be shown, but not after the early returns above.
    if (OrderBoardHost* board = host<OrderBoardHost>())
        board->resumeTimedRefresh();
}

void TfrmJON012::N2Click() {
    const int level = g_UserInfo.level(10);
    // Levels 20, 21 and 22 keep their titles and widths in sections of their own.
    const bool storeLevel = level >= 20 && level <= 22;
    const QString titles = storeLevel ? QStringLiteral("Accept_TitleG") : QStringLiteral("Accept_Title");
    const QString sizes = storeLevel ? QStringLiteral("Accept_Title_SizeG") : QStringLiteral("Accept_Title_Size");
    bool ok = g_IniFile != nullptr;
    if (ok) {
        // Both sections are erased first, so no key of a column that no longer exists survives.
        // Each column then writes its index as the key, with the model's caption and the grid's
        // current width. The first failed write ends the loop and, like a missing INI, brings up
        // the message.
        g_IniFile->EraseSection(titles);
        g_IniFile->EraseSection(sizes);
        for (int c = 0; c < model_->columnCount() && ok; ++c) {
            const QString key = QString::number(c);
            ok = g_IniFile->WriteString(titles, key, model_->columns().at(c).caption) &&
                 g_IniFile->WriteString(sizes, key, QString::number(cxGVeOrderList->columnWidth(c)));
        }
    }
    if (!ok)
        AskSystem(QString(), QStringLiteral("title setting fail"), false);
}
