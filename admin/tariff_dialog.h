#pragma once
// The tariff tables of the editors: a store's delivery fees (대행료 설정) and a branch's
// quick-service fees (퀵서비스봉사료설정), one dialog whose differences are the table's data.
// Each showing loads the server's list; every write reloads it.
#include "admin/branch_keyed_dialog.h"
#include "admin/fee_dialog_kit.h"
#include "admin/fee_table_rules.h"
#include "admin/store_keyed_dialog.h"
#include "core/grid/list_grid_model.h"
#include "ui_tariff_dialog.h"

#include <QDialog>
#include <QPointer>

class ListFormPane;
struct ListFormSpec;
class ProcCall;

class TariffDialog : public QDialog, public Ui::TariffDialog {
    Q_OBJECT
public:
    TariffDialog(const fees::TariffTableDef& def, QWidget* owner);

    void proc_ChargeListLoad();
    void btnInsertClick();
    void btnModifyClick();   // the store table only
    void btnDeleteClick();
    void cxViewBrStChargeCellClick(const QModelIndex& index);

    ListGridModel* model() const;
    fees::TariffForm form() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString ownerName() const { return edtOwnerName->text(); }
    bool ownerCodesMissing();
    void refuse(const fees::TariffRefusal& refusal);
    // The write's exchange, its no-data text after the owner's name; each good page loads the
    // list again, then runs `afterReload`.
    void runWrite(const ProcCall& call, FeeWrite write, const std::function<void()>& afterReload = {});
    ListFormSpec listSpec();

    const fees::TariffTableDef& def_;
    ListFormPane* list_ = nullptr;
    QSize designSize_;
    QSize designGrid_;
    QList<QPair<QWidget*, QPoint>> below_;
};

class Tfrm_CMPN11 : public TariffDialog, public StoreKeyedDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN11(QWidget* owner = nullptr);
    void setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName,
                      const QString& tel050) override;
};

class Tfrm_CMPN17 : public TariffDialog, public BranchKeyedDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN17(QWidget* owner = nullptr);
    void setBranchKeys(const QString& brCode, const QString& hdCode, const QString& brName) override;
};

extern QPointer<Tfrm_CMPN11> frm_CMPN11;
extern QPointer<Tfrm_CMPN17> frm_CMPN17;
