#pragma once
// Who holds a telephone or business number. Numbers are compared as their digits, so one
// stored formatted ("02-555-0101") and one stored bare ("025550101") are the same number.
#include <QString>

class Db;

// The digits of a text, every other character dropped.
QString digitsOf(const QString& text);
// An SQL expression of a text column's digits, the separators a number is written with
// ("-", blanks, ".", brackets) dropped.
QString digitsSql(const QString& column);

// A store other than exceptStore whose own telephone is the number.
bool storeTelephoneHeld(Db& db, const QString& digits, const QString& exceptStore);
// A store other than exceptStore registered under the business number.
bool businessNumberHeld(Db& db, const QString& digits, const QString& exceptStore);
// A branch other than exceptBranch registered under the business number.
bool branchBusinessNumberHeld(Db& db, const QString& digits, const QString& exceptBranch);
// A representative number of any branch, or of a store other than exceptStore.
bool representativeNumberHeld(Db& db, const QString& digits, const QString& exceptStore);
