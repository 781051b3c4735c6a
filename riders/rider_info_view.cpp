/*
 * Fills and clears the rider's head controls, prepares the photo timer and runs requests whose
 * failure text is gathered in a string the caller owns. The caller passes that string through its
 * requests and shows it once at the end. All six head controls must be set before use.
 */
#include "riders/rider_info_view.h"

#include "core/session/message_box.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

void showRiderHead(const RiderHeadControls& head, const RiderInfoTexts& texts) {
    head.title->setText(texts.title);
    head.hdName->setText(texts.hdName);
    head.brName->setText(texts.brName);
    head.brTel->setText(texts.brTel);
    head.workName->setText(texts.workName);
    head.tel->setText(texts.tel);
}

void clearRiderHead(const RiderHeadControls& head) {
    head.title->clear();
    for (QLineEdit* edit : {head.hdName, head.brName, head.brTel, head.workName, head.tel})
        edit->clear();
}

// The timer is returned stopped; the caller connects and starts it, and the owner deletes it.
QTimer* newRiderPhotoTimer(QObject* owner) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QStringLiteral("TimerWorkImage"));
    timer->setInterval(100);
    timer->setSingleShot(true);
    return timer;
}

ProcResult runWithPendingMessage(ProcCall call, const QString& noData, QString& pending) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ProcResult result = RunProc(call.collectFailures(noData).leaveCollected());
    // Override cursors stack, so this must run before any return.
    QGuiApplication::restoreOverrideCursor();
    if (!result.sent)
        return result;
    // Collected text takes precedence over noData. A request that succeeds leaves an earlier
    // message standing.
    if (!result.collected.isEmpty())
        pending = result.collected;
    else if (result.pages == 0)
        pending = noData;
    return result;
}

void showPendingMessage(const QString& pending) {
    if (!pending.isEmpty())
        ShowMessageBox(pending, kBoxError);
}
