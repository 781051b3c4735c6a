/*
 * Fills the registry with four windows and maps menu codes 1601 to 1609 to pages 0 to 8 of
 * TfrmSEL, so that 1604 stands for page 3.
 */
#include "reports/reports_windows.h"

#include "core/ui/window_registry.h"
#include "reports/tfrm_stt.h"
#include "reports/tfrm_sel.h"
#include "reports/tfrm_lon.h"
#include "reports/tfrm_sel20.h"

void registerReportWindows(WindowRegistry& registry) {
    using Key = FeatureWindowClass::Key;
    // The last argument must suit the key before it: a caption for Key::Caption, a name for
    // Key::Name.
    registry.add(mdiWindowClass("TfrmSTT", frmSTT, 1100, Key::Caption, QStringLiteral("통계")));
    registry.add(mdiWindowClass("TfrmSEL", frmSEL, 1600, Key::Name, QStringLiteral("frmSEL")));
    registry.add(mdiWindowClass("TfrmLON", frmLON, 2100, Key::Caption, QStringLiteral("가맹점 대출")));
    registry.add(windowClass("TfrmSEL20", frmSEL20));
    // The settlement pages by menu code; the window's tabs open them already.
    for (int page = 0; page < 9; ++page)
        registry.addMenuCommand(
            {.code = QString::number(1601 + page), .className = QStringLiteral("TfrmSEL"), .pageIndex = page});
}
