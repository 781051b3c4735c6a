// The save planned from the draft alone, for every service kind and save mode, read back
// from the requests it builds (the 63 values of a new order, the 48 of an update, the 12 of
// a goods line); the messages that stop it; and the sender carrying each reply's link and
// order number on to the next order and to the goods lines.
#include "core/session/message_box.h"
#include "orders/reception/order_draft_save.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/order_save_rules.h"
#include "tests/core/fake_master_server.h"
#include "tests/orders/loaded_row.h"
#include "tests/support/request_text.h"

#include <gtest/gtest.h>

namespace {

// The table of kinds in the first test repeats these two codes as plain text, so a change here has
// to be made there too.
const QString kGangnam = QStringLiteral("3000001");
const QString kSeocho = QStringLiteral("3000004");

// The request's values, the two addresses counted as one value each.
QStringList valuesOf(const ProcCall& call, int addressAt) {
    // The twenty address fields are folded into two values, ten for the start and ten for the
    // destination. With addressAt 21, fields 0 to 20 stay as they are, 21 to 30 become value 22,
    // 31 to 40 become value 23, and field 41 follows as value 24, counting values from one. A new
    // order's 81 fields thus give its 63 values.
    QStringList f = requestValues(call.requestText());
    f.removeLast(); // every field is followed by the separator
    // A negative position stands for a request without addresses, such as a goods line, whose
    // fields are already its values.
    if (addressAt < 0)
        return f;
    QStringList values = f.mid(0, addressAt);
    values << f.mid(addressAt, 10).join(kFieldSep) << f.mid(addressAt + 10, 10).join(kFieldSep);
    values << f.mid(addressAt + 20);
    return values;
}
QStringList newValues(const ProcCall& call) { return valuesOf(call, 21); }
// Here the addresses begin at field 5, so they become indexes 5 and 6 and each later field moves
// down by 18: index 13, the accept time, is field 31 of the request.
QStringList updateValues(const ProcCall& call) { return valuesOf(call, 5); }

DraftGoodsLine goodsLine(const QString& code, const QString& name, const QString& sale, const QString& store,
                         const QString& branch) {
    // The quantity is fixed at one, so the unit price and the sale amount are the same number.
    DraftGoodsLine l;
    // The list gets its full length first because the cells are then set by column index; the
    // columns not set below stay empty.
    l.cells = QStringList(kGoodsGridColumns);
    l.cells[kGoodsName] = name;
    l.cells[kGoodsUnitPrice] = sale;
    l.cells[kGoodsQuantity] = QStringLiteral("1");
    l.cells[kGoodsSale] = sale;
    l.cells[kGoodsCode] = code;
    l.cells[kGoodsStoreCode] = store;
    l.cells[kGoodsBranch] = branch;
    return l;
}

class SavePlanTest : public ::testing::Test {
public:
    // Each code list runs parallel to its table: the code at index i names row i. SetUp must
    // append the rows in the order of these lists, or a lookup by code finds another row.
    PackedTable<TBR_NO_LIST> branches{"branches", 10};
    QStringList branchCodes{QStringLiteral("20001"), QStringLiteral("20002")};
    PackedTable<TST_NO_LIST> stores{"stores", 10};
    QStringList storeCodes{kGangnam, kSeocho};
    GoodsTable goods{"goods", 10};
    // Members are initialised in the order they are declared, so the tables and code lists have to
    // stand above this line. The tables are still empty at this point; SetUp fills them later, and
    // the plan sees the rows because masters refers to the tables.
    SaveMasters masters{branches, branchCodes, stores, storeCodes, stores, storeCodes, goods, goods};
    OrderDraft draft;
    // The clock is fixed at 10:00 on 10 March 2026, so whether a reservation has passed does not
    // depend on the day the test runs.
    const QDateTime now{QDate(2026, 3, 10), QTime(10, 0)};

    // The tests also call this themselves between cases, so it has to undo whatever a case may
    // have done: it empties the tables before filling them and drops the loaded row and the
    // reservation as well.
    void SetUp() override {
        branches.clear();
        stores.clear();
        goods.clear();
        draft.setLoaded({});
        draft.setReservation({});
        branches.appendColumns(fake_rows::branch(QStringLiteral("20001"), QStringLiteral("강남지사"), QStringLiteral("01")));
        branches.appendColumns(fake_rows::branch(QStringLiteral("20002"), QStringLiteral("서초지사"), QStringLiteral("01")));
        stores.appendColumns(fake_rows::store(kGangnam, QStringLiteral("강남 한식당"), true, true));
        stores.appendColumns(fake_rows::store(kSeocho, QStringLiteral("서초 분식"), true, true));
        // This is the one goods record. A line with code G01 is sent by it, while the line for the
        // rest of the price has no record and is sent by its cells.
        goods.appendColumns(fake_rows::goods(QStringLiteral("G01"), kGangnam, QStringLiteral("김치찌개"), true, true));

        // The draft offers a single branch, and branchIndex 0 below selects it; its code 20001 is
        // value 14 of a new order.
        draft.record.BranchCodes = {QStringLiteral("20001")};
        draft.record.CustNo = QStringLiteral("101001");
        draft.record.DialledNo = QStringLiteral("02-555-0100");
        // The fields are given by position, so a field added or moved inside DraftCustomer shifts
        // the values here.
        draft.setCustomer({QStringLiteral("010-3010-0001"), QString(), QString(), QString(), QStringLiteral("김민준"),
                           true, 2, QStringLiteral("벨 누르지 마세요"), QStringLiteral("단골"), false, true, 3});
        DraftRoute route;
        // The draft's start says 서울, while the store's own address says 서울특별시. The difference
        // shows in a plan whether the start came from the draft or from the store.
        route.startFront = QStringLiteral("서울│강남구│역삼동│");
        route.startReal = QStringLiteral("역삼동│123│4│테헤란로│55");
        route.destFront = QStringLiteral("서울│서초구│서초동│");
        route.destReal = QStringLiteral("서초동│9│1│서초대로│7");
        route.row1 = {QStringLiteral("127.03"), QStringLiteral("37.50"), QStringLiteral("1층")};
        route.row2 = {QStringLiteral("127.01"), QStringLiteral("37.49"), QStringLiteral("2층")};
        draft.setRoute(route);
        // The goods price of 15000 is exactly the 8000 and 7000 of the order agency's lines, and
        // 7000 more than the delivery agency's single line, so one kind needs a line for the rest
        // and the other does not.
        draft.setFees({15000, 1000, 3500, 1000, true});
        draft.setPayment({{19500, 1000, 0, 0}, false, true});
        DraftKind kind;
        kind.branchIndex = 0;
        kind.storeCode = kGangnam;
        kind.storeName = QStringLiteral("강남 한식당");
        kind.autoCancel = QStringLiteral("사용안함");
        kind.cook = QStringLiteral("15");
        kind.orderCount = QStringLiteral("1");
        kind.memo = QStringLiteral("A&B");
        draft.setKind(kind);
    }

    // Radio and layout of a counsellor's kind: 1 order agency (goods of two stores),
    // 2 delivery agency (goods of one store and the rest of the price), 3 quick service.
    void takeKind(int radio) {
        // The goods are replaced as a whole for each kind, so no line of an earlier kind remains
        // when a test switches kinds without calling SetUp.
        draft.editKind([radio](DraftKind& k) { k.radio = radio; });
        // With two rows the first is the start and the second the destination. With one row that
        // row is the destination and the start comes from a store.
        draft.editRoute([radio](DraftRoute& r) { r.twoRows = radio == 3; });
        if (radio == 1)
            draft.setGoods({goodsLine(QStringLiteral("G01"), QStringLiteral("김치찌개"), QStringLiteral("8000"), kGangnam,
                                      QStringLiteral("20001")),
                            goodsLine(QStringLiteral("G02"), QStringLiteral("라면"), QStringLiteral("7000"), kSeocho,
                                      QStringLiteral("20002"))});
        else if (radio == 2)
            draft.setGoods({goodsLine(QStringLiteral("G01"), QStringLiteral("김치찌개"), QStringLiteral("8000"), kGangnam,
                                      QStringLiteral("20001"))});
        else
            draft.setGoods({});
    }
    void loadForUpdate(const QString& kind) {
        // The row is made long enough to reach the order number's column, and the columns not set
        // here stay empty.
        QStringList row(loaded::kOrderNo + 1);
        row[loadedPlace(u"serviceKind")] = kind;
        row[loadedPlace(u"status")] = QStringLiteral("1");
        row[loadedPlace(u"acceptTime")] = QStringLiteral("2026-03-10 09:30:00");
        row[loaded::kOrderNo] = QStringLiteral("8260310093000001");
        draft.setLoaded({row});
    }
    // The plan gets the draft, the masters and the time as arguments, so the same inputs give the
    // same plan. The name branch30 is what the requests carry as the sender: value 20 of a new
    // order and index 3 of an update.
    SavePlan plan(const QString& mode) { return planSave(draft, mode, {false, QStringLiteral("branch30"), QStringLiteral("10001")}, masters, now); }
};

TEST_F(SavePlanTest, EveryKindAndModeSendsItsOrdersAsTheWireListsHoldThem) {
    // The two modes with an empty status do not reach the status check: one plans no order at all
    // and the other is read by the update's list.
    const struct {
        const char* mode;
        const char* status;
    } modes[] = {{"SAVE", "1"}, {"QUESION", "5"}, {"DELAY", "6"}, {"OWNER", "18"}, {"S", ""}, {"UPDATE", ""}};
    // The lists hold one entry per new order. Kind 1 splits into two orders, 8000 at store 3000001
    // with sequence 1 and 7000 at 3000004 with sequence 2. Kinds 2 and 3 give one order of 15000
    // with sequence 0.
    const struct {
        int radio;
        QStringList goodsAmounts;  // per order
        QStringList seqs;          // multi-store sequence per new order
        QStringList startStores;   // the store each order starts at; empty: the start the draft holds
        QString customerTel;
        QString storeCode;         // value 16
        int goodsLines;            // per save
    } kinds[] = {
        {1, {"8000", "7000"}, {"1", "2"}, {"3000001", "3000004"}, "01030100001", "", 2},
        {2, {"15000"}, {"0"}, {"3000001"}, "01030100001", "3000001", 2},
        {3, {"15000"}, {"0"}, {""}, "01030100001", "", 0},
    };
    for (const auto& k : kinds) {
        for (const auto& m : modes) {
            const QString mode = QString::fromLatin1(m.mode);
            SCOPED_TRACE(QStringLiteral("kind %1 mode %2").arg(k.radio).arg(mode).toStdString());
            // All pairs of kind and mode run inside one test, so the fixture is reset by hand;
            // otherwise the row loaded for an update would still be there for the next kind.
            SetUp();
            takeKind(k.radio);
            const bool update = mode == kUpdateMode;
            if (update)
                loadForUpdate(QString::number(k.radio));
            const SavePlan p = plan(mode);
            // A plan can stop without any message, as it does when no kind is chosen, so the list
            // is checked before its first message is printed.
            ASSERT_FALSE(p.stops) << (p.messages.isEmpty() ? "" : p.messages.first().text.toStdString());
            EXPECT_EQ(p.serviceKind, QString::number(k.radio));
            // This mode does not stop the plan and still leaves nothing to send, so stops and
            // sendsNothing have to be asked separately. There is no request to read, and the loop
            // goes on.
            if (mode == kRefuseSmsMode) {
                EXPECT_TRUE(p.sendsNothing());
                EXPECT_TRUE(p.orders.isEmpty());
                continue;
            }
            // The count is asserted because the loop below indexes the expected lists by order.
            ASSERT_EQ(p.orders.size(), k.goodsAmounts.size());
            for (int i = 0; i < p.orders.size(); ++i) {
                SCOPED_TRACE(i);
                // The link is made up for each order, L0 and L1, so value 2 shows that orderCall
                // puts in the link it is given.
                const ProcCall call = p.orderCall(i, QStringLiteral("L%1").arg(i));
                const QString request = call.requestText();
                if (update) {
                    EXPECT_EQ(procOf(request), kUpdateOrderProc);
                    // These indexes count from zero, unlike value(n) further down, which counts
                    // from one.
                    const QStringList v = updateValues(call);
                    ASSERT_EQ(v.size(), 48);
                    EXPECT_EQ(v[0], QStringLiteral("8260310093000001"));
                    EXPECT_EQ(v[1], QString::number(k.radio));
                    EXPECT_EQ(v[2], QStringLiteral("1"));
                    EXPECT_EQ(v[3], QStringLiteral("branch30"));
                    EXPECT_EQ(v[13], QStringLiteral("20260310093000")) << "the accept time as digits";
                    EXPECT_EQ(v[32], k.customerTel);
                    continue;
                }
                EXPECT_EQ(procOf(request), kNewOrderProc);
                const QStringList v = newValues(call);
                ASSERT_EQ(v.size(), 63);
                // Numbers here count from one, as the wire list does, so value(51) is index 50.
                const auto value = [&v](int n) { return v.value(n - 1); };
                EXPECT_EQ(value(1), QString::number(k.radio));
                EXPECT_EQ(value(2), QStringLiteral("L%1").arg(i)) << "the link the sender carries";
                EXPECT_EQ(value(3), k.seqs.at(i));
                EXPECT_EQ(value(5), QStringLiteral("101001"));
                // The customer's telephone travels as digits, 010-3010-0001 becoming 01030100001,
                // while the representative number in value 18 keeps its dashes.
                EXPECT_EQ(value(6), k.customerTel);
                EXPECT_EQ(value(8), QStringLiteral("김민준"));
                EXPECT_EQ(value(9), QStringLiteral("02"));
                EXPECT_EQ(value(10), QStringLiteral("03"));
                EXPECT_EQ(value(14), QStringLiteral("20001"));
                // Only the delivery agency names a store here. The order agency leaves the value
                // empty even though each of its orders starts at a store.
                EXPECT_EQ(value(16), k.storeCode);
                EXPECT_EQ(value(18), QStringLiteral("02-555-0100")) << "the representative number travels as kept";
                EXPECT_EQ(value(20), QStringLiteral("branch30"));
                // Splitting the folded value gives back the ten address fields: 0 to 2 are the
                // area names, and 8 and 9 the two coordinates of the point.
                const QStringList start = value(22).split(kFieldSep);
                const QStringList dest = value(23).split(kFieldSep);
                if (k.startStores.at(i).isEmpty()) {
                    EXPECT_EQ(start.mid(0, 3), (QStringList{"서울", "강남구", "역삼동"}));
                    EXPECT_EQ(start.mid(8), (QStringList{"127.03", "37.50"})) << "the first row starts";
                    EXPECT_EQ(dest.mid(8), (QStringList{"127.01", "37.49"}));
                    EXPECT_EQ(value(38), QStringLiteral("1층"));
                    EXPECT_EQ(value(39), QStringLiteral("2층"));
                } else {
                    // The expected start is read from the store's own row, found through the
                    // parallel code list, so the check holds whatever address the made-up store
                    // has.
                    const TST_NO_LIST store = stores.at(int(storeCodes.indexOf(k.startStores.at(i))));
                    EXPECT_EQ(start.at(0), store.AddressPart(0));
                    EXPECT_EQ(start.mid(8), (QStringList{store.MapX(), store.MapY()})) << "the store starts";
                    EXPECT_EQ(dest.mid(8), (QStringList{"127.03", "37.50"})) << "the one row is the destination";
                    EXPECT_EQ(value(38), store.AddressPart(8));
                    // The detail 1층 belongs to the first row. It is the start's detail for quick
                    // service, but the destination's when that row is the only one.
                    EXPECT_EQ(value(39), QStringLiteral("1층"));
                }
                EXPECT_EQ(value(27), k.goodsAmounts.at(i));
                // The delivery fee is charged once per save: with two orders the first carries
                // 3500 and the second 0.
                EXPECT_EQ(value(29), i == 0 ? QStringLiteral("3500") : QStringLiteral("0"));
                EXPECT_EQ(value(51), QString::fromLatin1(m.status));
                EXPECT_EQ(value(49), QStringLiteral("벨 누르지 마세요"));
                EXPECT_EQ(value(57), k.radio == 2 ? QStringLiteral("Y") : QStringLiteral("N"));
                EXPECT_EQ(value(62), QStringLiteral("M"));
                EXPECT_EQ(value(63), QStringLiteral("3"));
            }
            // The whole payment is spent over the orders: cash first, then card.
            qint64 cash = 0, card = 0;
            for (const OrderSendRecord& r : p.orders) {
                cash += r.cash;
                card += r.card;
            }
            EXPECT_LE(cash, 19500);
            // The first order takes cash for its goods, the 3500 fee and its service fee, up to
            // the 19500 paid. For the first order agency order that is 11500 plus the service fee,
            // which leaves cash for the second.
            EXPECT_EQ(p.orders.first().cash, std::min<qint64>(19500, p.orders.first().goodsAmount.toLongLong() + 3500 +
                                                                      p.orders.first().serviceFee.toLongLong()));
            // The lines are counted over the whole save. The order agency has one for each of its
            // two orders, the delivery agency has its item and the line for the rest, and quick
            // service has none.
            ASSERT_EQ(p.goodsLines.size(), k.goodsLines);
            for (const PlannedGoodsLine& line : p.goodsLines) {
                const QStringList v = valuesOf(goodsLineCall(QStringLiteral("N"), line.storeCode, line.item, line.cells,
                                                             line.orderAgency),
                                               -1);
                EXPECT_EQ(v.size(), 12);
                EXPECT_EQ(line.orderAgency, k.radio == 1);
            }
        }
    }
}

// The 상품명 cells the desk typed: a registered item's line keeps its record's name, the
// unregistered item's line takes the cell; the order's goods summary is made from the cells.
TEST_F(SavePlanTest, ATypedGoodsNameGoesOnTheUnregisteredItemsLineAndIntoTheSummary) {
    takeKind(2);
    DraftGoods typed = draft.goods();
    // The name changes but the code stays G01, so the line still belongs to the registered item.
    typed[0].cells[kGoodsName] = QStringLiteral("김치찌개 곱빼기");
    draft.setGoods(typed);
    const SavePlan p = plan(kSaveMode);
    ASSERT_FALSE(p.stops);
    ASSERT_EQ(p.goodsLines.size(), 2);
    // The name is the eighth of a goods line's twelve values, index 7. It is read from the
    // finished request, because that is where the choice between record and cell shows.
    const auto sentName = [](const PlannedGoodsLine& line) {
        return valuesOf(goodsLineCall(QStringLiteral("N"), line.storeCode, line.item, line.cells, line.orderAgency), -1)
            .value(7);
    };
    EXPECT_EQ(sentName(p.goodsLines.at(0)), QStringLiteral("김치찌개")) << "the registered item's record";
    EXPECT_EQ(sentName(p.goodsLines.at(1)), QStringLiteral("임의상품")) << "the unregistered item's cell";
    // Index 45 is value 46 counted from one. The summary names the first line as it was typed and
    // counts the remaining ones: two lines give 외 1개, one more.
    EXPECT_EQ(newValues(p.orderCall(0, QStringLiteral("0"))).value(45), QStringLiteral("김치찌개 곱빼기 외 1개"));
}

TEST_F(SavePlanTest, TheFreeLineTheStoreStartAndTheGoodsLinesOfEachOrder) {
    takeKind(2);
    const SavePlan p = plan(kSaveMode);
    ASSERT_EQ(p.goods.size(), 2);
    EXPECT_EQ(p.goods[1].cell(kGoodsName), QStringLiteral("임의상품"));
    // The free line carries what the goods leave of the price: 15000 less 8000 is 7000.
    EXPECT_EQ(p.goods[1].cell(kGoodsSale), QStringLiteral("7000"));
    EXPECT_EQ(p.goods[1].cell(kGoodsStoreCode), kGangnam) << "the free line joins the store";
    EXPECT_EQ(p.route.startFront, QStringLiteral("서울특별시│강남구│역삼동│"));
    EXPECT_EQ(p.route.row2.x, stores.at(0).MapX()) << "the hidden second row holds the store's point";
    EXPECT_EQ(p.goodsLines.at(0).item.goodsName, QStringLiteral("김치찌개")) << "a registered item is sent by its record";
    EXPECT_EQ(p.goodsLines.at(1).item.barcode, kUnregisteredBarcode);
    EXPECT_EQ(p.goodsLines.at(1).cells.name, QStringLiteral("임의상품"));
    EXPECT_EQ(draft.goods().size(), 1) << "the plan leaves the draft as it is";

    // The order agency's two lines add up to the whole 15000, so there is no rest and no free
    // line, and each order gets the one line of its own store.
    takeKind(1);
    const SavePlan agency = plan(kSaveMode);
    ASSERT_EQ(agency.goodsLines.size(), 2);
    // The field order is the position in the plan's orders. The server's numbers do not exist yet,
    // and the sender puts them in once the replies arrive.
    EXPECT_EQ(agency.goodsLines[0].order, 0);
    EXPECT_EQ(agency.goodsLines[0].storeCode, kGangnam);
    EXPECT_EQ(agency.goodsLines[1].order, 1);
    EXPECT_EQ(agency.goodsLines[1].storeCode, kSeocho);
    EXPECT_EQ(agency.orders[1].group.brCode, QStringLiteral("20002")) << "the group's branch carries it out";
}

TEST_F(SavePlanTest, WhatStopsASaveBeforeItsFirstRequest) {
    // Each case changes one thing in a draft that would otherwise be saved. An empty message
    // stands for a stop that shows nothing.
    const struct {
        const char* name;
        std::function<void(SavePlanTest&)> arrange;
        QString message;
        QString box;
    } cases[] = {
        {"goods above the price", [](SavePlanTest& t) { t.takeKind(1); t.draft.editFees([](DraftFees& f) { f.goodsPrice = 1000; }); },
         QStringLiteral("상품가격이 요금합계보다 큽니다.\r\n상품요금을 변경해주세요."), kBoxInfo},
        {"order agency without store goods", [](SavePlanTest& t) { t.takeKind(1); t.draft.setGoods({}); },
         QStringLiteral("가맹점 상품이 없거나 검색하지 않은 임의상품만 있습니다."), kBoxInfo},
        {"no representative number", [](SavePlanTest& t) { t.takeKind(3); t.draft.record.DialledNo.clear(); },
         QStringLiteral("선택된 지사의 대표번호가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다."), kBoxError},
        {"a card without a van", [](SavePlanTest& t) {
             QStringList row = fake_rows::branch(QStringLiteral("20001"), QStringLiteral("강남지사"), QStringLiteral("01"));
             row[16] = QStringLiteral("99");
             // The table is cleared before the changed row goes in, so the row sits at index 0,
             // where branchCodes expects the code 20001.
             t.branches.clear();
             t.branches.appendColumns(row);
             t.takeKind(3);
             // The whole payment moves to card, 5000 with no cash, because the branch's card data
             // matters only when a card amount is paid.
             t.draft.editPayment([](DraftPayment& p) { p.amounts = {0, 5000, 0, 0}; });
         },
         QStringLiteral("지사에 카드 밴사 정보가 없습니다."), kBoxError},
        {"a reservation already past", [](SavePlanTest& t) {
             t.takeKind(3);
             // The reservation is for 09:00 on the day of the fixed clock, one hour before its
             // 10:00.
             t.draft.setReservation({true, QDate(2026, 3, 10), QTime(9, 0), QStringLiteral("0")});
         }, kReservationPassed, kBoxInfo},
        {"no kind", [](SavePlanTest& t) { t.takeKind(0); }, QString(), QString()},
        {"no branch", [](SavePlanTest& t) { t.takeKind(3); t.draft.editKind([](DraftKind& k) { k.branchIndex = -1; }); },
         QStringLiteral("선택된 지사가 없습니다.\r\n확인 후 다시 접수해주시기 바랍니다."), kBoxError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset has to come before arrange, since a case may have cleared the number or
        // replaced the branch row for the next one.
        SetUp();
        c.arrange(*this);
        const SavePlan p = plan(kSaveMode);
        EXPECT_TRUE(p.stops);
        EXPECT_TRUE(p.orders.isEmpty());
        if (c.message.isEmpty())
            EXPECT_TRUE(p.messages.isEmpty());
        else
            EXPECT_TRUE(p.messages.contains(SaveMessage{c.message, c.box}));
        // A stopped plan is still handed to the sender, which must make no call at all, so a
        // caller that forgets to look at stops sends nothing.
        int sent = 0;
        EXPECT_FALSE(sendSavePlan(p, [&](const ProcCall&) { ++sent; return std::optional<SaveReplyPage>(); }).stored);
        EXPECT_EQ(sent, 0);
    }
}

TEST_F(SavePlanTest, TheSenderCarriesLinksAndNumbersAndStopsAtTheFirstFailure) {
    takeKind(1);
    const SavePlan p = plan(kSaveMode);
    // This is an accepted reply: code 1 and one row with the order number and the link. Goods
    // lines are answered with both left empty, since their replies need no number.
    const auto numbered = [](const QString& no, const QString& link) {
        SaveReplyPage page;
        page.xml = true;
        page.code = QStringLiteral("1");
        page.rows = {{no, link}};
        return page;
    };
    const struct {
        // The flag stored says whether the orders were taken and ended whether the sending broke
        // off early, so they can differ. With a refused goods line both are true: the orders
        // exist, but the fourth request is not sent. When neither order gets a number both are
        // false, since no goods can follow.
        const char* name;
        QList<std::optional<SaveReplyPage>> replies;
        bool stored;
        bool ended;
        QStringList sentTo; // the first value of every request sent
        QString secondLink;
    } cases[] = {
        {"all taken", {numbered("N1", "K1"), numbered("N2", "K2"), numbered("", ""), numbered("", "")}, true, false,
         {"1", "1", "N1", "N2"}, "K1"},
        {"the second order unreadable", {numbered("N1", "K1"), std::nullopt}, false, true, {"1", "1"}, "K1"},
        {"nothing numbered", {SaveReplyPage{true, QStringLiteral("9"), {}}, SaveReplyPage{true, QStringLiteral("9"), {}}},
         false, false, {"1", "1"}, "0"},
        {"a goods line refused", {numbered("N1", "K1"), numbered("N2", "K2"), SaveReplyPage{true, QStringLiteral("9"), {}}},
         true, true, {"1", "1", "N1"}, "K1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList sentTo;
        QStringList links;
        int next = 0;
        const SaveSendOutcome out = sendSavePlan(p, [&](const ProcCall& call) {
            const QStringList v = requestValues(call.requestText());
            // The first value tells the requests apart: a new order begins with its service kind,
            // here 1, and a goods line with the order number it belongs to.
            sentTo << v.value(0);
            // The second value is a link only in a new order, so the goods lines are left out.
            if (procOf(call.requestText()) == kNewOrderProc)
                links << v.value(1);
            // Past the end of the list value() gives an empty optional, which the sender takes as
            // an unreadable reply, so one request too many shows up as a failure and not as a
            // crash.
            return c.replies.value(next++);
        });
        EXPECT_EQ(out.stored, c.stored);
        EXPECT_EQ(out.ended, c.ended);
        EXPECT_EQ(sentTo, c.sentTo);
        // No reply has come before the first order, so its link is 0; the second order also sends
        // 0 when the first reply brought none.
        EXPECT_EQ(links.value(0), QStringLiteral("0"));
        EXPECT_EQ(links.value(1), c.secondLink) << "the second order carries the first reply's link";
    }

    // An update clears the edited order's goods before it sends them again.
    SetUp();
    takeKind(2);
    loadForUpdate(QStringLiteral("2"));
    const SavePlan update = plan(kUpdateMode);
    QStringList procs;
    // The replies carry no order number, so the number in the requests below can come only from
    // the loaded row.
    const SaveSendOutcome out = sendSavePlan(update, [&](const ProcCall& call) {
        procs << procOf(call.requestText()) + QLatin1Char(':') + requestValues(call.requestText()).value(0);
        return std::optional<SaveReplyPage>(numbered("", ""));
    });
    EXPECT_TRUE(out.stored);
    // The order of the requests matters: clearing after the lines were sent would remove the new
    // ones too. Two lines follow, the item and the rest of the price.
    EXPECT_EQ(procs, (QStringList{kUpdateOrderProc + ":8260310093000001", kGoodsClearProc + ":8260310093000001",
                                  kGoodsLineProc + ":8260310093000001", kGoodsLineProc + ":8260310093000001"}));
}

// A retry whose orders the server no longer has (the link went while their goods were sent)
// stores them again, the first with a link of its own, and sends the goods to the new numbers;
// without a drop, and for an update, an order said gone is a failure like any other.
TEST_F(SavePlanTest, ARetryStoresAgainTheOrdersTheServerSaysAreGone) {
    takeKind(1);
    const SavePlan p = plan(kSaveMode);
    ASSERT_EQ(p.orders.size(), 2);
    // Without an order number the reply has no rows at all, just its code.
    const auto page = [](const char* code, const QString& no = QString(), const QString& link = QString()) {
        SaveReplyPage reply{true, QString::fromUtf8(code), {}};
        if (!no.isEmpty())
            reply.rows = {{no, link}};
        return std::optional<SaveReplyPage>(reply);
    };
    // The code arrives as text with the message behind it. This one says the order is gone; the
    // reply starting with -1 further down is an ordinary refusal.
    const std::optional<SaveReplyPage> gone = page("-2 : 수정할 수 없는 주문입니다.");
    // The progress stands for an earlier attempt that stored both orders and broke off at the
    // goods of the first. Since both orders have numbers, the retry begins with the goods and
    // sends no new order first.
    SaveProgress progress;
    progress.orderNos = {QStringLiteral("N1"), QStringLiteral("N2")};
    // Goods that were tried may be partly stored, so the first order is cleared before its lines
    // are sent again. The second was not tried, and its line goes out directly.
    progress.goodsTried = {true, false};
    progress.goodsDone = {false, false};
    progress.link = QStringLiteral("N1");
    progress.linkDropped = true;
    // In order: the clearing of N1 and the goods line of N2 are both told gone, the two orders are
    // stored anew as M1 and M2, and then each takes its goods line.
    const QList<std::optional<SaveReplyPage>> replies = {
        gone, gone, page("1", QStringLiteral("M1"), QStringLiteral("M1")), page("1", QStringLiteral("M2"), QStringLiteral("M1")),
        page("1"), page("1")};
    QStringList sent;
    int next = 0;
    const SaveSendOutcome out = sendSavePlan(p, [&](const ProcCall& call) {
        const QStringList v = requestValues(call.requestText());
        // A new order's entry also shows its link, because the stored-again orders have to form a
        // group of their own: the first sends 0, the second M1.
        sent << procOf(call.requestText()) + QLatin1Char(':') + v.value(0) +
                    (procOf(call.requestText()) == kNewOrderProc ? QLatin1Char(':') + v.value(1) : QString());
        return replies.value(next++);
    }, progress);
    EXPECT_TRUE(out.stored);
    EXPECT_FALSE(out.ended);
    EXPECT_FALSE(out.goneAgain);
    // Neither new order is cleared first, although N1 was: the new numbers have no goods from an
    // earlier attempt.
    EXPECT_EQ(sent, (QStringList{kGoodsClearProc + ":N1", kGoodsLineProc + ":N2", kNewOrderProc + ":1:0",
                                 kNewOrderProc + ":1:M1", kGoodsLineProc + ":M1", kGoodsLineProc + ":M2"}));
    // The sender writes the new numbers into the caller's progress, so a further retry continues
    // with M1 and M2 and not with the numbers that are gone.
    EXPECT_EQ(progress.orderNos, (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));

    // Said gone again after it was stored anew: the save ends, once, and says so.
    SaveProgress again;
    again.orderNos = {QStringLiteral("N1"), QStringLiteral("N2")};
    again.goodsTried = {true, false};
    again.goodsDone = {false, false};
    again.link = QStringLiteral("N1");
    again.linkDropped = true;
    const QList<std::optional<SaveReplyPage>> goneTwice = {
        gone, gone, page("1", QStringLiteral("M1"), QStringLiteral("M1")), page("1", QStringLiteral("M2"), QStringLiteral("M1")),
        gone, gone};
    next = 0;
    const SaveSendOutcome twice = sendSavePlan(p, [&](const ProcCall&) { return goneTwice.value(next++); }, again);
    EXPECT_TRUE(twice.ended);
    EXPECT_TRUE(twice.goneAgain);
    EXPECT_EQ(next, 6) << "stored again once only";

    // One order gone and the next one's goods refused for another cause: the failure ends the
    // save as it stands, with nothing stored again behind the user's back.
    SaveProgress failed;
    failed.orderNos = {QStringLiteral("N1"), QStringLiteral("N2")};
    failed.goodsTried = {true, false};
    failed.goodsDone = {false, false};
    failed.link = QStringLiteral("N1");
    failed.linkDropped = true;
    // The gone answer alone does not end the sending; the next order's goods are still tried, and
    // the refusal there decides. Storing again waits until it is known that nothing else failed.
    const QList<std::optional<SaveReplyPage>> goneThenFailed = {gone, page("-1 : 상품을 저장하지 못했습니다.")};
    next = 0;
    const SaveSendOutcome refused =
        sendSavePlan(p, [&](const ProcCall&) { return goneThenFailed.value(next++); }, failed);
    EXPECT_TRUE(refused.ended);
    EXPECT_FALSE(refused.goneAgain);
    EXPECT_EQ(next, 2) << "nothing is sent after the failure";

    // The same answer while the link stayed: the server's own word, which ends the save as it
    // stands; nothing is stored again.
    SaveProgress kept;
    kept.orderNos = {QStringLiteral("N1"), QStringLiteral("N2")};
    kept.goodsTried = {true, false};
    kept.goodsDone = {false, false};
    kept.link = QStringLiteral("N1");
    // The flag linkDropped is left unset here, and that is the one difference from the first
    // progress above.
    next = 0;
    QStringList keptSent;
    const SaveSendOutcome notGone = sendSavePlan(p, [&](const ProcCall& call) {
        keptSent << procOf(call.requestText());
        // The first request is told gone and any later one accepted. A sender that wrongly went on
        // would meet no failure, and its extra requests would show in keptSent.
        return replies.value(next++ == 0 ? 0 : 5);
    }, kept);
    EXPECT_TRUE(notGone.ended);
    EXPECT_FALSE(notGone.goneAgain);
    EXPECT_EQ(keptSent, QStringList{kGoodsClearProc}) << "no order is stored again";
    EXPECT_EQ(kept.orderNos, (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));

    SetUp();
    takeKind(2);
    loadForUpdate(QStringLiteral("2"));
    const SavePlan update = plan(kUpdateMode);
    next = 0;
    // The update itself is accepted and the clearing of its goods is told gone. Storing it again
    // would make a new order out of an edited one, so the sending ends after these two requests.
    const QList<std::optional<SaveReplyPage>> updateReplies = {page("1", QStringLiteral("E1")), gone};
    const SaveSendOutcome updated =
        sendSavePlan(update, [&](const ProcCall&) { return updateReplies.value(next++); });
    EXPECT_TRUE(updated.ended);
    EXPECT_EQ(next, 2) << "nothing is sent again";
}

} // namespace
