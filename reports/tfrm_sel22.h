#pragma once
// The card-sales day detail of the settlement window: the single card approvals of a store
// behind its daily deposits, 500 at a time.
#include "reports/card_detail_dialog.h"

#include <QPointer>

class TfrmSEL22 : public CardDetailDialog {
    Q_OBJECT
public:
    explicit TfrmSEL22(QWidget* owner = nullptr);

    // proc_CardDepositSearch: 0 for a new search, else the grid's row count.
    void proc_CardDepositSearch(int rowCount) { search(rowCount); }
};
