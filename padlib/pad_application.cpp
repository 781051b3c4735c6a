#include "padlib/pad_application.h"

#include <QApplication>

namespace zorvpad {

namespace {

bool platformAvailable() {
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY") ||
           qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

} // namespace

bool EnsureApplication() {
    if (QCoreApplication* app = QCoreApplication::instance())
        return qobject_cast<QApplication*>(app) != nullptr;
    if (!platformAvailable())
        return false;
    // QApplication keeps references to its arguments for its whole life.
    static int argc = 1;
    static char name[] = "ZorvPad";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv); // never deleted: the host may call again at any time
    return true;
}

} // namespace zorvpad
