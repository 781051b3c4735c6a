#pragma once
#include <QString>

// A number as Excel's General format shows it in a cell: whole numbers in decimal, others in
// at most 11 characters without trailing zeros.
QString generalNumberText(double value);
