#pragma once
// The caller-ID, printer and local-settings windows, registered with the window registry at start.
class WindowRegistry;

void registerDeviceWindows(WindowRegistry& registry);
