#pragma once
// Text typed into an order window's field as the desk types Hangul, a syllable at a time from
// the input method (or the way given); the address search's pause after the last key is over
// at once.
#include "orders/reception/tfrm_jon01.h"
#include "tests/support/text_entry.h"

#include <QLineEdit>

inline void typeInOrder(TfrmJON01* window, QLineEdit* edit, const QString& text,
                        text_entry::HangulWay way = text_entry::HangulWay::Syllables) {
    edit->setFocus();
    text_entry::typeHangul(edit, text, way);
    if (window->tmr_area->isActive())
        window->tmr_areaTimer();
}
