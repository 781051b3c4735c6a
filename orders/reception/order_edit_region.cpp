#include "orders/reception/order_edit_region.h"

#include "core/grid/grid_model.h"
#include "core/link/desk_proc.h"
#include "core/link/request.h"
#include "core/session/clock.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/session.h"
#include "core/session/user_info.h"
#include "core/text/date_text.h"
#include "core/ui/order_board_host.h"
#include "core/ui/vcl_color_qt.h"
#include "core/ui/widget_routines.h"
#include "orders/reception/order_edit_rules.h"
#include "orders/reception/fee_rules.h"
#include "orders/reception/order_record.h"
#include "orders/reception/order_save_plan.h"
#include "orders/reception/order_wire.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon30.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <exception>

namespace {

constexpr int kCloseArmed = 99; // tmFormClose's Tag while it may end the window
constexpr int kLoadTimeoutMs = 30000;
constexpr int kKindChangeTimeoutMs = 20000;
const QString kCloseAction = QStringLiteral("CLOSE");
const QString kOwnDeliveryStatus = QStringLiteral("18");

const QString kSettledDelivery =
    QStringLiteral("정산이 종료되어 배달대행으로 수정 할 수 없고, 내용만 볼 수 있습니다.");
const QString kSettledOrder = QStringLiteral("정산이 종료되어 주문대행으로 수정 할 수 없고, 내용만 볼 수 있습니다.");
const QString kDeliveryOnlyAccepted = QStringLiteral("접수상태에서만 배달대행으로 변경할 수 있습니다.");
const QString kOrderOnlyAccepted = QStringLiteral("접수상태에서만 주문대행으로 변경할 수 있습니다.");
const QString kNoOrder = QStringLiteral("선택된 주문이 없습니다.");
const QString kNoKind = QStringLiteral("변결할 상태가 없습니다.");
const QString kKindChangeFailed = QStringLiteral("상태변경을 실패하였습니다.\r\n");
const QString kMovedWhileAway =
    QStringLiteral("연결이 끊긴 사이 주문 %1의 %2이(가) 바뀌었습니다.\r\n입력하신 내용은 화면에 그대로 "
                   "있습니다. 확인한 뒤 다시 수정(F7)하여 주십시요.");

qint64 amountOf(double amount) { return qint64(amount); }

// The name of a store of either store list; empty for a store neither holds.
QString storeNameOf(const QString& stCode) {
    for (const auto& [codes, stores] : {std::pair{&g_StoreCodesC, &g_StoreListC()}, std::pair{&g_StoreCodesB, &g_StoreListB()}}) {
        const qsizetype row = stCode.isEmpty() ? -1 : codes->indexOf(stCode);
        if (row >= 0 && row < stores->count())
            return stores->at(int(row)).StName();
    }
    return {};
}

QDateTime dateTimeOf(const QString& text) {
    QDateTime t = QDateTime::fromString(FormatDateText(text.trimmed()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    return t;
}

} // namespace

OrderEditRegion::OrderEditRegion(TfrmJON01& window, OrderDraft& draft) : OrderRegion(window, draft) {
    // The link comes back inside the request that found it gone: the load waits for that
    // request to end.
    connect(&session(), &Session::linkBack, this, [this] {
        if (!window_.orderSlot.editing())
            return;
        lockToTakeAgain_ = true;
        QTimer::singleShot(0, this, [this] {
            if (lockToTakeAgain_)
                takeLockAgain();
        });
    });
}

bool OrderEditRegion::readyForUpdate() { return !lockToTakeAgain_ || takeLockAgain(); }

bool OrderEditRegion::takeLockAgain() {
    TfrmJON01& w = window_;
    const QString orderNo = w.orderSlot.orderNo();
    if (!releasesLockOnExit(orderNo, w.orderSlot.acceptTime(), Clock::now())) {
        lockToTakeAgain_ = false;
        return true;
    }
    ProcCall call = orderLoadCall(orderLoadProcFor(w.orderSlot.acceptTime(), Clock::now()), orderNo,
                                  w.orderSlot.status(), g_UserInfo.UserId, kLoadForEdit);
    call.timeout(kLoadTimeoutMs).dump(QStringLiteral("ConfSlip_Select_New")).rawPages();
    const ProcResult result = RunProc(call);
    if (!result.sent)
        return false;
    const SaveReplyPage page = readSaveReplyPage(result.pageTexts.value(0));
    if (!page.xml)
        return false;
    lockToTakeAgain_ = false;
    if (!loadReplyShown(page.code) || page.rows.isEmpty()) {
        // Another desk took the order meanwhile: the desk hears it before it types on.
        ShowMessageBox(page.code + QStringLiteral("\r\n"), kBoxInfo);
        return false;
    }
    const QStringList before = w.orderSlot.loadedRow();
    w.orderSlot.setLoadedRow(page.rows.first());
    w.orderSlot.setOrderNo(orderNo);
    DraftLoaded loaded = draft_.loaded();
    loaded.row = w.orderSlot.loadedRow();
    draft_.setLoaded(loaded);
    if (page.code != QLatin1String("1"))
        ShowMessageBox(page.code, kBoxError);
    const QStringList moved = movedOrderParts(before, loaded.row);
    if (moved.isEmpty())
        return true;
    ShowMessageBox(kMovedWhileAway.arg(orderNo, moved.join(QStringLiteral(", "))), kBoxInfo);
    return false;
}

void OrderEditRegion::proc_OrderEditOpen(const QString& orderNo, const QString& dayMode, const QString& state,
                                         bool withGoods) {
    modelGoods_ = withGoods;
    Proc_OrderUpdate_Select_New(orderNo, dayMode, state);
    modelGoods_ = false;
}

void OrderEditRegion::Proc_OrderUpdate_Select_New(const QString& orderNo, const QString& dayMode,
                                                  const QString& state) {
    TfrmJON01& w = window_;
    try {
        w.proc_CustomerStateClear();
        w.setCallerIdMark(false);
        draft_.editCustomer([](DraftCustomer& c) { c.callTel.clear(); });
        w.setKeepOrderNumberMark(true);
        bool isNumber = false;
        const int mode = dayMode.toInt(&isNumber);
        draft_.editHeader([&](DraftHeader& h) {
            h.orderNo = orderNo;
            h.dayMode = isNumber ? mode : 2;
        });
        w.setOpeningState(state);
        // A slot that held a model order before has its update button hidden; an edit shows it.
        w.pnlBtnBottom->showUpdate(true);
        w.proc_ScreenClear(false, true);
        // The past orders beside the window belonged to the window's last customer.
        if (frmJON012) {
            frmJON012->orderList()->clear();
            frmJON012->HistCustNo.clear();
        }
        if (state == kModelState)
            w.pnlBtnBottom->showUpdate(false);
        Proc_ConfSlip_Select(state == kEditState ? kLoadForEdit : kLoadAsModel);
    } catch (const std::exception&) {
        // The window stays as far as it came.
    }
}

void OrderEditRegion::Proc_ConfSlip_Select(const QString& mode) {
    TfrmJON01& w = window_;
    OrderBoardHost* board = host<OrderBoardHost>();
    const bool load = mode == kLoadForEdit || mode == kLoadAsModel;
    QString proc;
    QString orderNo;
    QString status;
    if (load) {
        const OrderBoardHost::SelectedOrder selected = board ? board->selectedOrder() : OrderBoardHost::SelectedOrder{};
        orderNo = selected.orderNo.left(20);
        if (orderNo.isEmpty())
            return;
        status = selected.status.left(2);
        proc = orderLoadProcFor(selected.acceptTime.left(19), Clock::now());
    } else if (mode == kReleaseLock) {
        // The window's own order decides, whatever the board has selected meanwhile.
        orderNo = w.orderSlot.orderNo();
        if (!releasesLockOnExit(orderNo, w.orderSlot.acceptTime(), Clock::now()))
            return;
        status = w.orderSlot.status();
    } else {
        return;
    }
    w.proc_BusyState(true, false);
    try {
        // Without an acceptance time no load procedure is known: as a request the link refuses.
        if (!proc.isEmpty() || !load) {
            ProcCall call = load ? orderLoadCall(proc, orderNo, status, g_UserInfo.UserId, mode)
                                 : lockReleaseCall(orderNo, status, g_UserInfo.UserId);
            call.timeout(kLoadTimeoutMs).dump(QStringLiteral("ConfSlip_Select_New")).rawPages();
            const ProcResult result = RunProc(call);
            if (result.sent) {
                const SaveReplyPage page = readSaveReplyPage(result.pageTexts.value(0));
                if (!page.xml) {
                    // A read that timed out leaves such a page; an empty "수정" window must say why.
                    if (load)
                        ShowMessageBox(kMalformedReply, kBoxInfo);
                } else if (loadReplyShown(page.code)) {
                    if (load && !page.rows.isEmpty())
                        proc_OrderDisplay(mode, page.rows.first());
                    if (page.code != QLatin1String("1"))
                        ShowMessageBox(page.code, kBoxError);
                } else {
                    ShowMessageBox(page.code + QStringLiteral("\r\n"), kBoxInfo);
                    w.orderSlot.clearLoadedOrder();
                    draft_.setLoaded({});
                    record_.CloseAction = kCloseAction;
                    setTag(w.tmFormClose, kCloseArmed);
                    w.tmFormClose->start();
                }
            }
        }
    } catch (const std::exception&) {
        // The busy state's end below gives the window back.
    }
    setTag(w.tmFormClose, kCloseArmed);
    QApplication::restoreOverrideCursor();
    w.proc_BusyState(false, false);
    if (load)
        shownAtLoad_ = draft_.loaded().editing() ? std::optional(draft_.orderParts()) : std::nullopt;
}

bool OrderEditRegion::changedSinceLoad() const {
    return shownAtLoad_ && draft_.loaded().editing() && !(draft_.orderParts() == *shownAtLoad_);
}

void OrderEditRegion::proc_OrderDisplay(const QString& mode, const QStringList& fields) {
    TfrmJON01& w = window_;
    OrderBoardHost* board = host<OrderBoardHost>();
    const bool keep = mode != kLoadAsModel;
    if (keep)
        w.orderSlot.setLoadedRow(fields);
    const LoadedOrder order = readLoadedOrder(fields);

    const KindChangeButtons buttons = kindChangeButtonsOf(order);
    w.pnlBtnBottom->showKindChanges(buttons.delivery, buttons.order);

    const DisplayChoice choice = displayChoiceOf(g_UserInfo.storeUser(), order.field(u"serviceKind"));
    if (QRadioButton* radio = w.pnlServiceKind->radio(choice.radio))
        w.cxRadioButton1Click(radio);

    const LoadedTelephones tels = loadedTelephones(choice.code, order);
    if (tels.dialledNo)
        record_.DialledNo = *tels.dialledNo;
    draft_.editCustomer([&](DraftCustomer& c) {
        c.tel = tels.customerTel;
        if (tels.secondTel)
            c.secondTel = *tels.secondTel;
        if (tels.callTel)
            c.callTel = *tels.callTel;
    });
    if (tels.callerIdMark)
        w.setCallerIdMark(true);
    if (!draft_.customer().tel.trimmed().isEmpty()) {
        if (tels.lookUpSecondTel) {
            // The orderer is looked up within the order's branch and store, so they are shown
            // first: without them the lookup finds no one and the popup shows an empty customer.
            // (The caller's lookup picks its branches from the dialled number itself.)
            showBranchAndStore(choice.code, fields);
            w.lookUpOrderer(draft_.customer().secondTel);
        } else {
            w.lookUpCaller(draft_.customer().tel);
        }
    }

    showBranchAndStore(choice.code, fields);
    try {
        showFields(choice.code, fields);
    } catch (const std::exception&) {
        // What could be shown stays shown.
    }
    // The distance its customer's lookup measured went to the customer's own address.
    w.Panel16->showRouteDistance();

    if (keep && board)
        w.orderSlot.setOrderNo(board->selectedOrder().orderNo.left(20));
    // The draft holds the order as loaded: an update is planned from it.
    draft_.setLoaded({w.orderSlot.loadedRow()});
    const DraftFees& fees = draft_.fees();
    const PaymentAmounts& paid = draft_.payment().amounts;
    // A new order on a model loads no goods, unless it replaces the model, cancelled for it:
    // then it takes the model's goods with their stores and stores as the model did.
    const OrderBoardHost::SelectedOrder model =
        !keep && modelGoods_ && board ? board->selectedOrder() : OrderBoardHost::SelectedOrder{};
    const QString goodsOf = keep ? w.orderSlot.orderNo() : model.orderNo.left(20);
    const QString goodsDay = keep ? w.orderSlot.acceptTime() : model.acceptTime.left(19);
    proc_OrderGoodsLoad(goodsOf, goodsDay, amountOf(paid.mileage), amountOf(paid.card),
                        amountOf(paid.cash), amountOf(fees.deliveryFee), amountOf(fees.serviceFee),
                        amountOf(fees.goodsPrice));
    // Opening an order prices nothing again: the goods just loaded summed to its own total.
    w.Panel16->keepLoadedSurcharge(double(wholeOrZero(order.field(u"goodsSurcharge"))));
    if (amountOf(draft_.payment().amounts.cash) > 0)
        proc_CashReceiptLoad(w.orderSlot.orderNo());
    else
        w.pnlPayment->showReceiptKept(false);
    if (!keep)
        showModelGoodsPrice();
}

// A new order on a model takes the model's goods price but none of its goods. The save stores
// that price as the free line of what the goods leave over; the grid shows that line from the
// start, so the desk sees the line that will be stored (and a click into the grid, which sums
// the lines into the goods price, keeps the price).
void OrderEditRegion::showModelGoodsPrice() {
    const qint64 price = amountOf(draft_.fees().goodsPrice);
    if (price > 0 && draft_.goods().isEmpty())
        draft_.setGoods({priceRestLine(1, price)});
}

void OrderEditRegion::showBranchAndStore(const QString& displayCode, const QStringList& f) {
    const StoreChoice branch{loadedField(f, u"brName"), loadedField(f, u"brCode")};
    const StoreChoice store{loadedField(f, u"stName"), loadedField(f, u"stCode")};
    if (window_.Panel1->showLoaded(displayCode, branch, store) && frm_JON30)
        frm_JON30->Edit5->setText(store.code);
}

void OrderEditRegion::showFields(const QString& displayCode, const QStringList& fields) {
    TfrmJON01& w = window_;
    const LoadedOrder order = readLoadedOrder(fields);
    const auto f = [&order](QAnyStringView column) { return order.field(column); };
    // The loaded points are the order's: they must not start a fee request of their own.
    const auto quietPoints = w.pnlDelivery->holdPointSignals();

    draft_.editKind([&f](DraftKind& k) { k.memo = f(u"memo"); });
    showRoute(displayCode, order);
    if (order.reserved())
        w.Panel19->showReserved(dateTimeOf(f(u"reservationTime")));
    if (f(u"payKind") == QLatin1String("03"))
        w.pnlPayment->choosePayOnArrival(true);
    else if (f(u"payKind") == QLatin1String("04"))
        w.pnlPayment->choosePayOnArrival(false);
    showAmounts(order);
    const QString autoCancel = minutesChoice(f(u"autoCancelMinutes"), QStringLiteral("20"));
    draft_.editKind([&autoCancel](DraftKind& k) { k.autoCancel = autoCancel; });
    const QString cook = minutesChoice(f(u"cookMinutes"), QStringLiteral("10"));
    draft_.editKind([&cook](DraftKind& k) { k.cook = cook; });
    if (w.customerPopup)
        w.bindCustomerPopup();
    draft_.editCustomer([&order](DraftCustomer& c) { keepLoadedCustomer(c, order); });
    const QString orderCount = f(u"orderCount");
    draft_.editKind([&orderCount](DraftKind& k) { k.orderCount = orderCount.isEmpty() ? QStringLiteral("1") : orderCount; });
    draft_.editRoute([&f](DraftRoute& r) { r.startMemo = f(u"startMemo"); });
    if (f(u"agencyFeePay") == QLatin1String("1"))
        w.pnlPayment->chooseRiderPayment(false);
    else if (f(u"agencyFeePay") == QLatin1String("2"))
        w.pnlPayment->chooseRiderPayment(true);
    bool ok = false;
    const double credit = f(u"credit").trimmed().toDouble(&ok);
    draft_.editPayment([credit = ok ? credit : 0.0](DraftPayment& p) { p.amounts.credit = credit; });
}

void OrderEditRegion::showRoute(const QString& displayCode, const LoadedOrder& order) {
    TfrmJON01& w = window_;
    const auto f = [&order](QAnyStringView column) { return order.field(column); };
    const bool quick = displayCode == QLatin1String("003");
    const LoadedAddressTexts start = loadedAddressTexts(order, QStringLiteral("start"));
    const LoadedAddressTexts dest = loadedAddressTexts(order, QStringLiteral("dest"));
    // Every layout keeps the address fields it loaded: the save sends them back, and an order
    // agency order without them would lose its destination to an unchanged edit.
    draft_.editRoute([&](DraftRoute& r) {
        r.startFront = start.front;
        r.startReal = start.real;
        r.destFront = dest.front;
        r.destReal = dest.real;
        if (quick) {
            r.row1 = {f(u"startX"), f(u"startY"), f(u"startDetail")};
            r.row2 = {f(u"destX"), f(u"destY"), f(u"destDetail")};
        } else {
            r.row1 = {f(u"destX"), f(u"destY"), f(u"destDetail")};
        }
    });
    if (quick) {
        // Two address rows: the start above, the destination below.
        w.pnlDelivery->setRowNames(1, start.areaName, start.detailName);
        w.pnlDelivery->setRowNames(2, dest.areaName, dest.detailName);
        w.pnlDelivery->refreshRowMemo(2);
    } else {
        w.pnlDelivery->setRowNames(1, dest.areaName, dest.detailName);
    }
    w.pnlDelivery->refreshRowMemo(1);
}

// One amount at a time, as each change sets off its own work.
void OrderEditRegion::showAmounts(const LoadedOrder& order) {
    const auto f = [&order](QAnyStringView column) { return order.field(column); };
    const auto setFee = [this](double DraftFees::*field, double value) {
        draft_.editFees([field, value](DraftFees& fees) { fees.*field = value; });
    };
    const auto setPaid = [this](double PaymentAmounts::*field, double value) {
        draft_.editPayment([field, value](DraftPayment& p) { p.amounts.*field = value; });
    };
    const auto loadedAmount = [&f](QAnyStringView field) { return double(wholeOrZero(f(field))); };
    setFee(&DraftFees::goodsPrice, loadedAmount(u"goodsAmount"));
    setFee(&DraftFees::serviceFee, loadedAmount(u"serviceFee"));
    // The order holds the fee total the save sent (the fee and the goods surcharge together); the
    // fee edit shows the fee alone, or every edit's save would add the surcharge to it again.
    const double surcharge = loadedAmount(u"goodsSurcharge");
    setFee(&DraftFees::deliveryFee, std::max(0.0, loadedAmount(u"deliveryFee") - surcharge));
    draft_.editFees([red = f(u"feeFlag") == QLatin1String("Y")](DraftFees& fees) { fees.feeRed = red; });
    setFee(&DraftFees::goodsSurcharge, surcharge);
    setFee(&DraftFees::total, draft_.fees().goodsPrice + draft_.fees().serviceFee);
    setPaid(&PaymentAmounts::cash, loadedAmount(u"cash"));
    window_.pnlPayment->setReceiptEnabled(amountOf(draft_.payment().amounts.cash) > 0);
    setPaid(&PaymentAmounts::card, loadedAmount(u"card"));
    setPaid(&PaymentAmounts::mileage, loadedAmount(u"mileage"));
}

void OrderEditRegion::proc_OrderGoodsLoad(const QString& orderNo, const QString& acceptTime, qint64 mileage,
                                          qint64 card, qint64 cash, qint64 deliveryFee, qint64 serviceFee,
                                          qint64 goodsPrice) {
    TfrmJON01& w = window_;
    if (orderNo.isEmpty())
        return;
    ProcCall call = goodsListLoadCall(goodsListProcFor(acceptTime), orderNo, g_UserInfo.UserId);
    call.timeout(kLoadTimeoutMs).dump(QStringLiteral("order_goods_list_load")).rawPages();
    const ProcResult result = RunProc(call);
    if (result.sent) {
        const SaveReplyPage page = readSaveReplyPage(result.pageTexts.value(0));
        if (!page.xml)
            return;
        if (page.code != QLatin1String("1")) {
            ShowMessageBox(page.code + QStringLiteral("\r\n"), kBoxInfo);
        } else {
            const bool storeUser = g_UserInfo.storeUser();
            const bool orderAgency = storeUser ? (draft_.kind().radio == 4) : (draft_.kind().radio == 1);
            const bool deliveryAgency = storeUser ? (draft_.kind().radio == 5) : (draft_.kind().radio == 2);
            const GoodsTable* table = orderAgency ? &g_GoodsListB() : deliveryAgency ? &g_GoodsListA() : nullptr;
            DraftLoaded loadedOrder = draft_.loaded();
            for (const Row& fields : page.rows) {
                const std::optional<LoadedGoodsRow> row = readLoadedGoodsRow(WireRow(*call.schema(), fields));
                if (!row)
                    continue;
                loadedOrder.goods.append(*row);
                const bool known = table && table->indexOfKey(row->goodsCode + row->storeCode) >= 0;
                const int priceKind = known && deliveryAgency ? 2 : 1;
                w.pnlGoods->proc_GoodsAdd(loadedGoodsRecord(*row, known ? table : nullptr, storeNameOf(row->storeCode)),
                                          loadedGoodsQuantity(*row), priceKind, QStringLiteral("9999"));
            }
            // The save sends goods that no table holds any more as the order holds them.
            if (loadedOrder.editing())
                draft_.setLoaded(loadedOrder);
        }
    }
    // The amounts as loaded, over what the goods lines summed.
    draft_.editFees([&](DraftFees& f) { f.goodsPrice = double(goodsPrice); });
    draft_.editFees([&](DraftFees& f) { f.serviceFee = double(serviceFee); });
    draft_.editFees([&](DraftFees& f) { f.deliveryFee = double(deliveryFee); });
    draft_.editFees([&](DraftFees& f) { f.total = double(goodsPrice + serviceFee); });
    draft_.editPayment([&](DraftPayment& p) { p.amounts.cash = double(cash); });
    draft_.editPayment([&](DraftPayment& p) { p.amounts.card = double(card); });
    draft_.editPayment([&](DraftPayment& p) { p.amounts.mileage = double(mileage); });
}

bool OrderEditRegion::settledRefusal(const QString& message) {
    if (!acceptedBeforeBusinessDay(window_.orderSlot.acceptTime(), Clock::now()))
        return false;
    ShowMessageBox(message, kBoxInfo);
    return true;
}

void OrderEditRegion::btnChangeDeliveClick() {
    runKindChange(kDeliveryOnlyAccepted, QStringLiteral("4"), true);
}

void OrderEditRegion::btnChangeOrderClick() {
    runKindChange(kOrderOnlyAccepted, QStringLiteral("1"), false);
}

void OrderEditRegion::runKindChange(const QString& refusal, const QString& newKind, bool ownDelivery) {
    const QString orderNo = window_.orderSlot.orderNo();
    const QString status = window_.orderSlot.status();
    if (settledRefusal(ownDelivery ? kSettledDelivery : kSettledOrder)) {
        // refused: nothing sent
    } else if (ownDelivery && window_.orderSlot.ownDelivery() == kOwnDeliveryStatus) {
        // An own-delivery order goes back to the desk as a re-accepted order.
        if (OrderBoardHost* board = host<OrderBoardHost>())
            board->changeOrderStatus(orderNo, QStringLiteral("11"), status, 0);
    } else if (wholeOrZero(status) != 1) {
        ShowMessageBox(refusal, kBoxError);
    } else {
        proc_OrderStatusChange(orderNo, newKind, status);
    }
}

void OrderEditRegion::proc_OrderStatusChange(const QString& orderNo, const QString& newKind,
                                             const QString& currentStatus) {
    if (orderNo.isEmpty()) {
        ShowMessageBox(kNoOrder, kBoxError);
        return;
    }
    if (newKind.isEmpty()) {
        ShowMessageBox(kNoKind, kBoxError);
        return;
    }
    try {
        ProcCall call = serviceKindChangeCall(orderNo, newKind, g_UserInfo.UserId, currentStatus);
        call.timeout(kKindChangeTimeoutMs).dump(QStringLiteral("order_status_change")).rawPages();
        const ProcResult result = RunDeskProc(call);
        if (!result.sent)
            return;
        if (result.pageTexts.isEmpty()) {
            ShowMessageBox(kKindChangeFailed, kBoxError);
            return;
        }
        for (const QString& text : result.pageTexts) {
            const SaveReplyPage page = readSaveReplyPage(text);
            if (!page.xml) {
                ShowMessageBox(kMalformedReply, kBoxInfo);
                return;
            }
            if (page.code != QLatin1String("1")) {
                ShowMessageBox(page.code, kBoxError);
                return;
            }
        }
    } catch (const std::exception& e) {
        // Whether the server took the change is not known: the window stays, and says why.
        ShowMessageBox(QStringLiteral("JON01[proc_OrderStatusChange]Error : ") + QString::fromUtf8(e.what()),
                       kBoxError);
        return;
    }
    if (OrderBoardHost* board = host<OrderBoardHost>())
        board->refreshBoard();
    window_.btnCmdExitClick();
}
