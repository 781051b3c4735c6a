#pragma once
// The year and month lists of the report windows' month ranges, and the settlement windows'
// date-preset menu.
#include <functional>

class QComboBox;
class QDateEdit;
class QMenu;
class QWidget;

// "2013" to "2035"; an empty entry last where a window lets the to-year stay open.
void FillYearList(QComboBox* box, bool emptyLast);
// "01" to "12".
void FillMonthList(QComboBox* box);
// "오늘" (0), "어제" (1), "최근일주일" (7), "최근한달" (31), "1일~말일" (35), items "MenuItem1" to
// "MenuItem5" carrying their tag; each runs `apply` with it.
QMenu* NewDatePresetMenu(QWidget* owner, const std::function<void(int tag)>& apply);
// The settlement tabs' default period: the business day less 7 days to the business day.
void SetLastBusinessWeek(QDateEdit* from, QDateEdit* to);
