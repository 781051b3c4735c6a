#pragma once
// The rider window: rider list, cash ledger, profit and attendance of the branches' riders.
// Every page has the distributor, branch and status selectors; the cash and profit pages
// have their dates with the presets menu.
#include "core/ui/checked_rows_source.h"
#include "core/ui/feature_window.h"
#include "core/ui/row_editor.h"
#include "riders/rider_dates.h"
#include "riders/rider_selectors.h"
#include "riders/tfrm_wor20.h"
#include "ui_tfrm_wor.h"

#include <QPointer>
#include <QWidget>

class ListFormPane;
class Tfrm_WOR01;
class ListGrid;
class ListGridModel;
struct ListFormSpec;
struct ListValue;
struct RiderCriterion;
class RiderDateMenu;
class QCheckBox;
class QComboBox;
class QLineEdit;

class Tfrm_WOR : public QWidget, public Ui::Tfrm_WOR, public FeatureWindow {
    Q_OBJECT
public:
    explicit Tfrm_WOR(QWidget* owner = nullptr);
    ~Tfrm_WOR() override;

    void branchSelectionRefresh() override;
    void reloadAfterResync() override;
    void applyMenuRights() override;

    void FormCreate();
    void FormShow();
    // Follows the main window's branch selection; only the rider list page reacts.
    void proc_BranchRefresh();
    // Reloads the selectors of every page from the branch table; the re-sync calls it.
    void proc_HdBrCombosReload();
    // The codes a page's search sends, from that page's selectors.
    RiderCodes proc_CodesFromSelectors(int tab) const;

    // The rider list.
    void btnWkSearchClick();
    void btnWorkExcelSaveClick();
    void ButtonSendWorkSMSClick();
    ListGrid* riderGrid() const;
    // The rider editor: filled from the focused row (when there is one) and shown.
    void btnWkInfoClick();
    void proc_WkInfoSet();
    // The rating history of the focused row's rider, created on first use; nothing without a row.
    void ButtonWorkAssessListClick();
    TfrmWOR20* ratingHistory() const { return frmWOR20; }

    // The cash ledger page and the deposit dialog.
    void btnWkCashSearchClick();
    void btnWorkCashExcelSaveClick();
    void proc_WkCashCharge();
    ListGrid* cashGrid() const;

    // The profit page and its hand-over to the profit detail.
    void btnWkProfitSearchClick();
    void btnWorkProfitExcelSaveClick();
    void btnWorkProfitDetailClick();
    // The hand-over of a record of the list (none for -1) to the profit detail.
    void cxGridWkProfitInfoCellDblClick(int record);
    ListGrid* profitGrid() const;

    // The monthly attendance page.
    void btnWkAttendSearchClick();
    void btnWorkAttendExcelSaveClick();
    ListGrid* attendGrid() const;

    RiderDateMenu* dateMenu = nullptr;
    QCheckBox* CheckWork = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PageSelectors {
        QComboBox* hd;
        QComboBox* br;
        QComboBox* status;
    };
    PageSelectors selectorsOf(int tab) const;
    void buildDateMenu();
    void applyDatePreset(RiderDatePreset preset);
    // A search value of a page's selectors, and of the boxes of which one counts.
    ListValue selectorValue(int tab, QString RiderCodes::*part) const;
    static ListValue criterionValue(const QList<QLineEdit*>& boxes, QString RiderCriterion::*part);

    // The rider list page.
    ListFormSpec riderListPane();
    void buildRiderList();
    void applyListRights();
    bool cxGridWkInfoViewCellClick(QEvent* event);
    // The cash ledger page.
    ListFormSpec cashListPane();
    void buildCashPage();

    // The profit page.
    ListFormSpec profitListPane();
    void buildProfitPage();

    // The attendance page.
    ListFormSpec attendListPane();
    void buildAttendPage();
    // The day bands up to the month's length shown, the later ones hidden.
    void showAttendDays(int days);

    ListFormPane* riderList_ = nullptr;
    CheckedRowsRegistration checkedRows_;
    ListFormPane* cashList_ = nullptr;
    ListFormPane* profitList_ = nullptr;
    ListFormPane* attendList_ = nullptr;
    QPointer<TfrmWOR20> frmWOR20;
    // After the editor saved: the list searched again and, after a change, the rider's row focused.
    SavedRowsOf<Tfrm_WOR01> editorSaves_;
};

extern QPointer<Tfrm_WOR> frm_WOR;
