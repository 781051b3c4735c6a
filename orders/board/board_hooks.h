#pragma once
// What the board asks of the main window, which fills these when it is created.
#include <functional>

struct BoardHooks {
    std::function<void(bool show)> orderBoardButtons; // the main window's board toolbar buttons
    std::function<void()> gridFontSize;               // the main window's font size of the board's grid
};

extern BoardHooks g_BoardHooks;
