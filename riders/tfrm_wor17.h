#pragma once
// One rider at a glance: record, cash, settings, today's work, photo, the orders he carries
// and the change history of any of them. Standing from start-up; a caller sets the rider,
// loads, places and shows it.
#include "core/ui/rider_card.h"
#include "ui_tfrm_wor17.h"

#include <QDialog>
#include <QPointer>

class ListGrid;
class QTimer;

class Tfrm_WOR17 : public QDialog, public Ui::Tfrm_WOR17, public RiderCard {
    Q_OBJECT
public:
    explicit Tfrm_WOR17(QWidget* owner = nullptr);

    void setRiderCode(const QString& riderCode) override { WorkerCode = riderCode; }
    void proc_WorkerInfoLoad() override;
    void proc_WorkerOrderLoad() override;
    void proc_WorkerOrderHistLoad(const QString& orderNo);
    void proc_WorkerInfoClear();

    void FormCreate();
    // A left or middle click on a row loads that order's history; a double click looks the
    // order up on the board.
    void cxGridWorkOrderTodayCellClick(int record);
    void cxGridWorkOrderTodayCellDblClick(int record);
    void TimerWorkImageTimer();
    void cxButton1Click();

    ListGrid* orderGrid() const { return orderGrid_; }
    ListGrid* historyGrid() const { return historyGrid_; }

    QString WorkerCode;
    QTimer* TimerWorkImage = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString orderNoOf(int record) const;

    ListGrid* orderGrid_ = nullptr;
    ListGrid* historyGrid_ = nullptr;
};

extern QPointer<Tfrm_WOR17> frm_WOR17;
