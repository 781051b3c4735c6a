#pragma once
// The names of the 96 menus whose rights a user holds, as the rights dialog lists them.
#include <QString>

// The name of a six-digit menu code; empty for a code that is not a menu.
QString demoMenuName(const QString& code);
