/*
 * Fills two combos from the store list so that the same index gives a store's name in one and its
 * code in the other.
 */
#include "customers/customer_combos.h"

#include "core/master/master_data.h"

#include <QComboBox>

void FillCustomerStoreCombos(QComboBox* names, QComboBox* codes, bool withAll) {
    names->clear();
    codes->clear();
    if (withAll) {
        names->addItem(QStringLiteral("전체"));
        codes->addItem(QString());
    }
    // The shorter of the two lists ends the loop.
    for (int row = 0; row < g_StoreCodesB.size() && row < g_StoreListB().count(); ++row) {
        const TST_NO_LIST store = g_StoreListB().at(row);
        names->addItem(store.StName());
        codes->addItem(store.StCode());
    }
    names->setCurrentIndex(names->count() > 0 ? 0 : -1);
    codes->setCurrentIndex(codes->count() > 0 ? 0 : -1);
}
