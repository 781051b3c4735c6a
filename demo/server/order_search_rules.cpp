/*
 * Normalizes a change stamp to bare digits and sorts a user into distributor, branch or other
 * once, at construction. The shared-call test and the key both go by that sorting and the one code
 * belonging to it.
 */
#include "demo/server/order_search_rules.h"

#include <QDateTime>

QString searchStamp(const QString& text) {
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text)
        if (c != QLatin1Char('-') && c != QLatin1Char(':') && c != QLatin1Char(' '))
            digits.append(c);
    // "2014-01-24 09:05:00" becomes "20140124090500". The count alone would let 14 letters or a
    // month 13 through, so the date parse below decides.
    if (digits.size() != 14)
        return QString();
    return QDateTime::fromString(digits, QStringLiteral("yyyyMMddHHmmss")).isValid() ? digits : QString();
}

namespace {
int levelOf(const QString& userType) {
    bool ok = false;
    const int level = userType.trimmed().toInt(&ok);
    // 20 lies in neither range the constructor tests, so an unreadable level ends as Other.
    return ok ? level : 20;
}
} // namespace

UserOffice::UserOffice(const QString& userType, const QString& hdCode, const QString& brCode)
    : hdCode_(hdCode.toUtf8()), brCode_(brCode.toUtf8()) {
    const int level = levelOf(userType);
    kind_ = level >= 40 && level <= 42 ? Kind::Distributor : level >= 30 && level <= 32 ? Kind::Branch : Kind::Other;
}

QString UserOffice::key() const {
    switch (kind_) {
    // The prefix keeps a distributor and a branch with equal codes apart.
    case Kind::Distributor: return QStringLiteral("hd:") + QString::fromUtf8(hdCode_);
    case Kind::Branch: return QStringLiteral("br:") + QString::fromUtf8(brCode_);
    case Kind::Other: break;
    }
    return QStringLiteral("other");
}

bool UserOffice::sharesOrderOf(QByteArrayView orderHdCode, QByteArrayView orderBrCode) const {
    switch (kind_) {
    case Kind::Distributor: return !orderHdCode.isEmpty() && orderHdCode != QByteArrayView(hdCode_);
    case Kind::Branch: return !orderBrCode.isEmpty() && orderBrCode != QByteArrayView(brCode_);
    case Kind::Other: break;
    }
    return false;
}
