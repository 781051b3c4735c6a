#include "goods/goods_windows.h"

#include "core/ui/window_registry.h"
#include "goods/tfrm_gds11.h"

void registerGoodsWindows(WindowRegistry& registry) { registry.add(windowClass("Tfrm_GDS11", frm_GDS11)); }
