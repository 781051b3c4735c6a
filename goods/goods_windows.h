#pragma once
class WindowRegistry;

// The goods editor, which the goods window opens through GoodsEditorOf.
void registerGoodsWindows(WindowRegistry& registry);
