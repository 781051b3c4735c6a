// The goods of the order window against the demo servers: stopping a sale over what the
// start-up downloads, and the goods picture from the image stand-in.
#include "core/files/pictures.h"
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/settings/ini_copies.h"
#include "core/settings/ini_file.h"
#include "core/settings/paths.h"
#include "demo/server/demo_org.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon017.h"
#include "tests/core/demo_session.h"
#include "tests/core/picture_files.h"
#include "tests/support/box_responder.h"
#include "tests/support/demo_login.h"
#include "tests/support/picture_server.h"
#include "tests/support/program_home.h"
#include "tests/support/program_state_guard.h"
#include "tests/support/recording_hosts.h"

#include <QApplication>
#include <QTest>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace demo_org;

// Fills the goods list of a TfrmJON01 through proc_GoodsSearch, or hands a goods key to
// proc_GoodsImageShow, and then acts on the widgets as a user would. The search tests log in as
// branch30 first, because a search draws on the lists that the download fills; the picture test
// needs only a PictureServer and a local fallback picture. Outcomes are read from the widgets, the
// message boxes, the settings and, for a stopped sale, the server's own table. The master lists,
// the picture size and the settings are globals, so a test that changes one affects whatever runs
// after it in the same test.
const QString kSellStopped = QStringLiteral("판매가 중지되었습니다. 다시 검색하시기 바랍니다.");

class GoodsDemo : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs without its
    // program home.
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    // An order-agency window of 강남 with no destination: every store counts as near.
    std::unique_ptr<TfrmJON01> orderWindow() {
        auto window = std::make_unique<TfrmJON01>();
        // setChecked does not emit clicked, so anything tied to a click on the kind does not run
        // here. The branch code and the combo entry both sit at index 0, which keeps the two in
        // step.
        window->pnlServiceKind->cxRadioButton1->setChecked(true);
        window->record.BranchCodes = {kBrGangnam};
        window->Panel1->cboBranch->addItem(QStringLiteral("강남지사"));
        window->Panel1->cboBranch->setCurrentIndex(0);
        return window;
    }
    // Both codes are compared because one goods code may be listed for several stores. The result
    // is the row, or -1 when the pair is not listed. Every row must already hold items in both
    // columns, since they are read without a null test.
    static int listedRow(const TfrmJON01& window, const QString& goodsCode, const QString& storeCode) {
        const QTableWidget* list = window.pnlGoods->cxVelmorGoods;
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, kHitGoodsCode)->text() == goodsCode &&
                list->item(row, kHitStoreCode)->text() == storeCode)
                return row;
        return -1;
    }

    // The first goods of 강남's menu that the search offers, as the desk types it.
    static QString firstMenuGoodsName(DemoSession& session) {
        // With no matching row the two value(0) calls yield an empty string instead of failing,
        // which is why callers assert that the name is not empty.
        return session
            .query(QStringLiteral("SELECT g.name FROM goods g JOIN stores s ON s.st_code = g.st_code WHERE "
                                  "s.br_code = ? AND s.order_yn = 'Y' AND g.sell_yn = 'Y' AND g.search_yn = 'Y' "
                                  "AND g.menu_yn = 'Y' ORDER BY g.goods_code LIMIT 1"),
                   {kBrGangnam})
            .value(0)
            .value(0)
            .remove(QLatin1Char(' '));
    }
    // Keys go where the user's keys go: to the focused control of the active window.
    static void press(Qt::Key key) {
        // The focus is looked up again for each key, because a key can move it: the first Down
        // goes to the search edit, the second already to the list. It is null while no window of
        // the program is active, so a test shows its window and waits for activation before it
        // presses anything. The assertion ends only this helper, not the calling test.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no control of an active window has the keys";
        QTest::keyClick(focused, key);
    }
    // The target is fixed once, so all characters go to the control that had the focus at the
    // start, even if one of them moved it.
    static void typeText(const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no control of an active window has the keys";
        QTest::keyClicks(focused, text);
    }

    // Members are destroyed in reverse order, so home goes first and guard outlives it.
    ProgramStateGuard guard;
    ProgramHome home;
};

// Picks an item from the downloaded lists, stops its sale with the button and checks three places:
// the stored row is changed, the open list keeps its line, and new searches in both kinds leave it
// out. The last part tries a store of another branch and expects a refusal with nothing stored.
TEST_F(GoodsDemo, AStoppedSaleLeavesTheNextSearchOfBothKindsAndStaysInTheList) {
    DemoSession session;
    ASSERT_TRUE(session.started()) << session.errors().toStdString();
    BoxResponder boxes;
    logInAndDownload(session, QStringLiteral("branch30"), boxes);

    // A goods item that both kinds of search offer.
    QString goodsCode, storeCode, name;
    // The loop ends at the first match, as goodsCode is then no longer empty.
    for (int row = 0; row < g_GoodsListB().count() && goodsCode.isEmpty(); ++row) {
        const TGOODS_LIST g = g_GoodsListB().at(row);
        const QLatin1String yes("Y");
        // g_GoodsKeysA runs parallel to g_GoodsListA, so a key's position is also the item's index
        // there. It is -1 for goods missing from list A, and the test a >= 0 must therefore stand
        // before the at(int(a)) calls.
        const qsizetype a = g_GoodsKeysA.indexOf(g.key());
        if (g.SellYn() == yes && g.SearchYn() == yes && g.MenuYn() == yes && g_StoreCodesC.contains(g.StCode()) &&
            g_StoreCodesB.contains(g.StCode()) && a >= 0 && g_GoodsListA().at(int(a)).SearchYn() == yes &&
            g_GoodsListA().at(int(a)).MenuYn() == yes && g_GoodsListA().at(int(a)).SellYn() == yes) {
            goodsCode = g.GoodsCode();
            storeCode = g.StCode();
            name = g.GoodsName().remove(QLatin1Char(' '));
        }
    }
    ASSERT_FALSE(goodsCode.isEmpty()) << "the demo has goods of stores that take both kinds";

    auto window = orderWindow();
    window->pnlGoods->proc_GoodsSearch(name, QString());
    const int row = listedRow(*window, goodsCode, storeCode);
    ASSERT_GE(row, 0);
    const int listedBefore = window->pnlGoods->cxVelmorGoods->rowCount();
    // The button works on the current row, so the item has to be selected before the click.
    window->pnlGoods->cxVelmorGoods->setCurrentCell(row, 0);
    window->pnlGoods->btnSellStop->click();
    ASSERT_TRUE(boxes.sawMessage(kSellStopped)) << boxes.shownText().toStdString();
    // The question comes before the result and is thus the first box recorded. The assertion above
    // guarantees that at least one box exists, which first() needs.
    EXPECT_TRUE(boxes.shown().first().message.contains(QStringLiteral("판매중지 시키시겠습니까?")));
    // Asking the server's table, not the program's lists, shows that the change really got there.
    const DbRows stored = session.query(
        QStringLiteral("SELECT sell_yn, changed_at FROM goods WHERE st_code = ? AND goods_code = ?"),
        {storeCode, goodsCode});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0], QStringLiteral("N"));
    EXPECT_FALSE(stored[0][1].isEmpty()) << "the change time moves";
    EXPECT_EQ(window->pnlGoods->cxVelmorGoods->rowCount(), listedBefore) << "the list itself stays";
    EXPECT_EQ(listedRow(*window, goodsCode, storeCode), row);

    window->pnlGoods->proc_GoodsSearch(name, QString());
    EXPECT_EQ(listedRow(*window, goodsCode, storeCode), -1) << "order agency";
    window->pnlServiceKind->cxRadioButton2->setChecked(true);
    // The combo gets the item's own store, so that its absence from the delivery search cannot
    // come from a different store being chosen.
    window->Panel1->cboStoreCode->addItem(storeCode);
    window->Panel1->cboStoreCode->setCurrentIndex(0);
    window->pnlGoods->proc_GoodsSearch(name, QString());
    EXPECT_EQ(listedRow(*window, goodsCode, storeCode), -1) << "delivery agency";

    // The same item of a store of the other distributor, put in the list by hand.
    const DbRows foreign = session.query(
        QStringLiteral("SELECT g.st_code, g.goods_code, g.name FROM goods g JOIN stores s ON s.st_code = g.st_code "
                       "WHERE s.br_code = ? AND g.sell_yn = 'Y' ORDER BY g.goods_code LIMIT 1"),
        {kBrBundang});
    ASSERT_EQ(foreign.size(), 1);
    QTableWidget* list = window->pnlGoods->cxVelmorGoods;
    // One row is enough for the button. The table takes ownership of the items set here and
    // deletes those they replace. The int casts give the three pairs one common type, which the
    // braced list needs.
    list->setRowCount(1);
    for (const auto& [column, text] : {std::pair{int(kHitStoreCode), foreign[0][0]},
                                       std::pair{int(kHitGoodsCode), foreign[0][1]},
                                       std::pair{int(kHitName), foreign[0][2]}})
        list->setItem(0, column, new QTableWidgetItem(text));
    list->setCurrentCell(0, 0);
    // The success message of the first stop is still recorded; without clearing it the check that
    // no such message came would fail.
    boxes.clear();
    window->pnlGoods->btnSellStop->click();
    EXPECT_FALSE(boxes.sawMessage(kSellStopped));
    EXPECT_TRUE(boxes.shownText().contains(QStringLiteral("권한이 없는 가맹점의 상품입니다.")))
        << boxes.shownText().toStdString();
    // The query above chose goods with sell_yn 'Y', so a 'Y' here means the refused stop changed
    // nothing.
    EXPECT_EQ(session.query(QStringLiteral("SELECT sell_yn FROM goods WHERE st_code = ? AND goods_code = ?"),
                            {foreign[0][0], foreign[0][1]})[0][0],
              QStringLiteral("Y"));
}

// First runs a table of keys and sizes, then follows the window's place: the default beside the
// board, the place saved on hiding, and reuse after a close.
TEST_F(GoodsDemo, ThePictureComesInBothSizesAndReopensWhereTheUserLeftIt) {
    PictureServer web;
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    const QString savedSize = g_GoodsImageSize;
    // A failed ASSERT returns from the middle of the test; the scope guard puts the global size
    // back on that way out too.
    const auto restore = qScopeGuard([&] { g_GoodsImageSize = savedSize; });
    // 64 by 48 matches neither size that the server's pictures are shown in, so the pixmap's size
    // alone tells the fallback from a real picture.
    ASSERT_FALSE(writeJpeg(g_ImagePath + QStringLiteral("NO_IMAGE.JPG"), {64, 48}).isEmpty());

    RecordingOrderBoard board;
    board.besidePanel = QPoint(900, 40);
    // The order window is never handed this object, yet proc_GoodsImageShow shows its pictures in
    // it, so it has to exist before the first call.
    TfrmJON017 picture;
    auto window = orderWindow();
    // A default QSize is -1 by -1 and counts as empty, which marks the cases without a picture.
    // The third case leaves the window visible, so the fourth proves that a missing picture hides
    // it.
    const struct {
        const char* size;
        QString key;
        QSize shown; // the picture; an empty size: none came
    } cases[] = {
        {"SMALL", goodsBarcode(goodsKind(1), 1), {250, 197}},
        {"BIG", goodsBarcode(goodsKind(1), 1), {500, 394}},
        {"SMALL", goodsCode(2), {250, 197}},
        {"BIG", goodsCode(100), {}},
        {"SMALL", QStringLiteral("../") + goodsCode(1), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " " + c.size);
        g_GoodsImageSize = QString::fromLatin1(c.size);
        window->pnlGoods->proc_GoodsImageShow(c.key, window->pnlGoods->cxGrid2);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(picture.isHidden());
            EXPECT_EQ(picture.Image1->pixmap().size(), QSize(64, 48)) << "NO_IMAGE.JPG";
            continue;
        }
        ASSERT_TRUE(picture.isVisible());
        EXPECT_EQ(picture.Image1->pixmap().size(), c.shown);
        // The window adds 10 to each side length and the panel's height below: a 250 by 197
        // picture gives a width of 260 and a height of 207 plus Panel1.
        EXPECT_EQ(picture.size(), QSize(c.shown.width() + 10, c.shown.height() + picture.Panel1->height() + 10));
    }

    // Never placed by the user: the default place beside the board's order panel.
    g_GoodsImageSize = QStringLiteral("SMALL");
    picture.hide();
    // A saved place would win over the default one, so the section is erased. The hide before it
    // makes the visibility check below prove a fresh showing.
    g_IniFile->EraseSection(QStringLiteral("GOODS_IMAGE"));
    window->pnlGoods->proc_GoodsImageShow(goodsCode(3), window->pnlGoods->cxGrid2);
    ASSERT_TRUE(picture.isVisible());
    // A small picture makes the window 250 + 10 = 260 wide, so x is 900 - 260 + 18 = 658 and y is
    // 40 + 380 = 420.
    EXPECT_EQ(picture.pos(), QPoint(900 - picture.width() + 18, 40 + 380));

    // Moved, then hidden: the next picture opens there.
    picture.move(120, 140);
    // This button both stores the place and hides the window, so the move has to come first.
    picture.RbButton15->click();
    EXPECT_TRUE(picture.isHidden());
    EXPECT_EQ(g_IniFile->ReadString(QStringLiteral("GOODS_IMAGE"), QStringLiteral("Left"), QString()),
              QStringLiteral("120"));
    window->pnlGoods->proc_GoodsImageShow(goodsCode(4), window->pnlGoods->cxGrid2);
    ASSERT_TRUE(picture.isVisible());
    EXPECT_EQ(picture.pos(), QPoint(120, 140));

    // Closing only hides: the window stays for the goods administration.
    picture.close();
    EXPECT_TRUE(picture.isHidden());
    window->pnlGoods->proc_GoodsImageShow(goodsCode(5), window->pnlGoods->cxGrid2);
    EXPECT_TRUE(picture.isVisible());
}

// Browsing the search list with its picture shown: the keys stay with the list, so Esc
// closes the search and Down and Enter reach the quantity without touching the payment.
TEST_F(GoodsDemo, TheSearchListKeepsItsKeysWhileItsPictureShows) {
    DemoSession session;
    ASSERT_TRUE(session.started()) << session.errors().toStdString();
    BoxResponder boxes;
    logInAndDownload(session, QStringLiteral("branch30"), boxes);
    PictureServer web;
    ASSERT_TRUE(web.started()) << web.errors().toStdString();
    RecordingOrderBoard board;
    board.besidePanel = QPoint(900, 40);
    TfrmJON017 picture;
    auto window = orderWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString name = firstMenuGoodsName(session);
    ASSERT_FALSE(name.isEmpty());
    QTableWidget* list = window->pnlGoods->cxVelmorGoods;
    // Every row gets a barcode the picture server knows, so whichever row the keys reach has a
    // picture to show. The edit takes the focus first because the first Down is meant to leave it.
    const auto searchWithPictures = [&] {
        window->pnlGoods->cxedGoodsName->setFocus();
        window->pnlGoods->proc_GoodsSearch(name, QString());
        ASSERT_FALSE(window->pnlGoods->pnl_Goods->isHidden());
        ASSERT_GE(list->rowCount(), 1);
        for (int row = 0; row < list->rowCount(); ++row)
            list->item(row, kHitBarcode)->setText(goodsBarcode(goodsKind(1), 1));
    };

    searchWithPictures();
    press(Qt::Key_Down); // from the search edit into the list
    press(Qt::Key_Down); // in the list: its picture shows
    ASSERT_TRUE(picture.isVisible());
    // Showing the picture window must not take the focus, or the Esc below would go to the wrong
    // window.
    EXPECT_EQ(QApplication::focusWidget(), list);
    press(Qt::Key_Escape);
    EXPECT_TRUE(window->pnlGoods->pnl_Goods->isHidden()) << "Esc in the list closes the search";
    EXPECT_EQ(QApplication::focusWidget(), window->pnlGoods->cxedGoodsName);

    searchWithPictures();
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->pnlGoods->cxCurrencyEdit3);
    EXPECT_EQ(window->pnlGoods->cxCurrencyEdit3->value(), 1);
    // Enter in the list must stop at the quantity; a payment amount here would mean the same key
    // had travelled on.
    EXPECT_EQ(window->pnlPayment->cxCash->value(), 0);
    press(Qt::Key_Return);
    EXPECT_EQ(window->pnlGoods->cxGrid2->rowCount(), 1) << "Enter in the quantity adds the goods";
    EXPECT_GE(window->pnlPayment->cxCash->value(), 0);
}

// The quantity box shows 1 when Enter in the list hands it the keys; what the desk types next
// is the quantity, not a digit put before that 1 (typing 2 gave 21).
TEST_F(GoodsDemo, AQuantityTypedAfterEnterInTheListIsTheLinesQuantity) {
    DemoSession session;
    ASSERT_TRUE(session.started()) << session.errors().toStdString();
    BoxResponder boxes;
    logInAndDownload(session, QStringLiteral("branch30"), boxes);
    auto window = orderWindow();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString name = firstMenuGoodsName(session);
    ASSERT_FALSE(name.isEmpty());
    OrderGoodsRegion* goods = window->pnlGoods;

    struct Road {
        const char* what;
        QString typed;
        double quantity;
    };
    // Two digits also check that only the preset 1 is replaced: the 2 of "12" must follow the
    // typed 1, not overwrite it.
    const Road roads[] = {{"one digit", QStringLiteral("2"), 2}, {"two digits", QStringLiteral("12"), 12}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        // The line added in the round before is removed, so the single row expected below belongs
        // to this round.
        goods->cxGrid2->setRowCount(0);
        goods->cxedGoodsName->setFocus();
        goods->proc_GoodsSearch(name, QString());
        ASSERT_FALSE(goods->pnl_Goods->isHidden());
        const QTableWidget* list = goods->cxVelmorGoods;
        ASSERT_GE(list->rowCount(), 1);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), goods->cxCurrencyEdit3);
        const double price = list->item(list->currentRow(), kHitPrice)->data(Qt::EditRole).toString().remove(
            QLatin1Char(',')).toDouble();
        typeText(road.typed);
        EXPECT_EQ(goods->cxCurrencyEdit3->value(), road.quantity);
        // Checked before Enter, so the amount must follow the typing itself and not the adding of
        // the line.
        EXPECT_EQ(goods->cxCurrencyEdit4->value(), price * road.quantity) << "the amount beside follows";
        press(Qt::Key_Return);
        ASSERT_EQ(goods->cxGrid2->rowCount(), 1);
        EXPECT_EQ(goods->cxGrid2->item(0, kGoodsQuantity)->data(Qt::EditRole).toDouble(), road.quantity);
    }
}

} // namespace
