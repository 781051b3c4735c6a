/*
 * Opens the two map pages, the riders' map and one order's start and arrival, by posting a request
 * body to a web page shown in a window. Both routines take the window size from the settings and
 * give ShowAndPostPage a function that finds an open window or makes a new one. The same size goes
 * into the posted body, so the page and its window agree.
 */
#include "orders/board/control_pages.h"

#include "core/files/map_pages.h"
#include "core/settings/startup_settings.h"
#include "core/ui/web_post.h"
#include "core/ui/window_registry.h"
#include "orders/board/board_popup.h"
#include "orders/board/order_info.h"
#include "orders/board/tfrm_jon03.h"
#include "orders/board/tfrm_jon31.h"

#include <stdexcept>

namespace {

const QString kRiderMapClass = QStringLiteral("Tfrm_WOR16");

} // namespace

void btnWorkWhereClick(QWidget* mainWindow) {
    const QSize client(g_StartupSettings.wor16Width, g_StartupSettings.wor16Height);
    // A window already open is used again, so a second press doesn't make another one.
    const auto windowOf = [mainWindow]() -> QWidget* {
        if (QWidget* open = featureWindow(kRiderMapClass))
            return open;
        QWidget* made = createFeatureWindow(kRiderMapClass, mainWindow);
        // An unregistered class yields no window; the throw keeps a null pointer from being
        // returned to ShowAndPostPage.
        if (!made)
            throw std::runtime_error("Tfrm_WOR16 is not registered");
        return made;
    };
    ShowAndPostPage(windowOf, client, DriverViewUrl(), DriverViewBody(MapPageUserOfSession(), client),
                    QStringLiteral("frmMain[AdvToolBarButton11Click]Error: "));
}

// Works on the order held in g_OrderInfo at the click, so that has to be the order the menu was
// opened for.
void BoardPopup::pm_StartEndViewClick() {
    const TORDERINFO& order = g_OrderInfo;
    // The page needs the order number and both pairs of coordinates. If even one is blank, the
    // click does nothing and no box is shown.
    for (const QString* needed : {&order.OrderNo, &order.StartX, &order.StartY, &order.DestX, &order.DestY})
        if (needed->trimmed().isEmpty())
            return;
    const QSize client(g_StartupSettings.jon31Width, g_StartupSettings.jon31Height);
    // The open order map is reused and gets the new order's page; otherwise a window is made for
    // this board.
    const auto windowOf = [this]() -> QWidget* { return frm_JON31 ? frm_JON31.data() : new Tfrm_JON31(&board_); };
    ShowAndPostPage(windowOf, client, OrderViewUrl(), OrderViewBody(MapPageUserOfSession(), order.OrderNo, client),
                    QStringLiteral("frm_JON31[AdvToolBarButton11Click]Error: "));
}
