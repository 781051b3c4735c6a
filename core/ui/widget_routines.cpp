#include "core/ui/widget_routines.h"

#include "core/session/clock.h"
#include "core/settings/paths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace {
// The business day changes at nine in the morning.
constexpr int kBusinessDayShiftSecs = 9 * 3600;
} // namespace

bool LoadPictureOrDefault(const QString& file, QLabel* picture) {
    const QString path = file.isEmpty() ? g_ImagePath + QStringLiteral("NO_IMAGE.JPG") : file;
    QPixmap pixmap;
    if (!pixmap.load(path))
        return false;
    picture->setPixmap(pixmap);
    return true;
}

int StackPanel(QWidget* panel, int top) {
    if (panel->isHidden())
        return top;
    panel->move(panel->x(), top);
    return top + panel->height();
}

void SetButtonColor(QAbstractButton* button, const QColor& color) {
    QPalette palette = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Button, color);
    button->setPalette(palette);
}

void SetDateRange(QDateTimeEdit* fromDate, QDateTimeEdit* toDate, int preset) {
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
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void pumpEventsFor(int ms) {
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, qMax(1, int(deadline.remainingTime())));
    } while (!deadline.hasExpired());
}
