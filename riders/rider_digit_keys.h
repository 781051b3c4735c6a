#pragma once
// The "digits" key rule of the rider boxes that take numbers (the list's telephone search,
// the editor's telephone, handset, resident and account numbers).
class QKeyEvent;

// Digits, Backspace, Enter, line feed, copy and paste pass; keys that type nothing (arrows,
// Delete) pass as they do in any box; every other key is dropped.
bool riderDigitKeyAllowed(const QKeyEvent* key);
