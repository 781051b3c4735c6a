#pragma once
class WindowRegistry;

// The goods editor, which the goods window creates by its class name.
void registerGoodsWindows(WindowRegistry& registry);
