/*
 * Fills the window registry with the admin windows, giving for each its class name and the global
 * pointer that goes with it. The user and company windows are added as MDI windows with a number
 * and a search key. Menu commands "901" to "906" then lead to pages 0 to 5 of the user window;
 * they name it by the text "Tfrm_USR", so that text must stay the same in both places.
 */
#include "admin/admin_windows.h"

#include "core/ui/window_registry.h"
#include "admin/tfrm_usr.h"
#include "admin/tfrm_cmp.h"
#include "admin/tfrm_cmp011.h"
#include "admin/tfrm_cmpn02.h"
#include "admin/tfrm_cmpn04.h"
#include "admin/tfrm_cmpn12.h"
#include "admin/tfrm_cmpn13.h"
#include "admin/tfrm_cmpn14.h"
#include "admin/tfrm_cmpn15.h"
#include "admin/tfrm_cmpn18.h"
#include "admin/tfrm_usr10.h"
#include "admin/band_dialog.h"
#include "admin/tariff_dialog.h"
#include "admin/tfrm_cmpn22.h"

void registerAdminWindows(WindowRegistry& registry) {
    using Key = FeatureWindowClass::Key;
    // The last text belongs to the key kind before it: frm_USR goes with Key::Name here, and 회사
    // with Key::Caption below.
    registry.add(mdiWindowClass("Tfrm_USR", frm_USR, 900, Key::Name, QStringLiteral("frm_USR")));
    registry.add(mdiWindowClass("TfrmCMP", frmCMP, 1000, Key::Caption, QStringLiteral("회사")));
    registry.add(windowClass("Tfrm_CMP011", frm_CMP011));
    registry.add(windowClass("Tfrm_CMPN02", frm_CMPN02));
    registry.add(windowClass("Tfrm_CMPN04", frm_CMPN04));
    registry.add(windowClass("Tfrm_CMPN18", frm_CMPN18));
    registry.add(windowClass("Tfrm_CMPN12", frm_CMPN12));
    registry.add(windowClass("Tfrm_CMPN13", frm_CMPN13));
    registry.add(windowClass("Tfrm_CMPN14", frm_CMPN14));
    registry.add(windowClass("Tfrm_CMPN15", frm_CMPN15));
    registry.add(windowClass("Tfrm_USR10", frm_USR10));
    // The editors' fee tables.
    registry.add(windowClass("Tfrm_CMPN11", frm_CMPN11));
    // The classes of frm_CMPN16, frm_CMPN19 and frm_CMPN20 share the base BandDialog, yet each
    // needs its own entry.
    registry.add(windowClass("Tfrm_CMPN16", frm_CMPN16));
    registry.add(windowClass("Tfrm_CMPN17", frm_CMPN17));
    registry.add(windowClass("Tfrm_CMPN19", frm_CMPN19));
    registry.add(windowClass("Tfrm_CMPN20", frm_CMPN20));
    registry.add(windowClass("TfrmCMPN22", frmCMPN22));
    // The user window at its pages 0-5 (it has one); the toolbar's 사용자 opens it already.
    for (int page = 0; page < 6; ++page)
        registry.addMenuCommand({.code = QString::number(901 + page),
                                 .className = QStringLiteral("Tfrm_USR"),
                                 .pageIndex = page});
}
