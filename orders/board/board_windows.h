#pragma once
// The order board and its companion windows, registered with the window registry at start.
class WindowRegistry;

void registerBoardWindows(WindowRegistry& registry);
