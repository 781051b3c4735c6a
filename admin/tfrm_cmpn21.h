#pragma once
// Writes store settings to every store ticked in the organisation window: all at once, or
// one setting row by itself.
#include "core/ui/row_editor.h"
#include "ui_tfrm_cmpn21.h"
#include <QDialog>
#include <QPointer>

class GridModel;
class ProcCall;

class Tfrm_CMPN21 : public QDialog, public Ui::Tfrm_CMPN21, public ReportsSaves<Tfrm_CMPN21> {
    Q_OBJECT
public:
    explicit Tfrm_CMPN21(QWidget* owner = nullptr);

    // The stores to write: branch name, store name, branch code, store code each.
    void setStores(const QList<QStringList>& stores);
    GridModel* storeModel() const { return stores_; }

    void btnInsertClick();
    void btnCloseClick();
    // The 변경 button of one setting row; its Hint names the kind.
    void btnChangeClick(QPushButton* button);

    // The settlement-day code of a settlement combo's entry.
    static QString settlementCode(const QComboBox* combo);
    // The minutes of a cook or cancel combo, "0" for 사용안함.
    static QString minutesValue(const QComboBox* combo);

private:
    QString storeCodeList() const;
    // The kind's first and second value, as the one-setting request sends them.
    QStringList kindValues(int kind) const;
    void runSave(ProcCall call);
    void resetSettings(bool autoRegister);

    GridModel* stores_;
};

extern QPointer<Tfrm_CMPN21> frm_CMPN21;
