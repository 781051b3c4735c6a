#include "customers/customers_windows.h"

#include "core/ui/window_registry.h"
#include "customers/tfrm_cut.h"
#include "customers/tfrm_gds.h"
#include "customers/tfrm_process_alarm.h"
#include "customers/tfrm_sel01.h"
#include "customers/tfrm_sms06.h"
#include "customers/tfrm_msg01.h"
#include "customers/tfrm_msg02.h"
#include "customers/tfrm_sms01.h"
#include "customers/tfrm_cut10.h"

void registerCustomerWindows(WindowRegistry& registry) {
    using Key = FeatureWindowClass::Key;
    registry.add(mdiWindowClass("Tfrm_CUT", frm_CUT, 600, Key::Name, QStringLiteral("frm_CUT")));
    registry.add(mdiWindowClass("TfrmGDS", frmGDS, 1500, Key::Caption, QStringLiteral("GDS00")));
    registry.add(windowClass("TfrmProcessAlarm", frmProcessAlarm));
    // An MDI child that the main window makes once at start-up and again after it is closed.
    FeatureWindowClass sale = windowClass("TfrmSel01", frmSel01);
    sale.mdi = true;
    registry.add(sale);
    registry.add(windowClass("Tfrm_SMS06", frm_SMS06));
    registry.add(windowClass("Tfrm_MSG01", frm_MSG01));
    registry.add(windowClass("Tfrm_MSG02", frm_MSG02));
    registry.add(windowClass("Tfrm_SMS01", frm_SMS01));
    registry.add(windowClass("Tfrm_CUT10", frm_CUT10));
    // The goods window's menu entries open it on one of its pages.
    registry.addMenuCommand({QStringLiteral("1501"), QStringLiteral("상품관리"), QStringLiteral("TfrmGDS"),
                             QStringLiteral("tabGoods"), {}, {}});
    registry.addMenuCommand({QStringLiteral("1502"), QStringLiteral("가맹점메뉴관리"), QStringLiteral("TfrmGDS"),
                             QStringLiteral("tabStoreMenu"), {}, {}});
    registry.addMenuCommand({QStringLiteral("1503"), QStringLiteral("상품출력관리"), QStringLiteral("TfrmGDS"),
                             QStringLiteral("tabGoodsPrint"), {}, {}});
}
