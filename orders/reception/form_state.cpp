/*
 * Takes a snapshot of the controls below a form, puts it back later and lists how two snapshots
 * differ. Taking and restoring both go through walk, which gives each visited control a path of
 * names. That path is the only link between a record and its control, so the form must keep its
 * names and child order in between. What a record's value holds depends on the type of control, so
 * the type tests in of and restoreTo have to stay matched.
 */
#include "orders/reception/form_state.h"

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
#include <QTableWidget>
#include <QTextEdit>

namespace {

// An unnamed widget is known by its class and its position among its siblings, such as "QLabel#2",
// so inserting a widget before it changes its path.
QString nameIn(const QWidget& w, int index) {
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) + QLatin1Char('#') +
                                          QString::number(index)
                                    : w.objectName();
}

QStringList cellsOf(const QTableWidget& table) {
    // The row count comes first, then the cells row by row. In a table of 3 columns, cell (1, 0)
    // is therefore entry 4. A cell without an item reads as empty text.
    QStringList cells{QString::number(table.rowCount())};
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            cells.append(table.item(r, c) ? table.item(r, c)->text() : QString());
    return cells;
}

// The controls below the widget, with their paths; a control that is one thing to the user
// is not walked into (its own editor, view and scroll bars are its business).
template <class F> void walk(QWidget& parent, const QString& path, F&& visit) {
    int index = 0;
    for (QObject* child : parent.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows such as dialogs are left out and do not use up a position number.
        if (!w || w->isWindow())
            continue;
        // The number advances for named widgets too, so it is the position among all siblings
        // visited, not among the unnamed ones.
        const QString at = path + QLatin1Char('/') + nameIn(*w, index++);
        visit(*w, at);
        // Must come before the general scroll-area test below, because QScrollArea is also a
        // QAbstractScrollArea and its content would be skipped. The content widget itself is not
        // visited; its children appear directly under the area's path.
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            if (area->widget())
                walk(*area->widget(), at, visit);
            continue;
        }
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractScrollArea*>(w))
            continue;
        walk(*w, at, visit);
    }
}

} // namespace

QString FormState::Control::text() const {
    // The text serves the difference list only and is not read back. Parts in their normal state
    // are left out, and the background-fill flag is not shown.
    QString shown = value.toString();
    if (!items.isEmpty())
        shown += QStringLiteral(" [") + items.join(QLatin1Char(',')) + QLatin1Char(']');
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

FormState FormState::of(const QWidget& form) {
    FormState state;
    // walk wants a widget it may change because restoreTo uses it too; the visitor here only
    // reads.
    walk(const_cast<QWidget&>(form), QString(), [&state](QWidget& w, const QString& path) {
        Control c;
        c.path = path;
        if (auto* e = qobject_cast<QLineEdit*>(&w)) {
            c.value = e->text();
            c.readOnly = e->isReadOnly();
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(&w)) {
            c.value = m->toPlainText();
            c.readOnly = m->isReadOnly();
        } else if (auto* t = qobject_cast<QTextEdit*>(&w)) {
            c.value = t->toPlainText();
            c.readOnly = t->isReadOnly();
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(&w)) {
            c.value = d->value();
            c.readOnly = d->isReadOnly();
        } else if (auto* s = qobject_cast<QSpinBox*>(&w)) {
            c.value = s->value();
            c.readOnly = s->isReadOnly();
        } else if (auto* dt = qobject_cast<QDateTimeEdit*>(&w)) {
            c.value = dt->dateTime();
            c.readOnly = dt->isReadOnly();
        } else if (auto* combo = qobject_cast<QComboBox*>(&w)) {
            for (int i = 0; i < combo->count(); ++i)
                c.items.append(combo->itemText(i));
            // Index and text are both kept, since an editable combo box can show typed text that
            // is none of its items.
            c.value = QStringList{QString::number(combo->currentIndex()), combo->currentText()};
        } else if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
            // A checkable button is recorded by its state and not its caption; other buttons are
            // recorded by caption.
            if (button->isCheckable())
                c.value = button->isChecked();
            else
                c.value = button->text();
        } else if (auto* label = qobject_cast<QLabel*>(&w)) {
            c.value = label->text();
        } else if (auto* table = qobject_cast<QTableWidget*>(&w)) {
            c.items = cellsOf(*table);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(&w)) {
            // Other views give just their row count, which helps a comparison; restoreTo does not
            // put their rows back.
            c.value = view->model() ? view->model()->rowCount() : 0;
        }
        c.tag = tagOf(&w);
        c.hint = w.toolTip();
        // Recorded only when the widget has a palette of its own, so that colours inherited from a
        // parent are not pinned to it on restore.
        if (w.testAttribute(Qt::WA_SetPalette))
            c.palette = QVariant::fromValue(w.palette());
        c.styleSheet = w.styleSheet();
        c.filled = w.autoFillBackground();
        // isHidden tells whether the widget itself is hidden; a child of a hidden parent is not
        // marked.
        c.hidden = w.isHidden();
        // This is the widget's own disabling. Were isEnabled used, children of a disabled group
        // would be recorded as disabled and stay so after the group is enabled again.
        c.disabled = w.testAttribute(Qt::WA_ForceDisabled);
        state.controls_.append(c);
    });
    return state;
}

void FormState::restoreTo(QWidget& form) const {
    QHash<QString, const Control*> byPath;
    // The hash holds one record per path, so named siblings need distinct names. The pointers stay
    // valid because controls_ does not change here.
    for (const Control& c : controls_)
        byPath.insert(c.path, &c);
    walk(form, QString(), [&byPath](QWidget& w, const QString& path) {
        const Control* c = byPath.value(path);
        // A control that the snapshot does not know is left as it is.
        if (!c)
            return;
        // Holds back the control's own signals until its record is applied, so slots listening for
        // its changes do not run on a half-restored form.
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
            // The list is rebuilt only if it differs, which spares unchanged items. The index is
            // set afterwards because refilling changes it.
            if (items != c->items) {
                combo->clear();
                combo->addItems(c->items);
            }
            combo->setCurrentIndex(choice.value(0).toInt());
            // Must follow setCurrentIndex, which replaces the edit text with the item's text.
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
            // Columns are not restored, so the table needs the same column count as when the
            // snapshot was taken. Each cell gets a new item owned by the table; just its text
            // comes back.
            table->clearContents();
            table->setRowCount(c->items.value(0).toInt());
            // Entry 0 is the row count, so the cells start at 1.
            for (int r = 0, i = 1; r < table->rowCount(); ++r)
                for (int col = 0; col < table->columnCount(); ++col, ++i)
                    table->setItem(r, col, new QTableWidgetItem(c->items.value(i)));
        }
        setTag(&w, c->tag);
        w.setToolTip(c->hint);
        // A recorded palette is set again. If there was none but the widget has one now, an empty
        // palette removes it and the inherited colours return.
        if (c->palette.isValid())
            w.setPalette(c->palette.value<QPalette>());
        else if (w.testAttribute(Qt::WA_SetPalette))
            w.setPalette(QPalette());
        w.setStyleSheet(c->styleSheet);
        w.setAutoFillBackground(c->filled);
        w.setHidden(c->hidden);
        w.setEnabled(!c->disabled);
    });
}

QStringList FormState::differences(const FormState& other) const {
    QStringList out;
    QHash<QString, const Control*> theirs;
    // Matched records are removed below, so what remains in this hash exists only in the other
    // snapshot. Those come last, in no fixed order.
    for (const Control& c : other.controls_)
        theirs.insert(c.path, &c);
    for (const Control& c : controls_) {
        const Control* o = theirs.value(c.path);
        if (!o)
            out.append(c.path + QStringLiteral(": ") + c.text() + QStringLiteral(" | (none)"));
        else if (!(c == *o))
            out.append(c.path + QStringLiteral(": ") + c.text() + QStringLiteral(" | ") + o->text());
        theirs.remove(c.path);
    }
    for (const Control* o : std::as_const(theirs))
        out.append(o->path + QStringLiteral(": (none) | ") + o->text());
    return out;
}
