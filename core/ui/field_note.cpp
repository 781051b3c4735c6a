#include "core/ui/field_note.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int kNoteMs = 5000;
const char* const kNoteName = "fieldNote";
const char* const kFieldProperty = "noteField";

// One note per window, a child of it: a window of its own would take the activation away from
// the field.
QLabel* noteOf(QWidget* window) {
    if (auto* note = window->findChild<QLabel*>(QLatin1String(kNoteName), Qt::FindDirectChildrenOnly))
        return note;
    auto* note = new QLabel(window);
    note->setObjectName(QLatin1String(kNoteName));
    note->setFocusPolicy(Qt::NoFocus);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setWordWrap(true);
    note->setFrameShape(QFrame::Box);
    note->setMargin(3);
    note->setAutoFillBackground(true);
    QPalette colours = note->palette();
    colours.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    note->setPalette(colours);
    auto* timer = new QTimer(note);
    timer->setSingleShot(true);
    timer->setInterval(kNoteMs);
    QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    QObject::connect(qApp, &QApplication::focusChanged, note, [note](QWidget* old, QWidget*) {
        if (old && old == note->property(kFieldProperty).value<QObject*>())
            note->hide();
    });
    return note;
}

// Under the field, or over it where the window ends first.
void place(QLabel* note, const QWidget* field) {
    QWidget* window = note->parentWidget();
    note->setFixedWidth(qMax(field->width(), 240));
    note->adjustSize();
    QPoint at = field->mapTo(window, QPoint(0, field->height()));
    if (at.y() + note->height() > window->height())
        at.ry() -= field->height() + note->height();
    at.rx() = qBound(0, at.x(), qMax(0, window->width() - note->width()));
    note->move(at.x(), qMax(0, at.y()));
}

} // namespace

void ShowFieldNote(QWidget* field, const QString& text) {
    if (!field || text.isEmpty())
        return;
    QLabel* note = noteOf(field->window());
    note->setProperty(kFieldProperty, QVariant::fromValue<QObject*>(field));
    note->setText(text);
    place(note, field);
    note->show();
    note->raise();
    note->findChild<QTimer*>()->start();
}

QLabel* FieldNoteOf(const QWidget* field) {
    if (!field)
        return nullptr;
    auto* note = field->window()->findChild<QLabel*>(QLatin1String(kNoteName), Qt::FindDirectChildrenOnly);
    if (!note || note->isHidden() || note->property(kFieldProperty).value<QObject*>() != field)
        return nullptr;
    return note;
}
