#pragma once
// A memo box that takes at most so many characters of input, as a line edit's maxLength
// does: what is typed or pasted beyond it is dropped. Text the program puts in is not cut.
class QPlainTextEdit;

void LimitPlainTextLength(QPlainTextEdit* box, int maxChars);
// The same in CP949 bytes.
void LimitPlainTextBytes(QPlainTextEdit* box, int maxBytes);
