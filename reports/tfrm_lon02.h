#pragma once
// The loan detail of the loan window: a store's loans order by order, 500 at a time.
#include "reports/card_detail_dialog.h"

class TfrmLON02 : public CardDetailDialog {
    Q_OBJECT
public:
    explicit TfrmLON02(QWidget* owner = nullptr);
};
