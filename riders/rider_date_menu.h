#pragma once
// The period menu of the rider window's dated pages, of the profit detail and of the cash
// history: "오늘", "어제", "최근일주일", "최근한달", "1일~말일", the form's MenuItem1 to MenuItem5.
#include "riders/rider_dates.h"

#include <QString>
#include <array>
#include <functional>

class QAction;
class QDateEdit;
class QMenu;
class QWidget;
struct ListValue;

// Builds the menu, named as the form names it, into the form's menu and items; each item
// calls apply with its preset.
void buildRiderDateMenu(QWidget* owner, const QString& name, QMenu*& menu,
                        const std::array<QAction**, 5>& items,
                        const std::function<void(RiderDatePreset)>& apply);

// A list's search value of a date box: its day's bound, read from the date itself, never the
// box's text, whose form follows the locale.
ListValue riderDayValue(const QDateEdit* box);
// Both days checked before a search, the user told of the first one refused.
bool riderDaysOrTell(const QDateEdit* from, const QDateEdit* to);
