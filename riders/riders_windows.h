#pragma once
// The rider windows, registered with the window registry at start.
class WindowRegistry;

void registerRiderWindows(WindowRegistry& registry);
