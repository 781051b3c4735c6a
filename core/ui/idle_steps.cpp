/*
 * Runs a window's queued steps one at a time from a single-shot timer, first started once the
 * window is drawn. A filter on the whole application restarts the running timer at each key,
 * button or wheel event. The timer and runAll share runNext, which also retires the object as it
 * takes the last step.
 */
#include "core/ui/idle_steps.h"

#include "core/ui/widget_routines.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

IdleSteps::IdleSteps(QWidget* window, QList<std::function<void()>> steps)
    : QObject(window), timer_(new QTimer(this)), steps_(std::move(steps)) {
    setObjectName(QStringLiteral("idleSteps"));
    timer_->setObjectName(QStringLiteral("tmrIdle"));
    timer_->setSingleShot(true);
    timer_->setInterval(kIdleMs);
    connect(timer_, &QTimer::timeout, this, &IdleSteps::tmrIdleTimer);
    qApp->installEventFilter(this);
    runOnceDrawn(window, [timer = QPointer<QTimer>(timer_)] {
        if (timer)
            timer->start();
    });
}

void IdleSteps::tmrIdleTimer() {
    runNext();
    if (!done())
        timer_->start();
}

void IdleSteps::runAll() {
    while (!done())
        runNext();
}

void IdleSteps::runNext() {
    if (done())
        return;
    // Taken off the list before it runs, so that a step which calls runAll cannot start itself
    // again.
    const std::function<void()> step = steps_.takeFirst();
    // While the last step runs the list is already empty, so pendingIdleSteps passes this object
    // over; deleteLater keeps it alive for the done() that tmrIdleTimer reads afterwards.
    if (done()) {
        timer_->stop();
        qApp->removeEventFilter(this);
        deleteLater();
    }
    step();
}

// Each key or click puts the next step off until the user has left the program alone again.
bool IdleSteps::eventFilter(QObject* watched, QEvent* event) {
    if (isUserInput(event->type()) && timer_->isActive())
        timer_->start();
    return QObject::eventFilter(watched, event);
}

IdleSteps* pendingIdleSteps(const QWidget* window) {
    for (IdleSteps* steps : window->findChildren<IdleSteps*>(QString(), Qt::FindDirectChildrenOnly))
        if (!steps->done())
            return steps;
    return nullptr;
}
