// The order window's goods built alone, without the window, over a draft: what the user does
// in the grid and the search reaches the draft's goods lines and goods price, a change of the
// draft's lines shows in the grid, the region is as tall as the parts a service kind shows,
// the search list floats over the form that holds the region, and what the other parts must
// do is told by signals.
#include "orders/reception/order_goods_region.h"

#include "core/master/master_data.h"
#include "core/session/user_info.h"
#include "orders/reception/order_draft.h"
#include "orders/reception/order_goods_columns.h"
#include "tests/core/fake_master_server.h"
#include "tests/support/acting_user.h"
#include "tests/support/program_state_guard.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives the goods region as a plain widget bound to an order draft, with no order window around
// it. Lines added, edited or deleted in the grid are read back from the draft, and lines set in
// the draft are read back from the grid, so both directions of the binding are held to the same
// cells. The layout and search tests build a second region inside a form, because position,
// stacking and focus need a parent. Most tests run a table of cases on one region in sequence, so
// a case starts from whatever the one before it left unless the loop clears it.
const QString kStore = QStringLiteral("3000001");
const QString kBranch = QStringLiteral("20001");

// Builds an item of kStore and kBranch. The second price is always 500 above the first, so a unit
// price in a line shows which of the two was taken.
TGOODS_LIST item(const QString& code, int price) {
    TGOODS_LIST goods;
    goods.setText(GoodsSchema::GoodsCode, code);
    goods.setText(GoodsSchema::StCode, kStore);
    goods.setText(GoodsSchema::BrCode, kBranch);
    goods.setText(GoodsSchema::GoodsName, QStringLiteral("상품") + code);
    goods.setText(GoodsSchema::StName, QStringLiteral("상점"));
    goods.setInteger(GoodsSchema::Price, price);
    goods.setInteger(GoodsSchema::Price2, price + 500);
    return goods;
}

class GoodsAlone : public ::testing::Test {
protected:
    // The draft is bound before its kind is edited, so the region is already attached when the
    // service kind is set to 1.
    void SetUp() override {
        actAs(UserKind::Counsellor);
        region.bindDraft(draft);
        draft.editKind([](DraftKind& k) { k.radio = 1; });
    }
    // A line of the draft as "name/unit price/quantity/sale/merge key".
    QStringList drafted() const {
        // The line number comes before the name, so two of item A read 1/상품A/3000/2/6000/ followed
        // by the key. Numbering is thus compared along with the rest.
        QStringList lines;
        for (const DraftGoodsLine& line : draft.goods())
            lines << QStringList{line.cell(kGoodsNo),       line.cell(kGoodsName), line.cell(kGoodsUnitPrice),
                                 line.cell(kGoodsQuantity), line.cell(kGoodsSale), line.cell(kGoodsMergeKey)}
                         .join(QLatin1Char('/'));
        return lines;
    }
    // Reads the edit value, which is a number for amounts: a double 3000 comes out as the text
    // 3000, as the draft holds it. A missing cell gives a marker, so that it cannot pass for an
    // empty one.
    QString shown(int row, int column) const {
        const QTableWidgetItem* cell = region.cxGrid2->item(row, column);
        return cell ? cell->data(Qt::EditRole).toString() : QStringLiteral("<none>");
    }

    ProgramStateGuard guard;
    // Declared before the region, so the region is destroyed first and never outlives the draft it
    // is bound to.
    OrderDraft draft;
    OrderGoodsRegion region;
};

TEST_F(GoodsAlone, WhatTheUserDoesInTheGridIsInTheDraftsLinesAndGoodsPrice) {
    struct Case {
        const char* name;
        std::function<void(OrderGoodsRegion&)> act;
        QStringList lines;
        double goodsPrice; // -1: not totalled
    };
    // The key that decides merging is goods code, store code and branch code run together. Adding
    // an item whose key is already in the grid raises that line's quantity.
    const QString keyA = QStringLiteral("A") + kStore + kBranch;
    const QString keyB = QStringLiteral("B") + kStore + kBranch;
    const Case cases[] = {
        {"one item, twice: one line, the quantities added",
         [](OrderGoodsRegion& r) {
             // 2 + 1 gives quantity 3, and 3 x 3000 gives the sale of 9000.
             r.proc_GoodsAdd(item(QStringLiteral("A"), 3000), 2, 1, QStringLiteral("1.0"));
             r.proc_GoodsAdd(item(QStringLiteral("A"), 3000), 1, 1, QStringLiteral("1.0"));
         },
         {QStringLiteral("1/상품A/3000/3/9000/") + keyA},
         9000},
        {"delivery agency takes the second price",
         [](OrderGoodsRegion& r) { r.proc_GoodsAdd(item(QStringLiteral("A"), 3000), 1, 2, QStringLiteral("9999")); },
         {QStringLiteral("1/상품A/3500/1/3500/") + keyA},
         3500},
        {"goods code 1 never merges",
         [](OrderGoodsRegion& r) {
             // Both lines end up with the same key and still stay apart, so code 1 is an exception
             // to the merging and not a matter of different keys.
             r.proc_GoodsAdd(item(QStringLiteral("1"), 1000), 1, 1, QStringLiteral("9999"));
             r.proc_GoodsAdd(item(QStringLiteral("1"), 1000), 1, 1, QStringLiteral("9999"));
         },
         {QStringLiteral("1/상품1/1000/1/1000/1") + kStore + kBranch,
          QStringLiteral("2/상품1/1000/1/1000/1") + kStore + kBranch},
         2000},
        {"the free row",
         [](OrderGoodsRegion& r) { r.cxButton5->click(); },
         {QStringLiteral("1/임의/0/1/0/")},
         -1},
        {"a double click on No deletes the line and numbers the rest again",
         [](OrderGoodsRegion& r) {
             r.proc_GoodsAdd(item(QStringLiteral("A"), 3000), 1, 1, QStringLiteral("1.0"));
             r.proc_GoodsAdd(item(QStringLiteral("B"), 2000), 2, 1, QStringLiteral("1.0"));
             // Row 0 is item A. With it gone, B moves up to number 1 and the goods price falls
             // from 3000 + 4000 to 4000.
             r.cxGridGoodsCellDblClick(0, kGoodsNo);
         },
         {QStringLiteral("1/상품B/2000/2/4000/") + keyB},
         4000},
        {"a double click on the quantity deletes nothing",
         [](OrderGoodsRegion& r) {
             r.proc_GoodsAdd(item(QStringLiteral("A"), 3000), 1, 1, QStringLiteral("1.0"));
             r.cxGridGoodsCellDblClick(0, kGoodsQuantity);
         },
         {QStringLiteral("1/상품A/3000/1/3000/") + keyA},
         3000},
        {"a quantity typed into the grid, then the total",
         [](OrderGoodsRegion& r) {
             r.proc_GoodsAdd(item(QStringLiteral("A"), 3000), 1, 1, QStringLiteral("1.0"));
             // Sets the cell as a number, the way the grid keeps its quantities. After the total,
             // the line's sale and the goods price are both 4 x 3000 = 12000.
             r.cxGrid2->item(0, kGoodsQuantity)->setData(Qt::EditRole, 4.0);
             r.proc_GoodsTotal();
         },
         {QStringLiteral("1/상품A/3000/4/12000/") + keyA},
         12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing comes first, then the -1, and the spy is made last, so neither the clearing nor
        // the reset can be mistaken for an effect of the case.
        region.clearLines();
        draft.editFees([](DraftFees& f) { f.goodsPrice = -1; });
        QSignalSpy totalled(&region, &OrderGoodsRegion::goodsTotalled);
        c.act(region);
        EXPECT_EQ(drafted(), c.lines);
        EXPECT_EQ(draft.fees().goodsPrice, c.goodsPrice);
        EXPECT_EQ(totalled.isEmpty(), c.goodsPrice < 0) << "each total tells the totals";
    }
}

TEST_F(GoodsAlone, TheDraftsLinesShowInTheGrid) {
    DraftGoods lines;
    for (const auto& [name, sale] : {std::pair{"김밥", "3000"}, std::pair{"라면", "4500"}}) {
        DraftGoodsLine line;
        // Every column needs a cell before single ones are assigned by index, and the line read
        // back from the grid is compared as a whole.
        line.cells = QStringList(kGoodsGridColumns, QString());
        // The line is not in the list yet, so its size plus one gives 1 and then 2.
        line.cells[kGoodsNo] = QString::number(lines.size() + 1);
        line.cells[kGoodsName] = QString::fromUtf8(name);
        line.cells[kGoodsQuantity] = QStringLiteral("1");
        line.cells[kGoodsUnitPrice] = QString::fromLatin1(sale);
        line.cells[kGoodsSale] = QString::fromLatin1(sale);
        lines.append(line);
    }
    struct Case {
        const char* name;
        DraftGoods lines;
    };
    // The sequence makes the grid shrink, empty and grow again. The one line left is the second,
    // with its number 2: lines set through the draft are shown as they are, without the new
    // numbering that a deletion in the grid brings.
    const Case cases[] = {{"two lines", lines}, {"one left", {lines.at(1)}}, {"none", {}}, {"two again", lines}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draft.setGoods(c.lines);
        ASSERT_EQ(region.cxGrid2->rowCount(), c.lines.size());
        for (int row = 0; row < c.lines.size(); ++row) {
            EXPECT_EQ(shown(row, kGoodsName), c.lines.at(row).cell(kGoodsName));
            EXPECT_EQ(shown(row, kGoodsSale), c.lines.at(row).cell(kGoodsSale));
            // The draft holds text, but the grid has to hold the amount as a double, not as a
            // string.
            EXPECT_EQ(region.cxGrid2->item(row, kGoodsSale)->data(Qt::EditRole).typeId(), QMetaType::Double);
        }
        EXPECT_EQ(draft.goods(), c.lines) << "the grid read back is the draft";
    }
}

TEST_F(GoodsAlone, TheRegionIsAsTallAsThePartsItShows) {
    QWidget form;
    form.resize(437, 820);
    // The form owns the region. It is never shown, which is why the checks below ask isHidden, the
    // widget's own flag, and not isVisible, which would be false throughout.
    auto* held = new OrderGoodsRegion(&form);
    held->move(0, 274);
    const int searchHeight = held->pnlGoodsSearch->height();
    struct Case {
        bool search, grid;
        int gridHeight;
        bool shown;
        int height, gridTop;
    };
    // A height or top of -1 is not checked, since the part concerned is hidden. With the search
    // shown the grid starts right under it; without it the grid moves up to 0. The last case
    // brings the region back after both parts were hidden.
    const Case cases[] = {
        {true, true, 120, true, searchHeight + 120, searchHeight},
        {true, true, 300, true, searchHeight + 300, searchHeight},
        {false, true, 200, true, 200, 0},
        {true, false, 200, true, searchHeight, -1},
        {false, false, 200, false, -1, -1},
        {true, true, 90, true, searchHeight + 90, searchHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.search << c.grid << c.gridHeight);
        held->showParts(c.search, c.grid);
        held->setGridHeight(c.gridHeight);
        EXPECT_EQ(!held->isHidden(), c.shown);
        EXPECT_EQ(!held->pnlGoodsSearch->isHidden(), c.search);
        EXPECT_EQ(!held->cxGrid2->isHidden(), c.grid);
        if (c.height >= 0)
            EXPECT_EQ(held->height(), c.height);
        if (c.gridTop >= 0) {
            EXPECT_EQ(held->cxGrid2->y(), c.gridTop);
            EXPECT_EQ(held->cxGrid2->height(), c.gridHeight);
        }
        if (c.search)
            EXPECT_EQ(held->pnlGoodsSearch->y(), 0);
    }
    for (bool name : {false, true}) {
        held->showGoodsName(name);
        EXPECT_EQ(!held->cxedGoodsName->isHidden(), name);
    }
}

TEST_F(GoodsAlone, TheSearchListFloatsOverTheFormBelowTheGridsHeader) {
    ClearMasterData();
    QStringList store = fake_rows::store(kStore, QStringLiteral("상점"), true, true);
    store[15] = QStringLiteral("127.000000");
    // The store lies 0.009 degrees of latitude, about one kilometre, north of the point that the
    // draft's route gets below.
    store[16] = QStringLiteral("37.50900");
    store[37] = QStringLiteral("1.0");
    AddStoreRow(store, false);
    QStringList goods = fake_rows::goods(QStringLiteral("G1"), kStore, QStringLiteral("김치찌개"), true, true);
    goods[3] = QStringLiteral("8000");
    g_GoodsListB().appendColumns(goods);

    QWidget form;
    form.resize(437, 820);
    auto* below = new QFrame(&form); // a panel under the grid that the list covers
    // Starts at 422, exactly where the region ends (274 + 148), so a list that hangs below the
    // region has to cover it.
    below->setGeometry(0, 422, 437, 200);
    auto* held = new OrderGoodsRegion(&form);
    held->setGeometry(0, 274, 437, 148);
    held->bindDraft(draft);
    // The list belongs to the form and not to the region: a child is clipped to its parent, and
    // the region is too short to hold it.
    ASSERT_EQ(held->pnl_Goods->parentWidget(), &form);
    // branchIndex 0 below points into these codes, so the code is put in before the index.
    draft.record.BranchCodes = {kBranch};
    draft.editKind([](DraftKind& k) {
        k.radio = 1;
        k.branchIndex = 0;
    });
    draft.editRoute([](DraftRoute& r) {
        r.row1.x = QStringLiteral("127.000000");
        r.row1.y = QStringLiteral("37.500000");
    });
    // The visibility checks and childAt need a form on screen; childAt passes over hidden widgets
    // and gives the topmost one at a point.
    form.show();

    held->proc_GoodsSearch(QStringLiteral("김치"), QString());
    ASSERT_TRUE(held->pnl_Goods->isVisible());
    EXPECT_EQ(held->pnl_Goods->pos(),
              QPoint(0, 274 + held->cxGrid2->y() + held->cxGrid2->horizontalHeader()->height()));
    EXPECT_EQ(form.childAt(held->pnl_Goods->geometry().center()), held->cxVelmorGoods->viewport())
        << "above the panel below the grid";
    ASSERT_EQ(held->cxVelmorGoods->rowCount(), 1);
    EXPECT_EQ(held->cxVelmorGoods->item(0, kHitName)->text(), QStringLiteral("김치찌개"));

    held->cxVelmorGoods->setCurrentCell(0, 0);
    // Taking a hit copies its name into the entry fields. The quantity of 2 then gives 2 x 8000 =
    // 16000, which the add button carries into the draft as one line.
    held->cxVelmorGoodsCellClick(0, false);
    EXPECT_EQ(held->cxTextEdit2->text(), QStringLiteral("김치찌개"));
    held->cxCurrencyEdit3->setValue(2);
    EXPECT_EQ(held->cxCurrencyEdit4->value(), 16000);
    held->cxButton4->click();
    EXPECT_FALSE(held->pnl_Goods->isVisible()) << "an item added closes the search";
    ASSERT_EQ(draft.goods().size(), 1);
    EXPECT_EQ(draft.goods()[0].cell(kGoodsQuantity), QStringLiteral("2"));
    EXPECT_EQ(draft.fees().goodsPrice, 16000);

    // An order loaded for a change offers only the goods of the stores already in it.
    draft.setLoaded({QStringList{QStringLiteral("1")}});
    // The draft still has the line added above, so its store counts as part of the loaded order.
    // Once the lines are cleared, the same search finds nothing and the list closes.
    held->proc_GoodsSearch(QStringLiteral("김치"), QString());
    EXPECT_EQ(held->cxVelmorGoods->rowCount(), 1) << "its store is in the order";
    held->clearLines();
    held->proc_GoodsSearch(QStringLiteral("김치"), QString());
    EXPECT_EQ(held->cxVelmorGoods->rowCount(), 0) << "no line of its store";
    EXPECT_FALSE(held->pnl_Goods->isVisible());
    draft.setLoaded({});

    // With nothing loaded the draft is a new order again, and the item is found although the order
    // has no lines.
    held->proc_GoodsSearch(QStringLiteral("김치"), QString());
    ASSERT_TRUE(held->pnl_Goods->isVisible());
    draft.editKind([](DraftKind& k) { k.branchIndex = -1; });
    // The list is still open from the search before, so it is closed by hand; otherwise its being
    // visible would not tell whether the new search had opened it.
    held->proc_GoodsPanelHide();
    held->proc_GoodsSearch(QStringLiteral("김치"), QString());
    EXPECT_FALSE(held->pnl_Goods->isVisible()) << "no branch chosen: no search";
}

TEST_F(GoodsAlone, WhatOtherPartsMustDoIsToldBySignals) {
    region.show();
    region.activateWindow();
    // Key and focus checks depend on the window being active, so the test stops here if it does
    // not become so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&region));
    struct Case {
        const char* name;
        std::function<void(OrderGoodsRegion&)> act;
        const char* signal;
        QVariant argument;
    };
    // The cases share one region and are not cleared in between: the last one deletes row 0, the
    // zero-priced line that the case before it added. An invalid argument marks a signal without
    // parameters.
    const Case cases[] = {
        // A key pressed is seen before the edit takes it: the second key finds text to search.
        {"keys typed into the goods edit start the search pause",
         [](OrderGoodsRegion& r) { QTest::keyClicks(r.cxedGoodsName, QStringLiteral("ab")); }, "searchDue", 20},
        {"a key typed into the store edit too",
         [](OrderGoodsRegion& r) { QTest::keyClicks(r.cxedStoreName, QStringLiteral("c")); }, "searchDue", 20},
        {"Enter stops it", [](OrderGoodsRegion& r) { QTest::keyClick(r.cxedGoodsName, Qt::Key_Return); },
         "searchStopped", QVariant()},
        {"Enter released in the goods edit goes on to the service fee",
         [](OrderGoodsRegion& r) { QTest::keyRelease(r.cxedGoodsName, Qt::Key_Return); }, "goodsNameDone",
         QVariant()},
        {"가맹점상세", [](OrderGoodsRegion& r) { r.cxButton3->click(); }, "storeSummaryAsked", QVariant()},
        {"an item added is totalled",
         [](OrderGoodsRegion& r) { r.proc_GoodsAdd(item(QStringLiteral("Z"), 0), 1, 1, QStringLiteral("1.0")); },
         "goodsTotalled", QVariant()},
        {"a zero-priced line deleted refreshes them",
         [](OrderGoodsRegion& r) { r.cxGridGoodsCellDblClick(0, kGoodsNo); }, "storeSumsDue", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray signature =
            QByteArray("2") + c.signal + (c.argument.isValid() ? QByteArray("(int)") : QByteArray("()"));
        QSignalSpy spy(&region, signature.constData());
        ASSERT_TRUE(spy.isValid());
        c.act(region);
        ASSERT_EQ(spy.count(), 1);
        if (c.argument.isValid())
            EXPECT_EQ(spy.at(0).at(0), c.argument);
    }
    // The release of the key moves the focus, as it is also the release that sends goodsNameDone
    // in the goods edit.
    QTest::keyRelease(region.cxedStoreName, Qt::Key_Return);
    EXPECT_TRUE(region.cxedGoodsName->hasFocus()) << "Enter in the store edit goes to the goods edit";
}

TEST_F(GoodsAlone, EnterInAMemoHandedToItGoesOnIntoTheSearch) {
    QWidget form;
    auto* held = new OrderGoodsRegion(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* other = new QPlainTextEdit(&form);
    // Only memo is handed over; other is an identical edit on the same form that shows what
    // happens without it.
    held->leadIntoSearch({memo});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(memo->hasFocus()) << "Ctrl+Enter stays in the memo";
    // Taken after Ctrl+Enter, so whatever that key did to the text is part of the comparison and
    // only the plain Enter is judged.
    const QString typed = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(held->cxedGoodsName->hasFocus());
    EXPECT_EQ(memo->toPlainText(), typed) << "the Enter is swallowed";
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_TRUE(other->hasFocus()) << "a memo not handed over is left alone";
}

} // namespace
