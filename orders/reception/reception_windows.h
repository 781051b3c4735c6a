#pragma once
// The order window's lookup and companion windows, registered with the window registry at start.
class WindowRegistry;

void registerReceptionWindows(WindowRegistry& registry);
