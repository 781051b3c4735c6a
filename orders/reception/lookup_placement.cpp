#include "orders/reception/lookup_placement.h"

#include "core/settings/ini_file.h"
#include "core/settings/startup_settings.h"
#include "orders/reception/tfrm_jon30.h"

#include <QWidget>
#include <algorithm>

void placeInside(QWidget* window, int left, int top, const QRect& area) {
    // The client area is placed, as setGeometry() takes it: a frame the desktop adds later goes
    // around it, so the window's content never covers the order panel however wide the frame.
    const int x = std::max(area.left(), std::min(left, area.right() + 1 - window->width()));
    const int y = std::max(area.top(), std::min(top, area.bottom() + 1 - window->height()));
    window->setGeometry(x, y, window->width(), window->height());
}

void placeDongWindow(Tfrm_JON30& window, const LookupPlacement& placement) {
    const StartupSettings& kept = g_StartupSettings;
    window.resize(kept.jon30Width, kept.jon30Height);
    const bool placeKept = g_IniFile && g_IniFile->ValueExists(QStringLiteral("FRMJON30"), QStringLiteral("LEFT")) &&
                           g_IniFile->ValueExists(QStringLiteral("FRMJON30"), QStringLiteral("TOP"));
    if (placeKept)
        window.move(kept.jon30Left, kept.jon30Top);
    else
        placeInside(&window, placement.right - window.width(), placement.top, placement.area);
    window.keepGridHeight(kept.jon30Sp1);
}
