#pragma once
// Every feature folder registers its windows and menu commands with the window registry
// here, once, before the first window is created.
void registerFeatureWindows();
