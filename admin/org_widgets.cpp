/*
 * Attaches small behaviours to widgets the caller owns, through signal connections and event
 * filters that end with the widget they serve. The amount routines lean on the number functions of
 * the store namespace, so a box shows text by the same reading the save uses. The combo, radio and
 * stacking routines act once on what they are given and keep no state of their own.
 */
#include "admin/org_widgets.h"

#include "admin/store_record.h"
#include "core/master/master_data.h"
#include "core/session/message_box.h"
#include "core/ui/digit_keys.h"
#include "core/ui/widget_routines.h"

#include <QComboBox>
#include <QRadioButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Moves the area by one single step per wheel event, however large the delta is. Being a child of
// the area, it is deleted with it.
class WheelByStep : public QObject {
public:
    explicit WheelByStep(QScrollArea* area) : QObject(area), area_(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return QObject::eventFilter(watched, event);
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        QScrollBar* bar = area_->verticalScrollBar();
        // A positive delta means scrolling up, so it lowers the value: at 100 with a step of 20, a
        // delta of 120 or 240 gives 80 either way.
        if (delta != 0)
            bar->setValue(bar->value() + (delta > 0 ? -bar->singleStep() : bar->singleStep()));
        // Consumed even when nothing moved, otherwise the viewport would scroll a second time by
        // its own rule.
        return true;
    }

private:
    QScrollArea* area_;
};

} // namespace

void filterTypedKeys(QLineEdit* edit, std::function<bool(QChar)> accept) { GuardCharacters(edit, std::move(accept)); }

void filterDigitKeys(const QList<QLineEdit*>& edits) {
    for (QLineEdit* e : edits)
        GuardDigits(e);
}

// An amount of the store and fee records is whole won of at most nine digits; nine digits with
// their separators fit every amount box of the forms, so what a box shows once left is the
// number it holds.
void setupAmountEdit(QLineEdit* edit) {
    KeepAtMostDigits(edit, kAmountBoxDigits);
    GuardDigits(edit);
    // A text that reads as no amount stays as it is, for the save to refuse, instead of turning
    // into 0 as the user leaves it.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        // An empty box reads as an amount of 0, so it shows "0" once left; "1234567" becomes
        // "1,234,567".
        if (store::readsAsAmount(edit->text()) && store::amountOf(edit->text()) >= 0)
            edit->setText(store::groupedAmountText(edit->text()));
    });
}

void setupRateEdit(QLineEdit* edit) {
    // Compared with ASCII digits because QChar::isDigit would also accept digits of other scripts.
    GuardCharacters(edit, [](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); });
}

bool amountsReadable(const QList<QLineEdit*>& boxes) {
    for (QLineEdit* box : boxes) {
        if (store::readsAsAmount(box->text()))
            continue;
        ShowMessageBox(store::kAmountNotNumber, kBoxError);
        box->setFocus();
        return false;
    }
    return true;
}

// Text that is no number counts as 0 in amountOf and passes silently; only a real negative such as
// "-5" is refused.
void refuseNegativeOnLeave(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (store::amountOf(edit->text()) >= 0)
            return;
        ShowMessageBox(QStringLiteral("0 원보다 작은값은 입력할 수 없습니다."), kBoxInfo);
        edit->setText(QStringLiteral("0"));
        edit->setFocus();
    });
}

void setAmountText(QLineEdit* edit, const QString& number) { edit->setText(store::groupedAmountText(number)); }

// Only one button is checked, so the pair must be exclusive for the other to clear.
void chooseRadio(QRadioButton* yes, QRadioButton* no, bool chooseYes) { (chooseYes ? yes : no)->setChecked(true); }

void showComboText(QComboBox* combo, const QString& text) {
    int i = combo->findText(text);
    if (i < 0) {
        combo->addItem(text);
        i = combo->count() - 1;
    }
    combo->setCurrentIndex(i);
}

void FillEditorHdBrCombos(QComboBox* hdCode, QComboBox* hdName, QComboBox* brCode, QComboBox* brName) {
    for (QComboBox* c : {hdCode, hdName, brCode, brName})
        if (c)
            c->clear();
    QString previous;
    for (int i = 0; i < g_BranchCodes.size(); ++i) {
        const TBR_NO_LIST row = g_BranchList.at(i);
        // Compared with the previous row only, so the table must be grouped by distributor: names
        // A, A, B, A would list A twice.
        if (row.HdName() != previous) {
            hdCode->addItem(row.HdCode());
            hdName->addItem(row.HdName());
        }
        previous = row.HdName();
        if (brCode && brName) {
            brCode->addItem(row.BrCode());
            brName->addItem(row.BrName());
        }
    }
    for (QComboBox* c : {hdCode, brCode})
        if (c)
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

void StackEditorRows(QWidget* box, const QList<QWidget*>& rows) {
    int top = 0;
    for (QWidget* row : rows)
        top = StackPanel(row, top);
    box->resize(box->width(), top);
}

void scrollWheelBySteps(QScrollArea* area) { area->viewport()->installEventFilter(new WheelByStep(area)); }
