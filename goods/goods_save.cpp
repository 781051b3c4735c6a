/*
 * Turns the goods editor's input into what is sent to save it. goodsSaveRefusal decides whether
 * the input may go out, and goodsSaveCall builds the insert or the update request from the same
 * input. The two do not call each other: goodsSaveCall checks nothing, so the refusal has to be
 * asked first.
 */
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

// Going through a whole number gives plain digits: 1250000.0 becomes "1250000", where
// QString::number on the double itself would give "1.25e+06".
QString wholeNumberText(double value) { return QString::number(std::llround(value)); }

// The right to insert matters for an insert alone; an update passes without it. A goods number of
// "0" is not empty, so a goods new to the master list gets through.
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
    ProcCall call(in.insert ? QStringLiteral("SP_CSC_0324_V_20140324") : QStringLiteral("SP_CSC_0326_V_20140324"));
    call.set(u"stCode", in.storeCode.trimmed()).set(u"goodsNo", in.goodsNo.trimmed());
    // Name, kind and detail go out with an insert and not with an update. The detail code depends
    // on the kind code, so the kind is resolved first.
    if (in.insert) {
        const QString kindCode = goodsKindCodeAt(in.kindIndex);
        call.set(u"goodsName", in.goodsName.trimmed())
            .set(u"kindCode", kindCode)
            .set(u"detailCode", goodsDetailCode(kindCode, in.detailName))
            .set(u"spare17", QString());
    } else {
        call.set(u"spare14", QString());
    }
    call.set(u"storePrice", wholeNumberText(in.deliveryPrice)).set(u"storeStatus", goodsStatusCode(in.deliveryStatus));
    call.set(u"orderPrice", wholeNumberText(in.orderPrice)).set(u"orderStatus", goodsStatusCode(in.orderStatus));
    call.set(u"feeWon", wholeNumberText(in.feeWon)).set(u"feePercent", wholeNumberText(in.feePercent));
    call.set(u"essentialYn", in.essential ? kYes : kNo).set(u"taxYn", in.taxed ? kYes : kNo);
    // Typed stock loses its thousands commas, so "1,200" goes out as "1200".
    call.set(in.insert ? u"spare13" : u"spare10", QString())
        .set(u"userId", in.userId)
        .set(u"stockReceived", RemoveChar(QStringLiteral(","), in.stockInput))
        .set(u"description", in.description);
    call.pageSize(500).timeout(20000).dump(QStringLiteral("store_goods_insertNupdate")).refusalPrefix(QString());
    return call;
}
