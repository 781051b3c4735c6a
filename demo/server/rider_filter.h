#pragma once
// The rider lists' status filter: "01" normal, "02" suspended, "03" retired, "" all.
#include <QString>

// A condition on alias.status ("" for all; one that matches nothing for a code not known).
QString riderStatusCondition(const QString& statusCode, const QString& alias);
