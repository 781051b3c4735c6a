// What the order window stores is what its form shows, through the real program against the
// demo server: the destination typed before the focus went elsewhere (another window of the
// main window, another order tab, the customer popup) and came back, and the customer of a
// caller typed over the number of one the lookup had found. Each stored order is compared,
// column by column, with the order the same road stores without the detour. A past order
// double-clicked in 과거이용내역 gives back the address it went to.
#include "core/grid/grid_model.h"
#include "core/master/master_data.h"
#include "core/settings/ini_file.h"
#include "core/text/codepage.h"
#include "core/ui/order_board_host.h"
#include "demo/server/db.h"
#include "demo/server/demo_org.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/reception/lookup_rows.h"
#include "orders/reception/order_goods_columns.h"
#include "orders/reception/tfrm_jon01.h"
#include "orders/reception/tfrm_jon011.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon30.h"
#include "tests/support/desk_map_area.h"
#include "tests/support/program_start_test.h"
#include "tests/support/shown_goods_lines.h"
#include "tests/support/order_typing.h"
#include "tests/support/text_entry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using namespace demo_org;

const QString kDong = QStringLiteral("역삼동");
const QString kPlace = QStringLiteral("대림타워");
const QString kUnknownCaller = QStringLiteral("01077770002"); // nobody's number

// An order as stored, by column; the columns every order has for itself are left out.
using StoredOrder = std::map<std::string, std::string>;

class OrderAsShownDemo : public ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        if (HasFatalFailure())
            return;
        db.open(server.dbPath());
        // The numeric check of the customer's number needs the utility library.
        ASSERT_TRUE(QFile::copy(QStringLiteral(UTILBOX_PATH), g_UtilLibPath));
        // One dong of the map area in use, with the building the desk types.
        writeDeskMapArea();
    }

    TfrmJON01* current() const { return frm_JON03->orderTabs().OrderWin[size_t(frm_JON03->orderTabs().g_CurOrderWin)]; }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no widget holds the focus";
        QTest::keyClick(focus, key, modifiers);
    }
    // The first goods line of the store, added as the goods search adds it.
    static void addGoodsOf(TfrmJON01* window, const QString& storeCode) {
        for (int row = 0; row < g_GoodsListA().count(); ++row)
            if (g_GoodsListA().at(row).StCode() == storeCode) {
                window->pnlGoods->proc_GoodsAdd(g_GoodsListA().at(row), 1, 2, QStringLiteral("1"));
                return;
            }
        FAIL() << "the store sells nothing";
    }

    // A counsellor's ring on a delivery-agency store's number from the caller (the branch's
    // first customer), looked up by Enter in the second number; nullptr when the ring opened
    // nothing.
    TfrmJON01* ringDeliveryStore(QString& storeCode, const QString& caller = customerTel(kBrGangnam, 1)) {
        const QStringList store =
            db.query(QStringLiteral("SELECT s.st_code, t.tel FROM stores s JOIN store_tels t ON t.st_code = s.st_code "
                                    "AND t.kind = '02' WHERE s.br_code = ? AND s.delivery_yn = 'Y' ORDER BY s.st_code, "
                                    "t.tel LIMIT 1"),
                     {kBrGangnam})
                .value(0);
        if (store.size() != 2 ||
            !host<CallerIdBoardHost>()->ringFromServer(QString(store[1]).remove(QLatin1Char('-')), caller))
            return nullptr;
        storeCode = store[0];
        TfrmJON01* window = current();
        QApplication::setActiveWindow(window->window());
        window->pnlCustomer->cxtCuTel2->setFocus();
        press(Qt::Key_Return);
        return window;
    }
    static QLabel* note(TfrmJON01* window, const char* name) { return window->findChild<QLabel*>(QLatin1String(name)); }

    qint64 lastOrderRow() const {
        return db.scalar(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM orders")).toLongLong();
    }
    // The one order stored after the row given, with its goods lines; empty when there is not
    // exactly one.
    StoredOrder storedAfter(qint64 row) const {
        const DbRows orders = db.query(QStringLiteral("SELECT order_no FROM orders WHERE rowid > ?"), {QString::number(row)});
        if (orders.size() != 1)
            return {};
        return storedOrder(orders[0][0]);
    }
    StoredOrder storedOrder(const QString& orderNo) const {
        StoredOrder stored;
        for (const QStringList& column : db.query(QStringLiteral("SELECT name FROM pragma_table_info('orders')"))) {
            const QString name = column[0];
            if (kOwnColumns.contains(name))
                continue;
            stored[name.toStdString()] =
                db.scalar(QStringLiteral("SELECT IFNULL(%1, '') FROM orders WHERE order_no = ?").arg(name), {orderNo})
                    .toStdString();
        }
        const DbRows goodsColumns = db.query(QStringLiteral("SELECT name FROM pragma_table_info('order_goods') WHERE "
                                                            "name <> 'order_no'"));
        for (const QStringList& column : goodsColumns)
            for (const QStringList& line : db.query(
                     QStringLiteral("SELECT line_no, IFNULL(%1, '') FROM order_goods WHERE order_no = ?").arg(column[0]),
                     {orderNo}))
                stored["goods line " + line[0].toStdString() + " " + column[0].toStdString()] = line[1].toStdString();
        return stored;
    }

    // Set by the server for each order alone: its number, serials and group, and the times.
    const QStringList kOwnColumns = {"order_no",  "seq_no",      "daily_serial", "store_group", "first_accept_at",
                                     "accept_at", "last_update", "changed_at",   "row_version"};
    mutable Db db;
};

// A counsellor's delivery-agency order after a ring on the store's number: the destination
// typed as 역삼동, Enter, 대림타워, Enter; then the focus goes elsewhere and comes back; then
// the goods and 배달요청.
TEST_F(OrderAsShownDemo, TheDestinationTypedIsStoredWhereverTheFocusWentMeanwhile) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    const QStringList store =
        db.query(QStringLiteral("SELECT s.st_code, t.tel FROM stores s JOIN store_tels t ON t.st_code = s.st_code AND "
                                "t.kind = '02' WHERE s.br_code = ? AND s.delivery_yn = 'Y' ORDER BY s.st_code, t.tel "
                                "LIMIT 1"),
                 {kBrGangnam})
            .value(0);
    ASSERT_EQ(store.size(), 2) << "the demo seeds a delivery-agency store with a number";
    // Another window of the main window stands open behind the board.
    frm_Main->btnMainCustomer->click();
    frm_Main->btnMainOrder->click();
    QMdiArea* area = frm_Main->mdiArea;
    ASSERT_GE(area->subWindowList().size(), 2);
    const auto boardActive = [area] {
        return area->activeSubWindow() && area->activeSubWindow()->widget() == frm_JON03;
    };

    const struct {
        const char* name;
        std::function<void(TfrmJON01*)> detour;
    } detours[] = {
        {"none", [](TfrmJON01*) {}},
        {"Ctrl+Tab to another window and back",
         [&](TfrmJON01*) {
             press(Qt::Key_Tab, Qt::ControlModifier);
             ASSERT_FALSE(boardActive());
             press(Qt::Key_Tab, Qt::ControlModifier);
         }},
        {"another order tab and back",
         [](TfrmJON01*) {
             QTabBar* tabs = frm_JON03->cxTabControl1;
             const int first = tabs->currentIndex();
             frm_JON03->rb_Accept->click();
             ASSERT_NE(tabs->currentIndex(), first);
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(first).center());
             ASSERT_EQ(tabs->currentIndex(), first);
         }},
        {"the customer popup opened and closed",
         [](TfrmJON01* window) {
             window->btnCuInfo->click();
             ASSERT_TRUE(window->customerPopup->isVisible());
             window->customerPopup->btnClose->click();
         }},
    };
    const QString caller = customerTel(kBrGangnam, 1);
    StoredOrder withoutDetour;
    for (const auto& d : detours) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(host<CallerIdBoardHost>()->ringFromServer(QString(store[1]).remove(QLatin1Char('-')), caller))
            << boxes.shownText().toStdString();
        TfrmJON01* window = current();
        QApplication::setActiveWindow(window->window());
        // The caller is a customer of the branch: the popup's fields go with the order.
        window->pnlCustomer->cxtCuTel2->setFocus();
        press(Qt::Key_Return);
        ASSERT_EQ(window->record.CustNo, customerNo(kBrGangnam, 1)) << boxes.shownText().toStdString();
        typeInOrder(window, window->pnlDelivery->cxedDong, kDong);
        press(Qt::Key_Return);
        typeInOrder(window, window->pnlDelivery->cxedDeatil, kPlace);
        press(Qt::Key_Return);
        const QString shown = window->pnlDelivery->memArea1->toPlainText();
        ASSERT_EQ(shown, QStringLiteral("강남구 역삼동 25 대림타워(영동대로,209)"));

        d.detour(window);
        ASSERT_TRUE(boardActive());
        ASSERT_EQ(current(), window);
        EXPECT_EQ(window->pnlDelivery->memArea1->toPlainText(), shown);
        addGoodsOf(window, store[0]);
        const qint64 before = lastOrderRow();
        boxes.clear();
        window->pnlBtnBottom->cxButton17->click();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        const StoredOrder stored = storedAfter(before);
        ASSERT_FALSE(stored.empty()) << "one order stored";
        if (withoutDetour.empty()) {
            withoutDetour = stored;
            const char* const dest[] = {"서울특별시", "강남구", "역삼동", "", "25", "영동대로", "209", "대림타워"};
            for (int part = 0; part < 8; ++part)
                EXPECT_EQ(stored.at("dest" + std::to_string(part + 1)), dest[part]) << "dest" << part + 1;
            EXPECT_EQ(stored.at("dest_x") + "," + stored.at("dest_y"), "127.0590,37.5080");
            EXPECT_EQ(stored.at("cust_serial"), customerNo(kBrGangnam, 1).toStdString());
            EXPECT_FALSE(stored.at("cust_name").empty());
            continue;
        }
        // The customer's order count is the one column the server raises with every order
        // of the customer.
        const int count = std::stoi(withoutDetour.at("cust_count")) + int(&d - detours);
        for (const auto& [column, value] : withoutDetour)
            EXPECT_EQ(stored.at(column), column == "cust_count" ? std::to_string(count) : value) << column;
    }
}

// A store user looks a customer up, then types over the number one that finds nobody, and
// takes the order on a dong tile: the order is the new caller's, as if the first number had
// never been looked up.
TEST_F(OrderAsShownDemo, ARetypedCallerWhomNobodyKnowsTakesNothingOfTheCustomerFoundBefore) {
    const QString known = QStringLiteral("0105000032");
    const QStringList customer =
        db.query(QStringLiteral("SELECT cust_no, st_code, addr_detail FROM customers WHERE tel1 = ?"), {known}).value(0);
    ASSERT_EQ(customer.size(), 3) << "the demo seeds a customer of store20's store";
    ASSERT_TRUE(db.query(QStringLiteral("SELECT 1 FROM customers WHERE tel1 = ?"), {kUnknownCaller}).isEmpty());
    db.run(QStringLiteral("DELETE FROM store_areas WHERE st_code = ?"), {customer[1]});
    db.run(QStringLiteral("INSERT INTO store_areas(st_code, sort_no, dong, sigungu, sido) VALUES(?, 1, ?, '강남구', "
                          "'서울특별시')"),
           {customer[1], kDong});
    startAs(QStringLiteral("store20"));
    frm_Main->btnMainOrder->click();
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();

    // The numbers typed in turn, each with Enter and 과거이용내역 closed after it; between
    // them, what the user does after the first lookup.
    const auto takeOrder = [&](const QStringList& numbers,
                               const std::function<void(TfrmJON01*)>& between) -> StoredOrder {
        frm_Main->cxBtnJoin->click();
        TfrmJON01* window = current();
        QApplication::setActiveWindow(window->window());
        QLineEdit* tel = window->pnlCustomer->cxtCuTel;
        for (const QString& number : numbers) {
            if (number != numbers.first())
                between(window);
            tel->setFocus();
            tel->selectAll();
            QTest::keyClicks(tel, number);
            QTest::keyClick(tel, Qt::Key_Return);
            if (number == known) {
                EXPECT_EQ(window->record.CustNo, customer[0]) << boxes.shownText().toStdString();
                EXPECT_EQ(window->pnlDelivery->cxedEtc->text(), customer[2]);
            }
            if (frmJON012 && frmJON012->isVisible())
                frmJON012->btnClose->click();
        }
        // Nothing of the customer found before stays in the form.
        EXPECT_EQ(window->record.CustNo.toStdString(), "");
        for (const QLineEdit* point : {window->pnlDelivery->cxtEndXval, window->pnlDelivery->cxtEndYval})
            EXPECT_EQ(point->text().toStdString(), "") << point->objectName().toStdString();
        EXPECT_EQ(window->pnlDelivery->memArea1->toPlainText().toStdString(), "");
        EXPECT_TRUE(frm_JON30 && frm_JON30->isVisible()) << "a caller nobody knows starts on the dong tiles";
        if (!frm_JON30)
            return {};
        QTableWidget* tiles = frm_JON30->grd_dongView;
        const QTableWidgetItem* tile = tiles->item(0, 0);
        EXPECT_TRUE(tile && tile->text().endsWith(kDong));
        if (!tile)
            return {};
        QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, tiles->visualItemRect(tile).center());
        EXPECT_TRUE(window->pnlDelivery->memArea1->toPlainText().startsWith(QStringLiteral("강남구 역삼동")))
            << window->pnlDelivery->memArea1->toPlainText().toStdString();
        addGoodsOf(window, customer[1]);
        const qint64 before = lastOrderRow();
        boxes.clear();
        window->pnlBtnBottom->cxButton17->click();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        return storedAfter(before);
    };
    const auto nothing = [](TfrmJON01*) {};

    const StoredOrder direct = takeOrder({kUnknownCaller}, nothing);
    ASSERT_FALSE(direct.empty()) << "one order stored";
    EXPECT_EQ(direct.at("cust_serial"), "0");
    EXPECT_EQ(direct.at("cust_count"), "1");
    EXPECT_EQ(direct.at("cust_tel1"), kUnknownCaller.toStdString());
    EXPECT_EQ(direct.at("dest9"), "");

    const StoredOrder retyped = takeOrder({known, kUnknownCaller}, nothing);
    ASSERT_FALSE(retyped.empty()) << "one order stored";
    for (const auto& [column, value] : direct)
        EXPECT_EQ(retyped.at(column), value) << column;

    // The detail the user typed over the customer's after the lookup is the user's: it stays.
    const QString typedDetail = QStringLiteral("102동 201호");
    const StoredOrder typedOver = takeOrder({known, kUnknownCaller}, [&](TfrmJON01* window) {
        QLineEdit* detail = window->pnlDelivery->cxedEtc;
        detail->setFocus();
        detail->selectAll();
        QTest::keyClick(detail, Qt::Key_Backspace);
        typeInOrder(window, detail, typedDetail);
    });
    ASSERT_FALSE(typedOver.empty()) << "one order stored";
    for (const auto& [column, value] : direct)
        EXPECT_EQ(typedOver.at(column), column == "dest9" ? typedDetail.toStdString() : value) << column;
}

// A store's customer with orders of earlier days: each past order went from the store to the
// customer's address, as the window stores an order, so a double-click on one in
// 과거이용내역 gives the form back the address the lookup had filled, not an empty one.
TEST_F(OrderAsShownDemo, AStoreCustomersPastOrderGivesBackTheAddressItWentTo) {
    const QString known = QStringLiteral("0105000032");
    const QStringList customer =
        db.query(QStringLiteral("SELECT cust_no, st_code, addr1, addr2, addr3, addr4, addr5, addr6, addr7, addr8, "
                                "addr_detail, map_x, map_y FROM customers WHERE tel1 = ?"),
                 {known})
            .value(0);
    ASSERT_EQ(customer.size(), 13) << "the demo seeds a customer of store20's store";
    const QStringList store =
        db.query(QStringLiteral("SELECT addr_sido, addr_sigungu, addr_dong, addr_ri, addr_bunji, addr_road, addr_bldg, "
                                "addr_place, addr_detail, map_x, map_y FROM stores WHERE st_code = ?"),
                 {customer[1]})
            .value(0);
    ASSERT_EQ(store.size(), 11);
    const QStringList placeColumns = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "_x", "_y"};
    const std::string wentTo = customer.mid(2).join(u'|').toStdString();
    const std::string startedAt = store.join(u'|').toStdString();
    const auto placeOf = [&](const QString& orderNo, const QString& prefix) {
        QStringList columns;
        for (const QString& c : placeColumns)
            columns.append(prefix + c);
        return db.query(QStringLiteral("SELECT %1 FROM orders WHERE order_no = ?").arg(columns.join(u',')), {orderNo})
            .value(0)
            .join(u'|')
            .toStdString();
    };

    startAs(QStringLiteral("store20"));
    frm_Main->btnMainOrder->click();
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    frm_Main->cxBtnJoin->click();
    TfrmJON01* window = current();
    QApplication::setActiveWindow(window->window());
    QLineEdit* tel = window->pnlCustomer->cxtCuTel;
    tel->setFocus();
    QTest::keyClicks(tel, known);
    QTest::keyClick(tel, Qt::Key_Return);
    ASSERT_EQ(window->record.CustNo, customer[0]) << boxes.shownText().toStdString();
    ASSERT_TRUE(frmJON012 && frmJON012->isVisible());
    const GridModel* orders = frmJON012->orderList();
    ASSERT_GT(orders->recordCount(), 0) << "the customer has orders of earlier days";

    const auto addressShown = [window] {
        const auto* d = window->pnlDelivery;
        return QStringList{d->memArea1->toPlainText(), d->cxedEtc->text(), d->cxtEndXval->text(),
                           d->cxtEndYval->text()}
            .join(u'|')
            .toStdString();
    };
    const std::string looked = addressShown();
    ASSERT_NE(looked.find(customer[10].toStdString()), std::string::npos) << looked;
    QTableView* view = frmJON012->cxGVeOrderList;
    for (int r = 0; r < orders->recordCount(); ++r) {
        const QString orderNo = orders->value(r, kPastOrderShown + 1);
        SCOPED_TRACE(orderNo.toStdString());
        EXPECT_EQ(placeOf(orderNo, QStringLiteral("dest")), wentTo);
        EXPECT_EQ(placeOf(orderNo, QStringLiteral("start")), startedAt);
        const QModelIndex index = view->model()->index(orders->rowOfRecord(r), 2);
        view->setCurrentIndex(index);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        EXPECT_EQ(addressShown(), looked);
    }
}

// A place the map files do not know, typed into the destination: the desk is told beside the
// field, the text stays for it to mend; the delivery without a destination is not stored and
// the box says what is missing.
TEST_F(OrderAsShownDemo, AnUnknownPlaceIsToldBesideItsFieldAndADeliveryWithoutDestinationIsNotStored) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    // A caller nobody knows: no address of a lookup stands in for the destination.
    QString storeCode;
    TfrmJON01* window = ringDeliveryStore(storeCode, kUnknownCaller);
    ASSERT_NE(window, nullptr) << boxes.shownText().toStdString();
    QLineEdit* dong = window->pnlDelivery->cxedDong;
    QLineEdit* detail = window->pnlDelivery->cxedDeatil;

    // The text typed and Enter: the text stays and the note beside the field tells it.
    const auto enterUnknown = [window](QLineEdit* field, const QString& text, const char* noteName,
                                       const QString& told) -> QLabel* {
        typeInOrder(window, field, text);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), text);
        QLabel* shown = note(window, noteName);
        EXPECT_TRUE(shown && shown->isVisible()) << noteName;
        EXPECT_EQ(shown ? shown->text() : QString(), told);
        return shown;
    };
    QLabel* dongNote = enterUnknown(dong, QStringLiteral("없는동"), "lblDongUnknown", QStringLiteral("찾을 수 없는 동입니다"));
    ASSERT_NE(dongNote, nullptr);

    // The dong mended; a place the dong's map does not hold.
    dong->selectAll();
    typeInOrder(window, dong, kDong);
    EXPECT_FALSE(dongNote->isVisible()) << "the note went with the text it was about";
    QTest::keyClick(dong, Qt::Key_Return);
    ASSERT_EQ(window->pnlDelivery->lblEndAreaName->text(), QStringLiteral("강남구 역삼동"));
    QLabel* detailNote =
        enterUnknown(detail, QStringLiteral("아무데"), "lblDetailUnknown", QStringLiteral("찾을 수 없는 상세주소입니다"));
    ASSERT_NE(detailNote, nullptr);

    addGoodsOf(window, storeCode);
    const qint64 before = lastOrderRow();
    boxes.clear();
    window->pnlBtnBottom->cxButton17->click();
    EXPECT_EQ(lastOrderRow(), before) << "no order without a destination";
    EXPECT_TRUE(boxes.sawMessage(QStringLiteral("배달할 도착지가 없습니다.\r\n도착지의 동과 상세주소를 입력해주세요.")))
        << boxes.shownText().toStdString();
    EXPECT_EQ(window->windowTitle().left(1), QStringLiteral("C")) << "the window stays with what was typed";
    EXPECT_EQ(detail->text(), QStringLiteral("아무데"));

    // The place found, the same order goes.
    detail->selectAll();
    typeInOrder(window, detail, kPlace);
    QTest::keyClick(detail, Qt::Key_Return);
    EXPECT_FALSE(detailNote->isVisible());
    boxes.clear();
    window->pnlBtnBottom->cxButton17->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const StoredOrder stored = storedAfter(before);
    ASSERT_FALSE(stored.empty()) << "one order stored";
    EXPECT_EQ(stored.at("dest8"), kPlace.toStdString());
}

// The desk retypes a registered goods' name in the 상품명 cell of the goods grid (F2, the new
// name, Enter): the order's goods summary, made from the cells, carries the name typed; the
// goods line carries the goods' registered name, as every registered item's line does.
TEST_F(OrderAsShownDemo, AGoodsNameRetypedInTheGridIsTheSummarysAndTheLineKeepsTheRegisteredName) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    QString storeCode;
    TfrmJON01* window = ringDeliveryStore(storeCode);
    ASSERT_NE(window, nullptr) << boxes.shownText().toStdString();
    typeInOrder(window, window->pnlDelivery->cxedDong, kDong);
    press(Qt::Key_Return);
    typeInOrder(window, window->pnlDelivery->cxedDeatil, kPlace);
    press(Qt::Key_Return);
    addGoodsOf(window, storeCode);

    QTableWidget* grid = window->pnlGoods->cxGrid2;
    ASSERT_EQ(grid->rowCount(), 1);
    const QString registered = grid->item(0, kGoodsName)->text();
    const QString typed = QStringLiteral("김치찌개 곱빼기 덜 맵게, 공기밥 두 개 추가하고 반찬은 따로 담아 주세요 부탁");
    ASSERT_NE(typed, registered);
    grid->setFocus();
    grid->setCurrentCell(0, kGoodsName);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible())
        << "F2 edits the cell; flags " << int(grid->item(0, kGoodsName)->flags());
    editor->selectAll();
    text_entry::commitSyllables(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid takes an editor's text after the key, from the event loop.
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->item(0, kGoodsName)->text(), typed);

    const qint64 before = lastOrderRow();
    boxes.clear();
    window->pnlBtnBottom->cxButton17->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const StoredOrder stored = storedAfter(before);
    ASSERT_FALSE(stored.empty()) << "one order stored";
    EXPECT_EQ(stored.at("goods line 1 goods_name"), registered.toStdString());
    EXPECT_EQ(stored.at("goods_summary"), typed.left(47).toStdString());
}

// A function key acts while its button is enabled, shown or not: a delivery form shows
// 배달요청 and 문의등록 but no 대기, and F10 there stores a 대기 order, F9 the delivery. An
// order opened by 수정 shows 수정(F7) and 종료(F8) alone, and F9, F10 and F12 there store no
// second order from it and leave the tab as it was.
TEST_F(OrderAsShownDemo, AFunctionKeyActsWhileItsButtonIsEnabledButStoresNoSecondOrderOfAnOpenedOne) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    const auto deliveryForm = [this]() -> TfrmJON01* {
        QString storeCode;
        TfrmJON01* window = ringDeliveryStore(storeCode);
        if (!window)
            return nullptr;
        typeInOrder(window, window->pnlDelivery->cxedDong, kDong);
        press(Qt::Key_Return);
        typeInOrder(window, window->pnlDelivery->cxedDeatil, kPlace);
        press(Qt::Key_Return);
        addGoodsOf(window, storeCode);
        QApplication::setActiveWindow(window->window());
        return window;
    };
    const struct {
        Qt::Key key;
        const char* status;
    } keys[] = {{Qt::Key_F10, "6"}, {Qt::Key_F9, "1"}};
    QString orderNo;
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
        TfrmJON01* window = deliveryForm();
        ASSERT_NE(window, nullptr) << boxes.shownText().toStdString();
        ASSERT_FALSE(window->pnlBtnBottom->btnCmdWait->isVisibleTo(window)) << "the delivery form offers 대기";
        const qint64 before = lastOrderRow();
        boxes.clear();
        press(k.key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
        const StoredOrder stored = storedAfter(before);
        ASSERT_FALSE(stored.empty()) << "the key stored no order";
        EXPECT_EQ(stored.at("status"), k.status);
        EXPECT_EQ(stored.at("kind"), "2");
        orderNo = db.scalar(QStringLiteral("SELECT order_no FROM orders WHERE rowid > ?"), {QString::number(before)});
        if (!window->windowTitle().isEmpty() && window->tmFormClose->isActive())
            window->tmFormCloseTimer();
    }

    // The order opened again from the board.
    frm_JON03->rb_SearchClick();
    const int record = frm_JON03->boardModel->visibleIndexOf(orderNo);
    ASSERT_GE(record, 0) << "the board shows the order";
    frm_JON03->sg_counselCellDblClick(frm_JON03->boardModel->index(frm_JON03->boardModel->rowOfRecord(record), 0));
    TfrmJON01* opened = current();
    ASSERT_TRUE(opened && opened->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
    const StoredOrder asSaved = storedOrder(orderNo);
    opened->pnlDelivery->cxedEtc->setFocus();
    for (Qt::Key key : {Qt::Key_F9, Qt::Key_F10, Qt::Key_F12}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const qint64 before = lastOrderRow();
        QApplication::setActiveWindow(opened->window());
        press(key);
        QCoreApplication::processEvents();
        EXPECT_EQ(lastOrderRow(), before) << "an opened order stored a new one";
        EXPECT_EQ(opened->windowTitle(), QStringLiteral("수정")) << "the tab closed";
        EXPECT_EQ(storedOrder(orderNo), asSaved) << "the opened order changed";
    }
}

// Text that comes into 도착지 and 상품명 by any way (typed, composed, Ctrl+V, the context
// menu's 붙여넣기, a drop) is searched as typed text is: 역삼동 and Enter choose the dong, a
// goods name opens the list of goods.
TEST_F(OrderAsShownDemo, TextThatComesByAnyWayIsSearchedAsTypedTextIs) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    for (const TextWay way : kEveryTextWay) {
        SCOPED_TRACE(nameOf(way));
        QString storeCode;
        // A caller nobody knows: no looked-up address stands in the destination.
        TfrmJON01* window = ringDeliveryStore(storeCode, kUnknownCaller);
        ASSERT_NE(window, nullptr) << boxes.shownText().toStdString();
        const auto searched = [window] { return QTest::qWaitFor([window] { return !window->tmr_area->isActive(); }, 3000); };

        QLineEdit* dong = window->pnlDelivery->cxedDong;
        dong->setFocus();
        enterText(dong, way, kDong);
        ASSERT_EQ(dong->text(), kDong);
        EXPECT_TRUE(searched());
        QTest::keyClick(dong, Qt::Key_Return);
        EXPECT_EQ(window->pnlDelivery->lblEndAreaName->text(), QStringLiteral("강남구 역삼동"));
        EXPECT_FALSE(note(window, "lblDongUnknown")->isVisible()) << "told 찾을 수 없는 동입니다";

        QString goodsName;
        for (int row = 0; row < g_GoodsListA().count() && goodsName.isEmpty(); ++row)
            if (g_GoodsListA().at(row).StCode() == storeCode)
                goodsName = g_GoodsListA().at(row).GoodsName();
        ASSERT_FALSE(goodsName.isEmpty()) << "the store sells nothing";
        QLineEdit* goods = window->pnlGoods->cxedGoodsName;
        goods->setFocus();
        enterText(goods, way, goodsName);
        ASSERT_EQ(goods->text(), goodsName);
        EXPECT_TRUE(searched());
        EXPECT_TRUE(window->pnlGoods->pnl_Goods->isVisibleTo(window)) << "no list of goods";
        EXPECT_GT(window->pnlGoods->cxVelmorGoods->rowCount(), 0);
        window->proc_FunctionKey(119);
    }
}

// 추가접수 of a delivery order takes its goods price but none of its goods: the new order stores
// what the price leaves over as one 임의상품 line, which the grid shows before the save (the
// lines stored are the lines shown), and its goods summary names that line, as every later save
// names it; an unchanged 수정 of it leaves the summary and the line as they are.
TEST_F(OrderAsShownDemo, AMoreOrdersGoodsSummaryNamesItsLineFromTheFirstSave) {
    startAs(QStringLiteral("counsel10"));
    ASSERT_EQ(ended, 0) << boxes.shownText().toStdString();
    const QString model = db.scalar(
        QStringLiteral("SELECT order_no FROM orders WHERE seeded = 1 AND kind = '2' AND status = '1' AND "
                       "CAST(goods_amt AS INTEGER) > 0 AND agency_st_code IN (SELECT st_code FROM stores WHERE "
                       "br_code = ?) ORDER BY order_no LIMIT 1"),
        {kBrGangnam});
    ASSERT_FALSE(model.isEmpty()) << "the demo data: no delivery order of 강남 with goods";
    Tfrm_JON03* board = frm_JON03;
    board->rb_SearchClick();
    const auto rowOf = [board](const QString& orderNo) {
        const int record = board->boardModel->visibleIndexOf(orderNo);
        return record < 0 ? -1 : board->boardModel->rowOfRecord(record);
    };
    const int row = rowOf(model);
    ASSERT_GE(row, 0) << "the board shows the order";
    board->sg_counselCellClick(board->boardModel->index(row, 0), false, {});
    board->AcceptFromCreate(model, 2, QStringLiteral("추가접수"), row);
    TfrmJON01* window = current();
    ASSERT_TRUE(window && window->windowTitle().startsWith(QStringLiteral("신규-"))) << boxes.shownText().toStdString();
    const QString distance = db.scalar(QStringLiteral("SELECT distance FROM orders WHERE order_no = ?"), {model});
    EXPECT_DOUBLE_EQ(window->Panel16->curKm->value(), distance.toDouble()) << "the distance shown is not the order's";

    // The goods lines the grid shows when the save is pressed, without the store: a line of no
    // store's goods is stored under the order's.
    QStringList shown;
    for (const QString& line : shownGoodsLines(window))
        shown.append(line.left(line.lastIndexOf(QStringLiteral(" @"))));
    const qint64 before = lastOrderRow();
    boxes.clear();
    window->pnlBtnBottom->cxButton17->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
    const StoredOrder stored = storedAfter(before);
    ASSERT_FALSE(stored.empty()) << "one order stored";
    const QString orderNo =
        db.scalar(QStringLiteral("SELECT order_no FROM orders WHERE rowid > ?"), {QString::number(before)});
    QStringList storedLines;
    for (const QStringList& line : db.query(QStringLiteral("SELECT goods_name, unit_price, quantity FROM order_goods "
                                                           "WHERE order_no = ? ORDER BY line_no"),
                                            {orderNo}))
        storedLines.append(
            QStringLiteral("%1 %2x%3").arg(line[0]).arg(line[1].toDouble()).arg(line[2].toDouble()));
    EXPECT_EQ(storedLines.join(QStringLiteral("; ")).toStdString(), shown.join(QStringLiteral("; ")).toStdString())
        << "the goods lines stored are not the lines the grid showed";
    const auto lines = [this, &orderNo] {
        QStringList names;
        for (const QStringList& line :
             db.query(QStringLiteral("SELECT goods_name FROM order_goods WHERE order_no = ? ORDER BY line_no"), {orderNo}))
            names.append(line[0]);
        return names;
    };
    ASSERT_EQ(lines(), QStringList{QStringLiteral("임의상품")});
    EXPECT_EQ(stored.at("goods_summary"), "임의상품") << "the summary names the line stored beside it";

    board->rb_SearchClick();
    const int saved = rowOf(orderNo);
    ASSERT_GE(saved, 0) << "the board shows the new order";
    board->sg_counselCellDblClick(board->boardModel->index(saved, 0));
    TfrmJON01* opened = current();
    ASSERT_TRUE(opened && opened->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
    EXPECT_DOUBLE_EQ(opened->Panel16->curKm->value(), QString::fromStdString(stored.at("distance")).toDouble())
        << "the distance shown is not the order's";
    opened->proc_FunctionKey(118);
    EXPECT_EQ(storedOrder(orderNo).at("goods_summary"), stored.at("goods_summary")) << "an unchanged 수정 rewrote it";
    EXPECT_EQ(lines(), QStringList{QStringLiteral("임의상품")});
}

} // namespace
