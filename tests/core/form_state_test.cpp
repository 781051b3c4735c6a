// A form taken and put back: each control gets its own value again, found by its name; what
// cannot be put back that way is told, never put into another control.
#include "core/ui/form_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The form passed as parent owns the field, so the cases never delete what they make unless the
// removal is the point. The object name is what the state is matched by later.
QLineEdit* edit(QWidget& parent, const QString& name, const QString& text) {
    auto* e = new QLineEdit(text, &parent);
    e->setObjectName(name);
    return e;
}

// Searches the whole tree below the form and gives the first match, or null if there is none. The
// cases use the result unchecked, so they may ask only for controls they have made and not yet
// deleted.
template <class W> W* named(QWidget& form, const char* name) {
    return form.findChild<W*>(QLatin1String(name));
}

// One scenario, run in a fixed order: make, take the state, change, put back, expectPutBack, and
// last the comparison with notPutBack.
struct Case {
    const char* name;
    std::function<void(QWidget&)> make;     // the form as its state is taken
    std::function<void(QWidget&)> change;   // what happens to it before it is put back
    std::function<void(QWidget&)> expectPutBack;
    // One line for each control, with its path from the form down: a field edtA directly on the
    // form is /edtA, and the form's own name is left out. An empty list means that nothing may be
    // reported.
    QStringList notPutBack;                 // what the form then tells it could not put back
};

TEST(FormState, EachControlGetsItsOwnValueBackAndWhatCannotBeIsTold) {
    const Case cases[] = {
        {"named fields after a field made and one removed at run time",
         [](QWidget& f) {
             edit(f, QStringLiteral("edtA"), QStringLiteral("a"));
             edit(f, QStringLiteral("edtB"), QStringLiteral("b"));
             edit(f, QStringLiteral("edtC"), QStringLiteral("c"));
         },
         [](QWidget& f) {
             // With edtA gone, edtB moves up to first place. Matching by position would now give
             // it "a"; matching by name gives it "b".
             delete named<QLineEdit>(f, "edtA");
             named<QLineEdit>(f, "edtB")->setText(QStringLiteral("typed"));
             named<QLineEdit>(f, "edtC")->setText(QStringLiteral("typed"));
         },
         [](QWidget& f) {
             EXPECT_EQ(named<QLineEdit>(f, "edtB")->text(), QStringLiteral("b"));
             EXPECT_EQ(named<QLineEdit>(f, "edtC")->text(), QStringLiteral("c"));
         },
         {QStringLiteral("/edtA: gone since the state was taken")}},
        {"fields without a name, one of them removed",
         [](QWidget& f) {
             new QLineEdit(QStringLiteral("first"), &f);
             new QLineEdit(QStringLiteral("second"), &f);
         },
         [](QWidget& f) {
             // Deleting a child also takes it off the form's list, so value(0) on the next line is
             // the field that was second.
             delete f.findChildren<QLineEdit*>().value(0);
             f.findChildren<QLineEdit*>().value(0)->setText(QStringLiteral("typed"));
         },
         [](QWidget& f) {
             // The second field is never given the first one's value.
             EXPECT_EQ(f.findChildren<QLineEdit*>().value(0)->text(), QStringLiteral("typed"));
         },
         {QStringLiteral("/QLineEdit: no object name")}},
        {"two siblings of one name",
         [](QWidget& f) {
             // Both fields have the path /edtSame, so the name cannot tell whose value is whose.
             // One line reports the pair.
             edit(f, QStringLiteral("edtSame"), QStringLiteral("one"));
             edit(f, QStringLiteral("edtSame"), QStringLiteral("two"));
         },
         [](QWidget&) {}, [](QWidget&) {},
         {QStringLiteral("/edtSame: its name is a sibling's too")}},
        {"a note made after the state was taken",
         [](QWidget& f) { edit(f, QStringLiteral("edtA"), QString()); },
         [](QWidget& f) {
             // The state holds nothing for this label, so there is no value to give it; it can
             // only be reported.
             auto* note = new QLabel(QStringLiteral("last order's note"), &f);
             note->setObjectName(QStringLiteral("fieldNote"));
             note->show();
         },
         [](QWidget&) {},
         {QStringLiteral("/fieldNote: made after the state was taken")}},
        {"the page of a tab widget and of a stack",
         [](QWidget& f) {
             // For a container the value is its current page. Adding the first page makes index 0
             // current, and that is what the state records.
             auto* tabs = new QTabWidget(&f);
             tabs->setObjectName(QStringLiteral("pages"));
             for (const char* page : {"tabFirst", "tabSecond"}) {
                 // Made without a parent because addTab hands the page to the tab widget, which
                 // then frees it; addWidget does the same for the stack below.
                 auto* w = new QWidget;
                 w->setObjectName(QLatin1String(page));
                 tabs->addTab(w, QLatin1String(page));
             }
             auto* stack = new QStackedWidget(&f);
             stack->setObjectName(QStringLiteral("stack"));
             for (const char* page : {"pageFirst", "pageSecond"}) {
                 auto* w = new QWidget;
                 w->setObjectName(QLatin1String(page));
                 stack->addWidget(w);
             }
         },
         [](QWidget& f) {
             // Moves both containers off the recorded page, so that finding index 0 again proves a
             // restore.
             named<QTabWidget>(f, "pages")->setCurrentIndex(1);
             named<QStackedWidget>(f, "stack")->setCurrentIndex(1);
         },
         [](QWidget& f) {
             EXPECT_EQ(named<QTabWidget>(f, "pages")->currentIndex(), 0);
             EXPECT_EQ(named<QStackedWidget>(f, "stack")->currentIndex(), 0);
         },
         {}},
        {"a list view's rows, which only its owner can fill",
         [](QWidget& f) {
             // Empty when the state is taken. The row added afterwards is not removed by the
             // restore; the report gives both counts, 1 now against 0 then.
             auto* list = new QListWidget(&f);
             list->setObjectName(QStringLiteral("lstGoods"));
         },
         [](QWidget& f) { named<QListWidget>(f, "lstGoods")->addItem(QStringLiteral("last order's goods")); },
         [](QWidget&) {},
         {QStringLiteral("/lstGoods: 1 rows where the state had 0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so no control or name carries over; its children die with it
        // at the end of the pass.
        QWidget form;
        form.setObjectName(QStringLiteral("form"));
        c.make(form);
        // Taken before the change and used after it. The state has to keep names and values of its
        // own, since a control it describes, such as edtA in the first case, may be deleted by
        // then.
        const FormState taken = FormState::of(form);
        c.change(form);
        taken.restoreTo(form);
        c.expectPutBack(form);
        // Asked after the restore, on the same form. Joining the lines makes their number and
        // order count, and a failure prints as readable text.
        EXPECT_EQ(taken.notPutBack(form).join(QLatin1Char('\n')).toStdString(),
                  c.notPutBack.join(QLatin1Char('\n')).toStdString());
    }
}

} // namespace
