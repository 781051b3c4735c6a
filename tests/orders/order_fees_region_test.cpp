// The order window's fee panel built alone over a draft, without the window: each control
// and its draft field follow each other, the delivery total follows the fee and the
// surcharge, a coordinate change computes the distance only from a complete first point, and the
// keys, the focus and a branch click tell the window what the other regions are to do.
#include "orders/reception/order_fees_region.h"

#include "orders/reception/order_draft.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Stands in for the window with two plain fields that a test may change at any time before the
// call that asks for them.
class FakeFeesHost : public OrderFeesHost {
public:
    bool openedForChange() const override { return openedForEdit; }
    bool serviceKindLocked() const override { return locked; }
    bool openedForEdit = false;
    bool locked = false;
};

class FeesAlone : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so every test starts with a fresh draft bound
    // to a fresh region.
    void SetUp() override { region.bindDraft(draft, host); }
    OrderDraft draft;
    FakeFeesHost host;
    // Declared last so that it is destroyed first, while the draft and the host it is bound to
    // still exist.
    OrderFeesRegion region;
};

struct AmountCase {
    const char* name;
    // A pointer to a member of the generated Ui class. It can be applied to the region because the
    // region derives from that class.
    QDoubleSpinBox* Ui::OrderFeesRegion::*edit;
    double DraftFees::*field;
};

TEST_F(FeesAlone, EachAmountAndItsDraftFieldFollowEachOther) {
    // A new amount control needs just a row here, pairing it with the draft field it must follow.
    const AmountCase cases[] = {
        {"curRate", &Ui::OrderFeesRegion::curRate, &DraftFees::goodsPrice},
        {"cxService", &Ui::OrderFeesRegion::cxService, &DraftFees::serviceFee},
        {"cxTotSum", &Ui::OrderFeesRegion::cxTotSum, &DraftFees::total},
        {"cxDelivery", &Ui::OrderFeesRegion::cxDelivery, &DraftFees::deliveryFee},
        {"edtDeliveryAddGoods", &Ui::OrderFeesRegion::edtDeliveryAddGoods, &DraftFees::goodsSurcharge},
        {"cxOneOrJoin", &Ui::OrderFeesRegion::cxOneOrJoin, &DraftFees::storeFee},
        {"curKm", &Ui::OrderFeesRegion::curKm, &DraftFees::distance},
    };
    for (const AmountCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDoubleSpinBox* edit = region.*c.edit;
        // The control is changed first and the draft second, with different values, so the second
        // check cannot pass on what the first one left.
        edit->setValue(2500);
        EXPECT_EQ(draft.fees().*c.field, 2500);
        draft.editFees([&c](DraftFees& f) { f.*c.field = 1200; });
        EXPECT_EQ(edit->value(), 1200);
    }
    // The distance shows one decimal, with thousands separators.
    draft.editFees([](DraftFees& f) { f.distance = 1234.56; });
    // The text is compared because value() would not show the separator or the number of decimals.
    EXPECT_EQ(region.curKm->text(), QStringLiteral("1,234.6"));
}

TEST_F(FeesAlone, TheMinutesTheOrderCountAndTheRedFeeFollowTheDraft) {
    struct Case {
        const char* name;
        QComboBox* Ui::OrderFeesRegion::*combo;
        QString DraftKind::*field;
        QString typed, drafted;
    };
    // For a combo that is not editable, setCurrentText picks a matching item and does nothing when
    // there is none, so such a combo's values must be in its list.
    const Case cases[] = {
        {"cboCookTm", &Ui::OrderFeesRegion::cboCookTm, &DraftKind::cook, QStringLiteral("20"), QStringLiteral("35")},
        {"cboDeliveryAutoCancleTm", &Ui::OrderFeesRegion::cboDeliveryAutoCancleTm, &DraftKind::autoCancel,
         QStringLiteral("30"), QStringLiteral("사용안함")},
        {"cboMultiRecv", &Ui::OrderFeesRegion::cboMultiRecv, &DraftKind::orderCount, QStringLiteral("3"),
         QStringLiteral("5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox* combo = region.*c.combo;
        combo->setCurrentText(c.typed);
        EXPECT_EQ(draft.kind().*c.field, c.typed);
        draft.editKind([&c](DraftKind& k) { k.*c.field = c.drafted; });
        EXPECT_EQ(combo->currentText(), c.drafted);
    }
    // The red mark is kept as a flag in the draft and as a style on the control: setting the style
    // raises the flag, and clearing the flag takes the red out of the style.
    region.cxDelivery->setStyleSheet(QStringLiteral("color: red;"));
    EXPECT_TRUE(draft.fees().feeRed);
    draft.editFees([](DraftFees& f) { f.feeRed = false; });
    EXPECT_FALSE(region.cxDelivery->styleSheet().contains(QStringLiteral("red")));
}

TEST_F(FeesAlone, TheDeliveryTotalIsTheFeeAndTheSurcharge) {
    struct Step {
        const char* name;
        std::function<void()> change;
        double total;
    };
    // The steps build on one another, so their order matters: 3000, then 3000 + 700 = 3700, then
    // 3500 + 700 = 4200, then 3500 + 0 = 3500. Fee and surcharge are each changed once from the
    // control and once from the draft.
    const Step steps[] = {
        {"fee typed", [this] { region.cxDelivery->setValue(3000); }, 3000},
        {"surcharge in the draft", [this] { draft.editFees([](DraftFees& f) { f.goodsSurcharge = 700; }); }, 3700},
        {"fee in the draft", [this] { draft.editFees([](DraftFees& f) { f.deliveryFee = 3500; }); }, 4200},
        {"surcharge typed", [this] { region.edtDeliveryAddGoods->setValue(0); }, 3500},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // The total is checked in both places, since the control and the draft each hold it.
        EXPECT_EQ(region.edtDeliveryTotal->value(), s.total);
        EXPECT_EQ(draft.fees().deliveryTotal, s.total);
    }
}

// Quick service with branches the master data does not know asks no fee but picks the nearest
// branch, the first when none has coordinates: a moved branch index shows the distance was
// computed.
TEST_F(FeesAlone, ACoordinateChangeComputesTheDistanceOnlyWithTheFirstRowsPointComplete) {
    // Two codes, so that a picked index of 0 means the first of several.
    draft.record.BranchCodes = {QStringLiteral("B1"), QStringLiteral("B2")};
    draft.editKind([](DraftKind& k) { k.radio = 3; });
    struct Step {
        const char* name;
        std::function<void(DraftRoute&)> change;
        bool computed;
    };
    // The route carries over from step to step. The second row's step computes with that row's x
    // alone, because the first row's point is still complete from the step before.
    const Step steps[] = {
        {"first row's longitude alone", [](DraftRoute& r) { r.row1.x = QStringLiteral("127.0"); }, false},
        {"first row's latitude too", [](DraftRoute& r) { r.row1.y = QStringLiteral("37.5"); }, true},
        {"second row's point", [](DraftRoute& r) { r.row2.x = QStringLiteral("127.1"); }, true},
        {"first row emptied", [](DraftRoute& r) { r.row1 = {}; }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Put back to -1 before every step; otherwise a branch picked by an earlier step would
        // look like a new computation.
        draft.editKind([](DraftKind& k) { k.branchIndex = -1; });
        draft.editRoute(s.change);
        EXPECT_EQ(draft.kind().branchIndex, -1) << "the draft's route alone computes nothing";
        // The computation is started by this call, so whoever changes coordinates in the draft
        // must make it afterwards.
        region.coordinateChanged();
        EXPECT_EQ(draft.kind().branchIndex, s.computed ? 0 : -1);
    }
}

TEST_F(FeesAlone, KeysAndFocusTellWhatTheWindowIsToDo) {
    QSignalSpy totals(&region, &OrderFeesRegion::totalsWanted);
    QSignalSpy entered(&region, &OrderFeesRegion::amountEntered);
    QSignalSpy memo(&region, &OrderFeesRegion::serviceFeeEntered);
    struct Case {
        const char* name;
        QDoubleSpinBox* Ui::OrderFeesRegion::*control;
        QEvent::Type type;
        int key;
        int totals, memo;
    };
    // A released key in a money field asks for new totals, one in the distance does not. Enter in
    // the service fee announces the memo on key press, without asking for totals.
    const Case cases[] = {
        {"a key released in the goods price", &Ui::OrderFeesRegion::curRate, QEvent::KeyRelease, Qt::Key_1, 1, 0},
        {"a key released in the delivery fee", &Ui::OrderFeesRegion::cxDelivery, QEvent::KeyRelease, Qt::Key_1, 1, 0},
        {"a key released in the distance", &Ui::OrderFeesRegion::curKm, QEvent::KeyRelease, Qt::Key_1, 0, 0},
        {"Enter in the service fee", &Ui::OrderFeesRegion::cxService, QEvent::KeyPress, Qt::Key_Return, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The spies outlive the cases, so they are emptied to count this case's signals alone.
        totals.clear();
        memo.clear();
        QKeyEvent event(c.type, c.key, Qt::NoModifier, QKeySequence(c.key).toString());
        // sendEvent delivers before it returns, so the counts can be read at once without an event
        // loop.
        QCoreApplication::sendEvent(region.*c.control, &event);
        EXPECT_EQ(totals.count(), c.totals);
        EXPECT_EQ(memo.count(), c.memo);
    }
    // The order count comes from its list: a typed digit does not choose an item.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    QCoreApplication::sendEvent(region.cboMultiRecv, &digit);
    // The count is still its starting 1, although 3 is a value this combo accepts when set by
    // code.
    EXPECT_EQ(region.cboMultiRecv->currentText(), QStringLiteral("1"));
    // The signal's argument tells a money field (true) from the distance (false).
    for (auto [control, money] : {std::pair<QWidget*, bool>{region.cxService, true}, {region.curKm, false}}) {
        entered.clear();
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(control, &focus);
        // An assertion rather than an expectation, since reading the first signal of an empty spy
        // would be out of range.
        ASSERT_EQ(entered.count(), 1);
        EXPECT_EQ(entered.at(0).at(0).toBool(), money);
    }
}

TEST_F(FeesAlone, ABranchClickOffersCardsOutsideDeliveryAgencyAndTotalsTheGoodsOfALockedKind) {
    struct Case {
        int radio;
        bool locked;
        int goodsTotals;
    };
    // Radio 1 appears both unlocked and locked: 0 goods totals against 1, so the lock decides and
    // not the radio. The trace prints the radio alone and does not tell these two cases apart.
    for (const Case c : {Case{1, false, 0}, Case{3, true, 1}, Case{1, true, 1}}) {
        SCOPED_TRACE(c.radio);
        host.locked = c.locked;
        host.openedForEdit = true; // no distance asked
        // The radio is set before the spies exist, so signals caused by this change are not
        // counted as the click's.
        draft.editKind([&c](DraftKind& k) { k.radio = c.radio; });
        QSignalSpy cards(&region, &OrderFeesRegion::cardPaymentOffered);
        QSignalSpy goods(&region, &OrderFeesRegion::goodsTotalWanted);
        QSignalSpy stores(&region, &OrderFeesRegion::storeOfBranchWanted);
        region.cboBranchClick();
        ASSERT_EQ(cards.count(), 1);
        EXPECT_TRUE(cards.at(0).at(0).toBool());
        EXPECT_EQ(goods.count(), c.goodsTotals);
        EXPECT_EQ(stores.count(), 0) << "the store combos follow the branch only for delivery agency";
    }
}

} // namespace
