/*
 * Opens URLs through a replaceable function, falling back to QDesktopServices while none is set.
 */
#include "platform/desktop_open.h"

#include <QDesktopServices>

namespace {
DesktopOpener g_opener;
} // namespace

bool OpenWithDesktop(const QUrl& url) {
    return g_opener ? g_opener(url) : QDesktopServices::openUrl(url);
}

void setDesktopOpener(DesktopOpener opener) { g_opener = std::move(opener); }
