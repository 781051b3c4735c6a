#pragma once
// The organisation and user windows, registered with the window registry at start.
class WindowRegistry;

void registerAdminWindows(WindowRegistry& registry);
