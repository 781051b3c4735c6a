#pragma once
// The statistics, settlement and loan windows, registered with the window registry at start.
class WindowRegistry;

void registerReportWindows(WindowRegistry& registry);
