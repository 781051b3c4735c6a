#include "goods/goods_save.h"

#include "core/session/message_box.h"
#include "core/text/goods_status.h"
#include "core/text/text_routines.h"
#include "goods/goods_kinds.h"

#include <cmath>

namespace {
const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
} // namespace

QString wholeNumberText(double value) { return QString::number(std::llround(value)); }

GoodsSaveRefusal goodsSaveRefusal(const GoodsSaveInput& in, bool mayInsert) {
    if (in.insert && !mayInsert)
        return {QStringLiteral("등록 권한이 없습니다."), kBoxInfo};
    if (in.goodsName.trimmed().isEmpty())
        return {QStringLiteral("상품명을 입력해야 합니다."), kBoxError};
    if (in.goodsNo.trimmed().isEmpty())
        return {QStringLiteral("상품을 검색 후 상품을 선택해야 합니다."), kBoxError};
    if (in.storeCode.trimmed().isEmpty())
        return {QStringLiteral("가맹점이 선택되지 않았습니다."), kBoxError};
    return {};
}

ProcCall goodsSaveCall(const GoodsSaveInput& in) {
    ProcCall call(in.insert ? QStringLiteral("SP_CSC_0324_V_20140324") : QStringLiteral("SP_CSC_0326_V_20140324"),
                  in.insert ? 22 : 19);
    call.add(in.storeCode.trimmed()).add(in.goodsNo.trimmed());
    if (in.insert) {
        const QString kindCode = goodsKindCodeAt(in.kindIndex);
        call.add(in.goodsName.trimmed()).add(kindCode).add(goodsDetailCode(kindCode, in.detailName));
    }
    call.add(wholeNumberText(in.deliveryPrice)).add(goodsStatusCode(in.deliveryStatus));
    call.add(wholeNumberText(in.orderPrice)).add(goodsStatusCode(in.orderStatus));
    call.add(wholeNumberText(in.feeWon)).add(wholeNumberText(in.feePercent));
    call.add(in.essential ? kYes : kNo).add(in.taxed ? kYes : kNo);
    call.add(QString()).add(in.userId).add(RemoveChar(QStringLiteral(","), in.stockInput)).add(in.description);
    call.add(QString());
    call.pageSize(500).timeout(20000).dump(QStringLiteral("store_goods_insertNupdate")).refusalPrefix(QString());
    return call;
}
