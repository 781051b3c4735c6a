/*
 * Prepares the requests for a store's users, the print list and the batched save of print
 * exclusions. A save pairs each text from noPrintBatches with a head from noPrintBatchHead.
 */
#include "goods/goods_print.h"

#include "goods/goods_requests.h"

QStringList noPrintBatches(const QStringList& serials) {
    QStringList entries;
    for (const QString& serial : serials)
        entries.append(serial + QLatin1Char(','));
    return goodsBatches(entries);
}

QString noPrintBatchHead(const QString& store, const QString& user, const QString& operatorId, bool first) {
    return store + QLatin1Char(',') + user + QLatin1Char(',') + operatorId + QLatin1Char(',') +
           (first ? QStringLiteral("Y,") : QStringLiteral("N,"));
}

ListCallSpec printUsersCall(std::function<QString()> store) {
    ListCallSpec call;
    call.proc = QStringLiteral("SP_CSC_0507_GET_USR_ST_NOPRINT");
    // The function is kept, not its result, so building the call does not read the store yet; a
    // store code "100" is sent as "100,".
    call.values = {ListValue::computed([store = std::move(store)] { return store() + QLatin1Char(','); }).input(u"storeItem")};
    call.dumpName = QStringLiteral("store_no_print_usr_list");
    call.collected = true;
    call.collectedNoData = kPrintUsersNoData;
    return call;
}

ProcCall printListCall(const QString& valueText) {
    return goodsWindowExchange(ProcCall(QStringLiteral("SP_CSC_0376_GET_ST_GOODS_PRINT")).set(u"storeUserItems", valueText),
                               QStringLiteral("store_goods_print_list"), kPrintListNoData);
}

ProcCall noPrintSaveCall(const QString& head, const QString& serials) {
    return goodsWindowExchange(
        ProcCall(QStringLiteral("SP_CSC_0377_PUT_ST_GOODS_PRINT")).set(u"batchHead", head).set(u"goodsCodes", serials),
        QStringLiteral("store_noprint_list_insert"), kNoPrintSaveNoData);
}
