// The order draft without a window: each part tells its own change once and only when it
// differs, the route reads start and destination from the rows by the layout, the kind
// radios, the goods lines as the save reads them, the store columns and the free line.
#include "orders/reception/order_draft.h"
#include "orders/reception/order_goods_columns.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using Part = OrderDraft::Part;

// Builds a goods line with every grid column present. The defaults leave store, branch and
// distance empty, and an empty store code makes a line without a store.
DraftGoodsLine line(const QString& name, const QString& sale, const QString& storeCode, const QString& store = {},
                    const QString& branch = {}, const QString& distance = {}) {
    DraftGoodsLine l;
    // The list is sized before the assignments below, because indexing a QStringList past its end
    // is not allowed.
    l.cells = QStringList(kGoodsGridColumns);
    l.cells[kGoodsName] = name;
    l.cells[kGoodsSale] = sale;
    l.cells[kGoodsStoreCode] = storeCode;
    l.cells[kGoodsStore] = store;
    l.cells[kGoodsBranch] = branch;
    l.cells[kGoodsDistance] = distance;
    // Each line built here starts with the same delivery amount, so the goods test can tell a line
    // whose amount was blanked from one that kept it.
    l.cells[kGoodsDeliveryAmount] = QStringLiteral("10,000");
    return l;
}

TEST(OrderDraft, EachPartTellsItsOwnChangeOnceAndOnlyWhenItDiffers) {
    OrderDraft draft;
    QSignalSpy spy(&draft, &OrderDraft::changed);
    // The cases share one draft and run in order, so each starts from the state the earlier ones
    // left. `change` must give its part a new value, and `same` then gives that value again,
    // through a setter or an edit.
    const struct {
        Part part;
        std::function<void()> change;
        std::function<void()> same;
    } cases[] = {
        {Part::Customer, [&] { draft.editCustomer([](DraftCustomer& c) { c.name = QStringLiteral("김민준"); }); },
         [&] { draft.setCustomer(draft.customer()); }},
        {Part::Route, [&] { draft.editRoute([](DraftRoute& r) { r.row2.x = QStringLiteral("127.0"); }); },
         [&] { draft.editRoute([](DraftRoute& r) { r.row2.x = QStringLiteral("127.0"); }); }},
        {Part::Fees, [&] { draft.editFees([](DraftFees& f) { f.feeRed = true; }); },
         [&] { draft.editFees([](DraftFees& f) { f.feeRed = true; }); }},
        {Part::Goods, [&] { draft.setGoods({line(QStringLiteral("김밥"), QStringLiteral("3000"), {})}); },
         [&] { draft.setGoods(draft.goods()); }},
        {Part::Payment, [&] { draft.editPayment([](DraftPayment& p) { p.amounts.card = 500; }); },
         [&] { draft.editPayment([](DraftPayment& p) { p.amounts.card = 500; }); }},
        {Part::Reservation,
         [&] { draft.editReservation([](DraftReservation& r) { r.date = QDate(2026, 3, 10); }); },
         [&] { draft.setReservation(draft.reservation()); }},
        {Part::Kind, [&] { draft.editKind([](DraftKind& k) { k.radio = 2; }); },
         [&] { draft.editKind([](DraftKind& k) { k.radio = 2; }); }},
        {Part::Loaded, [&] { draft.setLoaded({QStringList{QStringLiteral("2")}}); },
         [&] { draft.setLoaded(draft.loaded()); }},
        {Part::Header, [&] { draft.editHeader([](DraftHeader& h) { h.callerId = true; }); },
         [&] { draft.editHeader([](DraftHeader& h) { h.callerId = true; }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.part));
        // Drops the signals of the earlier cases, so the counts below belong to this case alone.
        spy.clear();
        // Versions are compared with this snapshot and not with fixed numbers, since earlier cases
        // have already raised some of them.
        std::array<quint64, OrderDraft::kPartCount> before{};
        for (int p = 0; p < OrderDraft::kPartCount; ++p)
            before[std::size_t(p)] = draft.version(Part(p));
        c.change();
        // Stops the test here if no signal came, since reading the first one below needs it to
        // exist.
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.at(0).at(0).value<Part>(), c.part);
        for (int p = 0; p < OrderDraft::kPartCount; ++p)
            EXPECT_EQ(draft.version(Part(p)), before[std::size_t(p)] + (Part(p) == c.part ? 1 : 0));
        // The spy is not cleared before this call, so a count still at 1 means the repeated value
        // sent nothing.
        c.same();
        EXPECT_EQ(spy.count(), 1) << "the same value again is no change";
        EXPECT_EQ(draft.version(c.part), before[std::size_t(c.part)] + 1);
    }
}

TEST(OrderDraft, TheLayoutDecidesWhichRowIsTheStart) {
    DraftRoute route;
    // The front text ends with the separator, so the fourth field comes from the start of
    // startReal: 서울, 강남구, 역삼동, then 역삼동 again.
    route.startFront = QStringLiteral("서울│강남구│역삼동│");
    route.startReal = QStringLiteral("역삼동│1│2│테헤란로│3");
    // destReal stays unset, which makes the destination the address without its place that is
    // checked below.
    route.destFront = QStringLiteral("서울│서초구│서초동│");
    route.row1 = {QStringLiteral("127.1"), QStringLiteral("37.1"), QStringLiteral("1층")};
    route.row2 = {QStringLiteral("127.2"), QStringLiteral("37.2"), QStringLiteral("2층")};
    const struct {
        bool twoRows;
        const char* startX;
        const char* destX;
    } cases[] = {{true, "127.1", "127.2"}, {false, "127.2", "127.1"}};
    // With two rows the start is row1 (127.1) and the destination row2 (127.2); otherwise they
    // swap. Only the row values swap: the start's address fields must be the same in both layouts.
    for (const auto& c : cases) {
        route.twoRows = c.twoRows;
        EXPECT_EQ(route.start().x, QString::fromLatin1(c.startX));
        EXPECT_EQ(route.dest().x, QString::fromLatin1(c.destX));
        EXPECT_EQ(route.start().fields.mid(0, 4),
                  (QStringList{QStringLiteral("서울"), QStringLiteral("강남구"), QStringLiteral("역삼동"),
                               QStringLiteral("역삼동")}));
        EXPECT_EQ(route.dest().wireFields().size(), 10) << "an address without its place still has ten fields";
        // Compares addresses, not values: startPoint must refer to the route's own row, and an
        // equal copy would fail.
        EXPECT_EQ(&route.startPoint(), c.twoRows ? &route.row1 : &route.row2);
    }
}

TEST(OrderDraft, TheKindRadiosAreOneOfFiveOrNone) {
    // Runs past both ends of the valid range 1 to 5. Radio 2 checks only index 1, while -1, 0 and
    // 6 check none.
    for (int radio = -1; radio <= 6; ++radio) {
        DraftKind kind;
        kind.radio = radio;
        const std::array<bool, 5> checked = kind.radios();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(checked[std::size_t(i)], radio == i + 1) << radio;
    }
}

TEST(OrderDraft, GoodsLinesReadAsTheSaveReadsThemAndAFreeLineJoinsTheFirstStore) {
    // The storeless line stands first and two different stores follow, so the expected columns can
    // only come from the first line that has a store, at index 1.
    DraftGoods goods{line(QStringLiteral("임의"), QStringLiteral("500"), {}),
                     line(QStringLiteral("김밥"), QStringLiteral("3000"), QStringLiteral("3000001"),
                          QStringLiteral("강남 한식당"), QStringLiteral("20001"), QStringLiteral("1.2")),
                     line(QStringLiteral("라면"), QStringLiteral("4000"), QStringLiteral("3000004"),
                          QStringLiteral("서초 분식"), QStringLiteral("20002"), QStringLiteral("2.5"))};
    goods.append(priceRestLine(4, 1500));
    const DraftGoods filled = withStoreColumns(goods);
    ASSERT_EQ(filled.size(), 4);
    // Index 0 is the storeless line and index 3 the appended free line.
    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(filled[i].cell(kGoodsStoreCode), QStringLiteral("3000001"));
        EXPECT_EQ(filled[i].cell(kGoodsStore), QStringLiteral("강남 한식당"));
        EXPECT_EQ(filled[i].cell(kGoodsBranch), QStringLiteral("20001"));
        EXPECT_EQ(filled[i].cell(kGoodsDistance), QStringLiteral("1.2"));
        // Joining a store does not bring its delivery amount: the cell ends up empty even at index
        // 0, which began with 10,000.
        EXPECT_EQ(filled[i].cell(kGoodsDeliveryAmount), QString());
    }
    EXPECT_EQ(filled[2], goods[2]) << "a line with its own store keeps it";
    EXPECT_EQ(filled[1].cell(kGoodsDeliveryAmount), QStringLiteral("10,000"));

    // Taken from the filled line, because the key joins store code and branch: 3000001 and 20001
    // give 300000120001.
    const SaveGoodsRow free = filled[3].saveRow();
    EXPECT_EQ(free.name, QStringLiteral("임의상품"));
    EXPECT_EQ(free.unitPrice, QStringLiteral("1500"));
    EXPECT_EQ(free.quantity, QStringLiteral("1"));
    EXPECT_EQ(free.sale, QStringLiteral("1500"));
    EXPECT_EQ(free.key(), QStringLiteral("300000120001"));
    // Read from the unfilled goods, so these cells come from priceRestLine itself; its first
    // argument, 4, becomes the line number.
    EXPECT_EQ(goods[3].cell(kGoodsCategory), QStringLiteral("미등록"));
    EXPECT_EQ(goods[3].cell(kGoodsBuyPrice), QStringLiteral("1"));
    EXPECT_EQ(goods[3].cell(kGoodsNo), QStringLiteral("4"));

    const DraftGoods none{line(QStringLiteral("임의"), QStringLiteral("500"), {})};
    EXPECT_EQ(withStoreColumns(none)[0].cell(kGoodsStoreCode), QString()) << "no store to join";
}

} // namespace
