/*
 * Derives the values a save needs from an order draft, and copies the whole draft out and back.
 * The save planner appends priceRestLine when the goods price exceeds its lines, passes the list
 * through withStoreColumns so that line gains a store, then reads each line with saveRow. state
 * and restore must cover the same parts, or a restored order mixes two orders.
 */
#include "orders/reception/order_draft.h"

#include "orders/reception/order_goods_columns.h"

namespace {

constexpr int kStoreColumns[] = {kGoodsStore, kGoodsStoreCode, kGoodsBranch, kGoodsDistance};
constexpr int kClearedColumns[] = {kGoodsDeliveryAmount, kGoodsMargin, kGoodsImage};

const QString kPriceRestName = QStringLiteral("임의상품");
const QString kPriceRestKind = QStringLiteral("미등록");

} // namespace

OrderAddress DraftRoute::start() const {
    const DraftPoint& p = startPoint();
    return OrderAddress::fromLabels(startFront, startReal, p.x, p.y);
}

OrderAddress DraftRoute::dest() const {
    const DraftPoint& p = destPoint();
    return OrderAddress::fromLabels(destFront, destReal, p.x, p.y);
}

std::array<bool, 5> DraftKind::radios() const {
    std::array<bool, 5> checked{};
    // Radio 3 sets index 2; 0 or a number outside 1 to 5 leaves all five false and never indexes
    // past the array.
    if (radio >= 1 && radio <= 5)
        checked[std::size_t(radio - 1)] = true;
    return checked;
}

SaveGoodsRow DraftGoodsLine::saveRow() const {
    return {cell(kGoodsName),  cell(kGoodsUnitPrice), cell(kGoodsQuantity),  cell(kGoodsSale),
            cell(kGoodsStore), cell(kGoodsCode),      cell(kGoodsStoreCode), cell(kGoodsBranch)};
}

DraftGoods withStoreColumns(DraftGoods goods) {
    // These stay empty when no line has a store code, so the second loop then blanks the store
    // columns of every line.
    QStringList values(std::size(kStoreColumns));
    for (const DraftGoodsLine& line : goods) {
        if (line.cell(kGoodsStoreCode).trimmed().isEmpty())
            continue;
        for (std::size_t i = 0; i < std::size(kStoreColumns); ++i)
            values[qsizetype(i)] = line.cell(kStoreColumns[i]);
        break;
    }
    for (DraftGoodsLine& line : goods) {
        if (!line.cell(kGoodsStoreCode).trimmed().isEmpty())
            continue;
        // cell() tolerates a short row but the indexed writes below do not, so the row is brought
        // to full width first.
        line.cells.resize(kGoodsGridColumns);
        for (std::size_t i = 0; i < std::size(kStoreColumns); ++i)
            line.cells[kStoreColumns[i]] = values.at(qsizetype(i));
        for (const int cleared : kClearedColumns)
            line.cells[cleared].clear();
    }
    return goods;
}

DraftGoodsLine priceRestLine(int number, qint64 rest) {
    DraftGoodsLine line;
    line.cells = QStringList(kGoodsGridColumns);
    line.cells[kGoodsNo] = QString::number(number);
    line.cells[kGoodsName] = kPriceRestName;
    line.cells[kGoodsCategory] = kPriceRestKind;
    line.cells[kGoodsUnitPrice] = QString::number(rest);
    line.cells[kGoodsQuantity] = QStringLiteral("1");
    line.cells[kGoodsSale] = QString::number(rest);
    line.cells[kGoodsBuyPrice] = QStringLiteral("1");
    return line;
}

OrderAsShown OrderDraft::orderParts() const {
    return {customer_, route_, fees_, goods_, payment_, reservation_, kind_};
}

DraftSnapshot OrderDraft::state() const { return {orderParts(), loaded_, header_, record}; }

void OrderDraft::restore(const DraftSnapshot& s) {
    customer_ = s.customer;
    route_ = s.route;
    fees_ = s.fees;
    goods_ = s.goods;
    payment_ = s.payment;
    reservation_ = s.reservation;
    kind_ = s.kind;
    loaded_ = s.loaded;
    header_ = s.header;
    record = s.record;
    // Signals start only after every part and the record are in place, so a slot reading several
    // parts never sees a half-restored order.
    for (int p = 0; p < kPartCount; ++p) {
        ++versions_[std::size_t(p)];
        emit changed(Part(p));
    }
}
