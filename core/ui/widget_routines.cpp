/*
 * Gives windows shared help with pictures, panel layout, button colours, period dates, cursors and
 * the event loop. The routines keep no state of their own between calls. The last two deal with
 * timing: pumpEventsFor runs handlers inside the caller's own call, while runOnceDrawn puts a step
 * off until a window's first exposure, through a helper object that removes itself.
 */
#include "core/ui/widget_routines.h"

#include "core/session/clock.h"
#include "core/settings/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {
// The business day changes at nine in the morning.
constexpr int kBusinessDayShiftSecs = 9 * 3600;
// Waits for the first exposure of a screen window: its widgets are drawn while the exposure is
// handled, so the step posted then runs after the drawing has gone to the screen.
class FirstExposure : public QObject {
public:
    // Owned by the native window: if that goes before its first exposure, this object goes too and
    // the step never runs.
    FirstExposure(QWidget* window, std::function<void()> step)
        : QObject(window->windowHandle()), window_(window), step_(std::move(step)) {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // The widget is the timer's context, so a step already posted is dropped if the widget
            // is destroyed first.
            if (window_)
                QTimer::singleShot(0, window_.data(), step_);
            // Deletion has to wait, as this object's own handler is still running; removing the
            // filter at once keeps a second exposure from posting the step again.
            deleteLater();
            watched->removeEventFilter(this);
        }
        // The exposure must travel on, because handling it is what draws the widgets.
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> step_;
};
} // namespace

bool LoadPictureOrDefault(const QString& file, QLabel* picture) {
    // The folder is joined without a separator, so g_ImagePath has to end in one; a given name is
    // used as it stands.
    const QString path = file.isEmpty() ? g_ImagePath + QStringLiteral("NO_IMAGE.JPG") : file;
    QPixmap pixmap;
    if (!pixmap.load(path))
        return false;
    picture->setPixmap(pixmap);
    return true;
}

int StackPanel(QWidget* panel, int top) {
    // isHidden tells of the panel's own hiding, so panels of a window not shown yet still take
    // their place. With top 10, a panel 40 high returns 50 and a hidden one 10.
    if (panel->isHidden())
        return top;
    panel->move(panel->x(), top);
    return top + panel->height();
}

void SetButtonColor(QAbstractButton* button, const QColor& color) {
    QPalette palette = button->palette();
    // The disabled group is left out, so a disabled button keeps its look.
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Button, color);
    button->setPalette(palette);
}

void SetDateRange(QDateTimeEdit* fromDate, QDateTimeEdit* toDate, int preset) {
    // At 08:30 on 10 May, nine hours back is 23:30 on 9 May, so preset 0 gives 9 to 10 May; from
    // 09:00 on it gives 10 to 11 May.
    const QDate day = Clock::now().addSecs(-kBusinessDayShiftSecs).date();
    switch (preset) {
    case 0:
        fromDate->setDate(day);
        toDate->setDate(fromDate->date().addDays(1));
        break;
    case 1:
        fromDate->setDate(day.addDays(-1));
        toDate->setDate(fromDate->date().addDays(1));
        break;
    case 7:
        fromDate->setDate(day.addDays(-7));
        toDate->setDate(fromDate->date().addDays(7));
        break;
    case 31:
        // addMonths stops at the month's end: 31 March goes back to the last day of February.
        fromDate->setDate(day.addMonths(-1));
        toDate->setDate(day);
        break;
    case 35:
        fromDate->setDate(QDate(day.year(), day.month(), 1));
        toDate->setDate(QDate(day.year(), day.month(), day.daysInMonth()));
        break;
    default:
        break;
    }
}

void SetNormalCursor() {
    // Override cursors form a stack and each restore takes off one, so it repeats until none is
    // left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// One pass is made even for 0 ms. A deadline of -1 never expires, so ms must not be negative.
// Handlers may change or delete the caller's objects before this returns.
void pumpEventsFor(int ms) {
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, qMax(1, int(deadline.remainingTime())));
    } while (!deadline.hasExpired());
}

void runOnceDrawn(QWidget* window, std::function<void()> step) {
    // In these cases the step runs before this call returns; otherwise it runs later, from the
    // event loop.
    if (!window || !window->windowHandle() || window->windowHandle()->isExposed()) {
        step();
        return;
    }
    new FirstExposure(window, std::move(step));
}
