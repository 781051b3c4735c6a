/*
 * Puts the service-kind radios of two panels behind the numbers 1 to 5 and passes clicks on by
 * number. The constructor, isChecked and check all find their button through radio(), while the
 * draft binding gets the buttons directly. Showing, enabling and placing are separate switches
 * that leave the checked radio as it is.
 */
#include "orders/reception/order_service_region.h"

#include "core/session/hosts.h"
#include "core/session/object_tag.h"
#include "orders/reception/draft_binding.h"

OrderServiceRegion::OrderServiceRegion(QWidget* parent) : QFrame(parent) {
    setupUi(this);
    // A radio's tag is its kind within its panel: the store user's two are kinds 1 and 2.
    const int tags[] = {1, 2, 3, 1, 2};
    for (int number = 1; number <= 5; ++number) {
        QRadioButton* button = radio(number);
        setTag(button, tags[number - 1]);
        // clicked comes from a user's click, not from setChecked, so check() does not emit
        // radioClicked.
        connect(button, &QRadioButton::clicked, this, [this, number] { emit radioClicked(number); });
    }
}

QRadioButton* OrderServiceRegion::radio(int number) const {
    switch (number) {
    case 1:
        return cxRadioButton1;
    case 2:
        return cxRadioButton2;
    case 3:
        return cxRadioButton3;
    case 4:
        return cxRadioButton4;
    case 5:
        return cxRadioButton5;
    }
    return nullptr;
}

bool OrderServiceRegion::isChecked(int number) const {
    const QRadioButton* button = radio(number);
    // A number out of range reads as unchecked, and check() ignores it.
    return button && button->isChecked();
}

void OrderServiceRegion::check(int number) {
    if (QRadioButton* button = radio(number))
        button->setChecked(true);
}

void OrderServiceRegion::bindDraft(OrderDraft& draft) {
    draft_binding::kindRadios(
        {cxRadioButton1, cxRadioButton2, cxRadioButton3, cxRadioButton4, cxRadioButton5}, draft);
}

void OrderServiceRegion::showForStoreUser(bool storeUser) {
    pnlVelmGubun->setVisible(!storeUser);
    pnlGamang->setVisible(storeUser);
}

void OrderServiceRegion::setDeskChoiceEnabled(bool enabled) {
    pnlVelmGubun->setEnabled(enabled);
}
bool OrderServiceRegion::deskChoiceEnabled() const {
    // Qt also reports false here while a parent of the panel is disabled.
    return pnlVelmGubun->isEnabled();
}
void OrderServiceRegion::setStoreChoiceEnabled(bool enabled) {
    pnlGamang->setEnabled(enabled);
}

void OrderServiceRegion::layoutStoreButtons(const ServiceButtonsLayout& layout) {
    cxRadioButton4->setVisible(layout.showOrderAgency);
    cxRadioButton5->setVisible(layout.showDeliveryAgency);
    // A negative width or left position means the present one is kept; 0 is applied.
    if (layout.panelWidth >= 0)
        pnlGamang->resize(layout.panelWidth, pnlGamang->height());
    if (layout.orderAgencyLeft >= 0)
        cxRadioButton4->move(layout.orderAgencyLeft, cxRadioButton4->y());
}
