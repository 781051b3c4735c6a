// The order window's reservation and forced dispatch built alone over a draft, without the
// window: each control follows its draft field both ways, the date and time open only on a
// click or for a loaded reservation, forcing a rider asks for the pick while unforcing drops
// the rider, and the minutes take no typed key.
#include "orders/reception/order_reservation_region.h"

#include "orders/reception/order_draft.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The draft is declared before the region bound to it, so it outlives the region when the fixture
// is destroyed.
class ReservationAlone : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests rely on this order: index 0 is 10 and index 1 is 20.
        region.cboResrvMin->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")});
        region.bindDraft(draft);
    }
    OrderDraft draft;
    OrderReservationRegion region;
};

TEST_F(ReservationAlone, EachControlFollowsItsDraftFieldBothWays) {
    // Each case makes a round trip: edit acts on the control and drafted looks for the result in
    // the draft, then change writes another value to the draft and shown looks for it in the
    // control.
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::function<bool()> drafted;
        std::function<void(DraftReservation&)> change;
        std::function<bool()> shown;
    };
    Ui::OrderReservationRegion& r = region;
    // The boxes are set with setChecked, which emits toggled but not clicked, so these cases test
    // the link to the draft apart from what a user's click sets off. Each change differs from the
    // value just edited, so a control that ignores the draft fails.
    const Case cases[] = {
        {"chkResv", [&] { r.chkResv->setChecked(true); }, [&] { return draft.reservation().reserved; },
         [](DraftReservation& v) { v.reserved = false; }, [&] { return !r.chkResv->isChecked(); }},
        {"dtpResvDate", [&] { r.dtpResvDate->setDate(QDate(2026, 12, 24)); },
         [&] { return draft.reservation().date == QDate(2026, 12, 24); },
         [](DraftReservation& v) { v.date = QDate(2027, 1, 2); },
         [&] { return r.dtpResvDate->date() == QDate(2027, 1, 2); }},
        {"dtpResvTime", [&] { r.dtpResvTime->setTime(QTime(14, 30)); },
         [&] { return draft.reservation().time == QTime(14, 30); },
         [](DraftReservation& v) { v.time = QTime(9, 5); }, [&] { return r.dtpResvTime->time() == QTime(9, 5); }},
        {"cboResrvMin", [&] { r.cboResrvMin->setCurrentIndex(1); },
         [&] { return draft.reservation().showMinutes == QStringLiteral("20"); },
         [](DraftReservation& v) { v.showMinutes = QStringLiteral("30"); },
         [&] { return r.cboResrvMin->currentText() == QStringLiteral("30"); }},
        {"chkCompulWor", [&] { r.chkCompulWor->setChecked(true); }, [&] { return draft.reservation().forced; },
         [](DraftReservation& v) { v.forced = false; }, [&] { return !r.chkCompulWor->isChecked(); }},
        {"cxtCompulWorBra", [&] { r.cxtCompulWorBra->setText(QStringLiteral("기사W0101")); },
         [&] { return draft.reservation().forcedRider == QStringLiteral("기사W0101"); },
         [](DraftReservation& v) { v.forcedRider.clear(); }, [&] { return r.cxtCompulWorBra->text().isEmpty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        EXPECT_TRUE(c.drafted());
        draft.editReservation(c.change);
        EXPECT_TRUE(c.shown());
    }
}

TEST_F(ReservationAlone, TheDateAndTimeOpenOnAClickOrForALoadedReservation) {
    EXPECT_FALSE(region.dtpResvDate->isEnabled());
    region.chkResv->click();
    EXPECT_TRUE(draft.reservation().reserved);
    EXPECT_TRUE(region.dtpResvDate->isEnabled());
    EXPECT_TRUE(region.dtpResvTime->isEnabled());
    region.chkResv->click();
    EXPECT_FALSE(region.dtpResvDate->isEnabled());
    EXPECT_FALSE(region.dtpResvTime->isEnabled());

    // No click happens here: the loaded time alone has to mark the reservation, fill the date and
    // time and open both controls, which the second click above had closed.
    region.showReserved(QDateTime(QDate(2026, 12, 24), QTime(18, 0)));
    EXPECT_TRUE(draft.reservation().reserved);
    EXPECT_EQ(draft.reservation().date, QDate(2026, 12, 24));
    EXPECT_EQ(draft.reservation().time, QTime(18, 0));
    EXPECT_TRUE(region.chkResv->isChecked());
    EXPECT_TRUE(region.dtpResvDate->isEnabled());
    EXPECT_TRUE(region.dtpResvTime->isEnabled());

    // A default QDateTime is invalid, as an unreadable loaded time would be. The 18:00 set above
    // must survive it.
    region.showReserved(QDateTime());
    EXPECT_EQ(draft.reservation().time, QTime(18, 0)) << "a time that does not read keeps the one shown";
}

TEST_F(ReservationAlone, ForcingARiderAsksForThePickAndUnforcingDropsTheRider) {
    QSignalSpy asked(&region, &OrderReservationRegion::forcedRiderAsked);
    region.chkCompulWor->click();
    EXPECT_EQ(asked.count(), 1);
    // The region only signals that a rider is wanted, so the test plays the window's part and
    // writes the picked rider into the draft.
    draft.editReservation([](DraftReservation& r) { r.forcedRider = QStringLiteral("기사W0101"); });
    // This click unchecks the box: the count stays at 1 because unforcing asks for no pick, and
    // the rider leaves both the draft and its text field.
    region.chkCompulWor->click();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_TRUE(draft.reservation().forcedRider.isEmpty());
    EXPECT_TRUE(region.cxtCompulWorBra->text().isEmpty());

    // Forces a rider again to test the drop made by a call instead of a click. It must clear the
    // forced mark along with the rider, as well as the box's tooltip; otherwise the order would
    // stay forced with nobody chosen.
    region.chkCompulWor->click();
    draft.editReservation([](DraftReservation& r) { r.forcedRider = QStringLiteral("기사W0101"); });
    region.dropForcedRider();
    EXPECT_FALSE(draft.reservation().forced);
    EXPECT_FALSE(region.chkCompulWor->isChecked());
    EXPECT_TRUE(region.chkCompulWor->toolTip().isEmpty());
    EXPECT_TRUE(region.cxtCompulWorBra->text().isEmpty());
}

TEST_F(ReservationAlone, TheMinutesTakeNoTypedKey) {
    region.cboResrvMin->setCurrentIndex(0);
    // A plain combo box jumps to the entry that starts with the typed character, so 3 would select
    // 30. Starting from 10 makes such a jump visible in both the control and the draft.
    QTest::keyClick(region.cboResrvMin, Qt::Key_3);
    EXPECT_EQ(region.cboResrvMin->currentText(), QStringLiteral("10"));
    EXPECT_EQ(draft.reservation().showMinutes, QStringLiteral("10"));
}

} // namespace
