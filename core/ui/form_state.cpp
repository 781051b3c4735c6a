/*
 * Takes a snapshot of a form's controls, puts it back later and tells what differs. All of it
 * rests on walk(), which gives each control a path made of object names; the path is the sole link
 * between a saved entry and a live control. A control without a name of its own among its siblings
 * is therefore neither saved nor restored, and notPutBack reports it. FormState::of and restoreTo
 * test the control types in matching branches, so a type added to one needs its counterpart in the
 * other.
 */
#include "core/ui/form_state.h"

#include "core/session/object_tag.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// Entry 0 is the row count, then come the texts row by row, with an empty text for a cell that has
// no item. A table of 2 rows and 3 columns gives 7 entries, and cell (1, 2) is entry 1 + 1*3 + 2 =
// 6. restoreTo reads this same layout.
QStringList cellsOf(const QTableWidget& table) {
    QStringList cells{QString::number(table.rowCount())};
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            cells.append(table.item(r, c) ? table.item(r, c)->text() : QString());
    return cells;
}

// A control that is one thing to the user: what it is made of (a box's editor, a view's scroll
// bars, a line edit's buttons) is its own business.
bool isWhole(const QWidget& w) {
    // QAbstractScrollArea also covers item views, text edits and QScrollArea; walk() has to deal
    // with the last before it asks here.
    return qobject_cast<const QAbstractSpinBox*>(&w) || qobject_cast<const QComboBox*>(&w) ||
           qobject_cast<const QAbstractScrollArea*>(&w) || qobject_cast<const QLineEdit*>(&w) ||
           qobject_cast<const QAbstractButton*>(&w) || qobject_cast<const QLabel*>(&w) ||
           qobject_cast<const QTabBar*>(&w);
}

// Own: not empty and unique among the siblings. Missing: empty. Shared: a sibling has it too.
enum class Name { Own, Missing, Shared };

// The controls below the widget, with their paths and whether their names find them again; a
// control whose name does not is not walked into (nothing below it has a path of its own).
template <class W, class F> void walk(W& parent, const QString& path, F&& visit) {
    // Names are counted in a first pass, because whether the first child's name is shared is known
    // only after the last child was seen.
    QHash<QString, int> named;
    QList<W*> children;
    for (QObject* child : parent.children()) {
        auto* w = qobject_cast<W*>(child);
        // Dialogs and popups parented to the form are windows of their own and no part of its
        // state.
        if (!w || w->isWindow())
            continue;
        children.append(w);
        ++named[w->objectName()];
    }
    for (W* w : children) {
        const Name name = w->objectName().isEmpty()         ? Name::Missing
                          : named.value(w->objectName()) > 1 ? Name::Shared
                                                             : Name::Own;
        // A named control gives a path like "/panel/edit". A nameless one shows its class name, as
        // in "/panel/QFrame", which serves reports and never a lookup.
        const QString at = path + QLatin1Char('/') +
                           (name == Name::Missing ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        // A parent is visited before what lies below it. The children were collected beforehand,
        // so a visitor must not delete any of them.
        visit(*w, at, name);
        if (name != Name::Own)
            continue;
        // The form inside a scroll area is a child of the viewport, not of the area. It is walked
        // under the area's path and is not visited itself, so its own settings are not part of the
        // state.
        if (auto* area = qobject_cast<const QScrollArea*>(w)) {
            if (area->widget())
                walk(*area->widget(), at, visit);
            continue;
        }
        if (!isWhole(*w))
            walk(*w, at, visit);
    }
}

// The rows of a list view that restoreTo does not fill (a plain table's cells it does).
int viewRows(const QWidget& w) {
    // A plain table answers 0 since its rows are saved with its cells. For other views the count
    // covers top-level rows only, and a view without a model gives 0.
    if (qobject_cast<const QTableWidget*>(&w))
        return 0;
    const auto* view = qobject_cast<const QAbstractItemView*>(&w);
    return view && view->model() ? view->model()->rowCount() : 0;
}

} // namespace

// Parts at their default are left out, so a disabled box holding 42 with Tag 3 reads "42 disabled
// Tag=3".
QString FormState::Control::text() const {
    QString shown = value.toString();
    if (!items.isEmpty())
        shown += QStringLiteral(" [") + items.join(QLatin1Char(',')) + QLatin1Char(']');
    if (rows != 0)
        shown += QStringLiteral(" rows=") + QString::number(rows);
    if (hidden)
        shown += QStringLiteral(" hidden");
    if (disabled)
        shown += QStringLiteral(" disabled");
    if (readOnly)
        shown += QStringLiteral(" read-only");
    if (!hint.isEmpty())
        shown += QStringLiteral(" hint=") + hint;
    if (tag != 0)
        shown += QStringLiteral(" Tag=") + QString::number(tag);
    if (palette.isValid())
        shown += QStringLiteral(" colours=") + palette.value<QPalette>().color(QPalette::Window).name() + QLatin1Char('/') +
                 palette.value<QPalette>().color(QPalette::Text).name();
    if (!styleSheet.isEmpty())
        shown += QStringLiteral(" style=") + styleSheet;
    return shown;
}

// Reads the form without changing it. Entries follow the order of the walk, parents first.
FormState FormState::of(const QWidget& form) {
    FormState state;
    walk(form, QString(), [&state](const QWidget& w, const QString& path, Name name) {
        if (name != Name::Own)
            return;
        Control c;
        c.path = path;
        if (auto* e = qobject_cast<const QLineEdit*>(&w)) {
            c.value = e->text();
            c.readOnly = e->isReadOnly();
        } else if (auto* m = qobject_cast<const QPlainTextEdit*>(&w)) {
            c.value = m->toPlainText();
            c.readOnly = m->isReadOnly();
        } else if (auto* t = qobject_cast<const QTextEdit*>(&w)) {
            c.value = t->toPlainText();
            c.readOnly = t->isReadOnly();
        } else if (auto* d = qobject_cast<const QDoubleSpinBox*>(&w)) {
            c.value = d->value();
            c.readOnly = d->isReadOnly();
        } else if (auto* s = qobject_cast<const QSpinBox*>(&w)) {
            c.value = s->value();
            c.readOnly = s->isReadOnly();
        } else if (auto* dt = qobject_cast<const QDateTimeEdit*>(&w)) {
            c.value = dt->dateTime();
            c.readOnly = dt->isReadOnly();
        } else if (auto* combo = qobject_cast<const QComboBox*>(&w)) {
            for (int i = 0; i < combo->count(); ++i)
                c.items.append(combo->itemText(i));
            // Both are needed: an editable combo may show typed text that is not the text of its
            // current item.
            c.value = QStringList{QString::number(combo->currentIndex()), combo->currentText()};
        } else if (auto* button = qobject_cast<const QAbstractButton*>(&w)) {
            // For a checkable button the mark is the state and its caption is not saved; for a
            // plain one the caption is.
            if (button->isCheckable())
                c.value = button->isChecked();
            else
                c.value = button->text();
        } else if (auto* label = qobject_cast<const QLabel*>(&w)) {
            c.value = label->text();
        } else if (auto* table = qobject_cast<const QTableWidget*>(&w)) {
            c.items = cellsOf(*table);
        } else if (auto* tabs = qobject_cast<const QTabWidget*>(&w)) {
            c.value = tabs->currentIndex();
        } else if (auto* stack = qobject_cast<const QStackedWidget*>(&w)) {
            c.value = stack->currentIndex();
        }
        // A mere count for views whose rows cannot be put back; notPutBack compares it with the
        // count at that time.
        c.rows = viewRows(w);
        c.tag = tagOf(&w);
        c.hint = w.toolTip();
        // Saved only where the control has a palette set on itself. Saving an inherited one would
        // pin those colours at the restore and cut the control off from its parent's.
        if (w.testAttribute(Qt::WA_SetPalette))
            c.palette = QVariant::fromValue(w.palette());
        c.styleSheet = w.styleSheet();
        c.filled = w.autoFillBackground();
        // isHidden rather than the opposite of isVisible: a control on a form not shown yet is
        // invisible without being hidden itself.
        c.hidden = w.isHidden();
        // Set when the control itself was disabled. One that is grey only because its parent is
        // disabled counts as enabled here, so it comes back to life with the parent.
        c.disabled = w.testAttribute(Qt::WA_ForceDisabled);
        state.controls_.append(c);
    });
    return state;
}

void FormState::restoreTo(QWidget& form) const {
    // The pointers lead into controls_, which this const method leaves unchanged.
    QHash<QString, const Control*> byPath;
    for (const Control& c : controls_)
        byPath.insert(c.path, &c);
    walk(form, QString(), [&byPath](QWidget& w, const QString& path, Name name) {
        // A control the state does not know stays as it is.
        const Control* c = name == Name::Own ? byPath.value(path) : nullptr;
        if (!c)
            return;
        // Slots connected to this control do not run while it is filled, so they cannot alter
        // controls already put back. Whatever such a slot normally keeps in step must come from
        // the state too.
        const QSignalBlocker quiet(&w);
        if (auto* e = qobject_cast<QLineEdit*>(&w)) {
            e->setText(c->value.toString());
            e->setReadOnly(c->readOnly);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(&w)) {
            m->setPlainText(c->value.toString());
            m->setReadOnly(c->readOnly);
        } else if (auto* t = qobject_cast<QTextEdit*>(&w)) {
            t->setPlainText(c->value.toString());
            t->setReadOnly(c->readOnly);
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(&w)) {
            // The range is not saved and setValue keeps within the present one: a saved 50 comes
            // back as 20 if the maximum is now 20. The whole-number box below behaves alike.
            d->setValue(c->value.toDouble());
            d->setReadOnly(c->readOnly);
        } else if (auto* s = qobject_cast<QSpinBox*>(&w)) {
            s->setValue(c->value.toInt());
            s->setReadOnly(c->readOnly);
        } else if (auto* dt = qobject_cast<QDateTimeEdit*>(&w)) {
            dt->setDateTime(c->value.toDateTime());
            dt->setReadOnly(c->readOnly);
        } else if (auto* combo = qobject_cast<QComboBox*>(&w)) {
            const QStringList choice = c->value.toStringList();
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            // The state holds item texts only, so a refill drops any data attached to the items.
            // An unchanged list is left alone and keeps it.
            if (items != c->items) {
                combo->clear();
                combo->addItems(c->items);
            }
            // The index goes first, since selecting an item overwrites the text of an editable
            // combo.
            combo->setCurrentIndex(choice.value(0).toInt());
            if (combo->isEditable())
                combo->setEditText(choice.value(1));
        } else if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            if (button->isCheckable())
                button->setChecked(c->value.toBool());
            else
                button->setText(c->value.toString());
        } else if (auto* label = qobject_cast<QLabel*>(&w)) {
            label->setText(c->value.toString());
        } else if (auto* table = qobject_cast<QTableWidget*>(&w)) {
            // Empties the cells but keeps the column headings.
            table->clearContents();
            table->setRowCount(c->items.value(0).toInt());
            // Counting starts at 1, past the row count. The column count is not saved, so the
            // texts land in their old cells only while it is the same as before. The new items
            // carry text alone, without earlier colours or flags.
            for (int r = 0, i = 1; r < table->rowCount(); ++r)
                for (int col = 0; col < table->columnCount(); ++col, ++i)
                    table->setItem(r, col, new QTableWidgetItem(c->items.value(i)));
        } else if (auto* tabs = qobject_cast<QTabWidget*>(&w)) {
            tabs->setCurrentIndex(c->value.toInt());
        } else if (auto* stack = qobject_cast<QStackedWidget*>(&w)) {
            stack->setCurrentIndex(c->value.toInt());
        }
        setTag(&w, c->tag);
        w.setToolTip(c->hint);
        // Without a saved palette, one set since is undone by a default QPalette, which lets the
        // control inherit its colours again.
        if (c->palette.isValid())
            w.setPalette(c->palette.value<QPalette>());
        else if (w.testAttribute(Qt::WA_SetPalette))
            w.setPalette(QPalette());
        w.setStyleSheet(c->styleSheet);
        w.setAutoFillBackground(c->filled);
        w.setHidden(c->hidden);
        // Under a disabled parent the control still shows as disabled; this sets its own wish
        // only.
        w.setEnabled(!c->disabled);
    });
}

QStringList FormState::notPutBack(const QWidget& form) const {
    QHash<QString, const Control*> taken;
    for (const Control& c : controls_)
        taken.insert(c.path, &c);
    QStringList out;
    walk(form, QString(), [&](const QWidget& w, const QString& path, Name name) {
        if (name == Name::Missing) {
            out.append(path + QStringLiteral(": no object name"));
            return;
        }
        if (name == Name::Shared) {
            out.append(path + QStringLiteral(": its name is a sibling's too"));
            return;
        }
        // Taking the entry out leaves in the hash just those that no control of the form answered
        // to, which are reported after the walk.
        const Control* c = taken.take(path);
        if (!c)
            out.append(path + QStringLiteral(": made after the state was taken"));
        else if (viewRows(w) != c->rows)
            out.append(path + QStringLiteral(": %1 rows where the state had %2").arg(viewRows(w)).arg(c->rows));
    });
    for (const Control* c : std::as_const(taken))
        out.append(c->path + QStringLiteral(": gone since the state was taken"));
    // Siblings sharing a name, or nameless ones of the same class, each yield the same line; one
    // is enough.
    out.removeDuplicates();
    return out;
}

// An empty list means both states hold the same paths with equal controls. In a line, this state
// stands left of the bar and the other one right.
QStringList FormState::differences(const FormState& other) const {
    QStringList out;
    QHash<QString, const Control*> theirs;
    for (const Control& c : other.controls_)
        theirs.insert(c.path, &c);
    for (const Control& c : controls_) {
        const Control* o = theirs.value(c.path);
        if (!o)
            out.append(c.path + QStringLiteral(": ") + c.text() + QStringLiteral(" | (none)"));
        else if (!(c == *o))
            out.append(c.path + QStringLiteral(": ") + c.text() + QStringLiteral(" | ") + o->text());
        // What remains after the loop exists in the other state only. Those lines come in the
        // hash's order, which is not fixed.
        theirs.remove(c.path);
    }
    for (const Control* o : std::as_const(theirs))
        out.append(o->path + QStringLiteral(": (none) | ") + o->text());
    return out;
}
