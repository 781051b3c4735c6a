#pragma once
// The goods-code picker: what the editor's goods-code search found, each candidate's picture
// previewed in order reception's goods picture window.
#include "goods/goods_code_search.h"
#include "ui_tfrm_gds13.h"

#include <QDialog>

class QPixmap;

// Where the picker puts the goods picked: the goods editor, known to the picker only by this.
class GoodsPickTaker {
public:
    virtual ~GoodsPickTaker() = default;
    virtual void takePick(const GoodsPick& pick) = 0;
    // Whether the goods taken carry a barcode, so that the picture previewed goes with them.
    virtual bool pickHasBarcode() const = 0;
    virtual void takePicture(const QPixmap& picture) = 0;
};

class Tfrm_GDS13 : public QDialog, public Ui::Tfrm_GDS13 {
    Q_OBJECT
public:
    // Owned by the editor (a window) that takes its picks.
    Tfrm_GDS13(QWidget* owner, GoodsPickTaker* taker);

    void clearRows();
    void addPick(const GoodsPick& pick);
    int rowCount() const { return cxGridGoodsSearch->rowCount(); }
    GoodsPick pickAt(int row) const;
    // Shown beside the editor, not modal, the first row focused.
    void showPicker();

    void proc_PreviewPicture(int row);
    // The row's goods into the editor.
    void proc_PickGoods(int row);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    GoodsPickTaker* const taker_;
};
