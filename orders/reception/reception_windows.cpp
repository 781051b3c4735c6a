/*
 * Adds ten reception windows to the registry the caller passes in, pairing a class-name text with
 * the matching frm identifier for each; nothing is kept here.
 */
#include "orders/reception/reception_windows.h"

#include "core/ui/window_registry.h"
#include "orders/reception/tfrm_cash.h"
#include "orders/reception/tfrm_jon30.h"
#include "orders/reception/tfrm_jon32.h"
#include "orders/reception/tfrm_jon33.h"
#include "orders/reception/tfrm_jon012.h"
#include "orders/reception/tfrm_jon014.h"
#include "orders/reception/tfrm_jon015.h"
#include "orders/reception/tfrm_jon016.h"
#include "orders/reception/tfrm_jon017.h"
#include "orders/reception/tfrm_jon019.h"

void registerReceptionWindows(WindowRegistry& registry) {
    // The names follow no single pattern of case or underscore (Tfrm_JON30, Tfrm_Jon32,
    // TfrmJON33), so a new entry's text can't be worked out from its neighbours.
    registry.add(windowClass("TfrmCash", frmCash));
    registry.add(windowClass("Tfrm_JON30", frm_JON30));
    registry.add(windowClass("Tfrm_Jon32", frm_Jon32));
    registry.add(windowClass("TfrmJON33", frmJON33));
    registry.add(windowClass("TfrmJON019", frmJON019));
    registry.add(windowClass("TfrmJON012", frmJON012));
    registry.add(windowClass("TfrmJON014", frmJON014));
    registry.add(windowClass("TfrmJON015", frmJON015));
    registry.add(windowClass("TfrmJON016", frmJON016));
    registry.add(windowClass("TfrmJON017", frmJON017));
}
