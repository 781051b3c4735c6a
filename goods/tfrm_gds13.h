#pragma once
// The goods-code picker: what the editor's goods-code search found, each candidate's picture
// previewed in order reception's goods picture window.
#include "goods/goods_code_search.h"
#include "ui_tfrm_gds13.h"

#include <QDialog>

class Tfrm_GDS11;

class Tfrm_GDS13 : public QDialog, public Ui::Tfrm_GDS13 {
    Q_OBJECT
public:
    explicit Tfrm_GDS13(Tfrm_GDS11* editor);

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
    Tfrm_GDS11* const editor_;
};
