// The order window's service-kind choice built alone, without the window: each radio tells
// its number and carries its kind within its panel, one panel shows per kind of user, a
// store user's two radios follow their stores' layout, and the checked radio and the draft
// follow each other.
#include "orders/reception/order_service_region.h"

#include "core/session/hosts.h"
#include "core/session/object_tag.h"
#include "orders/reception/order_draft.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Each test runs on a region of its own, so a choice made in one can't leak into the next. The
// region is never shown, which is why the tests ask for visibility relative to it or for the
// hidden flag, not for plain visibility.
class KindChoiceAlone : public ::testing::Test {
protected:
    OrderServiceRegion region;
};

TEST_F(KindChoiceAlone, EachRadioTellsItsNumberAndCarriesItsKindWithinItsPanel) {
    struct Case {
        // Pointers to members let the table name a widget without a region at hand;
        // region.*c.radio then picks it out of the fixture's region.
        QRadioButton* Ui::OrderServiceRegion::*radio;
        int number;
        int kind;
        QFrame* Ui::OrderServiceRegion::*panel;
    };
    // The number runs on across both panels while the kind starts again in the second, so radio 4
    // carries kind 1 and radio 5 kind 2.
    const Case cases[] = {
        {&Ui::OrderServiceRegion::cxRadioButton1, 1, 1, &Ui::OrderServiceRegion::pnlVelmGubun},
        {&Ui::OrderServiceRegion::cxRadioButton2, 2, 2, &Ui::OrderServiceRegion::pnlVelmGubun},
        {&Ui::OrderServiceRegion::cxRadioButton3, 3, 3, &Ui::OrderServiceRegion::pnlVelmGubun},
        {&Ui::OrderServiceRegion::cxRadioButton4, 4, 1, &Ui::OrderServiceRegion::pnlGamang},
        {&Ui::OrderServiceRegion::cxRadioButton5, 5, 2, &Ui::OrderServiceRegion::pnlGamang},
    };
    for (const Case& c : cases) {
        QRadioButton* radio = region.*c.radio;
        // A new spy for each radio makes the count of 1 stand for this click alone.
        QSignalSpy clicked(&region, &OrderServiceRegion::radioClicked);
        radio->click();
        ASSERT_EQ(clicked.count(), 1) << c.number;
        EXPECT_EQ(clicked.at(0).at(0).toInt(), c.number);
        EXPECT_EQ(region.radio(c.number), radio);
        EXPECT_EQ(tagOf(radio), c.kind) << c.number;
        EXPECT_EQ(radio->parentWidget(), region.*c.panel) << c.number;
        EXPECT_TRUE(region.isChecked(c.number));
    }
    // Only 1 to 5 name a radio; any other number must give null and "not checked".
    for (int outside : {0, 6, -1}) {
        EXPECT_EQ(region.radio(outside), nullptr) << outside;
        EXPECT_FALSE(region.isChecked(outside)) << outside;
    }
}

TEST_F(KindChoiceAlone, CheckingOneRadioLeavesTheOtherPanelsChoice) {
    region.check(2);
    region.check(5);
    EXPECT_TRUE(region.isChecked(2));
    EXPECT_TRUE(region.isChecked(5));
    // Radios exclude each other within their panel only: 3 takes the check from 2, while 5 in the
    // other panel keeps its own.
    region.check(3);
    EXPECT_FALSE(region.isChecked(2));
    EXPECT_TRUE(region.isChecked(3));
    EXPECT_TRUE(region.isChecked(5));
    region.check(9); // out of range: nothing changes
    EXPECT_TRUE(region.isChecked(3));
    EXPECT_TRUE(region.isChecked(5));
}

TEST_F(KindChoiceAlone, AStoreUserChoosesOnTheSecondPanelAndEachPanelIsDisabledAlone) {
    EXPECT_TRUE(region.pnlVelmGubun->isVisibleTo(&region));
    EXPECT_FALSE(region.pnlGamang->isVisibleTo(&region));
    // The last true proves that the panels also switch back after a change of user kind.
    for (bool storeUser : {true, false, true}) {
        region.showForStoreUser(storeUser);
        EXPECT_EQ(region.pnlGamang->isVisibleTo(&region), storeUser);
        EXPECT_EQ(region.pnlVelmGubun->isVisibleTo(&region), !storeUser);
    }
    region.setDeskChoiceEnabled(false);
    EXPECT_FALSE(region.deskChoiceEnabled());
    EXPECT_TRUE(region.pnlGamang->isEnabled());
    // The two switches are crossed, one off while the other goes on, so a setter that touched both
    // panels would fail here.
    region.setStoreChoiceEnabled(false);
    region.setDeskChoiceEnabled(true);
    EXPECT_TRUE(region.deskChoiceEnabled());
    EXPECT_FALSE(region.pnlGamang->isEnabled());
}

TEST_F(KindChoiceAlone, AStoreUsersTwoRadiosFollowTheirStoresLayout) {
    struct Case {
        bool orderAgencyStores, deliveryAgencyStores;
    };
    // The untouched fixture region supplies the built geometry, which must remain wherever the
    // layout gives a value below zero.
    const QRect panel = region.pnlGamang->geometry();
    const QPoint orderAgencyAt = region.cxRadioButton4->pos();
    for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        // A fresh region per case is needed because a negative layout value leaves the geometry
        // alone, so an earlier case's width or position would otherwise carry over.
        OrderServiceRegion fresh;
        const ServiceButtonsLayout layout = serviceButtonsLayout(c.orderAgencyStores, c.deliveryAgencyStores);
        fresh.layoutStoreButtons(layout);
        EXPECT_EQ(!fresh.cxRadioButton4->isHidden(), layout.showOrderAgency);
        EXPECT_EQ(!fresh.cxRadioButton5->isHidden(), layout.showDeliveryAgency);
        EXPECT_EQ(fresh.pnlGamang->width(), layout.panelWidth >= 0 ? layout.panelWidth : panel.width());
        EXPECT_EQ(fresh.pnlGamang->pos(), panel.topLeft());
        EXPECT_EQ(fresh.cxRadioButton4->x(),
                  layout.orderAgencyLeft >= 0 ? layout.orderAgencyLeft : orderAgencyAt.x());
        EXPECT_EQ(fresh.cxRadioButton4->y(), orderAgencyAt.y());
    }
}

TEST_F(KindChoiceAlone, TheCheckedRadioAndTheDraftsKindFollowEachOther) {
    OrderDraft draft;
    region.bindDraft(draft);
    for (int number : {3, 1, 2}) {
        region.radio(number)->click();
        EXPECT_EQ(draft.kind().radio, number);
    }
    // Unlike check(), a kind set through the draft leaves one radio checked across both panels:
    // the clicks above end on 2, and setting 4 must clear it although it sits in the other panel.
    for (int number : {4, 5, 3}) {
        draft.editKind([number](DraftKind& k) { k.radio = number; });
        for (int other = 1; other <= 5; ++other)
            EXPECT_EQ(region.isChecked(other), other == number) << number << " " << other;
    }
}

} // namespace
