#pragma once
// The store's charge band tables (goods-price surcharge, service-charge subsidy, monthly
// management fee): one dialog whose member data gives the labels, columns, requests and texts.
// The opener loads the list; every write reloads it.
#include "admin/fee_dialog_kit.h"
#include "admin/fee_table_rules.h"
#include "admin/store_keyed_dialog.h"
#include "core/grid/list_grid_model.h"
#include "ui_band_dialog.h"

#include <QDialog>
#include <QPointer>

class ListFormPane;
struct ListFormSpec;
class ProcCall;

class BandDialog : public QDialog, public Ui::BandDialog, public StoreKeyedDialog {
    Q_OBJECT
public:
    BandDialog(const fees::BandMemberDef& def, QWidget* owner);

    void setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName,
                      const QString& tel050) override;
    void loadList() override { proc_ChargeListLoad(); }

    void proc_ChargeListLoad();
    void btnInsertClick();
    // "삭제" and, in the subsidy table, "수정": the button's Tag tells them apart (0 and 1).
    void btnDeleteClick(QObject* button);
    void cellClick(const QModelIndex& index);

    ListGridModel* model() const;
    fees::BandForm form() const;

private:
    QString ownerName() const { return edtOwnerName->text(); }
    // A write, its refusal told in QMLXI and its no-data text after the owner's name; each good
    // page loads the list again.
    void runWrite(const ProcCall& call, FeeWrite write);
    ListFormSpec listSpec();

    const fees::BandMemberDef& def_;
    ListFormPane* list_ = nullptr;
};

class Tfrm_CMPN16 : public BandDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN16(QWidget* owner = nullptr);
};

class Tfrm_CMPN19 : public BandDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN19(QWidget* owner = nullptr);
};

class Tfrm_CMPN20 : public BandDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN20(QWidget* owner = nullptr);
};

extern QPointer<Tfrm_CMPN16> frm_CMPN16;
extern QPointer<Tfrm_CMPN19> frm_CMPN19;
extern QPointer<Tfrm_CMPN20> frm_CMPN20;
