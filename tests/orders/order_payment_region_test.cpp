// The order window's payment built alone over a draft, without the window: each amount and
// choice follows its draft field both ways, the totals and the typed amounts keep the split at
// the draft's total, the three panels stack as the service kind shows them, and the receipt
// button follows the cash of an edited order.
#include "orders/reception/order_payment_region.h"

#include "orders/reception/order_draft.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Stands in for the order window, which the region asks whether a loaded order is being edited and
// how much mileage that order used. Both answers are public fields read at the moment of the call,
// so a test can change them between steps. Changing them sends no signal.
class FakePaymentHost : public OrderPaymentHost {
public:
    bool editingLoadedOrder() const override { return editing; }
    QString editedOrderMileage() const override { return mileage; }
    bool editing = false;
    QString mileage;
};

// The region is bound to the draft and the host and does not own them. They are declared before
// it, so they are built first and destroyed after it; keep that order.
class PaymentAlone : public ::testing::Test {
protected:
    void SetUp() override { region.bindDraft(draft, host); }
    // Sets the two fees, then runs the refresh the region offers for its totals. The sum is not
    // written here: the step test expects the draft's total to equal goodsPrice plus serviceFee
    // afterwards.
    void total(double goodsPrice, double serviceFee) {
        draft.editFees([&](DraftFees& f) {
            f.goodsPrice = goodsPrice;
            f.serviceFee = serviceFee;
        });
        region.proc_TotalsRefresh();
    }
    OrderDraft draft;
    FakePaymentHost host;
    OrderPaymentRegion region;
};

TEST_F(PaymentAlone, EachAmountAndChoiceFollowsItsDraftField) {
    struct Case {
        const char* name;
        // Pointers to members let one loop run each control with its own draft field. They apply
        // to the region directly because it derives from the Ui class.
        QDoubleSpinBox* Ui::OrderPaymentRegion::*edit;
        double PaymentAmounts::*field;
    };
    const Case cases[] = {
        {"cxCash", &Ui::OrderPaymentRegion::cxCash, &PaymentAmounts::cash},
        {"cxCard", &Ui::OrderPaymentRegion::cxCard, &PaymentAmounts::card},
        {"cxPoint", &Ui::OrderPaymentRegion::cxPoint, &PaymentAmounts::mileage},
        {"EditCredit", &Ui::OrderPaymentRegion::EditCredit, &PaymentAmounts::credit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDoubleSpinBox* edit = region.*c.edit;
        // The two directions use different amounts, 4000 from the control and 1500 from the draft,
        // so neither check can pass on a value left by the other.
        edit->setValue(4000);
        EXPECT_EQ(draft.payment().amounts.*c.field, 4000);
        draft.editPayment([&c](DraftPayment& p) { p.amounts.*c.field = 1500; });
        EXPECT_EQ(edit->value(), 1500);
        // The text is checked apart from the value: 1500 has to show with its thousands comma and
        // no decimals.
        EXPECT_EQ(edit->text(), QStringLiteral("1,500"));
    }
    // Without credit, so that 착불 is not turned back to 선불.
    draft.editPayment([](DraftPayment& p) { p.amounts = PaymentAmounts{}; });
    // The radio is the button that makes the field true, the other the one that makes it false.
    struct Choice {
        const char* name;
        QRadioButton* Ui::OrderPaymentRegion::*radio;
        QRadioButton* Ui::OrderPaymentRegion::*other;
        bool DraftPayment::*field;
    };
    const Choice choices[] = {
        {"RadioPayFirst", &Ui::OrderPaymentRegion::RadioPayFirst, &Ui::OrderPaymentRegion::RadioPayLast,
         &DraftPayment::payFirst},
        {"radWorkPayCash", &Ui::OrderPaymentRegion::radWorkPayCash, &Ui::OrderPaymentRegion::radWorkPayCradit,
         &DraftPayment::workPayCash},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.name);
        (region.*c.radio)->click();
        EXPECT_TRUE(draft.payment().*c.field);
        (region.*c.other)->click();
        EXPECT_FALSE(draft.payment().*c.field);
        // The click on the other button has just left the field false, so this is a real change
        // that has to check the first button again.
        draft.editPayment([&c](DraftPayment& p) { p.*c.field = true; });
        EXPECT_TRUE((region.*c.radio)->isChecked());
    }
    // The two methods read their argument in opposite senses: false here clears workPayCash, while
    // true for choosePayOnArrival clears payFirst.
    region.chooseRiderPayment(false);
    EXPECT_TRUE(region.radWorkPayCradit->isChecked());
    EXPECT_FALSE(draft.payment().workPayCash);
    region.choosePayOnArrival(true);
    EXPECT_TRUE(region.RadioPayLast->isChecked());
    EXPECT_FALSE(draft.payment().payFirst);
}

// The split rules are payment_split's; here only that each path reaches the draft.
TEST_F(PaymentAlone, TheTotalsAndEachWayOfPayingKeepTheSplitAtTheDraftsTotal) {
    // The steps run in order on one draft, so each expected split builds on the one before. The
    // amounts stand as cash, card, mileage, credit.
    struct Step {
        const char* name;
        std::function<void()> act;
        PaymentAmounts paid;
    };
    // 9000 and 1000 make 10000, all in cash; 4000 typed as card leaves 6000 in cash; the card
    // button then takes the whole 10000. Raising the goods to 11000 makes 12000, and the added
    // 2000 stays with the card. The last two buttons move all 12000 to cash, then to credit.
    const Step steps[] = {
        {"totals", [this] { total(9000, 1000); }, {10000, 0, 0, 0}},
        {"card typed",
         [this] {
             // setValue sends no key event, so the key release that typing would end with is sent
             // by hand. sendEvent delivers it before returning, so the split is settled when the
             // checks run, and the event can live on the stack.
             region.cxCard->setValue(4000);
             QKeyEvent released(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
             QCoreApplication::sendEvent(region.cxCard, &released);
         },
         {6000, 4000, 0, 0}},
        {"카드", [this] { region.btnCard->click(); }, {0, 10000, 0, 0}},
        {"the total raised", [this] { total(11000, 1000); }, {0, 12000, 0, 0}},
        {"현금", [this] { region.cxButton21->click(); }, {12000, 0, 0, 0}},
        {"외상", [this] { region.ButtonCredit->click(); }, {0, 0, 0, 12000}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(draft.fees().total, draft.fees().goodsPrice + draft.fees().serviceFee);
        const PaymentAmounts& paid = draft.payment().amounts;
        EXPECT_EQ(paid.cash, s.paid.cash);
        EXPECT_EQ(paid.card, s.paid.card);
        EXPECT_EQ(paid.mileage, s.paid.mileage);
        EXPECT_EQ(paid.credit, s.paid.credit);
    }
    EXPECT_TRUE(region.RadioPayFirst->isChecked()) << "a credit order is paid in advance";
}

TEST_F(PaymentAlone, TheMileageIsTheDraftCustomersBalanceAndTheEditedOrdersPart) {
    struct Case {
        QString balance, edited;
        bool editing;
        double available;
    };
    // While a loaded order is edited, the mileage it already used counts as available again: 2,500
    // and 1,000 give 3500, but 2500 when not editing. An empty balance counts as zero, leaving
    // 3000. Both texts carry thousands commas.
    const Case cases[] = {
        {QStringLiteral("2,500"), QStringLiteral("1,000"), false, 2500},
        {QStringLiteral("2,500"), QStringLiteral("1,000"), true, 3500},
        {QString(), QStringLiteral("3,000"), true, 3000},
    };
    for (const Case& c : cases) {
        draft.editCustomer([&c](DraftCustomer& customer) { customer.mileage = c.balance; });
        host.editing = c.editing;
        host.mileage = c.edited;
        EXPECT_EQ(region.availableMileage(), c.available) << c.balance.toStdString() << " " << c.editing;
    }
}

TEST_F(PaymentAlone, ThePanelsStackAsTheKindShowsThem) {
    struct Case {
        bool rider, quick;
        int paymentHeight;
        int riderTop, quickTop, height;
    };
    // A shown rider or quick panel adds 26 and a hidden one leaves no gap: 40 + 26 + 26 = 92,
    // while without the rider panel the quick one moves up to 20 and the height is 46. A top of -1
    // marks a hidden panel, whose place is not checked.
    const Case cases[] = {
        {true, true, 40, 40, 66, 92},
        {false, true, 20, -1, 20, 46},
        {true, false, 40, 40, -1, 66},
        {false, false, 20, -1, -1, 20},
    };
    for (const Case& c : cases) {
        // One number names the case in a failure: payment height 40 with both panels gives 1140,
        // and 20 with the quick panel alone gives 1020.
        SCOPED_TRACE(c.paymentHeight + c.rider * 100 + c.quick * 1000);
        region.showRiderPayment(c.rider);
        region.showQuickPayment(c.quick);
        region.setPaymentHeight(c.paymentHeight);
        EXPECT_EQ(region.Panel15->y(), 0);
        EXPECT_EQ(region.Panel15->height(), c.paymentHeight);
        // isHidden is asked instead of isVisible because the region itself is not shown here, and
        // a child of an unshown widget is not visible even when it is not hidden.
        EXPECT_EQ(region.pnlPayWork->isHidden(), !c.rider);
        EXPECT_EQ(region.PanelPayQuick->isHidden(), !c.quick);
        if (c.rider)
            EXPECT_EQ(region.pnlPayWork->y(), c.riderTop);
        if (c.quick)
            EXPECT_EQ(region.PanelPayQuick->y(), c.quickTop);
        EXPECT_EQ(region.height(), c.height);
    }
}

TEST_F(PaymentAlone, TheReceiptButtonFollowsTheCashOfAnEditedOrderAndAsksTheWindow) {
    region.resetReceipt();
    struct Step {
        bool editing;
        double cash;
        bool enabled;
    };
    // The button needs both an edited order and some cash: 5000 without editing and 0 with it
    // leave it off. The host is set before the draft, since the change of cash is what lets the
    // region look again.
    for (const Step s : {Step{false, 5000, false}, Step{true, 6000, true}, Step{true, 0, false}}) {
        host.editing = s.editing;
        draft.editPayment([&s](DraftPayment& p) { p.amounts.cash = s.cash; });
        EXPECT_EQ(region.ButtonCashPaper->isEnabled(), s.enabled) << s.editing << " " << s.cash;
    }
    // The last step left the cash at 0 and the button disabled, and click() does nothing on a
    // disabled button. Cash is put back while the host still says editing.
    draft.editPayment([](DraftPayment& p) { p.amounts.cash = 1000; });
    QSignalSpy asked(&region, &OrderPaymentRegion::cashReceiptAsked);
    region.ButtonCashPaper->click();
    EXPECT_EQ(asked.count(), 1);
}

} // namespace
