#pragma once
// A control bound to one field of the order draft: what the user or the code writes into the
// control goes to the draft, and a change of the draft shows in the control. Binding takes
// the control's value into the draft. The field is named by a member pointer or by a
// function returning a reference to the field in its part.
#include "orders/reception/order_draft.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <functional>
#include <memory>
#include <type_traits>

class QTableWidget;
class QWidget;

namespace draft_binding {

// The field's part type S and the value it holds, from the accessor.
template <class S, class Field> decltype(auto) fieldOf(S& part, Field field) { return std::invoke(field, part); }

// A change of another field of the same part leaves the control alone: only a field that
// moved in the draft since the control last agreed with it is written to the control, so a
// control whose own change is still on its way is not set back.
template <class S, class Field, class Control, class Signal, class Read, class Write>
void bind(Control* control, OrderDraft& draft, Field field, Signal signal, Read read, Write write) {
    using Part = DraftPartOf<S>;
    using Value = std::decay_t<decltype(read(control))>;
    auto agreed = std::make_shared<Value>(read(control));
    const auto pull = [control, &draft, field, read, agreed] {
        const Value shown = read(control);
        *agreed = shown;
        S value = Part::get(draft);
        auto& slot = fieldOf(value, field);
        if (slot == shown)
            return;
        slot = shown;
        Part::set(draft, value);
    };
    QObject::connect(control, signal, &draft, pull);
    QObject::connect(&draft, &OrderDraft::changed, control,
                     [control, &draft, field, read, write, agreed](OrderDraft::Part p) {
                         if (p != Part::part)
                             return;
                         S value = Part::get(draft);
                         const Value held = fieldOf(value, field);
                         if (held == *agreed)
                             return;
                         *agreed = held;
                         if (read(control) != held)
                             write(control, held);
                     });
    pull();
}

template <class S, class Field> void text(QLineEdit* edit, OrderDraft& draft, Field field) {
    bind<S>(edit, draft, field, &QLineEdit::textChanged, [](QLineEdit* e) { return e->text(); },
            [](QLineEdit* e, const QString& v) { e->setText(v); });
}

template <class S, class Field> void text(QPlainTextEdit* edit, OrderDraft& draft, Field field) {
    bind<S>(edit, draft, field, &QPlainTextEdit::textChanged, [](QPlainTextEdit* e) { return e->toPlainText(); },
            [](QPlainTextEdit* e, const QString& v) { e->setPlainText(v); });
}

template <class S, class Field> void amount(QDoubleSpinBox* edit, OrderDraft& draft, Field field) {
    bind<S>(edit, draft, field, &QDoubleSpinBox::valueChanged, [](QDoubleSpinBox* e) { return e->value(); },
            [](QDoubleSpinBox* e, double v) { e->setValue(v); });
}

template <class S, class Field> void checked(QAbstractButton* button, OrderDraft& draft, Field field) {
    bind<S>(button, draft, field, &QAbstractButton::toggled, [](QAbstractButton* b) { return b->isChecked(); },
            [](QAbstractButton* b, bool v) {
                // An exclusive radio cannot be unchecked by itself.
                const bool exclusive = b->autoExclusive();
                b->setAutoExclusive(exclusive && v);
                b->setChecked(v);
                b->setAutoExclusive(exclusive);
            });
}

// The combo's text; a text the draft holds that no item has becomes an item.
template <class S, class Field> void comboText(QComboBox* combo, OrderDraft& draft, Field field) {
    bind<S>(combo, draft, field, &QComboBox::currentTextChanged, [](QComboBox* c) { return c->currentText(); },
            [](QComboBox* c, const QString& v) {
                if (!v.isEmpty() && c->findText(v) < 0)
                    c->addItem(v);
                c->setCurrentText(v);
            });
}

template <class S, class Field> void comboIndex(QComboBox* combo, OrderDraft& draft, Field field) {
    bind<S>(combo, draft, field, &QComboBox::currentIndexChanged, [](QComboBox* c) { return c->currentIndex(); },
            [](QComboBox* c, int v) { c->setCurrentIndex(v); });
}

// The combo's chosen item's text, which the draft only reads. Bound before the combo's index,
// so the draft holds both by the time the index's own handlers run.
template <class S, class Field> void comboItemText(QComboBox* combo, OrderDraft& draft, Field field) {
    using Part = DraftPartOf<S>;
    const auto pull = [combo, &draft, field] {
        S value = Part::get(draft);
        auto& slot = fieldOf(value, field);
        if (slot == combo->currentText())
            return;
        slot = combo->currentText();
        Part::set(draft, value);
    };
    QObject::connect(combo, &QComboBox::currentIndexChanged, &draft, pull);
    QObject::connect(combo, &QComboBox::currentTextChanged, &draft, pull);
    pull();
}

template <class S, class Field> void date(QDateEdit* edit, OrderDraft& draft, Field field) {
    bind<S>(edit, draft, field, &QDateEdit::dateChanged, [](QDateEdit* e) { return e->date(); },
            [](QDateEdit* e, const QDate& v) { e->setDate(v); });
}

template <class S, class Field> void time(QTimeEdit* edit, OrderDraft& draft, Field field) {
    bind<S>(edit, draft, field, &QTimeEdit::timeChanged, [](QTimeEdit* e) { return e->time(); },
            [](QTimeEdit* e, const QTime& v) { e->setTime(v); });
}

// A label has no change of its own: its writers write the draft, and the label shows a field
// that moved in the draft since the label last agreed with it.
template <class S, class Field> void label(QLabel* shown, OrderDraft& draft, Field field) {
    using Part = DraftPartOf<S>;
    auto agreed = std::make_shared<QString>(shown->text());
    QObject::connect(&draft, &OrderDraft::changed, shown, [shown, &draft, field, agreed](OrderDraft::Part p) {
        if (p != Part::part)
            return;
        S value = Part::get(draft);
        const QString held = fieldOf(value, field);
        if (held == *agreed)
            return;
        *agreed = held;
        shown->setText(held);
    });
    S value = Part::get(draft);
    fieldOf(value, field) = shown->text();
    Part::set(draft, value);
}

// The five service-kind radios as DraftKind::radio (1 to 5, 0 for none).
void kindRadios(const std::array<QAbstractButton*, 5>& radios, OrderDraft& draft);
// A panel shown or hidden: the draft follows, as the layout decides it.
void shown(QWidget* panel, OrderDraft& draft, std::function<void(OrderDraft&, bool)> set);
// A fee edit shown red (changed by hand) as DraftFees::feeRed.
void redFee(QWidget* edit, OrderDraft& draft);
// The goods grid, one DraftGoodsLine per row.
void goodsGrid(QTableWidget* grid, OrderDraft& draft);

} // namespace draft_binding
