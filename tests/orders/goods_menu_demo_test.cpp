// The goods menu of the deliverable-dong window and the goods change list against the demo
// server: a store user's menu of the store's groups with a tile adding its goods, a
// counsellor's kind menu from the code lists listing one store's goods of a detail kind, and
// the change list that each new order tab asks for since the stamp of the one before.
#include "core/link/request.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/code_lists.h"
#include "core/session/menu_rights.h"
#include "core/session/user_info.h"
#include "demo/server/demo_org.h"
#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/goods_tiles.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/core/demo_session.h"
#include "tests/support/box_responder.h"
#include "tests/support/order_board.h"
#include "tests/support/demo_login.h"
#include "tests/support/recording_sender.h"

#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Compares what the goods menu Tfrm_JON30 and the order tabs show with SQL run on the demo
// server's own tables, so the expected values follow the demo data. A test calls open() to log in
// and build the board and the menu, then openTab() for a tab with a chosen store, and from there
// calls the windows' handlers directly. Goods reach the menu through the tiles of cxGridSTGoods,
// whose codes tileCodes() collects. The last test instead watches the requests that opening a tab
// sends and the global list A that they update.
const QString kStore = demo_org::kStore1;            // 강남 한식당
const QString kChineseStore = QStringLiteral("3000002"); // 역삼 중화반점, goods kind 02

class GoodsMenuDemo : public ::testing::Test {
protected:
    // The order matters: the right at position 7 is set after the login and before the board and
    // the menu are built, so both find it switched on.
    void open(const QString& user) {
        ASSERT_TRUE(session.started()) << session.errors().toStdString();
        logInAndDownload(session, user, boxes);
        g_MenuRights[7] = QLatin1Char('1');
        board = openOrderBoard();
        menu = std::make_unique<Tfrm_JON30>();
    }
    // Proc_JoinFromView makes the new tab the current one, so g_CurOrderWin then gives its index.
    // Adding an item to an emptied combo also makes it the current item, so no index is set; both
    // combos hold the store code.
    TfrmJON01* openTab(const QString& store) {
        board->orderTabs().Proc_JoinFromView(2, QString(), QString());
        TfrmJON01* window = board->orderTabs().OrderWin[size_t(board->orderTabs().g_CurOrderWin)];
        for (QComboBox* combo : {window->Panel1->cboStore, window->Panel1->cboStoreCode}) {
            combo->clear();
            combo->addItem(store);
        }
        return window;
    }
    // The menu was built after the board and goes before it. Both end here while the session and
    // the box responder, which are members, still exist.
    void TearDown() override {
        menu.reset();
        board.reset();
    }
    // The goods codes of the tiles, row by row.
    QStringList tileCodes() const {
        // A grid row holds kGoodsTilesPerRow tiles, each with a column of its own for the code.
        // Unused places have no item or an empty text and are skipped, so the result has no gaps.
        QStringList codes;
        for (int r = 0; r < menu->cxGridSTGoods->rowCount(); ++r)
            for (int p = 0; p < kGoodsTilesPerRow; ++p)
                if (const QTableWidgetItem* item = menu->cxGridSTGoods->item(r, goodsTileCodeColumn(p));
                    item && !item->text().isEmpty())
                    codes.append(item->text());
        return codes;
    }
    // Takes the first field of each row in the order the SQL gives, so a query compared with a
    // displayed list needs an ORDER BY.
    QStringList column(const QString& sql, const QStringList& params) const {
        QStringList out;
        for (const QStringList& row : session.query(sql, params))
            out.append(row.value(0));
        return out;
    }

    BoxResponder boxes;
    DemoSession session;
    std::unique_ptr<Tfrm_JON03> board;
    std::unique_ptr<Tfrm_JON30> menu;
};

TEST_F(GoodsMenuDemo, AStoreUsersMenuShowsTheStoresGroupsAndATileAddsItsGoods) {
    open(QStringLiteral("store20"));
    ASSERT_TRUE(g_UserInfo.storeUser());
    TfrmJON01* window = openTab(kStore);
    window->pnlServiceKind->cxRadioButton5->setChecked(true);
    // The handler is called directly, and it is what fills the menu with the groups of the store
    // in the combo.
    window->Panel1->cboStoreClick();

    ASSERT_EQ(menu->InspectorBar1->topLevelItemCount(), 1);
    const QTreeWidgetItem* panel = menu->InspectorBar1->topLevelItem(0);
    EXPECT_EQ(panel->text(0), QStringLiteral("사용자메뉴"));
    QStringList groups;
    for (int i = 0; i < panel->childCount(); ++i)
        groups.append(panel->child(i)->text(0));
    EXPECT_EQ(groups, column(QStringLiteral("SELECT group_name FROM store_groups WHERE st_code = ? ORDER BY sort_no"),
                             {kStore}));
    EXPECT_EQ(menu->Edit5->text(), kStore);
    const QStringList first = column(QStringLiteral("SELECT goods_code FROM group_goods gg JOIN goods g USING(st_code, "
                                                    "goods_code) WHERE gg.st_code = ? AND gg.group_name = ? AND "
                                                    "g.menu_yn = 'Y' AND g.list_a_yn = 'Y' ORDER BY gg.sort_no"),
                                     {kStore, groups.value(0)});
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(tileCodes(), first) << "the first group (of the delivery-agency goods) shows at once";
    // One row more than the full ones is expected, even when nothing is left over: exactly
    // kGoodsTilesPerRow goods give 1 + 1 = 2 rows, the second without goods.
    EXPECT_EQ(menu->cxGridSTGoods->rowCount(), int(first.size()) / kGoodsTilesPerRow + 1);

    menu->InspectorBar1ItemClick(panel->child(1));
    EXPECT_EQ(tileCodes().value(0), column(QStringLiteral("SELECT goods_code FROM group_goods gg JOIN goods g "
                                                          "USING(st_code, goods_code) WHERE gg.st_code = ? AND "
                                                          "gg.group_name = ? AND g.menu_yn = 'Y' AND g.list_a_yn = 'Y' "
                                                          "ORDER BY gg.sort_no"),
                                           {kStore, groups.value(1)})
                                        .value(0));
    const QString code = tileCodes().value(0);
    // Two clicks on the same tile must raise the quantity of one line to 2, not add a second line.
    menu->cxGridSTGoodsCellClick(0, 0);
    menu->cxGridSTGoodsCellClick(0, 0);
    ASSERT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1);
    EXPECT_EQ(window->pnlGoods->cxGrid2->item(0, kGoodsCode)->text(), code);
    EXPECT_EQ(window->pnlGoods->cxGrid2->item(0, kGoodsQuantity)->data(Qt::EditRole).toDouble(), 2.0);
    EXPECT_EQ(window->pnlGoods->cxGrid2->item(0, kGoodsDistance)->text(), QStringLiteral("9999"));
}

TEST_F(GoodsMenuDemo, ACounsellorsKindMenuListsOneStoresGoodsOfADetailKind) {
    open(QStringLiteral("counsel10"));
    // The kinds and detail kinds are loaded first because the menu is built from them, and the
    // panels come before the items that hang under them.
    proc_GoodsKindLoad();
    proc_GoodsDetailKindLoad();
    board->storePanels().proc_GoodsMenuPanels();
    board->storePanels().proc_GoodsMenuItems();

    QStringList panels;
    for (int i = 0; i < menu->InspectorBar1->topLevelItemCount(); ++i)
        panels.append(menu->InspectorBar1->topLevelItem(i)->text(0));
    QStringList kinds = column(QStringLiteral("SELECT name FROM code_list WHERE grp = 'A2' AND code NOT IN ('00', '01') "
                                              "ORDER BY sort_no"),
                               {});
    // The menu puts 전체 before the kinds of the code list, while the codes 00 and 01 get no panel.
    kinds.prepend(QStringLiteral("전체"));
    EXPECT_EQ(panels, kinds);
    // If 중식 is missing, indexOf gives -1 and topLevelItem returns null, which the assertion
    // catches.
    const QTreeWidgetItem* chinese = menu->InspectorBar1->topLevelItem(int(panels.indexOf(QStringLiteral("중식"))));
    ASSERT_NE(chinese, nullptr);
    ASSERT_GE(chinese->childCount(), 1);
    const QTreeWidgetItem* noodles = chinese->child(0);
    EXPECT_EQ(noodles->text(0), QStringLiteral("면류"));
    const QString detail = column(QStringLiteral("SELECT code FROM code_list WHERE grp = 'A3' AND name = '면류'"), {}).value(0);
    EXPECT_EQ(detail.size(), 2);

    TfrmJON01* window = openTab(kChineseStore);
    // cboStoreClick is not called in this test, so the menu's store field is filled by hand.
    menu->Edit5->setText(kChineseStore);
    menu->InspectorBar1ItemClick(const_cast<QTreeWidgetItem*>(noodles));
    const QStringList expected = column(QStringLiteral("SELECT goods_code FROM goods WHERE st_code = ? AND "
                                                       "kind_code = '02' AND detail_code = ? AND menu_yn = 'Y' AND list_a_yn = 'Y' "
                                                       "ORDER BY goods_code"),
                                        {kChineseStore, detail});
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(tileCodes(), expected);

    // The tiles were filled just before, so an empty result shows that the click cleared them.
    window->Panel1->cboStore->hide();
    menu->InspectorBar1ItemClick(const_cast<QTreeWidgetItem*>(noodles));
    EXPECT_TRUE(tileCodes().isEmpty()) << "no store combo, no goods";
}

TEST_F(GoodsMenuDemo, EachNewTabBringsTheGoodsChangedSinceTheLastOne) {
    open(QStringLiteral("counsel10"));
    RequestSender* link = requestSender();
    // The recorder notes each request and passes it to the real sender, so the server still
    // answers.
    RecordingSender recorder(link);
    setRequestSender(&recorder);
    const int rowsA = g_GoodsListA().count();
    openTab(kChineseStore);
    // No tab has been opened before, so there is no earlier stamp and the whole list is fetched.
    // The stamp received now is what the next tab sends.
    ASSERT_EQ(board->storePanels().GoodsChangeStamp.size(), 14) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("상품정보를 불러오고 있습니다."))) << "the whole list comes first";
    EXPECT_EQ(g_GoodsListA().count(), rowsA) << "every goods already there is written over";

    // One goods taken off sale through the order window's 판매중지; another changed without
    // its change time, which no change list brings.
    const QStringList goods = column(QStringLiteral("SELECT goods_code FROM goods WHERE st_code = ? AND sell_yn = 'Y' "
                                                    "AND list_a_yn = 'Y' ORDER BY goods_code LIMIT 2"),
                                     {kChineseStore});
    ASSERT_EQ(goods.size(), 2);
    const ProcResult stop = RunProc(ProcCall(QStringLiteral("SP_CSC_0360_MOD_ST_GOOD_SELL"))
                                        .set(u"stCode", kChineseStore)
                                        .set(u"goodsCode", goods[0])
                                        .set(u"changeKind", QStringLiteral("1"))
                                        .set(u"sellYn", QStringLiteral("N"))
                                        .set(u"spare04", QString()));
    ASSERT_TRUE(stop.ok) << stop.failure.toStdString();
    // The new name is a marker: the change time stays as it was, so the name may not turn up in
    // the program's list.
    session.run(QStringLiteral("UPDATE goods SET name = '몰래' WHERE st_code = ? AND goods_code = ?"),
                {kChineseStore, goods[1]});
    // A key is the goods code followed directly by the store code, and its position is the index
    // in list A.
    const int stopped = int(g_GoodsKeysA.indexOf(goods[0] + kChineseStore));
    ASSERT_GE(stopped, 0);
    // Calling the procedure changes only the server. The list still says 'Y' here, so the 'N'
    // found later can only have come with the change list.
    EXPECT_EQ(g_GoodsListA()[stopped].SellYn(), QStringLiteral("Y"));

    // Kept before the next tab opens, because that tab asks with this stamp and may then replace
    // it.
    const QString stamp = board->storePanels().GoodsChangeStamp;
    boxes.clear();
    recorder.requests.clear();
    openTab(kChineseStore);
    // With no such request value(0) is an empty string, and the check below fails instead of
    // reading past the end.
    const QString request = recorder.requests.filter(QStringLiteral("SP_CSC_0218_GET_ST_GOODS_LIST")).value(0);
    EXPECT_TRUE(request.contains(stamp + QStringLiteral("│") + g_UserInfo.UserId)) << request.toStdString();
    EXPECT_FALSE(boxes.sawMessage(QStringLiteral("상품정보를 불러오고 있습니다."))) << "only the changed goods come";
    EXPECT_EQ(g_GoodsListA()[stopped].SellYn(), QStringLiteral("N"));
    // The same position and the same count mean that the changed goods were written over their old
    // entry, not appended.
    EXPECT_EQ(g_GoodsKeysA.indexOf(goods[0] + kChineseStore), stopped);
    EXPECT_EQ(g_GoodsListA().count(), rowsA);
    const int unchanged = int(g_GoodsKeysA.indexOf(goods[1] + kChineseStore));
    EXPECT_NE(g_GoodsListA()[unchanged].GoodsName(), QStringLiteral("몰래"));
    // The recorder is local to this test, so the global sender must point to the real one again
    // before the recorder is destroyed.
    setRequestSender(link);
}

} // namespace
