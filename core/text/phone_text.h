#pragma once
// Korean telephone numbers and long digit groups (account numbers) as screens show them.
#include <QString>

// "-", blanks and ")" removed (an opening "(" stays and counts), then grouped by length:
// 5-7 rest-4; 8 4-4; 9 2-3-4; 10 2-4-4 for Seoul ("02"), else 3-3-4; 11-15 3-4-rest;
// fewer than 5 or more than 15 characters: the cleaned text.
QString FormatPhoneNumber(const QString& text);
// All but the last four characters as "*" (when more than four remain), then grouped.
QString MaskPhoneNumber(const QString& text);
// "-", ")" and blanks removed; 5-8 characters 4-rest, 9-14 4-4-rest, 15-18 4-4-4-rest;
// any other length the cleaned text.
QString FormatNumberGroups(const QString& text);
QString RemoveDashes(const QString& text);
QString DigitsOnly(const QString& text);
// Characters 1-3, "-", 4-9, "-", 10 to the end (the virtual-account number).
QString FormatAccountNo(const QString& account);
