#pragma once
// Small control routines of the organisation window's pages and of the branch and store
// editors: key filters, amount boxes, the editors' distributor and branch combos and the
// stacking of their rows.
#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QRadioButton;
class QLineEdit;
class QScrollArea;
class QWidget;

// Printable characters typed pass only when the rule accepts them; every key that types none
// (Tab, Delete, Backspace, the Ctrl shortcuts) is left to the box.
void filterTypedKeys(QLineEdit* edit, std::function<bool(QChar)> accept);
// The boxes take the digits key rule of every digit box of the program.
void filterDigitKeys(const QList<QLineEdit*>& edits);

// An amount box keeps the digits of whatever comes in (typing, a paste, a drop), nine at most,
// and shows thousands separators once it is left.
void setupAmountEdit(QLineEdit* edit);
// A percentage box keeps the digits and the decimal point of whatever comes in.
void setupRateEdit(QLineEdit* edit);
// The first box whose text does not read as an amount (text the program put there) is told,
// takes the focus, and the caller sends nothing; true when every box reads.
bool amountsReadable(const QList<QLineEdit*>& boxes);
// An amount box that, left below 0, says so, becomes 0 and takes the focus back.
void refuseNegativeOnLeave(QLineEdit* edit);
void setAmountText(QLineEdit* edit, const QString& number);

// The yes or the no radio of a pair.
void chooseRadio(QRadioButton* yes, QRadioButton* no, bool chooseYes);
// A combo shows the value it was given, added when it has no entry for it.
void showComboText(QComboBox* combo, const QString& text);

// The editors' distributor and branch combos from the branch table: a distributor each time
// its name differs from the row before, every branch; the first entries chosen. Without
// branch combos only the distributors are filled.
void FillEditorHdBrCombos(QComboBox* hdCode, QComboBox* hdName, QComboBox* brCode = nullptr,
                          QComboBox* brName = nullptr);
// The rows stacked from the top in their order, hidden ones leaving no gap; the box under
// them is fitted to what shows.
void StackEditorRows(QWidget* box, const QList<QWidget*>& rows);
// The wheel over the area scrolls by its bar's step.
void scrollWheelBySteps(QScrollArea* area);
