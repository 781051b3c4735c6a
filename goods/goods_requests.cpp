#include "goods/goods_requests.h"

#include "core/session/message_box.h"

namespace {

const QString kSetNoData = QStringLiteral("상품의 설정을 입력하는데 실패하였습니다.");
const QString kSaveRefused = QStringLiteral("저장하는데 실패하였습니다.\r\n");

ProcCall withValues(ProcCall call, const QStringList& values) {
    for (const QString& v : values)
        call.add(v);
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

ProcCall goodsCountCall(const QStringList& values) {
    return goodsWindowExchange(withValues(ProcCall(QStringLiteral("SP_CSC_0371_GET_ST_GOODS_COUNT"), 12), values),
                               QStringLiteral("store_goods_count"), kGoodsCountNoData);
}

QStringList goodsBatches(const QStringList& entries) {
    QStringList batches;
    const int count = int(entries.size()) / kGoodsBatchSize + 1;
    for (int i = 0; i < count; ++i) {
        const QStringList part = entries.mid(i * kGoodsBatchSize, kGoodsBatchSize);
        if (i > 0 && part.isEmpty())
            break;
        batches.append(part.join(QString()));
    }
    return batches;
}

int goodsCountOf(const Rows& rows) {
    if (rows.isEmpty())
        return 0;
    bool ok = false;
    const int count = rows.constLast().value(0).trimmed().toInt(&ok);
    return ok ? count : 0;
}

ProcCall goodsListCall(const QStringList& values) {
    ProcCall call = withValues(ProcCall(QStringLiteral("SP_CSC_0327_V_20140220"), 12), values);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("goods_search_list"));
    return call;
}

QString goodsFeeBoxValue(const QString& text) { return text.trimmed().remove(QLatin1Char(',')); }

bool goodsFeePercentAllowed(const QString& percentValue) {
    bool ok = false;
    const double percent = percentValue.toDouble(&ok);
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
    return {};
}

ProcCall goodsSetAllCall(const QString& storeCode, const QString& chunk, const GoodsBatchSettings& s) {
    ProcCall call = goodsWrite(withValues(ProcCall(QStringLiteral("SP_CSC_0363_V_20131226"), 12),
                                          {storeCode, chunk, s.feeWon, s.feePercent, s.tax, s.essential,
                                           s.orderStatus, s.storeStatus}));
    return call;
}

ProcCall goodsSetOneCall(const QString& storeCode, const QString& chunk, const GoodsBatchSettings& s,
                         const QString& kind) {
    const auto [first, second] = goodsSettingOfKind(s, kind);
    ProcCall call = goodsWrite(withValues(ProcCall(QStringLiteral("SP_CSC_0364_MOD_ST_GOODS_ONE"), 9),
                                          {storeCode, chunk, first, second, kind}));
    call.dump(QStringLiteral("store_goods_one_set"));
    return call;
}

bool runGoodsChunks(const QStringList& chunks, const std::function<ProcCall(const QString& chunk)>& callOf) {
    for (const QString& chunk : chunks) {
        const ProcResult r = RunProc(callOf(chunk));
        if (!r.sent) {
            ShowMessageBox(kReceiveError, kBoxError);
            return false;
        }
        if (r.malformed || !r.failure.isEmpty())
            return false;   // told by the exchange
        if (r.pages == 0) {
            ShowMessageBox(kSetNoData, kBoxError);
            return false;
        }
    }
    return true;
}
