/*
 * Builds the label from the narrowest code that is set: codes choose the form, names only fill the
 * brackets.
 */
#include "core/session/branch_selection.h"

#include "core/session/user_info.h"

QString BranchSelectionText(const TSEL_BRNO& selection) {
    const QString distributor = QLatin1Char('[') + selection.HdName + QLatin1Char(']');
    if (!selection.BrCode.isEmpty())
        return distributor + QStringLiteral(" - [") + selection.BrName + QLatin1Char(']');
    if (!selection.HdCode.isEmpty())
        return distributor;
    return QStringLiteral("전체보기");
}
