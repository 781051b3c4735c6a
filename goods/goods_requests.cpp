/*
 * Builds the goods window's count, list and batch-setting requests and runs the batch writes one
 * after another. The count and the list share the filters of withFilters, and the two setting
 * writes share the options of goodsWrite. The builders only prepare a ProcCall; runGoodsChunks is
 * where the writes are sent, with a callback supplying the request for each chunk.
 */
#include "goods/goods_requests.h"

#include "core/link/desk_proc.h"
#include "core/session/message_box.h"

namespace {

const QString kSetNoData = QStringLiteral("상품의 설정을 입력하는데 실패하였습니다.");
const QString kSaveRefused = QStringLiteral("저장하는데 실패하였습니다.\r\n");

// The eight filters of the goods count and list.
ProcCall withFilters(ProcCall call, const GoodsSearchValues& v) {
    // The count and the list must ask with the same filters, or the count would not describe the
    // list. A filter added here reaches both.
    call.set(u"stCode", v.storeCode)
        .set(u"goodsName", v.name)
        .set(u"barcode", v.barcode)
        .set(u"storeStatus", v.storeStatus)
        .set(u"orderStatus", v.orderStatus)
        .set(u"kindText", v.kind)
        .set(u"detailText", v.detail)
        .set(u"pictureFilter", v.picture);
    return call;
}

// The write exchanges of the batch dialog: their own texts, and reading stops at the first
// page that fails.
ProcCall goodsWrite(ProcCall call) {
    call.pageSize(500)
        .timeout(20000)
        .dump(QStringLiteral("store_goods_multi_set"))
        .malformedNotice(kMalformedReply, kBoxError)
        .refusalPrefix(kSaveRefused)
        .refusalCategory(kBoxInfo)
        .stopAtBadPage();
    return call;
}

} // namespace

ProcCall goodsWindowExchange(ProcCall call, const QString& dumpName, const QString& noData) {
    call.pageSize(500).timeout(20000).dump(dumpName).collectFailures(noData).leaveCollected();
    return call;
}

ProcCall goodsCountCall(const GoodsSearchValues& values) {
    return goodsWindowExchange(withFilters(ProcCall(QStringLiteral("SP_CSC_0371_GET_ST_GOODS_COUNT")), values),
                               QStringLiteral("store_goods_count"), kGoodsCountNoData);
}

QStringList goodsBatches(const QStringList& entries) {
    QStringList batches;
    // The extra one covers the remainder, and gives one empty batch when there are no entries. For
    // 450 entries, 450 / 200 + 1 = 3 batches hold 200, 200 and 50.
    const int count = int(entries.size()) / kGoodsBatchSize + 1;
    for (int i = 0; i < count; ++i) {
        const QStringList part = entries.mid(i * kGoodsBatchSize, kGoodsBatchSize);
        // An exact multiple leaves an empty part at the end: 400 entries count as 3 batches, and
        // the third is dropped here.
        if (i > 0 && part.isEmpty())
            break;
        batches.append(part.join(QString()));
    }
    return batches;
}

int goodsCountOf(const WireRows& rows) {
    if (rows.isEmpty())
        return 0;
    bool ok = false;
    const int count = rows.at(rows.size() - 1)[u"goodsCount"].trimmed().toInt(&ok);
    return ok ? count : 0;
}

ProcCall goodsListCall(const GoodsSearchValues& values) {
    ProcCall call = withFilters(ProcCall(QStringLiteral("SP_CSC_0327_V_20140220")), values);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("goods_search_list"));
    return call;
}

QString goodsFeeBoxValue(const QString& text) { return text.trimmed().remove(QLatin1Char(',')); }

bool goodsFeePercentAllowed(const QString& percentValue) {
    bool ok = false;
    const double percent = percentValue.toDouble(&ok);
    // Only a readable number above 100 is refused: "100" passes and "100.5" does not. Text that is
    // no number, an empty box included, passes too.
    return !ok || percent <= 100.0;
}

QPair<QString, QString> goodsSettingOfKind(const GoodsBatchSettings& s, const QString& kind) {
    if (kind == QLatin1String("1"))
        return {s.feeWon, s.feePercent};
    if (kind == QLatin1String("2"))
        return {s.tax, {}};
    if (kind == QLatin1String("3"))
        return {s.essential, {}};
    if (kind == QLatin1String("4"))
        return {s.orderStatus, {}};
    if (kind == QLatin1String("5"))
        return {s.storeStatus, {}};
    // An unknown kind gives two empty texts and no error, so the caller has to pass "1" to "5".
    return {};
}

ProcCall goodsSetAllCall(const QString& storeCode, const QString& chunk, const GoodsBatchSettings& s) {
    // Each chunk carries all six settings, so every field of s has to be filled in, not just the
    // one being changed.
    return goodsWrite(ProcCall(QStringLiteral("SP_CSC_0363_V_20131226"))
                          .set(u"stCode", storeCode)
                          .set(u"goodsNumbers", chunk)
                          .set(u"feeWon", s.feeWon)
                          .set(u"feePercent", s.feePercent)
                          .set(u"taxYn", s.tax)
                          .set(u"essentialYn", s.essential)
                          .set(u"orderStatus", s.orderStatus)
                          .set(u"storeStatus", s.storeStatus));
}

ProcCall goodsSetOneCall(const QString& storeCode, const QString& chunk, const GoodsBatchSettings& s,
                         const QString& kind) {
    const auto [first, second] = goodsSettingOfKind(s, kind);
    ProcCall call = goodsWrite(ProcCall(QStringLiteral("SP_CSC_0364_MOD_ST_GOODS_ONE"))
                                   .set(u"stCode", storeCode)
                                   .set(u"goodsNumbers", chunk)
                                   .set(u"firstValue", first)
                                   .set(u"secondValue", second)
                                   .set(u"settingKind", kind));
    // Has to follow goodsWrite, which sets the dump name of the other write.
    call.dump(QStringLiteral("store_goods_one_set"));
    return call;
}

bool runGoodsChunks(const QStringList& chunks, const std::function<ProcCall(const QString& chunk)>& callOf) {
    for (const QString& chunk : chunks) {
        const ProcResult r = RunDeskProc(callOf(chunk));
        if (!r.sent)
            return false;
        if (r.malformed || !r.failure.isEmpty())
            return false;   // told by the exchange
        // No page came and the exchange reported no failure, so the message is shown here. The
        // checks above return first, which keeps the user from being told twice.
        if (r.pages == 0) {
            ShowMessageBox(kSetNoData, kBoxError);
            return false;
        }
    }
    // Also reached with an empty chunk list, in which case nothing was sent.
    return true;
}
