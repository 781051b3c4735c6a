#pragma once
// The outside card-sales portals (the card-sales association's and two card VAN companies')
// that the store-cash tab opens, each in one browser window of its own that a second click
// brings to the front while it is open.
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>

enum class Portal { CardSales, Koces, KsNet };

// The portal's address: a build setting that VELMOR_PORTAL_CARD, VELMOR_PORTAL_KOCES or
// VELMOR_PORTAL_KSNET overrides; by default the web server's demo page of that portal.
QUrl portalAddress(Portal portal);

// The browser windows open now, by portal; emptied when a settlement window is created.
extern std::array<QPointer<QWidget>, 3> g_PortalWindows;
void ClearPortalWindows();

// Makes a shown, top-level browser window on the address; null when it cannot. Tests replace
// it: a real browser is slow to start and cannot run sandboxed as root.
using PortalWindowMaker = std::function<QWidget*(const QUrl& address)>;
void SetPortalWindowMaker(PortalWindowMaker maker);   // empty: the browser again

// btnCardCertainClick, btnCardCertainKocesClick, ButtonCardCertainKsNetClick.
void OpenPortal(Portal portal);
