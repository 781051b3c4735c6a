#include "orders/reception/order_draft_save.h"

#include "core/link/envelope.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/text/distance.h"
#include "orders/reception/fee_rules.h"
#include "orders/reception/order_save_rules.h"

namespace {

const QString kOrderAgency = QStringLiteral("1");
const QString kDeliveryAgency = QStringLiteral("2");
const QString kQuickService = QStringLiteral("3");

const QString kGoodsAbovePrice = QStringLiteral("상품가격이 요금합계보다 큽니다.\r\n상품요금을 변경해주세요.");
const QString kNoStoreGoods = QStringLiteral("가맹점 상품이 없거나 검색하지 않은 임의상품만 있습니다.");
const QString kNoVan = QStringLiteral("지사에 카드 밴사 정보가 없습니다.");
const QString kNoBranchNumber =
    QStringLiteral("선택된 지사의 대표번호가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다.");
const QString kNoStoreNumber =
    QStringLiteral("선택된 가맹점의 대표번호가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다.");

qint64 whole(double amount) { return qint64(amount); }

template <class Row>
std::optional<Row> rowOf(const QStringList& codes, const PackedTable<Row>& table, const QString& code) {
    const qsizetype row = code.isEmpty() ? -1 : codes.indexOf(code);
    if (row < 0 || row >= table.count())
        return std::nullopt;
    return table.at(int(row));
}

// The goods record of a goods row, or the stand-in of an item no table holds.
GoodsLineItem goodsItemOf(const SaveGoodsRow& row, const QString& serviceKind, const SaveMasters& m) {
    const GoodsTable* table = serviceKind == kOrderAgency     ? &m.orderAgencyGoods
                              : serviceKind == kDeliveryAgency ? &m.deliveryGoods
                                                               : nullptr;
    const int found = table ? table->indexOfKey(row.goodsCode + row.storeCode) : -1;
    if (found < 0)
        return unregisteredGoodsItem(row.name);
    GoodsLineItem item = goodsLineItemOf(table->at(found));
    if (item.barcode == kUnregisteredBarcode)
        item.goodsName = row.name;
    return item;
}

// The store is where the order starts: its address goes to the start labels and its point to
// the start's row.
void startAtStore(DraftRoute& route, const TST_NO_LIST& store, QString& startDetail) {
    QString front;
    for (int part = 0; part < 3; ++part)
        front += store.AddressPart(part) + kFieldSep;
    QStringList real;
    for (int part = 3; part < 8; ++part)
        real.append(store.AddressPart(part));
    route.startFront = front;
    route.startReal = real.join(kFieldSep);
    DraftPoint& point = route.twoRows ? route.row1 : route.row2;
    point.x = store.MapX();
    point.y = store.MapY();
    if (!route.twoRows)
        startDetail = store.AddressPart(8);
}

// What every order of a save carries alike: the status, the user, the memo, the payment
// choices and the customer with the popup's fields.
void takeCustomerAndPayment(OrderSendRecord& base, const OrderDraft& draft, const QString& mode, const SaveUser& user) {
    const DraftCustomer& c = draft.customer();
    base.status = statusOfMode(mode, base.reserved);
    base.userId = user.userId;
    base.memo = draft.kind().memo;
    base.payFirst = draft.payment().payFirst;
    base.credit = QString::number(whole(draft.payment().amounts.credit));
    base.orderCount = draft.kind().orderCount;
    base.workPayCash = draft.payment().workPayCash;
    base.custName = c.name;
    base.companyCustomer = c.company;
    base.gradeIndex = c.gradeIndex;
    base.riderMemo = c.riderMemo;
    base.customerMemo = c.customerMemo;
    base.smsRefused = c.smsRefused;
    base.male = c.male;
    base.ageIndex = c.ageIndex;
}

// The goods lines of each group, sent to its order.
QList<PlannedGoodsLine> goodsLinesOf(const QList<StoreGroup>& groups, const QList<SaveGoodsRow>& rows,
                                     const QString& kind, const SaveMasters& m) {
    QList<PlannedGoodsLine> lines;
    for (int g = 0; g < int(groups.size()); ++g)
        for (const SaveGoodsRow& row : rows)
            if (row.key() == groups.at(g).key)
                lines.append({g, groups.at(g).storeCode, goodsItemOf(row, kind, m),
                              {row.unitPrice, row.quantity, row.name}, kind == kOrderAgency});
    return lines;
}

struct Planner {
    const OrderDraft& draft;
    const SaveUser& user;
    const SaveMasters& m;
    SavePlan& plan;

    void say(const QString& text, const QString& box) { plan.messages.append({text, box}); }
    void stop(const QString& text, const QString& box) {
        say(text, box);
        plan.stops = true;
    }
};

} // namespace

SaveMasters SaveMasters::downloaded() {
    return {g_BranchList, g_BranchCodes, g_StoreListC, g_StoreCodesC, g_StoreListB, g_StoreCodesB, g_GoodsListA,
            g_GoodsListB};
}

ProcCall SavePlan::orderCall(int i, const QString& link) const {
    OrderSendRecord r = orders.at(i);
    r.link = link;
    return update ? updateOrderCall(r, loadedRow, storeUser) : newOrderCall(r);
}

SavePlan planSave(const OrderDraft& draft, const QString& mode, const SaveUser& user, const SaveMasters& m,
                  const QDateTime& now) {
    SavePlan plan;
    Planner p{draft, user, m, plan};
    plan.mode = mode;
    plan.update = mode == kUpdateMode;
    plan.storeUser = user.storeUser;
    plan.loadedRow = draft.loaded().row;
    plan.route = draft.route();
    plan.kind = draft.kind();
    plan.fees = draft.fees();
    plan.dialledNo = draft.record.DialledNo;
    plan.hdCode = user.hdCode;
    plan.hdName = draft.record.HdName;
    plan.brCode = draft.record.BrCode;
    plan.brName = draft.record.BrName;
    plan.goods = draft.goods();
    const QStringList& s1 = plan.loadedRow;
    const auto loadedField = [&](int i) { return s1.value(i); };

    QList<SaveGoodsRow> rows;
    for (const DraftGoodsLine& line : plan.goods)
        rows.append(line.saveRow());
    const qint64 rest = goodsPriceRest(whole(plan.fees.goodsPrice), rows);
    if (rest < 0) {
        p.stop(kGoodsAbovePrice, kBoxInfo);
        return plan;
    }
    if (rest > 0)
        plan.goods.append(priceRestLine(int(plan.goods.size()) + 1, rest));
    plan.goods = withStoreColumns(plan.goods);
    rows.clear();
    for (const DraftGoodsLine& line : plan.goods)
        rows.append(line.saveRow());
    QList<StoreGroup> groups = storeGroups(rows);
    const bool hasStoreGoods = !groups.isEmpty();

    const std::array<bool, 5> checked = plan.kind.radios();
    const bool radios[5] = {checked[0], checked[1], checked[2], checked[3], checked[4]};
    const QString kind = saveServiceKind(user.storeUser, radios);
    plan.serviceKind = kind;
    if (kind.isEmpty()) {
        plan.stops = true;
        return plan;
    }
    if (kind == kOrderAgency && groups.isEmpty()) {
        p.stop(kNoStoreGoods, kBoxInfo);
        return plan;
    }
    const QString branchCode = draft.record.branchCodeAt(plan.kind.branchIndex);
    if (groups.isEmpty()) {
        StoreGroup single;
        single.branchCode = branchCode;
        single.goodsAmount = whole(plan.fees.goodsPrice);
        single.key = branchCode;
        if (kind == kDeliveryAgency) {
            single.storeCode = plan.kind.storeCode;
            single.storeName = plan.kind.storeName;
            single.key = branchCode + single.storeCode;
            // The first goods row as sent carries the same key, so its goods line finds the
            // group. Only the values sent change: the lines a copy keeps must group the same
            // way at its next save.
            if (!rows.isEmpty()) {
                rows.first().storeCode = branchCode;
                rows.first().branch = single.storeCode;
            }
        }
        groups.append(single);
    }
    const int orders = kind == kOrderAgency ? int(groups.size()) : 1;

    const DraftReservation& resv = draft.reservation();
    const DraftCustomer& c = draft.customer();
    OrderSendRecord base;
    base.serviceKind = kind;
    base.reserved = resv.reserved;
    base.resvDate = resv.date;
    base.resvTime = resv.time;
    base.resvMinutes = resv.showMinutes;
    if (base.reserved) {
        const QStringList refusals = reservationRefusals(reservationTime(base), reservationShowTime(base), now);
        for (const QString& refusal : refusals)
            p.say(refusal, kBoxInfo);
        if (!refusals.isEmpty()) {
            plan.stops = true;
            return plan;
        }
    }
    const std::optional<TBR_NO_LIST> branch = rowOf(m.branchCodes, m.branches, branchCode);
    if (!branch && !plan.update) {
        plan.stops = true;
        return plan;
    }

    takeCustomerAndPayment(base, draft, mode, user);

    const int loadedStatus = loadedField(loaded::kStatus).toInt();
    if (user.storeUser && plan.update && (loadedStatus == 3 || loadedStatus == 13))
        plan.fees.deliveryTotal = double(wholeOrZero(loadedField(loaded::kDeliveryFee)));
    const PaymentAmounts& paid = draft.payment().amounts;
    PaymentLeft left{whole(paid.cash), whole(paid.mileage), whole(paid.card)};
    qint64 remainingFee = whole(plan.fees.serviceFee);
    QString roadFactor;
    QString startDetail;
    int sequence = groups.size() > 1 ? 1 : 0;

    for (int i = 0; i < orders; ++i) {
        const StoreGroup& group = groups.at(i);
        OrderSendRecord r = base;
        r.multiStoreSeq = sequence;
        r.custNo = draft.record.CustNo;
        r.goodsAmount = QString::number(group.goodsAmount);
        r.deliveryTotal = i == 0 ? QString::number(whole(plan.fees.deliveryTotal)) : QStringLiteral("0");
        qint64 serviceFee = i == 0 ? whole(plan.fees.serviceFee) : 0;

        std::optional<TST_NO_LIST> store;
        if (kind == kOrderAgency) {
            store = rowOf(m.orderAgencyCodes, m.orderAgencyStores, group.storeCode);
            r.autoCancel = store ? store->text(StoreSchema::Col29) : QStringLiteral("0");
            r.cook = store ? store->text(StoreSchema::Col30) : QStringLiteral("0");
            r.storeField = store ? store->text(StoreSchema::Col7) : QString();
            r.startMemo = store ? store->StAddr() : QString();
            if (store && group.goodsAmount < wholeOrZero(store->DeliveryAmount()))
                serviceFee = serviceFeeShare(remainingFee, wholeOrZero(store->text(StoreSchema::Col40)),
                                             i == orders - 1);
        } else if (kind == kDeliveryAgency) {
            store = rowOf(m.deliveryCodes, m.deliveryStores, group.storeCode);
            r.autoCancel = plan.kind.autoCancel;
            r.cook = plan.kind.cook;
            if (const auto change = cookAfterExtraDelay(r.cook, draft.record.DelayMinutes, user.storeUser)) {
                plan.kind.cook = change->minutes;
                p.say(change->notice, kBoxInfo);
                r.cook = change->minutes;
            }
        } else {
            r.autoCancel = r.cook = QStringLiteral("0");
        }
        r.serviceFee = QString::number(serviceFee);

        const PaymentParts parts =
            spendPayment(group.goodsAmount + wholeOrZero(r.deliveryTotal) + serviceFee, left);
        r.cash = parts.cash;
        r.mileage = parts.mileage;
        r.card = parts.card;
        if (!loadedField(loaded::kKind).isEmpty() &&
            cardAmountChanged(loadedField(loaded::kCardApproval), loadedField(loaded::kCard), parts.card)) {
            p.stop(kCardAmountFrozen, kBoxError);
            return plan;
        }

        if (kind != kQuickService) {
            plan.route.row2.x.clear();
            plan.route.row2.y.clear();
            startDetail.clear();
        }
        if (store) {
            roadFactor = store->RoadFactor();
            startAtStore(plan.route, *store, startDetail);
        }

        if (kind == kOrderAgency && plan.update) {
            plan.hdCode = loadedField(loaded::kHdCode);
            plan.hdName = loadedField(loaded::kHdName);
            plan.brCode = loadedField(loaded::kBrCode);
            plan.brName = loadedField(loaded::kBrName);
        } else if (branch) {
            plan.hdCode = branch->HdCode();
            plan.hdName = branch->HdName();
            plan.brCode = branch->BrCode();
            plan.brName = branch->BrName();
        }
        r.hdCode = plan.hdCode;
        r.hdName = plan.hdName;
        r.brCode = plan.brCode;
        r.brName = plan.brName;
        r.callCenterCode = branch ? branch->CallCenterCode() : QString();
        if (kind == kDeliveryAgency) {
            r.storeCode = group.storeCode;
            r.storeName = store ? store->StName() : QString();
        }
        if (kind == kOrderAgency) {
            if (const std::optional<TBR_NO_LIST> groupBranch = rowOf(m.branchCodes, m.branches, group.branchCode))
                r.group = {groupBranch->HdCode(), groupBranch->HdName(), groupBranch->BrCode(),
                           groupBranch->BrName(), QString(),             QString()};
            r.group.stCode = group.storeCode;
            r.group.stName = group.storeName;
        }

        const TelephoneValues tels =
            telephoneValues({kind, user.storeUser, plan.update, c.tel, c.callTel, c.secondTel, c.lookedUpTel,
                             loadedField(loaded::kRepTel), plan.brCode, group.storeCode},
                            plan.dialledNo);
        plan.dialledNo = tels.dialledNo;
        r.customerTel = tels.customerTel;
        r.secondTel = tels.secondTel;
        r.storeNumber = tels.storeNumber;
        r.dialledNo = plan.dialledNo;

        const QString van = branch ? branch->VanCode() : QString();
        if (kind == kQuickService && (van.isEmpty() || van == QLatin1String("99")) && parts.card > 0) {
            p.stop(kNoVan, kBoxError);
            return plan;
        }
        if (plan.dialledNo.isEmpty()) {
            p.stop(kind == kDeliveryAgency ? kNoStoreNumber : kNoBranchNumber, kBoxError);
            return plan;
        }

        const DraftRoute& route = plan.route;
        r.start = route.start();
        r.dest = route.dest();
        r.distanceKm = GetRoadDistanceKm(route.row1.x.trimmed().left(9), route.row1.y.trimmed().left(8),
                                         route.row2.x.trimmed().left(9), route.row2.y.trimmed().left(8), roadFactor);
        if (route.twoRows) {
            r.startDetail = route.row1.detail;
            r.destDetail = route.row2.detail;
        } else {
            r.startDetail = startDetail;
            r.destDetail = route.row1.detail;
        }

        r.hasStoreGoods = hasStoreGoods;
        r.firstGoodsName = group.firstName;
        r.furtherGoods = group.furtherRows;
        if (kind != kOrderAgency)
            r.startMemo = route.startMemo.trimmed();
        if (kind == kDeliveryAgency) {
            r.feeRed = plan.fees.feeRed;
            r.goodsSurcharge = QString::number(whole(plan.fees.goodsSurcharge));
        }

        if (mode == kRefuseSmsMode)
            continue; // refusing SMS stores nothing
        if (plan.update && loadedField(loaded::kKind).isEmpty()) {
            plan.stops = true;
            return plan;
        }
        if (!plan.update && sequence > 0)
            ++sequence;
        plan.orders.append(r);
    }

    plan.goodsLines = goodsLinesOf(groups, rows, kind, m);
    return plan;
}

SaveSendOutcome sendSavePlan(const SavePlan& plan, const SaveRequestSender& send) {
    SaveSendOutcome out;
    if (plan.stops)
        return out;
    if (plan.sendsNothing()) {
        out.stored = true;
        return out;
    }
    QString link = QStringLiteral("0");
    QStringList orderNos(plan.orders.size());
    bool updateAnswered = false;
    for (int i = 0; i < plan.orders.size(); ++i) {
        const std::optional<SaveReplyPage> page = send(plan.orderCall(i, link));
        if (!page) {
            out.ended = true;
            return out;
        }
        if (!page->numbered())
            continue;
        updateAnswered = true;
        if (const std::optional<SaveReply> reply = readSaveReply(page->rows)) {
            orderNos[i] = reply->orderNo;
            link = reply->link;
        }
    }
    out.stored = plan.update ? updateAnswered : !orderNos.join(QString()).isEmpty();
    if (!out.stored)
        return out;

    // The server takes a save's goods whole or not at all: once one of its calls failed the
    // order is not saved as the window shows it, so the window stays for another try.
    const auto failed = [&](const ProcCall& call) {
        const std::optional<SaveReplyPage> page = send(call);
        return !page || page->code != QLatin1String("1");
    };
    const QString editedOrderNo = plan.update ? plan.loadedRow.value(loaded::kOrderNo) : QString();
    if (plan.update && !plan.goods.isEmpty() && failed(goodsClearCall(editedOrderNo))) {
        out.ended = true;
        return out;
    }
    for (const PlannedGoodsLine& line : plan.goodsLines) {
        const QString orderNo = plan.update ? editedOrderNo : orderNos.value(line.order);
        if (orderNo.isEmpty())
            continue;
        if (failed(goodsLineCall(orderNo, line.storeCode, line.item, line.cells, line.orderAgency))) {
            out.ended = true;
            return out;
        }
    }
    return out;
}
