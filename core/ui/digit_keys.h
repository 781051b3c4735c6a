#pragma once
// The "digits" key rule of the boxes that take numbers (telephone, handset, account numbers,
// counts and amounts of the rider and customer windows).
class QKeyEvent;

// True when the key types a printable character. Tab, Delete, Escape, Backspace and the Ctrl
// shortcuts carry control characters as their text; they are keys, not typing, and a filter
// of characters leaves them to the box (moving on, deleting, selecting, copying, pasting).
bool typesCharacter(const QKeyEvent* key);

// Digits, Backspace, Enter, line feed, copy and paste pass; keys that type no printable
// character (arrows, Tab, Delete, Ctrl+A) pass as they do in any box; every other key is
// dropped.
bool digitKeyAllowed(const QKeyEvent* key);
