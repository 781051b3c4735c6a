#pragma once
// The "digits" rule of the boxes that take numbers (telephone, handset, account numbers,
// counts and amounts of the rider and customer windows) and the sign rule of the money boxes,
// for keys and for every other way text comes in.
#include <functional>

class QChar;
class QKeyEvent;
class QLineEdit;
class QWidget;

// True when the key types a printable character. Tab, Delete, Escape, Backspace and the Ctrl
// shortcuts carry control characters as their text; they are keys, not typing, and a filter
// of characters leaves them to the box (moving on, deleting, selecting, copying, pasting).
bool typesCharacter(const QKeyEvent* key);

// Digits, Backspace, Enter, line feed, copy and paste pass; keys that type no printable
// character (arrows, Tab, Delete, Ctrl+A) pass as they do in any box; every other key is
// dropped.
bool digitKeyAllowed(const QKeyEvent* key);

// Whatever way text comes into the box (typing, an input method, a paste by key or menu, a
// drop), only the digits stay; the rest is dropped where it lands, silently as a refused key
// is. Text the program puts in is not touched.
void KeepDigits(QLineEdit* box);

// The same for any rule of characters (an amount box's refusal of the minus sign); a box that
// also refuses the typed key uses GuardCharacters.
void KeepCharacters(QLineEdit* box, std::function<bool(QChar)> keeps);

// A box's rule for every way in: a typed character it does not keep is dropped as a key, and
// whatever else comes in is sifted (KeepCharacters). The editing keys stay the box's own.
void GuardCharacters(QLineEdit* box, std::function<bool(QChar)> keeps);
void GuardDigits(QLineEdit* box);

// An amount box holds whole won of at most nine digits (999,999,999).
inline constexpr int kAmountBoxDigits = 9;

// A change that would leave the box with more digits than `digits` (typed, composed, pasted or
// dropped) is refused whole: the box keeps what it had, as a full box drops a key. Text the
// program puts in is not touched. Set it up before a rule that sifts what comes in.
void KeepAtMostDigits(QLineEdit* box, int digits);

// A money box that takes no amount below 0 takes no minus sign either, by any way in: the spin
// box would show a lone "-" that it never reads as an amount. Every spin box inside the widget
// is guarded; the rule follows each box's minimum as it stands at the time of the input.
void RefuseMinusSignIn(QWidget* widget);
