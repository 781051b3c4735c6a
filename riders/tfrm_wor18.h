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
class RiderDateMenu;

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
    void btnCloseClick();

    ListGrid* detailGrid() const;

    RiderDateMenu* dateMenu = nullptr;

private:
    void applyDatePreset(RiderDatePreset preset);
    ListFormSpec paneSpec();

    ListFormPane* list_ = nullptr;
};

extern QPointer<Tfrm_WOR18> frm_WOR18;
