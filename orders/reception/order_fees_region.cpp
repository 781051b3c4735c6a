#include "orders/reception/order_fees_region.h"

#include "orders/reception/draft_binding.h"

#include "core/files/daily_log.h"
#include "core/grid/grid_model.h"
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/session/object_tag.h"
#include "core/session/user_info.h"
#include "core/text/distance.h"
#include "core/ui/order_board_host.h"
#include "orders/reception/lookup_search.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon014.h"

#include <QApplication>
#include <QLocale>
#include <exception>
#include <iterator>

namespace {

const QString kEditCaption = QStringLiteral("수정");
const QString kNoFeeReply = QStringLiteral("요금정보가 없거나 가져오는데 실패하였습니다.\r\n");
const QString kNoSupportReply = QStringLiteral("가맹점 지원금봉사료 정보를 가져오는데 실패하였습니다.");
const QString kMalformed = QStringLiteral("전문 Error입니다. 다시조회하여주십시요.");
const QString kRed = QStringLiteral("color: red;");

// A store row's columns that the fee panel reads by their download position.
constexpr auto kPerOrderStoreFee = StoreSchema::Col31;
constexpr auto kCardText = StoreSchema::Col34;
constexpr auto kRiderPaymentKind = StoreSchema::Col35;

void showFee(QDoubleSpinBox* edit, double fee, bool surcharged) {
    edit->setValue(fee);
    edit->setStyleSheet(surcharged ? kRed : QString());
}

// The fee requests' failures, as the fee panel tells them. Rows are taken only from a reply
// read whole: a failure leaves the fee edits as they were.
std::optional<Rows> runFeeRequest(ProcCall call) {
    call.malformedNotice(kMalformed, QStringLiteral("QMLXI"))
        .stopAtBadPage()
        .refusalPrefix(QString())
        .refusalCategory(QStringLiteral("QMLXI"));
    const ProcResult result = RunProc(call);
    if (!result.sent) {
        ShowMessageBox(kReceiveError, QStringLiteral("QMLXE"));
        return std::nullopt;
    }
    if (!result.ok)
        return std::nullopt;
    if (result.pages == 0) {
        ShowMessageBox(kNoFeeReply, QStringLiteral("QMLXE"));
        return std::nullopt;
    }
    return result.rows;
}

} // namespace

void OrderFeesRegion::bindDraft() {
    TfrmJON01& w = window_;
    using namespace draft_binding;
    comboIndex<DraftKind>(w.cboBranch, draft_, &DraftKind::branchIndex);
    amount<DraftFees>(w.curRate, draft_, &DraftFees::goodsPrice);
    amount<DraftFees>(w.cxService, draft_, &DraftFees::serviceFee);
    amount<DraftFees>(w.edtDeliveryTotal, draft_, &DraftFees::deliveryTotal);
    amount<DraftFees>(w.edtDeliveryAddGoods, draft_, &DraftFees::goodsSurcharge);
    redFee(w.cxDelivery, draft_);
}

void OrderFeesRegion::connectControls() {
    TfrmJON01& w = window_;
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    for (QDoubleSpinBox* amount : {w.curKm, w.edtDeliveryTotal, w.cxOneOrJoin}) {
        amount->setLocale(grouped);
        amount->setGroupSeparatorShown(true);
    }
    w.curKm->setDecimals(1);
    w.curKm->setReadOnly(true);
    // The reply's minutes are shown even where the list has no such item.
    for (QComboBox* minutes : {w.cboCookTm, w.cboDeliveryAutoCancleTm})
        minutes->setEditable(true);
    for (QLineEdit* edit : w.pnlDelivery->pointEdits())
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { coordinateChanged(edit); });
    connect(w.curRate, &QDoubleSpinBox::valueChanged, this, [this] { goodsPriceChanged(); });
    for (QDoubleSpinBox* total : {w.cxTotSum, w.edtDeliveryTotal})
        connect(total, &QDoubleSpinBox::valueChanged, this, [this] { proc_GoodsSurcharge(); });
    for (QDoubleSpinBox* part : {w.cxDelivery, w.edtDeliveryAddGoods})
        connect(part, &QDoubleSpinBox::valueChanged, this, [this, &w] {
            w.edtDeliveryTotal->setValue(w.cxDelivery->value() + draft_.fees().goodsSurcharge);
        });
    connect(w.cboBranch, &QComboBox::activated, this, [this] { cboBranchClick(); });
    connect(w.cxButton21, &QPushButton::clicked, this, [this] { cxButton21Click(); });
    connect(w.btnCard, &QPushButton::clicked, this, [this] { btnCardClick(); });
}

bool OrderFeesRegion::deliveryAgency() const {
    return draft_.kind().radio == (g_UserInfo.storeUser() ? 5 : 2);
}

bool OrderFeesRegion::quickService() const {
    return draft_.kind().radio == 3 && !g_UserInfo.storeUser();
}

bool OrderFeesRegion::orderAgency() const {
    return draft_.kind().radio == (g_UserInfo.storeUser() ? 4 : 1);
}

// The screen reset marks the coordinate edits with Tag 1 while it empties them.
void OrderFeesRegion::coordinateChanged(QWidget* edit) {
    TfrmJON01& w = window_;
    if (tagOf(edit) == 1)
        return;
    if (draft_.route().row1.x.isEmpty() || draft_.route().row1.y.isEmpty())
        return;
    proc_DistanceCharge();
    if (quickService())
        proc_NearestBranch();
}

void OrderFeesRegion::proc_DistanceCharge() {
    TfrmJON01& w = window_;
    if (deliveryAgency()) {
        if (w.cboStoreCode->currentIndex() < 0)
            return;
        const qsizetype row = g_StoreCodesB.indexOf(draft_.kind().storeCode);
        if (row < 0)
            return;
        const TST_NO_LIST store = g_StoreListB.at(int(row));
        w.cxService->setValue(0);
        w.curKm->setValue(GetRoadDistanceKm(store.MapX(), store.MapY(), draft_.route().row1.x, draft_.route().row1.y,
                                            store.RoadFactor()));
        proc_DeliveryCharge(record_.AddrDong, w.curKm->text().trimmed(), record_.AddrPlace);
    } else if (quickService()) {
        const QString code = record_.branchCodeAt(draft_.kind().branchIndex);
        const qsizetype row = code.isEmpty() ? -1 : g_BranchCodes.indexOf(code);
        if (row < 0)
            return;
        const TBR_NO_LIST branch = g_BranchList.at(int(row));
        w.curKm->setValue(GetRoadDistanceKm(draft_.route().row2.x, draft_.route().row2.y, draft_.route().row1.x,
                                            draft_.route().row1.y, branch.RoadFactor()));
        proc_QuickCharge(w.curKm->text().trimmed(), code);
    }
}

void OrderFeesRegion::proc_DeliveryCharge(const QString& dong, const QString& distance, const QString& place) {
    TfrmJON01& w = window_;
    const QString store = draft_.kind().storeCode.trimmed();
    if (store.isEmpty())
        return;
    try {
        const std::optional<Rows> rows = runFeeRequest(ProcCall(QStringLiteral("SP_CSC_0220_V_20131205"), 8)
                                                           .add(store)
                                                           .add(distance)
                                                           .add(dong)
                                                           .add(place)
                                                           .pageSize(100)
                                                           .dump(QStringLiteral("st_dis_delivery_charge")));
        if (!rows)
            return;
        for (const Row& row : *rows) {
            const DeliveryFeeRow fee = readDeliveryFeeRow(row);
            showFee(w.cxDelivery, fee.fee, fee.surcharged);
            w.proc_TotalsRefresh();
            if (fee.boxesReset) {
                w.cboCookTm->setCurrentText(kMinutesNotUsed);
                w.cboDeliveryAutoCancleTm->setCurrentText(kMinutesNotUsed);
            }
            if (fee.cookTime)
                w.cboCookTm->setCurrentText(*fee.cookTime);
            if (fee.delayMinutes)
                record_.DelayMinutes = QString::number(*fee.delayMinutes);
            if (fee.autoCancel)
                w.cboDeliveryAutoCancleTm->setCurrentText(*fee.autoCancel);
            if (!fee.missing.isEmpty()) {
                WriteDailyLog(QStringLiteral("JON01[proc_DeliveryCharge]: no ") + fee.missing);
                break;
            }
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_DeliveryCharge]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderFeesRegion::proc_QuickCharge(const QString& distance, const QString& branchCode) {
    TfrmJON01& w = window_;
    bool isNumber = false;
    QString(distance).remove(QLatin1Char(',')).toDouble(&isNumber);
    if (branchCode.trimmed().isEmpty() || !isNumber)
        return;
    try {
        const std::optional<Rows> rows = runFeeRequest(ProcCall(QStringLiteral("SP_CSC_0221_GET_BR_CHARGE_INFO"), 7)
                                                           .add(branchCode)
                                                           .add(distance)
                                                           .add(QString())
                                                           .dump(QStringLiteral("st_dis_quick_charge")));
        if (!rows)
            return;
        for (const Row& row : *rows) {
            const QuickFeeRow fee = readQuickFeeRow(row);
            showFee(w.cxService, fee.fee, fee.surcharged);
            w.proc_TotalsRefresh();
        }
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_QuickCharge]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderFeesRegion::proc_NearestBranch() {
    TfrmJON01& w = window_;
    w.cboBranch->setCurrentIndex(
        nearestBranch(branchPoints(record_.BranchCodes), draft_.route().row1.x, draft_.route().row1.y));
}

void OrderFeesRegion::cboBranchClick() {
    TfrmJON01& w = window_;
    if (w.windowTitle() != kEditCaption)
        proc_DistanceCharge();
    if (deliveryAgency()) {
        const QString branch = record_.branchCodeAt(draft_.kind().branchIndex);
        const QString store = draft_.kind().storeCode;
        for (int row = 0; row < g_StoreCodesB.size() && row < g_StoreListB.count(); ++row) {
            const TST_NO_LIST s = g_StoreListB.at(row);
            if (s.BrCode() != branch || s.StCode() != store)
                continue;
            w.cxOneOrJoin->setValue(double(wholeOrZero(s.text(kPerOrderStoreFee))));
            w.cxMemoStartAddr->setPlainText(s.StAddr());
            const bool cards = !s.text(kCardText).isEmpty();
            w.cxCard->setVisible(cards);
            w.btnCard->setVisible(cards);
            const QString payment = s.text(kRiderPaymentKind);
            if (payment == QLatin1String("1"))
                w.radWorkPayCradit->setChecked(true);
            else if (payment == QLatin1String("2"))
                w.radWorkPayCash->setChecked(true);
            break;
        }
    } else {
        w.cxCard->show();
        w.btnCard->show();
    }
    if (!w.pnlServiceKind->deskChoiceEnabled())
        w.pnlGoods->proc_GoodsTotalQuiet();
    if (deliveryAgency() && w.cboBranch->count() == w.cboStore->count()) {
        w.cboStore->setCurrentIndex(draft_.kind().branchIndex);
        w.cboStoreCode->setCurrentIndex(draft_.kind().branchIndex);
    }
}

void OrderFeesRegion::proc_GoodsSurcharge() {
    TfrmJON01& w = window_;
    if (deliveryAgency())
        w.edtDeliveryAddGoods->setValue(goodsSurcharge(draft_.kind().storeCode, w.cxTotSum->value()));
    else if (orderAgency())
        w.proc_TotalsRefresh();
}

void OrderFeesRegion::goodsPriceChanged() {
    if (record_.Creating || !orderAgency())
        return;
    proc_StoreSumsRefresh();
}

void OrderFeesRegion::proc_StoreSumsRefresh() {
    proc_StoreServiceCharge();
    proc_ServiceEditEnable();
    if (frmJON014 && frmJON014->isVisible())
        proc_StoreSummaryRefresh();
}

QList<GoodsLine> OrderFeesRegion::goodsLines() const {
    QList<GoodsLine> lines;
    for (const DraftGoodsLine& line : draft_.goods())
        lines.append({line.cell(kGoodsStoreCode).trimmed(), line.cell(kGoodsSale)});
    return lines;
}

void OrderFeesRegion::proc_StoreServiceCharge() {
    TfrmJON01& w = window_;
    const QList<StoreTotal> totals = storeTotals(goodsLines());
    if (totals.isEmpty()) {
        w.cxService->setValue(0);
        return;
    }
    try {
        ProcCall call(QStringLiteral("SP_CSC_0357_V_20140127"), 5);
        call.add(serviceChargeValue(totals))
            .dump(QStringLiteral("store_service_charge"))
            .malformedNotice(kMalformed, QStringLiteral("QMLXE"))
            .stopAtBadPage()
            .refusalPrefix(QString())
            .quiet();
        const ProcResult result = RunProc(call);
        if (!result.sent) {
            ShowMessageBox(kReceiveError, QStringLiteral("QMLXE"));
            return;
        }
        if (result.malformed)
            ShowMessageBox(kMalformed, QStringLiteral("QMLXE"));
        for (const Row& row : result.rows)
            if (!row.isEmpty())
                w.cxService->setValue(double(wholeOrZero(row.at(0))));
    } catch (const std::exception& e) {
        WriteDailyLog(QStringLiteral("JON01[proc_StoreServiceCharge]:") + QString::fromLocal8Bit(e.what()));
    }
}

void OrderFeesRegion::proc_ServiceEditEnable() { window_.cxService->setEnabled(serviceEditEnabled(goodsLines())); }

void OrderFeesRegion::proc_StoreColumnsFill() { draft_.setGoods(withStoreColumns(draft_.goods())); }

void OrderFeesRegion::proc_StoreSummaryRefresh() {
    proc_StoreColumnsFill();
    const QList<StoreTotal> totals = storeTotals(goodsLines());
    if (!frmJON014)
        return;
    frmJON014->summaryModel()->clear();
    for (const StoreTotal& t : totals)
        proc_StoreSupport(t.storeCode, t.total);
}

void OrderFeesRegion::proc_StoreSupport(const QString& storeCode, qint64 goodsTotal) {
    if (!frmJON014)
        return;
    LookupSearch search{ProcCall(QStringLiteral("SP_CSC_0375_GET_ST_SRV_SUPP"), 5)
                            .add(storeCode + QLatin1Char(',') + QString::number(goodsTotal) + QLatin1Char(','))
                            .dump(QStringLiteral("store_supply"))};
    search.noPagesText = kNoSupportReply;
    search.minColumns = 1;
    search.appendRows = true;
    search.record = [storeCode, goodsTotal](const Row& reply) {
        const std::optional<SummaryStore> store = summaryStore(storeCode);
        return store ? storeSummaryRecord(*store, goodsTotal, reply.at(0)) : QStringList();
    };
    search.logTag = QStringLiteral("JON01[proc_StoreSupport]:");
    runLookupSearch(*frmJON014->summaryModel(), std::move(search));
}

void OrderFeesRegion::payAllBy(PaymentField field) {
    TfrmJON01& w = window_;
    const bool editing = w.orderSlot.editing();
    const PaymentAmounts paid = ::payAllBy(
        field, w.cxTotSum->value(), {draft_.payment().amounts.cash, draft_.payment().amounts.card, draft_.payment().amounts.mileage, draft_.payment().amounts.credit},
        editing);
    w.cxCash->setValue(paid.cash);
    w.cxCard->setValue(paid.card);
    w.cxPoint->setValue(paid.mileage);
    w.EditCredit->setValue(paid.credit);
}

void OrderFeesRegion::cxButton21Click() { payAllBy(PaymentField::Cash); }

void OrderFeesRegion::btnCardClick() { payAllBy(PaymentField::Card); }
