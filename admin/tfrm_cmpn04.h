#pragma once
// The store editor with the store's master account, its picture and the card-terminal request.
#include "admin/store_record.h"
#include "core/ui/address_search_dialog.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "ui_tfrm_cmpn04.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;

class Tfrm_CMPN04 : public QDialog,
                    public Ui::Tfrm_CMPN04,
                    public FeatureWindow,
                    public AddressReceiver,
                    public RowEditorOf<Tfrm_CMPN04> {
    Q_OBJECT
public:
    explicit Tfrm_CMPN04(QWidget* owner = nullptr);

    void reloadAfterResync() override;
    AddressFields addressFields() override { return {edtAddrAllParam, edtMapX, edtMapY, edtAddr}; }

    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_HdBrCombosReload();
    // Loads a row of the organisation window's store list and shows the store.
    void proc_StoreEditorLoad(const QStringList& row);
    // The list's "edit this row": a store row loaded, or without one the editor as it stands.
    void editRow(const QStringList& row) override;
    void btnNewClick();
    void btnIdCheckClick();
    // mode 1 registers a new store, 2 changes the stored one; true when the save went through.
    bool InsertNUpdateHDInfo(int mode);
    void btnSaveClick();
    void btnPhotoFindClick();
    // 밴등록 요청: true when the server answered with a row.
    bool proc_VanAutoRequest();
    // Stacks the rows that show.
    void proc_StoreRowsStack();

    // The form as typed.
    store::StoreForm form() const;
    QCheckBox* categoryBox(const QString& code) const;
    QList<QCheckBox*> categoryBoxes() const { return categoryBoxes_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildCategoryBoxes();
    void connectControls();
    void applyShowing();
    void applyRights(bool stored);
    void updateRowVisibility();
    void clearOnClose();
    void loadTexts(const WireRow& row);
    void loadChoices(const WireRow& row);
    void fetchPicture();
    void finishSave(bool change);
    void openStoreDialog(const QString& className, bool loadList);
    QList<QWidget*> rowOrder() const;

    QList<QCheckBox*> categoryBoxes_;
    bool storedShown_ = false;     // the showing found a store code
    bool repTelHidden_ = false;    // the 050 number changed since the store was shown
};

extern QPointer<Tfrm_CMPN04> frm_CMPN04;

// The organisation window's store editor, created on first use with the window as owner.
Tfrm_CMPN04* StoreEditor(QWidget* owner);
