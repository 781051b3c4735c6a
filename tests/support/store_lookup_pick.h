#pragma once
// A store of 가맹점조회 (frmJON019, shown) picked as the desk picks it: Enter on its row, or a
// double click on its name.
#include "core/grid/grid_model.h"
#include "orders/reception/store_lookup.h"
#include "orders/reception/tfrm_jon019.h"

#include <QTableView>
#include <QTest>

// The record of the store in 가맹점조회's list; -1 when the list lacks it.
inline int storeLookupRecord(const QString& storeCode) {
    const GridModel* stores = frmJON019->storeModel();
    for (int r = 0; r < stores->recordCount(); ++r)
        if (stores->value(r, StoreLookupColumn::StoreCode) == storeCode)
            return r;
    return -1;
}

inline void pickStoreLookupRecord(int record, bool byEnter) {
    QTableView* view = frmJON019->cxGridStore;
    const QModelIndex cell =
        view->model()->index(frmJON019->storeModel()->rowOfRecord(record), StoreLookupColumn::StoreName);
    view->scrollTo(cell);
    if (byEnter) {
        frmJON019->takeKeys();
        view->setCurrentIndex(cell);
        QTest::keyClick(view, Qt::Key_Return);
    } else {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }
}
