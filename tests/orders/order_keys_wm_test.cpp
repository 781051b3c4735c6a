// The order form and the windows around it from the keyboard, under a window manager (openbox
// on an X display of the test's own, at a desk's 1366x768): every key goes through the X server
// (xdotool) to the window the window manager gave the keys to, as the desk's keys do.
#include "core/grid/grid_model.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon019.h"
#include "tests/orders/counsel_desk_wm.h"
#include "tests/support/x_keys.h"

#include <QApplication>
#include <QTableView>
#include <QWindow>
#include <gtest/gtest.h>
#include <ostream>

// A failed comparison shows the texts, not their bytes.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// 김민준 rings on the number of the store 강남 한식당.
const QString kCaller = QStringLiteral("01030100001");
const QString kStoreNumber = QStringLiteral("025020000");
const QString kStoreName = QStringLiteral("강남 한식당");

std::string focused() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "<none>";
    return focus->objectName().toStdString() + " in " + focus->window()->objectName().toStdString();
}

bool shownSoon(const QWidget* window) {
    return QTest::qWaitFor(
        [window] { return window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed(); },
        5000);
}

class OrderKeysUnderWindowManager : public CounselDeskUnderWindowManager {};

// 접수 opens a 배달대행 order with 가맹점조회 beside it. In its list Down walks the rows and
// Enter picks the row it stands on, as a double click does: the store becomes the order's
// caller and the window goes.
TEST_F(OrderKeysUnderWindowManager, EnterOnAStoreLookupRowPicksTheStore) {
    Tfrm_JON03* board = frm_JON03;
    ASSERT_TRUE(boardInFront());
    x_keys::click(frm_Main->cxBtnJoin); // the toolbar's 접수
    ASSERT_TRUE(QTest::qWaitFor([board] { return board->cxTabControl1->count() == 1; }, 10000))
        << "접수 opened no tab: " << boxes.shownText().toStdString();
    TfrmJON01* order = board->orderTabs().current();
    ASSERT_TRUE(order);
    ASSERT_TRUE(frmJON019 && shownSoon(frmJON019)) << "접수 showed no 가맹점조회";

    const GridModel* stores = frmJON019->storeModel();
    int record = -1;
    for (int r = 0; r < stores->recordCount() && record < 0; ++r)
        if (stores->value(r, StoreLookupColumn::StoreName) == kStoreName)
            record = r;
    ASSERT_GE(record, 0) << "가맹점조회 lists no " << kStoreName.toStdString();
    const int row = stores->rowOfRecord(record);
    const QString code = stores->value(record, StoreLookupColumn::StoreCode);
    const QString number = stores->value(record, StoreLookupColumn::Tel).remove(QLatin1Char('-'));

    QTableView* list = frmJON019->cxGridStore;
    x_keys::click(list->viewport(), list->visualRect(stores->index(stores->rowOfRecord(0), 1)).center());
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); }, 5000)) << focused() << placeText(frmJON019);
    x_keys::press("Home");
    for (int i = list->currentIndex().row(); i < row; ++i)
        x_keys::press("Down");
    ASSERT_EQ(list->currentIndex().row(), row);
    boxes.clear();
    x_keys::press("Return");
    EXPECT_TRUE(QTest::qWaitFor([] { return !frmJON019->isVisible(); }, 5000)) << "the store lookup stayed";
    EXPECT_EQ(order->draft.kind().storeCode, code) << "the store picked";
    EXPECT_EQ(order->pnlCustomer->cxtCuTel->text(), number) << "the store's number as the caller's";
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shownText().toStdString();
}

} // namespace
