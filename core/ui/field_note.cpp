#include "core/ui/field_note.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <optional>

namespace {

constexpr int kNoteMs = 5000;
const char* const kNoteName = "fieldNote";
const char* const kFieldProperty = "noteField";

// One note per window, a child of it: a window of its own would take the activation away from
// the field (where the window has no room for it, it becomes a tool tip, which takes none).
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

bool takesFocus(const QWidget* w) { return w->focusPolicy() != Qt::NoFocus && !w->isWindow(); }

// A control is what the user clicks or types in: grids and memos whole, a box made of other
// controls (an editable combo, a spin box) as those, and never a scroll area holding a form.
bool isControl(const QWidget* w) {
    if (!takesFocus(w) || qobject_cast<const QScrollArea*>(w))
        return false;
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return true;
    const QList<QWidget*> inner = w->findChildren<QWidget*>();
    return std::none_of(inner.begin(), inner.end(), [w](const QWidget* c) { return takesFocus(c) && c->isVisibleTo(w); });
}

// The places of the window's controls, which the note must leave in sight.
QList<QRect> controlPlaces(const QWidget* window, const QLabel* note) {
    QList<QRect> places;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w != note && w->isVisibleTo(window) && isControl(w))
            places.append(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    return places;
}

int gap(int fromStart, int fromEnd, int toStart, int toEnd) {
    if (toEnd < fromStart)
        return fromStart - toEnd;
    if (toStart > fromEnd)
        return toStart - fromEnd;
    return 0;
}

// Where a note of the size lies nearest the field, below it first, over no control; none when
// every place in the window covers one.
std::optional<QPoint> freePlace(const QSize& size, const QRect& field, const QRect& window,
                                const QList<QRect>& controls) {
    constexpr int kStep = 4;
    std::optional<QPoint> best;
    int bestDistance = 0;
    for (int y = 0; y + size.height() <= window.height(); y += kStep) {
        for (int x = 0; x + size.width() <= window.width(); x += kStep) {
            const QRect at(QPoint(x, y), size);
            // Below the field reads on from it; above or beside comes next.
            const int distance = gap(field.left(), field.right(), at.left(), at.right()) +
                                 gap(field.top(), field.bottom(), at.top(), at.bottom()) +
                                 (at.top() > field.bottom() ? 0 : kStep);
            if (best && distance >= bestDistance)
                continue;
            if (std::none_of(controls.begin(), controls.end(), [&at](const QRect& c) { return c.intersects(at); })) {
                best = at.topLeft();
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Beside the field where the note hides none of the window's controls, narrower where it must:
// a note over a button takes the sight of the place the next click goes. A window with no room
// for it has the note outside, under its lower edge, where it covers nothing of the window.
void place(QLabel* note, const QWidget* field) {
    QWidget* window = field->window();
    const QRect fieldPlace(field->mapTo(window, QPoint(0, 0)), field->size());
    const QList<QRect> controls = controlPlaces(window, note);
    for (int width : {qMax(field->width(), 240), 240, 180, 140}) {
        note->setFixedWidth(qMin(width, window->width()));
        note->adjustSize();
        if (const std::optional<QPoint> at = freePlace(note->size(), fieldPlace, window->rect(), controls)) {
            if (note->isWindow())
                note->setWindowFlags(Qt::Widget);
            note->move(*at);
            return;
        }
    }
    note->setFixedWidth(qMax(field->width(), 240));
    note->adjustSize();
    if (!note->isWindow())
        note->setWindowFlags(Qt::ToolTip | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    note->move(window->frameGeometry().left() + fieldPlace.left(), window->frameGeometry().bottom() + 1);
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

void PrepareFieldNote(QWidget* window) {
    if (window)
        noteOf(window->window())->hide();
}

QLabel* FieldNoteOf(const QWidget* field) {
    if (!field)
        return nullptr;
    auto* note = field->window()->findChild<QLabel*>(QLatin1String(kNoteName), Qt::FindDirectChildrenOnly);
    if (!note || note->isHidden() || note->property(kFieldProperty).value<QObject*>() != field)
        return nullptr;
    return note;
}
