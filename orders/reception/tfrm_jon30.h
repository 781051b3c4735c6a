#pragma once
// The deliverable-neighbourhood and goods-menu window beside the order board: the
// neighbourhoods the active order window's store delivers to, as tiles by initial consonant,
// and the detailed addresses of the chosen one, which the board lists and applies.
#include "ui_tfrm_jon30.h"

#include <QDialog>
#include <QPointer>

class GridModel;
class QMenu;
class TfrmJON01;

class Tfrm_JON30 : public QDialog, public Ui::Tfrm_JON30 {
    Q_OBJECT
public:
    explicit Tfrm_JON30(QWidget* owner = nullptr);

    // The store's deliverable neighbourhoods into the dong grid, for a consonant range 1 to 8.
    void proc_StoreAreaLoad(int consonantRange, const QString& storeCode);
    // The store's goods of a service kind (1 order agency, 2 delivery agency) into the goods grid.
    void proc_StoreGoodsFilter(int consonantRange, int serviceKind, const QString& storeCode);

    // The detail list the board fills: 읍면동, 번지, 세부지명, mapX, mapY, 리, 시군구, 도로명, 건물번호.
    GridModel* detailModel() const { return detail_; }

    void cxTabControl3Change();
    void cxButton10Click(int tag);      // the consonant buttons
    void grd_dongViewCellClick(int row, int column);
    void cxButton8Click(int tag);       // 전체 and the keypad
    void cxButton30Click();             // keypad 닫기
    void AdvEdit1Enter(QLineEdit* edit);
    void AdvEdit1KeyUp(QLineEdit* edit);
    void AdvEdit3Change();
    void btnBunjiClearClick();
    void btnPop05Click(const QString& caption);
    void grd_dongdetailCellClick(int row);
    void grd_dongdetailFocusedRecordChanged(int row);
    void grd_dongdetailKeyUp(int key);
    void cxButton18Click();             // 닫기

    QMenu* PopupMenu1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmJON01* orderWindow() const;
    void proc_ColumnWidths();
    void pause(int ms);

    GridModel* detail_;
    bool changingTab_ = false;
};

extern QPointer<Tfrm_JON30> frm_JON30;
