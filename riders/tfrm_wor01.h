#pragma once
// The rider record dialog: registers a rider or changes one. One instance lives from the
// login on; closing hides it. A save is reported to the rider list open at the time.
#include "core/wire/wire_row.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "ui_tfrm_wor01.h"
#include <QDialog>
#include <QPointer>
#include <QStringList>

class Tfrm_WOR01 : public QDialog, public Ui::Tfrm_WOR01, public FeatureWindow, public ReportsSaves<Tfrm_WOR01> {
    Q_OBJECT
public:
    explicit Tfrm_WOR01(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    // Reloads the distributor and branch lists from the branch table.
    void proc_HdBrCombosReload();
    void proc_WkInfoInit();
    void proc_WkInfoClear();
    // Reloads the group name and number lists of one kind (1 to 4) for the chosen branch.
    void proc_WkGroupComboLoad(int kind);
    // 1 registers a new rider, 2 changes the rider in edtWkCode; true when the server took it.
    bool proc_WkInfoSave(int mode);
    // Fills every field from a rider record (the rider list's hidden columns).
    void fillFromRecord(const WireRow& record);

    void btnInsModClick();
    void btnIdCheckClick();
    void edtHPCheckClick();
    void cxbWkImageClick();
    void btnNewClick();
    void btnCancelClick();
    void CheckBox1Click();

    // The open-picture dialog's filter, in Qt's form.
    static QString pictureFilter();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void cboBrNamePropertiesChange();
    void selectBranch(int index);
    void clearTexts();
    void keepMemoShape();
    // The picture to hand to the upload: a BMP is converted to a JPEG first.
    QString uploadFile() const;
};

extern QPointer<Tfrm_WOR01> frm_WOR01;
