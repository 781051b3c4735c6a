/*
 * Runs the download steps behind a modal window that shows the current step's text. A full
 * download starts from showEvent through a timer, while other step texts are queued by
 * RunInitialization; both arrive at proc_InitSteps, which closes the window at the end. StepFlags
 * has to be set before the window is shown, because showEvent chooses by it. The window deletes
 * itself on closing, so callbacks that run later hold guarded pointers.
 */
#include "core/ui/tfrm_initialization.h"

#include "core/session/hosts.h"
#include "core/session/session.h"
#include "core/session/program_end.h"
#include "core/ui/tfrm_flash.h"
#include "core/ui/widget_routines.h"
#include "core/ui/window_place.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {

// Does nothing when no order window host is registered.
void createOrderSlots(OrderSlotGroup group) {
    if (OrderWindowHost* orders = host<OrderWindowHost>())
        orders->createOrderSlots(group);
}

void defaultCursor() {
    // Override cursors are stacked, so one restore might uncover another wait cursor; the loop
    // takes off all of them.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

Tfrm_Initialization::Tfrm_Initialization(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    tmr_List = new QTimer(this);
    tmr_List->setObjectName(QStringLiteral("tmr_List"));
    // The download holds the event loop: it starts as soon as the window is on the screen.
    tmr_List->setInterval(0);
    tmr_List->setSingleShot(true);
    connect(tmr_List, &QTimer::timeout, this, &Tfrm_Initialization::tmr_ListTimer);

    pnlDetail->hide();
    // With the detail panel hidden, the window shrinks to the height of the top panel.
    setFixedSize(width(), pnlTop->height());
    createOrderSlots(OrderSlotGroup::Download);
}

void Tfrm_Initialization::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    if (StepFlags != kFullDownload)
        return;
    // The window may be gone by the time this runs, and its timer with it, hence the guarded
    // pointer.
    runOnceDrawn(this, [timer = QPointer<QTimer>(tmr_List)] {
        if (timer)
            timer->start();
    });
    createOrderSlots(OrderSlotGroup::Login);
}

void Tfrm_Initialization::tmr_ListTimer() {
    tmr_List->stop();
    proc_InitSteps();
}

DownloadUi Tfrm_Initialization::downloadUi() {
    DownloadUi du;
    du.statusText = [this](const QString& text) { proc_StatusText(text); };
    du.waitCursor = [] { QApplication::setOverrideCursor(Qt::WaitCursor); };
    du.defaultCursor = defaultCursor;
    du.hideWorkWindow = [] {
        if (frmFlash)
            frmFlash->hide();
        defaultCursor();
    };
    du.hideServerOverlay = [] {
        if (frmFlash3)
            frmFlash3->proc_OverlayShow(false, 0);
    };
    return du;
}

void Tfrm_Initialization::proc_InitSteps() {
    // Status texts let events run during the download, so the window can be closed and deleted
    // meanwhile. The guard is tested before any member is touched again.
    QPointer<Tfrm_Initialization> self(this);
    emit session().downloadStarting();
    RunDownloadSteps(StepFlags, downloadUi());
    if (self && isVisible())
        close();
}

void Tfrm_Initialization::proc_StatusText(const QString& text) {
    lb_setting->setText(text);
    // The steps hold the event loop, so without this the new text would not be painted until they
    // end.
    QCoreApplication::processEvents();
}

void RunInitialization(QWidget* owner, const QString& stepFlags) {
    QPointer<Tfrm_Initialization> window = new Tfrm_Initialization(owner);
    window->StepFlags = stepFlags;
    // Queued rather than called here, so that the steps run inside exec()'s loop with the window
    // already shown.
    if (stepFlags != kFullDownload)
        QTimer::singleShot(0, window, [window] {
            if (window)
                window->proc_InitSteps();
        });
    window->exec();
}
