/*
 * Forwards what other parts of the program ask of the board to its order tabs, filter bar and
 * store name label. The one step added here turns a slot group into its first and last slot before
 * the order windows are created.
 */
#include "orders/board/board_start_link.h"

#include "orders/board/order_slots.h"
#include "orders/board/tfrm_jon03.h"

#include <QLabel>

void BoardStartLink::createOrderSlots(OrderSlotGroup group) {
    const OrderSlotRange range = slotsOf(group);
    board_.orderTabs().createOrderSlots(range.first, range.last);
}

void BoardStartLink::layoutOrderWindows(const ServiceButtonsLayout& layout) {
    board_.orderTabs().layoutOrderWindows(layout);
}

QString BoardStartLink::storeNameLabel() const { return board_.lbStoreName->text(); }

void BoardStartLink::setStoreNameLabel(const QString& text) { board_.lbStoreName->setText(text); }

void BoardStartLink::showBoardServices(bool orderAgency, bool deliveryAgency) {
    board_.filterBar->showServiceBoxes(orderAgency, deliveryAgency);
}

void BoardStartLink::fillCityCombo(const QStringList& items) { board_.filterBar->fillCities(items); }
