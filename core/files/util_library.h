#pragma once
// The two routines the program takes from the utility library (libutilbox.so). The
// library is loaded by its path on every call and released again, as the checks are rare
// and the library may be replaced while the program runs; without it both answer "no".
#include <QString>

// The PC's IP address from the library's GetIP ("Local"); "" when the library or the export is missing.
QString CallGetIP(const QString& libraryPath);
// The library's NumericCheck of the value (which shows its own notice for a non-digit):
// true when it answers "TRUE" in any case; false without a box when it cannot be called.
bool CallNumericCheck(const QString& libraryPath, const QString& label, const QString& value);
