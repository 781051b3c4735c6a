/*
 * Builds the requests that load a store's menu and write it back. Loading takes two calls, one for
 * the groups and one for the goods. Saving stages the entries batch by batch through one
 * procedure, where a kind value tells groups from goods, and ends with an apply that carries the
 * store code alone. The order is therefore fixed: group batches, goods batches, apply.
 */
#include "goods/store_menu_requests.h"

#include "goods/goods_requests.h"

namespace {

const QString kLoadDump = QStringLiteral("get_st_grp_list");
const QString kStageDump = QStringLiteral("put_st_grp_list");
const QString kStageProc = QStringLiteral("SP_CSC_0367_PUT_ST_GOODS_TEMP");

QString yesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

// For the exchanges whose single value is the store code: both loads and the apply.
ProcCall storeCall(const QString& proc, const QString& store, const QString& dump, const QString& noData) {
    return goodsWindowExchange(ProcCall(proc).set(u"stCode", store), dump, noData);
}

// One staged batch: its kind ("1" groups, "2" goods), the two special groups' flags and whether
// it is the first batch, which starts the staging empty.
ProcCall stageCall(const QString& store, const QString& kind, const QString& allYn, const QString& noneYn,
                   bool first, const QString& batch, const QString& userId) {
    return ProcCall(kStageProc)
        .set(u"stCode", store)
        .set(u"stageKind", kind)
        .set(u"allGroupYn", allYn)
        .set(u"noGroupYn", noneYn)
        .set(u"firstBatchYn", yesNo(first))
        .set(u"batch", batch)
        .set(u"userId", userId);
}

} // namespace

ProcCall menuGroupsCall(const QString& store) {
    return storeCall(QStringLiteral("SP_CSC_0365_GET_ST_GOODS_GRP"), store, kLoadDump, kMenuLoadNoData);
}

ProcCall menuGoodsCall(const QString& store) {
    return storeCall(QStringLiteral("SP_CSC_0366_GET_ST_GOODS_SEQ"), store, kLoadDump, kMenuLoadNoData);
}

QList<ProcCall> menuGroupStageCalls(const QString& store, const MenuSpecialGroups& special,
                                    const QStringList& groupEntries, const QString& userId) {
    QList<ProcCall> calls;
    const QStringList batches = goodsBatches(groupEntries);
    for (int i = 0; i < batches.size(); ++i) {
        // The first batch alone says "Y". With 450 groups in batches of 200, three calls go out
        // marked "Y", "N", "N"; a second "Y" would empty what the batch before it had staged.
        const ProcCall call = stageCall(store, QStringLiteral("1"), yesNo(special.all), yesNo(special.none), i == 0,
                                        batches.at(i), userId);
        calls.append(goodsWindowExchange(call, kStageDump, kMenuGroupsSaveNoData));
    }
    return calls;
}

QList<ProcCall> menuGoodsStageCalls(const QString& store, const QStringList& goodsEntries, const QString& userId) {
    QList<ProcCall> calls;
    for (const QString& batch : goodsBatches(goodsEntries)) {
        // "N" even for the first goods batch, because the groups are staged by then and a fresh
        // start would drop them. The special groups' flags went with the groups, so they stay
        // empty here.
        const ProcCall call = stageCall(store, QStringLiteral("2"), QString(), QString(), false, batch, userId);
        calls.append(goodsWindowExchange(call, kStageDump, kMenuGoodsSaveNoData));
    }
    return calls;
}

// Sends no menu entries itself, so it has to follow the last staged batch.
ProcCall menuApplyCall(const QString& store) {
    return storeCall(QStringLiteral("SP_CSC_0368_PUT_ST_GOODS_SEQ"), store, QStringLiteral("put_st_grp_apply"),
                     kMenuApplyNoData);
}
