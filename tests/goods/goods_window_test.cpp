// The goods window against the demo server: choosing a store, the goods search with and
// without the busy dialog, the store user's first paint, and the batch settings written to
// the server chunk by chunk.
#include "core/master/master_data.h"
#include "core/master/master_download.h"
#include "core/session/menu_rights.h"
#include "core/session/message_box.h"
#include "core/session/user_info.h"
#include "core/settings/paths.h"
#include "core/text/vcl_color.h"
#include "core/ui/list_grid.h"
#include "goods/goods_rows.h"
#include "goods/goods_store_picker.h"
#include "goods/tfrm_gds.h"
#include "goods/tfrm_gds14.h"
#include "goods/tfrm_process_alarm.h"
#include "core/grid/grid_model.h"
#include "demo/server/demo_org.h"
#include "tests/core/demo_session.h"
#include "tests/customers/customers_demo_test.h"

#include <QCheckBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The texts come in the order the boxes were shown, so comparing them with a list of one also
// proves that no other box appeared.
QStringList messages(const BoxResponder& boxes) {
    QStringList out;
    for (const ShownBox& box : boxes.shown())
        out.append(box.message);
    return out;
}

const QString kSaved = QStringLiteral("정상적으로 저장되었습니다.");
// The refusal is only the start of the message. The server's own text follows the line break, so
// the tests compare it with startsWith.
const QString kSaveRefused = QStringLiteral("저장하는데 실패하였습니다.\r\n");

// Opens the goods window for a logged-in user and offers two views of the same goods: what the
// list holds and what the database holds. A test acts on the window and compares the two. openAs
// has to come first, since the helpers that act on the window use a pointer that is null until
// then.
class GoodsWindowTest : public CustomersDemoTest {
protected:
    // The window goes first, then the busy dialog, then the base class's state. The dialog is
    // reached through a global pointer, which has to be empty again before the next test, because
    // some tests expect that no busy dialog was made. Deleting a null pointer does nothing, so
    // tests without the dialog need no case of their own.
    void TearDown() override {
        window.reset();
        delete frmProcessAlarm.data();
        CustomersDemoTest::TearDown();
    }
    void openAs(const QString& id) {
        logInWithEveryRight(id);
        // A failed ASSERT in logInWithEveryRight only leaves that function, so the failure has to
        // be asked for here to keep the window from opening without a login.
        if (HasFatalFailure())
            return;
        window = std::make_unique<TfrmGDS>();
        window->resize(1200, 800);
        window->show();
        // The events let the window paint once, and a store user's first search comes with that
        // first paint. Boxes shown up to here are then dropped, so tests see only what their later
        // steps raise.
        QCoreApplication::processEvents();
        boxes.clear();
    }
    ListGridModel* model() const { return window->goodsGrid()->model(); }
    // The model keeps the reply's fields beside the shown ones, and rawColumn turns a reply column
    // into the model column that holds it. Shown columns lie one behind the list values: the order
    // status is value 8 there and model column 9 here.
    QString raw(int record, QAnyStringView column) const {
        return model()->value(record, model()->rawColumn(goodsListSchema().column(column)));
    }
    QStringList listed(QAnyStringView column) const {
        QStringList out;
        for (int r = 0; r < model()->recordCount(); ++r)
            out.append(raw(r, column));
        return out;
    }
    // The record of a store in a page's store list, -1 when it is not listed.
    static int storeRecord(const GoodsStorePicker* picker, const QString& code) {
        for (int r = 0; r < picker->storeCount(); ++r)
            if (picker->storeCode(r) == code)
                return r;
        return -1;
    }
    // A click (or double click) on the store's row of the goods page's store list.
    void clickStore(const QString& code, bool twice) {
        GoodsStorePicker* picker = window->goodsStores();
        const int record = storeRecord(picker, code);
        ASSERT_GE(record, 0) << code.toStdString() << " is not listed";
        QTableView* list = window->cxGridStoreGoodsList;
        // A record's number need not be its row in the view, so the record is mapped to its row
        // first. The row is then scrolled into view, because a click outside the viewport would
        // miss it.
        const QModelIndex index = picker->stores()->index(picker->stores()->rowOfRecord(record), 0);
        list->scrollTo(index);
        const QPoint at = list->visualRect(index).center();
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The double click both selects the store and runs the search. An ASSERT that fails in here
    // ends only this helper, not the test that called it.
    void searchStore(const QString& code) {
        clickStore(code, true);
        ASSERT_EQ(window->edtGoodsStoreCode->text(), code);
    }
    // The expected order comes straight from the database, by sort_no and then goods_code, and not
    // from the list under test. The column is put into the SQL as text and has to be a column name
    // of goods; only the store is bound.
    QStringList storeGoodsInOrder(const QString& store, const QString& column = QStringLiteral("goods_no")) const {
        return column0(session->query(QStringLiteral("SELECT ") + column +
                                         QStringLiteral(" FROM goods WHERE st_code = ? ORDER BY sort_no, goods_code"),
                                     {store}));
    }
    // The batch dialog opened on the first `count` goods of the list.
    Tfrm_GDS14* batchOnFirst(int count) {
        for (int r = 0; r < count; ++r)
            model()->setChecked(r, true);
        // click() returns with the dialog still open, so the test can fill it in. The result is
        // null when the window refused to open it.
        window->btnGoodsBatch->click();
        return window->batchDialog();
    }
    // A goods that does not exist reads as an empty text, since value() falls back to an empty row
    // and then to an empty field.
    QString goodsValue(const QString& store, const QString& goodsNo, const QString& column) const {
        return session
            ->query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM goods WHERE st_code = ? AND goods_no = ?"),
                   {store, goodsNo})
            .value(0)
            .value(0);
    }

    std::unique_ptr<TfrmGDS> window;
};

// The two stores stand on either side of the limit: kManyGoods is 1001, so the first store loads
// its 1000 goods without the busy dialog and the second needs it.
TEST_F(GoodsWindowTest, AThousandGoodsLoadAtOnceAndMoreUnderTheBusyDialog) {
    openAs(QStringLiteral("branch30"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("상품"));
    searchStore(demo_org::kStoreThousandGoods);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(model()->recordCount(), demo_org::kManyGoods - 1);
    EXPECT_TRUE(frmProcessAlarm.isNull()) << "1000 goods need no busy dialog";

    searchStore(demo_org::kStoreManyGoods);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    // The dialog is hidden after the load and not deleted, which is why its gauge and label can
    // still be read.
    ASSERT_FALSE(frmProcessAlarm.isNull());
    EXPECT_EQ(frmProcessAlarm->pgbGauge->maximum(), demo_org::kManyGoods);
    EXPECT_EQ(frmProcessAlarm->pgbGauge->value(), demo_org::kManyGoods) << "moved page by page to the end";
    EXPECT_EQ(frmProcessAlarm->lblMessage->text(), QStringLiteral("상품 검색중..."));
    EXPECT_FALSE(frmProcessAlarm->isVisible());
    EXPECT_TRUE(window->btnGoodsSearch->isEnabled());
    // Every row, in the order the reply gave them, numbered from 1.
    EXPECT_EQ(listed(u"goodsNo"), storeGoodsInOrder(demo_org::kStoreManyGoods));
    EXPECT_EQ(model()->value(0, 1), QStringLiteral("1"));
    EXPECT_EQ(model()->value(1000, 1), QStringLiteral("1001"));
    EXPECT_EQ(model()->value(0, 2), raw(0, u"goodsName"));
}

TEST_F(GoodsWindowTest, AnotherBranchEmptiesTheSelectedStore) {
    openAs(QStringLiteral("dist40"));
    ASSERT_GE(window->comboStoreGoodsBrName->count(), 2);
    window->comboStoreGoodsBrName->setCurrentIndex(0);
    searchStore(demo_org::kStore1);
    EXPECT_EQ(model()->recordCount(), storeGoodsInOrder(demo_org::kStore1).size());
    EXPECT_FALSE(window->edtGoodsStoreName->text().isEmpty());

    // Choosing a branch name moves the branch code box to the same entry and empties the store, so
    // that a search cannot go on with a store of the branch before.
    window->comboStoreGoodsBrName->setCurrentIndex(1);
    EXPECT_EQ(window->comboStoreGoodsBrCode->currentIndex(), 1);
    EXPECT_TRUE(window->edtGoodsStoreCode->text().isEmpty());
    EXPECT_TRUE(window->edtGoodsStoreName->text().isEmpty());
    window->btnGoodsSearch->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("선택된 가맹점이 없습니다.\r\n"));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("E"));
}

TEST_F(GoodsWindowTest, FiltersNarrowTheSearch) {
    openAs(QStringLiteral("branch30"));
    searchStore(demo_org::kStore1);
    const int all = model()->recordCount();
    window->cboPicture->setCurrentText(QStringLiteral("있음"));
    window->edtGoodsName->setText(QStringLiteral("찌개"));
    window->btnGoodsSearch->click();
    // The same filter written as SQL gives the expected goods. The two checks that follow make
    // sure it finds some goods and leaves some out, so an ignored filter cannot pass.
    const DbRows expected = session->query(
        QStringLiteral("SELECT goods_no FROM goods WHERE st_code = ? AND picture_yn = 'Y' AND instr(name, '찌개') > 0 "
                       "ORDER BY sort_no, goods_code"),
        {demo_org::kStore1});
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_LT(int(expected.size()), all);
    EXPECT_EQ(listed(u"goodsNo"), column0(expected));
}

TEST_F(GoodsWindowTest, StoreUserFirstPaintSearchesItsFirstStore) {
    openAs(QStringLiteral("store22"));
    EXPECT_FALSE(window->edtGoodsStoreCode->text().isEmpty());
    // The store is taken from the box, since the window chose it. The count below rules out that
    // two empty lists were compared.
    EXPECT_EQ(listed(u"goodsNo"), storeGoodsInOrder(window->edtGoodsStoreCode->text()));
    EXPECT_GT(model()->recordCount(), 0);
}

TEST_F(GoodsWindowTest, StoreUserWithoutStoresGetsNoFirstSearch) {
    // The stores have to go before the window opens, because a store user's first search starts
    // with the first paint.
    session->run(QStringLiteral("DELETE FROM user_stores WHERE user_id = 'store20'"));
    openAs(QStringLiteral("store20"));
    EXPECT_EQ(window->goodsStores()->storeCount(), 0);
    EXPECT_TRUE(window->edtGoodsStoreCode->text().isEmpty());
    EXPECT_EQ(model()->recordCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

TEST_F(GoodsWindowTest, BatchWithoutCheckedGoodsIsRefused) {
    openAs(QStringLiteral("branch30"));
    searchStore(demo_org::kStore1);
    window->btnGoodsBatch->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("가맹점을 선택하세요."));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("I"));
    EXPECT_EQ(window->batchDialog(), nullptr);
}

TEST_F(GoodsWindowTest, AllSettingsAcceptAHundredPercentAndRefuseMore) {
    openAs(QStringLiteral("branch30"));
    searchStore(demo_org::kStore1);
    Tfrm_GDS14* dialog = batchOnFirst(2);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("선택상품 일괄설정"));
    EXPECT_EQ(dialog->edtStoreCode->text(), demo_org::kStore1);
    ASSERT_EQ(dialog->goodsList()->recordCount(), 2);
    EXPECT_EQ(dialog->goodsList()->value(1, 2), raw(1, u"goodsNo"));
    const QString goodsNo = raw(0, u"goodsNo");

    dialog->edtOnebyWon->setText(QStringLiteral("1,500"));
    dialog->edtOnebyPercent->setText(QStringLiteral("100.01"));
    // btnApplyAll checks the percentage before anything is stored: with 100.01 the won amount of
    // 1500, though valid, does not reach the database either.
    dialog->btnApplyAll->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("주문대행상품수수료는 건당 %가 100을 넘을 수 없습니다."));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("I"));
    EXPECT_NE(goodsValue(demo_org::kStore1, goodsNo, QStringLiteral("fee_won")), QStringLiteral("1500"));

    boxes.clear();
    dialog->edtOnebyPercent->setText(QStringLiteral("100"));
    dialog->rdoTaxFree->setChecked(true);
    // One click stores the fee, the tax and the order status together, so each is looked up in the
    // database. The order status 종료 is stored as N in sell_yn.
    dialog->cboOrderStatus->setCurrentText(QStringLiteral("종료"));
    dialog->btnApplyAll->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().at(0).message, kSaved);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(goodsValue(demo_org::kStore1, goodsNo, QStringLiteral("fee_won")), QStringLiteral("1500"));
    EXPECT_EQ(goodsValue(demo_org::kStore1, goodsNo, QStringLiteral("fee_percent")).toDouble(), 100.0);
    EXPECT_EQ(goodsValue(demo_org::kStore1, goodsNo, QStringLiteral("tax_yn")), QStringLiteral("N"));
    EXPECT_EQ(goodsValue(demo_org::kStore1, goodsNo, QStringLiteral("sell_yn")), QStringLiteral("N"));
    // The list was searched again and shows what was saved.
    EXPECT_EQ(model()->value(0, 9), QStringLiteral("종료"));
    // The won amount shows without a comma, because the fee text takes it as it came, while prices
    // are grouped.
    EXPECT_EQ(model()->value(0, 10), QStringLiteral("건당 - 1500원, 건당 - 100.00%"));
}

// btnChange1 sends the fee without the check that btnApplyAll makes, so 150 reaches the server and
// its answer decides. The old percentage is read beforehand to show that the refusal stored
// nothing.
TEST_F(GoodsWindowTest, FeePercentOverAHundredIsSentAndRefusedByTheServer) {
    openAs(QStringLiteral("branch30"));
    searchStore(demo_org::kStore1);
    const QString goodsNo = raw(0, u"goodsNo");
    const QString before = goodsValue(demo_org::kStore1, goodsNo, QStringLiteral("fee_percent"));
    Tfrm_GDS14* dialog = batchOnFirst(1);
    dialog->edtOnebyWon->setText(QStringLiteral("0"));
    dialog->edtOnebyPercent->setText(QStringLiteral("150"));
    dialog->btnChange1->click();
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(boxes.shown().at(0).message.startsWith(kSaveRefused)) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().at(0).message.contains(QStringLiteral("0에서 100 사이")));
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("I"));
    EXPECT_TRUE(dialog->isVisible()) << "a failure leaves the dialog open";
    EXPECT_EQ(goodsValue(demo_org::kStore1, goodsNo, QStringLiteral("fee_percent")), before);
}

TEST_F(GoodsWindowTest, ARefusedSecondChunkKeepsTheFirstChunkStored) {
    openAs(QStringLiteral("branch30"));
    searchStore(demo_org::kStoreManyGoods);
    ASSERT_EQ(model()->recordCount(), demo_org::kManyGoods);
    boxes.clear();
    Tfrm_GDS14* dialog = batchOnFirst(model()->recordCount());
    ASSERT_NE(dialog, nullptr);
    // The store's goods again and again until the first chunk is full, then a goods of another
    // store, which falls into the second chunk.
    const QStringList numbers = storeGoodsInOrder(demo_org::kStoreManyGoods);
    // One round is the length of all the store's numbers, each with its comma. The dialog already
    // holds one round, so total starts there and rounds are added until the text is longer than
    // the limit. Numbers of eight characters, for example, would make 1001 x 9 = 9009 a round, and
    // the fourth round at 36036 would end the loop.
    int length = 0;
    for (const QString& n : numbers)
        length += int(n.size()) + 1;
    for (int total = length; total <= kGoodsChunkLimit; total += length)
        for (const QString& n : numbers)
            dialog->proc_AddGoods(QStringLiteral("반복"), QString(), n);
    const QString foreign = storeGoodsInOrder(demo_org::kStore1).at(0);
    // The other store's goods must not carry a number this store has too, or the server could
    // accept it.
    ASSERT_FALSE(numbers.contains(foreign));
    dialog->proc_AddGoods(QStringLiteral("다른 가맹점"), QString(), foreign);
    QStringList all;
    for (int r = 0; r < dialog->goodsList()->recordCount(); ++r)
        all.append(dialog->goodsList()->value(r, 2));
    // The test splits the dialog's list itself to prove its own setup before the save: there have
    // to be two chunks, and the foreign number must not be in the first.
    const QStringList chunks = goodsChunks(all);
    ASSERT_EQ(chunks.size(), 2);
    // The commas on both sides keep a longer number that merely contains the foreign one from
    // matching.
    ASSERT_FALSE(chunks.at(0).contains(QLatin1Char(',') + foreign + QLatin1Char(',')));

    dialog->cboStoreStatus->setCurrentText(QStringLiteral("정지"));
    dialog->btnChange5->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().at(0).message.startsWith(kSaveRefused));
    EXPECT_FALSE(boxes.sawMessage(kSaved));
    // The first chunk already holds each goods of the store at least once, so the whole store is
    // stopped although the second chunk failed. Chunks are stored one by one, and a later refusal
    // takes nothing back.
    EXPECT_EQ(session
                  ->query(QStringLiteral("SELECT COUNT(*) FROM goods WHERE st_code = ? AND store_status = 'S'"),
                         {demo_org::kStoreManyGoods})
                  .at(0)
                  .at(0),
              QString::number(demo_org::kManyGoods));
    EXPECT_EQ(goodsValue(demo_org::kStore1, foreign, QStringLiteral("store_status")), QStringLiteral("Y"));
}

TEST_F(GoodsWindowTest, StoppedGoodsComeBackPink) {
    openAs(QStringLiteral("branch30"));
    searchStore(demo_org::kStore1);
    // The first three numbers are noted before the save, because the list is searched again after
    // it.
    const QStringList chosen = listed(u"goodsNo").mid(0, 3);
    const QString stampBefore = session->query(QStringLiteral("SELECT MAX(changed_at) FROM goods")).at(0).at(0);
    EXPECT_EQ(model()->data(model()->index(0, 2), Qt::BackgroundRole).toInt(), kGoodsNormalColor);
    Tfrm_GDS14* dialog = batchOnFirst(3);
    dialog->cboStoreStatus->setCurrentText(QStringLiteral("정지"));
    dialog->btnChange5->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().at(0).message, kSaved);
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("I"));
    // The fourth row is the control: it was not checked and has to stay normal. The order has to
    // hold as well, as the rows are compared by position.
    for (int r = 0; r < 4; ++r) {
        const bool stopped = r < 3;
        ASSERT_EQ(raw(r, u"goodsNo"), listed(u"goodsNo").at(r));
        EXPECT_EQ(chosen.contains(raw(r, u"goodsNo")), stopped);
        EXPECT_EQ(model()->value(r, 7), stopped ? QStringLiteral("정지") : QStringLiteral("정상"));
        EXPECT_EQ(model()->data(model()->index(r, 2), Qt::BackgroundRole).toInt(),
                  stopped ? kGoodsStoppedColor : kGoodsNormalColor)
            << "row " << r;
    }
    for (const QString& no : chosen) {
        EXPECT_EQ(goodsValue(demo_org::kStore1, no, QStringLiteral("sell_yn")), QStringLiteral("N"));
        EXPECT_GT(goodsValue(demo_org::kStore1, no, QStringLiteral("changed_at")), stampBefore);
    }
}

TEST_F(GoodsWindowTest, BusyDialogWithAnUnknownStepClosesAtOnce) {
    openAs(QStringLiteral("branch30"));
    searchStore(demo_org::kStore1);
    const int rows = model()->recordCount();
    // exec() blocks until the dialog closes itself, so an unknown step that did not close it would
    // hang the test. The window owns the dialog as its parent.
    auto* busy = new TfrmProcessAlarm(window.get());
    busy->stepName = QStringLiteral("SP_CSC_9999_UNKNOWN");
    busy->stepValue = QStringLiteral("3000005│");
    EXPECT_EQ(busy->exec(), QDialog::Accepted);
    EXPECT_EQ(model()->recordCount(), rows);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

} // namespace

namespace {

// The print page adds a user to the choice: a store keeps a separate list of goods not printed for
// each of its users. The helpers read the page's lists and the stored exclusions, so a test can
// compare them before and after a save.
class GoodsPrintPageTest : public GoodsWindowTest {
protected:
    void chooseStore(const QString& code) {
        window->cxPageControl1->setCurrentWidget(window->tabGoodsPrint);
        const int record = storeRecord(window->printStores(), code);
        ASSERT_GE(record, 0) << code.toStdString();
        window->printStoreChosen(record);
    }
    QStringList serials(ListGrid* grid) const {
        QStringList out;
        for (int r = 0; r < grid->model()->recordCount(); ++r)
            out.append(grid->model()->value(r, grid->model()->rawColumn(0)));
        return out;
    }
    // The result is sorted by goods_code, whereas the page lists goods by sort_no, so a test sorts
    // its own list before comparing.
    QStringList excluded(const QString& user, const QString& store) const {
        return column0(session->query(QStringLiteral("SELECT goods_code FROM goods_print_exclusions WHERE user_id = ? "
                                                    "AND st_code = ? ORDER BY goods_code"),
                                     {user, store}));
    }
};

TEST_F(GoodsPrintPageTest, GoodsMovedToTheNotPrintedListAreSavedForThatUserOnly) {
    openAs(QStringLiteral("branch30"));
    chooseStore(demo_org::kStore1);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ASSERT_EQ(window->printUsers()->recordCount(), 3);
    EXPECT_EQ(window->printViewedUser(), window->printUsers()->value(0, 1));
    const QString user = window->printViewedUser();
    const QStringList all = storeGoodsInOrder(demo_org::kStore1, QStringLiteral("goods_code"));
    EXPECT_EQ(serials(window->printGrid()), all);
    EXPECT_TRUE(serials(window->noPrintGrid()).isEmpty());

    // The checked rows have gaps between them, so the moved list shows that the goods keep their
    // order.
    for (int r : {1, 4, 7})
        window->printGrid()->model()->setChecked(r, true);
    window->btnNoPrintAdd->click();
    const QStringList moved = {all.at(1), all.at(4), all.at(7)};
    EXPECT_EQ(serials(window->noPrintGrid()), moved);
    EXPECT_EQ(window->printGrid()->model()->recordCount(), all.size() - 3);
    EXPECT_TRUE(window->printChanged());

    // Another user with unsaved moves asks first; Cancel keeps the page.
    boxes.setNextAnswer(1);
    window->printUserChosen(1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("Q"));
    EXPECT_EQ(window->printViewedUser(), user);
    boxes.clear();

    window->btnNoPrintApply->click();
    // The save says so, as the other saves do.
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_EQ(boxes.shown().at(0).message, QStringLiteral("저장하였습니다."));
    boxes.clear();
    EXPECT_FALSE(window->printChanged());
    EXPECT_TRUE(window->btnNoPrintApply->isEnabled());
    QStringList sorted = moved;
    sorted.sort();
    EXPECT_EQ(excluded(user, demo_org::kStore1), sorted);

    window->printUserChosen(1);
    EXPECT_TRUE(boxes.shown().isEmpty()) << "nothing unsaved, nothing asked";
    EXPECT_NE(window->printViewedUser(), user);
    EXPECT_TRUE(serials(window->noPrintGrid()).isEmpty()) << "the exclusions are the other user's";
    // Back at the first user, the moved goods stand in the page's order again, not in the sorted
    // order of the query above.
    window->printUserChosen(0);
    EXPECT_EQ(serials(window->noPrintGrid()), moved);
}

TEST_F(GoodsPrintPageTest, LargeStoreLoadsAndSavesFourHundredAndOneUnderTheBusyDialog) {
    // Without a user the store would have no list to save, so store21 is added to it before the
    // window opens.
    session->run(QStringLiteral("INSERT INTO user_stores VALUES('store21', ?)"), {demo_org::kStoreManyGoods});
    openAs(QStringLiteral("branch30"));
    chooseStore(demo_org::kStoreManyGoods);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ASSERT_FALSE(frmProcessAlarm.isNull());
    EXPECT_EQ(frmProcessAlarm->pgbGauge->value(), demo_org::kManyGoods);
    ASSERT_EQ(window->printGrid()->model()->recordCount(), demo_org::kManyGoods);
    // 401 goods are two full batches of 200 and one more, which noPrintBatches splits into three.
    for (int r = 0; r < 401; ++r)
        window->printGrid()->model()->setChecked(r, true);
    window->btnNoPrintAdd->click();
    window->btnNoPrintApply->click();
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("저장하였습니다.")});
    boxes.clear();
    // The gauge now counts saved goods: its maximum is 401, no longer the 1001 of the load.
    EXPECT_EQ(frmProcessAlarm->pgbGauge->maximum(), 401);
    EXPECT_EQ(frmProcessAlarm->pgbGauge->value(), 401);
    EXPECT_EQ(excluded(QStringLiteral("store21"), demo_org::kStoreManyGoods).size(), 401);
    EXPECT_TRUE(excluded(QStringLiteral("store20"), demo_org::kStore1).isEmpty());

    // The viewed store again: nothing asked, the lists read back.
    chooseStore(demo_org::kStoreManyGoods);
    EXPECT_EQ(window->noPrintGrid()->model()->recordCount(), 401);
    EXPECT_EQ(window->printGrid()->model()->recordCount(), demo_org::kManyGoods - 401);
}

TEST_F(GoodsPrintPageTest, TheViewedStoreReloadsWithoutAQuestionAndLosesUnsavedMoves) {
    openAs(QStringLiteral("branch30"));
    chooseStore(demo_org::kStore1);
    const int printed = window->printGrid()->model()->recordCount();
    window->printGrid()->model()->setChecked(0, true);
    window->btnNoPrintAdd->click();
    ASSERT_EQ(window->noPrintGrid()->model()->recordCount(), 1);
    ASSERT_TRUE(window->printChanged());

    // Choosing the store that is already shown is a reload. Unlike a change of user, it asks
    // nothing even with unsaved moves.
    chooseStore(demo_org::kStore1);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(window->noPrintGrid()->model()->recordCount(), 0) << "the lists read again from the server";
    EXPECT_EQ(window->printGrid()->model()->recordCount(), printed);
    EXPECT_TRUE(window->printChanged()) << "only a save clears the flag";
}

TEST_F(GoodsPrintPageTest, AStoreWithoutUsersLeavesNothingToMoveOrSave) {
    openAs(QStringLiteral("branch30"));
    chooseStore(demo_org::kStoreThousandGoods);
    EXPECT_EQ(window->printUsers()->recordCount(), 0);
    EXPECT_TRUE(window->printViewedUser().isEmpty());
    // Both clicks have to leave no trace, neither the changed flag nor a row in the table, since
    // an exclusion belongs to a user and there is none.
    window->btnNoPrintAdd->click();
    window->btnNoPrintApply->click();
    EXPECT_FALSE(window->printChanged());
    EXPECT_TRUE(session->query(QStringLiteral("SELECT * FROM goods_print_exclusions WHERE st_code = ?"),
                              {demo_org::kStoreThousandGoods})
                    .isEmpty());
}

} // namespace

namespace {

// The store menu page against the demo server: a menu edited and applied comes back in its
// new order and reaches a store user's download; a refused stage stops the rest.
class StoreMenuPageTest : public GoodsWindowTest {
protected:
    void chooseMenuStore(const QString& code) {
        window->cxPageControl1->setCurrentWidget(window->tabStoreMenu);
        const int record = storeRecord(window->menuStores(), code);
        ASSERT_GE(record, 0) << code.toStdString();
        window->menuStoreChosen(record);
    }
    // Focuses a row of a list (and, for the group list, shows its goods as a click does).
    void focus(ListGrid* grid, int record) {
        ASSERT_TRUE(grid->selectRecord(record));
        if (grid == window->menuGroupGrid())
            window->menuGroupChosen(record);
    }
    int groupRecord(const QString& name) const {
        const auto& groups = window->storeMenu().groups();
        for (int g = 0; g < groups.size(); ++g)
            if (groups.at(g).name == name)
                return g;
        return -1;
    }
    QStringList groupNames() const {
        QStringList out;
        for (const MenuGroup& g : window->storeMenu().groups())
            out.append(g.name);
        return out;
    }
    // These are the goods of the group shown at the moment, so the right group has to be focused
    // first.
    QStringList viewGoods() const {
        QStringList out;
        for (const MenuGroupGoods& g : window->storeMenu().groupGoods())
            out.append(g.goodsNo);
        return out;
    }
    QString goodsCode(const QString& store, const QString& goodsNo) const {
        return session->query(QStringLiteral("SELECT goods_code FROM goods WHERE st_code = ? AND goods_no = ?"),
                             {store, goodsNo})
            .value(0)
            .value(0);
    }
    // The download's group goods of one group, in their order.
    static QStringList downloadedGroupGoods(const QString& store, const QString& group) {
        // The download keeps two lists in step: entry i of g_GroupGoodsGroups is the store code
        // followed by the group name, and entry i of g_GroupGoodsKeys is the goods code followed
        // by the store code. Cutting the store's length off the end leaves the goods code, so
        // G000013000001 would give G00001 for store 3000001.
        QStringList out;
        for (qsizetype i = 0; i < g_GroupGoodsGroups.size(); ++i)
            if (g_GroupGoodsGroups.at(i) == store + group)
                out.append(g_GroupGoodsKeys.at(i).chopped(store.size()));
        return out;
    }
    static QStringList downloadedGroups(const QString& store) {
        // A line is the store code in its first seven characters and the group name behind it.
        QStringList out;
        for (const QString& line : std::as_const(g_StoreGroups))
            if (line.left(7) == store)
                out.append(line.mid(7));
        return out;
    }
};

TEST_F(StoreMenuPageTest, AnEditedMenuComesBackInItsNewOrderAndReachesTheDownload) {
    openAs(QStringLiteral("store22"));
    const QString store = demo_org::kStore1;
    EXPECT_EQ(downloadedGroups(store), (QStringList{"대표메뉴", "세트메뉴", "사이드", "음료"}));
    chooseMenuStore(store);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    EXPECT_EQ(window->menuViewedStore(), store);
    ASSERT_EQ(groupNames(), (QStringList{"대표메뉴", "세트메뉴", "사이드", "음료"}));
    EXPECT_EQ(window->storeMenu().highestGroupNumber(), 4);
    EXPECT_EQ(window->lblGroupGoodsCaption->text(), QStringLiteral("대표메뉴")) << "the first group is shown";
    EXPECT_FALSE(viewGoods().isEmpty());
    const auto& goods = window->storeMenu().goods();
    ASSERT_EQ(goods.size(), storeGoodsInOrder(store).size());
    EXPECT_FALSE(window->chkAllGroup->isChecked());

    // A new group with three goods taken from other groups, the third moved to the top.
    window->AdvEdit1->setText(QStringLiteral("신메뉴"));
    window->btnGroupAdd->click();
    ASSERT_EQ(groupNames().size(), 5);
    EXPECT_TRUE(window->storeMenu().changed());
    // The new group was appended as the fifth, so it is record 4. The goods checked next go into
    // the focused group.
    focus(window->menuGroupGrid(), 4);
    // The numbers are copied before the move. Rows of the goods grid and entries of goods() are
    // taken to match, so checking row 2 picks goods.at(2).
    const QStringList picked = {goods.at(2).goodsNo, goods.at(5).goodsNo, goods.at(9).goodsNo};
    for (int row : {2, 5, 9})
        window->menuAllGoodsGrid()->model()->setChecked(row, true);
    window->btnGoodsIntoGroup->click();
    EXPECT_EQ(viewGoods(), picked);
    focus(window->menuGroupGoodsGrid(), 2);
    // The focus moves along with the goods, so two clicks without a new focus take the third to
    // the top: a b c, then a c b, then c a b.
    window->btnGroupGoodsUp->click();
    window->btnGroupGoodsUp->click();
    const QStringList newOrder = {picked.at(2), picked.at(0), picked.at(1)};
    EXPECT_EQ(viewGoods(), newOrder);
    // "사이드" goes; the new group moves above "음료".
    const QStringList sideGoods = downloadedGroupGoods(store, QStringLiteral("사이드"));
    focus(window->menuGroupGrid(), groupRecord(QStringLiteral("사이드")));
    window->btnGroupDelete->click();
    // Records shift with the deletion, so the new group is looked up by name again: from fifth it
    // has become fourth, and one step up puts it third.
    focus(window->menuGroupGrid(), groupRecord(QStringLiteral("신메뉴")));
    window->btnGroupUp->click();
    ASSERT_EQ(groupNames(), (QStringList{"대표메뉴", "세트메뉴", "신메뉴", "음료"}));
    // Checking this box puts the group 전체 at the head of the download, where it was missing
    // before.
    window->chkAllGroup->setChecked(true);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();

    window->ButtonGroupAndGoodsApply->click();
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("저장하였습니다.")}) << "the apply says so";
    boxes.clear();
    EXPECT_FALSE(window->storeMenu().changed());
    EXPECT_TRUE(window->ButtonGroupAndGoodsApply->isEnabled());

    // The store user's download has the new menu...
    EXPECT_EQ(downloadedGroups(store), (QStringList{"전체", "대표메뉴", "세트메뉴", "신메뉴", "음료"}));
    QStringList codes;
    for (const QString& no : newOrder)
        codes.append(goodsCode(store, no));
    EXPECT_EQ(downloadedGroupGoods(store, QStringLiteral("신메뉴")), codes);
    EXPECT_TRUE(downloadedGroupGoods(store, QStringLiteral("사이드")).isEmpty());
    EXPECT_FALSE(sideGoods.isEmpty());

    // ...and the next load brings it back in the same order.
    chooseMenuStore(store);
    EXPECT_TRUE(boxes.shown().isEmpty()) << "nothing unsaved, nothing asked";
    EXPECT_EQ(groupNames(), (QStringList{"대표메뉴", "세트메뉴", "신메뉴", "음료"}));
    EXPECT_TRUE(window->chkAllGroup->isChecked());
    EXPECT_FALSE(window->chkNoGroup->isChecked());
    focus(window->menuGroupGrid(), groupRecord(QStringLiteral("신메뉴")));
    EXPECT_EQ(viewGoods(), newOrder);
    // Goods of the deleted group fall to number 999, the goods without a group. Those picked for
    // the new group are left out, since they have a group of their own.
    for (const MenuGoods& g : window->storeMenu().goods())
        if (sideGoods.contains(goodsCode(store, g.goodsNo)) && !newOrder.contains(g.goodsNo)) {
            EXPECT_EQ(g.groupNo, QStringLiteral("999")) << g.goodsNo.toStdString();
            EXPECT_EQ(g.groupName, QStringLiteral("미분류"));
        }
}

// A group added is the group the page shows at once: the next "<<" fills it, not the group
// that had the focus before, and "적용하기" stores it and says so.
TEST_F(StoreMenuPageTest, AnAddedGroupTakesTheFocusAndTheApplyStoresIt) {
    openAs(QStringLiteral("store22"));
    const QString store = demo_org::kStore1;
    chooseMenuStore(store);
    // The set menu is focused before the group is added on purpose: goods put into the wrong group
    // would change its list, which is compared with setGoods again below.
    focus(window->menuGroupGrid(), groupRecord(QStringLiteral("세트메뉴")));
    const QStringList setGoods = viewGoods();
    window->AdvEdit1->setText(QStringLiteral("점심특선"));
    window->btnGroupAdd->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const int added = groupRecord(QStringLiteral("점심특선"));
    ASSERT_EQ(added, 4);
    EXPECT_EQ(window->menuGroupGrid()->currentRecord(), added);
    QTableView* groups = window->cxGridStoreGroup;
    const QModelIndex current = groups->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_TRUE(groups->viewport()->rect().intersects(groups->visualRect(current))) << "the new row is in view";
    EXPECT_EQ(window->lblGroupGoodsCaption->text(), QStringLiteral("점심특선"));
    EXPECT_TRUE(viewGoods().isEmpty()) << "the new group's goods, none yet";

    // The first goods outside the set menu is looked for, since taking one from it would change
    // the list that has to stay the same. The loop has no end check and relies on the store having
    // such a goods.
    int row = 0;
    while (window->storeMenu().goods().at(row).groupName == QStringLiteral("세트메뉴"))
        ++row;
    const MenuGoods taken = window->storeMenu().goods().at(row);
    window->menuAllGoodsGrid()->model()->setChecked(row, true);
    window->btnGoodsIntoGroup->click();
    EXPECT_EQ(viewGoods(), QStringList{taken.goodsNo});
    focus(window->menuGroupGrid(), groupRecord(QStringLiteral("세트메뉴")));
    EXPECT_EQ(viewGoods(), setGoods) << "the group focused before is as it was";

    window->ButtonGroupAndGoodsApply->click();
    EXPECT_EQ(messages(boxes), QStringList{QStringLiteral("저장하였습니다.")});
    // 전체 is missing here, as chkAllGroup was not checked in this test.
    EXPECT_EQ(downloadedGroups(store), (QStringList{"대표메뉴", "세트메뉴", "사이드", "음료", "점심특선"}));
    EXPECT_EQ(downloadedGroupGoods(store, QStringLiteral("점심특선")), QStringList{goodsCode(store, taken.goodsNo)});
}

TEST_F(StoreMenuPageTest, ARefusedStageStopsTheLaterStagesAndTheDownload) {
    openAs(QStringLiteral("store22"));
    const QString store = demo_org::kStore1;
    chooseMenuStore(store);
    window->AdvEdit1->setText(QStringLiteral("신메뉴"));
    window->btnGroupAdd->click();
    // A goods taken off the store meanwhile: the goods stage is refused.
    const QString gone = window->storeMenu().goods().constLast().goodsNo;
    // The goods is deleted behind the window's back: the loaded menu still holds it and sends its
    // number with the goods stage.
    session->run(QStringLiteral("DELETE FROM goods WHERE st_code = ? AND goods_no = ?"), {store, gone});
    const QStringList before = g_StoreGroups;
    // The marker replaces the downloaded groups, so that a download after the failure would show
    // by overwriting it. The real list is put back at the end.
    g_StoreGroups = QStringList{QStringLiteral("not downloaded again")};

    window->ButtonGroupAndGoodsApply->click();
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.shownText().toStdString();
    EXPECT_TRUE(boxes.shown().at(0).message.contains(QStringLiteral("해당 가맹점의 상품이 아닌 상품번호가 있습니다")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(g_StoreGroups, QStringList{QStringLiteral("not downloaded again")}) << "no download after a failure";
    EXPECT_EQ(column0(session->query(QStringLiteral("SELECT group_name FROM store_groups WHERE st_code = ? ORDER BY "
                                                   "sort_no"),
                                    {store})),
              (QStringList{"대표메뉴", "세트메뉴", "사이드", "음료"}))
        << "the apply never ran";
    // The save works in stages, groups before goods and the final apply after both. The new group
    // makes five staged rows, while store_groups still has its four.
    EXPECT_EQ(session->query(QStringLiteral("SELECT COUNT(*) FROM menu_staging_groups WHERE st_code = ?"), {store})
                  .value(0)
                  .value(0),
              QStringLiteral("5"))
        << "the groups stage ran before";
    EXPECT_FALSE(window->storeMenu().changed());
    EXPECT_TRUE(window->ButtonGroupAndGoodsApply->isEnabled());
    g_StoreGroups = before;
}

TEST_F(StoreMenuPageTest, AStoreOfMoreThanAThousandGoodsLoadsUnderTheBusyDialog) {
    openAs(QStringLiteral("branch30"));
    chooseMenuStore(demo_org::kStoreThousandGoods);
    EXPECT_TRUE(frmProcessAlarm.isNull()) << "1000 goods need no busy dialog";
    EXPECT_EQ(window->storeMenu().goods().size(), demo_org::kManyGoods - 1);

    chooseMenuStore(demo_org::kStoreManyGoods);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    ASSERT_FALSE(frmProcessAlarm.isNull());
    // The limit of 1000 goods holds here as on the goods page, but the dialog runs another step:
    // the step name is the procedure that reads the menu's goods.
    EXPECT_EQ(frmProcessAlarm->stepName, QStringLiteral("SP_CSC_0366_GET_ST_GOODS_SEQ"));
    EXPECT_EQ(frmProcessAlarm->pgbGauge->value(), demo_org::kManyGoods);
    EXPECT_EQ(window->storeMenu().goods().size(), demo_org::kManyGoods);
    EXPECT_EQ(window->menuAllGoodsGrid()->model()->recordCount(), demo_org::kManyGoods);
    EXPECT_EQ(window->menuViewedStore(), demo_org::kStoreManyGoods);
    EXPECT_EQ(groupNames(), (QStringList{"대표메뉴", "세트메뉴", "사이드", "음료"}));
}

TEST_F(StoreMenuPageTest, UnsavedChangesAskBeforeAnyStoreIsLoadedAgain) {
    openAs(QStringLiteral("branch30"));
    chooseMenuStore(demo_org::kStore1);
    chooseMenuStore(demo_org::kStore1);
    EXPECT_TRUE(boxes.shown().isEmpty()) << "nothing unsaved: the viewed store reloads without a question";
    window->AdvEdit1->setText(QStringLiteral("신메뉴"));
    window->btnGroupAdd->click();
    ASSERT_EQ(groupNames().size(), 5);

    boxes.setNextAnswer(1);   // Cancel
    // Even the store already shown asks once something is unsaved, unlike the print page, where
    // the same choice reloads at once.
    chooseMenuStore(demo_org::kStore1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown().at(0).kind, QStringLiteral("Q"));
    EXPECT_EQ(boxes.shown().at(0).message,
              QStringLiteral("저장되지 않은 정보가 있습니다.\r\n확인을 누르시면 데이터는 저장되지 않습니다."));
    EXPECT_EQ(groupNames().size(), 5) << "Cancel keeps the page";
    EXPECT_TRUE(window->storeMenu().changed());

    boxes.clear();
    // No answer is set this time, so the responder's default applies, which agrees and lets the
    // changes go.
    chooseMenuStore(demo_org::kStore1);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(groupNames().size(), 4) << "agreed: the store's menu loads again";
    EXPECT_FALSE(window->storeMenu().changed());
}

TEST_F(StoreMenuPageTest, TheGroupNameBoxDropsEveryComma) {
    openAs(QStringLiteral("branch30"));
    QTest::keyClicks(window->AdvEdit1, QStringLiteral("a,b"));
    EXPECT_EQ(window->AdvEdit1->text(), QStringLiteral("ab"));
    // Text inserted at once loses its commas like typed text does. The cursor ends behind the text
    // that stayed, at 4, and not at the 6 it would reach with the two commas.
    window->AdvEdit1->insert(QStringLiteral("c,,d"));   // what a paste does
    EXPECT_EQ(window->AdvEdit1->text(), QStringLiteral("abcd"));
    EXPECT_EQ(window->AdvEdit1->cursorPosition(), 4);
    EXPECT_EQ(window->AdvEdit1->maxLength(), 49);
}

} // namespace
