#pragma once
// The rating of the rider of one order, one to five stars with a comment, once per order and
// assessor kind. Standing from start-up; the board's 배달기사평가 sets the rider and the order,
// loads, places and shows it.
#include "core/ui/rider_rating.h"
#include "ui_tfrm_wor19.h"

#include <QDialog>
#include <QIcon>
#include <QPointer>

class QTimer;

class TfrmWOR19 : public QDialog, public Ui::TfrmWOR19, public RiderRating {
    Q_OBJECT
public:
    explicit TfrmWOR19(QWidget* owner = nullptr);

    void setRatedOrder(const QString& riderCode, const QString& orderNo) override;
    void proc_WorkerRateLoad() override;
    void proc_WorkerRateStateLoad();
    void proc_StarsSet(int stars);
    void proc_WorkerRateClear();

    void ImageStar1Click(int tag);
    void ButtonWorkAssessClick();
    void ButtonCloseClick();
    void TimerWorkImageTimer();

    // The stars shown filled, 0 to 5.
    int starsShown() const { return starsShown_; }

    QString WorkerCode;
    QString OrderNo;
    QString AssessScore = QStringLiteral("0");
    QTimer* TimerWorkImage = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLabel*> stars() const;

    // ImageList1: icon 0 the empty star, icon 1 the filled one.
    QIcon ImageList1[2];
    int starsShown_ = 0;
};

extern QPointer<TfrmWOR19> frmWOR19;
