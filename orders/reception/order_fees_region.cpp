/*
 * Prices the order's route and keeps the panel's amounts in step with the draft. A changed
 * coordinate, branch or store leads through routeDistance to the fee request of the service kind,
 * and the reply is written into the edits. Their valueChanged signals then work out the delivery
 * sum and the goods surcharge, while signals of the region ask the window for new totals.
 * pricedStore_, feeTyped_ and surchargeBasis_ remember what the shown amounts rest on, so that
 * settled or typed ones are not worked out again. bindDraft comes before any pricing call, since
 * the pricing methods use draft_ and host_ unchecked.
 */
#include "orders/reception/order_fees_region.h"

#include "core/link/desk_proc.h"
#include "orders/reception/draft_binding.h"

#include "core/files/daily_log.h"
#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/text/distance.h"
#include "core/ui/digit_keys.h"
#include "orders/reception/lookup_search.h"
#include "orders/reception/order_draft.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/order_record.h"
#include "orders/reception/service_kinds.h"
#include "orders/reception/tfrm_jon014.h"

#include <QKeyEvent>
#include <QLocale>
#include <exception>

namespace {

const QString kNoFeeReply = QStringLiteral("요금정보가 없거나 가져오는데 실패하였습니다.\r\n");
const QString kNoSupportReply = QStringLiteral("가맹점 지원금봉사료 정보를 가져오는데 실패하였습니다.");
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
const QString kRed = QStringLiteral("color: red;");

// A store row's columns that the fee panel reads by their download position.
constexpr auto kPerOrderStoreFee = StoreSchema::Col31;
constexpr auto kCardText = StoreSchema::Col34;
constexpr auto kRiderPaymentKind = StoreSchema::Col35;

// The style is rewritten with each fee, so a fee without surcharge also clears the red that the
// fee before it left.
void showFee(QDoubleSpinBox* edit, double fee, bool surcharged) {
    edit->setValue(fee);
    edit->setStyleSheet(surcharged ? kRed : QString());
}

// The fee requests' failures, as the fee panel tells them. Rows are taken only from a reply
// read whole: a failure leaves the fee edits as they were.
std::optional<ProcResult> runFeeRequest(ProcCall call) {
    call.malformedNotice(kMalformed, QStringLiteral("QMLXI"))
        .stopAtBadPage()
        .refusalPrefix(QString())
        .refusalCategory(QStringLiteral("QMLXI"));
    const ProcResult result = RunDeskProc(call);
    if (!result.sent)
        return std::nullopt;
    if (!result.ok)
        return std::nullopt;
    // A reply that is in order but has no page counts as a failure too and is told to the user; a
    // caller that gets a result can rely on at least one page.
    if (result.pages == 0) {
        ShowMessageBox(kNoFeeReply, QStringLiteral("QMLXE"));
        return std::nullopt;
    }
    return result;
}

} // namespace

OrderFeesRegion::OrderFeesRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    // Amounts read "12,500" whatever the machine's locale.
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    for (QDoubleSpinBox* amount :
         {curRate, cxService, cxTotSum, cxDelivery, edtDeliveryAddGoods, curKm, edtDeliveryTotal, cxOneOrJoin}) {
        amount->setLocale(grouped);
        amount->setGroupSeparatorShown(true);
    }
    // The spin box rounds to its decimals, so a road of 3.27 km is held and read back as 3.3. The
    // fee requests send this text, which makes the priced distance the one shown.
    curKm->setDecimals(1);
    curKm->setReadOnly(true);
    // The reply's minutes are shown even where the list has no such item.
    for (QComboBox* minutes : {cboCookTm, cboDeliveryAutoCancleTm})
        minutes->setEditable(true);
    cboMultiRecv->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("5")});
    for (QWidget* watched : std::initializer_list<QWidget*>{curRate, cxService, cxDelivery, edtDeliveryAddGoods,
                                                             cxOneOrJoin, curKm, cboDeliveryAutoCancleTm,
                                                             cboMultiRecv})
        watched->installEventFilter(this);
}

// Qt runs slots in the order they were connected, and the handlers below read amounts back from
// the draft, so the bindings stay ahead of them. A second call would connect every handler twice.
void OrderFeesRegion::bindDraft(OrderDraft& draft, OrderFeesHost& host) {
    draft_ = &draft;
    host_ = &host;
    using namespace draft_binding;
    amount<DraftFees>(curRate, draft, &DraftFees::goodsPrice);
    amount<DraftFees>(cxService, draft, &DraftFees::serviceFee);
    amount<DraftFees>(cxTotSum, draft, &DraftFees::total);
    amount<DraftFees>(cxDelivery, draft, &DraftFees::deliveryFee);
    amount<DraftFees>(edtDeliveryTotal, draft, &DraftFees::deliveryTotal);
    amount<DraftFees>(edtDeliveryAddGoods, draft, &DraftFees::goodsSurcharge);
    amount<DraftFees>(cxOneOrJoin, draft, &DraftFees::storeFee);
    amount<DraftFees>(curKm, draft, &DraftFees::distance);
    redFee(cxDelivery, draft);
    comboText<DraftKind>(cboDeliveryAutoCancleTm, draft, &DraftKind::autoCancel);
    comboText<DraftKind>(cboCookTm, draft, &DraftKind::cook);
    comboText<DraftKind>(cboMultiRecv, draft, &DraftKind::orderCount);

    // The draft is the context: nothing here runs once it is gone.
    connect(curRate, &QDoubleSpinBox::valueChanged, &draft, [this] { goodsPriceChanged(); });
    // The delivery sum is watched beside the order total because it moves when the surcharge is
    // typed or reset, which is how proc_GoodsSurcharge learns of either.
    for (QDoubleSpinBox* total : {cxTotSum, edtDeliveryTotal})
        connect(total, &QDoubleSpinBox::valueChanged, &draft, [this] { proc_GoodsSurcharge(); });
    for (QDoubleSpinBox* part : {cxDelivery, edtDeliveryAddGoods})
        connect(part, &QDoubleSpinBox::valueChanged, &draft, [this] {
            // A fee of 3,000 with a surcharge of 500 shows 3,500. Setting the sum raises its own
            // valueChanged, which leads on to proc_GoodsSurcharge.
            edtDeliveryTotal->setValue(cxDelivery->value() + draft_->fees().goodsSurcharge);
        });
}

// Returning true swallows the key before the control sees it. Only key presses are ever swallowed;
// key releases and focus changes are just reported by signals and passed on.
bool OrderFeesRegion::eventFilter(QObject* watched, QEvent* event) {
    if (!draft_)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The minutes and the order count come from their lists: a typed key does not edit them.
        if (watched == cboDeliveryAutoCancleTm || watched == cboMultiRecv)
            return typesCharacter(key);
        // Only the kinds whose goods price is not the sum of their goods take typed keys.
        if (watched == curRate)
            return typesCharacter(key) &&
                   !goodsPriceTypable(draft_->record.ServiceKind, g_UserInfo.storeUser());
        if (watched == cxService && virtualKeyOf(key->key()) == kVkReturn) {
            emit serviceFeeEntered();
            return true;
        }
        // Marks the fee as the desk's own, which storeChosen and forgetRouteFee then leave alone.
        // Keys in a read-only edit change nothing and do not count, and the key itself still
        // reaches the edit.
        if (watched == cxDelivery && !cxDelivery->isReadOnly() &&
            (typesCharacter(key) || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete))
            feeTyped_ = true;
        return false;
    }
    // The release is used because the edit has taken the key by then. The distance and the
    // per-order store fee ask for no totals, and the cast leaves out the two watched combos.
    if (type == QEvent::KeyRelease && watched != curKm && watched != cxOneOrJoin &&
        qobject_cast<QDoubleSpinBox*>(watched))
        emit totalsWanted();
    else if (type == QEvent::FocusIn && qobject_cast<QDoubleSpinBox*>(watched))
        emit amountEntered(watched != curKm);
    return false;
}

// The radios are numbered differently for store users and the desk, so the same number means
// another kind: 5 or 2 here, 4 or 1 for the order agency. Compare kinds through these three
// methods, not by the bare radio.
bool OrderFeesRegion::deliveryAgency() const {
    return draft_->kind().radio == (g_UserInfo.storeUser() ? 5 : 2);
}

// Store users have no quick service: radio 3 answers false for them.
bool OrderFeesRegion::quickService() const {
    return draft_->kind().radio == 3 && !g_UserInfo.storeUser();
}

bool OrderFeesRegion::orderAgency() const {
    return draft_->kind().radio == (g_UserInfo.storeUser() ? 4 : 1);
}

void OrderFeesRegion::coordinateChanged() {
    // Half a point counts as none: with either coordinate empty no request is sent, and a delivery
    // drops the fee of its former place.
    if (draft_->route().row1.x.isEmpty() || draft_->route().row1.y.isEmpty()) {
        forgetRouteFee();
        return;
    }
    proc_DistanceCharge();
    if (quickService())
        proc_NearestBranch();
}

std::optional<double> OrderFeesRegion::routeDistance() const {
    const OrderDraft& d = *draft_;
    if (deliveryAgency()) {
        // An empty code is turned away before the search, so it cannot match an empty entry of the
        // list.
        const qsizetype row = d.kind().storeCode.isEmpty() ? -1 : g_StoreCodesB.indexOf(d.kind().storeCode);
        if (row < 0)
            return std::nullopt;
        // The position found in g_StoreCodesB is used as the row of g_StoreListB, so the two must
        // keep the same order; g_BranchCodes and g_BranchList are tied in the same way below.
        const TST_NO_LIST store = g_StoreListB().at(int(row));
        return GetRoadDistanceKm(store.MapX(), store.MapY(), d.route().row1.x, d.route().row1.y, store.RoadFactor());
    }
    if (quickService()) {
        const QString code = d.record.branchCodeAt(d.kind().branchIndex);
        const qsizetype row = code.isEmpty() ? -1 : g_BranchCodes.indexOf(code);
        if (row < 0)
            return std::nullopt;
        // The branch lends only its road factor here; the distance runs between the order's two
        // address rows.
        return GetRoadDistanceKm(d.route().row2.x, d.route().row2.y, d.route().row1.x, d.route().row1.y,
                                 g_BranchList.at(int(row)).RoadFactor());
    }
    return std::nullopt;
}

void OrderFeesRegion::proc_DistanceCharge() {
    const std::optional<double> km = routeDistance();
    if (!km)
        return;
    const OrderDraft& d = *draft_;
    if (deliveryAgency()) {
        // A delivery is priced by its delivery fee, so a service fee left from another kind is
        // cleared before the request.
        cxService->setValue(0);
        curKm->setValue(*km);
        proc_DeliveryCharge(d.record.AddrDong, curKm->text().trimmed(), d.record.AddrPlace);
    } else {
        // routeDistance gives a value for two kinds only, so what is not a delivery here is quick
        // service.
        curKm->setValue(*km);
        proc_QuickCharge(curKm->text().trimmed(), d.record.branchCodeAt(d.kind().branchIndex));
    }
}

void OrderFeesRegion::showRouteDistance() {
    const DraftPoint& dest = draft_->route().row1;
    if (dest.x.trimmed().isEmpty() || dest.y.trimmed().isEmpty())
        return;
    // When the store or branch is not found, the distance shown before stays.
    if (const std::optional<double> km = routeDistance())
        curKm->setValue(*km);
}

void OrderFeesRegion::proc_DeliveryCharge(const QString& dong, const QString& distance, const QString& place) {
    const QString store = draft_->kind().storeCode.trimmed();
    if (store.isEmpty())
        return;
    try {
        const std::optional<ProcResult> reply =
            runFeeRequest(ProcCall(QStringLiteral("SP_CSC_0220_V_20131205"))
                              .set(u"stCode", store)
                              .set(u"distance", distance)
                              .set(u"dong", dong)
                              .set(u"place", place)
                              .pageSize(100)
                              .dump(QStringLiteral("st_dis_delivery_charge")));
        if (!reply)
            return;
        // Set only once a reply was read whole: after a failure the old store stands, so choosing
        // the new store again asks again. The server's fee now replaces a typed one, hence the
        // mark is cleared.
        pricedStore_ = store;
        feeTyped_ = false;
        // Each row overwrites the one before, so with several rows the last one read stays.
        for (const WireRow row : reply->named()) {
            const DeliveryFeeRow fee = readDeliveryFeeRow(row);
            showFee(cxDelivery, fee.fee, fee.surcharged);
            emit totalsWanted();
            // The minutes are the store's settings the order was taken with: a new route of an
            // order opened for a change prices its fee, and leaves them as the order holds them.
            if (!host_->openedForChange())
                takeStoreMinutes(fee);
            // A row that lacks a column still shows the fee read from it; the gap is logged and
            // the remaining rows are skipped.
            if (!fee.missing.isEmpty()) {
                WriteDailyLog(QStringLiteral("JON01[proc_DeliveryCharge]: no ") + fee.missing);
                break;
            }
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_DeliveryCharge]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderFeesRegion::takeStoreMinutes(const DeliveryFeeRow& fee) {
    // The reset comes before the values, so that a minute in the same reply wins over it: a reset
    // with a cook time of 20 and no automatic cancel leaves 20 and "사용안함".
    if (fee.boxesReset) {
        cboCookTm->setCurrentText(kMinutesNotUsed);
        cboDeliveryAutoCancleTm->setCurrentText(kMinutesNotUsed);
    }
    if (fee.cookTime)
        cboCookTm->setCurrentText(*fee.cookTime);
    // The delay has no control on this panel; it goes straight into the order record.
    if (fee.delayMinutes)
        draft_->record.DelayMinutes = QString::number(*fee.delayMinutes);
    if (fee.autoCancel)
        cboDeliveryAutoCancleTm->setCurrentText(*fee.autoCancel);
}

void OrderFeesRegion::proc_QuickCharge(const QString& distance, const QString& branchCode) {
    bool isNumber = false;
    // Grouping commas are dropped for the check, so "1,234.5" passes as a number, while an empty
    // text ends the call without a request.
    QString(distance).remove(QLatin1Char(',')).toDouble(&isNumber);
    if (branchCode.trimmed().isEmpty() || !isNumber)
        return;
    try {
        const std::optional<ProcResult> reply =
            runFeeRequest(ProcCall(QStringLiteral("SP_CSC_0221_GET_BR_CHARGE_INFO"))
                              .set(u"brCode", branchCode)
                              .set(u"distance", distance)
                              .set(u"dong", QString())
                              .dump(QStringLiteral("st_dis_quick_charge")));
        if (!reply)
            return;
        for (const WireRow row : reply->named()) {
            const QuickFeeRow fee = readQuickFeeRow(row);
            // Quick service shows its fee in the service fee edit; the delivery fee edit is left
            // alone.
            showFee(cxService, fee.fee, fee.surcharged);
            emit totalsWanted();
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_QuickCharge]:") + QString::fromLocal8Bit(e.what()));
    }
}

// A 퀵 errand is run by the listed branch nearest to where it starts, whatever number was
// dialled: the dialled branch only stands until the start is known.
void OrderFeesRegion::proc_NearestBranch() {
    const OrderDraft& d = *draft_;
    const int chosen = nearestBranch(branchPoints(d.record.BranchCodes), d.route().row1.x, d.route().row1.y);
    // Only the draft's branch changes here; pricing the errand by it is up to the caller.
    draft_->editKind([chosen](DraftKind& k) { k.branchIndex = chosen; });
}

void OrderFeesRegion::chooseBranchOfStart() {
    const DraftPoint& start = draft_->route().row1;
    if (!quickService() || start.x.isEmpty() || start.y.isEmpty())
        return;
    // The branch is chosen first, because both the road factor and the fee request read the branch
    // index from the draft.
    proc_NearestBranch();
    proc_DistanceCharge();
}

// For an order opened for a change the fee and distance stay, but the store's columns below are
// still taken over.
void OrderFeesRegion::cboBranchClick() {
    if (!host_->openedForChange())
        proc_DistanceCharge();
    if (deliveryAgency()) {
        const QString branch = draft_->record.branchCodeAt(draft_->kind().branchIndex);
        const QString store = draft_->kind().storeCode;
        for (int row = 0; row < g_StoreCodesB.size() && row < g_StoreListB().count(); ++row) {
            const TST_NO_LIST s = g_StoreListB().at(row);
            // The store must match by branch as well as by code; if the draft's store does not
            // belong to the clicked branch, no row matches and the store's columns change nothing.
            if (s.BrCode() != branch || s.StCode() != store)
                continue;
            cxOneOrJoin->setValue(double(wholeOrZero(s.text(kPerOrderStoreFee))));
            const QString startMemo = s.StAddr();
            draft_->editRoute([&startMemo](DraftRoute& r) { r.startMemo = startMemo; });
            emit cardPaymentOffered(!s.text(kCardText).isEmpty());
            const QString payment = s.text(kRiderPaymentKind);
            // "1" offers cash and "2" the cash balance; with any other text no signal goes out and
            // the rider payment stays as it was.
            if (payment == QLatin1String("1"))
                emit riderPaymentOffered(false);
            else if (payment == QLatin1String("2"))
                emit riderPaymentOffered(true);
            break;
        }
    } else {
        emit cardPaymentOffered(true);
    }
    if (host_->serviceKindLocked())
        emit goodsTotalWanted();
    // Sent last, since the loop above needs the store the draft held at the click, and the store
    // combos may move in answer to this.
    if (deliveryAgency())
        emit storeOfBranchWanted(draft_->kind().branchIndex);
}

// The surcharge follows the order total and the store alone: a fee that changes with the
// route leaves it, and an order opened for a change keeps the one it was taken with until its
// total or store changes; one whose fees its save keeps as loaded shows them whatever goods
// are added.
void OrderFeesRegion::proc_GoodsSurcharge() {
    if (deliveryAgency()) {
        if (LoadedOrder{draft_->loaded().row}.keepsFeesFor(g_UserInfo.storeUser()))
            return;
        // The surcharge shown is part of the comparison. With 500 worked out for a total of
        // 30,000, a second call at 30,000 returns at once, but a typed 700 no longer matches and
        // is worked out again.
        const SurchargeBasis now{draft_->kind().storeCode, cxTotSum->value(), draft_->fees().goodsSurcharge};
        if (surchargeBasis_ == now)
            return;
        // Setting a new surcharge changes the delivery sum and so enters this method again before
        // the basis is stored. The inner call arrives at the same surcharge, and setting an equal
        // value raises no signal, so it ends there.
        edtDeliveryAddGoods->setValue(goodsSurcharge(now.store, now.total));
        // The surcharge is read back from the draft, not kept from the calculation: the edit may
        // round or limit it, and a basis holding the unrounded amount would never match.
        surchargeBasis_ = SurchargeBasis{now.store, now.total, draft_->fees().goodsSurcharge};
    } else if (orderAgency()) {
        emit totalsWanted();
    }
}

void OrderFeesRegion::storeChosen() {
    if (!draft_ || !deliveryAgency())
        return;
    const QString store = draft_->kind().storeCode.trimmed();
    // pricedStore_ is kept trimmed, so the code is trimmed before they are compared. The same
    // store chosen again sends no request.
    if (store.isEmpty() || store == pricedStore_)
        return;
    // A fee the desk typed stays the desk's; the route is the new store's all the same, and
    // the distance shown is the one the order is stored with.
    if (feeTyped_) {
        showRouteDistance();
        return;
    }
    coordinateChanged();
    // Called outright because the surcharge depends on the store too, and a new store need not
    // change any total that would trigger it.
    proc_GoodsSurcharge();
}

// A delivery without a destination has no route: the fee and distance its last place was priced
// at go with the place (a fee the desk typed stays the desk's).
void OrderFeesRegion::forgetRouteFee() {
    // An empty pricedStore_ means no route was priced, so there is nothing to take back.
    if (!deliveryAgency() || feeTyped_ || pricedStore_.isEmpty())
        return;
    // With the store forgotten, choosing the same one again prices it anew.
    pricedStore_.clear();
    curKm->setValue(0);
    showFee(cxDelivery, 0, false);
    emit totalsWanted();
}

void OrderFeesRegion::forgetPricedFee() {
    pricedStore_.clear();
    feeTyped_ = false;
}

// The store and the order total must be in place before this call, as both go into the basis. With
// a total of 30,000 and a surcharge of 500, the signal raised by showing 500 finds an equal basis
// and leaves it.
void OrderFeesRegion::keepLoadedSurcharge(double surcharge) {
    // Marks the loaded store as already priced, so that offering it again in the combos asks for
    // no fee.
    pricedStore_ = draft_->kind().storeCode.trimmed();
    // Kept before it shows: the fee sum it changes would work it out again.
    surchargeBasis_ = SurchargeBasis{draft_->kind().storeCode, cxTotSum->value(), surcharge};
    edtDeliveryAddGoods->setValue(surcharge);
}

void OrderFeesRegion::goodsPriceChanged() {
    // While the record is marked Creating, a changed goods price sends no request for the service
    // charge.
    if (draft_->record.Creating || !orderAgency())
        return;
    proc_StoreSumsRefresh();
}

void OrderFeesRegion::proc_StoreSumsRefresh() {
    if (orderAgency())
        showGoodsPickup();
    proc_StoreServiceCharge();
    proc_ServiceEditEnable();
    // The summary costs one request per store, so it is refreshed only while its window shows.
    if (frmJON014 && frmJON014->isVisible())
        proc_StoreSummaryRefresh();
}

bool OrderFeesRegion::showGoodsPickup() {
    const QString pickup = goodsPickup(goodsLines());
    if (pickup.isEmpty())
        return false;
    draft_->editRoute([&pickup](DraftRoute& r) { r.startMemo = pickup; });
    return true;
}

QList<GoodsLine> OrderFeesRegion::goodsLines() const {
    QList<GoodsLine> lines;
    // Store codes are trimmed here, so that the fee rules get the same code whatever blanks a cell
    // holds.
    for (const DraftGoodsLine& line : draft_->goods())
        lines.append({line.cell(kGoodsStoreCode).trimmed(), line.cell(kGoodsSale)});
    return lines;
}

void OrderFeesRegion::proc_StoreServiceCharge() {
    const QList<StoreTotal> totals = storeTotals(goodsLines());
    // Without store totals there is nothing to charge: the fee becomes 0 and no request is sent.
    if (totals.isEmpty()) {
        cxService->setValue(0);
        return;
    }
    try {
        ProcCall call(QStringLiteral("SP_CSC_0357_V_20140127"));
        call.set(u"storeTotals", serviceChargeValue(totals))
            .dump(QStringLiteral("store_service_charge"))
            .malformedNotice(kMalformed, QStringLiteral("QMLXE"))
            .stopAtBadPage()
            .refusalPrefix(QString())
            .quiet();
        // Run directly and not through runFeeRequest, so a reply without pages brings no notice;
        // the service fee then stays as it was, as it does for a row without the column.
        const ProcResult result = RunDeskProc(call);
        if (!result.sent)
            return;
        if (result.malformed)
            ShowMessageBox(kMalformed, QStringLiteral("QMLXE"));
        for (const WireRow row : result.named())
            if (row.has(u"serviceCharge"))
                cxService->setValue(double(wholeOrZero(row[u"serviceCharge"])));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_StoreServiceCharge]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderFeesRegion::proc_ServiceEditEnable() { cxService->setEnabled(serviceEditEnabled(goodsLines())); }

void OrderFeesRegion::proc_StoreColumnsFill() { draft_->setGoods(withStoreColumns(draft_->goods())); }

void OrderFeesRegion::proc_StoreSummaryRefresh() {
    // The goods get their store columns before the window is checked, so the draft is filled even
    // when no summary window exists.
    proc_StoreColumnsFill();
    const QList<StoreTotal> totals = storeTotals(goodsLines());
    if (!frmJON014)
        return;
    // Cleared once for all stores, because each proc_StoreSupport call below appends its rows to
    // the same model.
    frmJON014->summaryModel()->clear();
    for (const StoreTotal& t : totals)
        proc_StoreSupport(t.storeCode, t.total);
}

// The store and its total travel as one text closed by a comma: a store A01 with 12000 sends
// "A01,12000,".
void OrderFeesRegion::proc_StoreSupport(const QString& storeCode, qint64 goodsTotal) {
    if (!frmJON014)
        return;
    LookupSearch search{
        ProcCall(QStringLiteral("SP_CSC_0375_GET_ST_SRV_SUPP"))
            .set(u"storeTotal", storeCode + QLatin1Char(',') + QString::number(goodsTotal) + QLatin1Char(','))
            .dump(QStringLiteral("store_supply"))};
    search.noPagesText = kNoSupportReply;
    search.minColumns = 1;
    search.appendRows = true;
    // The store code and total are captured by copy, so the function does not depend on this
    // call's arguments. A store that summaryStore does not find gives an empty record.
    search.record = [storeCode, goodsTotal](const Row& reply) {
        const std::optional<SummaryStore> store = summaryStore(storeCode);
        const WireRow row(procSchema(u"SP_CSC_0375_GET_ST_SRV_SUPP"), reply);
        return store ? storeSummaryRecord(*store, goodsTotal, row[u"support"]) : QStringList();
    };
    search.logTag = QStringLiteral("JON01[proc_StoreSupport]:");
    runLookupSearch(*frmJON014->summaryModel(), std::move(search));
}

void OrderFeesRegion::showOrderCount(bool shown) {
    cboMultiRecv->setVisible(shown);
    cxMultiCap->setVisible(shown);
}

void OrderFeesRegion::showDeliveryFee(bool shown) {
    cxDelivery->setVisible(shown);
    cxLabel41->setVisible(shown);
}

void OrderFeesRegion::setDeliveryFeeReadOnly(bool readOnly) { cxDelivery->setReadOnly(readOnly); }

void OrderFeesRegion::placeMileageNotice() { pnlPointAlert->move(94, 0); }

void OrderFeesRegion::focusServiceFee() { cxService->setFocus(); }
