#pragma once
// The year and month lists of the report windows' month ranges.
class QComboBox;

// "2013" to "2035"; an empty entry last where a window lets the to-year stay open.
void FillYearList(QComboBox* box, bool emptyLast);
// "01" to "12".
void FillMonthList(QComboBox* box);
