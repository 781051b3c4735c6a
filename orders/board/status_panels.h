#pragma once
// The board's panels on the main window's side tab: the riders' status, the branches'
// calls and the stores' calls. The board registers them; the main window creates each
// into its page and loads it when the page's tab is clicked.
#include "orders/board/call_status_panels.h"
#include "orders/board/rider_status_panel.h"
