/*
 * Ties class names to the global pointers of the rider windows in the registry, so that a window
 * can be asked for by name alone, as the rider window does for Tfrm_WOR11 to Tfrm_WOR13.
 */
#include "riders/riders_windows.h"

#include "core/ui/window_registry.h"
#include "riders/tfrm_wor.h"
#include "riders/tfrm_jon10.h"
#include "riders/tfrm_com02.h"
#include "riders/tfrm_wor17.h"
#include "riders/tfrm_wor19.h"
#include "riders/tfrm_wor01.h"
#include "riders/tfrm_wor16.h"
#include "riders/tfrm_wor_groups.h"
#include "riders/tfrm_wor15.h"

void registerRiderWindows(WindowRegistry& registry) {
    using Key = FeatureWindowClass::Key;
    registry.add(mdiWindowClass("Tfrm_WOR", frm_WOR, 500, Key::Caption, QStringLiteral("기사")));
    registry.add(windowClass("Tfrm_JON10", frm_JON10));
    registry.add(windowClass("Tfrm_COM02", frm_COM02));
    registry.add(windowClass("Tfrm_WOR17", frm_WOR17));
    registry.add(windowClass("TfrmWOR19", frmWOR19));
    registry.add(windowClass("Tfrm_WOR01", frm_WOR01));
    registry.add(windowClass("Tfrm_WOR16", frm_WOR16));
    // This entry and the next two also pass a group configuration, which sets the delivery fee,
    // service fee and deduction windows apart.
    registry.add(configuredWindowClass("Tfrm_WOR11", frm_WOR11, kDeliveryFeeGroups));
    registry.add(configuredWindowClass("Tfrm_WOR12", frm_WOR12, kServiceFeeGroups));
    registry.add(configuredWindowClass("Tfrm_WOR13", frm_WOR13, kDeductionGroups));
    registry.add(windowClass("Tfrm_WOR15", frm_WOR15));
}
