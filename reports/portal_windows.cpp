/*
 * Opens a card portal in a browser window and keeps at most one remembered window per portal.
 * OpenPortal raises a window that is still visible; otherwise it resolves the address, asks the
 * current maker for a new window and reports a failure in a message box.
 */
#include "reports/portal_windows.h"

#include "core/session/message_box.h"
#include "core/settings/web_settings.h"
#include "core/ui/web_browser.h"

#include <QApplication>

#include <exception>

// Indexed by the Portal value; an entry turns null by itself when its window is destroyed.
std::array<QPointer<QWidget>, 3> g_PortalWindows;

namespace {

struct PortalDef {
    const char* env;
    const char* setting;   // empty: the demo page below on the web server
    const char* demoPage;
    const char* failurePrefix;
};

// The enumerator's value is the index, so these rows must keep the order of Portal.
const PortalDef& defOf(Portal portal) {
    static const PortalDef defs[] = {
        {"VELMOR_PORTAL_CARD", VELMOR_PORTAL_CARD, "portal/card_sales.html", "SEL[btnCardCertainClick]Error: "},
        {"VELMOR_PORTAL_KOCES", VELMOR_PORTAL_KOCES, "portal/koces.html", "SEL[btnCardCertainClick]Error: "},
        {"VELMOR_PORTAL_KSNET", VELMOR_PORTAL_KSNET, "portal/ksnet.html", "SEL[ButtonCardCertainKsNetClick]Error: "},
    };
    return defs[int(portal)];
}

QWidget* newBrowser(const QUrl& address) {
    QWidget* view = NewWebBrowser();
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowTitle(address.toString());
    view->setGeometry(0, 0, 850, 760);
    LoadWebPage(view, address);
    view->show();
    return view;
}

PortalWindowMaker& maker() {
    static PortalWindowMaker current = newBrowser;
    return current;
}

} // namespace

// The environment variable wins over the setting, and the demo page is used when both are empty.
QUrl portalAddress(Portal portal) {
    const PortalDef& def = defOf(portal);
    const QString env = qEnvironmentVariable(def.env);
    if (!env.isEmpty())
        return QUrl(env);
    const QString setting = QString::fromUtf8(def.setting);
    return QUrl(setting.isEmpty() ? WebBaseUrl() + QString::fromLatin1(def.demoPage) : setting);
}

// Forgets the windows without closing them.
void ClearPortalWindows() {
    for (QPointer<QWidget>& window : g_PortalWindows)
        window.clear();
}

// An empty maker restores the built-in browser, so OpenPortal has a function to call.
void SetPortalWindowMaker(PortalWindowMaker m) { maker() = m ? std::move(m) : PortalWindowMaker(newBrowser); }

void OpenPortal(Portal portal) {
    QPointer<QWidget>& kept = g_PortalWindows[size_t(portal)];
    // A window the user closed has freed itself, and the next click opens a new one.
    if (kept && kept->isVisible()) {
        kept->raise();
        kept->activateWindow();
        return;
    }
    kept.clear();
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QWidget* window = maker()(portalAddress(portal));
        if (window)
            kept = window;
        else
            failure = QStringLiteral("browser window not created");
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The wait cursor is taken off before the message box opens, so the user does not answer it
    // under a busy cursor.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        ShowMessageBox(QString::fromLatin1(defOf(portal).failurePrefix) + failure, kBoxInfo);
}
