#pragma once
// The deliverable-neighbourhood and goods-menu window beside the order board.
#include "ui_tfrm_jon30.h"
#include <QDialog>
#include <QPointer>

class Tfrm_JON30 : public QDialog, public Ui::Tfrm_JON30 {
    Q_OBJECT
public:
    explicit Tfrm_JON30(QWidget* owner = nullptr);

    // The store's deliverable neighbourhoods into the dong grid, for a consonant range 1 to 8.
    void proc_StoreAreaLoad(int consonantRange, const QString& storeCode);
    // The store's goods of a service kind (1 order agency, 2 delivery agency) into the goods grid.
    void proc_StoreGoodsFilter(int consonantRange, int serviceKind, const QString& storeCode);
};

extern QPointer<Tfrm_JON30> frm_JON30;
