#include "devices/devices_windows.h"

#include "core/ui/window_registry.h"
#include "devices/receipt_printer.h"
#include "devices/tfrm_set.h"
#include "devices/tfrm_cid01.h"
#include "devices/tfrm_jon02.h"

void registerDeviceWindows(WindowRegistry& registry) {
    FeatureWindowClass settings = windowClass("Tfrm_SET", frm_SET, 0);
    settings.mdi = true;
    registry.add(settings);
    registry.add(windowClass("TfrmCID01", frmCID01));
    registry.add(windowClass("Tfrm_JON02", frm_JON02));
    // The one slip printer of the program, for the board and the alert window, and the cash
    // drawer on its port for the sale screen; it lives as long as the program.
    static ReceiptPrinter* const printer = new ReceiptPrinter;
    Hosted<ReceiptPrintHost>::set(printer);
    Hosted<CashDrawerHost>::set(printer);
}
