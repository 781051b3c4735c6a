/*
 * Builds one address line from its parts, and picks the stored form of a number when digitsOf
 * finds both alike.
 */
#include "demo/server/editor_columns.h"

#include "demo/server/number_holders.h"

#include <QStringList>

QString editorAddressLine(const QString& sido, const QString& sigungu, const QString& dong, const QString& bunji,
                          const QString& road, const QString& building) {
    // A road of blanks counts as none.
    const bool byRoad = !road.trimmed().isEmpty();
    // simplified() closes the gaps empty parts leave.
    return QStringList{sido, sigungu, byRoad ? road : dong, byRoad ? building : bunji}
        .join(QLatin1Char(' '))
        .simplified();
}

QString numberAsKept(const QString& sent, const QString& stored) {
    return digitsOf(sent) == digitsOf(stored) ? stored : sent;
}
