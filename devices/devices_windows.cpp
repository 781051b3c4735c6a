#include "devices/devices_windows.h"

#include "core/session/user_info.h"
#include "core/ui/window_registry.h"
#include "devices/receipt_printer.h"
#include "devices/tfrm_set.h"
#include "devices/tfrm_cid01.h"
#include "devices/tfrm_jon02.h"

namespace {

const QString kCidButton = QStringLiteral("btnMainCidConn");
const QString kSettingsButton = QStringLiteral("btnMainLocalSet");

// Runs a page change of the settings window that the menu command opened.
std::function<void(QWidget*)> onSettings(void (Tfrm_SET::*change)()) {
    return [change](QWidget* window) {
        if (auto* settings = qobject_cast<Tfrm_SET*>(window))
            (settings->*change)();
    };
}

// The standing caller-ID windows are made with the main window; one that is gone is made again.
template <class Window> Window* standingWindow(const QPointer<Window>& reference, const QString& className) {
    if (!reference)
        createFeatureWindow(className, nullptr);
    return reference.data();
}

} // namespace

void registerDeviceWindows(WindowRegistry& registry) {
    FeatureWindowClass settings = windowClass("Tfrm_SET", frm_SET, 0);
    settings.mdi = true;
    registry.add(settings);
    registry.add(windowClass("TfrmCID01", frmCID01));
    registry.add(windowClass("Tfrm_JON02", frm_JON02));
    // The main window has no menu: the caller-ID commands drop down from the toolbar's CID연결.
    registry.addMenuCommand({.code = QStringLiteral("402"),
                             .caption = QStringLiteral("CID 내역"),
                             .routine =
                                 [] {
                                     if (Tfrm_JON02* history = standingWindow(frm_JON02, QStringLiteral("Tfrm_JON02"))) {
                                         history->show();
                                         history->raise();
                                     }
                                 },
                             .toolbarButton = kCidButton});
    // 설정 drops down its two pages; store users have no menu page.
    registry.addMenuCommand({.code = QStringLiteral("1201"),
                             .caption = QStringLiteral("일반설정"),
                             .className = QStringLiteral("Tfrm_SET"),
                             .toolbarButton = kSettingsButton,
                             .opened = onSettings(&Tfrm_SET::showGeneralPage)});
    registry.addMenuCommand({.code = QStringLiteral("1202"),
                             .caption = QStringLiteral("메뉴설정"),
                             .className = QStringLiteral("Tfrm_SET"),
                             .toolbarButton = kSettingsButton,
                             .opened = onSettings(&Tfrm_SET::showMenuPage),
                             .offered = [] { return !g_UserInfo.storeUser(); }});
    registry.addMenuCommand({.caption = QStringLiteral("CID 연결"),
                             .routine =
                                 [] {
                                     if (TfrmCID01* dialog = standingWindow(frmCID01, QStringLiteral("TfrmCID01")))
                                         dialog->proc_CidDialogShow();
                                 },
                             .toolbarButton = kCidButton});
    // The one slip printer of the program, for the board and the alert window, and the cash
    // drawer on its port for the sale screen; it lives as long as the program.
    static ReceiptPrinter* const printer = new ReceiptPrinter;
    Hosted<ReceiptPrintHost>::set(printer);
    Hosted<CashDrawerHost>::set(printer);
}
