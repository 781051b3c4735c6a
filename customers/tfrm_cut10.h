#pragma once
// The customer editor: customer number "0" registers a new customer, any other modifies that one.
#include "core/ui/address_search_dialog.h"
#include "core/ui/feature_window.h"
#include "ui_tfrm_cut10.h"
#include <QDialog>
#include <QPointer>

class Tfrm_CUT10 : public QDialog, public Ui::Tfrm_CUT10, public FeatureWindow, public AddressReceiver {
    Q_OBJECT
public:
    explicit Tfrm_CUT10(QWidget* owner = nullptr);

    void reloadAfterResync() override;
    // The address dialog writes the picked address here.
    AddressFields addressFields() override { return {edtAddrAllParam, edtMapX, edtMapY, edtAddr}; }

    // Reloads the store combos; the re-sync calls it on an open editor.
    void proc_StCombosReload();
};

extern QPointer<Tfrm_CUT10> frm_CUT10;
