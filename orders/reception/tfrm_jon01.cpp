/*
 * Assembles the order window from its regions and carries what one region reports to the others,
 * with one shared draft holding the order's values. The constructor binds the regions to the
 * draft, connects them, clears the form and keeps that blank state. Buttons and function keys meet
 * in runButtonAction, which passes the work to save, edit or this class. Leaving an order runs
 * btnCmdExitClick and proc_OrderWinClose, which reset and hide the window so that it can serve
 * another order. The slot is the widget's tag, and lookup windows shared between order windows are
 * matched to an order by it.
 */
#include "orders/reception/tfrm_jon01.h"

#include "core/grid/grid_model.h"
#include "core/session/branch_selector.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/grid/grid_model.h"
#include "core/settings/ini_copies.h"
#include "core/ui/digit_keys.h"
#include "core/ui/field_note.h"
#include "core/ui/order_board_host.h"
#include "core/ui/order_tabs_host.h"
#include "core/ui/plain_text_limit.h"
#include "core/ui/tab_order.h"
#include "core/ui/tool_window.h"
#include "core/ui/vcl_color_qt.h"
#include "core/ui/widget_routines.h"
#include "core/master/map_files.h"
#include "orders/reception/customer_lookup.h"
#include "orders/reception/lookup_placement.h"
#include "orders/reception/tfrm_com40.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon014.h"
#include "orders/reception/tfrm_jon016.h"
#include "orders/reception/tfrm_jon017.h"
#include "orders/reception/tfrm_jon019.h"
#include "orders/reception/tfrm_jon30.h"
#include "orders/reception/tfrm_jon32.h"
#include "orders/reception/tfrm_jon33.h"
#include "orders/reception/wrap_button.h"

#include <QApplication>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <exception>
#include <optional>
#include <utility>

namespace {

const QString kSettledOrder =
    QStringLiteral("정산이 종료된 오더는 수정 할 수 없고, 내용만 볼 수 있습니다.");
constexpr int kCloseArmed = 99; // tmFormClose's Tag while a save or a refused load wants the window closed

void setMoney(QDoubleSpinBox* edit, double value) { edit->setValue(value); }

} // namespace

TfrmJON01::TfrmJON01(QWidget* owner) : QWidget(owner, Qt::Window) {
    setupUi(this);
    // The narrow side buttons and the save buttons show their captions on more lines.
    wrapButtonCaptions({btnDongOK, cxButton15, btnCuInfo, cxButton13, ButtonBusinessUser, ButtonBrService, btnOldCont});
    // Both timers have to exist before connectAddressRows and connectGoods, which configure them
    // and use them as connection targets.
    tmr_area = new QTimer(this);
    tmFormClose = new QTimer(this);
    // The draft follows each control before any handler of the control runs, so a handler
    // reads the draft as the control shows it.
    pnlDelivery->setParts({pnlAddr2, Panel22, pnlAreaSearch});
    pnlOrderInfoView->bindDraft(draft);
    pnlBtnBottom->bindDraft(draft);
    pnlCustomer->bindDraft(draft);
    kind.bindDraft();
    Panel1->bindDraft(draft, *this);
    Panel12->bindDraft(draft);
    Panel19->bindDraft(draft);
    pnlDelivery->bindDraft(draft);
    Panel16->bindDraft(draft, *this);
    pnlPayment->bindDraft(draft, *this);
    pnlGoods->bindDraft(draft);
    connectAddressRows();
    pnlCustomer->attach(*this);
    // The goods pick's name box takes the keys of the second telephone.
    pnlGoods->watchNameBox(pnlCustomer);
    connect(pnlCustomer, &OrderCustomerRegion::addressFound, pnlDelivery, &OrderAddressRegion::putFoundAddress);
    connect(pnlCustomer, &OrderCustomerRegion::foundAddressTakenBack, pnlDelivery,
            &OrderAddressRegion::takeBackFoundAddress);
    connectGoods();
    // The caption names the slot's order (and is its tab text); the window shows it too.
    connect(this, &QWidget::windowTitleChanged, pnlOrderInfoView, &OrderHeaderRegion::showCaption);
    // The signal reports later changes only, so the present caption is handed over once by hand.
    pnlOrderInfoView->showCaption(windowTitle());
    connectRegions();
    connectButtons();
    connectFunctionKeys();
    LetMemosPassTab(pnlForm);
    // What the wire's code page cannot carry is refused wherever it comes in; an amount that
    // cannot go below 0 takes no minus sign.
    RefuseUncarriedCharactersIn(this);
    RefuseMinusSignIn(this);
    // FormCreate clears the form through the draft and the regions, so the binding and the
    // connections above must already stand.
    FormCreate();
    PrepareFieldNote(this);
    // Taken last, from the freshly cleared form: whatever changes a starting value has to run
    // before this point, or the blank state will not match an untouched window.
    blank_.order = draft.state();
    blank_.form = FormState::of(*this);
}

int TfrmJON01::slot() const { return tagOf(this); }

// These marks have no members of their own. Getter and setter both work on the draft, so a change
// to the draft's header made elsewhere is seen here at once.
bool TfrmJON01::callerIdMark() const { return draft.header().callerId; }
void TfrmJON01::setCallerIdMark(bool on) {
    draft.editHeader([on](DraftHeader& h) { h.callerId = on; });
}
bool TfrmJON01::keepOrderNumberMark() const { return draft.header().keepOrderNumber; }
void TfrmJON01::setKeepOrderNumberMark(bool on) {
    draft.editHeader([on](DraftHeader& h) { h.keepOrderNumber = on; });
}
bool TfrmJON01::copyMark() const { return draft.header().copyMark; }
void TfrmJON01::setCopyMark(bool on) {
    draft.editHeader([on](DraftHeader& h) { h.copyMark = on; });
}
QString TfrmJON01::openingState() const { return draft.header().openingState; }
void TfrmJON01::setOpeningState(const QString& state) {
    draft.editHeader([&state](DraftHeader& h) { h.openingState = state; });
}
QString TfrmJON01::lookedUpTelNo() const { return draft.customer().lookedUpTel; }
void TfrmJON01::setLookedUpTelNo(const QString& number) {
    draft.editCustomer([&](DraftCustomer& c) { c.lookedUpTel = number; });
}

// The caption doubles as state: the title 수정 marks an order opened for change.
// proc_FocusEditClear, pressNewOrderKey and proc_PastOrdersLoad all depend on it, so the title
// cannot be reworded on its own.
bool TfrmJON01::openedForChange() const { return windowTitle() == QStringLiteral("수정"); }
bool TfrmJON01::serviceKindLocked() const { return !pnlServiceKind->deskChoiceEnabled(); }
bool TfrmJON01::editingLoadedOrder() const { return orderSlot.editing(); }
QString TfrmJON01::editedOrderMileage() const { return orderSlot.mileage(); }
int TfrmJON01::startSlot() const { return slot(); }

// What the start point, the fee panel, the payment and the reservation tell: the other
// regions' work they set off. The draft is the context: the regions' members go before the
// child widgets while the window is destroyed, and a focus change then must reach none of them.
void TfrmJON01::connectRegions() {
    OrderFeesRegion* fees = Panel16;
    OrderPaymentRegion* payment = pnlPayment;
    connect(Panel1, &OrderStartRegion::branchActivated, &draft, [fees] { fees->cboBranchClick(); });
    connect(Panel1, &OrderStartRegion::storeActivated, &draft, [fees] { fees->storeChosen(); });
    connect(Panel1, &OrderStartRegion::customerLookupWanted, &draft,
            [this] { pnlCustomer->proc_CustomerSelect(1, false); });
    connect(Panel1, &OrderStartRegion::errandMenuWanted, &draft, [this] { proc_ErrandMenuShow(false); });
    // A coordinate (or the area kind) typed or applied computes the distance, but for an edit
    // the reset marks (Tag 1) while it empties it.
    for (QLineEdit* edit : pnlDelivery->pointEdits())
        connect(edit, &QLineEdit::textChanged, &draft, [fees, edit] {
            if (tagOf(edit) != 1)
                fees->coordinateChanged();
        });
    connect(fees, &OrderFeesRegion::totalsWanted, &draft, [payment] { payment->proc_TotalsRefresh(); });
    connect(fees, &OrderFeesRegion::goodsTotalWanted, &draft, [this] { pnlGoods->proc_GoodsTotalQuiet(); });
    connect(fees, &OrderFeesRegion::cardPaymentOffered, &draft, [payment](bool offered) {
        payment->showCardPayment(offered);
    });
    connect(fees, &OrderFeesRegion::riderPaymentOffered, &draft, [payment](bool cashBalance) {
        payment->chooseRiderPayment(cashBalance);
    });
    connect(fees, &OrderFeesRegion::storeOfBranchWanted, &draft,
            [this](int index) { Panel1->selectStoreOfBranch(index); });
    connect(fees, &OrderFeesRegion::serviceFeeEntered, &draft, [this] { Panel12->focusMemo(); });
    // Moving to the money puts the address search away and totals again.
    connect(fees, &OrderFeesRegion::amountEntered, &draft, [this, payment](bool money) {
        pnlDelivery->proc_AreaSearchClose();
        if (money)
            payment->proc_TotalsRefresh();
    });
    connect(payment, &OrderPaymentRegion::amountEntered, &draft, [this, payment] {
        pnlDelivery->proc_AreaSearchClose();
        payment->proc_TotalsRefresh();
    });
    connect(payment, &OrderPaymentRegion::cashReceiptAsked, &draft, [this] { ButtonCashPaperClick(); });
    connect(Panel19, &OrderReservationRegion::forcedRiderAsked, &draft, [this] {
        // Without a board the request for a rider pick is dropped.
        if (OrderBoardHost* board = host<OrderBoardHost>())
            board->showRiderPickFor(this);
    });
}

void TfrmJON01::connectAddressRows() {
    pnlDelivery->attach(*this);
    // Entering one of these controls means the desk has moved on from the address search, so its
    // list is closed.
    QList<QWidget*> closers = pnlCustomer->telephoneEdits();
    closers << btnCuInfo << btnOldCont << Panel1->searchClosers();
    pnlDelivery->closeSearchOnFocus(closers);
    // The fee and payment amounts put the search away through their regions' amountEntered.
    pnlGoods->watchNameBox(pnlDelivery);
    pnlGoods->watchAmountBox(pnlDelivery);
    pnlGoods->watchAmountBox(this);
    // Single-shot, as one start stands for one pending search. Starting it again while it runs
    // begins the wait anew, so quick typing ends in one search rather than one for each key.
    tmr_area->setSingleShot(true);
    tmr_area->setInterval(5);
    connect(tmr_area, &QTimer::timeout, this, &TfrmJON01::tmr_areaTimer);
    // This timer repeats, unlike tmr_area: it ticks every 80 ms until tmFormCloseTimer stops it.
    tmFormClose->setInterval(80);
    connect(tmFormClose, &QTimer::timeout, this, &TfrmJON01::tmFormCloseTimer);
}

// A spin box watched by this window has the totals worked out again when it gains the focus. The
// event is then passed to the base class, so the box still receives it.
bool TfrmJON01::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && qobject_cast<QDoubleSpinBox*>(watched))
        proc_TotalsRefresh();
    return QWidget::eventFilter(watched, event);
}

// Tab follows the order the controls have on the screen within the three areas, not Qt's own tab
// chain. Qt's order is the fallback when no next control is found there.
bool TfrmJON01::focusNextPrevChild(bool next) {
    const QList<QWidget*> areas{pnlOrderInfoView, pnlForm, pnlSide};
    QWidget* to = NextControlAsSeen(areas, focusWidget(), next);
    // A detail edit before its dong (entering it would send the focus back) is passed by; the
    // two detail edits never stand side by side.
    if (to && pnlDelivery->tabPasses(to))
        to = NextControlAsSeen(areas, to, next);
    if (!to)
        return QWidget::focusNextPrevChild(next);
    // The reason tells the control how it was reached; a line edit, for one, selects its text when
    // entered by Tab. Returning true tells Qt that the focus has been moved.
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// One timer serves two searches, and the name of the edit last searched from decides between them:
// "cxedStoreName" goes to the goods region, a name outside the three listed goes to the address
// region.
void TfrmJON01::tmr_areaTimer() {
    tmr_area->stop();
    tmr_area->setInterval(0);
    const QString& name = record.SearchEditName;
    if (name == QLatin1String("cxedGoodsName") || name == QLatin1String("cxedGoodsName2") ||
        name == QLatin1String("cxedStoreName")) {
        pnlGoods->proc_GoodsSearchTyped();
    } else {
        pnlDelivery->tmr_areaTimer();
    }
    QApplication::restoreOverrideCursor();
}

void TfrmJON01::tmFormCloseTimer() {
    // Ticks that come before the tag is armed are passed over and the timer runs on. The first
    // armed tick stops it, so the exit runs once; with a CloseAction other than "CLOSE" the timer
    // stops and the window stays open.
    if (tagOf(tmFormClose) != kCloseArmed)
        return;
    tmFormClose->stop();
    if (record.CloseAction == QLatin1String("CLOSE"))
        btnCmdExitClick();
}

void TfrmJON01::connectButtons() {
    connect(pnlBtnBottom, &OrderButtonsRegion::actionPressed, this, &TfrmJON01::runButtonAction);
    connect(btnCuInfo, &QPushButton::clicked, this, &TfrmJON01::btnCuInfoClick);
    connect(btnOldCont, &QPushButton::clicked, this, &TfrmJON01::btnOldContClick);
    connect(ButtonBusinessUser, &QPushButton::clicked, this, &TfrmJON01::ButtonBusinessUserClick);
    connect(ButtonBrService, &QPushButton::clicked, this, &TfrmJON01::ButtonBrServiceClick);
    connect(btnDongOK, &QPushButton::clicked, Panel1, [this] { Panel1->btnDongOKClick(0); });
    connect(cxButton15, &QPushButton::clicked, Panel1, [this] { Panel1->btnDongOKClick(1); });
    connect(cxButton13, &QPushButton::clicked, this, [this] {
        kind.cxButton13Click();
        if (frmJON019)
            frmJON019->takeKeys();
    });
    // The region reports a number, which is turned back into its button. A click by the user and
    // the default chosen in layoutForStoreUser thus take the same way through cxRadioButton1Click.
    connect(pnlServiceKind, &OrderServiceRegion::radioClicked, this,
            [this](int number) { cxRadioButton1Click(pnlServiceKind->radio(number)); });
}

// The keys the bottom buttons name act from wherever the focus is in the form, while their
// button is enabled (proc_FunctionKey asks the button). A key held down saves once.
void TfrmJON01::connectFunctionKeys() {
    for (const Qt::Key key : {Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F12}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // Limits the key to this window and its children: with several order windows in one main
        // window, the one holding the focus acts.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, [this, key] { proc_FunctionKey(virtualKeyOf(key)); });
    }
}

// What the goods region tells goes to the parts that act on it.
void TfrmJON01::connectGoods() {
    QList<QWidget*> memos{Panel12->memoEdit()};
    memos << pnlDelivery->memoEdits() << Panel1->memoEdit();
    pnlGoods->leadIntoSearch(memos);
    // start(pauseMs) also makes the pause the timer's interval, which is why the interval is put
    // back to 0 once the search has run or been stopped.
    connect(pnlGoods, &OrderGoodsRegion::searchDue, tmr_area, [this](int pauseMs) { tmr_area->start(pauseMs); });
    connect(pnlGoods, &OrderGoodsRegion::searchStopped, tmr_area, [this] {
        // Drops a search that is still waiting for its pause to end.
        tmr_area->stop();
        tmr_area->setInterval(0);
    });
    connect(pnlGoods, &OrderGoodsRegion::goodsTotalled, this, [this] { pnlPayment->proc_TotalsRefresh(); });
    connect(pnlGoods, &OrderGoodsRegion::storeSumsDue, this, [this] { Panel16->proc_StoreSumsRefresh(); });
    // The order matters: proc_StoreSummaryShow first marks the summary window with this slot, then
    // the refresh runs.
    connect(pnlGoods, &OrderGoodsRegion::storeSummaryAsked, this, [this] {
        proc_StoreSummaryShow();
        Panel16->proc_StoreSummaryRefresh();
    });
    connect(pnlGoods, &OrderGoodsRegion::searchListEntered, this, [this] { pnlDelivery->setAreaPanelHold(true); });
    connect(pnlGoods, &OrderGoodsRegion::goodsNameDone, Panel16, [this] { Panel16->focusServiceFee(); });
}

void TfrmJON01::FormCreate() {
    // Creating stays set through the whole first clearing, including what the changed draft values
    // set off in the regions.
    record.Creating = true;
    // Both marks must be off before proc_ScreenClear, because clearEntryFields keeps the call
    // number or the order number while its mark is set.
    setCallerIdMark(false);
    setKeepOrderNumberMark(false);
    pnlDelivery->emptyResults();
    pnlGoods->clearLines();
    pnlDelivery->clearSearchEdits();
    pnlGoods->clearSearchEdits();
    Panel12->showMemo();
    pnlGoods->clearEntryBoxes(0);
    record.SearchEditName.clear();
    record.BranchNames.clear();
    record.BranchCodes.clear();
    record.StoreNames.clear();
    record.StoreCodes.clear();
    proc_ScreenClear(false, false);
    record.Creating = false;
    pnlBtnBottom->setFixedHeight(57);
}

void TfrmJON01::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs once for each order the window serves. exchange sets the flag and yields its
    // former value, so showing a hidden window again does not repeat it; proc_OrderWinClose lowers
    // the flag for the next order.
    if (!std::exchange(shownForSlot_, true))
        FormShow();
}

void TfrmJON01::FormShow() {
    pnlCustomer->bindPopup();
    record.ServiceKind = 0;
    if (OrderPanelHost* board = host<OrderPanelHost>())
        board->enableAccept();
    record.AddrSigungu.clear();
    record.AddrDong.clear();
    record.AddrPlace.clear();
    // The mileage notice lies over the top of the price panel, its parent.
    Panel16->placeMileageNotice();
    pnlServiceKind->showForStoreUser(false);
    pnlBtnBottom->setFixedHeight(61);
    draft.editRoute([](DraftRoute& r) { r.startFront = r.startReal = r.destFront = r.destReal = QString(); });
    placeLookupWindowsOnce();
    // Comes last because it overrides showForStoreUser(false) from above and may click a service
    // kind, which needs the fields already reset.
    if (g_UserInfo.storeUser())
        layoutForStoreUser();
}

// The lookup windows open beside the board's order panel inside the main window; the user
// may move them after the first showing, so only the first showing of any order window
// places them.
void TfrmJON01::placeLookupWindowsOnce() {
    OrderPanelHost* board = host<OrderPanelHost>();
    const std::optional<QPoint> anchor = board ? board->claimLookupPlacement() : std::nullopt;
    if (!anchor)
        return;
    const QWidget* frame = window();
    // window() is this widget itself while the order window stands alone; the free area of the
    // screen then takes the place of the main window.
    const QRect area = frame != this ? frame->geometry() : screen()->availableGeometry();
    const LookupPlacement at{area, board->besideOrderPanel().x(), anchor->y() + 99};
    if (frm_JON30)
        placeDongWindow(*frm_JON30, at);
    if (frmJON019) {
        // Resized first, since the left edge is worked out from the width: a right limit of 1200
        // less 786 puts the window at x 414.
        frmJON019->resize(786, 445);
        placeInside(frmJON019, at.right - frmJON019->width(), at.top, area);
    }
    if (frm_Jon32) {
        frm_Jon32->resize(875, 445);
        placeInside(frm_Jon32, area.left() + 5, at.top, area);
    }
    if (frmJON33)
        placeInside(frmJON33, at.right - frmJON33->width() - 4, at.top, area);
}

void TfrmJON01::layoutForStoreUser() {
    pnlBtnBottom->hideDeskPanel();
    pnlServiceKind->showForStoreUser(true);
    // A default of "1" clicks radio 4 and "2" clicks radio 5; another value leaves the service
    // kind as it stands.
    QRadioButton* radio = nullptr;
    if (g_DefaultServiceKind == QLatin1String("1"))
        radio = pnlServiceKind->radio(4);
    else if (g_DefaultServiceKind == QLatin1String("2"))
        radio = pnlServiceKind->radio(5);
    if (radio)
        cxRadioButton1Click(radio);
}

// Clears in three steps: the entry fields unless they are to be kept, then what is reset in any
// case, then the choices of branch and store on request. (false, false) gives an empty form with
// its choices untouched, as FormCreate and proc_OrderWinClose use it.
void TfrmJON01::proc_ScreenClear(bool keepFields, bool rebuild) {
    if (!keepFields)
        clearEntryFields();
    clearAlways();
    if (rebuild)
        rebuildCombos();
}

void TfrmJON01::clearEntryFields() {
    // The order number survives while its mark is set; the rider's name goes in either case.
    draft.editHeader([](DraftHeader& h) {
        if (!h.keepOrderNumber)
            h.orderNo.clear();
        h.riderName.clear();
    });
    // The mark lies in the header part of the draft, so it is read before the customer part is
    // edited. With the mark on, the call number stays while both other telephone numbers are
    // emptied.
    const bool keepCallNumber = callerIdMark();
    draft.editCustomer([keepCallNumber](DraftCustomer& c) {
        if (!keepCallNumber)
            c.callTel.clear();
        c.tel.clear();
        c.secondTel.clear();
    });
    pnlDelivery->clearPoints();
    // One amount at a time, each followed by what its change sets off.
    for (double DraftFees::*amount :
         {&DraftFees::goodsPrice, &DraftFees::deliveryFee, &DraftFees::goodsSurcharge, &DraftFees::storeFee})
        draft.editFees([amount](DraftFees& f) { f.*amount = 0; });
    draft.editFees([](DraftFees& f) { f.feeRed = false; });
    Panel16->forgetPricedFee();
    record.DelayMinutes = QStringLiteral("0");
    // The service fee starts from the user's own setting, not from 0 like the amounts above.
    draft.editFees([](DraftFees& f) { f.serviceFee = g_UserInfo.ServiceFee; });
    pnlPayment->proc_TotalsRefresh();
    // Reset after the totals, so that nothing the refresh may have put into the payment amounts is
    // left behind.
    draft.editPayment([](DraftPayment& p) { p.amounts = PaymentAmounts{}; });
    draft.editFees([](DraftFees& f) { f.distance = 0; });
    draft.editKind([](DraftKind& k) { k.orderCount = QStringLiteral("1"); });
    draft.editKind([](DraftKind& k) { k.memo.clear(); });
    // One reading of the clock gives both date and time; two readings could fall on either side of
    // midnight.
    const QDateTime now = Clock::now();
    draft.editReservation([&now](DraftReservation& r) {
        r.reserved = false;
        r.date = now.date();
        r.time = now.time();
        r.forced = false;
        r.forcedRider.clear();
    });
    pnlGoods->clearLines();
    pnlDelivery->proc_AreaSearchClose();
    proc_PanelColor(10);
    pnlGoods->proc_GoodsPanelHide();
}

// Runs even when the entry fields are kept. It lifts the locks on service kind and branch, and it
// also empties the row texts and the route's start and destination values, so a caller that keeps
// the fields must set those again if it needs them.
void TfrmJON01::clearAlways() {
    pnlCustomer->showNumbersPlain();
    pnlServiceKind->setDeskChoiceEnabled(true);
    Panel12->showMemo();
    pnlGoods->clearEntryBoxes(1);
    Panel1->enableBranch();
    record.AreaSido.clear();
    record.AreaSigungu.clear();
    record.AreaDong.clear();
    pnlDelivery->clearRowTexts();
    draft.editRoute([](DraftRoute& r) { r.startFront = r.startReal = r.destFront = r.destReal = QString(); });
    pnlGoods->clearSearchEdits();
}

void TfrmJON01::rebuildCombos() {
    const bool storeUser = g_UserInfo.storeUser();
    // The same service kind has two buttons: radio 1 for desk users and radio 4 for store-level
    // users.
    const bool orderAgency =
        (pnlServiceKind->isChecked(1) && !storeUser) || (pnlServiceKind->isChecked(4) && storeUser);
    // A quick-service order lists its branches at the lookup and takes the one nearest its start.
    const int level = g_UserInfo.level(10);
    // Levels 20, 21 and 22 get false for the first choice even with an order agency; 19 and 23 get
    // true.
    Panel1->rebuildChoices(orderAgency && (level < 20 || level > 22),
                           pnlServiceKind->isChecked(5) && storeUser);
}

void TfrmJON01::proc_FocusEditClear() {
    // cxTextEdit3 is the edit parkFocus sends the keys to, so text may have gathered in it. An
    // order opened for change keeps it.
    if (windowTitle() != QStringLiteral("수정"))
        cxTextEdit3->clear();
}

void TfrmJON01::proc_CustomerStateClear() {
    record.clearCustomerState();
    pnlCustomer->forgetFoundCustomer();
    if (frmJON016)
        frmJON016->cxGrid1->setRowCount(0);
    // The past orders beside the window belong to the customer just cleared.
    if (frmJON012 && tagOf(frmJON012) == slot()) {
        // The window is shared between order windows. Its tag has just been compared with this
        // slot, so a list that belongs to another order is left alone.
        frmJON012->orderList()->clear();
        frmJON012->HistCustNo.clear();
    }
}

void TfrmJON01::btnCmdExitClick() {
    // Slot and stored number are taken before the reset below touches the window. The exchange
    // also empties StoredOrderNo, so leaving a later order does not lead the board back to this
    // one.
    const int mySlot = slot();
    OrderTabsHost* board = host<OrderTabsHost>();
    const QString stored = std::exchange(record.StoredOrderNo, QString());
    edit.Proc_ConfSlip_Select(QStringLiteral("2"));
    save.forgetUnfinished();
    proc_OrderWinClose();
    for (QWidget* lookup : std::initializer_list<QWidget*>{frmJON012, frmJON014, frmJON016, frmJON017, frmJON019,
                                                           frm_Jon32})
        if (lookup)
            lookup->hide();
    // Counted after proc_OrderWinClose has removed this order's tab: 0 means that no other order
    // is open, and the two windows other orders could still use are put away as well.
    if (!board || board->orderTabCount() == 0) {
        if (frm_JON30)
            frm_JON30->hide();
        // close() rather than hide(), so that closeEvent of that window forgets its customer.
        if (frmCom40)
            frmCom40->close();
    }
    clearMapSlot(mySlot);
    QApplication::restoreOverrideCursor();
    // The slot is emptied after the window has been reset and before the board is refreshed, so
    // the refresh no longer finds this order in it.
    orderSlot.clear();
    draft.setLoaded({});
    record.DongStoreCode.clear();
    if (OrderBoardHost* orders = host<OrderBoardHost>()) {
        orders->refreshBoard();
        // The desk goes on from the board: on the order just stored, or where it stood.
        orders->takeKeysOn(stored);
    }
}

void TfrmJON01::proc_OrderWinClose() {
    // The tab is found by its caption, so the caption is read here and the title is emptied only
    // after the tab is gone.
    const QString caption = windowTitle();
    // Whatever fails while the window resets, the tab and the board's panels must still
    // be put in order, or the slot would stay taken with no tab to reach it.
    try {
        // As in FormCreate, the marks go first; otherwise proc_ScreenClear would carry the order
        // number or the call number into the next order.
        setCopyMark(false);
        setCallerIdMark(false);
        setKeepOrderNumberMark(false);
        setOpeningState(QString());
        draft.editHeader([](DraftHeader& h) { h.dayMode = 0; });
        draft.editReservation([](DraftReservation& r) { r.forcedRider.clear(); });
        Panel12->showMemo();
        pnlDelivery->emptyResults();
        pnlGoods->clearLines();
        if (OrderTabsHost* board = host<OrderTabsHost>())
            board->deleteOrderTab(caption);
        if (customerPopup)
            customerPopup->slotClosed();
        if (frmJON016)
            frmJON016->setToolTip(QString());
        if (frmJON014)
            frmJON014->summaryModel()->clear();
        // The inner try keeps a failure in the clearing from skipping the branch and goods resets
        // that follow it.
        try {
            proc_ScreenClear(false, false);
            proc_SaveButtonsEnable(true);
            proc_CustomerStateClear();
        } catch (const std::exception&) {
        }
        // Done here as well, so the caller's number goes even if the clearing above broke off
        // before reaching it.
        draft.editCustomer([](DraftCustomer& c) { c.callTel.clear(); });
        pnlCustomer->greyCallNumberWhenDisabled();
        Panel1->resetBranch();
        record.zeroGoods();
    } catch (const std::exception&) {
    }
    setWindowTitle(QString());
    hide();
    // The window is hidden, not destroyed; lowering the flag makes the next showing count as a new
    // opening.
    shownForSlot_ = false;
    OrderTabsHost* board = host<OrderTabsHost>();
    if (board && board->orderTabCount() == 0)
        board->orderTabsGone();
}

void TfrmJON01::proc_FunctionKey(int key) {
    using Action = OrderButtonsRegion::Action;
    // The keys press the buttons instead of calling the saves, so they pass through
    // runButtonAction like a click. The three keys for a new order take the extra test in
    // pressNewOrderKey.
    switch (orderKeyAction(key)) {
    case OrderKeyAction::UpdateSave:
        pnlBtnBottom->press(Action::Update);
        break;
    case OrderKeyAction::Exit:
        pnlBtnBottom->press(Action::Exit);
        break;
    case OrderKeyAction::Accept:
        pressNewOrderKey(Action::Accept);
        break;
    case OrderKeyAction::Wait:
        pressNewOrderKey(Action::Wait);
        break;
    case OrderKeyAction::Question:
        pressNewOrderKey(Action::Question);
        break;
    case OrderKeyAction::None:
        break;
    }
}

// F9, F10 and F12 store a new order from the form. An order opened by 수정 would be stored a
// second time that way, where the copy buttons first ask whether the desk means a new order;
// the keys store nothing there (수정(F7) stores the edit).
void TfrmJON01::pressNewOrderKey(OrderButtonsRegion::Action action) {
    if (!openedForChange())
        pnlBtnBottom->press(action);
}

void TfrmJON01::runButtonAction(OrderButtonsRegion::Action action) {
    using Action = OrderButtonsRegion::Action;
    // A save key pressed in a goods cell leaves its editor open: the save, its checks first,
    // must read the value the desk sees there, not the one the line held before.
    if (action != Action::Exit && action != Action::ChangeToDelivery && action != Action::ChangeToOrder)
        pnlGoods->handOverOpenCell();
    // Saves go to save and the two changes of kind go to edit. Update and exit stay in this class:
    // the first has checks to pass before it saves, the second has to take the whole window down.
    switch (action) {
    case Action::Accept: save.btnCmdJoinClick(); break;
    case Action::AcceptCopy: save.btnCmdJoinCopyClick(); break;
    case Action::Wait: save.btnCmdWaitClick(); break;
    case Action::WaitCopy: save.btnCmdWaitCopyClick(); break;
    case Action::Question: save.btnCmdQuestionClick(); break;
    case Action::RefuseSms: save.btnCmdNoSmsClick(); break;
    case Action::OwnDelivery: save.btnOwnerDeliveClick(); break;
    case Action::DeliveryCopy: save.deliveryCopyClick(); break;
    case Action::Update: updateSave(); break;
    case Action::Exit: btnCmdExitClick(); break;
    case Action::ChangeToDelivery: edit.btnChangeDeliveClick(); break;
    case Action::ChangeToOrder: edit.btnChangeOrderClick(); break;
    }
}

void TfrmJON01::updateSave() {
    // Tested before anything else: an order accepted before the current business day can be viewed
    // but not changed, so the box is shown and no save is started.
    if (acceptedBeforeBusinessDay(orderSlot.acceptTime(), Clock::now())) {
        ShowMessageBox(kSettledOrder, QStringLiteral("QMLXI"));
        return;
    }
    // readyForUpdate can still turn the save down; nothing has been sent at that point.
    if (!edit.readyForUpdate())
        return;
    save.proc_OrderSave(QStringLiteral("UPDATE"));
}

void TfrmJON01::proc_SaveButtonsEnable(bool enabled) { pnlBtnBottom->setSavesEnabled(enabled); }

// A call with busy set only locks the parts. The call that ends the wait unlocks them, takes back
// one override cursor and enables the saves, so each locking call needs its counterpart on every
// way out of a request.
void TfrmJON01::proc_BusyState(bool busy, bool restoreCallNumber) {
    // Nothing the window shows may change the order while its request waits.
    for (QWidget* part : std::initializer_list<QWidget*>{pnlJonMain, customerPopup, frmJON012})
        if (part)
            part->setEnabled(!busy);
    if (busy)
        return;
    QApplication::restoreOverrideCursor();
    proc_SaveButtonsEnable(true);
    // Puts the caller's number back into the telephone field, but only in a window opened by a
    // call.
    if (restoreCallNumber && callerIdMark())
        draft.editCustomer([](DraftCustomer& c) { c.tel = c.callTel; });
}

void TfrmJON01::proc_SideButtons(bool customerInfo, bool dongAndGoodsMenu, bool store, bool customerList,
                                 bool errandMenu) {
    pnlCusInfo->setVisible(customerInfo);
    pnlDongOK->setVisible(dongAndGoodsMenu);
    pnlDeliveryGoods->setVisible(dongAndGoodsMenu);
    pnlOrdSt->setVisible(store);
    PanelBusinessUser->setVisible(customerList);
    PanelBrService->setVisible(errandMenu);
    int top = 0;
    // Each panel starts where the call before it ended, so the order of this list is the order
    // from top to bottom.
    for (QWidget* panel : std::initializer_list<QWidget*>{pnlDongOK, pnlDeliveryGoods, pnlCusInfo, pnlOrdSt,
                                                          PanelBusinessUser, PanelBrService, pnlUseInfo})
        top = StackPanel(panel, top);
}

// This method and proc_PanelHeights change what is shown and how high it is. The panels get their
// places in proc_PanelStack, which therefore has to run after both.
void TfrmJON01::proc_KindPanels(bool startStore, bool secondAddress, bool goodsSearch, bool goodsGrid,
                                bool riderPayment, bool moveButtons, bool quickPayment) {
    Panel1->showAffiliate(startStore);
    pnlAddr2->setVisible(secondAddress);
    pnlGoods->showParts(goodsSearch, goodsGrid);
    pnlPayment->showRiderPayment(riderPayment);
    Panel22->setVisible(moveButtons);
    pnlPayment->showQuickPayment(quickPayment);
}

void TfrmJON01::proc_PanelHeights(int payment, int price, int goodsGrid) {
    pnlPayment->setPaymentHeight(payment);
    Panel16->resize(Panel16->width(), price);
    pnlGoods->setGridHeight(goodsGrid);
}

void TfrmJON01::proc_PanelStack() {
    // The stack begins at the lower edge of Panel7: at y 40 with a height of 26, the first panel
    // is placed from 66.
    int top = Panel7->y() + Panel7->height();
    for (QWidget* panel : std::initializer_list<QWidget*>{Panel1, Panel22, pnlAddr2, Panel12, pnlGoods, pnlDelivery,
                                                          Panel16, pnlPayment, Panel19, pnlBtnBottom})
        top = StackPanel(panel, top);
}

void TfrmJON01::btnCuInfoClick() {
    if (customerPopup) {
        customerPopup->hideAsWindow();
        customerPopup->show();
        customerPopup->raise();
        // The desk asked for it: the keys go with it.
        customerPopup->activateWindow();
    }
    if (OrderTabsHost* board = host<OrderTabsHost>())
        board->markCustomerPopup(windowTitle(), true);
}

void TfrmJON01::btnOldContClick() {
    if (g_UserInfo.UserType == QLatin1String("20"))
        return;
    if (frmJON012)
        frmJON012->belongTo(this);
    proc_PastOrdersShow();
    // The desk asked for it: the keys go with it.
    if (frmJON012)
        frmJON012->activateWindow();
}

// The past orders and the store summary open beside the board's order panel, their right
// edge where the customer popup's is.
void TfrmJON01::proc_PastOrdersShow() {
    if (!frmJON012)
        return;
    frmJON012->setToolTip(windowTitle());
    frmJON012->belongTo(this);
    OrderPanelHost* board = host<OrderPanelHost>();
    // The window is moved when the board grants the placement; otherwise it opens where it was
    // last.
    if (board && board->claimPastOrdersPlacement()) {
        const QPoint beside = board->besideOrderPanel();
        const int popupHeight = customerPopup ? customerPopup->height() : 0;
        // The right edge meets the given point and the top leaves room for the customer popup: y
        // 100 with a popup 300 high gives 507, and without a popup 207.
        frmJON012->move(beside.x() - frmJON012->width(), beside.y() + popupHeight + 107);
    }
    ShowBeside(frmJON012);
}

void TfrmJON01::proc_PastOrdersLoad(const QString& custNo) {
    if (!frmJON012)
        return;
    // Emptied before the search, so the former customer's orders cannot stand under the new number
    // if the search brings nothing.
    frmJON012->orderList()->clear();
    frmJON012->HistCustNo = custNo;
    // For an order opened for change the list is loaded as well, but the window is not brought up
    // unasked.
    if (windowTitle() != QStringLiteral("수정"))
        proc_PastOrdersShow();
    frmJON012->proc_HistorySearch(record.branchCodeAt(draft.kind().branchIndex), draft.kind().storeCode);
}

void TfrmJON01::proc_StoreSummaryShow() {
    if (!frmJON014)
        return;
    frmJON014->setToolTip(windowTitle());
    // Ties the shared summary window to this slot, replacing the slot it showed before.
    setTag(frmJON014, slot());
    if (const OrderPanelHost* board = host<OrderPanelHost>()) {
        // Placed anew at each showing, unlike the past orders, which ask the board first.
        const QPoint beside = board->besideOrderPanel();
        frmJON014->move(beside.x() - frmJON014->width(), beside.y() + 290);
    }
    frmJON014->show();
}

void TfrmJON01::ButtonBusinessUserClick() {
    if (!frm_Jon32)
        return;
    frm_Jon32->advEdtPart01Enter();
    frm_Jon32->show();
}

void TfrmJON01::ButtonBrServiceClick() { proc_ErrandMenuShow(true); }

// The button opens the menu with force set. A request from the start region comes without it and
// merely brings a menu that is already visible up to date.
void TfrmJON01::proc_ErrandMenuShow(bool force) {
    if (!frmJON33 || !(force || frmJON33->isVisible()))
        return;
    const QString branchCode = record.branchCodeAt(draft.kind().branchIndex);
    // Without a branch there is nothing to list, so the window is not opened even when forced.
    if (branchCode.isEmpty())
        return;
    frmJON33->LabelBrName->setText(draft.kind().branchName);
    // The search takes no argument, so the branch code has to be in place before it is called.
    frmJON33->MenuBrCode = branchCode;
    frmJON33->proc_BrServiceSearch();
    if (!frmJON33->isVisible())
        frmJON33->show();
}

// Not a plain getter: the start region is asked to choose its first branch before the code is
// read, so a call can change the order's branch. Both telephone getters below come through here
// and share that effect.
QString TfrmJON01::func_SelBranchCode() {
    Panel1->chooseFirstBranch();
    return record.branchCodeAt(draft.kind().branchIndex);
}

QString TfrmJON01::func_SelBranchTel() { return branchTelephone(func_SelBranchCode()); }

QString TfrmJON01::func_SelBranchTelNo() { return func_SelBranchTel(); }

void TfrmJON01::offerLookupBranches(const BranchChoice& choice) { Panel1->offerLookupBranches(choice); }

void TfrmJON01::offerCallerStores(const CallerStores& found) {
    // The stores are offered first, because storeChosen works on the choice this leaves. It is the
    // same step that follows when the user picks a store by hand.
    Panel1->offerCallerStores(found);
    Panel16->storeChosen();
}

void TfrmJON01::focusMemo() { Panel12->focusMemo(); }

void TfrmJON01::parkFocus() { cxTextEdit3->setFocus(); }

void TfrmJON01::emptyGoodsHits() { pnlGoods->clearSearchList(); }

void TfrmJON01::proc_PanelColor(int index) {
    static const QList<QPair<int, QColor>> colours = {
        {0, QColor(255, 0, 0)},       {1, QColor(255, 128, 64)}, {2, QColor(226, 237, 250)},
        {3, QColor(207, 170, 20)},    {4, QColor(192, 192, 192)}, {5, QColor(255, 200, 0)},
        {10, QColor(216, 233, 254)},
    };
    // Index 10, set by clearEntryFields, gives (216, 233, 254). An index missing from the table,
    // such as 6, matches nothing and leaves the colour as it is.
    for (const auto& [at, colour] : colours) {
        if (at != index)
            continue;
        QPalette palette = pnlJonMain->palette();
        palette.setColor(QPalette::Window, colour);
        pnlJonMain->setPalette(palette);
        // A child widget does not paint its own background by default; without this the new
        // palette colour would not show.
        pnlJonMain->setAutoFillBackground(true);
        return;
    }
}

QPoint TfrmJON01::areaSearchOrigin() const { return {pnlForm->x() + 2, pnlOrderInfoView->height()}; }

void TfrmJON01::bindCustomerPopup() { pnlCustomer->bindPopup(); }

void TfrmJON01::cxRadioButton1Click(QRadioButton* radio) { kind.cxRadioButton1Click(radio); }
