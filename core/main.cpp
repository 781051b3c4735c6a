/*
 * Creates the application, names it, sets the path globals and exits.
 */
#include "core/paths.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("벨모르"));
    setPathGlobals(programFolder());
    return 0;
}
