// The route an order is stored with is the route its form shows, through the real program
// against the demo server: a 퀵 order without its destination or its start, and a 주문대행
// order without its destination, are refused as a delivery without destination is, and a
// place the map does not hold keeps nothing of the place its first letters found, and is told
// where the desk can read it. An order that came without a point is changed by 수정 as long as
// the desk leaves its address as it came.
#include "core/session/hosts.h"
#include "orders/reception/order_record.h"
#include "orders/reception/tfrm_jon32.h"
#include "tests/support/desk_demo_test.h"
#include "tests/support/order_typing.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kQuickNumber = QStringLiteral("025557979"); // 강남지사's 퀵 number
const QString kOrderNumber = QStringLiteral("025550101"); // 강남지사's 주문대행 number
const QString kDeliveryStore = QStringLiteral("025020000"); // 강남 한식당
const QString kUnknownCaller = QStringLiteral("01077770040"); // nobody's number
const QString kKnownCaller = QStringLiteral("01030100003"); // a customer with a stored address
const QString kNoDestination = QStringLiteral("배달할 도착지가 없습니다.\r\n도착지의 동과 상세주소를 입력해주세요.");
const QString kNoStart = QStringLiteral("픽업할 출발지가 없습니다.\r\n출발지의 동과 상세주소를 입력해주세요.");
constexpr int kVkF10 = 121;

class RouteAsShownDemo : public DeskDemoTest {
protected:
    void SetUp() override {
        DeskDemoTest::SetUp();
        if (!HasFatalFailure())
            startDesk(QStringLiteral("counsel10"));
    }
    // A ring on the number dialled from the caller; with a lookup, Enter in the number field
    // the ring filled (the store's second number for a delivery, 고객전화 otherwise).
    TfrmJON01* ring(const QString& dialled, const QString& caller, bool lookUp) {
        if (!host<CallerIdBoardHost>()->ringFromServer(dialled, caller))
            return nullptr;
        TfrmJON01* window = current();
        if (frm_Jon32 && frm_Jon32->isVisible())
            QTest::keyClick(frm_Jon32, Qt::Key_Escape);
        if (lookUp) {
            QLineEdit* tel =
                dialled == kDeliveryStore ? window->pnlCustomer->cxtCuTel2 : window->pnlCustomer->cxtCuTel;
            tel->setFocus();
            QTest::keyClick(tel, Qt::Key_Return);
        }
        return window;
    }
    static void typePlace(TfrmJON01* window, QLineEdit* dong, QLineEdit* detail, const QString& place) {
        typeInOrder(window, dong, QStringLiteral("역삼동"));
        QTest::keyClick(dong, Qt::Key_Return);
        typeInOrder(window, detail, place);
        QTest::keyClick(detail, Qt::Key_Return);
    }
    // The save key pressed: nothing is stored, the form stays and the refusal is told.
    void expectRefused(TfrmJON01* window, int key, const QString& told) {
        const qint64 last = lastStoredRow(db);
        boxes.clear();
        window->proc_FunctionKey(key);
        closeAfterSave(window);
        EXPECT_TRUE(ordersStoredAfter(db, last).isEmpty()) << "stored: " << key;
        EXPECT_FALSE(window->windowTitle().isEmpty()) << "the form stays";
        EXPECT_TRUE(boxes.sawMessage(told)) << key << ": " << boxes.shownText().toStdString();
    }
};

// A 퀵 ring and a save key at once, or with only one end of the errand, and a 주문대행 ring
// with its goods but no destination (the goods go to the customer): refused by F9 (접수) and
// F10 (대기) alike, with what is missing told; once the form shows the route the order is
// stored with it.
TEST_F(RouteAsShownDemo, AnOrderWithoutItsDestinationOrAnErrandWithoutItsStartIsRefused) {
    const struct {
        const char* road;
        QString dialled;
        QString caller;
        bool lookUp;           // Enter in 고객전화: a 퀵 customer's address becomes the start
        bool destinationFirst; // the 퀵 destination typed before the save
        QString told;
    } roads[] = {
        {"퀵, a caller nobody knows, the save at once", kQuickNumber, kUnknownCaller, false, false, kNoDestination},
        {"퀵, the customer's address as the start, no destination", kQuickNumber, kKnownCaller, true, false,
         kNoDestination},
        {"퀵, a destination but no start", kQuickNumber, kUnknownCaller, true, true, kNoStart},
        {"주문대행, a caller nobody knows, goods but no destination", kOrderNumber, kUnknownCaller, true, false,
         kNoDestination},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        TfrmJON01* window = ring(r.dialled, r.caller, r.lookUp);
        ASSERT_NE(window, nullptr) << boxes.shownText().toStdString();
        const bool quick = r.dialled == kQuickNumber;
        ASSERT_TRUE((quick ? window->pnlServiceKind->cxRadioButton3 : window->pnlServiceKind->cxRadioButton1)
                        ->isChecked());
        QLineEdit* dong2 = window->pnlAddr2->cxedDong2;
        QLineEdit* detail2 = window->pnlAddr2->cxedDeatil2;
        if (r.destinationFirst)
            typePlace(window, dong2, detail2, QStringLiteral("대림타워"));
        if (!quick) {
            // 된장찌개 as the goods list offers it: without a destination every store is near.
            typeInOrder(window, window->pnlGoods->cxedGoodsName, QStringLiteral("된장찌개"));
            ASSERT_GT(window->pnlGoods->cxVelmorGoods->rowCount(), 0);
            window->pnlGoods->proc_GoodsAddFromSearch(0, 1);
            ASSERT_EQ(window->draft.goods().size(), 1);
        }
        for (int key : {int(kVkF9), kVkF10})
            expectRefused(window, key, r.told);

        if (quick && !r.destinationFirst)
            typePlace(window, dong2, detail2, QStringLiteral("대림타워"));
        if (window->pnlDelivery->cxtEndXval->text().isEmpty())
            typePlace(window, window->pnlDelivery->cxedDong, window->pnlDelivery->cxedDeatil,
                      quick ? QStringLiteral("역삼빌딩") : QStringLiteral("대림타워"));
        const StoredOrder stored = saveNew(window, kVkF9, kOwnColumns);
        ASSERT_FALSE(stored.isEmpty()) << boxes.shownText().toStdString();
        EXPECT_EQ(stored.value(QStringLiteral("order.dest8")).toStdString(), "대림타워");
        EXPECT_FALSE(stored.value(QStringLiteral("order.start_x")).isEmpty());
        EXPECT_GT(stored.value(QStringLiteral("order.service_fee")).toDouble(), 0);
    }
}

// 역삼동, then a place the map does not hold typed a syllable at a pause: 역삼 finds 역삼빌딩
// and the row takes it; 역삼아파트 finds nothing, and the row keeps nothing of 역삼빌딩 — its
// point, its name, its address record — whether the desk presses Enter (the note tells it,
// readable over an empty label) or the save key straight away (refused: no destination).
TEST_F(RouteAsShownDemo, APlaceTheMapDoesNotHoldKeepsNothingOfThePlaceItsFirstLettersFound) {
    const struct {
        const char* kind;
        QString dialled;
        std::function<QLineEdit*(TfrmJON01*)> dong, detail, x, y;
        std::function<QLabel*(TfrmJON01*)> detailLabel, note;
        std::function<QPlainTextEdit*(TfrmJON01*)> memo;
    } rows[] = {
        {"배달대행, the one address row", kDeliveryStore, [](TfrmJON01* w) { return w->pnlDelivery->cxedDong; },
         [](TfrmJON01* w) { return w->pnlDelivery->cxedDeatil; },
         [](TfrmJON01* w) { return w->pnlDelivery->cxtEndXval; },
         [](TfrmJON01* w) { return w->pnlDelivery->cxtEndYval; },
         [](TfrmJON01* w) { return w->pnlDelivery->lblEndDetailName; },
         [](TfrmJON01* w) { return w->pnlDelivery->lblDetailUnknown; },
         [](TfrmJON01* w) { return w->pnlDelivery->memArea1; }},
        {"퀵, the destination row", kQuickNumber, [](TfrmJON01* w) { return w->pnlAddr2->cxedDong2; },
         [](TfrmJON01* w) { return w->pnlAddr2->cxedDeatil2; },
         [](TfrmJON01* w) { return w->pnlAddr2->cxtEndXval2; },
         [](TfrmJON01* w) { return w->pnlAddr2->cxtEndYval2; },
         [](TfrmJON01* w) { return w->pnlAddr2->lblEndDetailName2; },
         [](TfrmJON01* w) { return w->pnlAddr2->lblDetailUnknown2; },
         [](TfrmJON01* w) { return w->pnlAddr2->memArea2; }},
    };
    const QString partial = QStringLiteral("역삼빌딩");
    for (const auto& r : rows)
        for (const bool enter : {true, false}) {
            SCOPED_TRACE(std::string(r.kind) + (enter ? ", Enter" : ", the save key straight away"));
            TfrmJON01* window = ring(r.dialled, kUnknownCaller, true);
            ASSERT_NE(window, nullptr) << boxes.shownText().toStdString();
            QLineEdit* dong = r.dong(window);
            QLineEdit* detail = r.detail(window);
            typeInOrder(window, dong, QStringLiteral("역삼동"));
            QTest::keyClick(dong, Qt::Key_Return);
            for (const QChar syllable : QStringLiteral("역삼아파트")) {
                typeInOrder(window, detail, QString(syllable));
                if (detail->text() == QStringLiteral("역삼"))
                    ASSERT_TRUE(r.detailLabel(window)->text().contains(partial)) << "the first letters find it";
            }
            EXPECT_TRUE(r.x(window)->text().isEmpty()) << r.x(window)->text().toStdString();
            EXPECT_TRUE(r.y(window)->text().isEmpty()) << r.y(window)->text().toStdString();
            EXPECT_FALSE(r.detailLabel(window)->text().contains(partial));
            EXPECT_FALSE(r.memo(window)->toPlainText().contains(partial));
            EXPECT_FALSE(window->draft.route().destReal.contains(partial)) << window->draft.route().destReal.toStdString();
            if (enter) {
                QTest::keyClick(detail, Qt::Key_Return);
                QLabel* note = r.note(window);
                ASSERT_TRUE(note->isVisible());
                EXPECT_EQ(note->text(), QStringLiteral("찾을 수 없는 상세주소입니다"));
                for (QLabel* other : note->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                    if (other != note && other->isVisible() && !other->text().isEmpty())
                        EXPECT_FALSE(other->geometry().intersects(note->geometry()))
                            << "the note is drawn over " << other->objectName().toStdString() << ": "
                            << other->text().toStdString();
            }
            expectRefused(window, kVkF9, kNoDestination);
            window->btnCmdExitClick();
        }
}

// Orders of each kind that came without a point (taken by another program): opened by 수정,
// a memo added and 수정(F7) stores them with the memo and the address as they came; opened
// again, a place the map does not hold typed over the destination is refused as a new order's
// would be, and the order stays as it was.
TEST_F(RouteAsShownDemo, AnOpenedOrderWithoutAPointIsChangedUnlessItsAddressIsChangedToOneWithout) {
    constexpr int kVkF7 = 118;
    const struct {
        const char* kind;
        const char* code;
        QStringList pointless; // the columns emptied
        bool twoRows;
    } orders[] = {
        {"배달대행", "2", {"dest_x", "dest_y"}, false},
        {"주문대행", "1", {"dest_x", "dest_y"}, false},
        {"퀵", "3", {"dest_x", "dest_y", "start_x", "start_y"}, true},
    };
    frm_JON03->rb_SearchClick();
    for (const auto& o : orders) {
        SCOPED_TRACE(o.kind);
        QString orderNo;
        for (const QStringList& row : db.query(QStringLiteral("SELECT order_no FROM orders WHERE seeded = 1 AND kind = ? "
                                                              "AND status = '1' AND IFNULL(lock_holder, '') = '' "
                                                              "ORDER BY order_no"),
                                               {QString::fromLatin1(o.code)}))
            if (frm_JON03->boardModel->visibleIndexOf(row[0]) >= 0) {
                orderNo = row[0];
                break;
            }
        ASSERT_FALSE(orderNo.isEmpty()) << "an accepted order of the day on the board";
        for (const QString& column : o.pointless)
            db.run(QStringLiteral("UPDATE orders SET %1 = '' WHERE order_no = ?").arg(column), {orderNo});

        TfrmJON01* window = openFromBoard(orderNo);
        ASSERT_TRUE(window && window->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
        QPlainTextEdit* memo = window->Panel12->meoBigo;
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral(" B2"));
        const QString remark = memo->toPlainText();
        const StoredOrder before = storedOrder(db, orderNo, kOwnColumns);
        boxes.clear();
        window->proc_FunctionKey(kVkF7);
        closeAfterSave(window);
        EXPECT_FALSE(boxes.sawMessage(kNoDestination) || boxes.sawMessage(kNoStart)) << boxes.shownText().toStdString();
        EXPECT_TRUE(window->windowTitle().isEmpty()) << "the edit stays unsaved";
        // The save measures the distance from the points, which this order lacks.
        StoredOrder expected = before;
        expected[QStringLiteral("order.remark")] = remark;
        expected[QStringLiteral("order.distance")] = QStringLiteral("0");
        EXPECT_EQ(storedDifferences(expected, storedOrder(db, orderNo, kOwnColumns)).toStdString(), "");

        window = openFromBoard(orderNo);
        ASSERT_TRUE(window && window->windowTitle() == QStringLiteral("수정")) << boxes.shownText().toStdString();
        const StoredOrder changed = storedOrder(db, orderNo, kOwnColumns);
        QLineEdit* dong = o.twoRows ? window->pnlAddr2->cxedDong2 : window->pnlDelivery->cxedDong;
        QLineEdit* detail = o.twoRows ? window->pnlAddr2->cxedDeatil2 : window->pnlDelivery->cxedDeatil;
        typePlace(window, dong, detail, QStringLiteral("역삼아파트"));
        expectRefused(window, kVkF7, kNoDestination);
        EXPECT_EQ(storedDifferences(changed, storedOrder(db, orderNo, kOwnColumns)).toStdString(), "");
        window->btnCmdExitClick();
    }
}

} // namespace
