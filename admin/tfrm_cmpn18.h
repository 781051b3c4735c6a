#pragma once
// Copies parts of one store's setup (tariff, neighbourhoods, goods menu, management fee) to
// other stores, one request per target store and item.
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn18.h"
#include <QDialog>
#include <QPointer>

class ListFormPane;
class ListGrid;
class ListGridModel;
struct ListRecordValues;

class Tfrm_CMPN18 : public QDialog, public Ui::Tfrm_CMPN18, public FeatureWindow {
    Q_OBJECT
public:
    // The brand whose template stores are the other copy source.
    static inline const QString kBrandHdCode = QStringLiteral("H0001");
    static inline const QString kBrandBrCode = QStringLiteral("B0096");
    // Result columns of the target list, in the grid's declared order.
    enum TargetColumn { TcBranch, TcStore, TcDong, TcDelivery, TcGoods, TcDvry };

    explicit Tfrm_CMPN18(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
    // Opens the dialog with the organisation window's focused store as the source.
    void openFor(const QString& branchName, const QString& storeName, const QString& storeCode);
    void proc_TargetListFill();
    void btnStoreSetCopyClick();

    ListGridModel* targetModel() const;
    ListGrid* targetGrid() const;

protected:
    void reject() override { close(); }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void proc_BrandListLoad();
    void colourSources();
    void closeReset();
    QString sourceStoreCode() const;
    QList<ListRecordValues> targetRows() const;
    // One item copied to one target: true when the server took it.
    bool copyItem(const QString& source, const QString& target, int item);

    ListFormPane* targetPane_;
};

extern QPointer<Tfrm_CMPN18> frm_CMPN18;
