/*
 * Maps status codes to Korean labels and back by exact, case-sensitive match; both functions must
 * keep the same three pairs, and any other text gives a null QString.
 */
#include "core/text/goods_status.h"

QString goodsStatusText(const QString& code) {
    if (code == QLatin1String("Y"))
        return QStringLiteral("정상");
    if (code == QLatin1String("S"))
        return QStringLiteral("정지");
    return code == QLatin1String("N") ? QStringLiteral("종료") : QString();
}

QString goodsStatusCode(const QString& item) {
    if (item == QStringLiteral("정상"))
        return QStringLiteral("Y");
    if (item == QStringLiteral("정지"))
        return QStringLiteral("S");
    return item == QStringLiteral("종료") ? QStringLiteral("N") : QString();
}
