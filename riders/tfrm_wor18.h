#pragma once
// One rider's profit detail: the single cash entries behind a line of the rider window's
// profit list, with the balance after each, for a period. Opened and filled by the rider
// window, which owns it; closing hides it for the next hand-over.
#include "riders/rider_dates.h"
#include "ui_tfrm_wor18.h"

#include <QDialog>
#include <QPointer>

class ListFormPane;
class ListGrid;
struct ListFormSpec;
class QAction;
class QMenu;

class Tfrm_WOR18 : public QDialog, public Ui::Tfrm_WOR18 {
    Q_OBJECT
public:
    explicit Tfrm_WOR18(QWidget* owner = nullptr);

    // The rider reported on; the search needs both.
    QString BranchCode;
    QString WorkerCode;

    void FormCreate();
    void btnWkProfitSearchClick();
    void btnWorkProfitExcelSaveClick();
    void MenuItem1Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void MenuItem4Click();
    void MenuItem5Click();
    void btnCloseClick();

    ListGrid* detailGrid() const;

    QMenu* pop_date = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem5 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyDatePreset(RiderDatePreset preset);
    ListFormSpec paneSpec();

    ListFormPane* list_ = nullptr;
};

extern QPointer<Tfrm_WOR18> frm_WOR18;
