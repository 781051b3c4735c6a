#pragma once
// The representative numbers of one store and, while it has a 050 number, the connection
// numbers of that 050 number; opened from the store editor.
#include "admin/store_keyed_dialog.h"
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn13.h"

#include <QDialog>
#include <QPointer>

class Tfrm_CMPN13 : public QDialog, public Ui::Tfrm_CMPN13, public FeatureWindow, public StoreKeyedDialog {
    Q_OBJECT
public:
    explicit Tfrm_CMPN13(QWidget* owner = nullptr);

    void setStoreKeys(const QString& brCode, const QString& stCode, const QString& stName,
                      const QString& tel050) override;

    void proc_TelListLoad();
    void proc_TelSave(int mode);
    void proc_InputClear();
    void cxViewStTelCellClick(QTableWidget* grid, int row);
    void cxViewStTelColumnHeaderClick(QTableWidget* grid, int column);
    void cxTabControl3Change();
    bool connectionTab() const { return cxTabControl3->currentIndex() == 1; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTableWidget* activeGrid() const { return connectionTab() ? cxViewStTel2 : cxViewStTel; }
};

extern QPointer<Tfrm_CMPN13> frm_CMPN13;
