/*
 * Registers the goods window, its busy dialog and the editor under their class names, and adds
 * three menu commands that open the goods window on different pages.
 */
#include "goods/goods_windows.h"

#include "core/ui/window_registry.h"
#include "goods/tfrm_gds.h"
#include "goods/tfrm_gds11.h"
#include "goods/tfrm_process_alarm.h"

void registerGoodsWindows(WindowRegistry& registry) {
    using Key = FeatureWindowClass::Key;
    // The class name is the key: the menu commands below repeat "TfrmGDS", and a name changed here
    // alone would leave them pointing at no registered class.
    registry.add(mdiWindowClass("TfrmGDS", frmGDS, 1500, Key::Caption, QStringLiteral("상품")));
    registry.add(windowClass("TfrmProcessAlarm", frmProcessAlarm));
    registry.add(windowClass("Tfrm_GDS11", frm_GDS11));
    // The goods window's menu entries open it on one of its pages.
    registry.addMenuCommand({.code = QStringLiteral("1501"), .caption = QStringLiteral("상품관리"),
                             .className = QStringLiteral("TfrmGDS"), .page = QStringLiteral("tabGoods")});
    registry.addMenuCommand({.code = QStringLiteral("1502"), .caption = QStringLiteral("가맹점메뉴관리"),
                             .className = QStringLiteral("TfrmGDS"), .page = QStringLiteral("tabStoreMenu")});
    registry.addMenuCommand({.code = QStringLiteral("1503"), .caption = QStringLiteral("상품출력관리"),
                             .className = QStringLiteral("TfrmGDS"), .page = QStringLiteral("tabGoodsPrint")});
}
