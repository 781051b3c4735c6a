#include "goods/store_menu_requests.h"

#include "goods/goods_requests.h"

namespace {

const QString kLoadDump = QStringLiteral("get_st_grp_list");
const QString kStageDump = QStringLiteral("put_st_grp_list");
const QString kStageProc = QStringLiteral("SP_CSC_0367_PUT_ST_GOODS_TEMP");

QString yesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

ProcCall storeCall(const QString& proc, const QString& store, const QString& dump, const QString& noData) {
    ProcCall call(proc, 5);
    call.add(store);
    return goodsWindowExchange(call, dump, noData);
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
        ProcCall call(kStageProc, 11);
        call.add(store)
            .add(QStringLiteral("1"))
            .add(yesNo(special.all))
            .add(yesNo(special.none))
            .add(yesNo(i == 0))
            .add(batches.at(i))
            .add(userId);
        calls.append(goodsWindowExchange(call, kStageDump, kMenuGroupsSaveNoData));
    }
    return calls;
}

QList<ProcCall> menuGoodsStageCalls(const QString& store, const QStringList& goodsEntries, const QString& userId) {
    QList<ProcCall> calls;
    for (const QString& batch : goodsBatches(goodsEntries)) {
        ProcCall call(kStageProc, 11);
        call.add(store).add(QStringLiteral("2")).add(QString()).add(QString()).add(QStringLiteral("N")).add(batch).add(userId);
        calls.append(goodsWindowExchange(call, kStageDump, kMenuGoodsSaveNoData));
    }
    return calls;
}

ProcCall menuApplyCall(const QString& store) {
    return storeCall(QStringLiteral("SP_CSC_0368_PUT_ST_GOODS_SEQ"), store, QStringLiteral("put_st_grp_apply"),
                     kMenuApplyNoData);
}
