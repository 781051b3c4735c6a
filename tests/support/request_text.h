#pragma once
// Reading back a request as it went out over a replaced link: its procedure, the
// placeholders of its call and its field values (unescaped).
#include "core/link/envelope.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QStringList requestValues(const QString& request) {
    static const QRegularExpression value(QStringLiteral("Value=\"([^\"]*)\""));
    QString v = value.match(request).captured(1);
    v.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    v.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return v.split(kFieldSep);
}

inline QString procOf(const QString& request) {
    static const QRegularExpression proc(QStringLiteral("call ([A-Z0-9_.]+)"));
    return proc.match(request).captured(1);
}

// The placeholders of the call itself, not those of the XML declaration.
inline qsizetype placeholdersOf(const QString& request) {
    static const QRegularExpression call(QStringLiteral("call [A-Z0-9_.]+\\(([^)]*)\\)"));
    return call.match(request).captured(1).count(QLatin1Char('?'));
}
