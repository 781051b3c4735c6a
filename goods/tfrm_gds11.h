#pragma once
// The goods editor: registers a goods of the master list for the goods window's store, or
// changes one of the store's goods. Insert mode while the goods name box is enabled.
#include "core/ui/goods_editor.h"
#include "goods/goods_code_search.h"
#include "goods/goods_save.h"
#include "goods/tfrm_gds13.h"
#include "ui_tfrm_gds11.h"

#include <QDialog>
#include <QPointer>

class Tfrm_GDS11 : public QDialog, public Ui::Tfrm_GDS11, public GoodsEditor, public GoodsPickTaker {
    Q_OBJECT
public:
    explicit Tfrm_GDS11(QWidget* owner = nullptr);

    void proc_GoodsEditorOpen(const QString& storeName, const QString& storeCode,
                              const QStringList& goodsRow) override;
    void proc_GoodsEditorShow(const QString& storeName, const QString& storeCode) override;

    // The kind names of the code list, the detail combo emptied.
    void proc_KindCombosFill();
    // The detail kinds of the chosen kind, the first chosen.
    void cboGoodsKindChange();
    void btnNewClick();
    // The goods master searched by the typed barcode or name; what it finds goes to the picker.
    void btnGoodsSearchClick();
    void btnPhotoFindClick();
    // 저장: true when the goods was saved (and the editor closed).
    bool proc_GoodsSave();
    void proc_EditorClear();

    // The picker's choice: number, name, kinds, barcode and the essential mark.
    void takePick(const GoodsPick& pick) override;
    bool pickHasBarcode() const override { return !edtBarCode->text().trimmed().isEmpty(); }
    // The picture the picker showed becomes the goods's; a picked file is no longer uploaded.
    void takePicture(const QPixmap& picture) override;

    bool updateMode() const { return !edtGoodsName->isEnabled(); }
    GoodsSaveInput saveInput() const;
    Tfrm_GDS13* picker() const { return picker_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyShowing();
    void emptyFields(bool withStore);
    void selectEssential(bool essential);
    void setStore(const QString& storeName, const QString& storeCode);
    void setPictureButton();
    void updateStockAfter();
    void fetchPicture();
    void uploadPicture(const ProcResult& reply);

    QPointer<Tfrm_GDS13> picker_;
};

extern QPointer<Tfrm_GDS11> frm_GDS11;
