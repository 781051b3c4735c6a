#pragma once
// The 050 numbers no store holds yet, from which the store editor's 050 field takes one.
#include "core/ui/feature_window.h"
#include "ui_tfrm_cmpn15.h"

#include <QDialog>
#include <QPointer>

class Tfrm_CMPN15 : public QDialog, public Ui::Tfrm_CMPN15, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_CMPN15(QWidget* owner = nullptr);

    void proc_050ListLoad(const QString& searchText);
    void btnInsertClick();
    void cxView050TelCellClick(int row);
    void cxView050TelCellDblClick(int row);
    void cxButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<Tfrm_CMPN15> frm_CMPN15;
