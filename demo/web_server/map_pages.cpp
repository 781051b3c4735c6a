/*
 * Builds an HTML page that echoes a posted form as a table. The body is split at & and = while
 * still encoded, and only then are the parts decoded, so an encoded & inside a value does not
 * break it up.
 */
#include "demo/web_server/map_pages.h"

#include <QStringList>

namespace {

QString decoded(QByteArray part) { return QString::fromUtf8(QByteArray::fromPercentEncoding(part.replace('+', ' '))); }

// A control character (a zero byte after the last value, say) is shown by its code, so it can
// be seen on the page.
QString visible(const QString& text) {
    // A zero byte becomes \x00 and a line feed \x0a. Escaping comes last and covers quotes too,
    // which the class attribute in mapEchoPage needs.
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return shown.toHtmlEscaped();
}

} // namespace

QString mapEchoPage(const QString& title, const QByteArray& body) {
    QString rows;
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // A field without = still gets its row, with an empty value.
        const qsizetype equals = pair.indexOf('=');
        const QString name = decoded(equals < 0 ? pair : pair.left(equals));
        const QString value = equals < 0 ? QString() : decoded(pair.mid(equals + 1));
        rows += QStringLiteral("<tr><th>") + visible(name) + QStringLiteral("</th><td class=\"") + visible(name) +
                QStringLiteral("\">") + visible(value) + QStringLiteral("</td></tr>\n");
    }
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>") + title +
           QStringLiteral("</title></head>\n<body>\n<h1>") + title +
           QStringLiteral("</h1>\n<p>지도 대신 받은 값을 보여 줍니다.</p>\n<table>\n") + rows +
           QStringLiteral("</table>\n</body></html>\n");
}
