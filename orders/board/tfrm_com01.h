#pragma once
// The rider pick dialog ("기사조회 배차"): lists the riders who can take one order, nearest to
// the customer first, and dispatches the order to the rider picked. Created once when the
// board first shows and hidden between uses; the openers set its state and run its search.
#include "core/ui/feature_window.h"
#include "core/ui/tool_window.h"
#include "ui_tfrm_com01.h"

#include <QDialog>
#include <QPointer>

class ListGrid;
class TfrmJON01;
struct TORDERINFO;

class Tfrm_COM01 : public ToolWindow<QDialog>, public Ui::Tfrm_COM01, public FeatureWindow {
    Q_OBJECT
public:
    // 강제배차, 즉시배차, 재배차.
    enum Mode { ModeNone = 0, ModeForced = 1, ModeImmediate = 2, ModeRedispatch = 3 };

    explicit Tfrm_COM01(QWidget* owner = nullptr);

    void reloadAfterResync() override;

    void proc_FormInit();
    // 검색: the target list in modes 1 and 2, the catch list otherwise.
    void whbtn_wk_SearchClick();
    // 배차하기, or a double click on a row.
    void cxButton1Click();
    // 닫기.
    void cxButton2Click();
    void cboBrNameClick(int index);
    void stg_WkList_ViewCellClick(int row);
    // Reloads the combos from the branch table; the re-sync calls it on an open window.
    void proc_BrCombosReload();

    ListGrid* riderList() const { return list_; }

    // What the openers set.
    int Tag = 0;           // 2, 7, 30 the board's entries; 0 the order window's 강제배차 설정
    int Mode = ModeNone;
    QString OrderNo;
    QString Status;
    QString DestX;
    QString DestY;
    // What the target list asks with the order: its kind, ordering store and performing branch.
    QString ServiceKind;
    QString OrdStCode;
    QString PerfBrCode;
    // The order the board's dispatch entries open the dialog for.
    void setOrder(const TORDERINFO& order);
    QString BrCode;        // the branch chosen in the combo; empty for "전체"
    // The order window's 강제배차 설정 (Tag 0): shown for that window, whose forced rider
    // 닫기 drops.
    void openFor(TfrmJON01* window);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void proc_TargetList();
    void proc_CatchList();
    void resetCombos();
    void addBranch(const QString& code, const QString& name);
    void showRows(QList<QStringList> rows);
    void saveColumnWidths() const;
    bool savedWidthsRead();
    void fitDefaultWidths();

    ListGrid* list_;
    bool widthsPlaced_ = false;
    QPointer<TfrmJON01> orderWindow_; // the order window it is open for (Tag 0)
};

extern QPointer<Tfrm_COM01> frm_COM01;
