/*
 * Builds the requests that fetch the print users and the print list and that save the no-print
 * serials. noPrintBatches and noPrintBatchHead prepare the two texts that noPrintSaveCall puts
 * into one request.
 */
#include "customers/goods_print.h"

namespace {

ProcCall collected(ProcCall call, const QString& value, const QString& dumpName, const QString& noData) {
    call.add(value).pageSize(500).timeout(20000).dump(dumpName).collectFailures(noData).leaveCollected();
    return call;
}

} // namespace

QStringList noPrintBatches(const QStringList& serials) {
    QStringList batches;
    // The division plus one gives one batch too many when the serials fill their batches exactly;
    // the break below drops it. With no serials the first, empty batch stays, so the result is
    // never an empty list.
    const int count = int(serials.size()) / kNoPrintBatchSize + 1;
    for (int i = 0; i < count; ++i) {
        const QStringList part = serials.mid(i * kNoPrintBatchSize, kNoPrintBatchSize);
        if (i > 0 && part.isEmpty())
            break;
        QString text;
        // A comma follows every serial, the last one too.
        for (const QString& serial : part)
            text += serial + QLatin1Char(',');
        batches.append(text);
    }
    return batches;
}

QString noPrintBatchHead(const QString& store, const QString& user, const QString& operatorId, bool first) {
    return store + QLatin1Char(',') + user + QLatin1Char(',') + operatorId + QLatin1Char(',') +
           (first ? QStringLiteral("Y,") : QStringLiteral("N,"));
}

ProcCall printUsersCall(const QString& store) {
    return collected(ProcCall(QStringLiteral("SP_CSC_0507_GET_USR_ST_NOPRINT"), 5), store + QLatin1Char(','),
                     QStringLiteral("store_no_print_usr_list"), kPrintUsersNoData);
}

ProcCall printListCall(const QString& valueText) {
    return collected(ProcCall(QStringLiteral("SP_CSC_0376_GET_ST_GOODS_PRINT"), 5), valueText,
                     QStringLiteral("store_goods_print_list"), kPrintListNoData);
}

ProcCall noPrintSaveCall(const QString& head, const QString& serials) {
    ProcCall call(QStringLiteral("SP_CSC_0377_PUT_ST_GOODS_PRINT"), 6);
    // add takes no name for its value, so the head has to come before the serials.
    call.add(head)
        .add(serials)
        .pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("store_noprint_list_insert"))
        .collectFailures(kNoPrintSaveNoData)
        .leaveCollected();
    return call;
}
