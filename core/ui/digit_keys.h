#pragma once
// The "digits" key rule of the boxes that take numbers (telephone, handset, account numbers,
// counts and amounts of the rider and customer windows).
class QKeyEvent;

// Digits, Backspace, Enter, line feed, copy and paste pass; keys that type nothing (arrows,
// Delete) pass as they do in any box; every other key is dropped.
bool digitKeyAllowed(const QKeyEvent* key);
