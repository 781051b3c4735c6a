#pragma once
// The wire's field separator under the short name the tests write rows and requests with.
// Defined here once rather than in each test source: sources compiled together in one unit
// would otherwise define it twice.
#include "core/link/envelope.h"

#include <QString>

inline const QString S = kFieldSep;
