#pragma once
// Telephone numbers as the server stores and shows them. The server keeps its own rule, so a
// fault in the program's grouping shows against it end to end.
#include <QString>

// "-", blanks and ")" dropped (an opening "(" stays and counts), then grouped by length: 5 to 7
// the rest and the last four; 8 four and four; 9 two, three, four; 10 two, four, four for a
// Seoul number ("02") and three, three, four for any other; 11 to 15 three, four and the rest.
// Shorter than 5 or longer than 15: the bare text.
QString telWithDashes(const QString& text);
// All but the last four characters hidden as "*" (a number of four or fewer stays as it is),
// then grouped as telWithDashes does.
QString hiddenTel(const QString& text);
// A number one can call: digits only, a "0" and 8 to 11 digits more (an area or mobile
// prefix and the subscriber), or a national number of 8 digits ("1588…").
bool isCallableNumber(const QString& digits);
