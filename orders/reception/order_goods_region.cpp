#include "orders/reception/order_goods_region.h"

#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon01.h"

void OrderGoodsRegion::proc_GoodsSearch(const QString& goods, const QString& store) {
    Q_UNUSED(goods);
    Q_UNUSED(store); // the goods search list is not filled yet
}

void OrderGoodsRegion::proc_GoodsTotalQuiet() {
    // The order goods grid lists no goods yet.
}
