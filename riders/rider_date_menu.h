#pragma once
// The period menu (pop_date) of the rider window's dated pages and of the profit detail:
// "오늘", "어제", "최근일주일", "최근한달", "1일~말일", as MenuItem1 to MenuItem5.
#include "riders/rider_dates.h"

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;

struct RiderDateMenu {
    QMenu* menu = nullptr;
    std::array<QAction*, 5> items{};
};

// Each item calls apply with its preset.
RiderDateMenu buildRiderDateMenu(QWidget* owner, const std::function<void(RiderDatePreset)>& apply);
