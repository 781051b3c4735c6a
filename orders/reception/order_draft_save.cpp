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
const QString kNoBranch = QStringLiteral("선택된 지사가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다.");
const QString kNoBranchNumber =
    QStringLiteral("선택된 지사의 대표번호가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다.");
const QString kNoDestination =
    QStringLiteral("배달할 도착지가 없습니다.\r\n도착지의 동과 상세주소를 입력해주세요.");
const QString kNoStart =
    QStringLiteral("픽업할 출발지가 없습니다.\r\n출발지의 동과 상세주소를 입력해주세요.");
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

// The goods of an edited order that no table holds any more (their sale stopped since) go back
// as the order holds them, not as items the desk made up.
std::optional<GoodsLineItem> loadedGoodsItem(const SaveGoodsRow& row, const QList<LoadedGoodsRow>& loaded) {
    for (const LoadedGoodsRow& l : loaded)
        if (l.goodsCode == row.goodsCode && l.storeCode == row.storeCode && l.barcode != kUnregisteredBarcode) {
            GoodsLineItem item;
            item.goodsCode = l.goodsCode;
            item.barcode = l.barcode;
            item.goodsName = l.goodsName;
            item.column16 = qint32(wholeOrZero(l.column16));
            item.sortWeight = l.sortWeight.trimmed().toDouble();
            item.column18 = l.column18;
            item.column21 = l.taxed;
            return item;
        }
    return std::nullopt;
}

// The goods record of a goods row, or the stand-in of an item no table holds.
GoodsLineItem goodsItemOf(const SaveGoodsRow& row, const QString& serviceKind, const SaveMasters& m,
                          const QList<LoadedGoodsRow>& loaded) {
    const GoodsTable* table = serviceKind == kOrderAgency     ? &m.orderAgencyGoods
                              : serviceKind == kDeliveryAgency ? &m.deliveryGoods
                                                               : nullptr;
    const int found = table ? table->indexOfKey(row.goodsCode + row.storeCode) : -1;
    if (found < 0)
        return loadedGoodsItem(row, loaded).value_or(unregisteredGoodsItem(row.name));
    // A registered item goes by its record's name; the line of the unregistered barcode takes
    // the 상품명 cell (goodsLineCall).
    return goodsLineItemOf(table->at(found));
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
                                     const QString& kind, const SaveMasters& m, const QList<LoadedGoodsRow>& loaded) {
    QList<PlannedGoodsLine> lines;
    for (int g = 0; g < int(groups.size()); ++g)
        for (const SaveGoodsRow& row : rows)
            if (row.key() == groups.at(g).key)
                lines.append({g, groups.at(g).storeCode, goodsItemOf(row, kind, m, loaded),
                              {row.unitPrice, row.quantity, row.name}, kind == kOrderAgency});
    return lines;
}

// One order of the save while its record is worked out: the group it sends, the store row
// of that group and the fee and payment parts decided so far.
struct PlannedOrder {
    int index = 0;
    const StoreGroup& group;
    OrderSendRecord r;
    std::optional<TST_NO_LIST> store;
    qint64 serviceFee = 0;
    PaymentParts parts;
};

// The steps of a save's plan, in the order planSave runs them. A step that returns false
// stopped the plan: its messages are said and nothing after it runs, so the order of the
// steps is the order in which the refusals win.
struct Planner {
    Planner(const OrderDraft& draft, const QString& mode, const SaveUser& user, const SaveMasters& m,
            const QDateTime& now, SavePlan& plan)
        : draft(draft), mode(mode), user(user), m(m), now(now), plan(plan) {}

    const OrderDraft& draft;
    const QString& mode;
    const SaveUser& user;
    const SaveMasters& m;
    const QDateTime& now;
    SavePlan& plan;

    // What the steps before the orders leave for them.
    QList<SaveGoodsRow> rows; // the goods as sent, the free goods line included
    QList<StoreGroup> groups;
    bool hasStoreGoods = false;
    QString branchCode;
    int orderCount = 0;
    OrderSendRecord base;
    std::optional<TBR_NO_LIST> branch;
    // What one order leaves for the next.
    PaymentLeft left;
    qint64 remainingFee = 0;
    QString roadFactor;
    QString startDetail;
    int sequence = 0;

    const QString& kind() const { return plan.serviceKind; }
    QString loadedField(QAnyStringView column) const { return ::loadedField(plan.loadedRow, column); }
    void say(const QString& text, const QString& box) { plan.messages.append({text, box}); }
    bool stop() {
        plan.stops = true;
        return false;
    }
    bool stop(const QString& text, const QString& box) {
        say(text, box);
        return stop();
    }

    void takeDraft();
    bool takeGoods();
    bool takeServiceKind();
    bool refuseNoDestination();
    void addSingleGroup();
    bool takeBase();
    void prepareOrders();
    bool planOrder(int i);
    void takeStoreValues(PlannedOrder& o);
    bool takePayment(PlannedOrder& o);
    void takeStartPoint(const PlannedOrder& o);
    void takeOrganisation(PlannedOrder& o);
    void takeTelephones(PlannedOrder& o);
    bool refuseUnreachable(const PlannedOrder& o);
    void takeRouteAndGoods(PlannedOrder& o);
    bool keepOrder(const PlannedOrder& o);
};

// The draft as the save starts from it: the parties, the route, the kind, the fees and goods.
void Planner::takeDraft() {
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
}

// The goods with the free line for what the goods price leaves over, their store columns and
// the store groups; a goods price below the goods refuses the save.
bool Planner::takeGoods() {
    for (const DraftGoodsLine& line : plan.goods)
        rows.append(line.saveRow());
    const qint64 rest = goodsPriceRest(whole(plan.fees.goodsPrice), rows);
    if (rest < 0)
        return stop(kGoodsAbovePrice, kBoxInfo);
    if (rest > 0)
        plan.goods.append(priceRestLine(int(plan.goods.size()) + 1, rest));
    plan.goods = withStoreColumns(plan.goods);
    rows.clear();
    for (const DraftGoodsLine& line : plan.goods)
        rows.append(line.saveRow());
    groups = storeGroups(rows);
    hasStoreGoods = !groups.isEmpty();
    return true;
}

// The service kind of the radios and the number of orders it sends: one per store group for
// the order agency, which needs store goods, one otherwise.
bool Planner::takeServiceKind() {
    const std::array<bool, 5> checked = plan.kind.radios();
    const bool radios[5] = {checked[0], checked[1], checked[2], checked[3], checked[4]};
    plan.serviceKind = saveServiceKind(user.storeUser, radios);
    if (kind().isEmpty())
        return stop();
    if (kind() == kOrderAgency && groups.isEmpty())
        return stop(kNoStoreGoods, kBoxInfo);
    branchCode = draft.record.branchCodeAt(plan.kind.branchIndex);
    if (groups.isEmpty())
        addSingleGroup();
    orderCount = kind() == kOrderAgency ? int(groups.size()) : 1;
    return true;
}

// A delivery, and the goods an order agency buys for its caller, go to a destination, and a
// 퀵 errand also from its start, which no store stands in for: without them a rider would be
// offered an order from or to nowhere, priced for no distance, so a new order is not stored.
// An order that came without a point (taken by another program, or stored before this check)
// can still be changed, as long as the desk leaves that end's address as it came.
bool Planner::refuseNoDestination() {
    const auto unset = [](const QString& x, const QString& y) { return x.trimmed().isEmpty() || y.trimmed().isEmpty(); };
    const LoadedOrder loaded{plan.loadedRow};
    const auto missing = [&](const OrderAddress& now, const OrderAddress& was) {
        if (!unset(now.x, now.y))
            return false;
        return !plan.update || !unset(was.x, was.y) || now.wireFields().mid(0, 8) != was.wireFields().mid(0, 8);
    };
    if (kind() != kDeliveryAgency && kind() != kQuickService && kind() != kOrderAgency)
        return true;
    if (missing(plan.route.dest(), loaded.dest()))
        return stop(kNoDestination, kBoxInfo);
    if (kind() == kQuickService && missing(plan.route.start(), loaded.start()))
        return stop(kNoStart, kBoxInfo);
    return true;
}

// Without store goods the order is one group of the chosen branch (and store, for the
// delivery agency) with the whole goods price.
void Planner::addSingleGroup() {
    StoreGroup single;
    single.branchCode = branchCode;
    single.goodsAmount = whole(plan.fees.goodsPrice);
    single.key = branchCode;
    if (kind() == kDeliveryAgency) {
        single.storeCode = plan.kind.storeCode;
        single.storeName = plan.kind.storeName;
        single.key = branchCode + single.storeCode;
        // The first goods row as sent carries the same key, so its goods line finds the
        // group. Only the values sent change: the lines a copy keeps must group the same
        // way at its next save.
        if (!rows.isEmpty()) {
            rows.first().storeCode = branchCode;
            rows.first().branch = single.storeCode;
            // The order's goods summary names the line it stores, as its later edits name it.
            single.firstName = rows.first().name;
            hasStoreGoods = true;
        }
    }
    groups.append(single);
}

// What every order carries alike; a reservation the clock refuses, or a new order of a
// branch the tables lack, stops the save (the desk is told: nothing else would say why no
// order was stored).
bool Planner::takeBase() {
    const DraftReservation& resv = draft.reservation();
    base.serviceKind = kind();
    base.reserved = resv.reserved;
    base.resvDate = resv.date;
    base.resvTime = resv.time;
    base.resvMinutes = resv.showMinutes;
    if (base.reserved) {
        const QStringList refusals =
            reservationRefusals(reservationTime(base), reservationShowTime(base), now);
        for (const QString& refusal : refusals)
            say(refusal, kBoxInfo);
        if (!refusals.isEmpty())
            return stop();
    }
    branch = rowOf(m.branchCodes, m.branches, branchCode);
    if (!branch && !plan.update)
        return stop(kNoBranch, kBoxError);
    takeCustomerAndPayment(base, draft, mode, user);
    return true;
}

// What the orders share out among them: the payment, the service fee and the sequence.
void Planner::prepareOrders() {
    if (plan.update && LoadedOrder{plan.loadedRow}.keepsFeesFor(user.storeUser))
        plan.fees.deliveryTotal = double(wholeOrZero(loadedField(u"deliveryFee")));
    const PaymentAmounts& paid = draft.payment().amounts;
    left = PaymentLeft{whole(paid.cash), whole(paid.mileage), whole(paid.card)};
    remainingFee = whole(plan.fees.serviceFee);
    sequence = groups.size() > 1 ? 1 : 0;
}

// Order i of the save: the fees go with the first order only.
bool Planner::planOrder(int i) {
    PlannedOrder o{i, groups.at(i), base, std::nullopt, 0, {}};
    o.r.multiStoreSeq = sequence;
    o.r.custNo = draft.record.CustNo;
    o.r.goodsAmount = QString::number(o.group.goodsAmount);
    o.r.deliveryTotal = i == 0 ? QString::number(whole(plan.fees.deliveryTotal)) : QStringLiteral("0");
    o.serviceFee = i == 0 ? whole(plan.fees.serviceFee) : 0;
    takeStoreValues(o);
    if (!takePayment(o))
        return false;
    takeStartPoint(o);
    takeOrganisation(o);
    takeTelephones(o);
    if (!refuseUnreachable(o))
        return false;
    takeRouteAndGoods(o);
    return keepOrder(o);
}

// The store's auto cancel, cook minutes and start memo, and an order agency store's share of
// the service fee under its delivery amount.
void Planner::takeStoreValues(PlannedOrder& o) {
    OrderSendRecord& r = o.r;
    if (kind() == kOrderAgency) {
        o.store = rowOf(m.orderAgencyCodes, m.orderAgencyStores, o.group.storeCode);
        const std::optional<TST_NO_LIST>& store = o.store;
        r.autoCancel = store ? store->text(StoreSchema::Col29) : QStringLiteral("0");
        r.cook = store ? store->text(StoreSchema::Col30) : QStringLiteral("0");
        r.storeField = store ? store->text(StoreSchema::Col7) : QString();
        r.startMemo = store ? store->StAddr() : QString();
        if (store && o.group.goodsAmount < wholeOrZero(store->DeliveryAmount()))
            o.serviceFee = serviceFeeShare(remainingFee, wholeOrZero(store->text(StoreSchema::Col40)),
                                           o.index == orderCount - 1);
    } else if (kind() == kDeliveryAgency) {
        o.store = rowOf(m.deliveryCodes, m.deliveryStores, o.group.storeCode);
        r.autoCancel = plan.kind.autoCancel;
        r.cook = plan.kind.cook;
        if (const auto change = cookAfterExtraDelay(r.cook, draft.record.DelayMinutes, user.storeUser)) {
            plan.kind.cook = change->minutes;
            say(change->notice, kBoxInfo);
            r.cook = change->minutes;
        }
    } else {
        r.autoCancel = r.cook = QStringLiteral("0");
    }
    r.serviceFee = QString::number(o.serviceFee);
}

// The order's part of the payment; a card amount an approval holds must not change.
bool Planner::takePayment(PlannedOrder& o) {
    o.parts = spendPayment(o.group.goodsAmount + wholeOrZero(o.r.deliveryTotal) + o.serviceFee, left);
    o.r.cash = o.parts.cash;
    o.r.mileage = o.parts.mileage;
    o.r.card = o.parts.card;
    if (!loadedField(u"serviceKind").isEmpty() &&
        cardAmountChanged(loadedField(u"cardApproval"), loadedField(u"card"), o.parts.card))
        return stop(kCardAmountFrozen, kBoxError);
    return true;
}

// Only a quick service starts where the window says; the others start at the store.
void Planner::takeStartPoint(const PlannedOrder& o) {
    if (kind() != kQuickService) {
        plan.route.row2.x.clear();
        plan.route.row2.y.clear();
        startDetail.clear();
    }
    if (o.store) {
        roadFactor = o.store->RoadFactor();
        startAtStore(plan.route, *o.store, startDetail);
    }
}

// The head office and branch of the order (an edited order agency order keeps its own), its
// call center, its store and, for the order agency, the organisation of its group.
void Planner::takeOrganisation(PlannedOrder& o) {
    OrderSendRecord& r = o.r;
    if (kind() == kOrderAgency && plan.update) {
        plan.hdCode = loadedField(u"hdCode");
        plan.hdName = loadedField(u"hdName");
        plan.brCode = loadedField(u"brCode");
        plan.brName = loadedField(u"brName");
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
    if (kind() == kDeliveryAgency) {
        r.storeCode = o.group.storeCode;
        r.storeName = o.store ? o.store->StName() : QString();
    }
    if (kind() == kOrderAgency) {
        if (const std::optional<TBR_NO_LIST> groupBranch =
                rowOf(m.branchCodes, m.branches, o.group.branchCode))
            r.group = {groupBranch->HdCode(),
                       groupBranch->HdName(),
                       groupBranch->BrCode(),
                       groupBranch->BrName(),
                       QString(),
                       QString()};
        r.group.stCode = o.group.storeCode;
        r.group.stName = o.group.storeName;
    }
}

// The customer's telephones and the representative number the order is dialled from.
void Planner::takeTelephones(PlannedOrder& o) {
    const DraftCustomer& c = draft.customer();
    const TelephoneValues tels =
        telephoneValues({kind(), user.storeUser, plan.update, c.tel, c.callTel, c.secondTel, c.lookedUpTel,
                         loadedField(u"repTel"), plan.brCode, o.group.storeCode},
                        plan.dialledNo);
    plan.dialledNo = tels.dialledNo;
    o.r.customerTel = tels.customerTel;
    o.r.secondTel = tels.secondTel;
    o.r.storeNumber = tels.storeNumber;
    o.r.dialledNo = plan.dialledNo;
}

// A card payment of a quick service needs the branch's card van; every order needs a
// representative number.
bool Planner::refuseUnreachable(const PlannedOrder& o) {
    const QString van = branch ? branch->VanCode() : QString();
    if (kind() == kQuickService && (van.isEmpty() || van == QLatin1String("99")) && o.parts.card > 0)
        return stop(kNoVan, kBoxError);
    if (plan.dialledNo.isEmpty())
        return stop(kind() == kDeliveryAgency ? kNoStoreNumber : kNoBranchNumber, kBoxError);
    return true;
}

// The addresses, the road distance, the goods summary and the delivery agency's fee marks.
void Planner::takeRouteAndGoods(PlannedOrder& o) {
    OrderSendRecord& r = o.r;
    const DraftRoute& route = plan.route;
    r.start = route.start();
    r.dest = route.dest();
    r.distanceKm =
        GetRoadDistanceKm(route.row1.x.trimmed().left(9), route.row1.y.trimmed().left(8),
                          route.row2.x.trimmed().left(9), route.row2.y.trimmed().left(8), roadFactor);
    if (route.twoRows) {
        r.startDetail = route.row1.detail;
        r.destDetail = route.row2.detail;
    } else {
        r.startDetail = startDetail;
        r.destDetail = route.row1.detail;
    }
    r.hasStoreGoods = hasStoreGoods;
    r.firstGoodsName = o.group.firstName;
    r.furtherGoods = o.group.furtherRows;
    if (kind() != kOrderAgency)
        r.startMemo = route.startMemo.trimmed();
    if (kind() == kDeliveryAgency) {
        r.feeRed = plan.fees.feeRed;
        r.goodsSurcharge = QString::number(whole(plan.fees.goodsSurcharge));
    }
}

// The order joins the plan; refusing SMS stores nothing, and an edit of an order that was
// never loaded stops the save.
bool Planner::keepOrder(const PlannedOrder& o) {
    if (mode == kRefuseSmsMode)
        return true;
    if (plan.update && loadedField(u"serviceKind").isEmpty())
        return stop();
    if (!plan.update && sequence > 0)
        ++sequence;
    plan.orders.append(o.r);
    return true;
}

} // namespace

SaveMasters SaveMasters::downloaded() {
    return {g_BranchList, g_BranchCodes, g_StoreListC(), g_StoreCodesC, g_StoreListB(), g_StoreCodesB, g_GoodsListA(),
            g_GoodsListB()};
}

ProcCall SavePlan::orderCall(int i, const QString& link) const {
    OrderSendRecord r = orders.at(i);
    r.link = link;
    return update ? updateOrderCall(r, loadedRow, storeUser) : newOrderCall(r);
}

SavePlan planSave(const OrderDraft& draft, const QString& mode, const SaveUser& user, const SaveMasters& m,
                  const QDateTime& now) {
    SavePlan plan;
    Planner p(draft, mode, user, m, now, plan);
    p.takeDraft();
    if (!p.takeGoods() || !p.takeServiceKind() || !p.refuseNoDestination() || !p.takeBase())
        return plan;
    p.prepareOrders();
    for (int i = 0; i < p.orderCount; ++i)
        if (!p.planOrder(i))
            return plan;
    plan.goodsLines = goodsLinesOf(p.groups, p.rows, plan.serviceKind, m,
                                   plan.update ? draft.loaded().goods : QList<LoadedGoodsRow>{});
    return plan;
}

bool SaveProgress::started() const { return !orderNos.join(QString()).isEmpty(); }

SaveSendOutcome sendSavePlan(const SavePlan& plan, const SaveRequestSender& send) {
    SaveProgress progress;
    return sendSavePlan(plan, send, progress);
}

namespace {

const QString kOrderGoneCode = QStringLiteral("-2");

// One run over the plan's orders and goods. The goods of an order the server answers is gone
// are not sent; the orders are named in gone.
SaveSendOutcome sendOnce(const SavePlan& plan, const SaveRequestSender& send, SaveProgress& progress,
                         QList<int>& gone) {
    SaveSendOutcome out;
    const qsizetype orders = plan.orders.size();
    progress.orderNos.resize(orders);
    progress.goodsTried.resize(orders);
    progress.goodsDone.resize(orders);
    bool updateAnswered = false;
    for (int i = 0; i < orders; ++i) {
        if (!progress.orderNos.at(i).isEmpty())
            continue;
        const ProcCall call = plan.orderCall(i, progress.link);
        progress.lastOrderSent = i;
        const std::optional<SaveReplyPage> page = send(call);
        if (!page) {
            out.ended = true;
            return out;
        }
        if (!page->numbered())
            continue;
        updateAnswered = true;
        if (const std::optional<SaveReply> reply = readSaveReply(WireRows(*call.schema(), page->rows))) {
            progress.orderNos[i] = plan.update ? QString() : reply->orderNo;
            progress.link = reply->link;
        }
    }
    out.stored = plan.update ? updateAnswered : progress.started();
    if (!out.stored)
        return out;

    // The server takes a save's goods whole or not at all: once one of its calls failed the
    // order is not saved as the window shows it, so the window stays for another try.
    enum class Answer { Taken, Failed, Gone };
    const auto answer = [&](const ProcCall& call) {
        const std::optional<SaveReplyPage> page = send(call);
        if (page && !plan.update && newOrderGone(call, *page, progress))
            return Answer::Gone;
        return page && page->code == QLatin1String("1") ? Answer::Taken : Answer::Failed;
    };
    const QString editedOrderNo = plan.update ? plan.loadedRow.value(loaded::kOrderNo) : QString();
    if (plan.update && !plan.goods.isEmpty() && answer(goodsClearCall(editedOrderNo)) != Answer::Taken) {
        out.ended = true;
        return out;
    }
    // An update sends every line to the edited order, whatever store group it belongs to.
    const int goodsOrders = plan.update ? 1 : int(orders);
    for (int order = 0; order < goodsOrders; ++order) {
        const QString orderNo = plan.update ? editedOrderNo : progress.orderNos.at(order);
        if (orderNo.isEmpty() || progress.goodsDone.at(order))
            continue;
        // What an earlier try sent of these lines may wait on the server for the rest.
        const bool again = !plan.update && progress.goodsTried.at(order);
        progress.goodsTried[order] = true;
        Answer taken = again ? answer(goodsClearCall(orderNo)) : Answer::Taken;
        for (const PlannedGoodsLine& line : plan.goodsLines) {
            if (taken != Answer::Taken)
                break;
            if (plan.update || line.order == order)
                taken = answer(goodsLineCall(orderNo, line.storeCode, line.item, line.cells, line.orderAgency));
        }
        if (taken == Answer::Gone) {
            gone.append(order);
            continue;
        }
        if (taken == Answer::Failed) {
            // The failure ends the save as it stands; orders found gone before it are stored
            // again on the user's next try, not behind the failure's box.
            gone.clear();
            out.ended = true;
            return out;
        }
        progress.goodsDone[order] = true;
    }
    if (!gone.isEmpty())
        out.ended = true;
    return out;
}

} // namespace

bool newOrderGone(const ProcCall& call, const SaveReplyPage& page, const SaveProgress& progress) {
    // A real server may answer "-2" for a cause of its own: storing the order again then would
    // store it twice.
    if (!progress.linkDropped)
        return false;
    const QString proc = call.schema() ? call.schema()->proc : QString();
    // The code comes with the server's words: "-2 : …".
    const bool gone = page.code == kOrderGoneCode || page.code.startsWith(kOrderGoneCode + QLatin1Char(' '));
    return gone && (proc == kGoodsClearProc || proc == kGoodsLineProc);
}

SaveSendOutcome sendSavePlan(const SavePlan& plan, const SaveRequestSender& send, SaveProgress& progress) {
    if (plan.stops)
        return {};
    if (plan.sendsNothing())
        return {true, false};
    QList<int> gone;
    SaveSendOutcome out = sendOnce(plan, send, progress, gone);
    if (gone.isEmpty())
        return out;
    // The server no longer has these orders (a link cut off while their goods were sent takes
    // them with it): they are stored again, whole, once; the first of a save starts its link
    // afresh.
    for (const int order : gone) {
        progress.orderNos[order].clear();
        progress.goodsTried[order] = false;
        progress.goodsDone[order] = false;
    }
    if (gone.contains(0))
        progress.link = QStringLiteral("0");
    gone.clear();
    out = sendOnce(plan, send, progress, gone);
    out.goneAgain = !gone.isEmpty();
    return out;
}
