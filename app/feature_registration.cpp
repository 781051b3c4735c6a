/*
 * Fills the window registry with the windows of each feature folder and adds the WEB window
 * itself.
 */
#include "app/feature_registration.h"

#include "admin/admin_windows.h"
#include "core/ui/tfrm_web.h"
#include "core/ui/window_registry.h"
#include "customers/customers_windows.h"
#include "devices/devices_windows.h"
#include "goods/goods_windows.h"
#include "orders/board/board_windows.h"
#include "orders/reception/reception_windows.h"
#include "reports/reports_windows.h"
#include "riders/riders_windows.h"

void registerFeatureWindows() {
    WindowRegistry& registry = windowRegistry();
    // A registry that already holds classes is left as it is, so a second call cannot register the
    // windows twice.
    if (!registry.classes().isEmpty())
        return;
    registerBoardWindows(registry);
    registerReceptionWindows(registry);
    registerRiderWindows(registry);
    registerDeviceWindows(registry);
    registerAdminWindows(registry);
    registerCustomerWindows(registry);
    registerGoodsWindows(registry);
    registerReportWindows(registry);
    registry.add(mdiWindowClass("Tfrm_WEB", frm_WEB, 2000, FeatureWindowClass::Key::Caption, QStringLiteral("WEB")));
}
