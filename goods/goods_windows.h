#pragma once
class WindowRegistry;

// The goods window with its busy dialog, and the goods editor, which the goods window creates
// by its class name.
void registerGoodsWindows(WindowRegistry& registry);
