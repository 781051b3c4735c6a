/*
 * Enters the order board, its companion windows and three status panels in the window registry, in
 * one call at start. Each window goes in with its class name and the frm_ variable that refers to
 * it, each panel with its index and a function that creates it on a given page.
 */
#include "orders/board/board_windows.h"

#include "core/ui/window_registry.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/tfrm_jon07.h"
#include "orders/board/tfrm_jon15.h"
#include "orders/board/tfrm_prt.h"
#include "orders/board/tfrm_com01.h"
#include "orders/board/tfrm_jon31.h"
#include "orders/board/status_panels.h"

void registerBoardWindows(WindowRegistry& registry) {
    // The board is a standing MDI child, found again by its reference.
    FeatureWindowClass board = windowClass("Tfrm_JON03", frm_JON03, Tfrm_JON03::kBoardTag);
    // Set on the board's entry alone; the windows below keep what windowClass gives them.
    board.mdi = true;
    registry.add(board);
    registry.add(windowClass("Tfrm_JON07", frm_JON07));
    registry.add(windowClass("Tfrm_JON15", frm_JON15));
    registry.add(windowClass("Tfrm_PRT", frm_PRT));
    registry.add(windowClass("Tfrm_COM01", frm_COM01));
    registry.add(windowClass("Tfrm_JON31", frm_JON31));

    // The board's status panels on the main window's side tab.
    registry.addSidePanel(
        {RiderStatusPanel::kPanelIndex, [](QWidget* page) { return new RiderStatusPanel(page); }});
    // Nothing is built at registration: the panel comes into being when the registry runs the
    // lambda.
    registry.addSidePanel(
        {BranchCallPanel::kPanelIndex, [](QWidget* page) { return new BranchCallPanel(page); }});
    registry.addSidePanel(
        {StoreCallPanel::kPanelIndex, [](QWidget* page) { return new StoreCallPanel(page); }});
}
