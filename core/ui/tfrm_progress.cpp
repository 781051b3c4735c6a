/*
 * Runs the region data load behind a small frameless window. Showing it in kRegionLoadMode starts
 * a single-shot timer once the window has been drawn; the timer's handler creates the region order
 * slots, loads the data while callbacks update the labels and gauge, then accepts, which ends the
 * modal loop in runRegionLoader.
 */
#include "core/ui/tfrm_progress.h"

#include "core/session/hosts.h"
#include "core/session/session.h"
#include "core/master/region_data.h"
#include "core/ui/widget_routines.h"
#include "core/ui/window_place.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPointer>
#include <QTimer>

Tfrm_progress::Tfrm_progress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setObjectName(QStringLiteral("frm_progress"));
    tmr_Initialization = new QTimer(this);
    tmr_Initialization->setObjectName(QStringLiteral("tmr_Initialization"));
    // The load holds the event loop: it starts as soon as the window is on the screen.
    tmr_Initialization->setInterval(0);
    tmr_Initialization->setSingleShot(true);
    connect(tmr_Initialization, &QTimer::timeout, this, &Tfrm_progress::tmr_InitializationTimer);
    centreOnScreen(this);
}

void Tfrm_progress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lblDesc->clear();
    Label1->clear();
    Gauge2->hide();
    if (Mode == kRegionLoadMode) {
        lblDesc->setText(QStringLiteral("벨모르 환경 설정중..."));
        // The guarded pointer covers a callback that runs after the window, and the timer it owns,
        // are gone.
        runOnceDrawn(this, [timer = QPointer<QTimer>(tmr_Initialization)] {
            if (timer)
                timer->start();
        });
    }
}

void Tfrm_progress::tmr_InitializationTimer() {
    tmr_Initialization->stop();
    if (OrderWindowHost* orders = host<OrderWindowHost>())
        orders->createOrderSlots(OrderSlotGroup::Regions);
    RegionLoadProgress progress;
    progress.texts = [this](const QString& desc, const QString& label) {
        lblDesc->setText(desc);
        Label1->setText(label);
    };
    progress.gaugeRange = [this](int maximum) {
        Gauge2->setRange(0, maximum);
        Gauge2->setValue(0);
    };
    // QProgressBar ignores values outside its range, so an overshoot is clamped: position 12 with
    // a maximum of 10 shows 10.
    progress.gaugePosition = [this](int position) { Gauge2->setValue(qMin(position, Gauge2->maximum())); };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    proc_RegionDataLoad(&progress);
    QApplication::restoreOverrideCursor();
    Gauge2->show();
    Label1->show();
    accept();
}

void runRegionLoader(QWidget* owner) {
    Tfrm_progress window(owner);
    // Mode must be set before exec, because showEvent reads it; left at 0, the timer would not
    // start and nothing would load.
    window.Mode = Tfrm_progress::kRegionLoadMode;
    window.exec();
}
