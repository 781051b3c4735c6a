#pragma once
// What every control of a form holds, taken at one moment and put back later: texts, values,
// checks, choices and their items, table rows, the page of a tab or stack, hints, Tags,
// colours, and whether each control is hidden, disabled or read-only. An order window takes
// its form as it stands when made and puts it back at each opening of its slot, so that no
// control keeps anything of the order before.
//
// A control is found again by the object names from the form down, never by its place among
// its siblings: a control made or removed at run time would shift every place after it. What
// cannot be found or put back that way is told by notPutBack, never guessed at.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

class FormState {
public:
    // Every control below the form, down to the controls that are one thing to the user (a
    // choice, a number box, a table, a memo), windows of their own left out.
    static FormState of(const QWidget& form);

    // Puts each control back as it was taken, with no signal of the change: the form's handlers
    // must not run on a form that is only half put back.
    void restoreTo(QWidget& form) const;

    // What the form holds now that restoreTo cannot put back, a line each ("path: why"): a
    // control without an object name or sharing its name with a sibling, one made after the
    // state was taken or gone since, and a list view (other than a plain table) whose rows are
    // not those taken. Empty for a form that restoreTo puts back whole.
    QStringList notPutBack(const QWidget& form) const;

    bool operator==(const FormState&) const = default;
    // The controls that differ, a line each ("path: this | other"), for a message.
    QStringList differences(const FormState& other) const;

private:
    struct Control {
        QString path;      // object names from the form down, which find the control again
        QVariant value;    // its own kind of value: text, number, check, choice, date and time, page
        QStringList items; // a choice's items, a table's cells
        int rows = 0;      // the rows of a list view that is not a plain table
        int tag = 0;
        QString hint;
        QVariant palette;  // its own colours, when it has them
        QString styleSheet;
        bool filled = false; // paints its background
        bool hidden = false;
        bool disabled = false;
        bool readOnly = false;
        bool operator==(const Control&) const = default;
        QString text() const;
    };
    QList<Control> controls_;
};
