#pragma once
#include <QString>

// A number as Excel's General format shows it in a cell: whole numbers in decimal, others in
// at most 11 characters without trailing zeros.
QString generalNumberText(double value);

// A number cell of a telephone column as the wizard reads it, from the cell's general text: a
// whole number of 9 or 10 digits, or of 8 digits that begins with Seoul's area code 2, is a
// telephone number that a spreadsheet program stored as a number and so lost its leading 0
// ("01012345678" kept as 1012345678, "025550100" as 25550100), and gets it back; any other
// number (1588-0000 typed as 15880000) stays as it reads. Other columns (a name typed as
// 20141225) read as the sheet shows them.
QString telephoneOfNumberCell(const QString& generalText);
