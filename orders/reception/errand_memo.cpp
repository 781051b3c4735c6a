/*
 * Adds an errand only if memo and addition together fit, counted in CP949 bytes rather than
 * characters.
 */
#include "orders/reception/errand_memo.h"

#include "core/text/codepage.h"

std::optional<QString> memoWithErrand(const QString& memo, const QString& errandName) {
    const QString added = errandName + QLatin1Char('/');
    if (cp949::byteCount(memo) + cp949::byteCount(added) > kMemoBytes)
        return std::nullopt;
    return memo + added;
}
