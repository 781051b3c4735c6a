// The order form after the desk switched away to the notice page and back with Ctrl+Tab, under
// a window manager (openbox on an X display of the test's own, at a desk's 1366x768): the keys
// come back to the field they were in, so what the desk types next lands there. Every key goes
// through the X server (xdotool), as the desk's keys do.
#include "core/ui/tfrm_web.h"
#include "tests/orders/counsel_desk_wm.h"
#include "tests/support/x_keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <functional>
#include <gtest/gtest.h>

namespace {

// 김민준 rings on the number of the store 강남 한식당.
const QString kCaller = QStringLiteral("01030100001");
const QString kStoreNumber = QStringLiteral("025020000");

std::string focused() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("<none>");
}

bool inFront(const QWidget* window) {
    const QMdiSubWindow* sub = frm_Main->mdiArea->activeSubWindow();
    return sub && sub->widget() == window;
}

// The focus changes while the desk switches, for a failure to tell where the keys went.
class FocusTrail : public QObject {
public:
    FocusTrail() { qApp->installEventFilter(this); }
    ~FocusTrail() override { qApp->removeEventFilter(this); }
    std::string text() const { return trail_.join(QStringLiteral(" | ")).toStdString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            trail_.append(QStringLiteral("%1 %2 (%3)")
                              .arg(QLatin1String(watched->metaObject()->className()), watched->objectName())
                              .arg(int(static_cast<QFocusEvent*>(event)->reason())));
        return false;
    }

private:
    QStringList trail_;
};

using SwitchBackUnderWindowManager = CounselDeskUnderWindowManager;

// A ring's order with the notice page open behind the board; the keys in a field of the form,
// something typed; Ctrl+Tab brings the notice page in front, Ctrl+Tab again the board: the keys
// are in the same field, no other control of the form was entered on the way (its entry may
// speak, and a message box in the middle of the switch keeps the switch from ending), and the
// next keys go on with the field's text.
TEST_F(SwitchBackUnderWindowManager, CtrlTabAwayAndBackLeavesTheKeysInTheFieldTheyWereIn) {
    ASSERT_TRUE(QTest::qWaitFor([] { return frm_WEB && frm_WEB->isVisible(); }, 20000)) << "no notice page";
    TfrmJON01* order = ringFrom(kCaller, kStoreNumber);
    ASSERT_TRUE(order) << "the ring opened no tab";
    ASSERT_TRUE(QTest::qWaitFor([] { return inFront(frm_JON03); }, 5000)) << "the caller's order is not in front";
    const struct {
        const char* name;
        std::function<QLineEdit*()> field;
    } fields[] = {
        {"the free detail of the destination", [order] { return order->pnlDelivery->cxedEtc; }},
        {"상품명", [order] { return order->pnlGoods->cxedGoodsName; }},
        {"the caller's second number", [order] { return order->pnlCustomer->cxtCuTel2; }},
        // Its next control, the detail, refuses to take the keys before a dong is found.
        {"the destination's dong, typed but not found yet", [order] { return order->pnlDelivery->cxedDong; }},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        QLineEdit* field = f.field();
        // The form scrolls in the board's panel: the field is brought into sight to be clicked.
        if (auto* scroller = frm_JON03->findChild<QScrollArea*>(QStringLiteral("scrOrderWin")))
            scroller->ensureWidgetVisible(field);
        QTest::qWait(200);
        ASSERT_TRUE(x_keys::focusByClick(frm_Main, field));
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 5000)) << focused();
        x_keys::press("End");
        const QString before = field->text();
        x_keys::typeKeys(QStringLiteral("12"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->text() == before + QStringLiteral("12"); }, 5000))
            << field->text().toStdString();

        const FocusTrail trail;
        boxes.clear();
        x_keys::press("ctrl+Tab");
        ASSERT_TRUE(QTest::qWaitFor([] { return inFront(frm_WEB); }, 5000)) << "Ctrl+Tab did not bring the notice page";
        QTest::qWait(300);
        x_keys::press("ctrl+Tab");
        ASSERT_TRUE(QTest::qWaitFor([] { return inFront(frm_JON03); }, 5000)) << "Ctrl+Tab again did not bring the board";
        QTest::qWait(300);
        EXPECT_TRUE(field->hasFocus()) << "the keys came back to " << focused() << "; the focus went " << trail.text();
        EXPECT_TRUE(boxes.shown().isEmpty()) << "the switch entered another control: " << boxes.shownText().toStdString();
        x_keys::typeKeys(QStringLiteral("34"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == before + QStringLiteral("1234"); }, 3000))
            << "typed after coming back: '" << field->text().toStdString() << "', the keys in " << focused();
    }
}

} // namespace
