#pragma once
// The customer editor: customer number "0" registers a new customer, any other modifies that one.
#include "core/ui/address_search_dialog.h"
#include "core/ui/customer_editor.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "customers/customer_save.h"
#include "ui_tfrm_cut10.h"
#include <QDialog>
#include <QPointer>

class Tfrm_CUT10 : public QDialog, public Ui::Tfrm_CUT10, public FeatureWindow, public AddressReceiver,
                   public CustomerEditor, public RowEditorOf<Tfrm_CUT10> {
    Q_OBJECT
public:
    explicit Tfrm_CUT10(QWidget* owner = nullptr);

    void reloadAfterResync() override;
    // The address dialog writes the picked address here.
    AddressFields addressFields() override { return {edtAddrAllParam, edtMapX, edtMapY, edtAddr}; }
    void setCustomer(const QString& groupNo, const QString& customerNo) override;

    // Store-level users: the store combos from g_StoreListB(), first store chosen.
    void proc_StCombosReload();
    // Everybody else: distributor and branch combos from the branch table, first entries chosen.
    void proc_HdBrCombosReload();
    // Fills the boxes from a reply row of the customer search.
    void fillFromCustomerRow(const QStringList& reply);
    // The customer list's "edit this row": the customer of a reply row, or without one a new
    // customer; shown afresh.
    void editRow(const QStringList& row) override;

    void btnNewClick();
    void btnAddrSearchClick();
    // 저장: the checks, the request, and on success the customer list told.
    void proc_CustomerRecordSave();
    // What the boxes hold, as the save sends it.
    CustomerSaveInput saveInput() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void emptyBoxes();
};

extern QPointer<Tfrm_CUT10> frm_CUT10;
