// The order window's customer region built alone over a draft, without the window: each
// telephone edit and its draft field follow each other, and the number last looked up, which
// the draft holds, shows as the telephone edit's hint.
#include "orders/reception/order_customer_region.h"

#include "orders/reception/order_draft.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The draft is declared before the region, so C++ destroys the region first and the draft outlives
// what is bound to it. SetUp binds the two, so each test body starts with them already joined.
class CustomerAlone : public ::testing::Test {
protected:
    OrderDraft draft;
    OrderCustomerRegion region;
    void SetUp() override { region.bindDraft(draft); }
};

TEST_F(CustomerAlone, EachTelephoneEditAndItsDraftFieldFollowEachOther) {
    // Pointers to members let one loop body serve the three telephones: region.*c.edit picks the
    // control and customer().*c.field the draft's value for it.
    struct Case {
        QLineEdit* Ui::OrderCustomerRegion::*edit;
        QString DraftCustomer::*field;
        const char* name;
    };
    const Case cases[] = {
        {&Ui::OrderCustomerRegion::cxtCuTel, &DraftCustomer::tel, "cxtCuTel"},
        {&Ui::OrderCustomerRegion::cxtCallTelNum, &DraftCustomer::callTel, "cxtCallTelNum"},
        {&Ui::OrderCustomerRegion::cxtCuTel2, &DraftCustomer::secondTel, "cxtCuTel2"},
    };
    for (const Case& c : cases) {
        QLineEdit* edit = region.*c.edit;
        // This is a copy taken before the edit, so comparing the whole customer afterwards also
        // catches a number that lands in a second field.
        const DraftCustomer before = draft.customer();
        edit->setText(QStringLiteral("010-3010-0001"));
        EXPECT_EQ(draft.customer().*c.field, QStringLiteral("010-3010-0001")) << c.name;
        // The other fields of the customer stay as they were.
        DraftCustomer expected = before;
        expected.*c.field = QStringLiteral("010-3010-0001");
        EXPECT_EQ(draft.customer(), expected) << c.name;

        // The draft's new number differs from the typed one, so the edit can show it only if the
        // change of the draft reached it.
        draft.editCustomer([&](DraftCustomer& d) { d.*c.field = QStringLiteral("02-555-4000"); });
        EXPECT_EQ(edit->text(), QStringLiteral("02-555-4000")) << c.name;
        for (const Case& other : cases)
            if (other.edit != c.edit)
                EXPECT_EQ((region.*other.edit)->text(), draft.customer().*other.field) << c.name << other.name;
    }
}

TEST_F(CustomerAlone, ADraftChangeOfAnotherCustomerFieldLeavesAnEditAlone) {
    region.cxtCuTel->setText(QStringLiteral("0101"));
    // The spy is attached after the first setText, so its count covers the draft change alone. It
    // would also catch a text that changed and changed back, which comparing the text misses.
    QSignalSpy edited(region.cxtCuTel, &QLineEdit::textChanged);
    draft.editCustomer([](DraftCustomer& c) {
        c.name = QStringLiteral("김민준");
        c.mileage = QStringLiteral("1,000");
    });
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(region.cxtCuTel->text(), QStringLiteral("0101"));
}

TEST_F(CustomerAlone, TheNumberLastLookedUpIsTheDraftsAndShowsAsTheTelephonesHint) {
    // The empty number comes between two real ones, so the second pass proves that the hint
    // 0215559999 of the first is taken away.
    const QString numbers[] = {QStringLiteral("0215559999"), QString(), QStringLiteral("01012345678")};
    for (const QString& number : numbers) {
        draft.editCustomer([&](DraftCustomer& c) { c.lookedUpTel = number; });
        EXPECT_EQ(region.cxtCuTel->toolTip(), number);
        EXPECT_TRUE(region.cxtCuTel2->toolTip().isEmpty());
    }
    // A region bound to a draft that already holds a number shows it at once.
    OrderDraft held;
    // The number is stored before the binding, so no later change announces it: bindDraft itself
    // has to read the draft.
    held.editCustomer([](DraftCustomer& c) { c.lookedUpTel = QStringLiteral("0299998888"); });
    OrderCustomerRegion other;
    other.bindDraft(held);
    EXPECT_EQ(other.cxtCuTel->toolTip(), QStringLiteral("0299998888"));
}

TEST_F(CustomerAlone, TheCaptionsFollowTheServiceKindAndTheNumbersShowInClear) {
    region.showTelCaptions(QStringLiteral("주문자"), QStringLiteral("수령자"));
    EXPECT_EQ(region.cxTelNo1->text(), QStringLiteral("주문자"));
    EXPECT_EQ(region.cxTelNo2->text(), QStringLiteral("수령자"));
    // Normal is the default echo mode of a QLineEdit, so both edits are masked first; otherwise
    // the checks would pass even if showNumbersPlain did nothing.
    region.cxtCuTel->setEchoMode(QLineEdit::Password);
    region.cxtCallTelNum->setEchoMode(QLineEdit::Password);
    region.showNumbersPlain();
    EXPECT_EQ(region.cxtCuTel->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(region.cxtCallTelNum->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(region.telephoneEdits(), (QList<QWidget*>{region.cxtCuTel, region.cxtCuTel2}));
}

} // namespace
